/*
 * Tests for the results window, driven without the main window. The fixture computes one shot from
 * the starting load into the shared ProgramState, then builds a ResultsWindow over that state and
 * a RecordingNotifier. Each test swaps the window's hooks (calculate, switch_view, ask_text,
 * choose_font, print and workbook hooks) for lambdas that record what they receive. It then fires
 * actions looked up by object name, or sends key and mouse events straight to the table or
 * diagram. Results are read back from state.engine.view, the diagram model, the table text and the
 * notifier's messages; show_view sets a view first and marks the result valid after.
 */
#include "results/results_window.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTemporaryDir>
#include <fstream>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include "base/language.h"
#include "base/language_file.h"
#include "components/default_state.h"
#include "engine/checks.h"
#include "engine/comparison_curve.h"
#include "engine/shot.h"
#include "engine/table_sort.h"
#include "gui_fixture.h"
#include "program/program_state.h"
#include "recording_notifier.h"
#include "results/diagram_widget.h"
#include "results/free_diagram_dialog.h"
#include "xlsx_reader.h"

namespace dravenhol::test {
namespace {

// Fixture shared by every test: a fresh ProgramState with a computed shot, a notifier that records
// messages and answers from a queue, and the window under test.
class ResultsWindowTest : public GuiFixture {
 protected:
  // The checks, the SI conversion and the shot run before the window exists. Later tests read
  // e.course and e.summary from this run, for example the last travel point in the workbook.
  void SetUp() override {
    GuiFixture::SetUp();
    set_starting_load(state.engine, notifier);
    EngineState& e = state.engine;
    check_cartridge_input(e, notifier, state.texts);
    convert_load_to_si_units(e.load, e.constants);
    check_charge_input(e, notifier, state.texts);
    // A failed shot stops the test here, since nothing after it has results to show.
    ASSERT_TRUE(compute_shot(e.load, e.constants, e.run, e.course, e.summary, state.texts, ShotOptions{}).ok());
    // These fonts are set before the window is built; the font tests expect exactly these family
    // names on the table and in the diagram model.
    state.engine.view.diagram_font_name = "DejaVu Sans";
    state.engine.view.table_font_name = "DejaVu Sans Mono";
    state.engine.view.table_font_size = 8.0f;
    window = std::make_unique<ResultsWindow>(state, notifier);
    // The diagram font test derives its largest font size from the diagram's size inside this
    // window.
    window->resize(640, 420);
    // Stands in for the main window: a view change both sets the view mode in the shared state and
    // redraws, so tests can call switch_view directly.
    window->switch_view = [this](int view) {
      set_view_mode(state.engine.view, view, state.engine.results_valid);
      window->refresh();
    };
  }
  // Eighteen rows of a load table, 40 grains and up.
  void fill_load_table() {
    // Row i gets 40 + i grains, 800 + i m/s and 300 MPa (in Pa); for example, row 0 holds 40 gr
    // and 800 m/s.
    ChargeSeries& s = state.engine.series;
    s.load_table_last_row = kChargeSeriesLastRow;
    for (int i = 0; i <= kChargeSeriesLastRow; ++i) {
      s.load_table_charge_grains[i] = 40.0 + i;
      s.load_table_muzzle_velocity_mps[i] = 800.0 + i;
      s.load_table_peak_pressure_pa[i] = 300e6;
    }
  }
  ProgramState state;
  RecordingNotifier notifier;
  std::unique_ptr<ResultsWindow> window;
};

TEST_F(ResultsWindowTest, StaleResultsShowTheHintAndAClickCalculates) {
  // The click reaches the calculate hook only while the results are stale, and nothing draws on
  // the diagram then.
  int calculations = 0;
  window->calculate = [&] { ++calculations; };
  state.engine.results_valid = false;
  window->refresh();
  EXPECT_FALSE(window->diagram()->has_model());
  // Local and scene positions are both (10, 10); sendEvent delivers the event synchronously, so
  // the count can be checked on the next line.
  QMouseEvent click(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(window->diagram(), &click);
  EXPECT_EQ(calculations, 1);
}

// show_failed_run writes its text into the table; a plain refresh keeps it, and only a view change
// through switch_view replaces it.
TEST_F(ResultsWindowTest, AFailedRunLeavesItsRemarksInTheTableUntilTheViewChanges) {
  state.engine.results_valid = false;
  set_view_mode(state.engine.view, kViewShotTable, state.engine.results_valid);
  window->show_failed_run("The run failed.");
  EXPECT_EQ(window->table()->toPlainText(), "The run failed.");
  window->refresh();  // the calculate command refreshes after the failure
  EXPECT_EQ(window->table()->toPlainText(), "The run failed.");
  window->switch_view(kViewPressureTime);
  EXPECT_FALSE(window->diagram()->has_model());
  window->switch_view(kViewShotTable);
  EXPECT_NE(window->table()->toPlainText(), "The run failed.");
}

// The window sees the keys of its table and diagram first.
TEST_F(ResultsWindowTest, WindowKeysReachTheirHooksFromEitherView) {
  // Each hook appends a tag, so the final vector checks both which keys reached a hook and in what
  // order.
  std::vector<std::string> calls;
  window->window_keys().exit_program = [&] { calls.push_back("exit"); };
  window->window_keys().focus_main_window = [&] { calls.push_back("main"); };
  window->focus_estimates_window = [&] { calls.push_back("estimates"); };
  window->window_keys().set_window_layout = [&](int layout) { calls.push_back("layout" + std::to_string(layout)); };
  window->calculate = [&] { calls.push_back("calculate"); };
  // Delivers a key press synchronously to the given widget, as the window's event filter or
  // handler would see it.
  const auto press = [](QWidget* target, int key, Qt::KeyboardModifiers mods) {
    QKeyEvent event(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(target, &event);
  };
  state.engine.results_valid = true;
  window->switch_view(kViewShotTable);
  // Traced against the expected list: Alt+F4 gives "exit", Alt+PageUp "main", Ctrl+Tab
  // "estimates", Shift+F5 "layout2", and Shift+F12 on the diagram "layout3".
  press(window->table(), Qt::Key_F4, Qt::AltModifier);
  press(window->table(), Qt::Key_PageUp, Qt::AltModifier);
  press(window->table(), Qt::Key_Tab, Qt::ControlModifier);
  press(window->table(), Qt::Key_F5, Qt::ShiftModifier);
  press(window->table(), Qt::Key_Return, Qt::NoModifier);  // results are valid: nothing to calculate
  window->switch_view(kViewPressureTime);
  press(window->diagram(), Qt::Key_F12, Qt::ShiftModifier);
  // Only this second Return, with the results now stale, adds "calculate" as the last entry.
  state.engine.results_valid = false;
  press(window->diagram(), Qt::Key_Return, Qt::NoModifier);
  EXPECT_EQ(calls, (std::vector<std::string>{"exit", "main", "estimates", "layout2", "layout3", "calculate"}));

  // Escape stops a running powder table, and only that.
  state.engine.view.powder_table_mode = 1;
  // Escape is sent to the diagram here, and the mode set just above is what it resets to 0.
  press(window->diagram(), Qt::Key_Escape, Qt::NoModifier);
  EXPECT_EQ(state.engine.view.powder_table_mode, 0);
}

// Keys 1 and 2 on the diagram ask for a new legend text through ask_text, which gets the current
// text and returns the answer held in the optional.
TEST_F(ResultsWindowTest, LegendLinesAreRetypedByKeyOneAndTwo) {
  state.engine.results_valid = true;
  window->switch_view(kViewPressureTime);
  std::vector<std::string> asked;
  std::optional<std::string> answer = "My load";
  window->ask_text = [&](const std::string&, const std::string& current) {
    asked.push_back(current);
    return answer;
  };
  const auto type = [this](const QString& text) {
    // The event carries the character as its text, which is what the diagram reads to tell key 1
    // from key 2.
    QKeyEvent event(QEvent::KeyPress, text.at(0).unicode(), Qt::NoModifier, text);
    QApplication::sendEvent(window->diagram(), &event);
  };
  const auto legend = [this](std::size_t row) { return window->diagram()->model().legend.at(row).text; };
  // Legend row 0 is the current run's line as the window built it; the first question must offer
  // exactly this text.
  const std::string built = legend(0);
  ASSERT_FALSE(built.empty());
  type("2");  // no kept run: nothing to retype
  EXPECT_TRUE(asked.empty());
  type("1");
  ASSERT_EQ(asked, std::vector<std::string>{built});
  EXPECT_EQ(legend(0), "My load");

  // Keeping the current run as the comparison curve copies the legend text, by now "My load", so
  // legend row 1 exists and starts with that text.
  save_comparison_curve(state.engine.comparison, state.engine.course, state.engine.summary, state.engine.load,
                        state.legend_text);
  // An empty answer stands for Cancel; the kept run's legend is asked for but left as it was.
  answer = std::nullopt;  // cancelled: the text stays
  type("2");
  EXPECT_EQ(asked.back(), "My load");
  window->refresh();
  EXPECT_EQ(legend(1), "My load");
}

// View and option items of the window's own menus write straight into state.engine.view and
// redraw.
TEST_F(ResultsWindowTest, ViewsAndOptionsOfItsOwnMenus) {
  state.engine.results_valid = true;
  window->action("weg_press")->trigger();
  EXPECT_EQ(state.engine.view.view_mode, kViewPressureTravel);
  EXPECT_TRUE(window->diagram()->has_model());
  EXPECT_TRUE(window->action("weg_press")->isChecked());
  // The reference-axis item is shown for the pressure-over-travel view; switching to a time view
  // at the end hides it again.
  EXPECT_TRUE(window->action("refaxis")->isVisible());

  window->action("rax_llen")->trigger();
  EXPECT_TRUE(state.engine.view.axis_is_barrel_length);
  // Only setChecked is called, which emits toggled but not triggered, so the window must follow
  // the checked state of this item.
  window->action("shozone")->setChecked(false);
  EXPECT_FALSE(state.engine.view.show_pressure_zones);
  window->action("strichst")->trigger();
  EXPECT_EQ(state.engine.view.curve_line_width, 1);

  window->action("Zeit_press_vel")->trigger();
  EXPECT_FALSE(window->action("refaxis")->isVisible());
  screenshot(*window, "results_window");
}

// The shot table has more line breaks than the index of the last course point, that is at least a
// line per computed point besides its headings.
TEST_F(ResultsWindowTest, ShotTableShowsEveryPoint) {
  state.engine.results_valid = true;
  set_view_mode(state.engine.view, kViewShotTable, state.engine.results_valid);
  window->refresh();
  const QString text = window->table()->toPlainText();
  EXPECT_GT(text.count('\n'), state.engine.course.last_point_index);
  EXPECT_TRUE(window->action("toggleunits")->isVisible());
  // Switching units flips the shared imperial flag and renders the table anew, so its text
  // changes.
  window->action("toggleunits")->trigger();
  EXPECT_TRUE(state.engine.units.table_imperial_units);
  EXPECT_NE(window->table()->toPlainText(), text);
}


// A view is shown only with a valid result; the test sets the view as
// the set-up or the main window would and marks the result valid again.
void show_view(ProgramState& state, ResultsWindow& window, int view) {
  // The view is set with the current validity flag; only then is the result marked valid, so the
  // refresh renders the view itself rather than the placeholder.
  set_view_mode(state.engine.view, view, state.engine.results_valid);
  state.engine.results_valid = true;
  window.refresh();
}

TEST_F(ResultsWindowTest, LoadTableViewFollowsTheUnits) {
  fill_load_table();
  // The window title joins the program name with this caption, giving "Dravenhol - Load table".
  state.texts.charge_table_texts[12] = "- Load table";
  show_view(state, *window, kViewLoadTable);
  const QString metric = window->table()->toPlainText();
  EXPECT_TRUE(metric.contains("+00.0")) << metric.toStdString();
  EXPECT_TRUE(metric.contains("-Ba  "));
  EXPECT_EQ(window->windowTitle(), "Dravenhol - Load table");
  // The sort menu belongs to the powder table only; the units and table-font items are shown for
  // the load table too.
  EXPECT_FALSE(window->action("ppsort")->isVisible());
  EXPECT_TRUE(window->action("toggleunits")->isVisible());
  EXPECT_TRUE(window->action("tfont")->isVisible());
  EXPECT_EQ(state.export_table.row_count(), 16);
  screenshot(*window, "load_table");

  // In imperial units the table shows velocities in fps and the export's x title turns to grains.
  window->action("toggleunits")->trigger();
  const QString imperial = window->table()->toPlainText();
  EXPECT_TRUE(imperial.contains("fps")) << imperial.toStdString();
  EXPECT_FALSE(metric.contains("fps"));
  EXPECT_EQ(state.export_table.export_x_title, "Charge (gr.)");

  // The caption follows the view.
  state.texts.diagram_caption_text = "- Diagram";
  show_view(state, *window, kViewPressureTime);
  EXPECT_EQ(window->windowTitle(), "Dravenhol - Diagram");
}

TEST_F(ResultsWindowTest, SortMenuReordersThePowderTable) {
  // Builds a powder row holding name, velocity and one further value; the other columns stay 0.0.
  const auto powder = [](const char* name, double velocity) {
    TableRow row(kPowderTableColumns, 0.0);
    row[0] = std::string(name);
    row[1] = velocity;
    row[2] = 0.0029;
    return row;
  };
  PowderTable& table = state.engine.powder_results;
  table.rows = {powder("Bravo", 800.0), powder("alpha", 900.0), powder("Charlie", 700.0)};
  // Reads the display order from the table text: each name's position is found, the positions are
  // sorted, and a name missing from the text shows as "?".
  const auto order = [this] {
    const QString text = window->table()->toPlainText();
    std::vector<std::pair<qsizetype, std::string>> found;
    for (const char* name : {"Bravo", "alpha", "Charlie"}) found.emplace_back(text.indexOf(name), name);
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (const auto& [at, name] : found) names.push_back(at < 0 ? "?" : name);
    return names;
  };
  // The exported table holds each powder's name in its column 1; its row order must match what is
  // shown.
  const auto exported_names = [this] {
    std::vector<std::string> names;
    for (int r = 0; r < state.export_table.row_count(); ++r) {
      names.push_back(std::get<std::string>(state.export_table.cell(r, 1)));
    }
    return names;
  };

  show_view(state, *window, kViewShotTable);
  EXPECT_FALSE(window->action("ppsort")->isVisible());
  show_view(state, *window, kViewPowderTable);
  ASSERT_TRUE(window->action("ppsort")->isVisible());
  // A new window sorts by velocity, descending.
  EXPECT_TRUE(window->action("velocity")->isChecked());
  EXPECT_TRUE(window->action("downsort")->isChecked());
  EXPECT_FALSE(window->action("upsort")->isChecked());

  // Name sort, still descending by character code: alpha (a = 97) first, then Charlie (C = 67),
  // then Bravo (B = 66).
  window->action("ppname")->trigger();
  EXPECT_EQ(state.engine.view.powder_table_sort_column, 0);
  EXPECT_TRUE(window->action("ppname")->isChecked());
  EXPECT_FALSE(window->action("velocity")->isChecked());
  // By character code: small letters after capitals.
  EXPECT_EQ(order(), (std::vector<std::string>{"alpha", "Charlie", "Bravo"}));
  EXPECT_EQ(exported_names(), order());

  // Ascending turns the same comparison round: Bravo, Charlie, alpha.
  window->action("upsort")->trigger();
  EXPECT_TRUE(state.engine.view.powder_table_sort_ascending);
  EXPECT_TRUE(window->action("upsort")->isChecked());
  EXPECT_FALSE(window->action("downsort")->isChecked());
  EXPECT_EQ(order(), (std::vector<std::string>{"Bravo", "Charlie", "alpha"}));
  EXPECT_EQ(exported_names(), order());
  screenshot(*window, "powder_table");

  // Velocity ascending gives 700, 800, 900 m/s, that is Charlie, Bravo, alpha; descending then
  // reverses it.
  window->action("velocity")->trigger();
  EXPECT_EQ(order(), (std::vector<std::string>{"Charlie", "Bravo", "alpha"}));
  window->action("downsort")->trigger();
  EXPECT_EQ(order(), (std::vector<std::string>{"alpha", "Bravo", "Charlie"}));

  // The units toggle re-renders the powder table too.
  const QString metric = window->table()->toPlainText();
  // The sort survives the unit change: the text differs but the order stays alpha, Bravo, Charlie.
  window->action("toggleunits")->trigger();
  EXPECT_NE(window->table()->toPlainText(), metric);
  EXPECT_EQ(order(), (std::vector<std::string>{"alpha", "Bravo", "Charlie"}));

  show_view(state, *window, kViewPressureTime);
  EXPECT_FALSE(window->action("ppsort")->isVisible());
  // A new window starts again from velocity, descending.
  state.engine.view.powder_table_sort_column = 0;
  state.engine.view.powder_table_sort_ascending = true;
  ResultsWindow fresh(state, notifier);
  EXPECT_EQ(state.engine.view.powder_table_sort_column, 1);
  EXPECT_FALSE(state.engine.view.powder_table_sort_ascending);
  EXPECT_TRUE(fresh.action("velocity")->isChecked());
  EXPECT_TRUE(fresh.action("downsort")->isChecked());
}

TEST_F(ResultsWindowTest, ASortKeepsTheViewOnTheSortedColumnAndTheSelectedRow) {
  // More powders than the window has lines, rows wider than it is.
  std::vector<TableRow>& rows = state.engine.powder_results.rows;
  // Multiplying by 37, 13 or 29 modulo 60 visits each of 0 to 59 once, as each is coprime to 60,
  // so velocities and pressures are distinct and their order differs from the row order. For
  // example, row 1 gets 600 + 7 × 37 = 859 m/s.
  for (int i = 0; i < 60; ++i) {
    TableRow row(kPowderTableColumns, 0.0);
    row[0] = "Powder " + std::to_string(10 + i);
    row[1] = 600.0 + 7.0 * ((i * 37) % 60);
    row[2] = 0.0025 + 0.00001 * i;
    row[3] = 250e6 + 1e6 * ((i * 13) % 60);
    row[4] = 0.95;
    row[5] = 90.0;
    row[6] = 0.0011;
    row[12] = 40e6 + 1e6 * ((i * 29) % 60);
    rows.push_back(row);
  }
  // A small window, shown, gives both scroll bars a range, which the asserts below need before any
  // scroll position means something.
  window->resize(420, 260);
  window->show();
  show_view(state, *window, kViewPowderTable);
  QPlainTextEdit& table = *window->table();
  QScrollBar& across = *table.horizontalScrollBar();
  QScrollBar& down = *table.verticalScrollBar();
  ASSERT_GT(across.maximum(), 0);
  ASSERT_GT(down.maximum(), 0);
  // Returns the first line whose text contains the part, or an invalid block when none does.
  const auto line_of = [&](const QString& part) {
    for (QTextBlock b = table.document()->begin(); b.isValid(); b = b.next()) {
      if (b.text().contains(part)) return b;
    }
    return QTextBlock();
  };
  // Where a character of the text stands in the view.
  const auto place = [&](const QTextBlock& block, int at) {
    QTextCursor c(block);
    c.setPosition(block.position() + at);
    return table.cursorRect(c).center();
  };
  const auto column_shown = [&](const QTextBlock& block, int at) {
    const int x = place(block, at).x();
    return x >= 0 && x < table.viewport()->width();
  };
  const auto line_shown = [&](const QTextBlock& block) {
    const int y = place(block, 0).y();
    return y >= 0 && y < table.viewport()->height();
  };
  // The heading line carrying "Gramm" holds the units; its first "MPa" marks the peak-pressure
  // column and its second the muzzle-pressure column.
  const QTextBlock units = line_of(QStringLiteral("Gramm"));
  ASSERT_TRUE(units.isValid());
  const int peak_unit = static_cast<int>(units.text().indexOf("MPa"));
  // The search for the second "MPa" starts just past the three characters of the first.
  const int muzzle_unit = static_cast<int>(units.text().indexOf("MPa", peak_unit + 3));
  ASSERT_GT(muzzle_unit, peak_unit);

  // Scrolled right onto the pressures and down: a pressure sort keeps the
  // columns where they were and shows the heads and the top rows.
  across.setValue(across.maximum());
  down.setValue(down.maximum());
  const int right = across.value();
  ASSERT_TRUE(column_shown(units, peak_unit));
  window->action("ppress")->trigger();
  EXPECT_EQ(across.value(), right);
  EXPECT_TRUE(column_shown(units, peak_unit));
  EXPECT_TRUE(line_shown(units));
  EXPECT_TRUE(line_shown(line_of(QStringLiteral("-----")).next().next()));

  // Scrolled to the names, a sort by the muzzle pressure brings its column into view.
  across.setValue(0);
  window->action("pmuzzsort")->trigger();
  EXPECT_GT(across.value(), 0);
  EXPECT_TRUE(column_shown(units, muzzle_unit));

  // A selected row stays selected, on its new line and in view.
  down.setValue(down.maximum());
  // The second-to-last line is a data row near the bottom; its first nine characters, "Powder "
  // and two digits, are the name used to find the selection again.
  const QTextBlock low = table.document()->findBlockByNumber(table.document()->blockCount() - 2);
  const QString powder = low.text().left(9);
  QTextCursor pick(low);
  pick.setPosition(low.position() + 9, QTextCursor::KeepAnchor);
  table.setTextCursor(pick);
  // Name ascending moves that powder to another line; the selection must follow it with the same
  // text and stay in view.
  window->action("ppname")->trigger();
  window->action("upsort")->trigger();
  const QTextCursor kept = table.textCursor();
  EXPECT_EQ(kept.selectedText(), powder);
  EXPECT_NE(kept.block().blockNumber(), low.blockNumber());
  EXPECT_TRUE(line_shown(kept.block()));
}

// The placeholder says what computes the view: a click on it or Enter, except
// while a powder table is the view (chosen, or computed and since outdated),
// which only the set-up's OK computes; there the last line names that OK, and
// neither a click nor Enter calculates.
TEST_F(ResultsWindowTest, ThePlaceholderPromisesOnlyWhatComputesTheView) {
  // The English language file supplies the placeholder's lines, so the expected text is read from
  // the same texts the window uses.
  set_language_file(state.texts, std::string(DRAVENHOL_SOURCE_DIR) + "/lan/dh_english.lan");
  read_language_texts(state.texts);
  int calculations = 0;
  window->calculate = [&] { ++calculations; };
  const struct {
    int view;
    int powder_table_mode;
    bool calculates;
  } cases[] = {
      {kViewPowderTable, 1, false},
      {kViewPowderTable, 2, false},
      {kViewLoadTable, 0, true},
      {kViewShotTable, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "view " << c.view << ", powder table " << c.powder_table_mode);
    calculations = 0;
    // Each case starts from stale results in the given view and powder-table mode; the counter is
    // reset so only this case's click and Enter count.
    set_view_mode(state.engine.view, c.view, state.engine.results_valid);
    state.engine.view.powder_table_mode = c.powder_table_mode;
    state.engine.results_valid = false;
    window->refresh();
    // The last line differs by case; the assert keeps an absent text from passing as an empty line
    // on both sides.
    const std::string last = state.texts.message(c.calculates ? 119 : 1313);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(window->table()->toPlainText().toStdString(),
              state.texts.message(117) + "\n" + state.texts.message(118) + "\n" + last);
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // A QPlainTextEdit receives mouse presses on its viewport, so the click goes there, while the
    // key goes to the editor; where the view calculates, both count, giving 2.
    QApplication::sendEvent(window->table()->viewport(), &click);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(window->table(), &enter);
    EXPECT_EQ(calculations, c.calculates ? 2 : 0);
  }
}

// The placeholder is prose: in a window narrower than its longest line it
// wraps and shows whole, without a sideways scroll; a table keeps its lines.
TEST_F(ResultsWindowTest, ThePlaceholderWrapsAtTheWindowsWidthATableDoesNot) {
  // The German texts are used here; at 320 pixels wide the placeholder's longest line is expected
  // not to fit.
  set_language_file(state.texts, std::string(DRAVENHOL_SOURCE_DIR) + "/lan/dh_german.lan");
  read_language_texts(state.texts);
  window->resize(320, 300);
  window->show();
  set_view_mode(state.engine.view, kViewPowderTable, state.engine.results_valid);
  state.engine.view.powder_table_mode = 2;
  state.engine.results_valid = false;
  window->refresh();
  // Lets the layout settle, so the scroll bar's range reflects the wrapped text before it is read.
  QApplication::processEvents();
  EXPECT_EQ(window->table()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(window->table()->horizontalScrollBar()->maximum(), 0);
  show_view(state, *window, kViewShotTable);
  EXPECT_EQ(window->table()->lineWrapMode(), QPlainTextEdit::NoWrap);
}

// The output menu: Ctrl+C copies the table's selection (nothing selected is
// said, and the clipboard keeps what it held) or the diagram's picture.
TEST_F(ResultsWindowTest, CopyTakesTheSelectionOrTheDiagramPicture) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // A known clipboard text shows whether a copy without a selection left it alone.
  clipboard->setText("before");
  show_view(state, *window, kViewShotTable);
  const auto press_copy = [this] {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(window->table(), &key);
  };
  // With nothing selected, Ctrl+C gives one exclamation message and leaves the clipboard as it
  // was.
  press_copy();
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(clipboard->text(), "before");
  QTextCursor cursor(window->table()->document());
  // Selecting from the start two lines down spans two line breaks, which the clipboard holds as
  // CRLF pairs; no further message appears.
  cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 2);
  window->table()->setTextCursor(cursor);
  press_copy();
  EXPECT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(clipboard->text().toStdString(), window->selected_table_text());
  EXPECT_EQ(clipboard->text().count("\r\n"), 2);

  show_view(state, *window, kViewPressureTime);
  // In a diagram view the copy item puts the diagram's picture, at the diagram's size, on the
  // clipboard.
  window->action("clip_cop")->trigger();
  const QImage copied = clipboard->image();
  EXPECT_EQ(copied.size(), window->diagram()->size());
  EXPECT_EQ(copied, window->diagram_image());
}

// Lines of the load table selected, then the output menu opened with the
// mouse: its file and copy items take the selection, as Ctrl+S and Ctrl+C do.
TEST_F(ResultsWindowTest, TheOutputMenuOpenedWithTheMouseKeepsTheTableSelection) {
  fill_load_table();
  // The load table is marked as computed; write_file is replaced to record what it would write,
  // the current selection.
  state.engine.load_table_done = true;
  std::vector<std::string> written;
  window->write_file = [&] { written.push_back(window->selected_table_text()); };
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  show_view(state, *window, kViewLoadTable);
  // Focus is given with a mouse reason, as a user's click would give it, before three lines from
  // block 12 are selected.
  window->table()->setFocus(Qt::MouseFocusReason);
  QTextCursor cursor(window->table()->document()->findBlockByNumber(12));
  cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 3);
  window->table()->setTextCursor(cursor);
  const std::string selected = window->selected_table_text();
  ASSERT_EQ(std::count(selected.begin(), selected.end(), '\n'), 3);

  QGuiApplication::clipboard()->setText("before");
  auto* bar = window->findChild<QMenuBar*>();
  QMenu* output = window->action("C_copy")->menu();
  for (const char* item : {"filewrite", "clip_cop"}) {
    SCOPED_TRACE(item);
    // The output menu is opened by clicking its title in the menu bar, then one item is clicked;
    // each round waits until the popup is shown and then hidden.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(window->action("C_copy")).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return output->isVisible(); }));
    QTest::mouseClick(output, Qt::LeftButton, {}, output->actionGeometry(window->action(item)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !output->isVisible(); }));
    // Opening and using the menu must leave the selection untouched, so both items see the same
    // three lines.
    EXPECT_EQ(window->selected_table_text(), selected);
  }
  EXPECT_EQ(written, std::vector<std::string>{selected});
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), selected);
  EXPECT_TRUE(notifier.messages.empty());
}

