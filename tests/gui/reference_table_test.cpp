// The burning-function editor's reference table inside the main window: typed
// in the pressure unit shown, refused whole for one bad point, and once saved
// the curve the results window draws.
#include "editors/reference_table_widget.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "components/default_state.h"
#include "counting_services.h"
#include "editors/burning_function_window.h"
#include "editors/burning_plot_widget.h"
#include "gui_fixture.h"
#include "input/charge_window.h"
#include "program/program_state.h"
#include "program_window.h"
#include "results/diagram_widget.h"
#include "results/results_window.h"
#include "scripted_file_dialog.h"
#include "typing.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol::test {
namespace {

class ReferenceTableTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    ASSERT_TRUE(folder.isValid());
    state.files.base_folder = at("");
    state.files.settings_file = at("dravnfw.set");
    state.engine.beep_on = false;
    state.texts.form_misc_texts[9] = "<time>";
    state.texts.form_misc_texts[10] = "<pressure>";
    for (auto& filter : state.texts.file_dialog_filters) filter = "Curves (*.ref)|*.ref";
    window = open_program_window(state, services);
    window->file_dialog_window = script.window();
    set_starting_load(state.engine, window->notifier());
    window->charge_window()->fill_from_load();
  }
  void TearDown() override {
    window.reset();
    GuiFixture::TearDown();
  }

  // The editor opened and switched to the reference table.
  BurningFunctionWindow* open_table() {
    window->run_command("abbrandfunktion");
    auto* editor = window->findChild<BurningFunctionWindow*>("Form9");
    if (!editor) return nullptr;
    table = editor->findChild<ReferenceTableWidget*>("zeitdruck_rah");
    editor->findChild<QRadioButton*>("Option12")->click();
    return editor;
  }
  std::string at(const char* name) const { return (folder.path() + "/" + name).toStdString(); }
  // Over the whole text; an empty text clears the box.
  static void retype(QLineEdit* box, const QString& text) {
    type(box, text);
    if (text.isEmpty()) key(box, Qt::Key_Backspace);
  }
  void type_point(int i, const char* time, const char* pressure) {
    if (i > 1) retype(table->time_box(i), time);
    retype(table->pressure_box(i), pressure);
  }
  // Times 0, 0.1, ... 1.1 ms, pressures 100, 200, ... 1200 in the unit shown.
  void type_rising_table() {
    for (int i = 1; i <= kReferencePoints; ++i)
      type_point(i, QByteArray::number(0.1 * (i - 1)).constData(), QByteArray::number(100 * i).constData());
  }
  void click(const char* name) { QTest::mouseClick(table->findChild<QPushButton*>(name), Qt::LeftButton); }
  QString hint(BurningFunctionWindow* editor) const {
    return editor->findChild<QPlainTextEdit*>("hilf")->toPlainText();
  }
  void set_current_curve() {
    for (int i = 1; i <= kReferencePoints; ++i) {
      state.reference_curve.reference_times_ms[static_cast<std::size_t>(i)] = 0.2 * (i - 1);
      state.reference_curve.reference_pressures_mpa[static_cast<std::size_t>(i)] = 20.0 * i;
    }
    state.reference_curve.reference_curve_comment = "proof barrel";
    state.reference_curve_item = {true, true};
    window->show_reference_curve_state();
  }
  // The reference points the results window draws in pressure over time
  // after a calculation (the editor's hand-over made the results stale).
  std::vector<DiagramPoint> drawn_reference() {
    window->run_command("rech");
    window->run_command("Zeit_press");
    auto* results = window->findChild<ResultsWindow*>();
    if (!results || !results->diagram()->has_model()) return {};
    return results->diagram()->model().reference_points;
  }

  QTemporaryDir folder;
  ProgramState state;
  CountingServices services;
  ScriptedDialog script;
  std::unique_ptr<MainWindow> window;
  ReferenceTableWidget* table = nullptr;
};

