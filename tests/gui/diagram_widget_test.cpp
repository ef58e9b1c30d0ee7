#include "results/diagram_widget.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "base/language_file.h"
#include "components/default_state.h"
#include "components/load_title.h"
#include "engine/checks.h"
#include "engine/comparison_curve.h"
#include "engine/current_load.h"
#include "engine/engine_state.h"
#include "gui_fixture.h"
#include "pixel_count.h"
#include "recording_notifier.h"

namespace dravenhol::test {
namespace {

// The starting load computed as the calculate command does, with the English
// texts, so that the pictures show what a user sees.
class DiagramWidgetTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    set_language_file(texts, std::string(DRAVENHOL_SOURCE_DIR) + "/lan/dh_english.lan");
    read_language_texts(texts);
    set_starting_load(engine, notifier);
    set_startup_pressure_unit(engine.units);
    set_display_units(engine.units);
  }

  // The road of the calculate command for a load with the given charge.
  void compute(double charge_grains) {
    engine.load.charge_mass_grains = charge_grains;
    ASSERT_TRUE(check_cartridge_input(engine, notifier, texts).valid);
    convert_load_to_si_units(engine.load, engine.constants);
    ASSERT_TRUE(check_charge_input(engine, notifier, texts).valid);
    ASSERT_TRUE(compute_shot(engine.load, engine.constants, engine.run, engine.course, engine.summary, texts, {}).ok());
    extras.legend_texts[0] = build_load_title_line(engine.load, false, texts.title_oal_text).legend;
  }

  DiagramModel model(int view) const { return build_diagram_model(engine, view, texts, extras); }

  EngineState engine;
  LanguageTexts texts;
  RecordingNotifier notifier;
  DiagramExtras extras;
  const QSize size{800, 600};
};

TEST_F(DiagramWidgetTest, ZonesAreHatchedOnlyWhereThePermittedPressureIsGiven) {
  compute(73.0);
  const double limit_mpa = engine.load.max_permitted_pressure_mpa;
  ASSERT_GT(limit_mpa, 0);
  const DiagramModel m = model(kViewPressureTravel);
  const QImage image = render_standard_diagram(m, size);
  const DiagramLayout l = standard_diagram_layout(&image, size, m, 1.0);
  // Shown in bar: the limit in axis units.
  const double limit = limit_mpa * 10;
  auto band = [&](double fraction) {
    const int y = static_cast<int>(std::lround(l.plot.bottom - l.left_scale * limit * fraction));
    return QRect(QPoint(static_cast<int>(l.plot.left) + 2, y - 1), QPoint(static_cast<int>(l.plot.right) - 2, y + 1));
  };
  EXPECT_GT(count_in(image, band(0.80), is_yellow), 20);
  EXPECT_EQ(count_in(image, band(0.70), is_yellow), 0);
  EXPECT_EQ(count_in(image, band(0.925), is_yellow), 0);

  // Zones switched off, and a permitted pressure of 0 ("not given"): no hatch anywhere.
  engine.view.show_pressure_zones = false;
  EXPECT_EQ(count_in(render_standard_diagram(model(kViewPressureTravel), size), QRect(QPoint(0, 0), size), is_yellow),
            0);
  engine.view.show_pressure_zones = true;
  engine.load.max_permitted_pressure_mpa = 0;
  for (int view : {kViewPressureTravel, kViewPressureVelocityTime}) {
    const QImage none = render_standard_diagram(model(view), size);
    EXPECT_EQ(count_in(none, QRect(QPoint(0, 0), size), is_yellow), 0) << view;
    EXPECT_TRUE(standard_diagram_layout(&none, size, model(view), 1.0).zones.empty());
  }
}

