// The powder record list as the burning-function window's save opens it:
// what it shows, a short name refused in the prompt, an add that reaches the
// charge window's list, and the sample files refused before it opens, with
// the save-as that leads on to the list.
#include "editors/powder_record_list_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>

#include "base/language_file.h"
#include "components/record_lists.h"
#include "gui_fixture.h"
#include "program/program_state.h"
#include "program/startup.h"
#include "program_window.h"
#include "recording_notifier.h"

namespace dravenhol::test {
namespace {

namespace fs = std::filesystem;

// The fixture copies the shipped powder file into a temporary folder as Mine.pro and points the
// powder file stem there. Changes are therefore written beside the copy, never to the source tree.
// It also reads the English texts and fills in a complete edited powder.
class PowderRecordListWindowTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    const std::string source = DRAVENHOL_SOURCE_DIR;
    folder = fs::temp_directory_path() / ("dravenhol-powder-list-" + std::to_string(QCoreApplication::applicationPid()));
    fs::create_directories(folder);
    // A name in mixed case: the list shows the path as it is.
    fs::copy_file(source + "/data/powders/dravnfw.pro", folder / "Mine.pro", fs::copy_options::overwrite_existing);
    set_language_file(state.texts, source + "/lan/dh_english.lan");
    read_language_texts(state.texts);
    // The stem keeps its trailing dot and each extension is added to it: "Mine." becomes Mine.pro
    // for the list and Mine.pr$ after an add.
    state.files.powder_file_stem = (folder / "Mine.").string();
    state.files.settings_file = (folder / "dravnfw.set").string();
    read_startup_component_files(state, notifier);
    powder.heat_kj_per_kg = "3950";
    powder.kappa = "1.22";
    powder.density = "1.6";
    powder.burning_coefficient = "0.0123";
    powder.progressivity = "0.75";
    powder.grain_split_limit = "0.4";
    powder.second_coefficient = "1.1";
    powder.bulk_density = "0.93";
    powder.thermochemical_values_valid = true;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder, ec);
    GuiFixture::TearDown();
  }

  fs::path folder;
  ProgramState state;
  RecordingNotifier notifier;
  NewPowderTexts powder;
};

TEST_F(PowderRecordListWindowTest, AddsTheEditedPowderAndRefusesAShortName) {
  expect_modal("Form10");
  PowderRecordListDialog dialog(state, notifier, QApplication::font(), powder);
  int changes = 0;
  // The callback counts list changes; a refused add must leave it at 0, and the one good add
  // raises it to 1.
  dialog.powder_list_changed = [&changes] { ++changes; };
  dialog.show();
  QApplication::processEvents();
  const int before = state.tables.powder_records.count();
  EXPECT_EQ(dialog.record_list()->count(), before);
  EXPECT_EQ(dialog.prompt()->text(), "Name of the powder record:");
  const QString shown_path = dialog.findChild<QLabel*>("Label2")->text();
  EXPECT_EQ(shown_path.toStdString(), (folder / "Mine.pro").string());
  EXPECT_TRUE(fs::exists(shown_path.toStdString()));
  EXPECT_EQ(dialog.add_button()->text(), "&Add");
  screenshot(dialog, "powder_record_list");

  // The quote is dropped as the text is set, so the name tried is the four characters N160, which
  // the dialog refuses as too short. The prompt shows message 305 and the record count stays the
  // same.
  dialog.name_box()->setText("N16\"0");
  EXPECT_EQ(dialog.name_box()->text(), "N160");
  dialog.press_add();
  EXPECT_EQ(dialog.prompt()->text().toStdString(), state.texts.message(305));
  EXPECT_EQ(state.tables.powder_records.count(), before);

  // The surrounding spaces are trimmed before the add: the list item and the charge window's last
  // list entry read "My own N160", and the name box is emptied.
  dialog.name_box()->setText("  My own N160  ");
  dialog.press_add();
  EXPECT_EQ(state.tables.powder_records.count(), before + 1);
  EXPECT_EQ(dialog.name_box()->text(), "");
  EXPECT_EQ(dialog.record_list()->count(), before + 1);
  EXPECT_FALSE(dialog.record_list()->findItems("My own N160", Qt::MatchExactly).isEmpty());
  EXPECT_EQ(state.tables.powder_list.items.back().text, "My own N160");
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(fs::exists(folder / "Mine.pr$"));
}

TEST_F(PowderRecordListWindowTest, SamplePowderFileIsRefusedAndTheSaveAsLeadsOnToTheList) {
  // The stem points at the sample file in the source tree, which the list refuses to open as it
  // is.
  state.files.powder_file_stem = std::string(DRAVENHOL_SOURCE_DIR) + "/data/powders/dravnfw.";
  // No: the list does not open.
  notifier.answers = {MessageAnswer::No};
  int saves = 0;
  // save_as copies the powder file to Own.pro and moves the stem onto it. It returns false when
  // that save fails, so the stem is moved only after a successful save.
  const auto save_as = [&] {
    ++saves;
    ComponentFileContext c{state.engine, state.tables, state.files, notifier, state.texts};
    if (!save_component_file_as(c, ComponentKind::powder, folder / "Own.pro", "")) return false;
    state.files.powder_file_stem = (folder / "Own.").string();
    return true;
  };
  open_powder_record_list(state, notifier, QApplication::font(), powder, nullptr, {}, save_as);
  ASSERT_EQ(notifier.messages.size(), 1U);
  EXPECT_NE(notifier.messages[0].text.find("DRAVNFW.PRO"), std::string::npos);
  EXPECT_NE(notifier.messages[0].text.find(state.texts.message(950)), std::string::npos);
  EXPECT_EQ(notifier.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(saves, 0);

  // Yes: saved under the new name, the list opens on that file.
  notifier.answers = {MessageAnswer::Yes};
  expect_modal("Form10");
  QString listed_path;
  // The open runs while the dialog is modal; the second lambda acts in the dialog once it appears,
  // adding a name to the list on Own.pro.
  EXPECT_TRUE(act_in_modal_dialog<PowderRecordListDialog>(
      [&] { open_powder_record_list(state, notifier, QApplication::font(), powder, nullptr, {}, save_as); },
      [&](PowderRecordListDialog& d) {
        listed_path = d.findChild<QLabel*>("Label2")->text();
        d.name_box()->setText("My own N160");
        d.press_add();
      }));
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(listed_path.toStdString(), (folder / "Own.pro").string());
  // Field 0 of the last powder record is its name, the one typed into the box.
  EXPECT_EQ(state.tables.powder_records.records.back()[0], "My own N160");
  EXPECT_TRUE(fs::exists(folder / "Own.pr$"));
}

}  // namespace
}  // namespace dravenhol::test
