#include "results/free_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/comparison_curve.h"
#include "engine/engine_state.h"
#include "engine_fixture.h"
#include "fixed_pitch_measure.h"

namespace dravenhol::test {
namespace {

constexpr double kTwip = 1.0 / 15.0;

// The starting load computed, its texts tagged by their keys.
class FreeDiagram : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(checked_shot().ok());
    texts.travel_axis_title_text = "<fptravel>";
    texts.time_axis_title_text = "<fbulttim>";
    texts.time_quantity_title_text = "<ftime>";
    texts.burnt_fraction_title_text = "<fprocom>";
    texts.barrel_length_label_text = "<fcharge6>";
    texts.pressure_axis_title_text = "<fchp>";
    texts.bullet_energy_title_text = "<fbulegy>";
    texts.bullet_acceleration_title_text = "<fbulacc>";
    extras.legend_texts = {"Current load", ""};
  }
  DiagramModel model(int x, int y) const { return build_free_diagram_model(state, x, y, texts, extras); }
  const DiagramCurve& current(const DiagramModel& m) const { return m.curves.front(); }
  // Keeps the computed run and computes the load again with another charge.
  void keep_and_compute_with(double charge_grains) {
    save_comparison_curve(kept, state.course, state.summary, state.load, "Kept load");
    extras.comparison = &kept;
    state.load.charge_mass_grains = charge_grains;
    ASSERT_TRUE(checked_shot().ok());
  }

  DiagramExtras extras;
  ComparisonCurve kept;
};

TEST_F(FreeDiagram, XAxesRunFromZeroToTheCurrentRunsEnd) {
  const ShotCourse& c = state.course;
  const int last = c.last_point_index;
  const double t_a = state.summary.time_axis_start_s;
  const double barrel_in = state.load.barrel_length_in;
  const struct {
    int x;
    const char* unit;
    const char* title;
    double end;
    int first;
    double last_x;
  } cases[] = {
      {0, "mm", "<fptravel>", c.travel_m[last] * 1000.0, 0, c.travel_m[last] * 1000.0},
      {1, "ms", "<fbulttim>", -t_a * 1000.0, c.time_axis_first_index, (c.time_s[last] - t_a) * 1000.0},
      {2, "in.", "<fptravel>", state.load.bullet_travel_mm / 25.4, 0, c.travel_m[last] * 39.37},
      {3, "%", "<fprocom>", c.burnt_fraction[last] * 100.0, 0, c.burnt_fraction[last] * 100.0},
      // The barrel-length axes put the muzzle point at the barrel length.
      {4, "mm", "<fcharge6>", barrel_in * 25.4, 0, barrel_in * 25.4},
      {5, "in.", "<fcharge6>", barrel_in, 0, barrel_in * 25.4 / 1000.0 * 39.37},
  };
  for (const auto& k : cases) {
    const DiagramModel m = model(k.x, 0);
    EXPECT_TRUE(m.free_diagram);
    EXPECT_FALSE(m.standard_view);
    EXPECT_NEAR(m.x_axis.range, k.end, 1e-9 * k.end) << k.x;
    EXPECT_EQ(m.x_axis.unit, k.unit);
    EXPECT_EQ(m.x_axis.title, k.title);
    EXPECT_EQ(m.x_axis.offset, 0.0);
    EXPECT_EQ(m.x_axis.readout_format, readout_format(m.x_axis.step_exponent, 3));
    const DiagramCurve& curve = current(m);
    ASSERT_EQ(curve.points.size(), static_cast<std::size_t>(last - k.first + 1)) << k.x;
    EXPECT_NEAR(curve.points.back().x, k.last_x, 1e-9 * k.end) << k.x;
    // Y 0 is the travel in mm whatever the x quantity.
    EXPECT_NEAR(curve.points.back().y, c.travel_m[last] * 1000.0, 1e-9);
  }
  // The first opening: bullet travel over bullet travel, a straight rising line.
  const DiagramModel first = model(0, 0);
  for (const DiagramPoint& p : current(first).points) EXPECT_NEAR(p.y, p.x, 1e-9);
  // No button stands for a choice out of range: it is taken as 0.
  EXPECT_EQ(model(9, -1).x_axis.unit, "mm");
  EXPECT_EQ(model(9, -1).left_axis.title, "<fptravel>");
}

