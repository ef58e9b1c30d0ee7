// The mouse on the results window's diagram: the read-out labels follow the
// pointer and show their numbers whole, the pointer and the highlight show
// where a click acts, an axis click asks for the goal seek once, and the
// popups open where the Parts of the picture say.
#include "results/diagram_readout_widget.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStandardPaths>
#include <filesystem>
#include <QPlainTextEdit>

#include "base/format.h"
#include "components/default_state.h"
#include "engine/checks.h"
#include "engine/goal_seek.h"
#include "engine/shot.h"
#include "gui_fixture.h"
#include "notice_answer.h"
#include "program/program_state.h"
#include "recording_notifier.h"
#include "results/diagram_widget.h"
#include "results/results_window.h"
#include "shell/main_window.h"
#include "shell/startup_window.h"

namespace dravenhol::test {
namespace {

class DiagramReadoutTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    EngineState& e = state.engine;
    e.view.diagram_font_name = "DejaVu Sans";
    e.view.table_font_name = "DejaVu Sans Mono";
    set_starting_load(e, notifier);
    check_cartridge_input(e, notifier, state.texts);
    convert_load_to_si_units(e.load, e.constants);
    check_charge_input(e, notifier, state.texts);
    ASSERT_TRUE(compute_shot(e.load, e.constants, e.run, e.course, e.summary, state.texts, ShotOptions{}).ok());
    e.results_valid = true;
    set_view_mode(e.view, kViewPressureTravel, e.results_valid);
    window = std::make_unique<ResultsWindow>(state, notifier);
    window->resize(640, 420);
    window->show();
    window->refresh();
    QApplication::processEvents();
  }
  void TearDown() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    window.reset();
    GuiFixture::TearDown();
  }

  DiagramWidget& picture() { return *window->diagram(); }
  const DiagramLayout& layout() { return picture().current_layout(); }
  QLabel& label(ReadoutLabel which) { return *window->readout()->label(which); }

  void send(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::NoButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, at, picture().mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&picture(), &event);
  }
  void move(QPointF at) { send(QEvent::MouseMove, at); }
  void click(QPointF at, Qt::MouseButton button) {
    move(at);
    send(QEvent::MouseButtonPress, at, button);
    send(QEvent::MouseButtonRelease, at, button);
  }
  // The number a label shows, its text whole inside the label.
  double shown(ReadoutLabel which) {
    QLabel& l = label(which);
    EXPECT_GE(l.contentsRect().width(), l.fontMetrics().horizontalAdvance(l.text())) << l.objectName().toStdString();
    EXPECT_GE(l.contentsRect().height(), l.fontMetrics().height()) << l.objectName().toStdString();
    EXPECT_TRUE(picture().rect().contains(l.geometry())) << l.objectName().toStdString();
    return read_leading_number(l.text().toStdString());
  }
  // A point of the left axis zone at a shown pressure.
  QPointF on_pressure_axis(double pressure) {
    const DiagramLayout& l = layout();
    return {l.plot.left * 0.75, l.y_of(AxisSide::Left, pressure)};
  }

  ProgramState state;
  RecordingNotifier notifier;
  std::unique_ptr<ResultsWindow> window;
};

