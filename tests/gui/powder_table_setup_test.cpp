// The powder-table set-up as a user meets it, and the main window's table
// commands: the views, the step and band items, and the set-up that runs the table.
#include "program_window.h"
#include "results/powder_table_setup_dialog.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <cmath>
#include <functional>

#include "components/default_state.h"
#include "counting_services.h"
#include "engine/charge_step.h"
#include "engine/engine_state.h"
#include "gui_fixture.h"
#include "input/charge_window.h"
#include "message_box_answer.h"
#include "program/program_state.h"
#include "program/startup.h"
#include "recording_notifier.h"
#include "results/estimates_widget.h"
#include "results/results_window.h"
#include "running_program.h"
#include "shell/main_window.h"
#include "shell/toolbar_widget.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol::test {
namespace {

void key(QWidget* target, int code, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
}

class PowderTableSetupTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    const std::string source = DRAVENHOL_SOURCE_DIR;
    state.texts.language_file = source + "/lan/dh_english.lan";
    state.files.powder_file_stem = source + "/data/powders/dravnfw.";
    state.files.cartridge_file_stem = source + "/data/calibers/dravnfw.";
    state.files.bullet_file_stem = source + "/data/bullets/dravnfw.";
    read_startup_component_files(state, notifier);
    TooltipSettings tooltips;
    set_default_state(engine(), tooltips, notifier);
    set_pressure_unit(engine().units, false);  // bar
  }
  void TearDown() override {
    dialog.reset();
    GuiFixture::TearDown();
  }

  EngineState& engine() { return state.engine; }
  PowderTableSetup& setup() { return state.engine.powder_table; }

  void open_dialog() {
    expect_modal("FormPsel");
    dialog = std::make_unique<PowderTableSetupDialog>(state, notifier, QApplication::font());
    dialog->show();
    dialog->activateWindow();
    QApplication::processEvents();
  }
  NumericBox* box(SetupBox which) const { return dialog->box(which); }
  std::string text(SetupBox which) const { return box(which)->text().toStdString(); }
  void focus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(w->hasFocus()) << w->objectName().toStdString();
  }
  // Enters a box and types the text over its contents, as a user does.
  void type_into(SetupBox which, const QString& typed) {
    NumericBox* b = box(which);
    focus(b);
    b->selectAll();
    key(b, Qt::Key_Backspace, QString(QChar(8)));
    for (QChar c : typed) key(b, c == '.' ? Qt::Key_Period : Qt::Key_0 + (c.unicode() - '0'), QString(c));
  }

  ProgramState state;
  RecordingNotifier notifier;
  std::unique_ptr<PowderTableSetupDialog> dialog;
};

TEST_F(PowderTableSetupTest, OpensWithTheSetUpItsTextsAndTheFilesRange) {
  setup().target_peak_pressure_mpa = 350.1234;
  setup().powder_table_search_mode = 3;
  setup().powder_table_ba_min = 0.5;
  setup().powder_table_ba_max = 1.25;
  open_dialog();
  EXPECT_EQ(dialog->windowTitle().toStdString(), "Dravenhol - Powder table set-up");
  EXPECT_EQ(dialog->findChild<QRadioButton*>("searchwhat0")->text().toStdString(), "a maximum pressure");
  EXPECT_EQ(dialog->findChild<QLabel*>("zulp_nam0")->text().toStdString(), "bar");
  EXPECT_EQ(text(SetupBox::pressure_metric), "3501.23");
  EXPECT_EQ(text(SetupBox::pressure_psi), "50781");
  EXPECT_EQ(text(SetupBox::ba_min), "0.50");
  EXPECT_EQ(text(SetupBox::ba_max), "1.25");
  EXPECT_EQ(text(SetupBox::low_pressure), "15");
  EXPECT_TRUE(dialog->mode_button(3)->isChecked());
  // The shipped powder file spans 0.30 to 4.00.
  EXPECT_EQ(dialog->bar(true)->minimum(), 30);
  EXPECT_EQ(dialog->bar(true)->maximum(), 400);
  EXPECT_EQ(dialog->bar(false)->value(), 50);
  EXPECT_EQ(dialog->bar(true)->value(), 125);
  // The opening stores what the boxes show: the pressure rounded to the bar box.
  EXPECT_DOUBLE_EQ(setup().target_peak_pressure_mpa, 350.123);
  screenshot(*dialog, "powder_table_setup");

  dialog->mode_button(7)->click();
  EXPECT_EQ(setup().powder_table_search_mode, 7);
}