// Print asks first; No prints nothing. A diagram goes out as its picture, a
// table as the text box itself (its text and font).
TEST_F(ResultsWindowTest, PrintAsksThenHandsOverThePictureOrTheTable) {
  std::vector<QSize> pictures;
  std::vector<QString> tables;
  show_view(state, *window, kViewPressureTime);
  // The print item is disabled until a refresh enables it.
  EXPECT_FALSE(window->action("priout")->isEnabled());  // nothing to print with yet
  // While the picture is handed over, the diagram is disabled; after printing it is enabled again.
  window->print_picture = [&](const QImage& image) {
    EXPECT_FALSE(window->diagram()->isEnabled());
    pictures.push_back(image.size());
  };
  window->print_table = [&](const QPlainTextEdit& table) { tables.push_back(table.toPlainText()); };
  // The notifier answers the queued questions in order: No to the first print, Yes to the diagram
  // print and Yes to the table print.
  notifier.answers = {MessageAnswer::No, MessageAnswer::Yes, MessageAnswer::Yes};
  window->refresh();
  ASSERT_TRUE(window->action("priout")->isEnabled());
  window->action("priout")->trigger();
  EXPECT_TRUE(pictures.empty());
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Question);
  // The second answer is Yes, so exactly one picture at the diagram's size is printed.
  window->action("priout")->trigger();
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0], window->diagram()->size());
  EXPECT_TRUE(window->diagram()->isEnabled());
  show_view(state, *window, kViewShotTable);
  // In a table view the table box itself is handed over, so its text is what the hook receives.
  window->action("priout")->trigger();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0], window->table()->toPlainText());
}

