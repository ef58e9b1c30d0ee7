// The whole start of the program in a fresh home folder: seeding, notice,
// first calculation, settings written; a second start reads them back.
#include "shell/startup_window.h"

#include <QAbstractButton>
#include <QStandardPaths>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "base/ini.h"
#include "calculators/black_powder_dialog.h"
#include "components/reference_curve.h"
#include "engine/engine_state.h"
#include "input/quick_start_window.h"
#include "gui_fixture.h"
#include "notice_answer.h"
#include "program/program_state.h"
#include "program_window.h"
#include "recording_notifier.h"
#include "results/diagram_widget.h"
#include "results/estimates_widget.h"
#include "results/powder_table_setup_dialog.h"
#include "results/results_window.h"
#include "shell/main_window.h"
#include "widgets/notifier_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>

namespace dravenhol::test {
namespace {

namespace fs = std::filesystem;

// The child windows of the main window that owns the notice, when one of them shows.
bool a_child_window_shows(QWidget& notice) {
  QWidget* main = notice.parentWidget();
  if (!main) return false;
  for (QMdiSubWindow* sub : main->findChildren<QMdiSubWindow*>()) {
    if (sub->isVisible()) return true;
  }
  return false;
}

class Startup : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    expect_modal("Form2");
    user_folder = fs::path(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString()) / "Dravenhol";
    fs::remove_all(user_folder);
  }
  // One start; returns what the program state held after the first calculation.
  struct Seen {
    bool started = false;
    bool results_valid = false;
    std::string muzzle_velocity;
    std::size_t powders = 0;
    bool children_behind_notice = false;
    bool input_windows_shown = false;
    double charge_step_percent = 0.0;
    bool two_percent_checked = false;
    bool reference_item_checked = true;
  };
  Seen start(const char* box) {
    Seen seen;
    NoticeAnswer answer(box, [&seen](QWidget& notice) {
      if (a_child_window_shows(notice)) seen.children_behind_notice = true;
    });
    StartOptions options;
    // The built program's folder: the shipped files and the companion library lie beside it.
    options.program_folder = fs::path(DRAVENHOL_PROGRAM_PATH).parent_path().string();
    options.started = [&seen](ProgramState& state, MainWindow& window) {
      seen.started = true;
      seen.results_valid = state.engine.results_valid;
      seen.muzzle_velocity = state.engine.estimates.Vnull;
      seen.powders = state.tables.powder_list.items.size();
      seen.input_windows_shown =
          window.child(Window::Cartridge)->isVisible() && window.child(Window::Charge)->isVisible();
      seen.charge_step_percent = state.engine.charge_step_percent;
      seen.two_percent_checked = window.action("twoproz")->isChecked();
      seen.reference_item_checked = window.action("refdruck")->isChecked();
      QTimer::singleShot(0, [] { QApplication::exit(0); });
    };
    run_program(gui_application(), options);
    return seen;
  }
  fs::path user_folder;
};