TEST_F(FreeDiagram, YAxesOfTheQuantities) {
  const ShotCourse& c = state.course;
  const ShotSummary& s = state.summary;
  const RunInputs& in = state.load.run;
  const int peak = c.peak_pressure_index;
  // Burnt fraction: 0 to 100 % in steps of 10, read out like the x axis.
  const DiagramModel burnt = model(1, 4);
  EXPECT_EQ(burnt.left_axis.step, 10.0);
  EXPECT_EQ(burnt.left_axis.top, 100.0);
  EXPECT_EQ(burnt.left_axis.readout_format, burnt.x_axis.readout_format);
  // Energy: "Joule" on the left with the title, "J" on the right without; the
  // muzzle value is v² x grains / 30860.
  const DiagramModel energy = model(0, 5);
  EXPECT_EQ(energy.left_axis.unit, "Joule");
  EXPECT_EQ(energy.right_axis.unit, "J");
  EXPECT_EQ(energy.left_axis.title, "<fbulegy>");
  EXPECT_EQ(energy.right_axis.title, "");
  EXPECT_EQ(energy.right_axis.top, energy.left_axis.top);
  const double muzzle_joule = s.muzzle_velocity_mps * s.muzzle_velocity_mps * state.load.bullet_mass_grains / 30860.0;
  EXPECT_NEAR(energy.left_axis.range, muzzle_joule, 1e-9 * muzzle_joule);
  // Bullet acceleration in g from the force on the bullet and the moved mass.
  const DiagramModel acceleration = model(0, 9);
  const double newton = c.pressure_pa[peak] * in.bore_area_m2;
  EXPECT_NEAR(current(acceleration).points[static_cast<std::size_t>(peak)].y,
              newton / in.fictitious_mass_kg / 9.80392, 1e-6 * newton / in.fictitious_mass_kg);
  EXPECT_EQ(acceleration.left_axis.unit, "g");
  // Velocity in fps and the combustion space in cm³ at the muzzle.
  EXPECT_NEAR(model(0, 8).left_axis.range, s.muzzle_velocity_mps * 3.280839895, 1e-9);
  const double space = (c.travel_m[c.last_point_index] * in.bore_area_m2 + in.free_volume_m3) * 1e6;
  EXPECT_NEAR(model(0, 13).left_axis.range, space, 1e-9 * space);
  EXPECT_EQ(model(0, 13).left_axis.unit, "cm³");
  for (int y = 0; y < kFreeDiagramYQuantities; ++y) {
    const DiagramModel m = model(0, y);
    EXPECT_TRUE(m.left_axis.usable()) << y;
    EXPECT_EQ(m.right_axis.step, m.left_axis.step) << y;
    EXPECT_TRUE(m.frame_lines_black);
  }
}

TEST_F(FreeDiagram, PressureAxisReachesThePermittedLineWhenItIsShown) {
  set_pressure_unit(state.units, false);  // bar
  const double peak_mpa = state.summary.peak_pressure_pa / 1e6;
  state.load.max_permitted_pressure_mpa = peak_mpa * 1.5;
  state.view.show_max_pressure_line = true;
  const DiagramModel bar = model(0, 3);
  EXPECT_EQ(bar.left_axis.unit, "bar");
  EXPECT_GT(bar.left_axis.top, peak_mpa * 1.5 * 10.0);
  ASSERT_EQ(bar.limit_lines.size(), 3u);
  EXPECT_NEAR(bar.limit_lines[0].value, peak_mpa * 1.5 * 10.0, 1e-9);
  const DiagramModel psi = model(0, 7);
  EXPECT_EQ(psi.left_axis.unit, "psi");
  EXPECT_NEAR(psi.limit_lines[0].value, peak_mpa * 1.5 * 145.032, 1e-6);
  EXPECT_GT(psi.left_axis.top, peak_mpa * 1.5 * 145.032);
  // With the line switched off the axis follows the peak; the base pressure
  // follows its own peak.
  state.view.show_max_pressure_line = false;
  EXPECT_NEAR(model(0, 3).left_axis.range, peak_mpa * 10.0, 1e-9);
  EXPECT_NEAR(model(0, 14).left_axis.range, state.summary.max_base_pressure_pa / 1e5, 1e-9);
  EXPECT_LT(model(0, 3).left_axis.top, peak_mpa * 1.5 * 10.0);
  // Only pressures get limit lines.
  EXPECT_TRUE(model(0, 2).limit_lines.empty());
}

