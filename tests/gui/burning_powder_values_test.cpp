// The burning-function editor's powder values inside the main window on the
// sample files: the thermochemical boxes and their validity flags, and the
// save button that adds the edited powder to the powder file.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <vector>
#include <sstream>

#include "base/results_flag.h"
#include "counting_services.h"
#include "editors/burning_function_window.h"
#include "editors/burning_plot_widget.h"
#include "editors/powder_record_list_dialog.h"
#include "engine/calculation.h"
#include "gui_fixture.h"
#include "input/charge_window.h"
#include "program/program_state.h"
#include "program_window.h"
#include "running_program.h"
#include "scripted_file_dialog.h"
#include "shell/toolbar_widget.h"
#include "typing.h"
#include "widgets/tooltip_widget.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol::test {
namespace {

namespace fs = std::filesystem;


class BurningPowderValuesTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    folder = fs::temp_directory_path() /
             ("dravenhol-burning-values-" + std::to_string(QCoreApplication::applicationPid()));
    window = open_program_window(state, services);
    start_sample_program(state, window->notifier(), folder, ComponentKind::powder);
    state.engine.beep_on = false;
    // Each burning text names itself, so a hint shows which texts it joins.
    for (std::size_t n = 0; n < state.texts.form_misc_texts.size(); ++n)
      state.texts.form_misc_texts[n] = "<" + std::to_string(n) + ">";
    window->charge_window()->fill_from_load();
    window->activateWindow();
    window->run_command("abbrandfunktion");
    editor = window->findChild<BurningFunctionWindow*>("Form9");
    ASSERT_NE(editor, nullptr);
    QApplication::processEvents();
  }
  void TearDown() override {
    window.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
    GuiFixture::TearDown();
  }
  NumericBox* box(const char* name) const { return editor->findChild<NumericBox*>(name); }
  // A new value in the box as if typed whole: typing key by key selects the
  // first digit of a number that starts below its box's limit.
  void enter(const char* name, const QString& text) const {
    box(name)->setFocus();
    box(name)->setText(text);
  }
  QString charge_text(const char* name) const {
    return window->charge_window()->findChild<QLineEdit*>(name)->text();
  }

  // Presses the save button; in the powder record list that opens, adds the
  // powder under `name`, answering every message box with Yes or OK.
  void save_as(const QString& name) {
    expect_modal("Form10");
    expect_modal(QString::fromStdString(state.engine.program_title + state.texts.error_title_suffix));
    bool added = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        messages << box->text();
        box->button(box->button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok)->click();
      } else if (auto* list = qobject_cast<PowderRecordListDialog*>(modal)) {
        if (added) {
          list->reject();
          return;
        }
        added = true;
        list->name_box()->setText(name);
        // Queued: a message box it opens is answered by this timer's next tick.
        QMetaObject::invokeMethod(list, &PowderRecordListDialog::press_add, Qt::QueuedConnection);
      }
    });
    timer.start();
    click(editor->findChild<QPushButton*>("save"));
    EXPECT_TRUE(added);
  }
  std::string powder_file() const {
    std::ifstream in(folder / "copy.pro");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder;
  QStringList messages;
  ProgramState state;
  CountingServices services;
  std::unique_ptr<MainWindow> window;
  BurningFunctionWindow* editor = nullptr;
};

TEST_F(BurningPowderValuesTest, FlagsFollowTheShownValuesAndEveryEdit) {
  const ThermochemicalValidity& v = state.powder_value_checks;
  // Filled from the load's powder, which lies within every limit.
  EXPECT_TRUE(v.cp_cv_valid && v.heat_valid && v.density_valid);

  enter("man_pd", "0.05");
  EXPECT_FALSE(v.density_valid);
  EXPECT_EQ(box("man_pd")->text_color(), kRed);
  screenshot(*editor, "burning_thermochemical_values");
  // A valid bulk density does not cover the solid density still out of range.
  enter("man_bdens", "0");
  EXPECT_FALSE(v.density_valid);
  EXPECT_EQ(box("man_pd")->text(), "0.050");  // left: in its format, still red
  EXPECT_EQ(box("man_pd")->text_color(), kRed);
  enter("man_pd", "1.6");
  EXPECT_TRUE(v.density_valid);

  enter("man_Qex", "12000");
  EXPECT_FALSE(v.heat_valid);
  enter("cp_cv", "20");
  EXPECT_FALSE(v.cp_cv_valid);

  // Code that fills the boxes from the load leaves the flags right too.
  state.engine.load.powder_heat_kj_per_kg = 3900;
  state.engine.load.powder_kappa = 1.24;
  state.engine.load.powder_density = 0.05;
  window->show_powder_in_burning_window();
  EXPECT_TRUE(v.heat_valid && v.cp_cv_valid);
  EXPECT_FALSE(v.density_valid);
  state.engine.load.powder_density = 1.6;
  window->show_powder_in_burning_window();
  EXPECT_TRUE(v.density_valid);
}