// The set-up's OK runs the table over the shipped powder file with the window
// disabled; Escape while it runs ends it early and leaves the powder-table view.
TEST_F(Startup, ThePowderTableSetUpRunsTheTableAndEscapeEndsIt) {
  expect_modal("FormPsel");
  NoticeAnswer notice("acceptiert");
  StartOptions options;
  options.program_folder = fs::path(DRAVENHOL_PROGRAM_PATH).parent_path().string();
  bool started = false;
  options.started = [&](ProgramState& state, MainWindow& window) {
    started = true;
    EngineState& engine = state.engine;
    auto* estimates = window.findChild<EstimatesPanel*>("Form5");
    ASSERT_NE(estimates, nullptr);
    bool escape_while_disabled = false;
    const auto run_setup = [&](bool escape) {
      QTimer answer;
      answer.setInterval(10);
      QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* setup = qobject_cast<PowderTableSetupDialog*>(QApplication::activeModalWidget());
        if (!setup) return;
        answer.stop();
        // The whole file's burning-rate range.
        setup->bar(false)->setValue(setup->bar(false)->minimum());
        setup->bar(true)->setValue(setup->bar(true)->maximum());
        if (escape) {
          // Fires at the table's first look at pending events.
          QTimer::singleShot(0, [&] {
            escape_while_disabled = !window.isEnabled();
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(estimates, &key);
          });
        }
        setup->ok_button()->click();
      });
      answer.start();
      window.run_command("powd_set");
    };

    run_setup(false);
    // Every powder of the file has a row or is counted as dropped.
    const auto powders_done = [&engine] {
      return engine.powder_results.rows.size() + static_cast<std::size_t>(engine.powder_results.powder_table_dropped);
    };
    const std::size_t all = powders_done();
    EXPECT_EQ(all, state.tables.powder_list.items.size());
    EXPECT_EQ(engine.view.view_mode, kViewPowderTable);
    EXPECT_EQ(engine.view.powder_table_mode, 2);
    EXPECT_TRUE(engine.results_valid);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(window.action("pp_tab")->isChecked());
    screenshot(window, "powder_table_run");
    // The results window shows the table, not the closing run's course.
    auto* results = window.child(Window::Results)->widget()->findChild<QPlainTextEdit*>();
    ASSERT_NE(results, nullptr);
    for (const TableRow* row : {&engine.powder_results.rows.front(), &engine.powder_results.rows.back()}) {
      const QString name = QString::fromStdString(std::get<std::string>(row->front()));
      EXPECT_TRUE(results->toPlainText().contains(name)) << name.toStdString();
    }

    run_setup(true);
    EXPECT_TRUE(escape_while_disabled);
    EXPECT_LT(powders_done(), all);
    EXPECT_EQ(engine.view.view_mode, kViewPressureVelocityTravel);
    EXPECT_TRUE(window.action("weg_press_vel")->isChecked());
    EXPECT_FALSE(window.action("pp_tab")->isChecked());
    EXPECT_TRUE(window.isEnabled());
    QTimer::singleShot(0, [] { QApplication::exit(0); });
  };
  run_program(gui_application(), options);
  EXPECT_TRUE(started);
}

TEST_F(Startup, FreshStartSeedsComputesAndSavesThenReadsBack) {
  const Seen first = start("acceptiert");
  ASSERT_TRUE(first.started);
  // The child windows are laid out and filled after the notice, then shown.
  EXPECT_FALSE(first.children_behind_notice);
  EXPECT_TRUE(first.input_windows_shown);
  // The first shot is computed and stays valid when the load-table step is
  // set to 2 % afterwards (no load table is on show); the reference-curve
  // item starts unchecked.
  EXPECT_FALSE(first.muzzle_velocity.empty());
  EXPECT_TRUE(first.results_valid);
  EXPECT_EQ(first.charge_step_percent, 2.0);
  EXPECT_TRUE(first.two_percent_checked);
  EXPECT_FALSE(first.reference_item_checked);
  EXPECT_GE(first.powders, 40u);
  const fs::path settings = user_folder / "dravnfw.set";
  ASSERT_TRUE(fs::exists(settings));
  EXPECT_TRUE(fs::exists(user_folder / "lan" / "dh_english.lan"));
  EXPECT_TRUE(fs::exists(user_folder / "data" / "powders" / "dravnfw.pro"));
  EXPECT_EQ(read_ini_value("startup", "accept", settings), "-1");
  // The settings were written after the calculation: the view and the load are there.
  EXPECT_FALSE(read_ini_value("startup", "grftyp", settings).empty());
  EXPECT_EQ(read_ini_value("metrics", "pattyp", settings), ".300 Winchester Magnum");
  EXPECT_NE(read_ini_value("transfer", "bfile", user_folder / "dravnfw.xmt"), "");

  // The second start finds the folder, shows the accepted notice and computes again.
  const Seen second = start("acceptiert");
  ASSERT_TRUE(second.started);
  EXPECT_EQ(second.muzzle_velocity, first.muzzle_velocity);
}

