/*
 * Keeps the unit fields of DisplayUnits, maps a view mode to what the windows show for it,
 * switches the view state, picks an axis step and joins the placeholder texts from language
 * messages. set_pressure_unit has to run before set_display_units. The imperial pressure divisor
 * multiplies pressure_unit_factor, and the metric display pressure name copies pressure_unit_name,
 * so the other order leaves both on the previous choice. view_presentation only reads its mode,
 * while set_view_mode writes ViewSettings and may clear the caller's results flag.
 */
#include "engine/view_modes.h"

#include <cmath>

#include "base/format.h"
#include "base/language.h"
#include "base/number_kinds.h"
#include "engine/current_load.h"

namespace dravenhol {

void set_pressure_unit(DisplayUnits& units, bool mpa) {
  units.pressure_unit_mpa = mpa;
  // This factor is what set_display_units scales with: 1 for MPa, 10 for bar.
  units.pressure_unit_factor = mpa ? 1.0 : 10.0;
  units.pressure_unit_name = mpa ? "MPa" : "bar";
  units.pressure_format = std::string(number_mask(mpa ? NumberKind::pressure_mpa : NumberKind::pressure_bar));
}

void set_display_units(DisplayUnits& u) {
  if (u.imperial_units) {
    // The imperial divisor folds in the metric pressure unit factor, so it changes with the MPa or
    // bar choice.
    u.pressure_scale_divisor = u.pressure_unit_factor * kPaPerPsi;
    u.max_pressure_scale_factor = kPsiPerMpa / u.pressure_unit_factor;
    u.velocity_scale_divisor = kMetresPerFoot;
    u.length_scale_factor = kInchesPerMetre;
    u.length_unit_mm = kMmPerInch;
    u.display_length_unit_name = "in.";
    u.display_pressure_unit_name = "psi";
    u.display_velocity_unit_name = "fps";
  } else {
    // Metric output keeps these fixed whatever the pressure unit; only the shown pressure name
    // follows it.
    u.pressure_scale_divisor = 1000000.0;
    u.max_pressure_scale_factor = 1.0;
    u.velocity_scale_divisor = 1.0;
    u.length_scale_factor = 1000.0;
    u.length_unit_mm = 1.0;
    u.display_length_unit_name = "mm";
    u.display_pressure_unit_name = u.pressure_unit_name;
    u.display_velocity_unit_name = "m/s";
  }
}

ViewPresentation view_presentation(int mode) {
  ViewPresentation p;
  switch (mode) {
    case kViewPowderTable:
      p.main_command = "pp_tab";
      p.shows_table = true;
      p.ppsort_visible = p.tfont_visible = p.toggleunits_visible = true;
      break;
    case kViewLoadTable:
      p.main_command = "ld_tab";
      p.pressed_button = 14;
      p.shows_table = true;
      p.tfont_visible = p.toggleunits_visible = true;
      break;
    case kViewShotTable:
      p.main_command = "nodia";
      p.pressed_button = 7;
      p.shows_table = true;
      p.tfont_visible = true;
      break;
    case kViewPressureTravel:
    case kViewVelocityTravel:
    case kViewPressureVelocityTravel: {
      static constexpr std::string_view names[] = {"weg_press", "weg_vel", "weg_press_vel"};
      // mode - 1 maps the travel modes 1..3 to 0..2; kViewVelocityTravel (2) gives "weg_vel" and
      // button 12.
      p.main_command = p.results_command = names[mode - 1];
      p.pressed_button = 10 + mode;
      p.refaxis_visible = p.f7_option_visible = true;
      break;
    }
    case kViewPressureTime:
    case kViewVelocityTime:
    case kViewPressureVelocityTime: {
      static constexpr std::string_view names[] = {"Zeit_press", "zeit_vel", "Zeit_press_vel"};
      // mode - 4 maps 4..6 to 0..2 and the buttons come out 8..10; kViewPressureVelocityTime (6)
      // gives "Zeit_press_vel" and button 10.
      p.main_command = p.results_command = names[mode - 4];
      p.pressed_button = 4 + mode;
      p.f7_option_visible = true;
      break;
    }
    // Any other mode keeps the defaults: no command, pressed button -1 and every menu hidden.
    default:
      break;
  }
  return p;
}

bool set_view_mode(ViewSettings& view, int mode, bool& results_valid) {
  const int old_mode = view.view_mode;
  view.view_mode = mode;
  // Every switch clears both table flags and hides the optional diagram before the new mode sets
  // its own flag.
  view.load_table_mode = false;
  view.powder_table_mode = 0;
  view.optional_diagram_shown = false;
  if (mode == kViewPowderTable) {
    view.powder_table_mode = 1;
    // results_valid is cleared only here and for the load table, only on entering from another
    // mode; choosing the same table again keeps it, and the function never sets it true.
    if (old_mode != mode) results_valid = false;
  } else if (mode == kViewLoadTable) {
    view.load_table_mode = true;
    if (old_mode != mode) results_valid = false;
  }
  return results_valid;
}

// Worked example: 37 gives b = 3.7, one division to 0.37 with power 10 and exponent 1, and 0.37 <=
// 0.5 returns 5. For 0.37, b = 0.037 takes two multiplications to 3.7 with power 0.01 and exponent
// -2, and the result is 0.05.
float round_up_to_nice_step(double value, int& exponent) {
  // Zero, and a range beyond single precision or not a number, take the
  // smallest step instead of dividing by ten for ever.
  float v = fits_single(value) ? static_cast<float>(std::fabs(value)) : 0.0f;
  if (v == 0.0f) v = 1e-8f;
  float b = v / 10.0f;
  exponent = 0;
  float power = 1.0f;
  if (b >= 1.0f) {
    while (b >= 1.0f) {
      b /= 10.0f;
      power *= 10.0f;
      ++exponent;
    }
    // After the loop b lies in [0.1, 1), so the thresholds pick 0.1, 0.2 or 0.5 of power, or power
    // itself.
    if (b <= 0.1f) return 0.1f * power;
    if (b <= 0.2f) return 0.2f * power;
    if (b <= 0.5f) return 0.5f * power;
    return power;
  }
  while (b < 1.0f) {
    b *= 10.0f;
    power /= 10.0f;
    --exponent;
  }
  // Here b lies in [1, 10): exactly 1 keeps power, otherwise it rounds up to 2, 5 or 10 times it.
  if (b <= 1.0f) return power;
  if (b <= 2.0f) return 2.0f * power;
  if (b <= 5.0f) return 5.0f * power;
  return 10.0f * power;
}

std::string stale_results_text(const LanguageTexts& texts, std::string_view line_break) {
  std::string out = texts.message(117);
  out += line_break;
  out += texts.message(118);
  return out;
}

std::string kept_results_text(const LanguageTexts& texts) { return texts.message(1312); }

bool placeholder_calculates(int powder_table_mode) { return powder_table_mode == 0; }

std::string no_results_hint(const LanguageTexts& texts, std::string_view line_break, int powder_table_mode) {
  std::string out = stale_results_text(texts, line_break);
  out += line_break;
  // Message 119 while powder_table_mode is 0, and 1313 for both 1 and 2.
  out += texts.message(placeholder_calculates(powder_table_mode) ? 119 : 1313);
  return out;
}

}  // namespace dravenhol