TEST_F(DiagramReadoutTest, TheReadoutFollowsThePointer) {
  const DiagramLayout& l = layout();
  ASSERT_FALSE(l.empty);
  const double bar_per_px = 1.0 / l.left_scale;
  const double mm_per_px = 1.0 / l.x_scale;

  move({l.x_of(20), l.y_of(AxisSide::Left, 2000)});
  EXPECT_TRUE(label(kReadoutX).isVisible());
  EXPECT_TRUE(label(kReadoutLeft).isVisible());
  EXPECT_FALSE(label(kReadoutRight).isVisible());  // one quantity: no right read-out
  EXPECT_NEAR(shown(kReadoutX), 20, mm_per_px);
  EXPECT_NEAR(shown(kReadoutLeft), 2000, bar_per_px);
  EXPECT_EQ(picture().cursor().shape(), Qt::CrossCursor);
  EXPECT_EQ(label(kReadoutLeft).palette().color(QPalette::Window), QColor(Qt::white));

  move({l.x_of(45), l.y_of(AxisSide::Left, 3000)});
  EXPECT_NEAR(shown(kReadoutX), 45, mm_per_px);
  EXPECT_NEAR(shown(kReadoutLeft), 3000, bar_per_px);

  // On the pressure axis: up arrow, y1 yellow and bold.
  move(on_pressure_axis(3200));
  EXPECT_EQ(picture().cursor().shape(), Qt::UpArrowCursor);
  EXPECT_EQ(label(kReadoutLeft).palette().color(QPalette::Window), QColor(Qt::yellow));
  EXPECT_TRUE(label(kReadoutLeft).font().bold());
  EXPECT_NEAR(shown(kReadoutLeft), 3200, bar_per_px);
  EXPECT_NEAR(shown(kReadoutX), 0, mm_per_px);  // the travel at the axis, never negative

  // Straight on into the x axis zone: only its own label stays yellow, and
  // the pressure under the axis reads 0.
  move({l.plot.right - 5, (l.plot.bottom + l.readout.x_label_top) / 2});
  EXPECT_EQ(label(kReadoutX).palette().color(QPalette::Window), QColor(Qt::yellow));
  EXPECT_EQ(label(kReadoutLeft).palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_FALSE(label(kReadoutLeft).font().bold());
  EXPECT_NEAR(shown(kReadoutLeft), 0, bar_per_px);

  // The two quantities show the right axis too, where the velocity is read.
  window->switch_view = [this](int view) {
    set_view_mode(state.engine.view, view, state.engine.results_valid);
    window->refresh();
  };
  window->switch_view(kViewPressureVelocityTravel);
  const DiagramLayout& both = layout();
  move({both.x_of(20), both.y_of(AxisSide::Right, 500)});
  EXPECT_TRUE(label(kReadoutRight).isVisible());
  EXPECT_NEAR(shown(kReadoutRight), 500, 1.0 / both.right_scale);
  EXPECT_LT(label(kReadoutRight).geometry().right(), both.width);

  // Below the axis, above the legend: the labels go.
  move({both.x_of(20), both.readout.x_label_top + both.readout.label_height - 1});
  EXPECT_FALSE(label(kReadoutX).isVisible());
  EXPECT_FALSE(label(kReadoutLeft).isVisible());
}

TEST_F(DiagramReadoutTest, ThePressureAxisClickAsksForTheGoalSeekOnce) {
  std::vector<std::pair<double, int>> seeks;
  window->seek_goal = [&](double value, int kind) {
    seeks.emplace_back(value, kind);
    // The seek redraws and lets events through: the read-out stands still
    // and no second seek starts.
    EXPECT_TRUE(window->readout()->busy());
    const QString before = label(kReadoutLeft).text();
    move(on_pressure_axis(500));
    send(QEvent::MouseButtonPress, on_pressure_axis(500), Qt::LeftButton);
    EXPECT_EQ(label(kReadoutLeft).text(), before);
  };
  click(on_pressure_axis(3500), Qt::LeftButton);
  ASSERT_EQ(seeks.size(), 1u);
  EXPECT_EQ(seeks[0].second, kGoalPressure);
  EXPECT_DOUBLE_EQ(seeks[0].first, round_to_three_digits(shown(kReadoutLeft)));
  EXPECT_NEAR(seeks[0].first, 3500, 1.0 / layout().left_scale + 10);
  EXPECT_FALSE(window->readout()->busy());

  // A left click inside the plot seeks nothing.
  click({layout().x_of(20), layout().y_of(AxisSide::Left, 2000)}, Qt::LeftButton);
  EXPECT_EQ(seeks.size(), 1u);
}

TEST_F(DiagramReadoutTest, RightClicksOpenTheViewOptionsInsideAndTheColoursOutside) {
  const DiagramLayout& l = layout();
  click({l.plot.left, l.plot.bottom}, Qt::RightButton);  // the corner belongs to the plot
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->objectName(), "f7_option");
  popup->close();

  click({l.plot.left * 0.75, l.plot.bottom - 2}, Qt::RightButton);  // left margin below the axis zone
  popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->objectName(), "acolor");
  for (QAction* a : static_cast<QMenu*>(popup)->actions()) EXPECT_TRUE(a->isEnabled());
  popup->close();

  // The popup took the release: the next move still reads.
  send(QEvent::MouseButtonPress, {l.x_of(10), l.y_of(AxisSide::Left, 100)}, Qt::RightButton);
  QApplication::activePopupWidget()->close();
  move({l.x_of(30), l.y_of(AxisSide::Left, 1500)});
  EXPECT_NEAR(shown(kReadoutX), 30, 1.0 / l.x_scale);
}

TEST_F(DiagramReadoutTest, ALeftClickOnTheLegendLineRetypesIt) {
  std::vector<std::string> asked;
  window->ask_text = [&](const std::string&, const std::string& current) -> std::optional<std::string> {
    asked.push_back(current);
    return std::string("Retyped load");
  };
  const DiagramLayout& l = layout();
  const QPointF row(l.plot.left + 40, l.readout.x_label_top + l.readout.label_height + l.legend_line_height / 2);
  move(row);
  EXPECT_EQ(picture().cursor().shape(), Qt::IBeamCursor);
  click(row, Qt::RightButton);
  EXPECT_TRUE(asked.empty());
  click(row, Qt::LeftButton);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(state.legend_text, "Retyped load");
  // No kept run: the second row is no legend line.
  click({row.x(), row.y() + l.legend_line_height}, Qt::LeftButton);
  EXPECT_EQ(asked.size(), 1u);
}

