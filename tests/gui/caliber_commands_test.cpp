// The calibre commands of the main window as a user meets them: the diameter
// asked, the folder chosen, the question answered, and the cartridge window's
// combos and labels afterwards; the one-calibre view and toolbar button 19.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/language_file.h"
#include "base/text_helpers.h"
#include "components/component_tables.h"
#include "components/default_state.h"
#include "counting_services.h"
#include "engine/engine_state.h"
#include "gui_fixture.h"
#include "input/cartridge_window.h"
#include "program/program_state.h"
#include "program/startup.h"
#include "program_window.h"
#include "shell/main_window.h"
#include "shell/toolbar_widget.h"

namespace dravenhol::test {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The trimmed names of a data file's records whose field `field` reads
// `diameter`, read here from the file's text without the program's reader.
std::set<std::string> names_of_diameter(const fs::path& path, int field, double diameter) {
  std::set<std::string> names;
  std::istringstream lines(read_file(path));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find(';') != std::string::npos || line.empty() || line[0] != '"') continue;
    std::vector<std::string> fields;
    for (std::size_t at = 1;;) {
      const std::size_t end = line.find('"', at);
      if (end == std::string::npos) break;
      fields.push_back(line.substr(at, end - at));
      at = line.find('"', end + 1);
      if (at == std::string::npos) break;
      ++at;
    }
    if (static_cast<int>(fields.size()) <= field) continue;
    if (std::stod("0" + fields[static_cast<std::size_t>(field)]) != diameter) continue;
    const std::string& name = fields[0];
    names.insert(name.substr(0, name.find_last_not_of(' ') + 1));
  }
  return names;
}

// Answers the message boxes as they open: OK boxes with OK, questions with
// the next scripted answer; keeps every box's text.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(std::deque<QMessageBox::StandardButton> answers) : answers_(std::move(answers)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || box->isHidden()) return;
      texts.push_back(box->text().toStdString());
      QAbstractButton* ok = box->button(QMessageBox::Ok);
      if (!ok && !answers_.empty()) {
        ok = box->button(answers_.front());
        answers_.pop_front();
      }
      if (ok) ok->click();
    });
    timer_.start();
  }
  std::vector<std::string> texts;

 private:
  std::deque<QMessageBox::StandardButton> answers_;
  QTimer timer_;
};

class CaliberCommandsTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    ASSERT_TRUE(home.isValid());
    const fs::path source = DRAVENHOL_SOURCE_DIR;
    base = home.path().toStdString() + "/";
    for (const char* folder : {"data/bullets", "data/calibers", "data/powders", "empty"}) {
      fs::create_directories(base / folder);
    }
    // Copies of the shipped files: the tests show they are never written over.
    for (const char* file : {"data/bullets/dravnfw.bul", "data/calibers/dravnfw.vol", "data/powders/dravnfw.pro"}) {
      fs::copy_file(source / file, base / file);
    }
    state.files.base_folder = base.string();
    state.files.settings_file = (base / "dravnfw.set").string();
    state.files.transfer_file = (base / "dravnfw.xmt").string();
    state.files.bullet_file_stem = (base / "data/bullets/dravnfw.").string();
    state.files.cartridge_file_stem = (base / "data/calibers/dravnfw.").string();
    state.files.powder_file_stem = (base / "data/powders/dravnfw.").string();
    set_language_file(state.texts, (source / "lan/dh_english.lan").string());
    read_language_texts(state.texts);

    window = make_program_window(state, services);
    read_startup_component_files(state, window->notifier());
    TooltipSettings tooltips;
    set_default_state(state.engine, tooltips, window->notifier());
    window->cartridge_window()->refresh_lists();
    window->cartridge_window()->fill_from_load();
    window->resize(1280, 800);
    window->show();
    state.engine.startup_phase = false;

    window->ask_text = [this](const std::string& prompt, const std::string& title, const std::string& proposed) {
      asked.push_back(title + "|" + prompt + "|" + proposed);
      return answer;
    };
    window->choose_folder_hook = [this](const std::string& prompt, const std::string& start) {
      browsed.push_back(prompt + "|" + start);
      if (folders.empty()) return std::optional<std::string>();
      std::optional<std::string> next = folders.front();
      folders.pop_front();
      return next;
    };
    expect_modal(QString::fromStdString(state.engine.program_title));
    expect_modal(QString());  // the not-found box has no title of its own
  }
  void TearDown() override {
    window.reset();
    GuiFixture::TearDown();
  }

  QComboBox* combo(const char* name) const { return window->cartridge_window()->findChild<QComboBox*>(name); }
  std::string label(const char* name) const {
    return window->cartridge_window()->findChild<QLabel*>(name)->text().toStdString();
  }
  std::set<std::string> items(const char* name) const {
    std::set<std::string> out;
    QComboBox* c = combo(name);
    for (int i = 0; i < c->count(); ++i) out.insert(c->itemText(i).toStdString());
    return out;
  }
  std::string message(int n) const { return state.texts.message(n); }
  // A file label as the cartridge window shows it.
  std::string file_label(const std::string& name) const { return trim_blanks(message(192)) + "\\" + name; }

  QTemporaryDir home;
  fs::path base;
  ProgramState state;
  CountingServices services;
  std::unique_ptr<MainWindow> window;
  std::optional<std::string> answer;
  std::deque<std::string> folders;
  std::vector<std::string> asked;
  std::vector<std::string> browsed;
};

