/*
 * Checks a load before a run, in the order a user fills it in: names, bullet and barrel boxes,
 * then the bore area against the groove, then the bullet fit and the tail, then the
 * geometry-derived travel and capacity. Each fault goes through a per-window helper that marks the
 * inputs invalid, raises the window and focuses the offending box; warnings only show a message
 * and let the check continue. Some values are repaired in place and written back into their boxes,
 * rounded to what the box shows. The charge check derives the run inputs and prepares the run
 * state, so it must come before a calculation starts.
 */
#include "engine/checks.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "base/format.h"
#include "base/language.h"
#include "base/number_kinds.h"
#include "base/results_flag.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"
#include "engine/engine_state.h"
#include "engine/geometry.h"
#include "engine/powder_values.h"
#include "engine/pressure_boxes.h"
#include "engine/shot.h"

namespace dravenhol {
namespace {

constexpr char kLf = '\n';

// Blank after trimming, or the "?" that the check itself writes into an empty name box.
bool name_missing(const std::string& name) {
  return trim_view(name).empty() || name == "?";
}

// A box of the cartridge window that the check refuses without a message box:
// the value it shows, how it is written, its caption and the head of its unit
// column (none for a plain factor) in the window's section of the language file.
struct RefusedBox {
  const char* box;
  // Member pointer into the load, read as s_.load.*value, so one table serves every box.
  double CurrentLoad::*value;
  NumberKind kind;
  const char* caption_key;
  const char* unit_key;
};

// Searched by box name; a box not listed still gets the plain fault, only without the worded
// reason.
constexpr RefusedBox kRefusedBoxes[] = {
    {"Bwgn", &CurrentLoad::bullet_mass_grains, NumberKind::mass_grains, "Label14", "head_grains"},
    {"sebf", &CurrentLoad::sebert_factor, NumberKind::factor, "Label19", nullptr},
    {"Llenz", &CurrentLoad::barrel_length_in, NumberKind::long_length_in, "Label5", "head_inch"},
    {"Plenz", &CurrentLoad::cartridge_length_in, NumberKind::length_in, "Label10", "head_inch"},
    {"Glenz", &CurrentLoad::bullet_length_in, NumberKind::length_in, "Label21", "head_inch"},
    {"Hlenz", &CurrentLoad::case_length_in, NumberKind::length_in, "Label22", "head_inch"},
    {"Zkalz", &CurrentLoad::groove_diameter_in, NumberKind::length_in, "Label20", "head_inch"},
    {"Volfgn", &CurrentLoad::case_capacity_grains, NumberKind::capacity_grains, "Label15", "head_grh2o"},
};

// Bundles what one window's faults need; every fault through it sets inputs_valid to false.
class CheckRun {
 public:
  CheckRun(EngineState& s, Notifier& n, const LanguageTexts& t, Window window)
      : s_(s), n_(n), t_(t), window_(window) {}

  std::string error_title() const { return join_title(s_.program_title, t_.error_title_suffix); }

  void beep() {
    if (s_.beep_on) n_.beep();
  }
  void say(const std::string& text, const std::string& title) {
    n_.message({title, text, MessageIcon::Exclamation, MessageButtons::Ok});
  }
  void warning(const std::string& text) {
    beep();
    say(text, error_title());
  }
  // Beep, the message if any, the window to the front and the focus into the box.
  CheckResult fault(std::string_view box, const std::string& text = {}, bool with_beep = true) {
    if (with_beep) beep();
    if (!text.empty()) say(text, error_title());
    n_.show_window(window_);
    n_.focus(window_, box);
    s_.inputs_valid = false;
    return CheckResult{false, window_, std::string(box), std::nullopt};
  }
  std::string msg(int n) const { return t_.message(n); }

