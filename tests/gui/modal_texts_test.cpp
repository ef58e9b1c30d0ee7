// Every window the program opens over the main window - the load's dialogs,
// the editors, the calculators, the set-ups, the file dialog, the input box
// and the notice - shows every text whole in each of the four languages.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/ini.h"
#include "case_outline_example.h"
#include "editors/burning_function_window.h"
#include "editors/powder_record_list_dialog.h"
#include "input/cartridge_window.h"
#include "program/program_state.h"
#include "results/free_diagram_dialog.h"
#include "results/results_window.h"
#include "running_program.h"
#include "shell/main_window.h"
#include "shell/notice_dialog.h"
#include "whole_texts.h"

namespace dravenhol::test {
namespace {

// Checks every modal window that opens while a command runs: its texts are
// looked at, then the step given for its name goes on in it (opens the next
// window from it); a window without a step is closed.
class ModalWalk {
 public:
  using Step = std::function<void(QWidget& window, ModalWalk& walk)>;

  ModalWalk() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    timer_.start();
  }

  // Checks `window` as it shows now, under `what`.
  void check(QWidget& window, const std::string& what) {
    QApplication::processEvents();
    if (shoot) shoot(window, language + "_" + what);
    if (also) also(window);
    for (const std::string& c : cut_texts(window)) cut.push_back(language + " " + what + " " + c);
  }
  // Presses a button of the window when it shows one; a window it opens is walked.
  static void press(QWidget& window, const char* button) {
    auto* b = window.findChild<QAbstractButton*>(button);
    EXPECT_NE(b, nullptr) << button;
    if (b && b->isVisible()) b->click();
  }

  std::map<QString, Step> steps;
  std::function<void(QWidget&, const std::string&)> shoot;  // a picture of what is checked
  std::function<void(QWidget&)> also;                       // a further look at what is checked
  std::string language;
  std::vector<std::string> cut;
  QStringList seen;

 private:
  void look() {
    QWidget* modal = QApplication::activeModalWidget();
    // The notice at start is answered, and looked at, by the running program's own answer.
    if (!modal || language.empty()) return;
    // A window kept between openings (hidden, not destroyed) is looked at again.
    std::erase_if(done_, [](const QPointer<QWidget>& done) { return !done || !done->isVisible(); });
    for (const QPointer<QWidget>& done : done_) {
      if (done == modal) return;
    }
    done_.emplace_back(modal);
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      cut.push_back(language + " unexpected message: " + box->text().toStdString());
      box->reject();
      return;
    }
    seen << modal->objectName();
    check(*modal, modal->objectName().toStdString());
    QPointer<QWidget> window = modal;
    const auto step = steps.find(modal->objectName());
    if (step != steps.end()) {
      QTimer::singleShot(0, [this, window, act = step->second] {
        if (window) act(*window, *this);
        close(window);
      });
    } else {
      QTimer::singleShot(0, [window] { close(window); });
    }
  }
  static void close(const QPointer<QWidget>& window) {
    if (!window || !window->isVisible()) return;
    if (auto* dialog = qobject_cast<QDialog*>(window.data())) {
      dialog->reject();
      // A window that closes only by its OK.
      if (window && window->isVisible()) dialog->done(QDialog::Rejected);
    } else {
      window->close();
    }
  }

  QTimer timer_;
  std::vector<QPointer<QWidget>> done_;
};

class ModalTexts : public RunningProgram {};

// Unit heads and captions that read differently in Russian: by window, section,
// control and key (the control's name when none is given).
struct Caption {
  const char* window;
  const char* section;
  const char* control;
  const char* key = nullptr;
  bool before_a_value = false;  // the text stands before a value the window adds
  std::string file_key() const { return key ? key : control; }
};
constexpr Caption kTranslatedCaptions[] = {
    {"Form3", "form3", "head_inch"},      {"Form3", "form3", "head_sqin"},      {"Form3", "form3", "head_cm3"},
    {"Form4", "form4", "Label9"},         {"Form4", "form4", "Label16"},        {"Form4", "form4", "Label10"},
    {"Form5", "form5", "j1"},
    {"Form5", "form5", "fps1"},           {"FormTail", "frmtail", "head_inch"}, {"FormTail", "frmtail", "head_grams"},
    {"FormTail", "frmtail", "head_icao"}, {"FormBC", "frmBC", "head_icao"},     {"FormBC", "frmBC", "head_mps"},
    {"FormGun", "frmGun", "head_inch"},   {"FormGun", "frmGun", "head_kg"},     {"FormMOA", "FormMOA", "Label3"},
    {"Form12", "form12", "lblgrains0"},   {"Form12", "form12", "lblccm"},
    {"FormBack", "frmback", "zeichnung15", "unit_force0"},
    {"FormBack", "frmback", "zeichnung17", "unit_energy0"},
    {"Form12", "form12", "neckang", nullptr, true},
    {"Form9", "form9", "lblbaunit"},
    {"Form9", "form9", "lblrefzeit"},
    {"Form11", "form11", "lbluniti4"},
    {"Form11", "form11", "lbluniti5"},
    {"Form11", "form11", "mminch_switch"},
    {"Form11", "form11", "Labcasfil", nullptr, true},
    {"FormPsel", "frmpsel", "mvel0"},
    {"Form9", "form9", "lblexwaermunit"}};