TEST_F(PowderTableSetupTest, TwinBoxesFollowEachOtherAndStoreFromTheMetricAndFpsBoxes) {
  open_dialog();
  type_into(SetupBox::pressure_psi, "50763");
  EXPECT_EQ(text(SetupBox::pressure_metric), "3499.99");
  EXPECT_DOUBLE_EQ(setup().target_peak_pressure_mpa, 349.999);
  type_into(SetupBox::velocity_fps, "2800");
  EXPECT_EQ(text(SetupBox::velocity_mps), "854");
  EXPECT_DOUBLE_EQ(setup().target_muzzle_velocity_mps, 2800 / 3.280839895);
  // Below its limits the box turns red, and the value is kept as the fps box
  // shows it (328.08 written upwards).
  type_into(SetupBox::velocity_mps, "100");
  EXPECT_EQ(box(SetupBox::velocity_mps)->text_color(), kRed);
  EXPECT_EQ(text(SetupBox::velocity_fps), "329");
  EXPECT_DOUBLE_EQ(setup().target_muzzle_velocity_mps, 329 / 3.280839895);
}

TEST_F(PowderTableSetupTest, ATypedRateMovesItsBarInsideTheFileAndBarsPushEachOther) {
  setup().powder_table_ba_min = 1.0;
  setup().powder_table_ba_max = 2.0;
  open_dialog();
  const double highest = setup().powder_file_ba_max;
  type_into(SetupBox::ba_max, QString::number(highest, 'f', 2));  // the file's highest rate is a rate too
  EXPECT_EQ(dialog->bar(true)->value(), static_cast<int>(std::lround(highest * 100)));
  type_into(SetupBox::ba_max, "1.5");
  EXPECT_EQ(dialog->bar(true)->value(), 150);
  EXPECT_DOUBLE_EQ(setup().powder_table_ba_max, 1.5);
  // A rate typed below the lowest moves its own bar only: the lowest stays,
  // and the box turns red, as the window would hold no powder.
  type_into(SetupBox::ba_max, "0.5");
  EXPECT_EQ(dialog->bar(true)->value(), 50);
  EXPECT_EQ(dialog->bar(false)->value(), 100);
  EXPECT_EQ(setup().powder_table_ba_min, 1.0);
  EXPECT_EQ(text(SetupBox::ba_min), "1.00");
  EXPECT_EQ(box(SetupBox::ba_max)->text_color(), kRed);
  type_into(SetupBox::ba_max, "1.2");  // the first key, "1", lay below the lowest as well
  EXPECT_EQ(setup().powder_table_ba_min, 1.0);
  EXPECT_EQ(setup().powder_table_ba_max, 1.2);
  EXPECT_EQ(box(SetupBox::ba_max)->text_color(), kBlack);

  // The user moves the lowest rate past the highest: both go, both boxes show it.
  QScrollBar* lowest = dialog->bar(false);
  focus(lowest);
  lowest->setValue(250);
  EXPECT_EQ(dialog->bar(true)->value(), 250);
  EXPECT_EQ(setup().powder_table_ba_min, 2.5);
  EXPECT_EQ(setup().powder_table_ba_max, 2.5);
  EXPECT_EQ(text(SetupBox::ba_min), "2.50");
  EXPECT_EQ(text(SetupBox::ba_max), "2.50");
}

