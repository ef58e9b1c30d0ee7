// The burning-function editor inside the main window on the starting load:
// opened by its command, the curve computed and handed to the charge window,
// dragged with the mouse, refused when a box is out of its range, and the
// reference shot's marker.
#include "editors/burning_function_window.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "base/format.h"
#include "base/ini.h"
#include "base/language_file.h"
#include "components/default_state.h"
#include "counting_services.h"
#include "editors/burning_plot_widget.h"
#include "engine/calculation.h"
#include "gui_fixture.h"
#include "input/charge_window.h"
#include "program/program_state.h"
#include "program_window.h"
#include "screen_reader.h"

namespace dravenhol::test {
namespace {

class ReferenceServices : public CountingServices {
 public:
  bool reference_curve_checked() const override { return reference_on; }
  bool reference_on = false;
};

class BurningWindowTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    state.texts.form_misc_texts[0] = "<Ba>";
    state.texts.form_misc_texts[3] = "<range>";
    state.texts.form_misc_texts[19] = "<manual>";
    window = open_program_window(state, services);
    set_starting_load(state.engine, window->notifier());
    window->charge_window()->fill_from_load();
  }
  void TearDown() override {
    window.reset();
    GuiFixture::TearDown();
  }
  BurningFunctionWindow* open() {
    window->run_command("abbrandfunktion");
    return window->findChild<BurningFunctionWindow*>("Form9");
  }
  template <class T = QWidget>
  T* control(QWidget* in, const char* name) const {
    return in->findChild<T*>(name);
  }
  QString charge_text(const char* box) const {
    if (auto* combo = control<QComboBox>(window->charge_window(), box)) return combo->currentText();
    return control<QLineEdit>(window->charge_window(), box)->text();
  }
  static void mouse(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button,
                    Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }

  ProgramState state;
  ReferenceServices services;
  std::unique_ptr<MainWindow> window;
};

TEST_F(BurningWindowTest, CommandOpensTheEditorOnTheLoadsPowderAndHandsItOver) {
  BurningFunctionWindow* editor = open();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(state.engine.burning_window_open);
  EXPECT_EQ(editor->mode(), 1);
  EXPECT_TRUE(editor->model().curve_ready);
  EXPECT_DOUBLE_EQ(editor->model().curve_values[0], 0.388);
  EXPECT_EQ(control<QLineEdit>(editor, "box_ba")->text(), "0.3880");
  EXPECT_EQ(control<QComboBox>(editor, "boxzx")->currentText(), "0.595");
  EXPECT_EQ(control<QPlainTextEdit>(editor, "hilf")->toPlainText(), "");  // texts 11 to 13 are empty here
  // The powder as the load holds it: nothing is handed over, the name keeps no mark.
  EXPECT_EQ(state.engine.load.powder_name, "DH-R 388");
  EXPECT_EQ(charge_text("PulvDat"), "DH-R 388");
  EXPECT_EQ(charge_text("Ba0"), "0.3880");
  EXPECT_DOUBLE_EQ(state.engine.load.powder_burning_coefficient, 0.388);
  // A changed value is handed over and marks the powder once, also when
  // opening the editor again brings it forward.
  control<QLineEdit>(editor, "box_ba")->setText("0.4120");
  click(control(editor, "cal_man"));
  EXPECT_EQ(charge_text("PulvDat"), "DH-R 388 ?");
  EXPECT_DOUBLE_EQ(state.engine.load.powder_burning_coefficient, 0.412);
  EXPECT_EQ(open(), editor);
  EXPECT_EQ(state.engine.load.powder_name, "DH-R 388 ?");
}

// A screen reader chooses the editing mode without a click: the vivacity
// table is enabled in the table mode all the same.
TEST_F(BurningWindowTest, TheEditingModeFollowsItsOptionsState) {
  BurningFunctionWindow* editor = open();
  ASSERT_NE(editor, nullptr);
  QWidget* vivacity = control(editor, "vivplot");
  ASSERT_NE(vivacity, nullptr);
  ASSERT_FALSE(vivacity->isEnabled());
  toggle_as_screen_reader(control<QRadioButton>(editor, "Option10"));
  EXPECT_EQ(editor->mode(), 0);
  EXPECT_TRUE(vivacity->isEnabled());
  toggle_as_screen_reader(control<QRadioButton>(editor, "Option12"));
  EXPECT_EQ(editor->mode(), 2);
  EXPECT_FALSE(vivacity->isEnabled());
}

