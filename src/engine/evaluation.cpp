/*
 * Turns the finished shot into the texts and colours of the results-and-estimates window.
 * evaluate_shot reads peak values from the summary, the muzzle and burn-out points from the course
 * and the SI run inputs of the load. It rates the peak pressure and builds the remarks, then fills
 * each box through put. retext_shot_evaluation rebuilds the remarks in new texts and repeats the
 * evaluation.
 */
#include "engine/evaluation.h"

#include <clocale>
#include <cmath>

#include "base/format.h"
#include "base/language.h"
#include "base/number_kinds.h"
#include "engine/engine_state.h"
#include "engine/shot.h"

namespace dravenhol {
namespace {

// Writes a box only when its value could be computed; otherwise the box keeps
// the text of the previous evaluation and the evaluation is marked incomplete.
void put(std::string& box, double value, std::string_view mask, bool& complete) {
  if (std::isfinite(value)) {
    box = format_number(value, mask);
  } else {
    complete = false;
  }
}

}  // namespace

// Formats with the mask, then swaps every '.' for the first character of the C locale's decimal
// point; a missing, empty or '.' separator leaves the text as formatted.
std::string format_number_locale(double value, const char* mask) {
  std::string text = format_number(value, mask);
  const std::lconv* conv = std::localeconv();
  if (conv && conv->decimal_point && conv->decimal_point[0] && conv->decimal_point[0] != '.') {
    for (char& c : text) {
      if (c == '.') c = conv->decimal_point[0];
    }
  }
  return text;
}

bool evaluate_shot(EngineState& s, const LanguageTexts& texts) {
  bool complete = true;
  EstimatesView& view = s.estimates;
  std::string& remarks = s.summary.run_remarks;
  const ShotCourse& course = s.course;
  const CurrentLoad& load = s.load;
  const RunInputs& in = load.run;
  const double P = s.summary.peak_pressure_pa;
  const double Pz = load.max_permitted_pressure_mpa;
  const int i = course.last_point_index;
  const double v = course.velocity_mps[i];
  const double factor = s.units.pressure_unit_factor;

  view.muzzle_frame_in_front = true;

  // Rating: the limits sit just below 100 %, 85 % and 75 % of the permitted
  // pressure. A permitted pressure of 0 or less means none is known.
  view.pressure_text_color = kBlack;
  view.remarks_text_color = kBlack;
  // P is in Pa and Pz in MPa, so the factors 999999, 849999 and 749999 also carry the MPa-to-Pa
  // step: for Pz = 400 the first limit is 399,999,600 Pa. Remarks 1 to 3 go in front of the run's
  // own remarks.
  if (Pz > 0.0 && P > Pz * 999999.0) {
    view.rating = PressureRating::AbovePermitted;
    view.pressure_back_color = kRed;
    view.remarks_text_color = kRed;
    remarks = texts.run_remark(1) + remarks;
  } else if (Pz > 0.0 && P > Pz * 849999.0) {
    view.rating = PressureRating::Above85;
    view.pressure_back_color = kMagenta;
    remarks = texts.run_remark(2) + remarks;
  } else if (Pz > 0.0 && P > Pz * 749999.0) {
    view.rating = PressureRating::Above75;
    view.pressure_back_color = kYellow;
  } else if (Pz > 0.0) {
    view.rating = PressureRating::Normal;
    view.pressure_back_color = kWhite;
  } else {
    view.rating = PressureRating::NotGiven;
    view.pressure_text_color = kRed;
    view.pressure_back_color = kWhite;
    view.remarks_text_color = kRed;
    remarks = texts.run_remark(3) + remarks;
  }

  const float atmosphere = s.constants.technical_atmosphere_pa;
  // Any technical atmosphere outside 98066 to 98067 Pa adds a remark with its whole-pascal value.
  if (atmosphere < 98066.0f || atmosphere > 98067.0f) {
    remarks += texts.run_remark(4) + plain_number_text(std::trunc(static_cast<double>(atmosphere))) + " Pa !";
  }

  // Grains times fps (v / 0.3048) over 1000: 150 gr at 853.44 m/s gives 150 x 2800 / 1000 = 420.
  // The DSB value is kilograms times m/s times 100.
  const double ipsc_factor = load.bullet_mass_grains * v / 304.8;
  const double dsb_factor = in.bullet_mass_kg * v * 100.0;
  if (!std::isfinite(ipsc_factor) || !std::isfinite(dsb_factor)) complete = false;
  remarks += " (IPSC Factor= " + format_number_locale(ipsc_factor, "#.0") +
             " - DSB MIP= " + format_number_locale(dsb_factor, "#.0") + ")";
  // Remark 5 heads the whole text and a line break ends it; the remarks box shows it followed by
  // the notice banner.
  remarks = texts.run_remark(5) + remarks + s.line_break;
  view.merker = remarks + texts.notice_banner_text;

  // The densities of the run's own charge and capacity: a goal seek or a
  // table's closing run has a load of its own, and an edit since the run
  // changes nothing shown beside its results.
  const double capacity_cm3 = in.effective_case_volume_m3 * 1e6;
  const double charge_g = in.charge_mass_kg * 1000.0;
  // With no capacity both density boxes keep their earlier texts and the evaluation is not marked
  // incomplete. endich is the charge's heat in kJ per cm³.
  if (capacity_cm3 > 0.0) {
    put(view.ladich, charge_g / capacity_cm3, "##0.000", complete);
    put(view.endich, in.powder_heat_j_per_kg / 1000.0 * charge_g / capacity_cm3, "0", complete);
  }

  put(view.Mgas, P * factor / 1e6, "0", complete);
  put(view.Mgaspsi, P / kPaPerPsi, "0", complete);
  put(view.Xpm, s.summary.peak_pressure_travel_m * 1000.0, "0.0", complete);
  put(view.Xpmzoll, s.summary.peak_pressure_travel_m * 1000.0 / kMmPerInch, "0.00", complete);

  // The base-pressure series may be shorter than the course: a missing muzzle point gives NaN, so
  // both its boxes keep their text and the result is false.
  const double base_pressure =
      static_cast<std::size_t>(i) < course.base_pressure_pa.size() ? course.base_pressure_pa[static_cast<std::size_t>(i)]
                                                                    : NAN;
  put(view.Vnull, v, "0", complete);
  view.Vnullfps.clear();
  put(view.Vnullfps, v / kMetresPerFoot, "0", complete);
  put(view.Ener, v * v * load.bullet_mass_grains / kGrainMpsSquaredPerJoule, "0", complete);
  put(view.Enerfp, v * v * load.bullet_mass_grains / kGrainMpsSquaredPerFootPound, "0", complete);
  put(view.Maxpe, base_pressure * factor / 1e6, "0", complete);
  put(view.Maxpepsi, base_pressure / kPaPerPsi, "0", complete);
  // Truncated, so that an unburnt rest never shows as 100 %.
  put(view.Vbrannt, std::trunc(course.burnt_fraction[i] * 10000.0) / 100.0, "0.0#", complete);
  // Kinetic energy over the charge's heat, in percent: grains x v² / 30860 is joules, charge
  // grains / kGrainsPerGram times kJ/kg is joules, and 308.6 is 30860 / 100. Read from the load's
  // grain fields, not the run inputs.
  put(view.wgrad,
      v * v * load.bullet_mass_grains / (308.6 * load.powder_heat_kj_per_kg * load.charge_mass_grains / kGrainsPerGram),
      number_mask(NumberKind::percent), complete);

  view.Labelaburn = texts.burnout_values_caption_text;
  // Coarse steps give no timing values, so every time-based box shows n.a.
  if (load.step_resolution == StepResolution::Coarse) {
    view.Sdau = view.ptime = view.tbrs = view.xbrsmm = view.xbrsin = " n.a.";
  } else {
    const double tenth = s.summary.tenth_peak_time_s;
    put(view.Sdau, std::fabs(tenth * 1000.0), "#0.000", complete);
    put(view.ptime, std::fabs(s.summary.rise_time_s * 1000.0), "#0.000", complete);
    int j = -1;
    // Burn-out is preferred; without it the 95 % point is used and the caption says so. An index
    // of 0 counts as absent.
    if (course.burnout_index > 0) {
      j = course.burnout_index;
    } else if (course.burnt_95_index > 0) {
      view.Labelaburn = texts.burn95_values_caption_text;
      j = course.burnt_95_index;
    }
    if (j > 0) {
      put(view.tbrs, std::fabs(tenth - course.time_s[j]) * 1000.0, "#0.000", complete);
      put(view.xbrsmm, course.travel_m[j] * 1000.0, "#0.0", complete);
      put(view.xbrsin, course.travel_m[j] * 1000.0 / kMmPerInch, "#0.00", complete);
    } else {
      view.tbrs = view.xbrsmm = view.xbrsin = " n.a.";
    }
  }

  // Charge over bullet mass, then the volume behind the bullet at the muzzle (case plus bore area
  // times travel) over the case volume.
  put(view.cmratio, in.charge_mass_kg / in.bullet_mass_kg, "#0.000", complete);
  put(view.exprat, (in.bore_area_m2 * in.bullet_travel_m + in.effective_case_volume_m3) / in.effective_case_volume_m3,
      "#0.000", complete);
  return complete;
}

void retext_shot_evaluation(EngineState& s, const LanguageTexts& texts) {
  if (!s.results_valid) return;
  s.summary.run_remarks = shot_run_remarks(s.summary, texts);
  evaluate_shot(s, texts);
  // evaluate_shot brings the muzzle frame to the front; clearing it afterwards keeps the page the
  // user had.
  s.estimates.muzzle_frame_in_front = false;
}

}  // namespace dravenhol