TEST_F(CaliberCommandsTest, BulletsOfOneCalibreFillTheComboAndDecliningLeavesThemWithoutAFile) {
  const std::string shipped = read_file(base / "data/bullets/dravnfw.bul");
  const std::set<std::string> expected = names_of_diameter(base / "data/bullets/dravnfw.bul", 8, 0.308);
  ASSERT_GT(expected.size(), 3u);
  answer = ".308";
  // A folder without bullet files first: the browser comes again.
  folders = {(base / "empty").string(), (base / "data/bullets").string()};
  int dialogs = 0;
  window->file_dialog_window = [&](FileDialogRequest&) { ++dialogs; };
  BoxAnswerer boxes({QMessageBox::No});
  window->action("bul_collect")->trigger();

  ASSERT_EQ(asked.size(), 1u);
  // Titled as every window of the program, the tolerance said in the language's own words.
  EXPECT_EQ(asked[0], "Dravenhol - Collect one calibre from all *.bul files of a folder|" + message(200) +
                          "0.0000 in.).\r\n" + message(201) + "|0.308");
  ASSERT_EQ(browsed.size(), 2u);
  EXPECT_EQ(browsed[0], state.texts.bullet_folder_prompt_text + "|" + (base / "data/bullets").string());
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(boxes.texts[0], message(205) + "bul" + message(206) + "\r\n" + message(207));
  EXPECT_EQ(boxes.texts[1], message(69));
  EXPECT_EQ(dialogs, 0);

  // Every .308 record of the folder once, in the combo and in the table.
  EXPECT_EQ(items("Bnam"), expected);
  // The starting load's bullet, shown but never chosen in the list, is of the
  // calibre and stays.
  EXPECT_EQ(combo("Bnam")->currentText().toStdString(), ".308 , 180 , SPSpitzer BT");
  EXPECT_EQ(state.engine.load.bullet_name, ".308 , 180 , SPSpitzer BT");
  EXPECT_EQ(state.tables.bullet_records.count(), static_cast<int>(expected.size()));
  EXPECT_EQ(label("Labbul"), ".308");
  // The collection belongs to no file: nothing can be saved over the old one.
  EXPECT_EQ(state.files.bullet_file_stem, "");
  EXPECT_EQ(read_file(base / "data/bullets/dravnfw.bul"), shipped);
  EXPECT_EQ(state.file_dialog.purpose, file_purpose::idle);
  EXPECT_EQ(state.file_dialog.mode, file_dialog_mode::cancelled);
}

// The prompt offers millimetres: 7.82 finds the bullets of .308 without any
// tolerance in the settings.
TEST_F(CaliberCommandsTest, MillimetresFindTheBulletsOfTheirInchCalibre) {
  ASSERT_EQ(state.settings.caliber_search_tolerance_in, 0.0);
  const std::set<std::string> expected = names_of_diameter(base / "data/bullets/dravnfw.bul", 8, 0.308);
  answer = "7.82";
  folders = {(base / "data/bullets").string()};
  BoxAnswerer boxes({QMessageBox::No});
  window->action("bul_collect")->trigger();
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], message(69));
  EXPECT_EQ(items("Bnam"), expected);
  EXPECT_EQ(label("Labbul"), ".308");
}