TEST_F(PowderTableSetupTest, OkStaysOpenInTheFirstBadBoxAndCancelGivesBackTheResultsState) {
  engine().results_valid = true;
  open_dialog();
  EXPECT_FALSE(engine().results_valid);
  type_into(SetupBox::low_pressure, "4");
  type_into(SetupBox::pressure_metric, "50");
  {
    dialog->ok_button()->click();
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, "Find the charge of each powder for the maximum pressure and one lowered by: 4 %\n" +
                               state.texts.message(961) + "\n" + limits_box_text({5.0f, 50.0f}));
  }
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(box(SetupBox::low_pressure)->hasFocus());
  EXPECT_EQ(box(SetupBox::low_pressure)->text_color(), kRed);

  // A minimum loading ratio above the loading ratio comes back below it on leaving.
  type_into(SetupBox::min_load_ratio, "120");
  focus(dialog->cancel_button());
  EXPECT_EQ(text(SetupBox::min_load_ratio), " 99");
  EXPECT_EQ(setup().powder_table_min_load_ratio_percent, 99.0);

  key(dialog.get(), Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_TRUE(engine().results_valid);
  EXPECT_EQ(setup().powder_table_low_pressure_factor, 0.96);  // edits stay
}

// Each refusal of OK names the value and its limits, and the box that gets
// the focus shows its limits where they cover no other box.
TEST_F(PowderTableSetupTest, OkSaysWhyItRefusesAndTheLimitsCoverNoOtherBox) {
  setup().powder_table_ba_min = 0.5;
  setup().powder_table_ba_max = 1.0;
  open_dialog();
  const std::string outside = "\n" + state.texts.message(961) + "\n";
  const auto limits_cover_no_box = [&](NumericBox* entered) {
    QLabel* hint = entered->limits_box();
    ASSERT_TRUE(hint->isVisible()) << entered->objectName().toStdString();
    const QRect shown(hint->parentWidget()->mapTo(dialog.get(), hint->pos()), hint->size());
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
      const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QScrollBar*>(w);
      if (!control || !w->isVisible()) continue;
      const QRect place(w->mapTo(dialog.get(), QPoint(0, 0)), w->size());
      EXPECT_FALSE(place.intersects(shown)) << "the limits of " << entered->objectName().toStdString() << " cover "
                                            << w->objectName().toStdString();
    }
  };

  // A lowest rate typed above the highest: no powder could enter the table.
  type_into(SetupBox::ba_min, "2");
  dialog->ok_button()->click();
  EXPECT_TRUE(dialog->isVisible());
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "Lowest Ba: 2.00" + outside +
                             limits_box_text({static_cast<float>(setup().powder_file_ba_min), 1.0f}));
  EXPECT_TRUE(box(SetupBox::ba_min)->hasFocus());
  limits_cover_no_box(box(SetupBox::ba_min));
  type_into(SetupBox::ba_min, "0.6");

  type_into(SetupBox::pressure_metric, "50");
  dialog->ok_button()->click();
  ASSERT_EQ(notifier.messages.size(), 2u);
  EXPECT_EQ(notifier.messages[1].text, "Find the charge of each powder for a maximum pressure: 50.0 bar" + outside +
                             limits_box_text({100.0f, 15000.0f}));
  EXPECT_TRUE(box(SetupBox::pressure_metric)->hasFocus());
  limits_cover_no_box(box(SetupBox::pressure_metric));
  type_into(SetupBox::pressure_metric, "3500");

  type_into(SetupBox::load_ratio, "20");
  dialog->ok_button()->click();
  ASSERT_EQ(notifier.messages.size(), 3u);
  EXPECT_EQ(notifier.messages[2].text, "Find the charge of each powder for a loading ratio: 20 %" + outside +
                             limits_box_text({30.0f, 140.0f}));
  EXPECT_TRUE(box(SetupBox::load_ratio)->hasFocus());
  limits_cover_no_box(box(SetupBox::load_ratio));
  screenshot(*dialog, "powder_table_setup_refused_ratio");

  type_into(SetupBox::load_ratio, "95");
  dialog->ok_button()->click();
  EXPECT_EQ(notifier.messages.size(), 3u);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(setup().powder_table_ba_min, 0.6);
  EXPECT_DOUBLE_EQ(setup().powder_table_ba_max, 1.0);
}

