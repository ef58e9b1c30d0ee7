/*
 * Gives the quick-start window its rules without any widgets. A table of rows ties each of its
 * four number boxes to a field of the current load, with limits kept in inches or grains and
 * number kinds for both unit systems. Values are shown in the chosen units and typed values are
 * converted back into the load without a range check. check_quick_start reports the first failing
 * check of OK. take_over_quick_start then writes the load into the cartridge and charge windows as
 * code fill, and only afterwards marks the results stale.
 */
#include "input/quick_start.h"

#include <cmath>

#include "base/code_fill.h"
#include "base/format.h"
#include "base/language.h"
#include "base/number_kinds.h"
#include "base/window_texts.h"
#include "engine/engine_state.h"
#include "engine/geometry.h"
#include "engine/results_load.h"

namespace dravenhol {
namespace {

// One row per box: the box's name, which is also the object name of its control and the focus of a
// refusal; a pointer to the load field it edits; and inclusive limits in the stored unit.
struct BoxRule {
  std::string_view name;
  double CurrentLoad::*field;
  double min;  // in inches or grains
  double max;
  NumberKind imperial_kind;  // inches or grains
  NumberKind metric_kind;    // mm or grams
  // Chooses the conversion: a mass is divided by mass_factor to be shown and multiplied to be
  // stored, while a length works the other way round.
  bool mass;
};

// Indexed by the enum's value, so the rows must stay in QuickStartBox order: overall, bullet,
// barrel, charge.
const BoxRule& rule(QuickStartBox box) {
  static const BoxRule rules[] = {
      {"Plenz", &CurrentLoad::cartridge_length_in, 0.04, 60.0, NumberKind::length_in, NumberKind::length_mm, false},
      {"Glenz", &CurrentLoad::bullet_length_in, 0.06, 40.0, NumberKind::length_in, NumberKind::length_mm, false},
      {"Llenz", &CurrentLoad::barrel_length_in, 0.4, 400.0, NumberKind::long_length_in, NumberKind::long_length_mm,
       false},
      {"MPgn", &CurrentLoad::charge_mass_grains, 0.5, 1543230.0, NumberKind::mass_grains, NumberKind::mass_grams, true},
  };
  return rules[static_cast<int>(box)];
}

// Shown = stored x factor for lengths, stored / factor for the charge.
double shown(const BoxRule& r, double stored, const QuickStartUnits& u) {
  // With imperial factors of 1.0 a stored 2.5 is shown as 2.5; in metric the same field is shown
  // as 2.5 times kMmPerInch.
  return r.mass ? stored / u.mass_factor : stored * u.length_factor;
}

// Both limits are inclusive, so a value equal to min or max passes.
bool within(double value, double min, double max) { return value >= min && value <= max; }

// "?" counts as no choice because a refusal writes "?" into the combo itself.
bool no_choice(std::string_view name) { return name.empty() || name == "?"; }

}  // namespace

QuickStartUnits quick_start_units(bool imperial) {
  // Imperial is the stored unit, so both factors are 1.
  if (imperial) return {true, 1.0, 1.0};
  return {false, kMmPerInch, kGrainsPerGram};
}

std::string_view quick_start_box_name(QuickStartBox box) { return rule(box).name; }

// Limits are converted exactly as values are, so in metric the charge's upper limit is 1543230
// grains divided by kGrainsPerGram.
EntryLimits quick_start_box_limits(QuickStartBox box, const QuickStartUnits& units) {
  const BoxRule& r = rule(box);
  return {static_cast<float>(shown(r, r.min, units)), static_cast<float>(shown(r, r.max, units))};
}

NumberKind quick_start_box_kind(QuickStartBox box, const QuickStartUnits& units) {
  const BoxRule& r = rule(box);
  return units.imperial ? r.imperial_kind : r.metric_kind;
}

std::string quick_start_box_text(QuickStartBox box, const CurrentLoad& load, const QuickStartUnits& units) {
  const BoxRule& r = rule(box);
  return format_kind(shown(r, load.*r.field, units), quick_start_box_kind(box, units));
}

void store_quick_start_value(QuickStartBox box, std::string_view text, CurrentLoad& load,
                             const QuickStartUnits& units) {
  const BoxRule& r = rule(box);
  const double value = read_leading_number(text);
  // The inverse of shown(). Any value is stored, even one out of range, and OK judges it later.
  load.*r.field = r.mass ? value * units.mass_factor : value / units.length_factor;
}

// Checks run in a fixed order: the cartridge, bullet and powder choices, then barrel, overall,
// bullet length and charge. The first failure is returned.
std::optional<QuickStartRefusal> check_quick_start(const EngineState& state, std::string_view bullet_box_text,
                                                   const LanguageTexts& texts) {
  const CurrentLoad& load = state.load;
  const std::pair<const std::string*, const char*> choices[] = {
      {&load.cartridge_name, "HVolDat"}, {&load.bullet_name, "Bnam"}, {&load.powder_name, "PulvDat"}};
  for (const auto& [name, combo] : choices) {
    if (no_choice(*name)) return QuickStartRefusal{combo, std::string("?"), std::nullopt};
  }
  for (QuickStartBox box : {QuickStartBox::barrel_length, QuickStartBox::overall_length, QuickStartBox::bullet_length,
                            QuickStartBox::charge}) {
    const BoxRule& r = rule(box);
    // A range refusal only moves the focus to the box: it has no combo text and no message.
    if (!within(load.*r.field, r.min, r.max)) return QuickStartRefusal{std::string(r.name), std::nullopt, std::nullopt};
  }
  // By how many percent the bullet is smaller than the groove; 1 % larger and
  // 2 % smaller still fit (a hair of rounding is allowed at either limit).
  const double groove = load.groove_diameter_in;
  // Groove 0.308 with bullet 0.300 gives m ≈ 2.6, which is refused; a bullet of 0.311 gives m ≈
  // -0.97, which passes. A groove of 0 makes m infinite or NaN, and isfinite refuses it.
  const double m = (groove - load.bullet_diameter_in) / (groove / 100.0);
  constexpr double kRounding = 1e-9;
  if (std::isfinite(m) && m >= -1.0 - kRounding && m <= 2.0 + kRounding) return std::nullopt;
  QuickStartRefusal refusal;
  refusal.focus = "Bnam";
  const std::string bullet(bullet_box_text);
  refusal.combo_text = bullet.find('?') == std::string::npos ? "?? " + bullet : bullet;
  const std::string& br = state.line_break;
  refusal.message = MessageRequest{
      join_title(state.program_title, texts.error_title_suffix),
      texts.message(75) + ":" + br + texts.message(131) + format_number(std::fabs(m), "0.00") + texts.message(132) +
          format_kind(groove, NumberKind::length_in) + ") !" + br + texts.message(133),
      MessageIcon::Exclamation, MessageButtons::Ok};
  return refusal;
}

// Writes each length into the cartridge window and the charge into the charge window, in both
// units.
void take_over_quick_start(EngineState& s, const QuickStartChoices& choices, Notifier& n) {
  const CurrentLoad& l = s.load;
  const Window w = Window::Cartridge;
  {
    // Everything written inside this block counts as code fill. The block closes before the stale
    // check, so that check runs after the fill has ended.
    CodeFill filling(s.filling_controls);
    s.entry_range_min = -2e7f;
    s.entry_range_max = 2e7f;
    n.set_text(w, "HVolDat", choices.cartridge);
    n.set_text(w, "Bnam", choices.bullet);
    n.set_text(Window::Charge, "PulvDat", choices.powder);
    n.set_text(Window::Charge, "MPgn", format_kind(l.charge_mass_grains, NumberKind::mass_grains));
    n.set_text(Window::Charge, "MPgm", format_kind(l.charge_mass_grains / kGrainsPerGram, NumberKind::mass_grams));
    n.set_text(w, "Llenz", format_kind(l.barrel_length_in, NumberKind::long_length_in));
    n.set_text(w, "Llenm", format_kind(l.barrel_length_in * kMmPerInch, NumberKind::long_length_mm));
    n.set_text(w, "Plenz", format_kind(l.cartridge_length_in, NumberKind::length_in));
    n.set_text(w, "Plenm", format_kind(l.cartridge_length_in * kMmPerInch, NumberKind::length_mm));
    n.set_text(w, "Glenz", format_kind(l.bullet_length_in, NumberKind::length_in));
    n.set_text(w, "Glenm", format_kind(l.bullet_length_in * kMmPerInch, NumberKind::length_mm));
    // The geometry is derived from the overall length just written, still inside the code fill.
    update_cartridge_geometry(s, kGeometryOverallLength, n);
  }
  // The boxes were written as code fills; the load behind them changed.
  mark_stale_if_load_changed(s, n);
}

}  // namespace dravenhol
