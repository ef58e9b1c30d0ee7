// The Data menu's file commands and editor items, and the input windows' file
// labels, through the main window with a scripted file dialog.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "base/language_file.h"
#include "counting_services.h"
#include "gui_fixture.h"
#include "program/program_state.h"
#include "program_window.h"
#include "shell/main_window.h"

namespace dravenhol::test {
namespace {

namespace fs = std::filesystem;

// A component file of the given record names (diameter in field 8).
void write_file(const std::string& path, const std::string& tag, std::initializer_list<const char*> names) {
  // Binary mode keeps the "\r\n" line ends exactly as written. The header holds a quote, a space,
  // the record count, the tag and a closing quote, for example "\" 2 [bullet]\"".
  std::ofstream out(path, std::ios::binary);
  out << "\" " << names.size() << " " << tag << "\"\r\n";
  for (const char* name : names) {
    out << '"' << name << '"';
    // Fields 1 to 20 follow the quoted name, so each record has 21 fields. Fields 3 and 8 hold
    // ".308" and every other field is an empty pair of quotes.
    for (int field = 1; field < 21; ++field) out << ",\"" << (field == 8 || field == 3 ? ".308" : "") << '"';
    out << "\r\n";
  }
}

// A press and release at the widget's centre, sent straight to it with no mouse move. A 100x20
// label is clicked at (50,10) locally, and the global point comes from mapToGlobal. The release
// carries no held buttons.
void click(QWidget* target) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QApplication::sendEvent(target, &release);
}

// Texts in index order; callers that don't care about order sort the result themselves.
QStringList items(const QComboBox* combo) {
  QStringList out;
  for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
  return out;
}

class DataMenuTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    ASSERT_TRUE(folder.isValid());
    base = folder.path().toStdString() + "/";
    state.files.base_folder = base;
    state.files.settings_file = base + "dravnfw.set";
    state.files.transfer_file = base + "dravnfw.xmt";
    // std::ofstream creates no folders, so the three data folders must exist before write_file
    // puts files in them.
    for (const char* sub : {"data/bullets", "data/calibers", "data/powders"}) fs::create_directories(base + sub);
    window = make_program_window(state, services);
    // The user picks the next file of `chosen` in every dialog shown.
    window->file_dialog_window = [this](FileDialogRequest& r) {
      // Recorded before the edits below, so shown keeps each request as the window built it.
      shown.push_back(r);
      r.start_path.clear();
      r.mode = file_dialog_mode::accepted;
      r.path = chosen.at(shown.size() - 1);
      r.default_extension = r.path.substr(r.path.rfind('.'));
    };
    window->resize(1280, 800);
    window->show();
  }
  void TearDown() override {
    // The window uses state and services, so it is destroyed before the base fixture tears down.
    window.reset();
    GuiFixture::TearDown();
  }
  template <class T>
  T* control(const char* name) const {
    // Yields null for a missing name without failing the test; callers dereference at their own
    // risk.
    return window->findChild<T*>(name);
  }

  // Removed with its contents when the fixture is destroyed.
  QTemporaryDir folder;
  std::string base;
  ProgramState state;
  CountingServices services;
  std::unique_ptr<MainWindow> window;
  // Paired by index with shown: entry i answers the i-th dialog.
  std::vector<std::string> chosen;
  std::vector<FileDialogRequest> shown;
};

TEST_F(DataMenuTest, ALoadItemShowsItsDialogAndTheCartridgeWindowTheFile) {
  chosen = {base + "data/bullets/Match.bul"};
  write_file(chosen[0], "[bullet]", {"SMK 168", "Scenar 167"});
  window->action("bull_load")->trigger();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].purpose, file_purpose::bullet_file);
  QStringList bullets = items(control<QComboBox>("Bnam"));
  // Only the set of names is checked, not their order in the box.
  bullets.sort();
  EXPECT_EQ(bullets, (QStringList{"SMK 168", "Scenar 167"}));
  // The label shows the file lower-cased after a backslash, with no extension. The stem keeps its
  // case and the trailing dot.
  EXPECT_TRUE(control<QLabel>("Labbul")->text().endsWith("\\match"));
  EXPECT_EQ(state.files.bullet_file_stem, base + "data/bullets/Match.");
}

