// shotcalc: one shot of the starting load with field overrides, for tests and
// benchmarks. Prints one JSON object, or the shot course as CSV with --course.
//
//   shotcalc [--set FIELD=VALUE]... [--course]
//   shotcalc [--set FIELD=VALUE]... --powder-table FILE --mode N
//   shotcalc [--set FIELD=VALUE]... --load-table [--step PERCENT] [--band PERCENT]
//   shotcalc [--set FIELD=VALUE]... --goal pressure=MPA|velocity=MPS|time=MS
//   any of the --course, --powder-table and --load-table forms with --xlsx FILE
//
// FIELD is a field of the current load (charge_mass_grains, start_pressure_pa,
// step_resolution, ...). After the overrides the cartridge geometry is brought
// in line: from the seating depth when it was set, else from the overall length.
// --powder-table computes the load with every powder of the powder file FILE
// inside the burning-rate window under search mode N (0..8) and prints the
// rows (each saying whether it has a result), the criteria, the dropped count
// and the reasons the text view gives below its heads; FIELD may then also be a
// field of the powder-table set-up (target_peak_pressure_mpa, powder_table_ba_min,
// ...).
// --load-table prints the rows of the load table (charge step 2 % unless given,
// burning-rate band 0 %) and its closing run; a step the window's step prompt
// refuses is refused with its text, as is a tail cone the bullet shape
// window's OK refuses. --goal computes the load, then
// seeks the charge for a peak pressure, muzzle velocity or barrel time given in
// the display units of a metric run with pressures in MPa: MPa, m/s and ms.
// --xlsx FILE also writes the table of that output as the results window's
// Excel item does: a workbook with the results sheet and its chart.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/format.h"
#include "base/language.h"
#include "base/language_file.h"
#include "base/notifier.h"
#include "components/component_file.h"
#include "components/default_state.h"
#include "components/powder_table_run.h"
#include "engine/calculation.h"
#include "engine/checks.h"
#include "engine/engine_state.h"
#include "engine/export_table.h"
#include "engine/geometry.h"
#include "engine/goal_seek.h"
#include "engine/load_table.h"
#include "engine/powder_table.h"
#include "engine/powder_values.h"
#include "input/bullet_shape.h"
#include "results/course_table.h"
#include "results/powder_table_text.h"
#include "results/workbook_export.h"

