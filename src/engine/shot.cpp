/*
 * Runs one shot. compute() clears the course values an earlier run may have left and checks the
 * free volume. It then derives the start-pressure flag and start burnt fraction, builds the
 * PhaseModel and steps the first phase over Λ until it reaches the muzzle or the grain split. From
 * the split the second phase steps ζ toward ζb, and after burn-out the expansion steps Λ to the
 * muzzle. All phases write points into the shared ShotCourse at index i_ and keep peak state and
 * remarks in the ShotSummary; post-processing then follows and every shown value is checked for
 * finiteness. A RunError or an exceeded point or evaluation limit ends the run with the matching
 * ShotEnd.
 */
#include "engine/shot.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/format.h"
#include "base/language.h"
#include "engine/phases.h"
#include "engine/post_processing.h"
#include "engine/run_error.h"

namespace dravenhol {
namespace {

// Bounds the refinement loops of the second phase (each halves its step), so
// that a degenerate load ends as a run with too many points, never hangs.
constexpr int kMaxEvaluations = 200000;

// Thrown by next_index and count_evaluation; compute() catches it and ends the run as
// ShotEnd::PointLimit with remark 13.
struct PointLimitReached {};

// The step in ζ is the span ζb − ζs split into 100 parts (High), 20 (Coarse) or 40 (Normal). Its
// sign follows the span, so ζ moves toward ζb; e.g. ζs = 0 and ζb = 2 give 0.05 at Normal.
double phase2_step(const CurrentLoad& load, double zeta_s, double zeta_b) {
  switch (load.step_resolution) {
    case StepResolution::High:
      return (zeta_b - zeta_s) / 100.0;
    case StepResolution::Coarse:
      return (zeta_b - zeta_s) / 20.0;
    case StepResolution::Normal:
      break;
  }
  return (zeta_b - zeta_s) / 40.0;
}

// ζ + dζ, but not beyond ζb in the direction in which ζ runs (ζ may be negative).
double advance_zeta(double zeta, double step, double zeta_b) {
  const double next = zeta + step;
  // Comparing magnitudes caps negative ζ too: ζ = −0.9, step −0.2 and ζb = −1.0 give |−1.1| > 1.0,
  // so the result is −1.0.
  return std::fabs(next) > std::fabs(zeta_b) ? zeta_b : next;
}

// Holds references to the caller's load, run state, course and summary for one run. compute() is
// its only entry and calls the phases in order, each continuing from the shared index i_ and the Λ
// or ζ kept in run_.
class ShotDriver {
 public:
  ShotDriver(CurrentLoad& load, const EngineConstants& constants, ShotRunState& run, ShotCourse& course,
             ShotSummary& summary, const LanguageTexts& texts, const ShotOptions& options)
      : load_(load),
        run_(run),
        course_(course),
        summary_(summary),
        texts_(texts),
        options_(options),
        atmosphere_(constants.technical_atmosphere_pa) {}

  ShotOutcome compute();

 private:
  enum class Next { Muzzle, EndPhase1, Burnout, End };

  Next first_phase();
  Next second_phase();
  void expansion();
  void muzzle_before_burnout();
  void end_of_run();
  void check_results_finite() const;
  // Raises written_through so that a later run clears this point. It throws before index
  // kPointLimit (998) would be written.
  void next_index() {
    ++i_;
    if (i_ > course_.written_through) course_.written_through = i_;
    if (i_ >= kPointLimit) throw PointLimitReached{};
  }
  // Counts one pass of either burning phase's loop.
  void count_evaluation() {
    if (++evaluations_ > kMaxEvaluations) throw PointLimitReached{};
  }
  // The number is kept so that the remarks can be said again in other texts.
  void append(int remark) {
    summary_.run_remark_numbers.push_back(remark);
    summary_.run_remarks += texts_.run_remark(remark);
  }