TEST_F(DataMenuTest, AFileLabelOpensAFileOfItsKind) {
  struct Case {
    const char* label;
    const char* file;
    const char* tag;
    const char* combo;
  };
  const Case cases[] = {{"Labvol", "data/calibers/mine.vol", "[patronen]", "HVolDat"},
                        {"LabPro", "data/powders/mine.pro", "[pulver]", "PulvDat"}};
  // Each case adds one path, so the size check below proves that each label click opened exactly
  // one dialog.
  for (const Case& k : cases) {
    chosen.push_back(base + k.file);
    write_file(chosen.back(), k.tag, {"Only one"});
    click(control<QLabel>(k.label));
    ASSERT_EQ(shown.size(), chosen.size()) << k.label;
    EXPECT_EQ(items(control<QComboBox>(k.combo)), QStringList{"Only one"}) << k.label;
    EXPECT_TRUE(control<QLabel>(k.label)->text().endsWith("\\mine")) << k.label;
  }
}

// A new empty file's note leaves the box when another file of its kind is
// opened: the box shows the load's record again.
TEST_F(DataMenuTest, OpeningAFileAfterANewOneShowsTheLoadsRecordAgain) {
  // Both commands show a dialog. The new-file command takes the first path, which is never
  // written; the load command takes the second.
  chosen = {base + "data/powders/empty.pro", base + "data/powders/other.pro"};
  write_file(chosen[1], "[pulver]", {"Other powder"});
  set_language_file(state.texts, std::string(DRAVENHOL_SOURCE_DIR) + "/lan/dh_english.lan");
  read_language_texts(state.texts);
  // The load's record must be named before the reload, because the box falls back to this name
  // afterwards.
  state.engine.load.powder_name = "N140";
  auto* powders = control<QComboBox>("PulvDat");
  window->action("pow_neu")->trigger();
  ASSERT_TRUE(powders->currentText().endsWith(QString::fromStdString(state.texts.new_file_suffix_text)));
  window->action("pow_load")->trigger();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(items(powders), QStringList{"Other powder"});
  EXPECT_EQ(powders->currentText(), "N140");
}

// Each editor item is alive while its file is named and disabled without it;
// the weapon editor needs no file. The sort items show the stored order.
TEST_F(DataMenuTest, OpeningTheMenuEnablesTheEditorsThatHaveTheirFile) {
  // Set before the menu is shown, so the sort items read it on their refresh.
  state.tables.cartridge_sort_by_name = true;
  QMenu* menu = window->findChild<QMenu*>("tool");
  ASSERT_NE(menu, nullptr);
  const std::pair<const char*, std::string*> editors[] = {{"pow_dat", &state.files.powder_file_stem},
                                                          {"case_dat", &state.files.cartridge_file_stem},
                                                          {"bull_dat", &state.files.bullet_file_stem}};
  // Only a non-empty stem is needed; no file is written under base/data/file. The menu is never
  // opened, so aboutToShow is emitted by hand to refresh the items.
  for (const auto& [item, stem] : editors) {
    *stem = base + "data/file.";
    emit menu->aboutToShow();
    EXPECT_TRUE(window->has_command(item)) << item;
    EXPECT_TRUE(window->action(item)->isEnabled()) << item;
    stem->clear();
    emit menu->aboutToShow();
    EXPECT_FALSE(window->action(item)->isEnabled()) << item;
  }
  EXPECT_TRUE(window->has_command("gun_dat"));
  EXPECT_TRUE(window->action("gun_dat")->isEnabled());
  EXPECT_TRUE(window->action("case_sort_name")->isChecked());
  EXPECT_FALSE(window->action("case_sort_zug")->isChecked());
  EXPECT_FALSE(window->action("gun_save_as")->isEnabled());
  // gun_save_as follows gun_records.allocated and not any file stem.
  state.tables.gun_records.allocated = true;
  emit menu->aboutToShow();
  EXPECT_TRUE(window->action("gun_save_as")->isEnabled());

  // The powder item opens the burning-function editor beside the input windows;
  // its tool button runs the same command, which needs the powder file too.
  EXPECT_TRUE(window->run_command("pow_dat"));
  EXPECT_EQ(window->findChild<QWidget*>("Form9"), nullptr);
  state.files.powder_file_stem = base + "data/powders/p.";
  // The action stays disabled until the menu refreshes, and trigger() on a disabled QAction does
  // nothing.
  emit menu->aboutToShow();
  window->action("pow_dat")->trigger();
  EXPECT_NE(window->findChild<QWidget*>("Form9"), nullptr);
}

}  // namespace
}  // namespace dravenhol::test
