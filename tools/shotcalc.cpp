// shotcalc: one shot of the starting load with field overrides, for tests and
// benchmarks. Prints one JSON object, or the shot course as CSV with --course.
//
//   shotcalc [--set FIELD=VALUE]... [--course]
//
// FIELD is a field of the current load (charge_mass_grains, start_pressure_pa,
// step_resolution, ...). After the overrides the cartridge geometry is brought
// in line: from the seating depth when it was set, else from the overall length.
#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "components/default_state.h"
#include "engine/calculation.h"
#include "engine/checks.h"
#include "engine/engine_state.h"
#include "engine/geometry.h"
#include "engine/powder_values.h"
#include "shell/language.h"
#include "shell/notifier.h"
#include "ui/format.h"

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
      {"bullet_bc_metro", &CurrentLoad::bullet_bc_metro},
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

}  // namespace

int main(int argc, char** argv) {
  bool course = false;
  std::vector<std::string> overrides;
  for (int a = 1; a < argc; ++a) {
    const std::string_view arg = argv[a];
    if (arg == "--course") {
      course = true;
    } else if (arg == "--set" && a + 1 < argc) {
      overrides.emplace_back(argv[++a]);
    } else if (arg.rfind("--set=", 0) == 0) {
      overrides.emplace_back(arg.substr(6));
    } else if (arg == "--help" || arg == "-h") {
      std::printf("usage: shotcalc [--set FIELD=VALUE]... [--course]\n");
      return 0;
    } else {
      std::fprintf(stderr, "shotcalc: unknown argument '%s'\n", argv[a]);
      return 2;
    }
  }

  EngineState state;
  CollectingNotifier notifier;
  LanguageTexts texts;
  RunServices services;
  set_starting_load(state, notifier);
  bool seating_set = false;
  for (const std::string& assignment : overrides) {
    const std::string error = apply_override(state.load, assignment);
    if (!error.empty()) {
      std::fprintf(stderr, "shotcalc: %s\n", error.c_str());
      return 2;
    }
    seating_set = seating_set || assignment.rfind("seating_depth_in=", 0) == 0;
  }
  update_cartridge_geometry(state, seating_set ? kGeometrySeatingDepth : kGeometryOverallLength, notifier);

  std::string failed_check;
  std::string focus;
  bool calculated = false;
  CheckResult check = check_cartridge_input(state, notifier, texts);
  if (!check.valid) {
    failed_check = "cartridge";
    focus = check.focus;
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

  if (course && ok) {
    print_course(state);
    return 0;
  }
  const ShotCourse& c = state.course;
  const ShotSummary& m = state.summary;
  std::string out = "{";
  auto field = [&](const char* name, const std::string& value) {
    if (out.size() > 1) out += ", ";
    out += "\"" + std::string(name) + "\": " + value;
  };
  field("ok", ok ? "true" : "false");
  if (calculated) {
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
  if (!ok) {
    if (!failed_check.empty()) {
      field("failed_check", json_string(failed_check));
      field("focus", json_string(focus));
    } else {
      field("phase", json_string(m.phase_name));
    }
    std::string list = "[";
    for (const MessageRequest& message : notifier.messages) {
      if (list.size() > 1) list += ", ";
      list += "{\"title\": " + json_string(message.title) + ", \"text\": " + json_string(message.text) + "}";
    }
    field("messages", list + "]");
  }
  std::printf("%s}\n", out.c_str());
  return ok ? 0 : 1;
}