// A new user's settings name the shipped black-powder file, as the other
// shipped data files are named: the calculator opens on it without a word.
TEST_F(Startup, TheBlackPowderCalculatorOpensOnTheShippedFileAtTheFirstStart) {
  NoticeAnswer answer("acceptiert");
  expect_modal("FormBP");
  bool opened = false;
  int powders = 0;
  StartOptions options;
  options.program_folder = fs::path(DRAVENHOL_PROGRAM_PATH).parent_path().string();
  options.started = [&](ProgramState&, MainWindow& window) {
    opened = act_in_modal_dialog<BlackPowderDialog>(window, "bpcharge", [&](BlackPowderDialog& d) {
      powders = d.powder_list()->count();
    });
    QTimer::singleShot(0, [] { QApplication::exit(0); });
  };
  run_program(gui_application(), options);
  EXPECT_TRUE(opened);
  EXPECT_GE(powders, 5);
  EXPECT_EQ(read_ini_value("startup", "bpwfil", user_folder / "dravnfw.set"),
            (user_folder / "data/powders/dravnfw.").string());
}

// After the first start the notice fills the remarks box for a few seconds;
// then the box shows the run's remarks again in the evaluation's colours.
TEST_F(Startup, AfterTheNoticeTheRemarksShowTheEvaluationsColours) {
  NoticeAnswer answer("acceptiert");
  bool notice_shown = false;
  bool notice_whole = false;
  bool pressure_in_sight = false;
  QColor text_during_notice;
  QColor text_after;
  QColor back_after;
  QString remarks_after;
  Color evaluated = kWhite;
  std::string merker;
  StartOptions options;
  options.program_folder = fs::path(DRAVENHOL_PROGRAM_PATH).parent_path().string();
  options.started = [&](ProgramState& state, MainWindow& window) {
    auto* panel = window.findChild<EstimatesPanel*>("Form5");
    ASSERT_NE(panel, nullptr);
    auto* remarks = panel->findChild<QPlainTextEdit*>("merker");
    ASSERT_NE(remarks, nullptr);
    // The first look at the window after the notice was accepted.
    window.run_command("result");
    QApplication::processEvents();
    notice_shown = panel->remarks_enlarged();
    text_during_notice = remarks->palette().color(QPalette::Text);
    notice_whole = remarks->verticalScrollBar()->maximum() == 0;
    QWidget* pressure = panel->findChild<QWidget*>("Mgas");
    pressure_in_sight = pressure && panel->childAt(pressure->geometry().center()) == pressure;
    auto* timer = panel->findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    timer->setInterval(1);  // the five seconds, shortened
    QElapsedTimer waited;
    waited.start();
    while (panel->remarks_enlarged() && waited.elapsed() < 2000) QApplication::processEvents();
    text_after = remarks->palette().color(QPalette::Text);
    back_after = remarks->palette().color(QPalette::Base);
    remarks_after = remarks->toPlainText();
    evaluated = state.engine.estimates.remarks_text_color;
    merker = state.engine.estimates.merker;
    QTimer::singleShot(0, [] { QApplication::exit(0); });
  };
  run_program(gui_application(), options);
  EXPECT_TRUE(notice_shown);
  EXPECT_TRUE(notice_whole);
  EXPECT_TRUE(pressure_in_sight);
  EXPECT_EQ(text_during_notice, QColor(255, 255, 0));
  EXPECT_EQ(text_after, to_qcolor(evaluated));
  EXPECT_EQ(back_after, QColor(Qt::white));
  EXPECT_EQ(remarks_after, QString::fromStdString(merker).replace("\r\n", "\n"));
}

