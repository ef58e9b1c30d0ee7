/*
 * Builds the free diagram's model from one X and one Y quantity chosen by index. The current run
 * and, when a comparison curve holds a saved course, the kept run are both packed into Run records
 * of the same shape, so every later step treats them alike. Each axis value is (array + offset),
 * squared or not, times a factor. The y maximum comes from both runs, and pressures follow their
 * own rule. The model then gets the axes, a solid current curve, a dotted kept curve, pressure
 * limits, course markers and the legend.
 */
#include "results/free_diagram.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "base/language.h"
#include "base/window_texts.h"
#include "engine/comparison_curve.h"
#include "engine/current_load.h"
#include "engine/engine_state.h"

namespace dravenhol {
namespace {

// Acceleration in g from a force in N and a mass in kg.
constexpr double kGPerMetrePerSecond2 = 0.102;

// One run in the letters of the quantity tables: its arrays and the load
// values its quantities derive from.
struct Run {
  // Non-owning views of the run's arrays, so a Run is valid only while the engine state or
  // comparison curve it was filled from is alive.
  std::span<const double> travel, time, velocity, pressure, base, burnt;
  // Index of the run's last computed point; points after it are never drawn and last_travel reads
  // the travel here.
  int last = 0;
  int time_first = 0;
  double time_start_s = 0.0;  // t_a, negative
  double charge_kg = 0.0, bullet_kg = 0.0, gun_kg = 0.0, moved_kg = 0.0;
  double bore_m2 = 0.0, free_volume_m3 = 0.0, barrel_m = 0.0;
  double peak_pa = 0.0, peak_base_pa = 0.0, muzzle_mps = 0.0;
  double bullet_grains = 0.0;

