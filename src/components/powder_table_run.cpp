/*
 * Runs the current cartridge, bullet and barrel with each powder record whose burning coefficient
 * lies inside the set-up's window, appending result rows to the engine's PowderTable.
 * run_powder_table resets the table counters and checks the search mode. In the barrel-time and
 * rise-time modes it first runs the current load to take that load's times as targets.
 * PowderTableRun::compute then loads each powder, sets a start charge by mode and drives secant
 * searches over charge, case volume or travel through repeated engine runs. Rows that fail or miss
 * a target are marked and counted, and rows below the minimum loading ratio are dropped.
 * Afterwards the table is sorted and the original load is restored and run once more.
 */
#include "components/powder_table_run.h"

#include <algorithm>
#include <cmath>

#include "base/language.h"
#include "base/notifier.h"
#include "components/component_records.h"
#include "engine/calculation.h"
#include "engine/checks.h"
#include "engine/engine_state.h"
#include "engine/goal_seek.h"
#include "engine/powder_table.h"

namespace dravenhol {
namespace {

// Escape reaches the table only while the windows handle their events; every
// few powders keeps them responsive without costing the table its speed.
constexpr int kPowdersBetweenEvents = 4;

enum SearchMode : int {
  kModePressure = 0,
  kModeLoadRatio = 1,
  kModeLoadRatioOrPressure = 2,
  kModeTwoPressures = 3,
  kModeVelocity = 4,
  kModeBarrelTime = 5,
  kModeRiseTime = 6,
  kModeCaseFill = 7,
  kModeSpaceAndTravel = 8,
};

// Met means the result came within tolerance, GaveUp means secant_step stopped, and RunFailed
// means an engine run failed.
enum class SearchEnd { Met, GaveUp, RunFailed };

double at_muzzle(const ShotCourse::Points& points, const ShotCourse& course) {
  // Clamping keeps a negative or too-large last_point_index inside the first kCourseSize points,
  // so an index of -1 reads point 0.
  const int last = std::clamp(course.last_point_index, 0, kCourseSize - 1);
  return points[static_cast<std::size_t>(last)];
}

double base_pressure_at_muzzle(const ShotCourse& course) {
  const int last = course.last_point_index;
  // Unlike at_muzzle, this checks the index against the vector's own size and returns 0 for an
  // index outside it instead of clamping.
  if (last < 0 || static_cast<std::size_t>(last) >= course.base_pressure_pa.size()) return 0.0;
  return course.base_pressure_pa[static_cast<std::size_t>(last)];
}

// Pascals become megapascals so results compare with MPa targets: 3.5e8 Pa gives 350.
double peak_pressure_mpa(const EngineState& s) { return s.summary.peak_pressure_pa / 1e6; }
double muzzle_velocity(const EngineState& s) { return at_muzzle(s.course.velocity_mps, s.course); }
// The magnitude is returned, so a negative stored time still compares with a positive target.
double barrel_time(const EngineState& s) { return std::abs(s.summary.tenth_peak_time_s); }
double rise_time(const EngineState& s) { return std::abs(s.summary.rise_time_s); }

// What one search varies and aims at.
struct Search {
  // The value the result should reach, in the units of result: MPa, m/s or s.
  double target;
  // The absolute band around target that counts as met, passed to secant_step.
  double tolerance;
  TrialKind varied;
  // Reads the aimed-at quantity from the state after each run.
  double (*result)(const EngineState&);
};

// Returns a reference so that secant_step writes the next trial value straight into the load.
// Charge maps to charge_mass_kg.
double& trial_value(CurrentLoad& load, TrialKind kind) {
  switch (kind) {
    case TrialKind::CaseVolume:
      return load.run.effective_case_volume_m3;
    case TrialKind::Travel:
      return load.run.bullet_travel_m;
    case TrialKind::Charge:
      break;
  }
  return load.run.charge_mass_kg;
}

// Loading ratio in % of the charge against the bulk powder that fills the
// effective case volume; 0 without a bulk density.
double loading_ratio_percent(const CurrentLoad& load) {
  // Example: a bulk density of 0.9 and a case volume of 4e-6 m³ give 3.6e-5, so a charge of 3.0e-3
  // kg yields a ratio of 83.3.
  const double bulk = load.powder_bulk_density * load.run.effective_case_volume_m3 * 10.0;
  // The negated comparisons also reject NaN, so a missing density gives 0 instead of a division by
  // zero.
  if (!(load.powder_bulk_density > 0.0) || !(bulk > 0.0)) return 0.0;
  return load.run.charge_mass_kg / bulk;
}

class PowderTableRun {
 public:
  // target is the peak-pressure target in MPa, after run_powder_table has replaced a value of 10
  // or less with the permitted pressure.
  PowderTableRun(EngineState& s, Notifier& n, RunServices& services, const LanguageTexts& t, int mode, double target)
      : s_(s), n_(n), services_(services), t_(t), mode_(mode), target_mpa_(target) {}