TEST_F(DiagramWidgetTest, AKeptComparisonRunReservesASecondLegendRow) {
  compute(73.0);
  const DiagramModel alone = model(kViewPressureTravel);
  const QImage one = render_standard_diagram(alone, size);
  const DiagramLayout l1 = standard_diagram_layout(&one, size, alone, 1.0);

  ComparisonCurve kept;
  save_comparison_curve(kept, engine.course, engine.summary, engine.load, extras.legend_texts[0]);
  extras.comparison = &kept;
  compute(70.0);
  const DiagramModel both = model(kViewPressureTravel);
  const QImage two = render_standard_diagram(both, size);
  const DiagramLayout l2 = standard_diagram_layout(&two, size, both, 1.0);

  ASSERT_GT(l2.legend_line_height, 0);
  EXPECT_NEAR(l1.plot.bottom - l2.plot.bottom, l2.legend_line_height, 1e-6);
  // The x axis is drawn where the layout says, in both pictures.
  const int x = static_cast<int>((l1.plot.left + l1.plot.right) / 2);
  EXPECT_TRUE(is_black(one.pixel(x, static_cast<int>(l1.plot.bottom))));
  EXPECT_TRUE(is_black(two.pixel(x, static_cast<int>(l2.plot.bottom))));
  // The second row carries the kept run's green sample line and text; the
  // single-row picture has nothing green there.
  std::vector<const PlacedText*> rows;
  for (const PlacedText& t : l2.texts)
    if (t.role == TextRole::Legend) rows.push_back(&t);
  ASSERT_EQ(rows.size(), 2u);
  const QRect row2(QPoint(0, static_cast<int>(rows[1]->top)),
                   QPoint(size.width() - 1, static_cast<int>(rows[1]->top + rows[1]->height) - 1));
  EXPECT_GT(count_in(two, row2, is_dark_green), 30);
  EXPECT_EQ(count_in(one, row2, is_dark_green), 0);
  DiagramWidget widget;
  widget.resize(size);
  for (int view : {kViewPressureTravel, kViewPressureVelocityTime}) {
    widget.set_model(model(view));
    screenshot(widget, "diagram_kept_view" + std::to_string(view));
  }
  // The kept curve itself is drawn dotted in green inside the plot.
  const QRect plot(QPoint(static_cast<int>(l2.plot.left), static_cast<int>(l2.plot.top)),
                   QPoint(static_cast<int>(l2.plot.right), static_cast<int>(l2.plot.bottom) - 3));
  EXPECT_GT(count_in(two, plot, is_dark_green), 50);
}

TEST_F(DiagramWidgetTest, AllSixViewsRenderForTheStartingAndAnOverPressureLoad) {
  const struct {
    const char* name;
    double charge_grains;
    bool imperial;  // in., psi and fps, travel counted as barrel length
  } loads[] = {{"starting", 73.0, false}, {"overpressure", 80.0, false}, {"imperial", 73.0, true}};
  DiagramWidget widget;
  EXPECT_EQ(widget.objectName(), "Pict1");
  widget.resize(size);
  widget.show();
  for (const auto& load : loads) {
    engine.units.imperial_units = load.imperial;
    engine.view.axis_is_barrel_length = load.imperial;
    compute(load.charge_grains);
    if (load.charge_grains == 80.0) {
      ASSERT_GT(engine.summary.peak_pressure_pa, engine.load.max_permitted_pressure_mpa * 1e6);
    }
    for (int view = kViewPressureTravel; view <= kViewPressureVelocityTime; ++view) {
      widget.set_model(model(view));
      const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
      ASSERT_EQ(image.size(), size * widget.devicePixelRatioF());
      const DiagramLayout l = standard_diagram_layout(&image, size, widget.model(), 1.0);
      ASSERT_FALSE(l.empty) << view;
      ASSERT_TRUE(l.finite()) << view;
      const QRect plot(QPoint(static_cast<int>(l.plot.left) + 3, static_cast<int>(l.plot.top)),
                       QPoint(static_cast<int>(l.plot.right) - 3, static_cast<int>(l.plot.bottom) - 3));
      // The current curve in the left axis colour; the velocity of the
      // two-quantity views in the right axis colour.
      EXPECT_GT(count_in(image, plot, is_red), 100) << load.name << " view " << view;
      if (view % 3 == 0) {
        EXPECT_GT(count_in(image, plot, is_navy), 100) << load.name << " view " << view;
      }
      // Axis labels and titles are there.
      int labels = 0;
      for (const PlacedText& t : l.texts) labels += t.role == TextRole::XLabel || t.role == TextRole::YLabel;
      EXPECT_GE(labels, 8) << view;
      screenshot(widget, std::string("diagram_") + load.name + "_view" + std::to_string(view));
    }
  }
  // Over the permitted pressure the curve runs through the red zone, which is hatched.
  engine.units.imperial_units = false;
  engine.view.axis_is_barrel_length = false;
  compute(80.0);
  widget.set_model(model(kViewPressureTravel));
  const QImage image = widget.grab().toImage();
  const DiagramLayout l = standard_diagram_layout(&image, size, widget.model(), 1.0);
  ASSERT_EQ(l.zones.size(), 3u);
  const PlacedRect& red = l.zones[0];
  EXPECT_GT(count_in(image,
                     QRect(QPoint(static_cast<int>(l.plot.right) - 60, static_cast<int>(red.top) + 2),
                           QPoint(static_cast<int>(l.plot.right) - 4, static_cast<int>(red.bottom) - 2)),
                     is_red),
            5);
}