// A value out of its range stays in the editor, marked, and the Calc says so:
// the charge window keeps what the calculation can take.
TEST_F(BurningPowderValuesTest, CalcHandsNoValueOutOfRangeToTheChargeWindow) {
  const QString heat = charge_text("Exw");
  const QString kappa = charge_text("Kap");
  const double load_kappa = state.engine.load.powder_kappa;
  auto* hint = editor->findChild<QPlainTextEdit*>("hilf");
  const struct {
    const char* box;
    const char* typed;
  } refused[] = {{"cp_cv", "0.05"}, {"man_Qex", "50"}, {"cp_cv", "5"}, {"man_pd", "0.05"}, {"man_bdens", "11"}};
  for (const auto& r : refused) {
    const QString before = box(r.box)->text();
    enter(r.box, r.typed);
    EXPECT_EQ(box(r.box)->text_color(), kRed) << r.box << " " << r.typed;
    click(editor->findChild<QPushButton*>("cal_man"));
    EXPECT_EQ(hint->toPlainText(), "<3>") << r.box << " " << r.typed;
    EXPECT_FALSE(editor->model().curve_ready);
    EXPECT_EQ(charge_text("Exw"), heat);
    EXPECT_EQ(charge_text("Kap"), kappa);
    EXPECT_DOUBLE_EQ(state.engine.load.powder_kappa, load_kappa);
    enter(r.box, before);
  }
  enter("cp_cv", "1.2500");
  enter("man_Qex", "3900");
  click(editor->findChild<QPushButton*>("cal_man"));
  EXPECT_TRUE(editor->model().curve_ready);
  EXPECT_EQ(charge_text("Kap"), "1.2500");
  EXPECT_EQ(charge_text("Exw"), "3900");
  EXPECT_TRUE(check_and_calculate(state.engine, window->notifier(), services, state.texts));
}

TEST_F(BurningPowderValuesTest, LeavingShowsTheBoxFormatAndEnterMovesOn) {
  const struct {
    const char* box;
    const char* typed;
    const char* shown;
    const char* next;
  } cases[] = {{"cp_cv", "1.23456", "1.2346", "man_Qex"},
               {"man_Qex", "3456.7", "3457", "man_pd"},
               {"man_pd", "1.6", "1.600", "man_bdens"},
               {"man_bdens", "0.9", "0.900", "save"}};
  for (const auto& c : cases) {
    enter(c.box, c.typed);
    key(box(c.box), Qt::Key_Return);
    EXPECT_TRUE(editor->findChild<QWidget*>(c.next)->hasFocus()) << c.box;
    EXPECT_EQ(box(c.box)->text(), c.shown) << c.box;
  }
  EXPECT_TRUE(state.powder_value_checks.cp_cv_valid);
}

TEST_F(BurningPowderValuesTest, SaveAddsThePowderAsShownToTheFileAndTheChargeWindowsList) {
  enter("man_Qex", "3950");
  enter("man_bdens", "0.930");
  enter("box_ba", "0.4120");
  click(editor->findChild<QPushButton*>("cal_man"));
  const int records = state.tables.powder_records.count();
  save_as("  Edited powder  ");
  EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  ASSERT_EQ(state.tables.powder_records.count(), records + 1);
  const std::string file = powder_file();
  const std::string& z1 = state.tables.powder_records.records.back()[6];
  EXPECT_NE(file.find("\"Edited powder"), std::string::npos);
  EXPECT_NE(file.find("\"3950\",\"" + box("cp_cv")->text().toStdString() + "\",\"" +
                          box("man_pd")->text().toStdString() + "\",\"0.4120\",\"" +
                          box("boxa0")->text().toStdString() + "\",\"" + z1 + "\",\"" +
                          box("box_fakB")->text().toStdString() + "\",\"0.930\""),
            std::string::npos)
      << file;
  EXPECT_EQ(z1, editor->findChild<QComboBox*>("boxzx")->currentText().toStdString());
  EXPECT_TRUE(fs::exists(folder / "copy.pr$"));
  auto* powders = window->charge_window()->findChild<QComboBox*>("PulvDat");
  EXPECT_GE(powders->findText("Edited powder"), 0);
}

TEST_F(BurningPowderValuesTest, SaveRefusesTheAddWhileAValueIsOutOfRange) {
  enter("man_pd", "0.05");
  enter("man_bdens", "0.900");
  const int records = state.tables.powder_records.count();
  const std::string before = powder_file();
  save_as("Edited powder");
  EXPECT_EQ(messages.size(), 1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // the list closed with the refusal
  EXPECT_EQ(state.tables.powder_records.count(), records);
  EXPECT_EQ(powder_file(), before);
  EXPECT_FALSE(fs::exists(folder / "copy.pr$"));
}

TEST_F(BurningPowderValuesTest, ASamplePowderFileIsSavedUnderAnotherNameAndTheListGoesOn) {
  fs::copy_file(folder / "copy.pro", folder / "dravnfw.pro");
  state.files.powder_file_stem = (folder / "dravnfw.").string();
  ScriptedDialog dialog;
  dialog.answers = {{false, (folder / "own.pro").string(), ""}};
  window->file_dialog_window = dialog.window();
  expect_modal(QString::fromStdString(state.engine.program_title));
  save_as("My own powder");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains("DRAVNFW.PRO"));
  EXPECT_EQ(state.files.powder_file_stem, (folder / "own.").string());
  std::ifstream own(folder / "own.pro");
  std::stringstream text;
  text << own.rdbuf();
  EXPECT_NE(text.str().find("\"My own powder"), std::string::npos);
  auto* powders = window->charge_window()->findChild<QComboBox*>("PulvDat");
  EXPECT_GE(powders->findText("My own powder"), 0);
}