namespace {

using namespace dravenhol;

using FieldRef = std::variant<double CurrentLoad::*, int CurrentLoad::*, bool CurrentLoad::*, std::string CurrentLoad::*,
                              float CurrentLoad::*, TailType CurrentLoad::*, StepResolution CurrentLoad::*>;

const std::map<std::string, FieldRef>& fields() {
  static const std::map<std::string, FieldRef> table = {
      {"cartridge_name", &CurrentLoad::cartridge_name},
      {"case_capacity_grains", &CurrentLoad::case_capacity_grains},
      {"case_length_in", &CurrentLoad::case_length_in},
      {"groove_diameter_in", &CurrentLoad::groove_diameter_in},
      {"sebert_factor", &CurrentLoad::sebert_factor},
      {"bore_area_mm2", &CurrentLoad::bore_area_mm2},
      {"bore_area_estimated", &CurrentLoad::bore_area_estimated},
      {"max_permitted_pressure_mpa", &CurrentLoad::max_permitted_pressure_mpa},
      {"pressure_method", &CurrentLoad::pressure_method},
      {"cartridge_length_in", &CurrentLoad::cartridge_length_in},
      {"seating_depth_in", &CurrentLoad::seating_depth_in},
      {"bearing_seating_depth_in", &CurrentLoad::bearing_seating_depth_in},
      {"effective_case_capacity_grains", &CurrentLoad::effective_case_capacity_grains},
      {"barrel_length_in", &CurrentLoad::barrel_length_in},
      {"bullet_travel_mm", &CurrentLoad::bullet_travel_mm},
      {"bullet_travel_in", &CurrentLoad::bullet_travel_in},
      {"load_comment", &CurrentLoad::load_comment},
      {"bullet_name", &CurrentLoad::bullet_name},
      {"bullet_mass_grains", &CurrentLoad::bullet_mass_grains},
      {"bullet_length_in", &CurrentLoad::bullet_length_in},
      {"bullet_diameter_in", &CurrentLoad::bullet_diameter_in},
      {"bullet_tail_type", &CurrentLoad::bullet_tail_type},
      {"tail_checked", &CurrentLoad::tail_checked},
      {"tail_cone_length_mm", &CurrentLoad::tail_cone_length_mm},
      {"tail_cone_small_diameter_mm", &CurrentLoad::tail_cone_small_diameter_mm},
      {"tail_cone_large_diameter_mm", &CurrentLoad::tail_cone_large_diameter_mm},
      {"bullet_drag_function", &CurrentLoad::bullet_drag_function},
      {"bullet_bc_icao", &CurrentLoad::bullet_bc_icao},
      {"start_pressure_pa", &CurrentLoad::start_pressure_pa},
      {"moly_factor", &CurrentLoad::moly_factor},
      {"powder_name", &CurrentLoad::powder_name},
      {"powder_heat_kj_per_kg", &CurrentLoad::powder_heat_kj_per_kg},
      {"powder_kappa", &CurrentLoad::powder_kappa},
      {"powder_density", &CurrentLoad::powder_density},
      {"powder_burning_coefficient", &CurrentLoad::powder_burning_coefficient},
      {"powder_progressivity", &CurrentLoad::powder_progressivity},
      {"powder_grain_split_limit", &CurrentLoad::powder_grain_split_limit},
      {"powder_second_coefficient", &CurrentLoad::powder_second_coefficient},
      {"powder_bulk_density", &CurrentLoad::powder_bulk_density},
      {"powder_temperature_c", &CurrentLoad::powder_temperature_c},
      {"charge_mass_grains", &CurrentLoad::charge_mass_grains},
      {"gun_name", &CurrentLoad::gun_name},
      {"gun_mass_kg", &CurrentLoad::gun_mass_kg},
      {"scope_mass_kg", &CurrentLoad::scope_mass_kg},
      {"sight_height_in", &CurrentLoad::sight_height_in},
      {"twist_length_in", &CurrentLoad::twist_length_in},
      {"sight_click_moa", &CurrentLoad::sight_click_moa},
      {"sight_distance_metric", &CurrentLoad::sight_distance_metric},
      {"bore_friction_on", &CurrentLoad::bore_friction_on},
      {"friction_pressure_pa", &CurrentLoad::friction_pressure_pa},
      {"step_resolution", &CurrentLoad::step_resolution},
  };
  return table;
}

bool parse_double(std::string_view text, double& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

bool parse_int(std::string_view text, int& out) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

bool parse_bool(std::string_view text, bool& out) {
  if (text == "1" || text == "-1" || text == "true") {
    out = true;
    return true;
  }
  if (text == "0" || text == "false") {
    out = false;
    return true;
  }
  return false;
}

// Returns an error text, empty on success.
std::string apply_override(CurrentLoad& load, std::string_view assignment) {
  const auto eq = assignment.find('=');
  if (eq == std::string_view::npos) return "expected FIELD=VALUE, got '" + std::string(assignment) + "'";
  const std::string name(assignment.substr(0, eq));
  const std::string_view value = assignment.substr(eq + 1);
  const auto it = fields().find(name);
  if (it == fields().end()) return "unknown field '" + name + "'";
  const std::string bad = "cannot read '" + std::string(value) + "' as a value of " + name;
  return std::visit(
      [&](auto member) -> std::string {
        using T = std::remove_reference_t<decltype(load.*member)>;
        if constexpr (std::is_same_v<T, std::string>) {
          load.*member = std::string(value);
        } else if constexpr (std::is_same_v<T, bool>) {
          if (!parse_bool(value, load.*member)) return bad;
        } else if constexpr (std::is_same_v<T, int>) {
          if (!parse_int(value, load.*member)) return bad;
        } else if constexpr (std::is_same_v<T, double>) {
          if (!parse_double(value, load.*member)) return bad;
        } else if constexpr (std::is_same_v<T, float>) {
          double d = 0;
          if (!parse_double(value, d) || !fits_single(d)) return bad;
          load.*member = static_cast<float>(d);
        } else if constexpr (std::is_same_v<T, TailType>) {
          int v = 0;
          if (!parse_int(value, v) || v < 0 || v > 2) return bad;
          load.*member = static_cast<TailType>(v);
        } else {
          int v = 0;
          if (!parse_int(value, v) || v < 0 || v > 2) return bad;
          load.*member = static_cast<StepResolution>(v);
        }
        return {};
      },
      it->second);
}

// Keeps every message for the output; answers every question with Yes.
class CollectingNotifier : public SilentNotifier {
 public:
  MessageAnswer message(const MessageRequest& request) override {
    messages.push_back(request);
    return SilentNotifier::message(request);
  }
  std::vector<MessageRequest> messages;
};

std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out.push_back(c);
        }
    }
  }
  return out + "\"";
}