  // Any index outside the array, including a negative last, yields 0.0 instead of reading past the
  // span.
  double at(std::span<const double> a, int i) const {
    return i >= 0 && i < static_cast<int>(a.size()) ? a[static_cast<std::size_t>(i)] : 0.0;
  }
  double last_travel() const { return at(travel, last); }
};

Run current_run(const EngineState& e) {
  Run r;
  r.travel = e.course.travel_m;
  r.time = e.course.time_s;
  r.velocity = e.course.velocity_mps;
  r.pressure = e.course.pressure_pa;
  r.base = e.course.base_pressure_pa;
  r.burnt = e.course.burnt_fraction;
  r.last = e.course.last_point_index;
  r.time_first = e.course.time_axis_first_index;
  r.time_start_s = e.summary.time_axis_start_s;
  const RunInputs& in = e.load.run;
  r.charge_kg = in.charge_mass_kg;
  r.bullet_kg = in.bullet_mass_kg;
  r.gun_kg = e.load.gun_mass_kg;
  r.moved_kg = in.fictitious_mass_kg;
  r.bore_m2 = in.bore_area_m2;
  r.free_volume_m3 = in.free_volume_m3;
  // Inches to millimetres, then to metres, so the barrel axes can compare it with travel in
  // metres.
  r.barrel_m = e.load.barrel_length_in * kMmPerInch / 1000.0;
  r.peak_pa = e.summary.peak_pressure_pa;
  r.peak_base_pa = e.summary.max_base_pressure_pa;
  r.muzzle_mps = e.summary.muzzle_velocity_mps;
  r.bullet_grains = e.load.bullet_mass_grains;
  return r;
}

// The saved course stores the charge in grains and no moved mass, so both are rebuilt here. The
// moved mass is charge × saved factor + bullet, where the current run reads it straight from its
// inputs.
Run kept_run(const ComparisonCurve& c) {
  Run r;
  r.travel = c.saved_course_travel_m;
  r.time = c.saved_course_time_s;
  r.velocity = c.saved_course_velocity_mps;
  r.pressure = c.saved_course_pressure_pa;
  r.base = c.saved_course_base_pressure_pa;
  r.burnt = c.saved_course_burnt_fraction;
  r.last = c.saved_last_point_index;
  r.time_first = c.saved_time_axis_first_index;
  r.time_start_s = c.saved_time_axis_start_s;
  r.charge_kg = c.saved_charge_mass_grains / kGrainsPerKilogram;
  r.bullet_kg = c.saved_bullet_mass_kg;
  r.gun_kg = c.saved_gun_mass_kg;
  r.moved_kg = r.charge_kg * c.saved_sebert_factor + r.bullet_kg;
  r.bore_m2 = c.saved_bore_area_m2;
  r.free_volume_m3 = c.saved_free_volume_m3;
  r.barrel_m = c.saved_barrel_length_m;
  r.peak_pa = c.saved_peak_pressure_pa;
  r.peak_base_pa = c.saved_max_base_pressure_pa;
  r.muzzle_mps = c.saved_muzzle_velocity_mps;
  // Grains come from the saved kilograms, because energy quantities 5 and 6 scale by grains.
  r.bullet_grains = c.saved_bullet_mass_kg * kGrainsPerKilogram;
  return r;
}

// The x values of a run: (array + offset) x factor.
CourseAxis x_values(const Run& r, int x) {
  CourseAxis a;
  a.last = r.last;
  // Time: the offset −t_a moves the start to 0 in ms, e.g. t_a = −0.002 s and raw 0.001 s give
  // (0.001 + 0.002) × 1000 = 3 ms. first = time_first drops the points before the time axis
  // starts. Barrel axes: with a 0.6 m barrel and 0.5 m last travel, the offset is 0.1 m, so the
  // muzzle point lands at 600 mm.
  switch (x) {
    case 1:
      a.x = r.time;
      a.offset = -r.time_start_s;
      a.factor = 1000.0;
      a.first = r.time_first;
      break;
    case 2: a.x = r.travel; a.factor = kInchesPerMetre; break;
    case 3: a.x = r.burnt; a.factor = 100.0; break;
    // The barrel-length axes shift the travel so that the muzzle lands at the barrel length.
    case 4: a.x = r.travel; a.offset = r.barrel_m - r.last_travel(); a.factor = 1000.0; break;
    case 5: a.x = r.travel; a.offset = r.barrel_m - r.last_travel(); a.factor = kInchesPerMetre; break;
    default: a.x = r.travel; a.factor = 1000.0; break;
  }
  return a;
}

// The y values of a run: ((array + offset) ^ exponent) x factor, in axis units.
struct YValues {
  std::span<const double> y;
  double factor = 1.0;
  double offset = 0.0;
  int exponent = 1;
};

// Braced returns fill YValues in field order (y, factor, offset, exponent), so {r.time, 1000.0,
// -r.time_start_s} sets a factor and an offset and leaves the exponent at 1.
YValues y_values(const Run& r, int y, double pressure_unit_factor) {
  const double half_charge = 0.5 * r.charge_kg;
  switch (y) {
    case 1: return {r.time, 1000.0, -r.time_start_s};
    case 2: return {r.velocity};
    case 3: return {r.pressure, pressure_unit_factor / 1e6};
    case 4: return {r.burnt, 100.0};
    // Energy grows with the square of velocity: exponent 2 squares v, then grains over the unit
    // constant scales it.
    case 5: return {r.velocity, r.bullet_grains / kGrainMpsSquaredPerJoule, 0.0, 2};
    case 6: return {r.velocity, r.bullet_grains / kGrainMpsSquaredPerFootPound, 0.0, 2};
    case 7: return {r.pressure, 1.0 / kPaPerPsi};
    case 8: return {r.velocity, kFeetPerMetre};
    // Pressure × bore area is the force on the bullet; dividing by the moved mass and scaling by
    // kGPerMetrePerSecond2 gives g.
    case 9: return {r.pressure, r.bore_m2 * kGPerMetrePerSecond2 / r.moved_kg};
    case 10: return {r.pressure, r.bore_m2 * kGPerMetrePerSecond2 / (half_charge + r.gun_kg)};
    // Weapon velocity by momentum balance: bullet velocity × (half charge + bullet) / (half charge
    // + gun).
    case 11: return {r.velocity, (half_charge + r.bullet_kg) / (half_charge + r.gun_kg)};
    // The weapon's travel divides by the whole moving mass.
    case 12: return {r.travel, 1000.0 * (half_charge + r.bullet_kg) / (r.charge_kg + r.bullet_kg + r.gun_kg)};
    // Combustion space = (travel + free volume / bore) × bore × 1e6 in cm³. Bore 5e-5 m² and free
    // volume 3e-6 m³ give an offset of 0.06 m, so at travel 0 it is 0.06 × 5e-5 × 1e6 = 3 cm³.
    case 13: return {r.travel, r.bore_m2 * 1e6, r.free_volume_m3 / r.bore_m2};
    case 14: return {r.base, pressure_unit_factor / 1e6};
    case 15: return {r.base, 1.0 / kPaPerPsi};
    default: return {r.travel, 1000.0};
  }
}

// The offset is added before squaring, matching the formula above YValues.
double y_value(const YValues& v, double raw) {
  const double base = v.offset + raw;
  return (v.exponent == 2 ? base * base : base) * v.factor;
}

// The axis maximum a run asks for; the pressures go by the pressure rule instead.
double run_maximum(const Run& r, int y, const YValues& v) {
  switch (y) {
    case 0:
    case 12:
    case 13: return y_value(v, r.last_travel());
    // Time takes |t_a| in ms, the same end the x time axis uses, rather than a value traced
    // through the array.
    case 1: return std::fabs(r.time_start_s) * 1000.0;
    case 2:
    case 5:
    case 6:
    case 8:
    case 11: return y_value(v, r.muzzle_mps);
    case 9:
    case 10: return y_value(v, r.peak_pa);
    // Pressures (3, 7, 14, 15) and burnt fraction (4) land here with 0; the y-axis lambda gives
    // each of them its own scale.
    default: return 0.0;
  }
}

bool is_pressure(int y) { return y == 3 || y == 7 || y == 14 || y == 15; }
bool is_psi(int y) { return y == 7 || y == 15; }

// The peak the pressure axis must reach, in Pa: the larger of the runs' peaks,
// or the permitted pressure when its line is to be shown and lies above.
double pressure_axis_peak_pa(int y, const Run& now, const Run* saved, const CurrentLoad& load, bool limit_line) {
  // Quantities 14 and 15 are bullet-base pressure and use the base peak; the other pressure
  // quantities use the chamber peak.
  const auto peak = [y](const Run& r) { return y >= 14 ? r.peak_base_pa : r.peak_pa; };
  double pa = peak(now);
  if (saved && peak(*saved) > pa) pa = peak(*saved);
  const double permitted_pa = load.max_permitted_pressure_mpa * 1e6;
  if (limit_line && permitted_pa > pa) pa = permitted_pa;
  return pa;
}

std::vector<DiagramPoint> points_of(const CourseAxis& x, int first, const YValues& v) {
  std::vector<DiagramPoint> out;
  // Points stop at the shorter of the two arrays and at the axis's last index. A negative first
  // starts at 0, and a first beyond last gives an empty curve.
  const int size = static_cast<int>(std::min(x.x.size(), v.y.size()));
  const int last = std::min(x.last, size - 1);
  for (int i = std::max(first, 0); i <= last; ++i) {
    out.push_back({x.at(i), y_value(v, v.y[static_cast<std::size_t>(i)])});
  }
  return out;
}

// title is a pointer to a LanguageTexts member, so the static tables can name a text that is read
// from the texts passed in each call.
struct Titles {
  const char* unit;
  const std::string LanguageTexts::*title;
};

}  // namespace

DiagramModel build_free_diagram_model(const EngineState& engine, int x_quantity, int y_quantity,
                                      const LanguageTexts& texts, const DiagramExtras& extras) {
  // Out-of-range indices fall back to quantity 0 rather than reading outside the title and end
  // tables.
  const int xq = x_quantity >= 0 && x_quantity < kFreeDiagramXQuantities ? x_quantity : 0;
  const int yq = y_quantity >= 0 && y_quantity < kFreeDiagramYQuantities ? y_quantity : 0;
  DisplayUnits units = engine.units;
  set_display_units(units);
  const ViewSettings& view = engine.view;
  // A non-positive factor would zero or flip every pressure, so 1 is used instead.
  const double puf = units.pressure_unit_factor > 0.0 ? units.pressure_unit_factor : 1.0;
  const ComparisonCurve* cmp = extras.comparison;
  // A comparison curve without a saved course counts as no kept run; saved stays an empty Run and
  // is read only when kept.
  const bool kept = cmp != nullptr && cmp->saved_course_exists;
  const Run now = current_run(engine);
  const Run saved = kept ? kept_run(*cmp) : Run{};

  DiagramModel m;
  m.view_mode = view.view_mode;
  m.free_diagram = true;
  m.caption = join_title(engine.program_title, texts.diagram_caption_text);
  m.font_name = view.diagram_font_name;
  m.font_bold = view.diagram_font_bold;
  m.font_italic = view.diagram_font_italic;
  m.peak_pressure_pa = engine.summary.peak_pressure_pa;
  m.margin_pressure_factor = puf;
  m.comparison_kept = kept;
  m.legend_rows_reserved = kept ? 2 : 1;
  m.left_frame_line = m.right_frame_line = true;
  m.frame_lines_black = true;

  // The x axis: from 0 to the current run's end.
  static const Titles kXTitles[kFreeDiagramXQuantities] = {
      {"mm", &LanguageTexts::travel_axis_title_text},       {"ms", &LanguageTexts::time_axis_title_text},
      {"in.", &LanguageTexts::travel_axis_title_text},      {"%", &LanguageTexts::burnt_fraction_title_text},
      {"mm", &LanguageTexts::barrel_length_label_text},     {"in.", &LanguageTexts::barrel_length_label_text}};
  // Indexed like kXTitles. Every end comes from the current run or the load, never from the kept
  // run, so a longer kept curve can run past the axis.
  const double x_end[kFreeDiagramXQuantities] = {now.last_travel() * 1000.0,
                                                 -now.time_start_s * 1000.0,
                                                 engine.load.bullet_travel_mm / kMmPerInch,
                                                 now.at(now.burnt, now.last) * 100.0,
                                                 engine.load.barrel_length_in * kMmPerInch,
                                                 engine.load.barrel_length_in};
  const std::string& x_title = texts.*kXTitles[xq].title;
  m.x_axis = xq == 1 ? make_time_axis(x_end[xq], x_title) : make_x_axis(x_end[xq], 0.0, kXTitles[xq].unit, x_title);
  // One read-out rule for every x quantity.
  m.x_axis.readout_format = readout_format(m.x_axis.step_exponent, 3);

  // The y axis: the same scale on both sides, the title on the left.
  static const Titles kYTitles[kFreeDiagramYQuantities] = {
      {"mm", &LanguageTexts::travel_axis_title_text},
      {"ms", &LanguageTexts::time_quantity_title_text},
      {"m/s", &LanguageTexts::velocity_label_text},
      {nullptr, &LanguageTexts::pressure_axis_title_text},
      {"%", &LanguageTexts::burnt_fraction_title_text},
      {"Joule", &LanguageTexts::bullet_energy_title_text},
      {"ft.lbs.", &LanguageTexts::bullet_energy_title_text},
      {"psi", &LanguageTexts::pressure_axis_title_text},
      {"fps", &LanguageTexts::velocity_label_text},
      {"g", &LanguageTexts::bullet_acceleration_title_text},
      {"g", &LanguageTexts::gun_acceleration_title_text},
      {"m/s", &LanguageTexts::gun_velocity_title_text},
      {"mm", &LanguageTexts::gun_travel_title_text},
      {"cm³", &LanguageTexts::combustion_space_title_text},
      {nullptr, &LanguageTexts::bullet_base_pressure_title_text},
      {"psi", &LanguageTexts::bullet_base_pressure_title_text}};
  // A null unit in the table (quantities 3 and 14) takes the name of the display pressure unit,
  // bar or MPa.
  const std::string left_unit = kYTitles[yq].unit ? kYTitles[yq].unit : units.pressure_unit_name;
  // The right axis shows the short "J" where the left shows "Joule"; every other quantity shows
  // the same unit on both sides.
  const std::string right_unit = yq == 5 ? "J" : left_unit;
  const YValues now_y = y_values(now, yq, puf);
  const YValues saved_y = kept ? y_values(saved, yq, puf) : YValues{};
  double maximum = run_maximum(now, yq, now_y);
  // The axis covers the larger of the two runs' maxima.
  if (kept && run_maximum(saved, yq, saved_y) > maximum) maximum = run_maximum(saved, yq, saved_y);
  const Color left = view.left_axis_color;
  // Called once per side with the same data, so both sides get the same scale; only the left draws
  // the grid.
  const auto y_axis = [&](const std::string& unit, const std::string& title, bool grid) {
    if (yq == 4) {
      // Always 0 to 100 % in steps of 10; the read-out follows the x step.
      DiagramYAxis a = make_y_axis_with_step(95.0, 10.0, 1, unit, title, grid, left);
      a.readout_format = readout_format(m.x_axis.step_exponent, 3);
      return a;
    }
    if (yq == 13) {
      // The step comes from the current run alone, even when the kept one reaches further.
      const DiagramYAxis own = make_y_axis(run_maximum(now, yq, now_y), unit, title, grid, left);
      // E.g. if the current run alone yields a step of 1 cm³, the axis reaches the kept run's
      // larger maximum in steps of 1 cm³.
      return make_y_axis_with_step(maximum, own.step, own.step_exponent, unit, title, grid, left);
    }
    if (is_pressure(yq)) {
      const double peak_pa =
          pressure_axis_peak_pa(yq, now, kept ? &saved : nullptr, engine.load, view.show_max_pressure_line);
      // bar and MPa share the step found in MPa.
      return is_psi(yq) ? make_y_axis(peak_pa / kPaPerPsi, unit, title, grid, left)
                        : make_y_axis(peak_pa * puf / 1e6, unit, title, grid, left, puf);
    }
    return make_y_axis(maximum, unit, title, grid, left);
  };
  m.left_axis = y_axis(left_unit, texts.*kYTitles[yq].title, true);
  m.right_axis = y_axis(right_unit, "", false);

  // The current run: for the time quantity from the first point time axes show.
  const CourseAxis now_x = x_values(now, xq);
  // A width below 1 is drawn as 1 px.
  const int width = std::max(1, view.curve_line_width);
  DiagramCurve current;
  // Time as y starts at time_first for any x quantity; other y quantities start at the x axis's
  // own first index.
  current.points = points_of(now_x, yq == 1 ? now.time_first : now_x.first, now_y);
  current.color = left;
  current.width_px = width;
  m.curves.push_back(std::move(current));

  // The limits appear only for pressure quantities with a positive permitted pressure, converted
  // from MPa to the axis unit: psi via kPsiPerMpa, otherwise via the display factor.
  if (is_pressure(yq) && engine.load.max_permitted_pressure_mpa > 0.0) {
    add_pressure_limits(m, engine.load.max_permitted_pressure_mpa * (is_psi(yq) ? kPsiPerMpa : puf),
                        view.show_pressure_zones, texts);
  }

  // Declared outside the branch so the pointer passed to add_course_markers below stays valid.
  CourseAxis saved_x;
  if (kept) {
    saved_x = x_values(saved, xq);
    DiagramCurve comparison;
    comparison.points = points_of(saved_x, saved_x.first, saved_y);
    comparison.color = extras.comparison_color;
    comparison.style = LineStyle::Dotted;
    comparison.comparison = true;
    m.curves.push_back(std::move(comparison));
  }
  add_course_markers(m, engine.course, now_x, kept ? &saved_x : nullptr, extras.run_succeeded, texts);

  m.legend.push_back({extras.legend_texts[0], left, LineStyle::Solid, width});
  if (kept) {
    // An empty second legend text falls back to the text stored with the comparison curve.
    const std::string& text = extras.legend_texts[1].empty() ? cmp->legend_text : extras.legend_texts[1];
    m.legend.push_back({text, extras.comparison_color, LineStyle::Dotted, 1});
  }
  return m;
}

}  // namespace dravenhol