// Both Calc buttons, the coefficients' and the vivacity table's, are captioned
// from the language file in every language.
TEST_F(BurningWindowTest, TheCalcButtonsSpeakTheWindowsLanguage) {
  for (const char* name : {"dh_english.lan", "dh_german.lan", "dh_french.lan", "dh_russian.lan"}) {
    const std::string file = std::string(DRAVENHOL_SOURCE_DIR) + "/lan/" + name;
    set_language_file(state.texts, file);
    read_language_texts(state.texts);
    BurningFunctionWindow* editor = open();
    ASSERT_NE(editor, nullptr);
    for (const char* button : {"cal_man", "cal_tab"}) {
      const std::string caption = read_ini_value("form9", button, file);
      EXPECT_FALSE(caption.empty()) << name << " " << button;
      EXPECT_EQ(control<QPushButton>(editor, button)->text().toStdString(), caption) << name;
    }
    control<QPushButton>(editor, "vivabb")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(BurningWindowTest, DraggingTheStartOfTheCurveChangesBaAndA0) {
  BurningFunctionWindow* editor = open();
  ASSERT_NE(editor, nullptr);
  BurningPlotWidget* plot = editor->plot();
  const BurningPlotLayout layout = plot->current_layout();
  ASSERT_FALSE(layout.drawing.empty);
  const QPointF start(layout.start_marker.x, layout.start_marker.y);
  const QPointF higher = start - QPointF(0, 30);
  state.engine.results_valid = true;
  mouse(plot, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  mouse(plot, QEvent::MouseMove, higher, Qt::NoButton, Qt::LeftButton);
  // During the drag the boxes follow and the dragged curve is drawn over the picture.
  const double rate = *layout.rate_at(higher.y());
  EXPECT_EQ(control<QLineEdit>(editor, "box_ba")->text().toStdString(), format_number(rate, "0.0000"));
  EXPECT_TRUE(plot->model().drag_curve.has_value());
  mouse(plot, QEvent::MouseButtonRelease, higher, Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(plot->model().drag_curve.has_value());
  EXPECT_NEAR(state.engine.load.powder_burning_coefficient, rate, 5e-5);
  EXPECT_NE(charge_text("PDko"), "1.4217");
  EXPECT_EQ(charge_text("PDko"), control<QLineEdit>(editor, "boxa0")->text());
  EXPECT_FALSE(state.engine.results_valid);
}

// What the editor hands over computes as the same values typed into the charge window.
TEST_F(BurningWindowTest, HandedOverPowderShootsLikeTheSameValuesTyped) {
  BurningFunctionWindow* editor = open();
  ASSERT_NE(editor, nullptr);
  control<QLineEdit>(editor, "box_ba")->setText("0.4120");
  control<QLineEdit>(editor, "boxa0")->setText("0.9000");
  control<QComboBox>(editor, "boxzx")->setEditText("0.650");
  // b as leaving the a0 and z1 boxes derives it, here and in the charge window.
  control<QLineEdit>(editor, "box_fakB")
      ->setText(QString::fromStdString(format_number(derive_factor_b(0.65, 0.9).b, "0.0000")));
  click(control(editor, "cal_man"));
  ASSERT_TRUE(editor->model().curve_ready);
  ASSERT_TRUE(check_and_calculate(state.engine, window->notifier(), services, state.texts));
  const ShotSummary handed = state.engine.summary;

  // Fresh: the starting load with the same values typed into the charge window.
  ProgramState typed_state;
  ReferenceServices typed_services;
  auto typed_window = open_program_window(typed_state, typed_services);
  set_starting_load(typed_state.engine, typed_window->notifier());
  typed_window->charge_window()->fill_from_load();
  typed_window->charge_window()->toggle_powder_lock();
  typed_window->activateWindow();
  for (const auto& [box, text] :
       {std::pair{"Ba0", "0.4120"}, std::pair{"PDko", "0.9000"}, std::pair{"Limz1", "0.650"}, std::pair{"MPgn", ""}}) {
    auto* edit = typed_window->charge_window()->findChild<QLineEdit*>(box);
    edit->setFocus(Qt::TabFocusReason);  // the box before is left
    QApplication::processEvents();
    if (*text == '\0') break;
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  EXPECT_EQ(typed_window->charge_window()->findChild<QLineEdit*>("Ba1")->text(),
            control<QLineEdit>(editor, "box_fakB")->text());
  ASSERT_TRUE(check_and_calculate(typed_state.engine, typed_window->notifier(), typed_services, typed_state.texts));
  EXPECT_DOUBLE_EQ(typed_state.engine.load.powder_burning_coefficient, 0.412);
  EXPECT_DOUBLE_EQ(handed.peak_pressure_pa, typed_state.engine.summary.peak_pressure_pa);
  EXPECT_DOUBLE_EQ(handed.muzzle_velocity_mps, typed_state.engine.summary.muzzle_velocity_mps);
  EXPECT_DOUBLE_EQ(handed.muzzle_burnt_fraction, typed_state.engine.summary.muzzle_burnt_fraction);
}

TEST_F(BurningWindowTest, ARefusedRecomputationKeepsCurveAndLoad) {
  BurningFunctionWindow* editor = open();
  ASSERT_NE(editor, nullptr);
  const auto before = editor->model().curve_values;
  control<QLineEdit>(editor, "box_ba")->setText("0");
  click(control(editor, "cal_man"));
  EXPECT_EQ(control<QPlainTextEdit>(editor, "hilf")->toPlainText(), "<Ba>");
  EXPECT_FALSE(editor->model().curve_ready);
  EXPECT_EQ(editor->model().curve_values, before);
  EXPECT_DOUBLE_EQ(state.engine.load.powder_burning_coefficient, 0.388);
  // A box out of its range that was not the last one edited is refused too.
  control<QLineEdit>(editor, "boxa0")->setText("-0.9950");
  control<QLineEdit>(editor, "box_ba")->setText("0.3880");
  click(control(editor, "cal_man"));
  EXPECT_EQ(control<QPlainTextEdit>(editor, "hilf")->toPlainText(), "<range>");
  EXPECT_DOUBLE_EQ(state.engine.load.powder_progressivity, 1.4217);
  // The plot takes no drag until a curve is accepted again.
  const BurningPlotLayout layout = editor->plot()->current_layout();
  const QPointF start(layout.start_marker.x, layout.start_marker.y);
  mouse(editor->plot(), QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  mouse(editor->plot(), QEvent::MouseMove, start - QPointF(0, 30), Qt::NoButton, Qt::LeftButton);
  EXPECT_FALSE(editor->plot()->model().drag_curve.has_value());
  mouse(editor->plot(), QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
}

TEST_F(BurningWindowTest, ReferenceShotMarksTheMuzzleOnlyWhenItSucceeded) {
  BurningFunctionWindow* editor = open();
  ASSERT_NE(editor, nullptr);
  click(control(editor, "cal_man"));
  EXPECT_FALSE(editor->plot()->model().muzzle_burnt_fraction.has_value());  // the option is off

  services.reference_on = true;
  click(control(editor, "cal_man"));
  ASSERT_TRUE(editor->plot()->model().muzzle_burnt_fraction.has_value());
  EXPECT_DOUBLE_EQ(*editor->plot()->model().muzzle_burnt_fraction, state.engine.summary.muzzle_burnt_fraction);
  EXPECT_GT(services.settings_saves, 0);

  // A cartridge the check refuses: no shot, no marker.
  state.engine.load.barrel_length_in = 0.0;
  click(control(editor, "cal_man"));
  EXPECT_FALSE(editor->plot()->model().muzzle_burnt_fraction.has_value());
  EXPECT_TRUE(editor->model().curve_ready);  // the curve was still recomputed and handed over
}

}  // namespace
}  // namespace dravenhol::test