std::string number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}

void print_course(const EngineState& s) {
  const ShotCourse& c = s.course;
  std::printf("index,travel_m,velocity_mps,pressure_pa,burnt_fraction,time_s,base_pressure_pa\n");
  for (int i = 0; i <= c.last_point_index; ++i) {
    const double base =
        static_cast<std::size_t>(i) < c.base_pressure_pa.size() ? c.base_pressure_pa[static_cast<std::size_t>(i)] : 0.0;
    std::printf("%d,%.10g,%.10g,%.10g,%.10g,%.10g,%.10g\n", i, c.travel_m[i], c.velocity_mps[i], c.pressure_pa[i],
                c.burnt_fraction[i], c.time_s[i], base);
  }
}

// ---------------------------------------------------------------- powder table

using SetupFieldRef = std::variant<double PowderTableSetup::*, int PowderTableSetup::*>;

// The fields of the powder-table set-up that --set may give. The burning-rate
// range of the file comes from the file itself, the times from the table.
const std::map<std::string, SetupFieldRef, std::less<>>& setup_fields() {
  static const std::map<std::string, SetupFieldRef, std::less<>> table = {
      {"target_peak_pressure_mpa", &PowderTableSetup::target_peak_pressure_mpa},
      {"target_muzzle_velocity_mps", &PowderTableSetup::target_muzzle_velocity_mps},
      {"powder_table_load_ratio_percent", &PowderTableSetup::powder_table_load_ratio_percent},
      {"powder_table_min_load_ratio_percent", &PowderTableSetup::powder_table_min_load_ratio_percent},
      {"powder_table_case_fill_percent", &PowderTableSetup::powder_table_case_fill_percent},
      {"powder_table_low_pressure_factor", &PowderTableSetup::powder_table_low_pressure_factor},
      {"powder_table_ba_min", &PowderTableSetup::powder_table_ba_min},
      {"powder_table_ba_max", &PowderTableSetup::powder_table_ba_max},
  };
  return table;
}

// True when the assignment names a set-up field; error is then empty or says
// why the value was refused.
bool apply_setup_override(PowderTableSetup& setup, std::string_view assignment, std::string& error) {
  const auto eq = assignment.find('=');
  if (eq == std::string_view::npos) return false;
  const auto it = setup_fields().find(assignment.substr(0, eq));
  if (it == setup_fields().end()) return false;
  const std::string_view value = assignment.substr(eq + 1);
  const bool read = std::visit(
      [&](auto member) -> bool {
        using T = std::remove_reference_t<decltype(setup.*member)>;
        if constexpr (std::is_same_v<T, int>) {
          return parse_int(value, setup.*member);
        } else {
          return parse_double(value, setup.*member) && std::isfinite(setup.*member);
        }
      },
      it->second);
  if (!read) error = "cannot read '" + std::string(value) + "' as a value of " + it->first;
  return true;
}