// The keys every child window shares act alike in the four windows: the main
// window's menu keys never reach a control, but for Ctrl+A in a text box,
// which selects its text; Ctrl+O switches the additional load data on and
// shows their dialog, and Alt+Page Up leaves the window for the main window.
TEST_F(Startup, EveryChildWindowTakesTheSharedKeysBeforeItsControls) {
  NoticeAnswer answer("acceptiert");
  expect_modal("frmPrimer");
  ModalClick primer_dialogs("frmPrimer", "cmdPrimer");
  StartOptions options;
  options.program_folder = fs::path(DRAVENHOL_PROGRAM_PATH).parent_path().string();
  options.started = [&](ProgramState& state, MainWindow& window) {
    window.run_command("nodia");  // the results window shows its table
    const struct {
      const char* form;
      const char* name;
      bool text_box;  // the remarks and the table are read-only
    } targets[] = {{"Form3", "Glenz", true}, {"Form4", "MPgn", true}, {"Form5", "merker", false},
                   {"Form7", "Text1", false}};
    for (const auto& [form, name, text_box] : targets) {
      SCOPED_TRACE(name);
      auto* target = window.findChild<QWidget*>(form)->findChild<QWidget*>(name);
      ASSERT_NE(target, nullptr);
      for (int k : {Qt::Key_A, Qt::Key_E, Qt::Key_G, Qt::Key_L, Qt::Key_M, Qt::Key_R}) {
        QKeyEvent override_event(QEvent::ShortcutOverride, k, Qt::ControlModifier);
        override_event.ignore();
        QApplication::sendEvent(target, &override_event);
        EXPECT_EQ(override_event.isAccepted(), text_box && k == Qt::Key_A) << k;
      }
      const auto press = [&](int k, Qt::KeyboardModifiers mods) {
        target->setFocus(Qt::OtherFocusReason);
        QKeyEvent event(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(target, &event);
      };
      press(Qt::Key_A, Qt::ControlModifier);
      if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        EXPECT_EQ(edit->hasSelectedText(), text_box);
      }
      if (auto* text = qobject_cast<QPlainTextEdit*>(target)) {
        EXPECT_FALSE(text->textCursor().hasSelection());
      }
      if (!text_box) {
        EXPECT_FALSE(target->hasFocus());
      }
      press(Qt::Key_O, Qt::ControlModifier);
      EXPECT_TRUE(state.additional_load_data_on);
      EXPECT_TRUE(window.action("addinfo")->isChecked());
      window.action("addinfo")->trigger();  // off again for the next window
      EXPECT_FALSE(state.additional_load_data_on);
      press(Qt::Key_PageUp, Qt::AltModifier);
      EXPECT_FALSE(target->hasFocus());
    }
    QTimer::singleShot(0, [] { QApplication::exit(0); });
  };
  run_program(gui_application(), options);
  EXPECT_EQ(primer_dialogs.seen, 4);
}

// The curve kept in the settings file comes back at the next start, its item
// enabled but unchecked; it is drawn in the pressure-over-time view once the
// user checks the item, and no more when it is unchecked again.
TEST_F(Startup, TheStoredReferenceCurveIsDrawnWhileItsItemIsChecked) {
  ASSERT_TRUE(start("acceptiert").started);
  ReferenceCurve curve;
  for (int i = 1; i <= kReferencePoints; ++i) {
    curve.reference_times_ms[static_cast<std::size_t>(i)] = 0.1 * i;
    curve.reference_pressures_mpa[static_cast<std::size_t>(i)] = 10.0 * i;
  }
  RecordingNotifier notifier;
  ASSERT_TRUE(write_reference_curve(user_folder / "dravnfw.set", curve, LanguageTexts(), notifier));

  NoticeAnswer answer("acceptiert");
  bool complete = false;
  bool item_enabled = false;
  std::size_t shown = 0;
  std::size_t hidden = 1;
  StartOptions options;
  options.program_folder = fs::path(DRAVENHOL_PROGRAM_PATH).parent_path().string();
  bool item_checked = true;
  options.started = [&](ProgramState& state, MainWindow& window) {
    complete = state.reference_curve_item.enabled;
    item_enabled = window.action("refdruck")->isEnabled();
    item_checked = window.action("refdruck")->isChecked();
    window.run_command("rech");
    window.run_command("Zeit_press");
    auto* results = window.findChild<ResultsWindow*>();
    ASSERT_NE(results, nullptr);
    window.action("refdruck")->trigger();
    shown = results->diagram()->model().reference_points.size();
    window.action("refdruck")->trigger();
    hidden = results->diagram()->model().reference_points.size();
    QTimer::singleShot(0, [] { QApplication::exit(0); });
  };
  run_program(gui_application(), options);
  EXPECT_TRUE(complete);
  EXPECT_TRUE(item_enabled);
  EXPECT_FALSE(item_checked);
  EXPECT_EQ(shown, 12u);
  EXPECT_EQ(hidden, 0u);
}

