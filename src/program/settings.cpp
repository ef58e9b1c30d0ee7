/*
 * Reads the start-up settings from the settings file into ProgramState and writes them back at
 * exit, with smaller writers for the screen font and the quick-start switch. Reading goes through
 * StartupKeys, which turns a raw INI entry into missing, text or a leading number. Each setting
 * falls back to a default when its key is missing, zero or out of range. save_settings gathers
 * every key in one IniWriter and returns the result of a single commit. Window geometry is written
 * only for windows in a state worth restoring.
 */
#include "program/settings.h"

#include <initializer_list>
#include <optional>
#include <utility>

#include "base/format.h"
#include "base/paths.h"
#include "base/stored_text.h"
#include "base/text_helpers.h"
#include "components/load_file.h"
#include "printing/print_commands.h"
#include "program/program_state.h"
#include "program/window_placement.h"

namespace dravenhol {
namespace {

// Only space and tab are trimmed from a flag's text.
constexpr std::string_view kBlanks = " \t";

// The start-up keys as the reader sees them: a key that is absent or empty is
// missing; a number is the value's leading number (0 when it has none, or when
// it does not fit a double).
class StartupKeys {
 public:
  explicit StartupKeys(const std::filesystem::path& file) : ini_(file) {}

  // Texts with their control characters already blanks, as a save stores them.
  std::optional<std::string> text(std::string_view key) const { return as_text(ini_.raw(kStartupSection, key)); }
  // The constants section is read with kConstantsGermanSection as the fallback section passed to
  // raw_with_fallback.
  std::optional<std::string> constant(std::string_view key) const {
    return as_text(ini_.raw_with_fallback(kConstantsSection, kConstantsGermanSection, key));
  }
  // Numbers are taken from the raw value without the conversion of control characters that texts
  // get.
  std::optional<double> number(std::string_view key) const { return as_number(from_raw(raw(key))); }
  // A missing key and a stored 0 look the same here; callers that must tell them apart use number.
  double number_or_zero(std::string_view key) const { return number(key).value_or(0.0); }
  // A missing key gives the caller's default; any present number other than 0 is on, so both -1
  // and 1 read as true.
  bool flag(std::string_view key, bool missing) const {
    const std::optional<double> value = number(key);
    return value ? *value != 0.0 : missing;
  }
  std::string raw(std::string_view key) const { return ini_.raw(kStartupSection, key); }

  // Public so that constants, which come back only as text, can be read as numbers too, as with
  // pri_font_siz.
  static std::optional<double> as_number(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return read_leading_number(*text);
  }

 private:
  // A raw entry that ini_raw_is_missing reports as missing becomes nullopt; any other entry is
  // unwrapped to its value.
  static std::optional<std::string> from_raw(const std::string& raw) {
    if (ini_raw_is_missing(raw)) return std::nullopt;
    return ini_raw_value(raw);
  }
  static std::optional<std::string> as_text(const std::string& raw) {
    const std::optional<std::string> value = from_raw(raw);
    if (!value) return std::nullopt;
    return stored_text_as_read(*value);
  }