struct PowderTableRequest {
  std::string file;
  int mode = -1;
  bool wanted() const { return !file.empty() || mode >= 0; }
};

// Reads --powder-table FILE or --mode N at argv[a]; 1 when taken (a moved past
// its value), 0 when not one of them, -1 when its value is missing or bad.
int parse_powder_table_argument(int argc, char** argv, int& a, PowderTableRequest& r) {
  const std::string_view arg = argv[a];
  if (arg != "--powder-table" && arg != "--mode") return 0;
  if (a + 1 >= argc) return -1;
  const std::string_view value = argv[++a];
  if (arg == "--powder-table") {
    r.file = std::string(value);
    return r.file.empty() ? -1 : 1;
  }
  return parse_int(value, r.mode) && r.mode >= 0 && r.mode <= 8 ? 1 : -1;
}

// The table over the powder file in use, as the program's services run it.
class PowderTableServices : public RunServices {
 public:
  PowderTableServices(EngineState& state, const ComponentTable& powders, Notifier& notifier,
                      const LanguageTexts& texts)
      : state_(state), powders_(powders), notifier_(notifier), texts_(texts) {}
  void run_powder_table() override {
    dravenhol::run_powder_table(state_, powders_, powders_.count(), notifier_, *this, texts_);
  }

 private:
  EngineState& state_;
  const ComponentTable& powders_;
  Notifier& notifier_;
  const LanguageTexts& texts_;
};

// Reads the powder file and sets the powder-table view with the search mode.
// Returns an error text, empty on success.
std::string prepare_powder_table(EngineState& s, const PowderTableRequest& r, ComponentTable& powders,
                                 const LanguageTexts& texts) {
  if (r.file.empty() || r.mode < 0) return "--powder-table FILE and --mode N go together";
  const std::string_view tag = component_kind_info(ComponentKind::powder).reader_tag;
  const ComponentReadResult read = load_component_table(r.file, tag, kDatabaseLastIndex, powders, false);
  // As the program says it when it cannot read a component file.
  if (!read.ok) return read_failure_message(texts, read, false);
  ComponentReadOptions options;
  options.powder_range = &s.powder_table;
  post_process_component_table(r.file, powders, options);
  s.powder_table.powder_table_search_mode = r.mode;
  set_view_mode(s.view, kViewPowderTable, s.results_valid);
  return {};
}

// Names of the thirteen cells; search mode 3 keeps its second run in 6 and 7.
const char* powder_cell_name(int column, int mode) {
  static const char* const names[kPowderTableColumns] = {
      "name",          "muzzle_velocity_mps",     "charge_kg",           "peak_pressure_pa",
      "muzzle_burnt_fraction", "loading_ratio_percent", "barrel_time_s", "burnt_fraction",
      "second_velocity_mps", "mean_burning_function", "case_volume_m3", "barrel_length_m",
      "muzzle_base_pressure_pa"};
  if (mode == 3 && column == 6) return "second_charge_kg";
  if (mode == 3 && column == 7) return "second_burnt_fraction";
  return names[column];
}

std::string cell_json(const TableCell& cell) {
  if (const auto* text = std::get_if<std::string>(&cell)) return json_string(*text);
  if (const auto* value = std::get_if<double>(&cell)) return number(*value);
  return "null";
}