// Looks at the captions of the table in each window shown: each must show the
// text of the language file in use.
struct CaptionCheck {
  void look(QWidget& window, const std::string& language, const std::string& file) {
    for (const Caption& c : kTranslatedCaptions) {
      if (window.objectName() != QLatin1String(c.window)) continue;
      const QWidget* control = window.findChild<QWidget*>(c.control);
      std::string shown = "(no control)";
      if (const auto* label = qobject_cast<const QLabel*>(control)) shown = label->text().toStdString();
      if (const auto* button = qobject_cast<const QAbstractButton*>(control)) shown = button->text().toStdString();
      const std::string want = read_ini_value(c.section, c.file_key(), file);
      const bool as_wanted = c.before_a_value ? shown.starts_with(want) && shown.size() > want.size() : shown == want;
      if (want.empty() || !as_wanted) {
        wrong.push_back(language + " " + c.window + " " + c.control + " shows \"" + shown + "\", not \"" + want + "\"");
      }
      looked.insert(language + " " + c.window + " " + c.control);
    }
  }
  std::vector<std::string> wrong;
  std::set<std::string> looked;
};

// Every modal window of the program, by object name.
const char* const kModalWindows[] = {"FormTail", "FormBC", "FormGun", "FormMOA", "frmPrimer", "frmFast",
                                     "frmPict", "Form10", "Form11", "Form12", "Form8", "FormBorefrict",
                                     "FormBack", "FormBP", "FormPsel", "FormGset", "frmLongFile", "FormGetInput"};