TEST_F(DiagramWidgetTest, ResizingRepaintsAtTheNewSize) {
  compute(73.0);
  DiagramWidget widget;
  widget.set_model(model(kViewPressureVelocityTime));
  for (const QSize s : {QSize(800, 600), QSize(500, 700), QSize(1200, 500)}) {
    widget.resize(s);
    const QImage image = widget.grab().toImage();
    ASSERT_EQ(image.size(), s * widget.devicePixelRatioF());
    const DiagramLayout l = standard_diagram_layout(&image, s, widget.model(), 1.0);
    // The x axis line sits where the layout for this size puts it.
    const int x = static_cast<int>((l.plot.left + l.plot.right) / 2);
    EXPECT_TRUE(is_black(image.pixel(x, static_cast<int>(l.plot.bottom)))) << s.width() << " x " << s.height();
    EXPECT_NEAR(l.plot.right, s.width() - l.plot.left, 1e-9);
    screenshot(widget, "diagram_size_" + std::to_string(s.width()) + "x" + std::to_string(s.height()));
  }
  widget.resize(227, 200);
  screenshot(widget, "diagram_smallest");
  // Without a model the picture is white, with the hint when one is given.
  widget.show_hint("No valid result");
  EXPECT_FALSE(widget.has_model());
  const QImage hint = widget.grab().toImage();
  EXPECT_GT(count_in(hint, QRect(0, 0, 200, 40), is_black), 10);
}

TEST_F(DiagramWidgetTest, LinesStaySharpOnAHighResolutionScreen) {
  compute(73.0);
  const DiagramModel m = model(kViewPressureTravel);
  for (double ratio : {1.0, 2.0}) {
    const QImage image = render_standard_diagram(m, size, ratio);
    ASSERT_EQ(image.size(), size * ratio);
    if (const char* dir = std::getenv("DRAVENHOL_SCREENSHOT_DIR"))
      image.save(QString(dir) + QString("/diagram_ratio%1.png").arg(ratio));
    const DiagramLayout l = standard_diagram_layout(&image, size, m, 1.0);
    // The 2-pixel x axis line covers exactly 2 x ratio device rows of pure
    // black: no smoothed grey edge.
    // Between two ticks, away from the grid lines.
    const double between = (m.x_axis.ticks[0].value + m.x_axis.ticks[1].value) / 2;
    const int x = static_cast<int>((l.plot.left + l.x_scale * between) * ratio);
    int black_rows = 0;
    int grey_rows = 0;
    for (int y = static_cast<int>((l.plot.bottom - 4) * ratio); y <= static_cast<int>((l.plot.bottom + 4) * ratio);
         ++y) {
      const QRgb c = image.pixel(x, y);
      if (is_black(c))
        ++black_rows;
      else if (qRed(c) < 230 && qRed(c) == qGreen(c) && qGreen(c) == qBlue(c))
        ++grey_rows;
    }
    EXPECT_EQ(black_rows, static_cast<int>(2 * ratio)) << ratio;
    EXPECT_EQ(grey_rows, 0) << ratio;
  }
}

}  // namespace
}  // namespace dravenhol::test