int finish_powder_table(const EngineState& s, bool ok, const LanguageTexts& texts) {
  const PowderTableSetup& p = s.powder_table;
  const int mode = p.powder_table_search_mode;
  std::string criteria = "{\"search_mode\": " + std::to_string(mode);
  const std::pair<const char*, double> values[] = {
      {"target_peak_pressure_mpa", p.target_peak_pressure_mpa},
      {"target_muzzle_velocity_mps", p.target_muzzle_velocity_mps},
      {"target_barrel_time_s", p.target_barrel_time_s},
      {"target_rise_time_s", p.target_rise_time_s},
      {"powder_table_load_ratio_percent", p.powder_table_load_ratio_percent},
      {"powder_table_min_load_ratio_percent", p.powder_table_min_load_ratio_percent},
      {"powder_table_case_fill_percent", p.powder_table_case_fill_percent},
      {"powder_table_low_pressure_factor", p.powder_table_low_pressure_factor},
      {"powder_table_ba_min", p.powder_table_ba_min},
      {"powder_table_ba_max", p.powder_table_ba_max},
  };
  for (const auto& [name, value] : values) criteria += ", \"" + std::string(name) + "\": " + number(value);
  criteria += "}";

  std::string rows = "[";
  for (const TableRow& row : s.powder_results.rows) {
    if (rows.size() > 1) rows += ",\n  ";
    rows += "{";
    for (int c = 0; c < kPowderTableColumns; ++c) {
      const TableCell empty;
      const TableCell& cell = static_cast<std::size_t>(c) < row.size() ? row[static_cast<std::size_t>(c)] : empty;
      rows += std::string(c ? ", " : "") + "\"" + powder_cell_name(c, mode) + "\": " + cell_json(cell);
    }
    // A failed or refused powder's cells hold zeros: the row says it has no result, as the text view does.
    rows += std::string(", \"has_result\": ") + (powder_row_has_result(row, mode) ? "true" : "false") + "}";
  }
  rows += "]";
  // What the rows do not say, as the table's text view says it below its heads.
  std::string reasons = "[";
  for (const std::string& reason : powder_table_reasons(s, texts)) {
    reasons += (reasons.size() > 1 ? ", " : "") + json_string(reason);
  }
  reasons += "]";
  std::printf("{\"ok\": %s, \"criteria\": %s, \"dropped\": %d, \"reasons\": %s, \"rows\": %s}\n",
              ok ? "true" : "false", criteria.c_str(), s.powder_results.powder_table_dropped, reasons.c_str(),
              rows.c_str());
  return ok ? 0 : 1;
}

// ------------------------------------------------------ load table, goal seek

using FieldWriter = std::function<void(const char*, const std::string&)>;

// The results of the last run of the current load.
void add_run_fields(const FieldWriter& field, const EngineState& s) {
  const ShotCourse& c = s.course;
  const ShotSummary& m = s.summary;
  field("peak_pressure_mpa", number(m.peak_pressure_pa / 1e6));
  field("peak_travel_mm", number(m.peak_pressure_travel_m * 1000.0));
  field("peak_index", std::to_string(c.peak_pressure_index));
  field("muzzle_velocity_mps", number(m.muzzle_velocity_mps));
  field("muzzle_burnt_fraction", number(m.muzzle_burnt_fraction));
  field("barrel_time_ms", number(std::abs(m.tenth_peak_time_s) * 1000.0));
  field("rise_time_ms", number(m.rise_time_s * 1000.0));
  field("last_index", std::to_string(c.last_point_index));
  field("grain_split_index", std::to_string(c.grain_split_index));
  field("burnout_index", std::to_string(c.burnout_index));
  field("peak_pressure_state", std::to_string(static_cast<int>(m.peak_pressure_state)));
  field("muzzle_before_burnout", std::to_string(m.muzzle_before_burnout));
}

// A JSON object built field by field.
class JsonObject {
 public:
  void operator()(const char* name, const std::string& value) {
    if (!text_.empty()) text_ += ", ";
    text_ += "\"" + std::string(name) + "\": " + value;
  }
  FieldWriter writer() {
    return [this](const char* name, const std::string& value) { (*this)(name, value); };
  }
  std::string str() const { return "{" + text_ + "}"; }

 private:
  std::string text_;
};