TEST_F(CaliberCommandsTest, NoMatchSaysSoAndBringsTheFileBack) {
  const std::set<std::string> before = items("Bnam");
  const QString shown = combo("Bnam")->currentText();
  answer = "0.5";
  folders = {(base / "data/bullets").string()};
  BoxAnswerer boxes({});
  window->action("bul_collect")->trigger();
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], message(194) + "0.500" + message(195) + "\r\n" + message(197));
  EXPECT_EQ(items("Bnam"), before);
  EXPECT_EQ(combo("Bnam")->currentText(), shown);  // not the search's progress
  EXPECT_EQ(label("Labbul"), file_label("dravnfw"));
  EXPECT_EQ(state.files.bullet_file_stem, (base / "data/bullets/dravnfw.").string());

  // Cancelling the diameter or the folder changes nothing and asks nothing more.
  answer.reset();
  window->action("bul_collect")->trigger();
  answer = "0.308";
  window->action("case_collect")->trigger();
  EXPECT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(items("Bnam"), before);
  EXPECT_EQ(state.files.cartridge_file_stem, (base / "data/calibers/dravnfw.").string());
}

TEST_F(CaliberCommandsTest, CollectedCartridgesFillTheCartridgeCombo) {
  const std::set<std::string> expected = names_of_diameter(base / "data/calibers/dravnfw.vol", 3, 0.308);
  ASSERT_GT(expected.size(), 1u);
  const QString shown = combo("HVolDat")->currentText();
  ASSERT_FALSE(shown.isEmpty());
  answer = "0.308";
  folders = {(base / "data/calibers").string()};
  BoxAnswerer boxes({QMessageBox::No});
  click(window->toolbar()->button(5));
  ASSERT_EQ(browsed.size(), 1u);
  EXPECT_EQ(browsed[0], state.texts.caliber_folder_prompt_text + "|" + (base / "data/calibers").string());
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], message(70));
  EXPECT_EQ(items("HVolDat"), expected);
  EXPECT_EQ(combo("HVolDat")->currentText(), shown);  // the box keeps what it showed
  EXPECT_EQ(label("Labvol"), ".308");
  EXPECT_EQ(state.files.cartridge_file_stem, "");
  EXPECT_FALSE(window->action("case_select")->isChecked());
}

TEST_F(CaliberCommandsTest, TheOneCalibreViewTogglesTheListTheCheckMarkAndButton19) {
  const std::set<std::string> all = items("HVolDat");
  const std::set<std::string> one = names_of_diameter(base / "data/calibers/dravnfw.vol", 3, 0.308);
  ToolButtonBox* button = window->toolbar()->button(19);
  QAction* item = window->action("case_select");
  answer = ".308";
  BoxAnswerer boxes({});

  struct Step {
    bool by_button;
    bool view_on;
  };
  for (const Step step : {Step{true, true}, Step{true, false}, Step{false, true}, Step{false, false}}) {
    if (step.by_button) {
      click(button);
    } else {
      item->trigger();
    }
    EXPECT_EQ(item->isChecked(), step.view_on) << step.by_button;
    EXPECT_EQ(button->look(), step.view_on ? ButtonLook::Pressed : ButtonLook::Raised) << step.by_button;
    EXPECT_EQ(items("HVolDat"), step.view_on ? one : all) << step.by_button;
    EXPECT_EQ(label("Labvol"), file_label("dravnfw") + (step.view_on ? " = .308" : "")) << step.by_button;
    if (step.by_button && step.view_on) screenshot(*window, "caliber_view");
  }
  EXPECT_EQ(asked.size(), 2u);  // only switching on asks

  // A calibre the file lacks: said, and the view is off again.
  answer = "0.5";
  click(button);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], message(194) + "0.500" + message(195) + "\r\n" + message(197));
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(button->look(), ButtonLook::Raised);
  EXPECT_EQ(items("HVolDat"), all);
}

}  // namespace
}  // namespace dravenhol::test