// ------------------------------------------------------------ the main window's commands

class TableCommandsTest : public PowderTableSetupTest {
 protected:
  void SetUp() override {
    PowderTableSetupTest::SetUp();
    window = open_program_window(state, services);
    window->show_charge_step(set_charge_step_percent(engine(), 2.0, window->notifier()));
    engine().startup_phase = false;
  }
  void TearDown() override {
    window.reset();
    PowderTableSetupTest::TearDown();
  }
  bool checked(const char* item) const { return window->action(item)->isChecked(); }
  // Runs a command that opens the set-up and lets `answer` press its buttons.
  void with_setup(const char* command, const std::function<void(PowderTableSetupDialog&)>& answer) {
    expect_modal("FormPsel");
    bool answered = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      if (auto* d = qobject_cast<PowderTableSetupDialog*>(QApplication::activeModalWidget()); d && !answered) {
        answered = true;
        answer(*d);
      }
    });
    timer.start();
    window->action(command)->trigger();
    EXPECT_TRUE(answered);
  }

  CountingServices services;
  std::unique_ptr<MainWindow> window;
};

TEST_F(TableCommandsTest, TheSetUpRunsThePowderTableOnOkAndCancelLeavesTheView) {
  window->run_command("weg_press");
  window->action("rech")->trigger();
  ASSERT_TRUE(engine().results_valid);
  state.reference_curve_item.checked = true;
  window->action("refdruck")->setChecked(true);

  with_setup("powd_set", [](PowderTableSetupDialog& d) { d.cancel_button()->click(); });
  EXPECT_EQ(engine().view.view_mode, kViewPressureTravel);
  EXPECT_TRUE(checked("weg_press"));
  EXPECT_FALSE(checked("pp_tab"));
  EXPECT_TRUE(engine().results_valid);
  EXPECT_EQ(services.powder_tables, 0);

  with_setup("powd_set", [](PowderTableSetupDialog& d) { d.ok_button()->click(); });
  EXPECT_EQ(engine().view.view_mode, kViewPowderTable);
  EXPECT_EQ(engine().view.powder_table_mode, 1);
  EXPECT_TRUE(checked("pp_tab"));
  EXPECT_FALSE(checked("weg_press"));
  EXPECT_FALSE(checked("refdruck"));
  EXPECT_FALSE(state.reference_curve_item.checked);
  EXPECT_EQ(services.powder_tables, 1);
  EXPECT_TRUE(window->child(Window::Results)->isVisible());
}

TEST_F(TableCommandsTest, TableViewsCheckTheirItemsAndOnlyTheLoadTableCalculates) {
  window->action("rech")->trigger();
  ASSERT_TRUE(engine().results_valid);
  window->action("pp_tab")->trigger();
  EXPECT_EQ(engine().view.view_mode, kViewPowderTable);
  EXPECT_TRUE(checked("pp_tab"));
  EXPECT_FALSE(checked("Zeit_press_vel"));
  EXPECT_FALSE(engine().results_valid);  // stale until the next calculation
  EXPECT_EQ(services.powder_tables, 0);

  click(window->toolbar()->button(14));
  EXPECT_EQ(engine().view.view_mode, kViewLoadTable);
  EXPECT_TRUE(engine().view.load_table_mode);
  EXPECT_TRUE(checked("ld_tab"));
  EXPECT_FALSE(checked("pp_tab"));
  EXPECT_EQ(window->toolbar()->button(14)->look(), ButtonLook::Pressed);
}

// Whichever OK computes the load table, the results window shows it, not the
// closing run's course.
TEST_F(TableCommandsTest, TheLoadTableShowsAfterEitherOk) {
  auto* table = window->child(Window::Results)->widget()->findChild<QPlainTextEdit*>();
  ASSERT_NE(table, nullptr);
  window->action("ld_tab")->trigger();
  ASSERT_TRUE(engine().results_valid);
  const QString shown = table->toPlainText();
  EXPECT_TRUE(shown.contains(QStringLiteral("+Ba"))) << shown.left(300).toStdString();
  window->run_command("rech");
  EXPECT_TRUE(table->toPlainText().contains(QStringLiteral("+Ba"))) << "rech";
  window->charge_window()->press_ok();
  EXPECT_TRUE(table->toPlainText().contains(QStringLiteral("+Ba"))) << table->toPlainText().left(500).toStdString();
}