// Without a valid result the table's hint shows the arrow and takes the focus.
TEST_F(DiagramReadoutTest, OverTheTablesHintThePointerIsAnArrow) {
  set_view_mode(state.engine.view, kViewShotTable, state.engine.results_valid);
  state.engine.results_valid = false;
  window->refresh();
  window->activateWindow();
  QWidget* viewport = window->table()->viewport();
  QMouseEvent over(QEvent::MouseMove, QPointF(20, 20), viewport->mapToGlobal(QPointF(20, 20)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &over);
  EXPECT_EQ(viewport->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(window->table()->hasFocus());
  state.engine.results_valid = true;
  QApplication::sendEvent(viewport, &over);
  EXPECT_EQ(viewport->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(DiagramReadoutTest, TheLabelsGoWhenAnotherWindowIsActivated) {
  window->activateWindow();
  QApplication::processEvents();
  move({layout().x_of(20), layout().y_of(AxisSide::Left, 2000)});
  ASSERT_TRUE(label(kReadoutX).isVisible());
  QWidget other;
  other.show();
  other.activateWindow();
  QApplication::processEvents();
  ASSERT_FALSE(window->isActiveWindow());
  EXPECT_FALSE(label(kReadoutX).isVisible());
  EXPECT_FALSE(label(kReadoutLeft).isVisible());
}

TEST_F(DiagramReadoutTest, TheLabelsGoWhenThePointerLeavesTheWindow) {
  move({layout().x_of(20), layout().y_of(AxisSide::Left, 2000)});
  ASSERT_TRUE(label(kReadoutX).isVisible());
  QCursor::setPos(window->mapToGlobal(QPoint(window->width() + 300, window->height() + 300)));
  QElapsedTimer waited;
  waited.start();
  while (label(kReadoutX).isVisible() && waited.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(label(kReadoutX).isVisible());
  EXPECT_FALSE(label(kReadoutLeft).isVisible());
  EXPECT_LT(waited.elapsed(), 1000);
}

// The whole road in the program: the starting load calculated, pressure
// over travel, a click on the pressure axis at 4000 bar; the goal seek finds
// the charge whose peak is the picked pressure and the charge window shows it.
class DiagramInTheProgram : public GuiFixture {};

TEST_F(DiagramInTheProgram, APressureAxisClickSetsTheChargeForThatPeak) {
  expect_modal("Form2");
  const std::filesystem::path user_folder =
      std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString()) /
      "Dravenhol";
  std::filesystem::remove_all(user_folder);
  NoticeAnswer answer("acceptiert");
  double charge_before = 0.0, charge_after = 0.0, picked = 0.0, peak_bar = 0.0;
  bool valid = false;
  std::string charge_box;
  StartOptions options;
  options.program_folder = std::filesystem::path(DRAVENHOL_PROGRAM_PATH).parent_path().string();
  options.started = [&](ProgramState& state, MainWindow& window) {
    EngineState& e = state.engine;
    ASSERT_TRUE(window.run_command("weg_press"));
    ASSERT_TRUE(window.run_command("rech"));
    ASSERT_TRUE(e.results_valid);
    charge_before = e.load.charge_mass_grains;
    auto* results = window.findChild<ResultsWindow*>("Form7");
    ASSERT_NE(results, nullptr);
    DiagramWidget& picture = *results->diagram();
    const DiagramLayout& l = picture.current_layout();
    ASSERT_FALSE(l.empty);
    const QPointF at(l.plot.left * 0.75, l.y_of(AxisSide::Left, 4000));
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
      QMouseEvent event(type, at, picture.mapToGlobal(at), button,
                        type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton,
                        Qt::NoModifier);
      if (type == QEvent::MouseButtonPress) picked = round_to_three_digits(read_leading_number(
                                                  results->readout()->label(kReadoutLeft)->text().toStdString()));
      QApplication::sendEvent(&picture, &event);
    }
    valid = e.results_valid;
    charge_after = e.load.charge_mass_grains;
    peak_bar = e.summary.peak_pressure_pa / 1e5;
    if (auto* grains = window.findChild<QLineEdit*>("MPgn")) charge_box = grains->text().toStdString();
    QTimer::singleShot(0, [] { QApplication::exit(0); });
  };
  run_program(gui_application(), options);
  EXPECT_NEAR(picked, 4000, 60);
  EXPECT_TRUE(valid);
  EXPECT_GT(charge_after, charge_before);  // the starting load peaks below 4000 bar
  EXPECT_NEAR(peak_bar, picked, 0.5);      // 0.05 MPa
  EXPECT_NEAR(read_leading_number(charge_box), charge_after, 0.05);
}

}  // namespace
}  // namespace dravenhol::test
