// The burning-function plot without a toolkit: the curve Ba x f(z) over the
// burnt fraction z with its axes, the vivacity targets, the markers at z = 0
// and z1, the rate at z = 0.8 of the averages fit and the burnt fraction at
// the muzzle of a reference shot, laid out on a target of a given size in the
// diagrams' placed lines, curves, dots and texts. The results diagrams'
// painter draws it, so the screen, a bitmap and a printer share every number.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editors/burning_function_model.h"
#include "results/diagram_layout.h"

namespace dravenhol {

inline constexpr Color kBurningCurveBlue = 0xFF0000;   // the first part
inline constexpr Color kBurningCurveGreen = 0x008000;  // from z1 on
inline constexpr Color kBurningTargetRed = 0x0000FF;   // targets, the rate at 0.8
inline constexpr Color kBurningMuzzleMagenta = 0xFF00FF;

// The rate axis: 0 to step x (n + 1), always above its top value.
struct RateAxis {
  double step = 0.01;
  int n = 0;  // the last tick below the top is n x step
  double end() const { return step * (n + 1); }
};
// The step by the rate axis's top value (1.3 x the curve's largest point).
RateAxis rate_axis_for(double rate_axis_max);

// What one picture of the plot shows.
struct BurningPlotModel {
  std::array<double, kBurningCurvePoints> curve{};
  double z1 = 0.5;
  double rate_at_z1 = 0.0;
  double rate_axis_max = 0.0;
  // The vivacity targets (P/Pm, target); the averages plot shows none.
  std::vector<DiagramPoint> targets;
  // The averages plot's marker at z = 0.8.
  std::optional<double> rate_at_08;
  // The burnt fraction at the muzzle of a reference shot that succeeded.
  std::optional<double> muzzle_burnt_fraction;
  // While dragging: the curve under the mouse, thin and dotted over the
  // picture as it was at the mouse-down (axes and curve unchanged).
  std::optional<std::array<double, kBurningCurvePoints>> drag_curve;
  std::optional<double> drag_z1;
  std::optional<double> drag_rate_at_z1;

  std::string z_title;            // burning text 35
  std::string rate_title = "Ba* f(z)";
  std::string rate_second_title;  // burning text 8
};

// The model's picture of the editor's curve (targets and markers are the caller's).
BurningPlotModel burning_plot_model(const BurningModel& model);

struct BurningPlotLayout {
  // plot: the plot rectangle; x_scale: target units per unit of z;
  // left_scale: per unit of the rate; empty when there is no room.
  DiagramLayout drawing;
  RateAxis rate_axis;
  // Where the curve's first point and its point at z1 were marked; the mouse
  // is put there when a drag begins.
  DiagramPoint start_marker;
  DiagramPoint z1_marker;

  // z and the rate under a target position; none while nothing is laid out.
  std::optional<double> z_at(double x) const;
  std::optional<double> rate_at(double y) const;
};

// Lays the plot out on a width x height target with text of font_px. twip
// is the target units per twip. Every division is guarded: a zero size or a
// degenerate axis gives an empty layout without ticks or curves.
BurningPlotLayout layout_burning_plot(const BurningPlotModel& model, double width, double height, double font_px,
                                      double twip, const TextMeasure& measure);

}  // namespace dravenhol