TEST_F(TableCommandsTest, StepAndBandItemsCarryTheirCheckMarks) {
  EXPECT_TRUE(checked("twoproz"));
  for (const char* band : {"ldba3", "ldba5", "ldba10", "ldba15"}) EXPECT_FALSE(checked(band)) << band;
  window->action("ldba10")->trigger();
  EXPECT_EQ(engine().ba_tolerance_percent, 10);
  for (const char* band : {"ldba3", "ldba5", "ldba15"}) EXPECT_FALSE(checked(band)) << band;
  EXPECT_TRUE(checked("ldba10"));

  window->action("threeproz")->trigger();
  EXPECT_EQ(engine().charge_step_percent, 3.0);
  EXPECT_TRUE(checked("threeproz"));
  EXPECT_FALSE(checked("twoproz"));

  // The answers the user types, one per question; then Cancel.
  std::vector<std::string> answers;
  std::vector<std::string> proposed;
  window->ask_text = [&](const std::string&, const std::string&, const std::string& shown) {
    proposed.push_back(shown);
    if (answers.empty()) return std::optional<std::string>();
    std::string typed = answers.front();
    answers.erase(answers.begin());
    return std::optional<std::string>(typed);
  };
  window->action("inpercent")->trigger();  // cancelled: nothing changes
  EXPECT_TRUE(checked("threeproz"));
  EXPECT_FALSE(checked("inpercent"));
  answers = {"1.5"};
  window->action("inpercent")->trigger();
  EXPECT_EQ(engine().charge_step_percent, 1.5);
  EXPECT_TRUE(checked("inpercent"));
  EXPECT_FALSE(checked("threeproz"));
  EXPECT_TRUE(state.settings.charge_step_in_percent);

  // Outside 0.1 to 9 %, or no number: the message says so, and the question
  // comes again with what was typed, until it is cancelled or answered well.
  expect_modal(QString::fromStdString(engine().program_title + state.texts.error_title_suffix));
  {
    MessageBoxAnswer ok(QMessageBox::Ok);
    answers = {"9.5", "abc"};
    proposed.clear();
    window->action("inpercent")->trigger();
    EXPECT_EQ(engine().charge_step_percent, 1.5);
    EXPECT_TRUE(checked("inpercent"));
    EXPECT_EQ(proposed, (std::vector<std::string>{"1.5", "9.5", "abc"}));
    ASSERT_EQ(ok.texts.size(), 2u);
    EXPECT_EQ(ok.texts[0], state.texts.message(1260) + " 9.5 %\n" + state.texts.message(961) + "\n" +
                               limits_box_text({0.1f, 9.0f}));
    EXPECT_EQ(ok.texts[1], state.texts.message(1260) + " abc\n" + state.texts.message(1261));
    answers = {"12", "2.5"};
    window->action("inpercent")->trigger();
    EXPECT_EQ(engine().charge_step_percent, 2.5);
    EXPECT_EQ(ok.texts.size(), 3u);
  }

  answers = {"0.1"};  // grams in metric units: 1.54 grains
  window->action("inweight")->trigger();
  EXPECT_TRUE(checked("inweight"));
  EXPECT_FALSE(checked("inpercent"));
  EXPECT_TRUE(engine().charge_step_in_weight);
  EXPECT_NEAR(engine().charge_step_grains, 1.5432358353, 1e-9);
}