// Picks the list entry whose text begins with `text` as a user's choice would.
bool choose(QWidget& window, const char* combo_name, const QString& text) {
  auto* combo = window.findChild<QComboBox*>(combo_name);
  if (!combo) return false;
  const int index = combo->findText(text, Qt::MatchStartsWith);
  if (index < 0) return false;
  combo->setCurrentIndex(index);
  emit combo->activated(index);
  return true;
}

TEST_F(Startup, AUserChoosesCartridgeBulletPowderAndChargeThenCalculates) {
  NoticeAnswer answer("acceptiert");
  std::string first_velocity;
  std::string second_velocity;
  bool second_valid = false;
  StartOptions options;
  options.program_folder = fs::path(DRAVENHOL_PROGRAM_PATH).parent_path().string();
  options.started = [&](ProgramState& state, MainWindow& window) {
    first_velocity = state.engine.estimates.Vnull;
    ASSERT_TRUE(choose(window, "HVolDat", ".308 Winchester"));
    ASSERT_TRUE(choose(window, "Bnam", ".308 , 168"));
    // The starting charge would overfill the smaller case: the charge first.
    auto* grains = window.findChild<QLineEdit*>("MPgn");
    ASSERT_NE(grains, nullptr);
    grains->setFocus();
    grains->setText("43");
    ASSERT_TRUE(choose(window, "PulvDat", "DH-R 530"));
    // Another cartridge was chosen: the first OK asks for the charge, the second calculates.
    auto* ok = window.findChild<QPushButton*>("Patdef");
    ok->click();
    ok->click();
    second_valid = state.engine.results_valid;
    second_velocity = state.engine.estimates.Vnull;
    QTimer::singleShot(0, [] { QApplication::exit(0); });
  };
  run_program(gui_application(), options);
  EXPECT_TRUE(second_valid);
  EXPECT_NE(second_velocity, first_velocity);
  // The settings file holds the new load after the calculation.
  const fs::path settings = user_folder / "dravnfw.set";
  EXPECT_EQ(read_ini_value("metrics", "pattyp", settings), ".308 Winchester");
  EXPECT_EQ(read_ini_value("chargedata", "pulver", settings), "DH-R 530");
  EXPECT_EQ(read_ini_value("chargedata", "powwht", settings), "43");
}