// The fonts of the settings are the ones on the screen; a font the system
// does not have is said (with its name) and asked for: a dialog without a
// name asks again under " ??????? ", Cancel takes the preset.
TEST_F(ResultsWindowTest, FontsOfTheSettingsAndTheRoadOfAMissingOne) {
  state.engine.view.table_font_size = 9.0f;
  // A negative bold value gives a bold table font, as the check below expects.
  state.engine.view.table_font_bold = -1.0f;
  window->apply_fonts();
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(window->table()->font().family(), "DejaVu Sans Mono");
  EXPECT_EQ(window->table()->font().pointSizeF(), 9.0);
  EXPECT_TRUE(window->table()->font().bold());
  show_view(state, *window, kViewPressureTime);
  EXPECT_EQ(window->diagram()->model().font_name, "DejaVu Sans");

  struct Case {
    const char* answer;  // nullptr: Cancel
    std::string family;
  } cases[] = {{"Noto Mono", "Noto Mono"}, {nullptr, "Courier New"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    notifier.messages.clear();
    // An unknown font name leads to a first message naming it and a font dialog preset to Courier
    // New, 8 points, bold.
    state.engine.view.table_font_name = " ????? ";
    std::vector<QFont> presets;
    // The first dialog returns a font with no family name, which leads to a second message and a
    // second dialog; the second either returns the case's font at 10 points or cancels.
    window->choose_font = [&](const QFont& preset, FontChoice kind) -> std::optional<QFont> {
      EXPECT_EQ(kind, FontChoice::Table);
      presets.push_back(preset);
      if (presets.size() == 1) return QFont(QString());  // no name
      if (!c.answer) return std::nullopt;
      QFont font(c.answer);
      font.setPointSizeF(10.0);
      return font;
    };
    window->apply_fonts();
    ASSERT_EQ(notifier.messages.size(), 2u);
    EXPECT_NE(notifier.messages[0].text.find(" ????? \n"), std::string::npos);
    EXPECT_NE(notifier.messages[1].text.find(" ??????? \n"), std::string::npos);
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].family(), "Courier New");
    EXPECT_EQ(presets[0].pointSizeF(), 8.0);
    EXPECT_TRUE(presets[0].bold());
    EXPECT_EQ(state.engine.view.table_font_name, c.family);
    EXPECT_EQ(window->table()->font().family().toStdString(), c.family);
    // Cancel keeps the preset, so the name becomes Courier New and the size stays 8; a chosen font
    // brings its own 10 points.
    EXPECT_EQ(state.engine.view.table_font_size, c.answer ? 10.0f : 8.0f);
  }
}

