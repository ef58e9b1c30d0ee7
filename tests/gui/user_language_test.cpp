// Every text in the language the user chose: the standard buttons of the
// message boxes (Qt's own texts, from the translations Qt ships) follow the
// language menu, and English stands where Qt has no translation; the captions
// and unit names of the quick start, the unit converter, the bore
// cross-section and the results-and-estimates window come whole from the
// language file; a user's folder made by an older release, whose files lack
// the keys added since, shows them whole from the files beside the program.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/ini.h"
#include "base/language_file.h"
#include "calculators/bore_section_widget.h"
#include "calculators/unit_converter.h"
#include "calculators/unit_converter_dialog.h"
#include "editors/cartridge_editor_window.h"
#include "gui_fixture.h"
#include "input/charge_window.h"
#include "input/primer_dialog.h"
#include "input/quick_start_window.h"
#include "message_box_answer.h"
#include "program/base_folder.h"
#include "program/program_state.h"
#include "recording_notifier.h"
#include "results/estimates_widget.h"
#include "results/free_diagram_dialog.h"
#include "results/powder_table_setup_dialog.h"
#include "running_program.h"
#include "shell/main_window.h"
#include "whole_texts.h"
#include "widgets/notifier_widget.h"
#include "widgets/qt_translation_widget.h"
#include "widgets/tooltip_widget.h"

namespace dravenhol::test {
namespace {

namespace fs = std::filesystem;

// The captions of each box's buttons without their access keys, sorted.
std::vector<std::vector<std::string>> captions_of(const MessageBoxAnswer& answer) {
  std::vector<std::vector<std::string>> out;
  for (std::vector<std::string> box : answer.buttons) {
    for (std::string& caption : box) caption = without_mnemonic(QString::fromStdString(caption)).toStdString();
    std::sort(box.begin(), box.end());
    out.push_back(box);
  }
  return out;
}

class UserLanguage : public RunningProgram {};

TEST_F(UserLanguage, MessageBoxButtonsSpeakTheLanguageOfTheLanguageMenu) {
  // As the installed Qt translations write them.
  struct Expected {
    const char* item;
    std::vector<std::string> yes_no;
    std::vector<std::string> ok_cancel;
  };
  const Expected languages[] = {{"deutsch", {"Ja", "Nein"}, {"Abbrechen", "OK"}},
                                {"french", {"Non", "Oui"}, {"Annuler", "OK"}},
                                {"russisch", {"Да", "Нет"}, {"OK", "Отмена"}},
                                {"english", {"No", "Yes"}, {"Cancel", "OK"}}};
  run([&](ProgramState& state, MainWindow& window) {
    for (const Expected& e : languages) {
      SCOPED_TRACE(e.item);
      ASSERT_TRUE(window.run_command(e.item));
      // The screen-font question asks Yes or No, the exit question OK or Cancel.
      expect_modal(qs(state.engine.program_title + state.texts.message(82)));
      expect_modal(qs(state.engine.program_title));
      MessageBoxAnswer answer(QMessageBox::No);
      ASSERT_TRUE(window.run_command("sysfon"));
      answer.answer = QMessageBox::Cancel;
      ASSERT_TRUE(window.run_command("Ende"));
      EXPECT_EQ(captions_of(answer), (std::vector<std::vector<std::string>>{e.yes_no, e.ok_cancel}));
    }
    // A language Qt ships no translation for keeps Qt's English.
    EXPECT_TRUE(use_qt_translation("de"));
    EXPECT_FALSE(use_qt_translation("xx"));
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(without_mnemonic(box.button(QMessageBox::Yes)->text()), "Yes");
  });
}

// The language items as a screen reader finds them right after a choice,
// without the menu opened again: the language in use alone is checked.
TEST_F(UserLanguage, TheLanguageMenuReportsTheLanguageInUseAloneAsChecked) {
  run([&](ProgramState& state, MainWindow& window) {
    QMenu* menu = window.findChild<QMenu*>("s_lang");
    ASSERT_NE(menu, nullptr);
    // English chosen again while it is in use stays checked too.
    const std::pair<const char*, const char*> choices[] = {
        {"deutsch", "dh_german.lan"}, {"russisch", "dh_russian.lan"}, {"english", "dh_english.lan"},
        {"english", "dh_english.lan"}};
    for (const auto& [item, file] : choices) {
      SCOPED_TRACE(item);
      window.action(item)->trigger();
      ASSERT_TRUE(state.texts.language_file.ends_with(file)) << state.texts.language_file;
      QAccessibleInterface* languages = QAccessible::queryAccessibleInterface(menu);
      ASSERT_NE(languages, nullptr);
      std::vector<QString> checked;
      for (int i = 0; i < languages->childCount(); ++i) {
        QAccessibleInterface* entry = languages->child(i);
        if (entry->state().checked) checked.push_back(entry->text(QAccessible::Name));
      }
      EXPECT_EQ(checked, std::vector<QString>{languages->child(menu->actions().indexOf(window.action(item)))->text(
                             QAccessible::Name)});
    }
  });
}

class LanguageWindows : public GuiFixture {
 protected:
  void use(const std::string& language) {
    set_language_file(state.texts, std::string(DRAVENHOL_SOURCE_DIR) + "/lan/dh_" + language + ".lan");
    read_language_texts(state.texts);
  }
  QString text(const char* section, const std::string& key) const {
    return QString::fromStdString(read_ini_value(section, key, state.texts.language_file));
  }
  // "what: shown, not wanted" where a control does not show the language file's text.
  void expect(std::vector<std::string>& wrong, const std::string& what, const QString& shown, const QString& wanted) {
    if (wanted.isEmpty() || shown != wanted) {
      wrong.push_back(what + ": \"" + shown.toStdString() + "\", not \"" + wanted.toStdString() + "\"");
    }
  }
  // The window and its caption whole.
  void expect_whole(std::vector<std::string>& wrong, QWidget& window, const std::string& what) {
    // A changed label reaches the window's size through one posted layout request per nested widget.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    screenshot(window, what);
    for (const std::string& cut : cut_texts(window)) wrong.push_back(what + " " + cut);
    if (window.width() < caption_need(window)) {
      wrong.push_back(what + " caption \"" + window.windowTitle().toStdString() + "\" needs " +
                      std::to_string(caption_need(window)) + ", has " + std::to_string(window.width()));
    }
  }