  // One powder of the window: a row appended, or none when it is dropped.
  void compute(const ComponentRecord& record, const PowderValues& powder, const RunInputs& kept) {
    // Each powder overwrites the load and then takes back the kept case volume and travel, so
    // every powder starts from the same geometry and not from the previous powder's search.
    CurrentLoad& l = s_.load;
    take_powder_into_load(powder, l);
    l.run.effective_case_volume_m3 = kept.effective_case_volume_m3;
    l.run.bullet_travel_m = kept.bullet_travel_m;
    name_ = powder.name;
    const bool has_bulk = powder.bulk_density > 0.0;
    std::vector<TableRow>& rows = s_.powder_results.rows;

    // Load-ratio and case-fill charges come from the bulk density, so without one the powder gets
    // a name-only row with kNoDensitySuffix and no miss is counted.
    if ((mode_ == kModeLoadRatio || mode_ == kModeCaseFill) && !has_bulk) {
      TableRow row(kPowderTableColumns);
      row[0] = name_ + kNoDensitySuffix;
      rows.push_back(std::move(row));
      return;
    }
    set_start_charge(kept, has_bulk);
    rows.emplace_back(kPowderTableColumns);
    // row_ remembers the appended row so that mark_unfinished, write_results and second_search
    // fill it after the searches.
    row_ = rows.size() - 1;
    // A powder the charge check would refuse for a single shot is not run either.
    if (powder_value_out_of_range(l)) {
      ++s_.powder_results.refused_by_check;
      mark_unfinished(SearchEnd::RunFailed);
      return;
    }
    // Without a solid density the free volume cannot be derived: the run fails.
    const bool pressure_target = mode_ == kModePressure || mode_ == kModeTwoPressures;
    // Pressure-aimed rows record the target rather than the reached peak, since the search met it
    // within tolerance.
    bool searched_pressure = pressure_target;
    // This stays RunFailed when the powder's density is not positive, so the row is zeroed and
    // counted as a first-target miss.
    SearchEnd end = SearchEnd::RunFailed;
    if (powder.density > 0.0) {
      switch (mode_) {
        case kModeLoadRatio:
        case kModeCaseFill:
          // These modes make a single run at the start charge with no search.
          end = run() ? SearchEnd::Met : SearchEnd::RunFailed;
          break;
        case kModeLoadRatioOrPressure:
          if (has_bulk) {
            if (!run()) break;
            // Example: with a target of 300 MPa, a load-ratio charge peaking at 280 MPa is kept,
            // while one at 320 MPa restarts the search from 0.8 g/cm³ of case capacity.
            if (peak_pressure_mpa(s_) <= target_mpa_) {
              end = SearchEnd::Met;
              break;
            }
            l.run.charge_mass_kg = charge_at_density(0.8);
          }
          // Without a bulk density the start charge is already 0.8 g/cm³, so the pressure search
          // begins directly.
          searched_pressure = true;
          end = search(pressure_search(target_mpa_), false);
          break;
        case kModeVelocity:
          end = search({s_.powder_table.target_muzzle_velocity_mps, 0.15, TrialKind::Charge, muzzle_velocity}, false);
          break;
        case kModeBarrelTime:
          end = search({s_.powder_table.target_barrel_time_s, 1e-6, TrialKind::Charge, barrel_time}, false);
          break;
        case kModeRiseTime:
          end = search({s_.powder_table.target_rise_time_s, 2e-6, TrialKind::Charge, rise_time}, false);
          break;
        case kModeSpaceAndTravel:
          // The charge is fixed here and the effective case volume is varied until the peak
          // pressure is within 0.5 MPa.
          end = search({target_mpa_, 0.5, TrialKind::CaseVolume, peak_pressure_mpa}, false);
          // The travel search starts from the run that met the pressure.
          if (end == SearchEnd::Met) {
            // judge_last_run=true uses the pressure-meeting run as the first secant point instead
            // of running again.
            end = search({s_.powder_table.target_muzzle_velocity_mps, 0.02, TrialKind::Travel, muzzle_velocity}, true);
            if (end != SearchEnd::Met) {
              // A missed travel search is counted as a second-target miss, and write_results never
              // runs for this row.
              ++s_.powder_results.missed_second_target;
              mark_unfinished(end);
              return;
            }
          }
          break;
        default:
          end = search(pressure_search(target_mpa_), false);
          break;
      }
    }
    if (end != SearchEnd::Met) {
      ++s_.powder_results.missed_first_target;
      mark_unfinished(end);
      return;
    }
    // A loading ratio at or below the minimum removes the row entirely. Only powders with a bulk
    // density can be dropped this way.
    if (has_bulk && loading_ratio_percent(l) <= s_.powder_table.powder_table_min_load_ratio_percent) {
      rows.pop_back();
      ++s_.powder_results.powder_table_dropped;
      return;
    }
    write_results(record, searched_pressure ? target_mpa_ * 1e6 : s_.summary.peak_pressure_pa);
    // write_results runs first, so second_search then overwrites columns 6 to 8 with the
    // low-pressure charge, burnt fraction and velocity.
    if (mode_ == kModeTwoPressures) second_search();
  }