  // A number box refused by the box alone: the result names it by its caption
  // with what it shows and its limits, as the box shows them.
  CheckResult box_fault(std::string_view box) {
    // The fault comes first, so the beep, the window and the focus happen even when no worded
    // reason is found below.
    CheckResult result = fault(box);
    const auto b = std::find_if(std::begin(kRefusedBoxes), std::end(kRefusedBoxes),
                                [box](const RefusedBox& refused) { return box == refused.box; });
    if (b == std::end(kRefusedBoxes)) return result;
    CheckedBox checked;
    checked.control = b->box;
    checked.caption = t_.window_text("form3", b->caption_key);
    if (b->unit_key) checked.unit = t_.window_text("form3", b->unit_key);
    const double value = s_.load.*b->value;
    checked.text = format_kind(value, b->kind);
    checked.limits = cartridge_box_limits(b->box);
    checked.mask = number_mask(b->kind);
    // check_boxes gives a refusal only when the text as shown breaks a limit. Example: a lower
    // limit of 0 and a value of -0.0001 rounded to "0.0" passes, hence the second try with more
    // places.
    auto refusal = check_boxes({checked}, s_.program_title, t_);
    if (!refusal) {
      // Rounded to the box's format, a value just outside a limit of 0 reads as 0: say it whole.
      checked.text = format_number(value, "0.0##########");
      refusal = check_boxes({checked}, s_.program_title, t_);
    }
    if (refusal) result.unshown = refusal->message;
    return result;
  }
  // No record chosen in the combo box under this caption.
  CheckResult name_fault(std::string_view box, std::string_view caption_key) {
    CheckResult result = fault(box);
    result.unshown = MessageRequest{error_title(), t_.window_text("form3", caption_key) + ": " + msg(142),
                                    MessageIcon::Exclamation, MessageButtons::Ok};
    return result;
  }