TEST_F(ReferenceTableTest, PsiTypedAreStoredInMpaOrderedByTimeAndLoadBack) {
  state.engine.pressure_in_psi = true;
  BurningFunctionWindow* editor = open_table();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->mode(), 2);
  EXPECT_EQ(editor->findChild<QStackedWidget*>()->currentWidget(), table);
  EXPECT_FALSE(editor->findChild<QLineEdit*>("anzPnam")->isVisible());
  EXPECT_EQ(table->findChild<QLabel*>("lblRefPress")->text(), "psi");

  type_rising_table();
  type_point(2, "0.5", "20000");
  type_point(3, "0.3", "50000");
  type_point(4, "1.234567", "30000");
  table->comment_box()->setPlainText("Lot 4\nproof barrel");
  const std::string path = at("proof.ref");
  script.answers = {{false, path, ""}};
  click("DZ_ok");

  ASSERT_EQ(script.shown.size(), 1u);
  const ReferenceCurve& curve = state.reference_curve;
  // Ordered by time: .3 right after the origin; 1.234567 last, after 1.1.
  EXPECT_DOUBLE_EQ(curve.reference_times_ms[2], 0.3);
  EXPECT_NEAR(curve.reference_pressures_mpa[2], 344.738, 5e-4);
  EXPECT_EQ(table->time_box(2)->text(), "0.300");
  EXPECT_EQ(table->pressure_box(2)->text(), "50000");
  EXPECT_EQ(table->time_box(12)->text(), "1.23457");
  EXPECT_EQ(table->pressure_box(12)->text(), "30000");
  EXPECT_EQ(curve.reference_curve_comment, "Lot 4\r\nproof barrel");
  EXPECT_EQ(table->comment_box()->toPlainText(), "Lot 4\nproof barrel");
  screenshot(*editor, "reference_table");
  ReferenceCurve stored;
  EXPECT_TRUE(read_reference_curve_file(path, stored));
  EXPECT_EQ(stored.reference_pressures_mpa, curve.reference_pressures_mpa);

  // Load puts the stored curve back over what was typed since.
  type_point(2, "0.25", "7");
  table->comment_box()->setPlainText("typed");
  script.answers = {{false, path, ""}};
  click("DZ_load");
  EXPECT_EQ(table->time_box(2)->text(), "0.300");
  EXPECT_EQ(table->pressure_box(2)->text(), "50000");
  EXPECT_EQ(table->comment_box()->toPlainText(), "Lot 4\nproof barrel");
}

TEST_F(ReferenceTableTest, ABadPointRefusesTheWholeTableAndTheCurveStays) {
  set_current_curve();
  const std::vector<DiagramPoint> before = drawn_reference();
  ASSERT_EQ(before.size(), 12u);
  const ReferenceCurve kept = state.reference_curve;
  BurningFunctionWindow* editor = open_table();
  ASSERT_NE(editor, nullptr);
  struct Case {
    int row;
    const char* time;
    const char* pressure;
    const char* hint;
  };
  for (const Case& k : {Case{7, "", "500", "<time>"}, Case{1, "", "0", "<pressure>"}}) {
    type_rising_table();
    type_point(k.row, k.time, k.pressure);
    click("DZ_ok");
    EXPECT_EQ(hint(editor), k.hint) << k.row;
    // No file, and nothing of the typed rows reaches the curve or its drawing.
    EXPECT_TRUE(script.shown.empty()) << k.row;
    EXPECT_EQ(state.reference_curve.reference_times_ms, kept.reference_times_ms) << k.row;
    EXPECT_EQ(state.reference_curve.reference_pressures_mpa, kept.reference_pressures_mpa) << k.row;
    EXPECT_TRUE(window->action("refdruck")->isEnabled()) << k.row;
    EXPECT_EQ(table->pressure_box(2)->text(), "200") << k.row;  // the edits stay for mending
  }
  // Coming back to the window does not overwrite the table being edited.
  window->activateWindow();
  editor->activated();
  EXPECT_EQ(table->pressure_box(2)->text(), "200");
  const std::vector<DiagramPoint> after = drawn_reference();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t j = 0; j < after.size(); ++j) EXPECT_DOUBLE_EQ(after[j].y, before[j].y) << j;

  // Leaving the table shows the plot again; the next activation shows the current curve.
  editor->findChild<QRadioButton*>("Option11")->click();
  EXPECT_EQ(editor->findChild<QStackedWidget*>()->currentWidget(), editor->plot());
  editor->activated();
  EXPECT_EQ(table->pressure_box(2)->text(), "400");  // 40 MPa in bar
}