TEST_F(ModalTexts, EveryModalWindowShowsEveryTextWholeInEveryLanguage) {
  for (const char* name : kModalWindows) expect_modal(name);
  ModalWalk walk;
  walk.shoot = [](QWidget& w, const std::string& name) { screenshot(w, name); };
  CaptionCheck captions;
  std::string language_file;
  // Every window is titled as the main window's are: the program's title, a
  // dash, its own name. The input box takes its title from its caller, the
  // picture viewer names its picture.
  std::vector<std::string> untitled;
  walk.also = [&](QWidget& w) {
    captions.look(w, walk.language, language_file);
    const bool own_title = w.objectName() == "FormGetInput" || w.objectName() == "frmPict";
    if (!own_title && !w.windowTitle().startsWith(QStringLiteral("Dravenhol - "))) {
      untitled.push_back(walk.language + " " + w.objectName().toStdString() + " \"" + w.windowTitle().toStdString() +
                         "\"");
    }
  };
  // A step opens the window behind one of its buttons; the walk checks it.
  walk.steps["FormTail"] = [](QWidget& w, ModalWalk&) { ModalWalk::press(w, "bcdef"); };
  walk.steps["FormGun"] = [](QWidget& w, ModalWalk&) { ModalWalk::press(w, "moapclick"); };
  walk.steps["Form11"] = [](QWidget& editor, ModalWalk& walk) {
    // The bore cross-section takes the editor's place; cancel brings the record back.
    editor.findChild<QPushButton*>("querschnitt")->click();
    walk.check(editor, "Form11 bore section");
    static_cast<QDialog&>(editor).reject();
    ModalWalk::press(editor, "volumen");
  };
  walk.steps["FormPsel"] = [](QWidget& setup, ModalWalk& walk) {
    // Each search mode explains itself in the window's own words.
    for (int mode = 0; mode < 9; ++mode) {
      auto* option = setup.findChild<QRadioButton*>(QStringLiteral("searchwhat%1").arg(mode));
      ASSERT_NE(option, nullptr) << mode;
      option->click();
      walk.check(setup, "FormPsel mode " + std::to_string(mode));
    }
  };
  walk.steps["Form12"] = [](QWidget& calculator, ModalWalk& walk) {
    calculator.findChild<QPushButton*>("calculate")->click();
    walk.check(calculator, "Form12 after Calculate");
  };

  run(
      [&](ProgramState& state, MainWindow& window) {
        const std::pair<const char*, const char*> languages[] = {
            {"english", "English"}, {"deutsch", "German"}, {"french", "French"}, {"russisch", "Russian"}};
        for (const auto& [item, language] : languages) {
          ASSERT_TRUE(window.run_command(item));
          walk.language = language;
          language_file = state.texts.language_file;
          for (Window w : {Window::Cartridge, Window::Charge, Window::Estimates}) {
            captions.look(*window.child(w)->widget(), language, language_file);
          }
          // An outline the case volume computes, a result the recoil takes.
          state.load_extras.case_shape = example_case_outline();
          ASSERT_TRUE(window.run_command("rech"));
          for (const char* command : {"backlash", "gun_dat", "bull_dat", "case_dat", "conver", "borefriction",
                                      "bpcharge", "powd_set", "lab_lod", "ptitle", "who"}) {
            ASSERT_TRUE(window.action(command)->isEnabled()) << command;
            window.action(command)->trigger();
          }
          window.action("addinfo")->trigger();  // on: the primer and lot data
          window.action("addinfo")->trigger();
          window.cartridge_window()->show_bullet_shape();
          window.show_quick_start();
          {
            // Made in the language of its first opening and kept for the run: a new one in each.
            FreeDiagramDialog free(state, window.cartridge_window()->font(), &window);
            free.exec();
          }
          {
            PowderRecordListDialog records(state, window.notifier(), window.cartridge_window()->font(), {}, &window);
            records.exec();
          }

          // The burning-function window in each of its modes.
          ASSERT_TRUE(window.run_command("abbrandfunktion"));
          auto* burning = window.findChild<BurningFunctionWindow*>("Form9");
          ASSERT_NE(burning, nullptr);
          for (int mode : {1, 0, 2}) {
            burning->findChild<QRadioButton*>(QStringLiteral("Option1%1").arg(mode))->click();
            walk.check(*burning, "Form9 mode " + std::to_string(mode));
          }
          burning->findChild<QPushButton*>("vivabb")->click();
        }

        // The picture of a cartridge that has one; its small case leaves the charge no room, so last.
        auto* cartridges = window.cartridge_window()->findChild<QComboBox*>("HVolDat");
        const int picture = cartridges->findText("9 mm Luger");
        ASSERT_GE(picture, 0);
        cartridges->setCurrentIndex(picture);
        emit cartridges->activated(picture);
        for (const auto& [item, language] : languages) {
          ASSERT_TRUE(window.run_command(item));
          walk.language = language;
          window.cartridge_window()->findChild<QToolButton*>("shpic")->click();
        }
      },
      [&walk](QWidget& notice) { walk.check(notice, "Form2"); });
  EXPECT_EQ(walk.cut, kNothingCut);
  EXPECT_EQ(untitled, kNothingCut);
  // The unit heads and captions read from the language file, never the English design text.
  EXPECT_EQ(captions.wrong, kNothingCut);
  const std::string source = std::string(DRAVENHOL_SOURCE_DIR) + "/lan/";
  for (const Caption& c : kTranslatedCaptions) {
    for (const char* language : {"English", "German", "French", "Russian"}) {
      EXPECT_TRUE(captions.looked.contains(std::string(language) + " " + c.window + " " + c.control))
          << language << " " << c.window << " " << c.control;
    }
    EXPECT_NE(read_ini_value(c.section, c.file_key(), source + "dh_russian.lan"),
              read_ini_value(c.section, c.file_key(), source + "dh_english.lan"))
        << c.window << " " << c.control;
  }
  // Each of them was seen in every language.
  for (const char* name : kModalWindows) EXPECT_GE(walk.seen.count(name), 4) << name;
}

// The notice of a first start, with its two boxes, in each language.
TEST_F(ModalTexts, TheFirstStartNoticeShowsEveryTextWholeInEveryLanguage) {
  for (const char* name : {"dh_english.lan", "dh_german.lan", "dh_french.lan", "dh_russian.lan"}) {
    const IniReader reader(std::string(DRAVENHOL_SOURCE_DIR) + "/lan/" + name);
    NoticeDialog notice(NoticeSituation::FirstStart,
                        [&reader](const std::string& s, const std::string& k) { return reader.value(s, k); },
                        "Dravenhol", "1.0", nullptr);
    notice.show();
    QApplication::processEvents();
    ASSERT_TRUE(notice.findChild<QCheckBox*>("acceptiert")->isVisible()) << name;
    screenshot(notice, std::string("first_notice_") + name);
    EXPECT_EQ(cut_texts(notice), kNothingCut) << name;
  }
}

}  // namespace
}  // namespace dravenhol::test
