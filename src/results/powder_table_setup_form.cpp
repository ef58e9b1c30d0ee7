/*
 * Keeps the powder-table set-up form's rules apart from its widgets. open() writes every box and
 * bar from EngineState and passes most texts back through box_changed, so the stored targets
 * become what the boxes show. The change, enter and leave handlers then store each edit at once.
 * Typed burning rates are held aside in typed_ba_min_ and typed_ba_max_ until a move of a bar by
 * the user clears them. ok() checks the typed or stored values against focus_limits and builds a
 * refusal message, and cancel() restores only the results-valid flag that open() kept.
 */
#include "results/powder_table_setup_form.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/format.h"
#include "base/language.h"
#include "base/results_flag.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"
#include "engine/engine_state.h"

namespace dravenhol {
namespace {

// Feet per metre: box_changed divides the fps text by it to store m/s, and focus_limits multiplies
// the m/s limits by it, so 2000 m/s allows about 6561.7 fps.
constexpr double kFpsPerMps = 3.280839895;
constexpr double kPaPerMpa = 1000000.0;

// Whole hundredths of a burning rate, rounded down; the 0.0001 keeps 0.29
// (28.999...) at 29.
// A stored rate from a settings or load file may be anything: held to what a
// bar can take.
int hundredths(double ba) {
  const double h = std::floor(ba * 100.0 + 0.0001);
  // NaN is the only value unequal to itself, so a NaN rate becomes bar value 0.
  if (!(h == h)) return 0;
  // Clamping before the cast keeps infinities and huge rates inside int range, so 1e12 becomes
  // 1000000000.
  return static_cast<int>(std::clamp(h, -1e9, 1e9));
}

double value_of(std::string_view text) { return read_leading_number(text); }

bool within(double value, EntryLimits limits) {
  // Single precision, as the boxes hold their limits.
  if (!fits_single(value)) return false;
  // Compared as a float, so a value equal to a box limit, which is itself held as a float, counts
  // as within.
  const float v = static_cast<float>(value);
  return limits.min <= v && v <= limits.max;
}

// "Lowest Ba:" and "a maximum pressure" alike end in one colon.
std::string named(std::string_view caption) {
  // Example: "Lowest Ba::" and "a maximum pressure" both come out with exactly one colon, as
  // "Lowest Ba:" and "a maximum pressure:".
  std::string_view c = trim_view(caption);
  while (!c.empty() && c.back() == ':') c.remove_suffix(1);
  return std::string(rtrim_view(c)) + ":";
}

}  // namespace

std::string_view setup_box_name(SetupBox box) {
  // Indexed by the enum's underlying value, so the order of kNames must follow SetupBox's
  // declaration order.
  static constexpr std::string_view kNames[kSetupBoxCount] = {
      "sugg_P(0)", "sugg_P(1)", "sugg_V(0)", "sugg_V(1)", "lratio", "lminratio", "hfill", "lowpress", "tbamin", "tbamax"};
  return kNames[static_cast<int>(box)];
}

// Example: with a unit factor of 1, so that MPa is shown, 1 MPa gives 1e6 / kPascalPerPsi, about
// 145 psi.
TwinConversion target_pressure_twin(double pressure_unit_factor, std::string_view pressure_format) {
  // metric unit x factor = psi
  return {kPaPerMpa / (kPascalPerPsi * pressure_unit_factor), std::string(pressure_format), "0", true};
}

TwinConversion target_velocity_twin() { return {1.0 / kFpsPerMps, "0", "0", true}; }

PowderTableSetupForm::PowderTableSetupForm(EngineState& state, Notifier& notifier)
    : state_(state), notifier_(notifier) {}

SetupOpening PowderTableSetupForm::open() {
  PowderTableSetup& p = state_.powder_table;
  const DisplayUnits& u = state_.units;
  // Saved before any box is filled, because filling the pressure boxes below clears the flag;
  // cancel() restores this earlier value.
  results_valid_at_open_ = state_.results_valid;
  SetupOpening o;
  o.pressure_unit_name = u.pressure_unit_name;
  o.search_mode = p.powder_table_search_mode;
  // Each filled box goes through box_changed, so the stored value becomes the rounded value that
  // the box shows.
  const auto fill = [&](SetupBox box, std::string text) {
    o.texts[static_cast<std::size_t>(box)] = std::move(text);
    box_changed(box, o.text(box));
  };

  // Storing through the metric box makes the results stale, as every pressure edit in box_changed
  // does.
  fill(SetupBox::pressure_metric, format_number(p.target_peak_pressure_mpa * u.pressure_unit_factor, u.pressure_format));
  // The psi box is written from the target its metric twin has just stored.
  o.texts[static_cast<std::size_t>(SetupBox::pressure_psi)] =
      format_number(p.target_peak_pressure_mpa * kPaPerMpa / kPascalPerPsi, "0");
  box_changed(SetupBox::pressure_metric, o.text(SetupBox::pressure_metric));
  // Only the fps box is filled and stored, so the target velocity becomes a whole number of fps
  // divided by kFpsPerMps; the m/s box only gets its text.
  const WholeVelocityTarget velocity = whole_velocity_target(p.target_muzzle_velocity_mps);
  fill(SetupBox::velocity_fps, format_number(velocity.fps, "0"));
  o.texts[static_cast<std::size_t>(SetupBox::velocity_mps)] = format_number(velocity.mps, "0");

  // Typed rates left from an earlier opening would otherwise reach ok().
  typed_ba_min_.reset();
  typed_ba_max_.reset();
  // The bars take their values first, then the powder file's range; a value
  // outside the range is brought to its nearer end and stored.
  int max_value = hundredths(p.powder_table_ba_max);
  // A placeholder that the stored minimum replaces just below; this first bar_moved call stores
  // the maximum in hundredths.
  int min_value = 0;
  if (auto push = bar_moved(true, max_value, min_value, BarMover::other_bar).other_bar_value) min_value = *push;
  min_value = hundredths(p.powder_table_ba_min);
  // A stored minimum above the maximum pushes the maximum up to it, so the window opens uncrossed:
  // minimum 60 with maximum 50 leaves both at 60.
  if (auto push = bar_moved(false, min_value, max_value, BarMover::other_bar).other_bar_value) max_value = *push;
  const int lowest = hundredths(p.powder_file_ba_min);
  // A file range given the wrong way round collapses to its lowest end, which keeps std::clamp's
  // bounds in order.
  const int highest = std::max(lowest, hundredths(p.powder_file_ba_max));
  // Example: both bars at 60 with a file range of 20 to 55. The maximum becomes 55, and bar_moved
  // pushes the minimum down to 55 as well.
  const int clamped_max = std::clamp(max_value, lowest, highest);
  if (clamped_max != max_value) {
    max_value = clamped_max;
    if (auto push = bar_moved(true, max_value, min_value, BarMover::other_bar).other_bar_value) min_value = *push;
  }
  const int clamped_min = std::clamp(min_value, lowest, highest);
  if (clamped_min != min_value) {
    min_value = clamped_min;
    if (auto push = bar_moved(false, min_value, max_value, BarMover::other_bar).other_bar_value) max_value = *push;
  }
  o.min_bar = {min_value, lowest, highest};
  o.max_bar = {max_value, lowest, highest};
  // The file's range is written back rounded to whole hundredths, and ba_typed relies on this when
  // it compares a typed rate against it.
  p.powder_file_ba_max = highest / 100.0;
  p.powder_file_ba_min = lowest / 100.0;

  // Written from the rates that bar_moved has just stored, not from the raw stored rates.
  o.texts[static_cast<std::size_t>(SetupBox::ba_max)] = ba_text(true);
  o.texts[static_cast<std::size_t>(SetupBox::ba_min)] = ba_text(false);
  fill(SetupBox::load_ratio, format_number(p.powder_table_load_ratio_percent, "0"));
  fill(SetupBox::min_load_ratio, format_number(p.powder_table_min_load_ratio_percent, "0"));
  fill(SetupBox::case_fill, format_number(p.powder_table_case_fill_percent, "0"));
  // Example: a factor of 0.9 gives 0.1 x 100.01 = 10.001, shown as 10, which box_changed stores
  // back as 1 - 10/100 = 0.9.
  fill(SetupBox::low_pressure, format_number((1.0 - p.powder_table_low_pressure_factor) * 100.01, "0"));
  return o;
}

EntryLimits PowderTableSetupForm::focus_limits(SetupBox box) const {
  const PowderTableSetup& p = state_.powder_table;
  const double unit = state_.units.pressure_unit_factor;
  const auto limits = [](double min, double max) { return EntryLimits{static_cast<float>(min), static_cast<float>(max)}; };
  switch (box) {
    case SetupBox::pressure_metric:
      // Scales 10 to 1500 MPa by the display unit factor, the same range ok() holds the target to.
      return limits(unit * 10.0, unit * 1500.0);
    case SetupBox::pressure_psi:
      // Rounded to whole psi, as open() writes the psi box with no decimals.
      return limits(std::round(1e7 / kPascalPerPsi), std::round(1.5e9 / kPascalPerPsi));
    case SetupBox::velocity_fps:
      return limits(150.0 * kFpsPerMps, 2000.0 * kFpsPerMps);
    case SetupBox::velocity_mps:
      return limits(150.0, 2000.0);
    case SetupBox::load_ratio:
    case SetupBox::case_fill:
      return limits(30.0, 140.0);
    case SetupBox::min_load_ratio:
      // The minimum loading ratio may reach up to the current loading ratio.
      return limits(29.0, p.powder_table_load_ratio_percent);
    case SetupBox::low_pressure:
      return limits(5.0, 50.0);
    case SetupBox::ba_min:
      // Each rate's limits stop at the other bar's stored rate, so a typed rate past the other bar
      // falls outside them, both here and in ok().
      return limits(p.powder_file_ba_min, std::min(p.powder_file_ba_max, p.powder_table_ba_max));
    case SetupBox::ba_max:
      return limits(std::max(p.powder_file_ba_min, p.powder_table_ba_min), p.powder_file_ba_max);
  }
  // Reached only for a value outside the enumerators, and gives zero limits.
  return {};
}

EntryLimits PowderTableSetupForm::typing_limits(SetupBox box) const {
  // The loading ratio may not be typed below the minimum loading ratio.
  if (box == SetupBox::load_ratio) {
    return {static_cast<float>(state_.powder_table.powder_table_min_load_ratio_percent), 140.0f};
  }
  return focus_limits(box);
}

void PowderTableSetupForm::box_changed(SetupBox box, std::string_view text) {
  PowderTableSetup& p = state_.powder_table;
  const double v = value_of(text);
  switch (box) {
    case SetupBox::pressure_metric:
    case SetupBox::pressure_psi:
      set_results_valid(state_.results_valid, false, notifier_);
      // With a zero unit factor the target keeps its old value instead of becoming infinite. The
      // psi box's pair also passes the metric text, so both cases divide by the same factor.
      if (state_.units.pressure_unit_factor != 0.0) p.target_peak_pressure_mpa = v / state_.units.pressure_unit_factor;
      break;
    case SetupBox::velocity_fps:
    case SetupBox::velocity_mps:
      // Both velocity boxes pass the fps box's text, so the fps value is always the one converted:
      // 2000 fps stores about 609.6 m/s.
      p.target_muzzle_velocity_mps = v / kFpsPerMps;
      break;
    case SetupBox::load_ratio:
      p.powder_table_load_ratio_percent = v;
      break;
    case SetupBox::min_load_ratio:
      p.powder_table_min_load_ratio_percent = v;
      break;
    case SetupBox::case_fill:
      p.powder_table_case_fill_percent = v;
      break;
    case SetupBox::low_pressure:
      set_results_valid(state_.results_valid, false, notifier_);
      // Example: a reduction of 10 % stores a factor of 0.9; ok() accepts reductions of 5 to 50 %.
      p.powder_table_low_pressure_factor = 1.0 - v / 100.0;
      break;
    case SetupBox::ba_min:
    case SetupBox::ba_max:
      // The burning-rate boxes store only through ba_typed and the bars.
      break;
  }
}

void PowderTableSetupForm::box_entered(SetupBox box, std::string_view text) {
  if (box == SetupBox::min_load_ratio) box_changed(box, text);
}

std::optional<std::string> PowderTableSetupForm::box_left(SetupBox box, std::string_view text) {
  switch (box) {
    case SetupBox::load_ratio:
    case SetupBox::case_fill:
    case SetupBox::low_pressure:
      box_changed(box, text);
      return std::nullopt;
    case SetupBox::min_load_ratio: {
      box_changed(box, text);
      const PowderTableSetup& p = state_.powder_table;
      // Example: loading ratio 80 and a minimum typed as 85. The 85 is stored, and the text of 79
      // is returned for the caller to write back.
      if (p.powder_table_min_load_ratio_percent <= p.powder_table_load_ratio_percent) return std::nullopt;
      return plain_number_text(p.powder_table_load_ratio_percent - 1.0);
    }
    default:
      return std::nullopt;
  }
}

std::optional<int> PowderTableSetupForm::ba_typed(SetupBox box, std::string_view text) {
  const PowderTableSetup& p = state_.powder_table;
  const double v = value_of(text);
  (box == SetupBox::ba_max ? typed_ba_max_ : typed_ba_min_) = v;
  last_typed_ba_ = box;
  // The range was rounded to whole hundredths at opening, so its ends are bar values too.
  if (!(v >= p.powder_file_ba_min && v <= p.powder_file_ba_max)) return std::nullopt;
  // Example: 0.29 x 100 computes to 28.999..., which rounds to bar value 29.
  return round_half_even(v * 100.0);
}

BarMove PowderTableSetupForm::bar_moved(bool max_bar, int value, int other_value, BarMover mover) {
  PowderTableSetup& p = state_.powder_table;
  BarMove move;
  // The highest rate never falls below the lowest: the other bar goes along.
  // Not for a typed rate: every key would push it, and the first digits of a
  // rate lie anywhere; OK says when the window ends up crossed.
  if (mover != BarMover::box && (max_bar ? value < other_value : value > other_value)) move.other_bar_value = value;
  // In double precision, so that 29 gives the same number as the text 0.29 of a powder record.
  (max_bar ? p.powder_table_ba_max : p.powder_table_ba_min) = value / 100.0;
  if (move.other_bar_value) (max_bar ? p.powder_table_ba_min : p.powder_table_ba_max) = value / 100.0;
  // A move by the other bar or by a box keeps the boxes' texts, and with them any typed rate.
  move.rewrite_boxes = mover == BarMover::user;
  if (move.rewrite_boxes) {
    typed_ba_min_.reset();
    typed_ba_max_.reset();
  }
  return move;
}

std::string PowderTableSetupForm::ba_text(bool max_bar) const {
  const PowderTableSetup& p = state_.powder_table;
  return format_number(max_bar ? p.powder_table_ba_max : p.powder_table_ba_min, "0.00");
}

void PowderTableSetupForm::choose_search_mode(int mode) {
  // A value outside the nine rules 0 to 8 leaves the stored rule unchanged.
  if (mode >= 0 && mode <= 8) state_.powder_table.powder_table_search_mode = mode;
}

SetupOkOutcome PowderTableSetupForm::ok(const SetupCaptions& captions, const LanguageTexts& t) {
  const PowderTableSetup& p = state_.powder_table;
  // A refusal keeps the dialog open with the focus on the refused box. Its text holds the caption,
  // the value with its unit if it has one, message 961 and the box's limits.
  const auto refuse = [&](SetupBox box, double value, std::string_view mask, std::string_view unit,
                          EntryLimits limits) {
    std::string text = named(captions[static_cast<std::size_t>(box)]) + " " + format_number(value, mask);
    if (!unit.empty()) text += " " + std::string(unit);
    text += "\n" + t.message(961) + "\n" + limits_box_text(limits);
    return SetupOkOutcome{false, box,
                          MessageRequest{join_title(state_.program_title, t.error_title_suffix), std::move(text),
                                         MessageIcon::Exclamation, MessageButtons::Ok}};
  };

  // The burning-rate window: the box typed into last first, as the crossing is its doing.
  const SetupBox other = last_typed_ba_ == SetupBox::ba_min ? SetupBox::ba_max : SetupBox::ba_min;
  // Example: the minimum is typed as 0.60 while the maximum stands at 0.50. ba_min is checked
  // first, and since its limits end at 0.50 it is the box refused.
  for (const SetupBox box : {last_typed_ba_, other}) {
    const bool highest = box == SetupBox::ba_max;
    const std::optional<double>& typed = highest ? typed_ba_max_ : typed_ba_min_;
    // Without a typed rate, the rate last stored by the bars is checked.
    const double value = typed ? *typed : (highest ? p.powder_table_ba_max : p.powder_table_ba_min);
    const EntryLimits limits = focus_limits(box);
    if (!within(value, limits)) return refuse(box, value, "0.00", "", limits);
  }
  // The reduction's box shows the percentage; the limits are those OK holds the factor to.
  const double factor = p.powder_table_low_pressure_factor;
  // A factor of 0.5 to 0.95 is a reduction of 50 to 5 %, which are the limits the message shows.
  if (factor < 0.5 || factor > 0.95) {
    return refuse(SetupBox::low_pressure, (1.0 - factor) * 100.0, "0.##", "%", {5.0f, 50.0f});
  }
  const double target = p.target_peak_pressure_mpa;
  // Checked in MPa but reported in the display unit, with the metric box's limits.
  if (target < 10.0 || target > 1500.0) {
    const DisplayUnits& u = state_.units;
    return refuse(SetupBox::pressure_metric, target * u.pressure_unit_factor, u.pressure_format, u.pressure_unit_name,
                  focus_limits(SetupBox::pressure_metric));
  }
  const double ratio = p.powder_table_load_ratio_percent;
  if (ratio < 30.0 || ratio > 140.0) return refuse(SetupBox::load_ratio, ratio, "0.##", "%", {30.0f, 140.0f});
  // Every check passed, so the dialog closes with no focus and no message.
  return {true, std::nullopt, std::nullopt};
}

// The stored edits stay; only the flag that the opening and the pressure edits cleared comes back.
void PowderTableSetupForm::cancel() { set_results_valid(state_.results_valid, results_valid_at_open_, notifier_); }

}  // namespace dravenhol