std::string messages_json(const std::vector<MessageRequest>& messages) {
  std::string list = "[";
  for (const MessageRequest& message : messages) {
    if (list.size() > 1) list += ", ";
    list += "{\"title\": " + json_string(message.title) + ", \"text\": " + json_string(message.text) + "}";
  }
  return list + "]";
}

// The load table and the goal seek: what the command line asked for.
struct BatchRequest {
  bool load_table = false;
  std::string step_text = "2";  // as after start-up; taken as the step prompt takes an answer
  int band_percent = 0;
  bool goal = false;
  int goal_kind = kGoalPressure;
  std::string goal_name;
  double goal_value = 0.0;
};

// Reads one argument of the load table or the goal seek at argv[a]; returns
// 1 when taken (a moved past its value), 0 when not one of them, -1 when bad.
int parse_batch_argument(int argc, char** argv, int& a, BatchRequest& r) {
  const std::string_view arg = argv[a];
  if (arg == "--load-table") {
    r.load_table = true;
    return 1;
  }
  if (arg != "--step" && arg != "--band" && arg != "--goal") return 0;
  if (a + 1 >= argc) return -1;
  const std::string_view value = argv[++a];
  if (arg == "--step") {
    r.step_text = value;
    return 1;
  }
  if (arg == "--band") return parse_int(value, r.band_percent) && r.band_percent >= 0 && r.band_percent < 100 ? 1 : -1;
  const auto eq = value.find('=');
  if (eq == std::string_view::npos) return -1;
  static const std::map<std::string, int, std::less<>> kinds = {
      {"pressure", kGoalPressure}, {"velocity", kGoalVelocity}, {"time", kGoalTime}};
  const auto kind = kinds.find(value.substr(0, eq));
  if (kind == kinds.end() || !parse_double(value.substr(eq + 1), r.goal_value)) return -1;
  r.goal = true;
  r.goal_kind = kind->second;
  r.goal_name = kind->first;
  return 1;
}

// Before the calculation: the load-table view with its step and band. A step
// the window's step prompt refuses is refused with its text.
std::optional<MessageRequest> prepare_batch(EngineState& s, const BatchRequest& r, Notifier& n,
                                            const LanguageTexts& texts) {
  if (!r.load_table) return std::nullopt;
  ChargeStepAnswer step = apply_percent_step_answer(s, r.step_text, texts, n);
  if (!step.taken) return step.refusal;
  s.ba_tolerance_percent = r.band_percent;
  set_view_mode(s.view, kViewLoadTable, s.results_valid);
  return std::nullopt;
}

std::string load_table_json(const EngineState& s) {
  const ChargeSeries& t = s.series;
  std::string rows = "[";
  for (int i = 0; i <= t.load_table_last_row; ++i) {
    JsonObject row;
    row("row", std::to_string(i));
    if (i == 16) row("band", json_string("+Ba"));
    if (i == 17) row("band", json_string("-Ba"));
    row("charge_grains", number(t.load_table_charge_grains[i]));
    row("peak_pressure_mpa", number(t.load_table_peak_pressure_pa[i] / 1e6));
    row("muzzle_pressure_mpa", number(t.load_table_muzzle_pressure_pa[i] / 1e6));
    row("muzzle_velocity_mps", number(t.load_table_muzzle_velocity_mps[i]));
    row("muzzle_burnt_fraction", number(t.load_table_muzzle_burnt_fraction[i]));
    row("barrel_time_ms", number(t.load_table_barrel_time_s[i] * 1000.0));
    if (rows.size() > 1) rows += ",\n  ";
    rows += row.str();
  }
  return rows + "]";
}