TEST_F(FreeDiagram, WithAKeptRunTheYRangeCoversBothRuns) {
  const double kept_velocity = state.summary.muzzle_velocity_mps;
  keep_and_compute_with(60.0);  // the kept run is the faster one
  ASSERT_LT(state.summary.muzzle_velocity_mps, kept_velocity);
  for (int x = 0; x < kFreeDiagramXQuantities; ++x) {
    for (int y = 0; y < kFreeDiagramYQuantities; ++y) {
      const DiagramModel m = model(x, y);
      ASSERT_EQ(m.curves.size(), 2u);
      EXPECT_TRUE(m.curves[1].comparison);
      EXPECT_EQ(m.curves[1].style, LineStyle::Dotted);
      for (const DiagramCurve& curve : m.curves) {
        for (const DiagramPoint& p : curve.points) {
          ASSERT_LE(p.y, m.left_axis.top * (1.0 + 1e-9)) << "x " << x << " y " << y << (curve.comparison ? " kept" : "");
        }
      }
    }
  }
  EXPECT_NEAR(model(0, 2).left_axis.range, kept_velocity, 1e-9);
  // The x axis still ends at the current run's end.
  EXPECT_NEAR(model(0, 2).x_axis.range, state.course.travel_m[state.course.last_point_index] * 1000.0, 1e-9);
  // Only the kept run's muzzle is marked; both legend lines are there.
  const DiagramModel m = model(1, 3);
  ASSERT_EQ(m.markers.size(), 1u);
  EXPECT_EQ(m.markers[0].label, "M");
  ASSERT_EQ(m.legend.size(), 2u);
  EXPECT_EQ(m.legend[1].text, "Kept load");
  // Time over travel: the current curve starts where time axes start, the
  // kept one at its point 0.
  const DiagramModel time = model(0, 1);
  EXPECT_EQ(time.curves[0].points.size(),
            static_cast<std::size_t>(state.course.last_point_index - state.course.time_axis_first_index + 1));
  EXPECT_EQ(time.curves[1].points.size(), static_cast<std::size_t>(kept.saved_last_point_index + 1));
}

TEST_F(FreeDiagram, CombustionSpaceStepComesFromTheCurrentRun) {
  keep_and_compute_with(60.0);
  // The kept run gets the larger combustion space.
  kept.saved_free_volume_m3 = state.load.run.free_volume_m3 * 3.0;
  const DiagramModel both = model(0, 13);
  extras.comparison = nullptr;
  const DiagramModel alone = model(0, 13);
  EXPECT_EQ(both.left_axis.step, alone.left_axis.step);
  EXPECT_GT(both.left_axis.range, alone.left_axis.range);
  EXPECT_GT(both.left_axis.ticks.size(), alone.left_axis.ticks.size());
}

TEST_F(FreeDiagram, LaysOutLikeAStandardDiagramWithABlackFrame) {
  set_pressure_unit(state.units, true);
  const DiagramModel mpa = model(0, 2);
  const DiagramLayout l = layout_diagram(mpa, 800, 600, diagram_font_px(800, 600, kTwip), kTwip, fixed_pitch());
  ASSERT_FALSE(l.empty);
  EXPECT_TRUE(l.finite());
  EXPECT_FALSE(l.curves.empty());
  int black_sides = 0;
  for (const PlacedLine& line : l.lines) {
    const bool side = line.role == LineRole::Axis && line.x1 == line.x2;
    if (side) {
      EXPECT_EQ(line.color, kBlack);
      ++black_sides;
    }
  }
  EXPECT_EQ(black_sides, 2);
  // The margin counts the peak in the pressure unit: bar asks for one digit more.
  set_pressure_unit(state.units, false);
  const DiagramLayout bar =
      layout_diagram(model(0, 2), 800, 600, diagram_font_px(800, 600, kTwip), kTwip, fixed_pitch());
  EXPECT_GT(bar.plot.left, l.plot.left);
  // Degenerate masses and bore area: every coordinate stays finite.
  state.load.run.fictitious_mass_kg = 0.0;
  state.load.run.bore_area_m2 = 0.0;
  state.load.gun_mass_kg = 0.0;
  state.load.run.charge_mass_kg = 0.0;
  for (int y : {9, 10, 11, 12, 13}) {
    const DiagramLayout d = layout_diagram(model(0, y), 800, 600, 20, kTwip, fixed_pitch());
    EXPECT_TRUE(d.finite()) << y;
  }
}

}  // namespace
}  // namespace dravenhol::test