 private:
  bool run() { return run_current_load(s_, n_, services_, t_); }

  static Search pressure_search(double target_mpa) { return {target_mpa, 0.2, TrialKind::Charge, peak_pressure_mpa}; }

  // The charge of x g of powder per cm³ of effective case capacity, kg.
  double charge_at_density(double grams_per_cm3) const {
    // Capacity in grains of water, divided by the water density and kGrainsPerGram, gives cm³.
    // Multiplied by g/cm³ that gives grams, and dividing by 1000 gives kg.
    return s_.load.effective_case_capacity_grains / s_.constants.water_density / kGrainsPerGram * grams_per_cm3 /
           1000.0;
  }

  // The charge of a share (%) of the bulk powder filling a capacity in grains of water, kg.
  double bulk_charge(double percent, double capacity_grains) const {
    // The percent share times the capacity in cm³ times the bulk density gives grams, and dividing
    // by 1000 gives kg.
    return percent * 0.01 * capacity_grains / s_.constants.water_density / kGrainsPerGram *
           s_.load.powder_bulk_density / 1000.0;
  }

  void set_start_charge(const RunInputs& kept, bool has_bulk) {
    const CurrentLoad& l = s_.load;
    const PowderTableSetup& setup = s_.powder_table;
    double charge = 0.0;
    switch (mode_) {
      case kModeLoadRatio:
        charge = bulk_charge(setup.powder_table_load_ratio_percent, l.effective_case_capacity_grains);
        break;
      case kModeLoadRatioOrPressure:
        charge = has_bulk ? bulk_charge(setup.powder_table_load_ratio_percent, l.effective_case_capacity_grains)
                          : charge_at_density(0.8);
        break;
      case kModeTwoPressures:
      case kModeVelocity:
        charge = charge_at_density(0.8);
        break;
      case kModeCaseFill:
        charge = bulk_charge(setup.powder_table_case_fill_percent, l.case_capacity_grains);
        break;
      case kModeSpaceAndTravel:
        charge = kept.charge_mass_kg;
        // The original charge is kept, and the start case volume becomes 1.6 times the solid
        // powder volume charge/(density*1000) m³. Without a density the kept volume stays.
        if (l.powder_density > 0.0) s_.load.run.effective_case_volume_m3 = 1.6 * charge / (l.powder_density * 1000.0);
        break;
      default:
        // The pressure mode starts at 0.7 g/cm³ of case capacity, lower than the 0.8 used by the
        // other modes.
        charge = charge_at_density(0.7);
        break;
    }
    s_.load.run.charge_mass_kg = charge;
  }