// After a successful calculation: prints the table or runs and prints the goal
// seek. Returns the exit code.
int finish_batch(EngineState& s, const BatchRequest& r, CollectingNotifier& n, RunServices& services,
                 const LanguageTexts& texts) {
  JsonObject out;
  GoalSeekOutcome seek;
  if (r.goal) {
    n.messages.clear();
    set_pressure_unit(s.units, true);
    set_display_units(s.units);
    seek = run_goal_seek(s, r.goal_value, r.goal_kind, n, services, texts);
  }
  const bool ok = r.goal ? seek.end == GoalSeekEnd::Met : s.results_valid;
  out("ok", ok ? "true" : "false");
  if (r.load_table) {
    out("step_percent", number(s.charge_step_percent));
    out("band_percent", std::to_string(s.ba_tolerance_percent));
    out("rows", load_table_json(s));
  }
  if (r.goal) {
    out("goal", json_string(r.goal_name));
    out("value", number(r.goal_value));
    out("search_runs", std::to_string(seek.search_runs));
    out("charge_grains", number(s.load.charge_mass_grains));
  }
  JsonObject run;
  add_run_fields(run.writer(), s);
  out(r.load_table ? "closing_run" : "run", run.str());
  if (!n.messages.empty()) out("messages", messages_json(n.messages));
  std::printf("%s\n", out.str().c_str());
  return ok ? 0 : 1;
}

// The table of the output as a workbook; false (said on stderr) when it
// could not be written.
bool write_table_workbook(const EngineState& s, const LanguageTexts& texts, const std::string& path) {
  ExportTable table;
  build_table_view_text(s, cartridge_window_readout(s.load, s.constants, ""), texts, table);
  const WorkbookChart chart = complete_table_export(s, false, table);
  const FileResult written = write_workbook(table, chart, path);
  if (!written) std::fprintf(stderr, "shotcalc: %s\n", file_problem_text(texts, written.problem).c_str());
  return written.ok;
}

}  // namespace