  CurrentLoad& load_;
  ShotRunState& run_;
  ShotCourse& course_;
  ShotSummary& summary_;
  const LanguageTexts& texts_;
  const ShotOptions& options_;
  float atmosphere_;
  // Built once the start-pressure flag and ψ0 of this run are known.
  std::optional<PhaseModel> model_storage_;
  // Valid only after compute() has emplaced model_storage_; every phase method relies on that.
  PhaseModel& model() { return *model_storage_; }
  ShotOutcome outcome_;
  // Index of the point being computed, shared by all phases so that each one continues the course
  // where the previous one stopped.
  int i_ = 0;
  int evaluations_ = 0;
};

// Steps Λ from the initial step until the muzzle (Next::Muzzle) or the grain split
// (Next::EndPhase1) is met exactly, looking for the pressure maximum on the way.
ShotDriver::Next ShotDriver::first_phase() {
  auto& p = course_.pressure_pa;
  const double LM = load_.run.relative_muzzle_travel;
  double& lambda = run_.relative_travel;
  double& h = run_.current_step;
  // r stretches the early steps when the peak lies beyond the muzzle: a relative peak travel of 6
  // with a muzzle travel of 4 gives r = 1.5.
  const double r = model().relative_peak_travel > LM ? model().relative_peak_travel / LM : 1.0;
  h = run_.initial_step;
  // n is how many overshoots may still halve the step. At 0, the maximum test accepts any fall and
  // the cube-growth steps stop.
  int n = 25;
  summary_.phase_name = phase::kPhase1Points;
  model().compute_phase1_point(i_, lambda);

  for (;;) {
    count_evaluation();
    PeakState& state = summary_.peak_pressure_state;
    // Maximum test.
    bool overshot = false;
    bool found = false;
    if (state == PeakState::NotFound && i_ > 6) {
      if (n > 0) {
        // A rise followed by a fall marks a maximum. A fall above 10000 Pa means the step went too
        // far past it, so the last two points are dropped and the next point is placed from point
        // i_ − 2 with the halved step.
        if (p[i_ - 2] < p[i_ - 1] && p[i_ - 1] >= p[i_]) {
          if (p[i_ - 1] - p[i_] > 10000.0) {
            h /= 2.0;
            lambda = course_.relative_travel[i_ - 2];
            i_ -= 2;
            --n;
            overshot = true;
          } else {
            found = true;
          }
        }
      } else if (p[i_ - 1] >= p[i_] && std::fabs(p[i_ - 1] - p[i_]) <= 10000.0) {
        found = true;
      }
    }
    if (found) {
      // The peak is the point before the fall; the step goes back to the base step for the rest of
      // the phase.
      course_.peak_pressure_index = i_ - 1;
      h = run_.initial_step;
      state = model().Yb == model().Ym ? PeakState::AtBurnout : PeakState::PressureDrop;
      outcome_.peak_found_by_drop = true;
    }
    if (!overshot) {
      // Position tests; they apply to a point just found to follow a maximum too,
      // so that no point beyond the grain split or the muzzle stays in the course.
      const double Lz = model().relative_split_travel;
      if (lambda < LM && lambda < Lz) {
        // next point
      } else if ((lambda > LM && lambda <= Lz) || (lambda > LM && LM == Lz)) {
        lambda = LM;
        model().compute_phase1_point(i_, lambda);
        continue;
      } else if (lambda == LM && lambda <= Lz) {
        return Next::Muzzle;
      } else if (lambda <= LM && lambda > Lz) {
        lambda = Lz;
        model().compute_phase1_point(i_, lambda);
        continue;
      } else if (lambda < LM && lambda == Lz) {
        return Next::EndPhase1;
      } else {
        lambda = Lz;
        model().compute_phase1_point(i_, lambda);
        continue;
      }
    }
    // Next point: crowded at the start, growing with the cube of the index
    // until the maximum, the base step after it.
    next_index();
    double step = h;
    if (summary_.peak_pressure_state != PeakState::NotFound) {
      // The first two points after the maximum get half steps, to resolve its neighbourhood.
      step = i_ - course_.peak_pressure_index < 3 ? h / 2.0 : h;
    } else if (n > 0) {
      const double count = i_ + 1.0;
      // There is no cap at h: with r = 1, count 10 gives 10³ × 0.00001 × h = 0.01 h, and count 47
      // already gives about 1.04 h.
      step = count * count * count * r * 0.00001 * h;
    }
    lambda += step;
    model().compute_phase1_point(i_, lambda);
  }
}

// Steps ζ from ζs toward ζb. It returns Burnout when ζb is reached before the muzzle, and Muzzle
// when the travel lands at most 1e-5 m past the muzzle.
ShotDriver::Next ShotDriver::second_phase() {
  auto& p = course_.pressure_pa;
  auto& x = course_.travel_m;
  const double xM = load_.run.bullet_travel_m;
  double& zeta = run_.form_coordinate;
  double& dzeta = run_.form_coordinate_step;
  const double zs = model().zeta_s;
  const double zb = model().zeta_b;
  const int split = course_.grain_split_index;
  zeta = zs;

  for (;;) {
    count_evaluation();
    run_.relative_travel = model().compute_phase2_point(i_, zeta);
    PeakState& state = summary_.peak_pressure_state;
    // A point above the stored peak while a peak is booked puts the state back to NotFound, so the
    // search for a maximum starts again.
    if (p[i_] > summary_.peak_pressure_pa && state != PeakState::NotFound) state = PeakState::NotFound;

    bool found = false;
    if (state == PeakState::NotFound) {
      // If the pressure does not rise right after the split, point i_ is recomputed from ζs with
      // dζ halved until |dζ| < 1e-9. The split point is then booked as the peak.
      if (i_ == split + 1 && p[i_] <= p[i_ - 1]) {
        if (std::fabs(dzeta) >= 1e-9) {
          // The first point after the split moves closer to it.
          dzeta /= 2.0;
          zeta = advance_zeta(zs, dzeta, zb);
          continue;
        }
        // A maximum met at ζb is left to the burn-out path rather than booked here.
        if (zeta == zb) return Next::Burnout;
        found = true;
      } else if (i_ >= split + 2 && p[i_ - 2] < p[i_ - 1] && p[i_ - 1] >= p[i_]) {
        // A fall above 100 Pa drops point i_ and recomputes point i_ − 1 from point i_ − 2 with
        // the halved step.
        if (p[i_ - 1] - p[i_] > 100.0) {
          dzeta /= 2.0;
          const double from = course_.form_coordinate[i_ - 2];
          --i_;
          zeta = advance_zeta(from, dzeta, zb);
          continue;
        }
        if (zeta == zb) return Next::Burnout;
        found = true;
      }
    }
    if (found) {
      state = PeakState::PressureDrop;
      summary_.peak_pressure_pa = p[i_ - 1];
      course_.peak_pressure_index = i_ - 1;
      summary_.peak_pressure_travel_m = x[i_ - 1];
      dzeta = phase2_step(load_, zs, zb);
      outcome_.peak_found_by_drop = true;
    }

    // Advance, comparing |ζ| with |ζb| and the travel with the muzzle.
    const double az = std::fabs(zeta);
    const double azb = std::fabs(zb);
    bool back_up = false;
    if (az < azb && x[i_] < xM) {
      next_index();
      zeta = advance_zeta(zeta, dzeta, zb);
      continue;
    } else if (az < azb && x[i_] >= xM && x[i_] <= xM + 1e-5) {
      return Next::Muzzle;
    } else if ((az < azb && x[i_] > xM + 1e-5) || (az == azb && x[i_] > xM)) {
      back_up = true;
    } else if (az > azb && x[i_] < xM) {
      zeta = zb;  // recompute point i at burn-out
      continue;
    } else if (x[i_] >= xM) {
      back_up = true;
    } else if (az >= azb) {
      // |ζ| equals |ζb| here and the travel is short of the muzzle.
      return Next::Burnout;
    } else {
      back_up = true;
    }
    if (back_up) {
      dzeta /= 2.0;
      // The split itself has no phase-2 point before it: the step shrinks from there.
      const double from = i_ > split ? course_.form_coordinate[i_ - 1] : zs;
      zeta = advance_zeta(from, dzeta, zb);
    }
  }
}

// After burn-out, steps Λ by a fixed step until the travel reaches the muzzle.
void ShotDriver::expansion() {
  summary_.phase_name = phase::kExpansion;
  const RunInputs& in = load_.run;
  const double xM = in.bullet_travel_m;
  double& lambda = run_.relative_travel;
  double& h = run_.current_step;
  // The step is 2 % of the travel scaled by bore area over free volume: 5e-5 m² over 5e-6 m³ with
  // 0.6 m gives 10 × 0.02 × 0.6 = 0.12.
  h = checked_div(in.bore_area_m2, in.free_volume_m3) * 0.02 * xM;
  course_.burnout_index = i_;
  // Without a maximum seen while burning, the burn-out point is taken as the peak.
  if (summary_.peak_pressure_state == PeakState::NotFound) {
    summary_.peak_pressure_pa = course_.pressure_pa[i_];
    course_.peak_pressure_index = i_;
    summary_.peak_pressure_travel_m = course_.travel_m[i_];
    summary_.peak_pressure_state = PeakState::AtBurnout;
  }
  do {
    next_index();
    lambda += h;
    model().compute_expansion_point(i_, lambda);
  } while (course_.travel_m[i_] < xM);
  // An overshooting last point is recomputed at the muzzle's Λ and its travel set to xM exactly,
  // so the course ends on the muzzle.
  if (course_.travel_m[i_] != xM) {
    lambda = in.relative_muzzle_travel;
    model().compute_expansion_point(i_, lambda);
    course_.travel_m[i_] = xM;
  }
}

// Books the muzzle being reached while the powder still burns (remark 8). Without a maximum so
// far, the muzzle point becomes the peak with state MuzzleFirst (remark 9).
void ShotDriver::muzzle_before_burnout() {
  summary_.phase_name = phase::kMuzzleBeforeBurnout;
  summary_.muzzle_before_burnout = 1;
  append(8);
  if (summary_.peak_pressure_state == PeakState::NotFound) {
    summary_.peak_pressure_state = PeakState::MuzzleFirst;
    summary_.peak_pressure_pa = course_.pressure_pa[i_];
    summary_.peak_pressure_travel_m = course_.travel_m[i_];
    append(9);
  }
}

// Records the burnt fraction at the last point. It adds remark 10 unless the muzzle came before
// burn-out, and remark 11 or 12 by how the peak was found.
void ShotDriver::end_of_run() {
  summary_.phase_name = phase::kEnd;
  summary_.muzzle_burnt_fraction = course_.burnt_fraction[i_];
  if (summary_.muzzle_before_burnout == 0) append(10);
  if (summary_.peak_pressure_state == PeakState::PressureDrop) append(11);
  if (summary_.peak_pressure_state == PeakState::AtBurnout) append(12);
}

// Every value a window, table, print-out or export shows of the run comes from
// these; an accepted but absurd load (a bullet of 1e308 grains) can overflow
// in the post-processing, and such a run fails instead of showing infinity.
void ShotDriver::check_results_finite() const {
  const int last = course_.last_point_index;
  for (const ShotCourse::Points* points :
       {&course_.travel_m, &course_.velocity_mps, &course_.pressure_pa, &course_.burnt_fraction, &course_.time_s}) {
    // Only points 0 to the last point are checked.
    for (int j = 0; j <= last; ++j) finite_or_throw((*points)[static_cast<std::size_t>(j)]);
  }
  if (options_.compute_base_pressure) {
    for (const double p : course_.base_pressure_pa) finite_or_throw(p);
    finite_or_throw(summary_.max_base_pressure_pa);
  }
  for (const double value : {summary_.peak_pressure_pa, summary_.peak_pressure_travel_m, summary_.muzzle_velocity_mps,
                             summary_.muzzle_burnt_fraction, summary_.tenth_peak_time_s, summary_.rise_time_s,
                             summary_.time_axis_start_s}) {
    finite_or_throw(value);
  }
  // The muzzle energy as every table forms it: v x v x the mass in grains.
  const double v = course_.velocity_mps[static_cast<std::size_t>(last)];
  finite_or_throw(v * v * load_.bullet_mass_grains);
}

ShotOutcome ShotDriver::compute() {
  RunInputs& in = load_.run;
  // Only indices up to written_through can hold an earlier run's values, so only those are zeroed.
  // The +1 turns the last index into a count and the clamp keeps it within 0 to 1001; e.g. −1
  // clears nothing.
  const auto cleared = static_cast<std::size_t>(std::clamp(course_.written_through + 1, 0, kCourseSize));
  for (ShotCourse::Points* points :
       {&course_.travel_m, &course_.pressure_pa, &course_.velocity_mps, &course_.form_coordinate, &course_.time_s}) {
    std::fill_n(points->begin(), cleared, 0.0);
  }
  // An early NoFreeVolume return leaves it at −1, since nothing was written.
  course_.written_through = -1;
  course_.burnout_index = -1;
  course_.burnt_95_index = -1;
  course_.grain_split_index = -1;
  if (in.free_volume_m3 < kSmallestFreeVolumeM3) {
    outcome_.end = ShotEnd::NoFreeVolume;
    return outcome_;
  }
  summary_.run_remark_numbers.clear();
  // Only the part above 100 % is kept (e.g. 107.5 gives 7.5). The remarks are rebuilt from it
  // after the number list has been cleared.
  summary_.overfill_percent = options_.fill_percent > 100.0 ? options_.fill_percent - 100.0 : 0.0;
  summary_.run_remarks = shot_run_remarks(summary_, texts_);
  // The run starts at the last point index the caller left (0 after reset_run_state) and counts it
  // as written.
  i_ = course_.last_point_index;
  course_.written_through = std::max(i_, 0);

  try {
    // The start burnt fraction is start pressure × free volume over charge mass × powder heat × (κ
    // − 1). A zero charge mass or κ = 1 makes the denominator 0, and the run fails with error 11.
    in.start_pressure_on = load_.start_pressure_pa >= kStartPressureThresholdPa;
    in.start_burnt_fraction = checked_div(load_.start_pressure_pa * in.free_volume_m3,
                                          in.charge_mass_kg * in.powder_heat_j_per_kg * (load_.powder_kappa - 1.0));

    model_storage_.emplace(load_, atmosphere_, course_);
    summary_.phase_name = phase::kPhase1Constants;
    if (!model().compute_phase1_constants()) {
      // k' = 1 leaves the phase's exponents undefined: the run stops here.
      outcome_.k_prime_is_one = true;
      throw RunError{kDivisionByZero};
    }
    summary_.relative_peak_travel = model().relative_peak_travel;

    Next next = first_phase();
    // If phase 1 ended at the grain split, a split limit of exactly 1.0 goes straight to
    // expansion; otherwise phase 2 starts there.
    if (next == Next::EndPhase1) {
      run_.current_step = run_.initial_step;
      if (load_.powder_grain_split_limit == 1.0) {
        model().compute_expansion_constants_phase1(i_, run_.relative_travel);
        next = Next::End;
        expansion();
      } else {
        summary_.phase_name = phase::kPhase2Constants;
        model().compute_phase2_constants();
        run_.form_coordinate_step = phase2_step(load_, model().zeta_s, model().zeta_b);
        // Phase 2 continues from the Λ and index where phase 1 stopped; second_phase backs up to
        // this split index.
        model().relative_split_travel = run_.relative_travel;
        course_.grain_split_index = i_;
        summary_.phase_name = phase::kPhase2Points;
        next = second_phase();
        if (next == Next::Burnout) {
          model().compute_expansion_constants(i_, run_.relative_travel);
          expansion();
        }
      }
    }
    if (next == Next::Muzzle) muzzle_before_burnout();
    course_.last_point_index = i_;
    end_of_run();

    find_peak_pressure(course_, summary_);
    summary_.muzzle_velocity_mps = course_.velocity_mps[i_];
    // A stuck bullet zeroes the last point's velocity, pressure and burnt fraction and the peak
    // and rise values. The run ends as BulletStuck, skipping base pressure, time axis and the
    // finite check.
    if (load_.bore_friction_on && apply_bore_friction(course_, summary_, load_, load_.friction_pressure_pa)) {
      const int last = course_.last_point_index;
      course_.velocity_mps[last] = 0.0;
      course_.pressure_pa[last] = 0.0;
      course_.burnt_fraction[last] = 0.0;
      summary_.peak_pressure_pa = 0.0;
      summary_.peak_pressure_travel_m = 0.0;
      summary_.rise_time_s = 0.0;
      outcome_.end = ShotEnd::BulletStuck;
      return outcome_;
    }
    if (options_.compute_base_pressure) compute_base_pressure_course(course_, summary_, load_);
    build_time_axis(course_, summary_);
    compute_rise_time(course_, summary_);
    // Last, so that a non-finite value from any step above fails the run as an overflow (error 6).
    check_results_finite();
  } catch (const RunError& error) {
    // The course keeps the points computed up to the failure, and the summary's phase name tells
    // where it stopped.
    course_.last_point_index = i_;
    outcome_.end = ShotEnd::RunError;
    outcome_.error_number = error.number;
    return outcome_;
  } catch (const PointLimitReached&) {
    course_.last_point_index = i_;
    append(13);
    outcome_.end = ShotEnd::PointLimit;
    return outcome_;
  }
  outcome_.end = ShotEnd::Success;
  return outcome_;
}

}  // namespace

// Builds the text from the stored numbers alone, so the same run's remarks can be given again in
// other texts: first the overfill with one decimal, then each run remark in order.
std::string shot_run_remarks(const ShotSummary& summary, const LanguageTexts& texts) {
  std::string remarks;
  if (summary.overfill_percent > 0.0) {
    remarks = " " + texts.message(75) + " : " + format_number(summary.overfill_percent, "0.0") + texts.message(151);
  }
  for (const int remark : summary.run_remark_numbers) remarks += texts.run_remark(remark);
  return remarks;
}

void reset_run_state(ShotRunState& run, ShotCourse& course, ShotSummary& summary) {
  run.relative_travel = 0.0;
  course.last_point_index = 0;
  course.peak_pressure_index = 0;
  summary.peak_pressure_state = PeakState::NotFound;
  summary.muzzle_before_burnout = 0;
  summary.peak_pressure_pa = 0.0;
  summary.relative_peak_travel = 0.0;
}

void set_initial_step(const CurrentLoad& load, ShotRunState& run) {
  const RunInputs& in = load.run;
  const double travel = in.bullet_travel_m >= 1.0 ? in.bullet_travel_m : 1.0;
  double factor = 0.005;
  if (load.step_resolution == StepResolution::High) factor = 0.0025;
  if (load.step_resolution == StepResolution::Coarse) factor = 0.05;
  if (in.free_volume_m3 != 0.0) run.initial_step = travel * in.bore_area_m2 / in.free_volume_m3 * factor;
}

ShotOutcome compute_shot(CurrentLoad& load, const EngineConstants& constants, ShotRunState& run,
                         ShotCourse& course, ShotSummary& summary, const LanguageTexts& texts,
                         const ShotOptions& options) {
  ShotDriver driver(load, constants, run, course, summary, texts, options);
  return driver.compute();
}

}  // namespace dravenhol