TEST_F(ReferenceTableTest, ASavedTableIsTheCurveTheResultsWindowDraws) {
  state.reference_curve_item = {false, false};
  window->show_reference_curve_state();
  EXPECT_FALSE(window->action("refdruck")->isEnabled());
  window->run_command("mpas");
  BurningFunctionWindow* editor = open_table();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(table->findChild<QLabel*>("lblRefPress")->text(), "MPa");

  // Cancelling the save dialog drops the edits.
  type_rising_table();
  script.answers = {{true, "", ""}};
  click("DZ_ok");
  EXPECT_EQ(table->pressure_box(2)->text(), "0");
  EXPECT_FALSE(window->action("refdruck")->isEnabled());

  type_rising_table();
  // Beyond the typing limit of 10000 MPa, not the entering one: red, yet the save takes it.
  type_point(12, "1.1", "20000");
  table->pressure_box(11)->setFocus();
  EXPECT_EQ(table->pressure_box(12)->text_color(), kRed);
  script.answers = {{false, at("proof.ref"), ""}};
  click("DZ_ok");
  EXPECT_DOUBLE_EQ(state.reference_curve.reference_pressures_mpa[11], 1100.0);
  EXPECT_DOUBLE_EQ(state.reference_curve.reference_pressures_mpa[12], 20000.0);
  ASSERT_TRUE(window->action("refdruck")->isEnabled());
  ReferenceCurve settings;
  EXPECT_TRUE(read_reference_curve_file(state.files.settings_file, settings));
  EXPECT_EQ(settings.reference_pressures_mpa, state.reference_curve.reference_pressures_mpa);

  window->action("refdruck")->setChecked(false);
  window->action("refdruck")->trigger();
  const std::vector<DiagramPoint> drawn = drawn_reference();
  ASSERT_EQ(drawn.size(), 12u);
  // Drawn in the diagram's own pressure scale, in proportion to the saved pressures.
  const auto& saved = state.reference_curve.reference_pressures_mpa;
  for (std::size_t j = 0; j < drawn.size(); ++j) EXPECT_DOUBLE_EQ(drawn[j].y / drawn[0].y, saved[j + 1] / saved[1]) << j;
}

// A loaded curve is drawn by its own values at once: red only where a value
// lies outside the typing limits, although no box has had the focus.
TEST_F(ReferenceTableTest, LoadedValuesAreColouredByTheirOwnRange) {
  BurningFunctionWindow* editor = open_table();
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(table->pressure_box(1)->text_color(), kRed);  // no curve yet: the zeros shown
  const std::string path = at("loaded.ref");
  for (const double last_pressure_mpa : {240.0, 20000.0}) {  // the second above the limit of 10000 MPa
    SCOPED_TRACE(last_pressure_mpa);
    ReferenceCurve curve;
    for (int i = 1; i <= kReferencePoints; ++i) {
      curve.reference_times_ms[static_cast<std::size_t>(i)] = 0.2 * (i - 1);
      curve.reference_pressures_mpa[static_cast<std::size_t>(i)] = 20.0 * i;
    }
    curve.reference_pressures_mpa[kReferencePoints] = last_pressure_mpa;
    ASSERT_TRUE(write_reference_curve(path, curve, state.texts, window->notifier()));
    script.answers = {{false, path, ""}};
    click("DZ_load");
    ASSERT_EQ(state.reference_curve.reference_pressures_mpa[kReferencePoints], last_pressure_mpa);
    for (int i = 1; i <= kReferencePoints; ++i) {
      if (i > 1) {
        EXPECT_EQ(table->time_box(i)->text_color(), kBlack) << "time " << i;
      }
      const bool out_of_range = i == kReferencePoints && last_pressure_mpa > 10000.0;
      EXPECT_EQ(table->pressure_box(i)->text_color(), out_of_range ? kRed : kBlack) << "pressure " << i;
    }
  }
}

TEST_F(ReferenceTableTest, ThePressureUnitFollowsThePsiSettingAtActivation) {
  BurningFunctionWindow* editor = open_table();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(table->findChild<QLabel*>("lblRefPress")->text(), "bar");
  type_rising_table();
  type_point(2, "0.1", "200");  // 20 MPa
  // The charge window's unit button switches the program to psi meanwhile.
  window->charge_window()->findChild<QPushButton*>("sspress")->click();
  ASSERT_TRUE(state.engine.pressure_in_psi);
  editor->activated();
  // The label says psi, and what was typed is shown in psi, not relabelled.
  EXPECT_EQ(table->findChild<QLabel*>("lblRefPress")->text(), "psi");
  EXPECT_EQ(table->pressure_box(2)->text(), "2901");
  script.answers = {{false, at("proof.ref"), ""}};
  click("DZ_ok");
  EXPECT_NEAR(state.reference_curve.reference_pressures_mpa[2], 20.0, 0.01);
  EXPECT_NEAR(state.reference_curve.reference_pressures_mpa[12], 120.0, 0.01);
}

TEST_F(ReferenceTableTest, AStaleErrorHintGoesOnceASaveSucceeds) {
  state.texts.form_misc_texts[20] = "<edit the table>";
  BurningFunctionWindow* editor = open_table();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(hint(editor), "<edit the table>");
  type_rising_table();
  type_point(7, "", "500");
  click("DZ_ok");
  EXPECT_EQ(hint(editor), "<time>");
  type_point(7, "0.6", "500");
  script.answers = {{false, at("proof.ref"), ""}};
  click("DZ_ok");
  ASSERT_DOUBLE_EQ(state.reference_curve.reference_times_ms[7], 0.6);
  EXPECT_EQ(hint(editor), "<edit the table>");
}

}  // namespace
}  // namespace dravenhol::test