  ProgramState state;
  RecordingNotifier notifier;
};

TEST_F(LanguageWindows, CaptionsAndUnitsComeWholeFromTheLanguageFile) {
  state.engine.program_title = "Dravenhol";
  std::vector<std::string> wrong;
  for (const std::string language : {"english", "german", "french", "russian"}) {
    use(language);
    {
      expect_modal("frmFast");
      QuickStartWindow quick(state, notifier, {}, QApplication::font());
      quick.show();
      expect(wrong, language + " frmFast caption", quick.windowTitle(), "Dravenhol" + text("frmfast", "frmfast"));
      for (int pass : {0, 1}) {
        if (pass) quick.findChild<QPushButton*>("met_eng")->click();
        // Key index 1 is inch and grain, 0 mm and gram; the window opens in the program's units.
        const std::string system = state.engine.units.imperial_units != (pass == 1) ? "1" : "0";
        for (const char* unit : {"Label3", "Label4", "Label5"}) {
          expect(wrong, language + " frmFast " + unit, quick.findChild<QLabel*>(unit)->text(),
                 text("frmfast", "unit_length" + system));
        }
        expect(wrong, language + " frmFast Label6", quick.findChild<QLabel*>("Label6")->text(),
               text("frmfast", "unit_mass" + system));
        expect_whole(wrong, quick, language + "_frmFast_" + system);
      }
    }
    {
      expect_modal("Form8");
      UnitConverterDialog converter(state, notifier, QApplication::font());
      converter.show();
      expect(wrong, language + " Form8 caption", converter.windowTitle(), "Dravenhol" + text("form8", "form8"));
      expect_whole(wrong, converter, language + "_Form8");
    }
    {
      // The units beside the summary's boxes: the top area's as well as the pages'.
      // As the main window gives the panel its texts: by section and key of the language file.
      EstimatesPanel estimates([this](const std::string& section, const std::string& key) {
        return read_ini_value(section, key, state.texts.language_file);
      });
      estimates.set_texts();
      estimates.show();
      for (const char* unit : {"psi1", "mm1", "in1", "gcm1", "jcm1", "mm2", "in2"}) {
        expect(wrong, language + " Form5 " + unit, estimates.findChild<QLabel*>(unit)->text(), text("form5", unit));
      }
      expect_whole(wrong, estimates, language + "_Form5");
    }
    {
      expect_modal("Form11");
      CartridgeEditorWindow editor(state, notifier, QApplication::font());
      editor.show();
      editor.bore_section_button()->click();
      BoreSectionWidget& bore = *editor.bore_section();
      for (int pass : {0, 1}) {
        if (pass) bore.findChild<QPushButton*>("mminch_switch")->click();
        const char* system = bore.form().in_mm() ? "lblunitm" : "lbluniti";
        for (const char* unit : {"Bezeichnung7", "Bezeichnung8", "Bezeichnung9", "Bezeichnung10"}) {
          expect(wrong, language + " bore section " + unit, bore.findChild<QLabel*>(unit)->text(),
                 text("form11", std::string(system) + "1"));
        }
        expect(wrong, language + " bore section Bezeichnung11", bore.findChild<QLabel*>("Bezeichnung11")->text(),
               text("form11", std::string(system) + "4"));
        expect_whole(wrong, editor, language + "_bore_section_" + std::to_string(pass));
      }
    }
  }
  EXPECT_EQ(wrong, kNothingCut);
}

// The user's folder as an older release left it: made at its first start, the
// language files as they stood before their latest keys were added (the
// results-and-estimates window's top units, the quick start's caption and
// units, the locale of Qt's own texts, messages 965 and 1300 to 1302) and with
// some captions written without the dash the files hold now, tip files without
// the powder list's tip, and the English unit table alone. The user has
// reworded a label and a tip.
class OlderUserFolder : public RunningProgram {
 protected:
  void SetUp() override {
    RunningProgram::SetUp();
    const fs::path user =
        fs::path(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString()) / "Dravenhol";
    ASSERT_EQ(seed_user_folder(user, shipped_folder()), "");
    for (const std::string language : {"english", "german", "french", "russian"}) {
      const fs::path lan = user / "lan" / ("dh_" + language + ".lan");
      fs::copy_file(fs::path(DRAVENHOL_SOURCE_DIR) / "tests/gui/older_language_files" / lan.filename(), lan,
                    fs::copy_options::overwrite_existing);
      ASSERT_TRUE(write_ini_value("form5", "Label3", language + " own words", lan).ok());
      const fs::path tip = user / "lan" / ("dh_" + language + ".tip");
      ASSERT_TRUE(write_ini_value(language, "prnam", "", tip).ok());
      ASSERT_TRUE(write_ini_value(language, "enabpowd", language + " own tip", tip).ok());
      if (language != "english") fs::remove(user / "lan" / (language + ".cnv"));
    }
    user_lan_ = user / "lan";
  }
  static fs::path shipped_folder() { return fs::path(DRAVENHOL_PROGRAM_PATH).parent_path(); }
  // Every file of the user's language folder, by name, as it stands.
  std::map<std::string, std::string> user_language_files() const {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(user_lan_)) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
  }
  fs::path user_lan_;
};

TEST_F(OlderUserFolder, ShowsTheTextsAddedSinceWholeAndKeepsTheUsersOwn) {
  struct Language {
    const char* item;
    std::string name;
  };
  const Language languages[] = {{"deutsch", "german"}, {"french", "french"}, {"russisch", "russian"},
                                {"english", "english"}};
  const std::map<std::string, std::string> before = user_language_files();
  std::vector<std::string> wrong;
  const auto expect = [&wrong](const std::string& what, const std::string& shown, const std::string& wanted) {
    if (wanted.empty() || shown != wanted) wrong.push_back(what + ": \"" + shown + "\", not \"" + wanted + "\"");
  };
  run([&](ProgramState& state, MainWindow& window) {
    for (const Language& language : languages) {
      ASSERT_TRUE(window.run_command(language.item));
      const fs::path lan = shipped_folder() / "lan";
      const fs::path shipped = lan / ("dh_" + language.name + ".lan");
      const auto shipped_text = [&](const char* section, const std::string& key) {
        return read_ini_value(section, key, shipped);
      };
      const std::string& name = language.name;

      auto* estimates = window.findChild<EstimatesPanel*>();
      ASSERT_NE(estimates, nullptr);
      for (const char* unit : {"psi1", "mm1", "in1", "gcm1", "jcm1"}) {
        expect(name + " Form5 " + unit, estimates->findChild<QLabel*>(unit)->text().toStdString(),
               shipped_text("form5", unit));
      }
      expect(name + " Form5 Label3", estimates->findChild<QLabel*>("Label3")->text().toStdString(),
             name + " own words");
      for (const std::string& cut : cut_texts(*estimates)) wrong.push_back(name + " Form5 " + cut);

      for (int n : {965, 1300, 1301, 1302}) {
        expect(name + " message " + std::to_string(n), state.texts.message(n),
               shipped_text("messages", message_key(n)));
      }
      expect(name + " locale", state.texts.locale, shipped_text("language", "locale"));

      {
        expect_modal("frmFast");
        QuickStartWindow quick(state, window.notifier(), {}, QApplication::font());
        quick.show();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        expect(name + " frmFast caption", quick.windowTitle().toStdString(),
               "Dravenhol" + shipped_text("frmfast", "frmfast"));
        const std::string system = state.engine.units.imperial_units ? "1" : "0";
        expect(name + " frmFast Label3", quick.findChild<QLabel*>("Label3")->text().toStdString(),
               shipped_text("frmfast", "unit_length" + system));
        expect(name + " frmFast Label6", quick.findChild<QLabel*>("Label6")->text().toStdString(),
               shipped_text("frmfast", "unit_mass" + system));
        for (const std::string& cut : cut_texts(quick)) wrong.push_back(name + " frmFast " + cut);
      }
      // The windows whose caption the older release wrote without a dash; the
      // files shipped now write it with one.
      const auto expect_caption = [&](QDialog& dialog, const char* section, const char* key) {
        dialog.show();
        expect(name + " " + key + " caption", dialog.windowTitle().toStdString(),
               "Dravenhol" + shipped_text(section, key));
      };
      {
        expect_modal("FormPsel");
        PowderTableSetupDialog setup(state, window.notifier(), QApplication::font());
        expect_caption(setup, "frmpsel", "FormPsel");
      }
      {
        expect_modal("FormGset");
        FreeDiagramDialog free_diagram(state, QApplication::font());
        expect_caption(free_diagram, "frmgset", "FormGset");
      }
      {
        expect_modal("frmPrimer");
        PrimerDialog primer(state, window.notifier(), QApplication::font());
        expect_caption(primer, "frmPrimer", "frmPrimer");
      }
      {
        // The shipped table of the language, which the user's folder lacks.
        ComponentTable table;
        ComponentList pairs;
        RecordingNotifier quiet;
        ASSERT_TRUE(read_unit_table((lan / (name + ".cnv")).string(), table, pairs,
                                    ComponentReportEnv{quiet, state.texts, "Dravenhol", false}));
        expect_modal("Form8");
        UnitConverterDialog converter(state, window.notifier(), QApplication::font());
        QComboBox* list = converter.pair_list();
        expect(name + " unit pairs", std::to_string(list->count()), std::to_string(pairs.items.size()));
        if (list->count() > 0) {
          expect(name + " first unit pair", list->itemText(0).toStdString(), pairs.items[0].text);
        }
      }
      {
        const fs::path tips = lan / ("dh_" + name + ".tip");
        Tooltips& tooltips = *window.tooltips();
        int tips_read = 0;
        for (QWidget* control : window.charge_window()->findChildren<QWidget*>()) {
          const std::string key = tip_key(control);
          if (key != "prnam" && key != "enabpowd") continue;
          tooltips.control_tip(control);
          ++tips_read;
          expect(name + " tip " + key, tooltips.tip_text(),
                 key == "prnam" ? read_ini_value(name, key, tips) : name + " own tip");
        }
        expect(name + " tips read", std::to_string(tips_read), "2");
      }
    }
  });
  EXPECT_EQ(wrong, kNothingCut);
  // The program reads the user's files and never writes them.
  EXPECT_TRUE(user_language_files() == before);
}

}  // namespace
}  // namespace dravenhol::test