  // Runs until the search is met or given up; with judge_last_run the run
  // already made is judged first. Every search begins with an empty history.
  SearchEnd search(const Search& what, bool judge_last_run) {
    // Clearing the history keeps points from a previous search, another quantity or another powder
    // out of this search's interpolation.
    s_.secant.clear();
    // Travel searches give secant_step no load; the charge and case-volume searches pass the
    // current load.
    const CurrentLoad* cap = what.varied == TrialKind::Travel ? nullptr : &s_.load;
    for (;;) {
      if (!judge_last_run && !run()) {
        // The history is cleared on a failed run as well as at the start.
        s_.secant.clear();
        return SearchEnd::RunFailed;
      }
      judge_last_run = false;
      // Each pass reads the result and hands it to secant_step with the target, tolerance and
      // kSecantRunLimit. secant_step writes the next trial into the varied value through the
      // reference.
      const SecantOutcome step = secant_step(s_.secant, what.target, what.result(s_), trial_value(s_.load, what.varied),
                                             kSecantRunLimit, what.tolerance, cap, what.varied);
      if (step.met) return SearchEnd::Met;
      if (step.gave_up) return SearchEnd::GaveUp;
    }
  }

  // The row is looked up by index on each use rather than held as a reference, which a later
  // vector reallocation would invalidate.
  TableRow& row() { return s_.powder_results.rows[row_]; }

  // A failed run leaves the name and zeros; a search given up leaves the name
  // (and no velocity in the two-pressure mode) over what the row held.
  void mark_unfinished(SearchEnd end) {
    TableRow& r = row();
    r[0] = name_;
    if (end == SearchEnd::RunFailed) {
      // Every column after the name is zeroed.
      for (int c = 1; c < kPowderTableColumns; ++c) r[static_cast<std::size_t>(c)] = 0.0;
    } else if (mode_ == kModeTwoPressures) {
      // In the two-pressure mode a give-up zeroes only the velocity in column 1. For a
      // second-search miss the other columns keep the first search's results.
      r[1] = 0.0;
    }
  }

  void write_results(const ComponentRecord& record, double peak_pressure_pa) {
    const CurrentLoad& l = s_.load;
    const ShotCourse& c = s_.course;
    const double burnt = at_muzzle(c.burnt_fraction, c);
    TableRow& r = row();
    r[0] = name_;
    // A burnt fraction above 1 shows the velocity as 0, while the fraction itself is still
    // recorded in column 4.
    r[1] = burnt > 1.0 ? 0.0 : muzzle_velocity(s_);
    r[2] = l.run.charge_mass_kg;
    r[3] = peak_pressure_pa;
    r[4] = burnt;
    r[5] = loading_ratio_percent(l);
    r[6] = barrel_time(s_);
    // Column 7 holds the burnt fraction until second_search overwrites it in the two-pressure
    // mode.
    r[7] = burnt;
    r[9] = record_number(record, powder_field::mean_burn_rate);
    // Column 10 takes the bullet intrusion volume, converted from grains of water through cm³ to
    // m³ by /1e6, and adds the effective case volume.
    r[10] = l.bullet_intrusion_volume / kGrainsPerGram / s_.constants.water_density / 1e6 +
            l.run.effective_case_volume_m3;
    // Column 11 converts overall length minus bullet length from inches to metres and adds the
    // bullet travel.
    r[11] = (l.cartridge_length_in - l.bullet_length_in) * kMmPerInch / 1000.0 + l.run.bullet_travel_m;
    r[12] = base_pressure_at_muzzle(c);
  }

  // The two-pressure mode's second charge, searched from the first one.
  void second_search() {
    // The search starts from the first search's charge still in the load and aims at the target
    // times powder_table_low_pressure_factor.
    const SearchEnd end = search(pressure_search(target_mpa_ * s_.powder_table.powder_table_low_pressure_factor), false);
    if (end != SearchEnd::Met) {
      ++s_.powder_results.missed_second_target;
      mark_unfinished(end);
      return;
    }
    const double burnt = at_muzzle(s_.course.burnt_fraction, s_.course);
    TableRow& r = row();
    r[6] = s_.load.run.charge_mass_kg;
    r[7] = burnt;
    r[8] = burnt > 1.0 ? 0.0 : muzzle_velocity(s_);
    // Too much burnt at the low charge also blanks the first velocity.
    if (burnt > 1.0) r[1] = 0.0;
  }