// A new step, from the menu's fixed steps or typed in percent or in weight,
// leaves the load table on show stale: it was computed with the old step. The
// same step again, or a step while a shot is the view, leaves the results valid.
TEST_F(TableCommandsTest, EveryNewStepMarksTheLoadTableOnShowStale) {
  auto* table = window->child(Window::Results)->widget()->findChild<QPlainTextEdit*>();
  ASSERT_NE(table, nullptr);
  const QString placeholder = QString::fromStdString(no_results_hint(state.texts, "\n", 0));
  std::string answer;
  window->ask_text = [&](const std::string&, const std::string&, const std::string&) {
    return std::optional<std::string>(answer);
  };
  const struct {
    const char* view;
    const char* item;
    std::string answer;
    bool stale;
  } steps[] = {
      {"ld_tab", "inpercent", "2", false},  // the step on show
      {"ld_tab", "inpercent", "2.5", true},
      {"ld_tab", "threeproz", "", true},
      {"ld_tab", "inweight", "0.1", true},  // grams
      {"weg_press", "inpercent", "1.5", false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.item) + " " + step.answer);
    window->run_command(step.view);
    window->action("rech")->trigger();
    ASSERT_TRUE(engine().results_valid);
    const double before = engine().charge_step_percent;
    answer = step.answer;
    window->action(step.item)->trigger();
    EXPECT_EQ(engine().charge_step_percent != before, step.stale || step.view == std::string("weg_press"));
    EXPECT_EQ(engine().results_valid, !step.stale);
    if (step.view == std::string("ld_tab")) {
      EXPECT_EQ(table->toPlainText() == placeholder, step.stale) << table->toPlainText().left(200).toStdString();
    }
  }
}

TEST_F(TableCommandsTest, EscapeStopsOnlyARunningPowderTable) {
  auto* estimates = window->findChild<EstimatesPanel*>("Form5");
  ASSERT_NE(estimates, nullptr);
  engine().view.powder_table_mode = 2;
  key(estimates, Qt::Key_Escape);
  EXPECT_EQ(engine().view.powder_table_mode, 2);
  engine().view.powder_table_mode = 1;
  key(estimates, Qt::Key_Escape);
  EXPECT_EQ(engine().view.powder_table_mode, 0);

  // While the table runs the window is disabled, and Escape still gets through.
  engine().view.powder_table_mode = 1;
  window->begin_powder_table_run();
  EXPECT_FALSE(window->isEnabled());
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(estimates, &escape);
  EXPECT_EQ(engine().view.powder_table_mode, 0);
  window->show_table_progress("<fwarn15>Powder A");
  window->end_powder_table_run();
  EXPECT_TRUE(window->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// ------------------------------------------------------------ the table in the running program

class PowderTableInTheProgram : public RunningProgram {};

// With the shipped files and the set-up's defaults, the space-and-travel rule
// finds no powder that reaches the velocity and the velocity rule drops every
// powder for its fill: the table says which target emptied it, right below
// the column heads, before any of the rows without a result.
TEST_F(PowderTableInTheProgram, ATableWithoutAUsableRowSaysWhichTargetEmptiedIt) {
  expect_modal("FormPsel");
  run([](ProgramState& state, MainWindow& window) {
    auto* results = window.findChild<ResultsWindow*>("Form7");
    ASSERT_NE(results, nullptr);
    const auto line_below_the_heads_after_a_table_by = [&](int mode) {
      EXPECT_TRUE(act_in_modal_dialog<PowderTableSetupDialog>(window, "powd_set", [mode](PowderTableSetupDialog& d) {
        d.mode_button(mode)->click();
        d.ok_button()->click();
      }));
      EXPECT_EQ(state.engine.view.powder_table_mode, 2);
      const QStringList lines = results->table()->toPlainText().split('\n');
      for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].startsWith("-----")) return lines[i + 1].toStdString();
      }
      return std::string();
    };
    const std::string velocity = state.texts.message(1268) + " 500 m/s.";
    EXPECT_EQ(line_below_the_heads_after_a_table_by(8), " " + state.texts.message(1266) + " " + velocity);
    EXPECT_FALSE(state.engine.powder_results.rows.empty());
    EXPECT_EQ(line_below_the_heads_after_a_table_by(4), " " + state.texts.message(1265) + " " + velocity);
  });
}

}  // namespace
}  // namespace dravenhol::test