  IniReader ini_;
};

// Used for the print margins: a zero, negative or missing value gives the fallback, so a pritopcm
// of -1 gives 1.5 cm.
double positive_or(double value, double fallback) { return value > 0.0 ? value : fallback; }

// A size of zero or less, or one above kFontSizeMaxPoints, gives the default size.
double font_size_or_default(double value) { return font_size_accepted(value) ? value : kDefaultFontSizePoints; }

// wisizy and wisizx: below 1000 twips no layout was saved; a size below the
// smallest or above the largest sensible layout gives the standard one.
double layout_size(double value, double smallest, double largest, double standard) {
  // Example: a wisizy of 0 (missing) gives 0, 3000 lies below 4020 and gives the standard 8040,
  // and 9000 is kept as it is.
  if (value < 1000.0) return 0.0;
  if (value < smallest || value > largest) return standard;
  return value;
}

// Menu checks are stored as the words True and False.
std::string menu_state(bool checked) { return checked ? "True" : "False"; }

}  // namespace

// Zero and negative sizes are refused; the maximum itself is allowed.
bool font_size_accepted(double points) { return points > 0.0 && points <= kFontSizeMaxPoints; }

// A flag may be stored as -1 or as True: text after a NUL is cut off and blanks are trimmed, so "
// -1\t" gives True, while "1", "true" or an empty text give False.
std::string normalize_flag_text(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  text = trim_view(text, kBlanks);
  return text == "-1" || text == "True" ? "True" : "False";
}

IniWriteResult read_startup_settings(const std::filesystem::path& settings_file, int color_depth_bits,
                                     ProgramState& state) {
  // One reader is opened at the start; the only write in this function is the printer font size
  // below.
  const StartupKeys keys(settings_file);
  Settings& s = state.settings;
  ViewSettings& view = state.engine.view;
  IniWriteResult write_back;

  s.print_margin_top_cm = positive_or(keys.number_or_zero("pritopcm"), 1.5);
  s.print_margin_left_cm = positive_or(keys.number_or_zero("prileftcm"), 2.0);
  s.print_margin_right_cm = positive_or(keys.number_or_zero("prirightcm"), 1.5);
  s.print_margin_bottom_cm = positive_or(keys.number_or_zero("pribottomcm"), 1.5);

  view.table_font_name = keys.text("tabfon").value_or(" ????? ");
  view.table_font_size = static_cast<float>(font_size_or_default(keys.number_or_zero("tabsiz")));
  // Bold is kept as a float, -1 for bold and 0 for regular; a missing tabbld counts as bold.
  view.table_font_bold = keys.flag("tabbld", true) ? -1.0f : 0.0f;

  const std::optional<std::string> printer_font = keys.constant("pri_font_nam");
  // Font names from the constants section are upper-cased; a missing key gives Arial.
  s.printer_font_name = printer_font ? upper_ascii(*printer_font) : "Arial";
  const double printer_size = StartupKeys::as_number(keys.constant("pri_font_siz")).value_or(0.0);
  // A missing, zero or negative size is written back as the default into the constants section,
  // and that write's result is what the function returns; with a valid size the result stays
  // default-constructed.
  if (printer_size > 0.0) {
    s.printer_font_size = printer_size;
  } else {
    s.printer_font_size = kDefaultFontSizePoints;
    IniWriter writer(settings_file);
    writer.set(kConstantsSection, "pri_font_siz", stored_number_text(kDefaultFontSizePoints));
    write_back = writer.commit();
  }
  // The print title is written at every edit; the next run offers it again.
  state.print.print_title = keys.text("ititle").value_or("");
  const std::optional<std::string> diagram_font = keys.constant("pict_font_nam");
  view.diagram_font_name = diagram_font ? upper_ascii(*diagram_font) : "Arial";

  s.screen_font_name = keys.text("scrfon").value_or("Microsoft Sans Serif");
  s.screen_font_size = font_size_or_default(keys.number_or_zero("scrsiz"));
  s.screen_font_bold = keys.flag("scrbld", true);
  s.screen_font_italic = keys.flag("scrita", false);

  // Whether the quick-start window opens at this start, as its check box and
  // the menu item left it.
  state.quick_start_on = keys.flag("quikst", false);
  s.exit_question_off = keys.flag("intro_off", false);
  view.excel_menu_on = keys.flag("excel_yes", false);
  s.notice_accepted = keys.flag("accept", false);
  s.notice_banner_off = keys.flag("nowarn", false);
  // The toolbar key is read as flag text, not as a number, so a stored 1 leaves the toolbar off.
  s.toolbar_on = normalize_flag_text(keys.raw("symbol")) == "True";
  s.arrange_windows = keys.flag("atiles", false);
  s.fit_windows = keys.flag("resize", false);
  s.layout_saved_height = layout_size(keys.number_or_zero("wisizy"), 4020.0, 16056.0, 8040.0);
  s.layout_saved_width = layout_size(keys.number_or_zero("wisizx"), 6042.0, 24168.0, 12084.0);

  // Displays of 8 bits or fewer get the low-depth colour pair.
  const bool low_depth = color_depth_bits <= 8;
  s.readonly_color = low_depth ? kReadOnlyColorLowDepth : kReadOnlyColor;
  s.highlight_color = low_depth ? kHighlightColorLowDepth : kHighlightColor;

  // Whole numbers beyond a 16-bit value are not a sort order.
  const int sort = round_half_even(keys.number_or_zero("sortvol"));
  s.cartridge_sort_by_name = sort >= -32768 && sort <= 32767 ? sort : 0;

  DataFiles& files = state.files;
  // A stem is replaced only when its key is present; otherwise the stem DataFiles already holds
  // stays.
  const auto stem = [&](std::string_view key, std::string& target) {
    if (const std::optional<std::string> value = keys.text(key)) target = *value;
  };
  stem("volfil", files.cartridge_file_stem);
  stem("profil", files.powder_file_stem);
  stem("ibulfil", files.bullet_file_stem);
  stem("gunfil", files.gun_file_stem);
  stem("bpwfil", s.black_powder_file_stem);

  // Nothing in the program changes the tolerance; the file is where it is set.
  const double tolerance = keys.number_or_zero("srchtl");
  // A missing, zero or negative tolerance is stored as 0.
  s.caliber_search_tolerance_in = tolerance > 0.0 ? tolerance : 0.0;

  return write_back;
}

std::string read_language_file_setting(const std::filesystem::path& settings_file) {
  return read_ini_value(kStartupSection, "lanfile", settings_file);
}

// The four screen-font keys go out in one commit; the name passes through ini_safe_text like every
// other text.
IniWriteResult save_screen_font(const Settings& s, const std::filesystem::path& settings_file) {
  IniWriter w(settings_file);
  w.set(kStartupSection, "scrfon", ini_safe_text(s.screen_font_name));
  w.set(kStartupSection, "scrsiz", stored_number_text(s.screen_font_size));
  w.set(kStartupSection, "scrbld", flag_text(s.screen_font_bold));
  w.set(kStartupSection, "scrita", flag_text(s.screen_font_italic));
  return w.commit();
}

// Writes only the quick-start key, on its own.
IniWriteResult save_quick_start_setting(bool on, const std::filesystem::path& settings_file) {
  return write_ini_value(kStartupSection, "quikst", flag_text(on), settings_file);
}

IniWriteResult save_settings(const ProgramState& state, const WindowPlacements& windows) {
  const EngineState& engine = state.engine;
  const CurrentLoad& load = engine.load;
  const ViewSettings& view = engine.view;
  const Settings& s = state.settings;

  // The writer takes the platform form of the path; every key set below is written by the single
  // commit at the end.
  IniWriter w(to_platform_path(state.files.settings_file));
  // Each helper picks the stored form for its type: texts through ini_safe_text, doubles and
  // floats through their number formats, and bools through flag_text.
  const auto text = [&](std::string_view section, std::string_view key, std::string_view value) {
    w.set(section, key, ini_safe_text(value));
  };
  const auto number = [&](std::string_view section, std::string_view key, double value) {
    w.set(section, key, stored_number_text(value));
  };
  const auto single = [&](std::string_view section, std::string_view key, float value) {
    w.set(section, key, stored_single_text(value));
  };
  const auto flag = [&](std::string_view section, std::string_view key, bool value) {
    w.set(section, key, flag_text(value));
  };

  // A failed font choice never replaces the last good name in the file.
  if (printer_font_name_storable(s.printer_font_name)) text(kConstantsSection, "pri_font_nam", s.printer_font_name);
  text(kConstantsSection, "pict_font_nam", view.diagram_font_name);

  // toltip is stored as the words True and False, like the charge-step keys, unlike the other
  // flags.
  w.set(kTipHelpSection, "toltip", menu_state(s.tooltips_on));
  single(kTipHelpSection, "tiptim", s.tip_base_time_s);
  single(kTipHelpSection, "tipwid", s.tip_width_twips);

  const std::string_view st = kStartupSection;
  w.set(st, "commen", stored_load_comment(load.load_comment));
  text(st, "labfil", state.files.load_file_stem);
  text(st, "gunfil", state.files.gun_file_stem);
  text(st, "Picfil", load.cartridge_picture_file);
  number(st, "filcnt", s.recent_files_max);
  number(st, "graf_x", view.optional_diagram_x);
  number(st, "graf_y", view.optional_diagram_y);
  flag(st, "metyes", engine.units.imperial_units);
  number(st, "grftyp", view.view_mode);
  // The step resolution is stored as its integer value.
  number(st, "schrit", static_cast<int>(load.step_resolution));
  number(st, "ldstep", engine.charge_step_percent);
  w.set(st, "ldweight", menu_state(engine.charge_step_in_weight));
  w.set(st, "ldperc", menu_state(s.charge_step_in_percent));
  number(st, "batols", engine.ba_tolerance_percent);
  flag(st, "primeryes", state.additional_load_data_on);
  flag(st, "mpayes", engine.units.pressure_unit_mpa);
  text(st, "tabfon", view.table_font_name);
  single(st, "tabsiz", view.table_font_size);
  flag(st, "tabbld", view.table_font_bold != 0.0f);
  flag(st, "pcolor", view.show_pressure_zones);
  flag(st, "maxshw", view.show_max_pressure_line);
  flag(st, "actshw", view.show_active_areas);
  flag(st, "gbrlen", view.axis_is_barrel_length);
  number(st, "srchtl", s.caliber_search_tolerance_in);
  flag(st, "atiles", s.arrange_windows);

  // A minimised window has no position worth keeping; a maximised child window
  // would come back covering the others.
  const auto place = [&](const std::optional<WindowGeometry>& window, bool unless_minimised_only,
                         std::initializer_list<std::pair<std::string_view, double TwipsRect::*>> keys) {
    if (!window) return;
    // With unless_minimised_only set, a maximised main window still has its rectangle saved; the
    // child windows are saved only in the normal state.
    const bool keep = unless_minimised_only ? window->state != WindowState::minimized
                                            : window->state == WindowState::normal;
    if (!keep) return;
    // Each listed key gets the rectangle member it names, converted to float.
    for (const auto& [key, member] : keys) single(st, key, static_cast<float>(window->rect.*member));
  };
  place(windows.main, true,
        {{"form1l", &TwipsRect::left}, {"form1t", &TwipsRect::top}, {"form1w", &TwipsRect::width},
         {"form1h", &TwipsRect::height}});
  // A main window covering the work area covers it at the next start, whatever the screen.
  if (windows.main && windows.main->state != WindowState::minimized) {
    flag(st, "form1max", windows.main->state == WindowState::maximized);
  }
  // The cartridge and charge windows save only their position, not their size.
  place(windows.cartridge, false, {{"form3l", &TwipsRect::left}, {"form3t", &TwipsRect::top}});
  place(windows.charge, false, {{"form4l", &TwipsRect::left}, {"form4t", &TwipsRect::top}});
  place(windows.estimates, false,
        {{"form5l", &TwipsRect::left}, {"form5t", &TwipsRect::top}, {"form5h", &TwipsRect::height},
         {"form5w", &TwipsRect::width}});
  place(windows.results, false,
        {{"form7l", &TwipsRect::left}, {"form7t", &TwipsRect::top}, {"form7w", &TwipsRect::width},
         {"form7h", &TwipsRect::height}});
  // The results window the user maximised comes back maximised, over its normal place.
  if (windows.results) flag(st, "form7max", windows.results->state == WindowState::maximized);

  // The load dimensions and the charge data are added by helpers through the same writer, so they
  // share the single commit.
  add_load_dimensions(w, kLoadMetricsSection, load, state.load_extras);
  const PowderTableSetup& table = engine.powder_table;
  number(kLoadMetricsSection, "twistlen", load.twist_length_in);
  number(kLoadMetricsSection, "maxtab", table.target_peak_pressure_mpa);
  number(kLoadMetricsSection, "veltab", table.target_muzzle_velocity_mps);
  number(kLoadMetricsSection, "bamaxt", table.powder_table_ba_max);
  number(kLoadMetricsSection, "bamint", table.powder_table_ba_min);
  number(kLoadMetricsSection, "lratio", table.powder_table_load_ratio_percent);
  number(kLoadMetricsSection, "lv_min", table.powder_table_min_load_ratio_percent);
  number(kLoadMetricsSection, "hratio", table.powder_table_case_fill_percent);
  number(kLoadMetricsSection, "lod2nd", table.powder_table_low_pressure_factor);

  add_charge_data(w, kLoadChargeSection, load);

  number(kRecoilSection, "gunmas", load.gun_mass_kg);
  number(kRecoilSection, "scopew", load.scope_mass_kg);
  number(kRecoilSection, "gunhos", load.sight_height_in);
  text(kRecoilSection, "guname", load.gun_name);
  text(kRecoilSection, "guncom", load.gun_comment);
  flag(kRecoilSection, "gclidst", load.sight_distance_metric);
  number(kRecoilSection, "gmoacli", load.sight_click_moa);

  // The commit's result goes back to the caller, which warns when it failed.
  return w.commit();
}

}  // namespace dravenhol