  EngineState& s_;
  Notifier& n_;
  RunServices& services_;
  const LanguageTexts& t_;
  int mode_;
  double target_mpa_;
  std::string name_;
  std::size_t row_ = 0;
};

}  // namespace

void run_powder_table(EngineState& s, const ComponentTable& powder_records, int powder_count, Notifier& n,
                      RunServices& services, const LanguageTexts& t) {
  PowderTable& table = s.powder_results;
  // All counters start from zero, so they count this table only.
  table.rows.clear();
  table.powder_table_dropped = 0;
  table.powders_in_window = 0;
  table.missed_first_target = 0;
  table.missed_second_target = 0;
  table.refused_by_check = 0;
  PowderTableSetup& setup = s.powder_table;
  int mode = setup.powder_table_search_mode;
  if (mode < kModePressure || mode > kModeSpaceAndTravel) mode = kModePressure;
  double target_mpa = setup.target_peak_pressure_mpa;
  n.set_busy(true);

  // kept holds the load as entered. Every powder starts from its run inputs, and the load is
  // restored from it at the end.
  CurrentLoad kept = s.load;
  if (mode == kModeBarrelTime || mode == kModeRiseTime) {
    // The times of the current load itself are the targets, never at coarse resolution.
    if (s.load.step_resolution == StepResolution::Coarse) {
      set_step_resolution(s, static_cast<int>(StepResolution::Normal), n);
      // kept is updated too, so the restored load keeps the finer resolution.
      kept.step_resolution = StepResolution::Normal;
    }
    run_current_load(s, n, services, t);
    setup.target_barrel_time_s = barrel_time(s);
    setup.target_rise_time_s = rise_time(s);
    // The probing run's changes to the load are undone before the powders are run.
    s.load = kept;
  }
  // A target of 10 MPa or less, including 0, falls back to the cartridge's permitted pressure.
  if (target_mpa <= 10.0) target_mpa = s.load.max_permitted_pressure_mpa;

  PowderTableRun powder_run(s, n, services, t, mode, target_mpa);
  // Clamping to the records actually held keeps a larger or negative powder_count from indexing
  // past them.
  const int count = std::clamp(powder_count, 0, powder_records.count());
  table.no_powder_in_file = count == 0;
  int computed = 0;
  for (int i = 0; i < count; ++i) {
    const ComponentRecord& record = powder_records.records[static_cast<std::size_t>(i)];
    const PowderValues powder = read_powder_record(record);
    // Both ends belong to the window.
    if (powder.burning_coefficient < setup.powder_table_ba_min ||
        powder.burning_coefficient > setup.powder_table_ba_max) {
      // Powders outside the window are skipped without being counted as in the window.
      continue;
    }
    // Escape in the results windows leaves the powder-table view.
    if (s.view.powder_table_mode != 1) {
      set_view_mode(s.view, kViewPressureVelocityTravel, s.results_valid);
      // The finished rows are still sorted and shown below; the remaining powders are skipped.
      break;
    }
    ++table.powders_in_window;
    powder_run.compute(record, powder, kept.run);
    services.show_table_progress(t.run_remark(15) + powder.name);
    // Only computed powders are counted, so events are processed after the 4th, 8th and so on
    // powder inside the window.
    if (++computed % kPowdersBetweenEvents == 0) services.process_pending_events();
  }

  sort_powder_results(table, s.view);
  s.powder_table_done = true;
  n.show_window(Window::Results);
  n.restore_window(Window::Results);

  // The closing run is an ordinary calculation of the load as it was.
  s.load = kept;
  s.secant.clear();
  n.set_busy(false);
  s.view.powder_table_mode = 0;
  run_current_load(s, n, services, t);
  services.save_settings();
  // powder_table_mode is 0 during the closing run and becomes 2 only after that run and the
  // settings save.
  s.view.powder_table_mode = 2;
}

}  // namespace dravenhol