// The diagram font command: the name goes to the settings file at once, the
// size stays within what the picture allows; Cancel changes nothing.
TEST_F(ResultsWindowTest, DiagramFontCommandStoresTheNameAndKeepsTheSizeInBounds) {
  QTemporaryDir folder;
  // The settings file goes to a temporary folder, so the stored font name can be read back without
  // touching real settings.
  state.files.settings_file = (folder.path() + "/settings.ini").toStdString();
  show_view(state, *window, kViewPressureTime);
  std::optional<QFont> answer;
  window->choose_font = [&](const QFont&, FontChoice kind) {
    EXPECT_EQ(kind, FontChoice::Diagram);
    return answer;
  };
  // The first answer is empty, standing for Cancel, so the diagram font name stays as the fixture
  // set it.
  window->action("afonts")->trigger();
  EXPECT_EQ(state.engine.view.diagram_font_name, "DejaVu Sans");
  QFont serif("DejaVu Serif");
  serif.setPointSizeF(72.0);
  serif.setItalic(true);
  answer = serif;
  window->action("afonts")->trigger();
  EXPECT_EQ(state.engine.view.diagram_font_name, "DejaVu Serif");
  EXPECT_TRUE(window->diagram()->model().font_italic);
  // 640 x 420 less the menu: the smaller side over 400 twips.
  const double largest = std::max(8.0, std::round(std::min(window->diagram()->width(), window->diagram()->height()) * 15.0 / 400.0));
  EXPECT_EQ(window->diagram()->model().font_points, largest);
  std::ifstream in(state.files.settings_file);
  const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(stored.find("pict_font_nam=DejaVu Serif"), std::string::npos);
}