TEST_F(BurningPowderValuesTest, SaveInTableModeRunsTheTablesCalcInstead) {
  auto* hint = editor->findChild<QPlainTextEdit*>("hilf");
  editor->set_mode(0);
  click(editor->findChild<QPushButton*>("cal_tab"));
  const QString calc_hint = hint->toPlainText();
  editor->set_mode(0);
  ASSERT_NE(hint->toPlainText(), calc_hint);
  click(editor->findChild<QPushButton*>("save"));  // no list opens: the watchdog would fail the test
  EXPECT_EQ(hint->toPlainText(), calc_hint);
}

TEST_F(BurningPowderValuesTest, OpenEditorLocksTheMenusAndButtonsACalculationWouldNotUnlock) {
  const auto close_editor = [this] {
    click(editor->findChild<QPushButton*>("vivabb"));
    QApplication::processEvents();
    ASSERT_EQ(window->findChild<BurningFunctionWindow*>("Form9"), nullptr);
  };
  close_editor();
  ASSERT_TRUE(check_and_calculate(state.engine, window->notifier(), services, state.texts));
  ToolbarWidget* toolbar = window->toolbar();
  std::vector<ButtonLook> before;
  for (int i = 0; i < 22; ++i) before.push_back(toolbar->button(i)->look());
  ASSERT_EQ(before[17], ButtonLook::Raised);
  const char* items[] = {"bull_dat_start", "cart_cases", "bpcharge"};
  for (const char* item : items) ASSERT_TRUE(window->action(item)->isEnabled()) << item;
  const std::set<int> locked = {2, 3, 4, 5, 6, 15, 17, 18, 19, 20, 21};

  window->run_command("abbrandfunktion");
  // A calculation while the editor is open marks the results valid again.
  ASSERT_TRUE(check_and_calculate(state.engine, window->notifier(), services, state.texts));
  for (int i = 0; i < 22; ++i) {
    EXPECT_EQ(toolbar->button(i)->look(), locked.count(i) ? ButtonLook::Disabled : before[static_cast<std::size_t>(i)])
        << "button " << i;
    EXPECT_EQ(toolbar->button(i)->isEnabled(), !locked.count(i)) << "button " << i;
  }
  for (const char* item : items) EXPECT_FALSE(window->action(item)->isEnabled()) << item;

  // Closed with the results stale: all back, buttons 1 and 17 as the results now are.
  set_results_valid(state.engine.results_valid, false, window->notifier());
  editor = window->findChild<BurningFunctionWindow*>("Form9");
  close_editor();
  for (int i = 0; i < 22; ++i) {
    EXPECT_EQ(toolbar->button(i)->look(), i == 1 || i == 17 ? ButtonLook::Disabled : before[static_cast<std::size_t>(i)])
        << "button " << i;
  }
  for (const char* item : items) EXPECT_TRUE(window->action(item)->isEnabled()) << item;
}

class BurningEditorInTheProgram : public RunningProgram {};

// Counts the events the program delivers while the timer stands still.
class TimerWatch : public QObject {
 public:
  explicit TimerWatch(const QTimer* timer) : timer_(timer) { QApplication::instance()->installEventFilter(this); }
  int events_while_stopped = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!timer_->isActive()) ++events_while_stopped;
    return QObject::eventFilter(watched, event);
  }

 private:
  const QTimer* timer_;
};

// The program's tooltip timer stands still while the reference shot runs and
// ticks again after it, also when a check refuses the shot.
TEST_F(BurningEditorInTheProgram, TheReferenceShotStopsTheTooltipTimerForItsDuration) {
  run([](ProgramState& state, MainWindow& window) {
    ASSERT_NE(window.tooltips(), nullptr);
    const QTimer* timer = window.tooltips()->timer();
    ASSERT_TRUE(timer->isActive());
    window.run_command("abbrandfunktion");
    auto* editor = window.findChild<BurningFunctionWindow*>("Form9");
    ASSERT_NE(editor, nullptr);
    state.reference_curve_item.checked = true;
    for (const double barrel : {state.engine.load.barrel_length_in, 0.0}) {
      state.engine.load.barrel_length_in = barrel;
      TimerWatch watch(timer);
      editor->calculate();
      EXPECT_GT(watch.events_while_stopped, 0) << barrel;
      EXPECT_TRUE(timer->isActive()) << barrel;
    }
  });
}

}  // namespace
}  // namespace dravenhol::test