// With the quick start on, the input windows stand behind it: their derived
// values are those of the starting load, boat tail and all, from the first
// paint, and the quick start's OK leaves them as they are.
TEST_F(Startup, BehindTheQuickStartTheDerivedValuesBelongToTheLoadOnShow) {
  ASSERT_TRUE(start("acceptiert").started);
  ASSERT_TRUE(write_ini_value("startup", "quikst", "-1", user_folder / "dravnfw.set").ok());
  expect_modal("frmFast");
  const char* const derived[] = {"Vvgn", "Vvgm", "Veffz", "Veffm", "Wobz", "Wobm", "fill"};
  const auto texts = [&derived] {
    std::map<std::string, std::string> shown;
    for (const char* name : derived) {
      for (QWidget* w : QApplication::allWidgets()) {
        if (auto* box = qobject_cast<QLineEdit*>(w); box && box->objectName() == name) {
          shown[name] = box->text().toStdString();
        }
      }
    }
    return shown;
  };
  std::map<std::string, std::string> behind;
  bool tail_ticked = false;
  QTimer look;
  look.setInterval(20);
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* quick = qobject_cast<QuickStartWindow*>(QApplication::activeModalWidget());
    if (!quick || !behind.empty()) return;
    behind = texts();
    for (QWidget* w : QApplication::allWidgets()) {
      auto* tail = qobject_cast<QCheckBox*>(w);
      if (tail && tail->objectName() == "TAIL") tail_ticked = tail->isChecked();
    }
    quick->press_ok();
  });
  look.start();
  std::map<std::string, std::string> after;
  NoticeAnswer answer("acceptiert");
  StartOptions options;
  options.program_folder = fs::path(DRAVENHOL_PROGRAM_PATH).parent_path().string();
  options.started = [&](ProgramState&, MainWindow&) {
    after = texts();
    QTimer::singleShot(0, [] { QApplication::exit(0); });
  };
  run_program(gui_application(), options);
  ASSERT_FALSE(behind.empty());
  EXPECT_TRUE(tail_ticked);
  EXPECT_EQ(behind["Vvgn"], "11.822");
  EXPECT_EQ(behind["Veffz"], "80.178");
  EXPECT_EQ(behind, after);
}

// Alt+F4 on the notice asks the exit question: Cancel keeps the notice, OK
// saves the settings, empties the transfer file's bullet file and ends.
TEST_F(Startup, AltF4OnTheNoticeAsksToEndAndCancelKeepsIt) {
  expect_modal("Dravenhol");  // the exit question
  int step = 0;
  bool kept_after_cancel = false;
  QTimer answer;
  answer.setInterval(30);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    const auto alt_f4 = [modal] {
      QMetaObject::invokeMethod(
          modal,
          [modal] {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
            QApplication::sendEvent(modal, &key);
          },
          Qt::QueuedConnection);
    };
    auto* question = qobject_cast<QMessageBox*>(modal);
    if (modal->objectName() == "Form2" && (step == 0 || step == 2)) {
      if (step == 2) kept_after_cancel = modal->isVisible();
      ++step;
      alt_f4();
    } else if (question && (step == 1 || step == 3)) {
      question->button(step == 1 ? QMessageBox::Cancel : QMessageBox::Ok)->click();
      ++step;
    }
  });
  answer.start();
  bool started = false;
  StartOptions options;
  options.program_folder = fs::path(DRAVENHOL_PROGRAM_PATH).parent_path().string();
  options.started = [&](ProgramState&, MainWindow&) {
    started = true;
    QTimer::singleShot(0, [] { QApplication::exit(0); });
  };
  EXPECT_EQ(run_program(gui_application(), options), 0);
  EXPECT_EQ(step, 4);
  EXPECT_TRUE(kept_after_cancel);
  EXPECT_FALSE(started);
  EXPECT_TRUE(fs::exists(user_folder / "dravnfw.set"));
  EXPECT_NE(read_ini_value("startup", "accept", user_folder / "dravnfw.set"), "-1");
  std::ifstream transfer(user_folder / "dravnfw.xmt");
  const std::string written((std::istreambuf_iterator<char>(transfer)), std::istreambuf_iterator<char>());
  EXPECT_NE(written.find("bfile="), std::string::npos);
  EXPECT_EQ(read_ini_value("transfer", "bfile", user_folder / "dravnfw.xmt"), "");
}

TEST_F(Startup, RefusingTheNoticeEndsWithoutABulletFile) {
  const Seen seen = start("Check2");
  EXPECT_FALSE(seen.started);
  const fs::path settings = user_folder / "dravnfw.set";
  EXPECT_EQ(read_ini_value("startup", "accept", settings), "0");
  EXPECT_EQ(read_ini_value("transfer", "bfile", user_folder / "dravnfw.xmt"), "");
}

}  // namespace
}  // namespace dravenhol::test