// The axis colours: white is never taken.
TEST_F(ResultsWindowTest, AxisColoursIgnoreWhite) {
  show_view(state, *window, kViewPressureVelocityTime);
  // The chosen colour is stored as 0xBBGGRR: red 0, green 128, blue 128 give 0x808000.
  std::optional<QColor> answer = QColor(0, 128, 128);
  window->choose_color = [&](const QColor&) { return answer; };
  window->action("ax_l")->trigger();
  EXPECT_EQ(state.engine.view.left_axis_color, 0x808000u);
  EXPECT_EQ(window->diagram()->model().left_axis.color, 0x808000u);
  // White is refused, so the right axis keeps the 0x800000 it held; an empty answer leaves the
  // left axis as it was too.
  answer = QColor(Qt::white);
  window->action("ax_r")->trigger();
  EXPECT_EQ(state.engine.view.right_axis_color, 0x800000u);
  answer = std::nullopt;
  window->action("ax_l")->trigger();
  EXPECT_EQ(state.engine.view.left_axis_color, 0x808000u);
}


// The Excel item, where the settings show it, is for tables with valid
// results: the table goes into a new workbook in the user's documents, which
// the desktop opens; where nothing opens it, the user is told where it is.
TEST_F(ResultsWindowTest, ExcelItemSavesTheTableAsAWorkbookAndOpensIt) {
  QAction* excel = window->action("toexcel");
  QMenu* output = window->action("C_copy")->menu();
  show_view(state, *window, kViewShotTable);
  // The item is hidden until the settings switch it on, and shows after the next refresh.
  EXPECT_FALSE(excel->isVisible());
  state.engine.view.excel_menu_on = true;
  show_view(state, *window, kViewPressureTime);
  EXPECT_TRUE(excel->isVisible());
  // Emitting aboutToShow runs the menu's enabling step without opening the popup; in a diagram
  // view the item is disabled.
  emit output->aboutToShow();
  EXPECT_FALSE(excel->isEnabled());  // a diagram

  std::vector<std::string> opened;
  bool opens = true;
  // Records each workbook path; the returned flag says whether the desktop opened it.
  window->open_workbook = [&](const std::string& path) {
    opened.push_back(path);
    return opens;
  };
  show_view(state, *window, kViewShotTable);
  emit output->aboutToShow();
  ASSERT_TRUE(excel->isEnabled());
  // Other tests of this program may have left workbooks in the same home folder.
  const QString folder = QDir::homePath() + "/Documents/Dravenhol";
  // Counts files first, so the check after two exports looks for exactly two more rather than an
  // empty folder.
  const qsizetype files_before = QDir(folder).entryList(QDir::Files).size();
  excel->trigger();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_TRUE(QString::fromStdString(opened[0]).startsWith(folder + "/Dravenhol ")) << opened[0];
  const XlsxBook book(opened[0]);
  EXPECT_EQ(book.sheet_names(), (std::vector<std::string>{"Dravenhol > Excel Results", "Dravenhol > Excel Graph"}));
  const std::string sheet = book.part("xl/worksheets/sheet1.xml");
  // Row 1 holds the headings and course point 0 starts on row 2, so point k lies on row k + 2;
  // travel in metres is times 1000 to match the mm heading.
  const std::string last_row = std::to_string(state.engine.course.last_point_index + 2);
  EXPECT_EQ(book.cell(sheet, "A1").value, "X (mm)");
  EXPECT_DOUBLE_EQ(std::stod(book.cell(sheet, "A" + last_row).value),
                   state.engine.course.travel_m[state.engine.course.last_point_index] * 1000.0);
  EXPECT_NE(book.part("xl/charts/chart1.xml").find("<c:scatterChart>"), std::string::npos);

  // Nothing opens it: the message names the file, which is a new one.
  opens = false;
  // When nothing opens the workbook, a second, distinct file is written and the one message
  // contains its path.
  excel->trigger();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_NE(opened[1], opened[0]);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_NE(notifier.messages[0].text.find(opened[1]), std::string::npos) << notifier.messages[0].text;
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), files_before + 2);

  // Stale results: the item is disabled as the menu opens.
  state.engine.results_valid = false;
  emit output->aboutToShow();
  EXPECT_FALSE(excel->isEnabled());
}