int main(int argc, char** argv) {
  bool course = false;
  std::string workbook;
  std::vector<std::string> overrides;
  PowderTableRequest powder_request;
  BatchRequest batch;
  for (int a = 1; a < argc; ++a) {
    const std::string_view arg = argv[a];
    if (const int taken = parse_powder_table_argument(argc, argv, a, powder_request); taken != 0) {
      if (taken < 0) {
        std::fprintf(stderr, "shotcalc: bad or missing value of '%s'\n", arg.data());
        return 2;
      }
    } else if (const int batch_taken = parse_batch_argument(argc, argv, a, batch); batch_taken != 0) {
      if (batch_taken < 0) {
        std::fprintf(stderr, "shotcalc: bad or missing value of '%s'\n", arg.data());
        return 2;
      }
    } else if (arg == "--course") {
      course = true;
    } else if (arg == "--xlsx") {
      if (a + 1 >= argc || std::string_view(argv[a + 1]).empty()) {
        std::fprintf(stderr, "shotcalc: bad or missing value of '%s'\n", arg.data());
        return 2;
      }
      workbook = argv[++a];
    } else if (arg == "--set" && a + 1 < argc) {
      overrides.emplace_back(argv[++a]);
    } else if (arg.rfind("--set=", 0) == 0) {
      overrides.emplace_back(arg.substr(6));
    } else if (arg == "--help" || arg == "-h") {
      std::printf("usage: shotcalc [--set FIELD=VALUE]... [--course]\n"
                  "       shotcalc [--set FIELD=VALUE]... --powder-table FILE --mode N\n"
                  "       shotcalc [--set FIELD=VALUE]... --load-table [--step PERCENT] [--band PERCENT]\n"
                  "       shotcalc [--set FIELD=VALUE]... --goal pressure=VALUE|velocity=VALUE|time=VALUE\n"
                  "--xlsx FILE with --course, --powder-table or --load-table also writes that table as a workbook\n"
                  "--goal values are in MPa, m/s and ms (the display units of a metric run in MPa)\n");
      return 0;
    } else {
      std::fprintf(stderr, "shotcalc: unknown argument '%s'\n", argv[a]);
      return 2;
    }
  }

  if (int(batch.load_table) + int(batch.goal) + int(powder_request.wanted()) > 1) {
    std::fprintf(stderr, "shotcalc: --load-table, --goal and --powder-table are separate commands\n");
    return 2;
  }
  if (!workbook.empty() && !course && !batch.load_table && !powder_request.wanted()) {
    std::fprintf(stderr, "shotcalc: --xlsx goes with --course, --powder-table or --load-table\n");
    return 2;
  }

  EngineState state;
  CollectingNotifier notifier;
  LanguageTexts texts;
  // A refusal names the box and says why, as the program does in English.
  set_language_file(texts, DRAVENHOL_ENGLISH_LANGUAGE_FILE);
  read_language_texts(texts);
  ComponentTable powders;
  PowderTableServices services(state, powders, notifier, texts);
  set_starting_load(state, notifier);
  bool seating_set = false;
  for (const std::string& assignment : overrides) {
    std::string error;
    if (!apply_setup_override(state.powder_table, assignment, error)) error = apply_override(state.load, assignment);
    if (!error.empty()) {
      std::fprintf(stderr, "shotcalc: %s\n", error.c_str());
      return 2;
    }
    seating_set = seating_set || assignment.rfind("seating_depth_in=", 0) == 0;
  }
  update_cartridge_geometry(state, seating_set ? kGeometrySeatingDepth : kGeometryOverallLength, notifier);
  if (powder_request.wanted()) {
    const std::string error = prepare_powder_table(state, powder_request, powders, texts);
    if (!error.empty()) {
      std::fprintf(stderr, "shotcalc: %s\n", error.c_str());
      return 2;
    }
  }

  std::string failed_check;
  std::string focus;
  bool calculated = false;
  CheckResult check;
  if (const std::optional<MessageRequest> refusal = prepare_batch(state, batch, notifier, texts)) {
    failed_check = "load_table_step";
    notifier.messages.push_back(*refusal);
  } else if (const std::optional<MessageRequest> cone = tail_cone_refusal(state, texts)) {
    // The cone as the bullet shape window's OK takes it.
    failed_check = "tail";
    focus = "TAIL";
    notifier.messages.push_back(*cone);
  } else if (check = check_cartridge_input(state, notifier, texts); !check.valid) {
    failed_check = "cartridge";
    focus = check.focus;
    // What the window tells by the box that takes the focus.
    if (check.unshown) notifier.messages.push_back(*check.unshown);
  } else {
    convert_load_to_si_units(state.load, state.constants);
    check = check_charge_input(state, notifier, texts);
    if (!check.valid) {
      failed_check = "charge";
      focus = check.focus;
    } else if (!check_start_pressure_reachable(state, notifier, texts)) {
      failed_check = "start_pressure";
      focus = "ini_press1";
    } else {
      show_fill_ratio(state, notifier);
      run_calculation(state, notifier, services, texts);
      calculated = true;
    }
  }
  const bool ok = calculated && state.results_valid;
  if (ok && !workbook.empty() && !write_table_workbook(state, texts, workbook)) return 1;
  if (calculated && powder_request.wanted()) return finish_powder_table(state, ok, texts);
  if (ok && (batch.load_table || batch.goal)) return finish_batch(state, batch, notifier, services, texts);

  if (course && ok) {
    print_course(state);
    return 0;
  }
  const ShotSummary& m = state.summary;
  std::string out = "{";
  auto field = [&](const char* name, const std::string& value) {
    if (out.size() > 1) out += ", ";
    out += "\"" + std::string(name) + "\": " + value;
  };
  field("ok", ok ? "true" : "false");
  if (calculated) add_run_fields(field, state);
  if (!ok) {
    if (!failed_check.empty()) {
      field("failed_check", json_string(failed_check));
      if (!focus.empty()) field("focus", json_string(focus));
    } else {
      field("phase", json_string(m.phase_name));
    }
    field("messages", messages_json(notifier.messages));
  }
  std::printf("%s}\n", out.c_str());
  return ok ? 0 : 1;
}