 private:
  EngineState& s_;
  Notifier& n_;
  const LanguageTexts& t_;
  Window window_;
};

// The caption beside a box of the charge window, as the window's section of
// the language file gives it: a value out of range is named as the user sees
// it there. The powder's own caption where the file has none.
std::string charge_field_caption(const LanguageTexts& t, std::string_view caption_key) {
  // An empty caption in the language file falls back to the powder's own label.
  std::string caption = t.window_text("form4", caption_key);
  return caption.empty() ? t.powder_label_text : caption;
}

void write_bore_boxes(EngineState& s, Notifier& n) {
  // The square-inch box is filled from the same area, so both boxes stay in step.
  const std::string mm2 = format_kind(s.load.bore_area_mm2, NumberKind::area_mm2);
  n.set_text(Window::Cartridge, "qfqi", format_kind(s.load.bore_area_mm2 / kMm2PerIn2, NumberKind::area_in2));
  n.set_text(Window::Cartridge, "qfqm", mm2);
  // The box's own change handling stores the value it shows.
  s.load.bore_area_mm2 = read_leading_number(mm2);
}

}  // namespace

// Resets the validity and the entry range on every call, so a fault from an earlier check does not
// linger.
CheckResult check_cartridge_input(EngineState& s, Notifier& n, const LanguageTexts& t) {
  CurrentLoad& l = s.load;
  CheckRun check(s, n, t, Window::Cartridge);
  s.inputs_valid = true;
  s.entry_range_min = -9999999.0f;
  s.entry_range_max = 9999999.0f;

  if (name_missing(l.cartridge_name)) {
    n.set_text(Window::Cartridge, "HVolDat", "?");
    return check.name_fault("HVolDat", "lblMunname");
  }
  if (name_missing(l.bullet_name)) {
    n.set_text(Window::Cartridge, "Bnam", "?");
    return check.name_fault("Bnam", "labbulname");
  }
  if (!(l.bullet_mass_grains > 0.0)) return check.box_fault("Bwgn");
  if (l.sebert_factor < 0.0 || l.sebert_factor > 12.0) return check.box_fault("sebf");

  // The question is asked once: the flag is cleared whatever the answer. A No empties both area
  // boxes, zeroes the area and focuses the inch box with no beep, so the user types a new value.
  if (s.bore_area_recheck) {
    const MessageAnswer answer = n.message({s.program_title, check.msg(161) + kLf + check.msg(162),
                                            MessageIcon::Question, MessageButtons::YesNo});
    s.bore_area_recheck = false;
    if (answer == MessageAnswer::No) {
      n.set_text(Window::Cartridge, "qfqi", "");
      n.set_text(Window::Cartridge, "qfqm", "");
      l.bore_area_mm2 = 0.0;
      n.select_all(Window::Cartridge, "qfqi");
      return check.fault("qfqi", {}, false);
    }
  }

  // π/4 x (groove diameter in mm)².
  const double groove_area = 0.7853981635 * std::pow(kMmPerInch * l.groove_diameter_in, 2);
  // Worked example: a 0.308 in groove is 7.8232 mm, area about 48.07 mm². A bore area above 52.88
  // warns, one of 0 or less (or NaN) is replaced by 0.985 of it, about 47.35, and one below 38.46
  // warns. Being first, the upper test is what an area of 0 skips.
  if (l.bore_area_mm2 > 1.1 * groove_area) {
    check.warning(check.msg(163) + kLf + check.msg(164));
  } else if (!(l.bore_area_mm2 > 0.0)) {
    l.bore_area_mm2 = 0.985 * groove_area;
    write_bore_boxes(s, n);
    l.bore_area_estimated = true;
  } else if (0.8 * groove_area > l.bore_area_mm2) {
    check.warning(check.msg(165) + kLf + check.msg(166));
  }

  if (!(l.barrel_length_in > 0.0)) return check.box_fault("Llenz");
  if (!(l.cartridge_length_in > 0.0)) return check.box_fault("Plenz");
  if (!(l.bullet_length_in > 0.0)) return check.box_fault("Glenz");
  if (!(l.case_length_in > 0.0)) return check.box_fault("Hlenz");
  if (!(l.groove_diameter_in > 0.0)) return check.box_fault("Zkalz");

  // Undersize of the bullet against the groove, in percent.
  const double undersize = (l.groove_diameter_in - l.bullet_diameter_in) / (l.groove_diameter_in / 100.0);
  if (undersize < -1.0 || undersize > 2.0) {
    n.set_text_color(Window::Cartridge, "buldinch", kRed);
    n.set_text_color(Window::Cartridge, "buldinmm", kRed);
    // A name that already holds a '?' is left alone, so repeated checks do not pile up prefixes,
    // and the results are marked stale only the first time.
    if (l.bullet_name.find('?') == std::string::npos) {
      l.bullet_name = "?? " + l.bullet_name;
      n.set_text(Window::Cartridge, "Bnam", l.bullet_name);
      set_results_valid(s.results_valid, false, n);
    }
    n.select_all(Window::Cartridge, "buldinch");
    // The magnitude is shown; the sign alone picks the oversize or undersize explanation.
    std::string text = check.msg(75) + ":" + kLf + check.msg(167) + format_number_locale(std::fabs(undersize), "0.00");
    if (undersize > 0.0) {
      text += check.msg(168) + kLf + check.msg(169) + kLf + check.msg(170);
    } else {
      text += check.msg(171) + kLf + check.msg(172) + kLf + check.msg(173);
    }
    check.warning(text);
  }

  if (!(l.case_capacity_grains > 0.0)) return check.box_fault("Volfgn");

  const double bullet_mm = kMmPerInch * l.bullet_diameter_in;
  // The cone must have a length, a small diameter from 0 up to the bullet diameter and no larger
  // than the large one, and a large diameter at most 0.02 mm above the bullet diameter.
  const bool tail_consistent = l.tail_cone_length_mm > 0.0 && l.tail_cone_small_diameter_mm >= 0.0 &&
                               bullet_mm >= l.tail_cone_small_diameter_mm &&
                               l.tail_cone_large_diameter_mm - bullet_mm <= 0.02 &&
                               l.tail_cone_small_diameter_mm <= l.tail_cone_large_diameter_mm;
  if (!tail_consistent) {
    // The flag is held up only while the tail box and type are set, then lowered again.
    s.filling_controls = true;
    l.tail_checked = false;
    n.set_checked(Window::Cartridge, "TAIL", false);
    l.bullet_tail_type = TailType::FlatBase;
    s.filling_controls = false;
  }

  // Runs after the tail is settled, so the geometry sees a flat base when the cone was refused.
  update_cartridge_geometry(s, kGeometryOther, n);

  if (l.seating_depth_in < 0.0) check.warning(check.msg(174) + kLf + check.msg(175) + kLf + check.msg(176));
  // The geometry update above has set the bearing depth.
  if (l.tail_checked && l.bullet_tail_type == TailType::BoatTail && l.bearing_seating_depth_in < 0.0) {
    check.warning(check.msg(177));
  }

  // Worked example: a 2.8 in cartridge with a 1.2 in bullet gives a 1.6 in minimum barrel.
  if (!(l.bullet_travel_in > 0.0)) {
    // The minimum barrel length is always given in inches.
    return check.fault("Llenz", check.msg(178) + kLf + check.msg(179) +
                                    format_number_locale(l.cartridge_length_in - l.bullet_length_in, "0.0") + " in.");
  }
  // Reading the formatted text back rounds the stored travel to the digits its box shows, so the
  // run uses what the user sees.
  l.bullet_travel_mm = read_leading_number(format_kind(l.bullet_travel_mm, NumberKind::long_length_mm));
  show_bullet_travel(l, n);
  if (!(l.bullet_travel_mm > 0.0)) {
    // The focus goes to the first box when it is enabled, else to the barrel length box.
    return check.fault(n.enabled(Window::Cartridge, "Wobm") ? "Wobm" : "Llenm", check.msg(178));
  }
  if (!(l.effective_case_capacity_grains > 0.0)) return check.fault("Plenm", check.msg(180));
  // Written again after the geometry update, which again rounds the stored area to its box.
  write_bore_boxes(s, n);
  if (!(l.bore_area_mm2 > 0.0)) return check.fault("qfqm", check.msg(181));
  return CheckResult{};
}

// Ranges are tried in table order and the first one broken is returned. The negated test also
// refuses NaN, which would pass a plain low or high comparison.
std::optional<PowderValueFault> powder_value_out_of_range(const CurrentLoad& l) {
  struct Range {
    double value;
    double low;
    double high;
    PowderValueFault where;
  };
  const Range ranges[] = {
      {l.powder_heat_kj_per_kg, 1.0, 10000.0, {"Exw", "Label8"}},
      {l.powder_burning_coefficient, 0.001, 1000.0, {"Ba0", "Label3"}},
      {l.powder_kappa, 1.001, 1.999, {"Kap", "Label7"}},
      {l.powder_progressivity, -0.99, 10000.0, {"PDko", "Label4"}},
      {l.powder_grain_split_limit, 0.01, 1.0, {"Limz1", "Label5"}},
      {l.powder_density, 0.001, 100.0, {"Pdens", "Label2"}},
  };
  for (const Range& range : ranges) {
    if (!(range.value >= range.low && range.value <= range.high)) return range.where;
  }
  return std::nullopt;
}

// Unlike the cartridge check, every fault here shows its own message box, so unshown stays empty
// and there is no beep.
CheckResult check_charge_input(EngineState& s, Notifier& n, const LanguageTexts& t) {
  CurrentLoad& l = s.load;
  n.bring_on_screen(Window::Charge);
  s.inputs_valid = true;
  auto fault = [&](const char* box, const std::string& text) {
    s.inputs_valid = false;
    n.message({join_title(s.program_title, t.error_title_suffix), text, MessageIcon::Exclamation, MessageButtons::Ok});
    n.focus(Window::Charge, box);
    return CheckResult{false, Window::Charge, box, std::nullopt};
  };
  const auto out_of_range = [&](const char* caption_key) {
    return charge_field_caption(t, caption_key) + ": " + t.message(156);
  };
  if (const auto bad = powder_value_out_of_range(l)) return fault(bad->box, out_of_range(bad->caption_key));
  if (!(l.charge_mass_grains > 0.0)) return fault("MPgn", out_of_range("Label14"));

  // Turns grains into kg and kJ into J, then the free volume and the fictitious mass, which the
  // next test needs.
  derive_charge_inputs(l, true);
  if (!(l.run.free_volume_m3 > kSmallestFreeVolumeM3)) return fault("MPgn", t.message(182));
  // A start pressure below 0 is refused, named as its box shows it with the
  // box's limits, up to what the charge can reach; from 0 up to 1 MPa the
  // shot starts without one.
  if (l.start_pressure_pa < 0.0) {
    const PressureText shown = pressure_value_text(l.start_pressure_pa, s.pressure_in_psi,
                                                   s.units.pressure_unit_name, s.units.pressure_unit_factor);
    CheckedBox box;
    box.control = "ini_press1";
    box.caption = start_pressure_caption(l, t);
    box.unit = shown.caption;
    box.text = shown.text;
    box.limits = start_pressure_box_limits(s);
    box.mask = number_mask(pressure_kind(s.pressure_in_psi, s.units.pressure_unit_factor));
    if (const auto refusal = check_boxes({box}, s.program_title, t)) return fault("ini_press1", refusal->message.text);
  }
  // The run state is cleared before the first step is set, since the step setting writes into that
  // fresh state.
  reset_run_state(s.run, s.course, s.summary);
  set_initial_step(l, s.run);
  return CheckResult{};
}

double reachable_start_pressure_pa(const EngineState& s) {
  const RunInputs& in = s.load.run;
  // Worked example: 0.0025 kg at 4 MJ/kg, kappa 1.25 and split limit 0.8 in 3e-6 m³ gives 0.0025 x
  // 4e6 x 0.25 x 0.8 / 4.5e-6, about 444 MPa.
  return in.charge_mass_kg * in.powder_heat_j_per_kg * (s.load.powder_kappa - 1.0) *
         s.load.powder_grain_split_limit / (1.5 * in.free_volume_m3);
}

bool check_start_pressure_reachable(EngineState& s, Notifier& n, const LanguageTexts& t) {
  // Equality passes. A refusal focuses the start pressure box but leaves inputs_valid as it was.
  if (reachable_start_pressure_pa(s) >= s.load.start_pressure_pa) return true;
  n.message({s.program_title, t.message(144), MessageIcon::Exclamation, MessageButtons::Ok});
  n.show_window(Window::Charge);
  n.focus(Window::Charge, "ini_press1");
  return false;
}

}  // namespace dravenhol