// The free diagram: its dialog (first opened at bullet travel over bullet
// travel, later with the last choice), the diagram of the choice in every
// redraw until the standard diagram comes back.
TEST_F(ResultsWindowTest, FreeDiagramOfTheDialogsChoiceUntilTheStandardDiagram) {
  // The English texts are loaded and applied to the window, so the dialog title, button label and
  // axis title below come from them.
  set_language_file(state.texts, std::string(DRAVENHOL_SOURCE_DIR) + "/lan/dh_english.lan");
  read_language_texts(state.texts);
  window->set_texts();
  window->resize(720, 480);
  show_view(state, *window, kViewPressureTravel);
  EXPECT_TRUE(window->action("refaxis")->isVisible());
  EXPECT_FALSE(window->action("newpic")->isVisible());
  ASSERT_TRUE(window->action("moregraph")->isEnabled());
  std::vector<std::pair<int, int>> opened_with;
  // Replaces running the dialog: the hook records the x and y choice it opens with, then picks x
  // button 1 and y button 4 as the user would.
  window->show_free_diagram_dialog = [&](FreeDiagramDialog& dialog) {
    opened_with.emplace_back(dialog.x_quantity(), dialog.y_quantity());
    EXPECT_EQ(dialog.windowTitle(), "Dravenhol - Free diagram");
    EXPECT_EQ(dialog.y_button(4)->text(), "Burnt &powder (%)");
    dialog.x_button(1)->setChecked(true);
    dialog.y_button(4)->setChecked(true);
    screenshot(dialog, "free_diagram_dialog");
  };
  // The free diagram now shows the choice: time in ms against burnt powder up to 100, and the item
  // back to the standard diagram appears.
  window->action("moregraph")->trigger();
  const DiagramModel& m = window->diagram()->model();
  EXPECT_TRUE(m.free_diagram);
  EXPECT_EQ(m.x_axis.unit, "ms");
  EXPECT_EQ(m.left_axis.title, "Burnt powder");
  EXPECT_EQ(m.left_axis.top, 100.0);
  EXPECT_TRUE(window->action("newpic")->isVisible());
  EXPECT_FALSE(window->action("refaxis")->isVisible());
  EXPECT_EQ(state.engine.view.optional_diagram_x, 1);
  EXPECT_EQ(state.engine.view.optional_diagram_y, 4);
  screenshot(*window, "free_diagram");

  // The zone toggle redraws the free diagram; the dialog opens again as it was left.
  window->action("shozone")->trigger();
  EXPECT_TRUE(window->diagram()->model().free_diagram);
  window->action("moregraph")->trigger();
  EXPECT_EQ(opened_with, (std::vector<std::pair<int, int>>{{0, 0}, {1, 4}}));

  // The standard-diagram item ends the free diagram and swaps the two items' visibility back.
  window->action("newpic")->trigger();
  EXPECT_FALSE(window->diagram()->model().free_diagram);
  EXPECT_FALSE(window->action("newpic")->isVisible());
  EXPECT_TRUE(window->action("refaxis")->isVisible());
  // A view item leaves the free diagram as well.
  window->action("moregraph")->trigger();
  // A view item also clears the shared flag, so later redraws draw the standard view.
  window->action("weg_vel")->trigger();
  EXPECT_FALSE(state.engine.view.optional_diagram_shown);
  EXPECT_FALSE(window->diagram()->model().free_diagram);
}

// OK, Enter and Escape close the dialog, each applying the choice; it has no close box.
TEST_F(ResultsWindowTest, FreeDiagramDialogClosesOnlyByApplyingItsChoice) {
  expect_modal("FormGset");
  show_view(state, *window, kViewPressureTime);
  for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
    state.engine.view.optional_diagram_shown = false;
    // The timer fires inside the dialog's own event loop and sends the key to its focused widget,
    // so trigger returns only after the dialog has closed.
    QTimer::singleShot(50, [key] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(modal->focusWidget() ? modal->focusWidget() : modal, &press);
      }
    });
    window->action("moregraph")->trigger();
    // The flag was cleared before each round, so it is true again only if this key applied the
    // choice.
    EXPECT_TRUE(state.engine.view.optional_diagram_shown) << key;
    EXPECT_TRUE(window->diagram()->model().free_diagram) << key;
  }
  // The window keeps the dialog after it closes, which lets its window flags and default button be
  // checked here.
  FreeDiagramDialog* dialog = window->free_diagram_dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(dialog->ok_button()->isDefault());
}

}  // namespace
}  // namespace dravenhol::test
