// Views of the results window, the display units of every shown result, and
// the nice axis step.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/notifier.h"

namespace dravenhol {

class LanguageTexts;

// -2 powder table, -1 load table, 0 shot table, 1-3 over travel, 4-6 over time.
enum ViewMode : int {
  kViewPowderTable = -2,
  kViewLoadTable = -1,
  kViewShotTable = 0,
  kViewPressureTravel = 1,
  kViewVelocityTravel = 2,
  kViewPressureVelocityTravel = 3,
  kViewPressureTime = 4,
  kViewVelocityTime = 5,
  kViewPressureVelocityTime = 6,
};

struct ViewSettings {
  int view_mode = kViewPressureVelocityTime;
  bool load_table_mode = false;
  int powder_table_mode = 0;  // 1 while a powder table is asked for, 2 after one was computed
  bool optional_diagram_shown = false;
  int optional_diagram_x = 0;
  int optional_diagram_y = 0;
  bool axis_is_barrel_length = false;
  bool show_pressure_zones = true;
  bool show_max_pressure_line = true;
  bool show_active_areas = true;
  Color left_axis_color = 255;
  Color right_axis_color = 0x800000;
  int curve_line_width = 2;
  // Until the settings name others, the fonts the font questions offer.
  std::string diagram_font_name = "Arial";
  // The style chosen with the diagram font (not stored in the settings).
  bool diagram_font_bold = false;
  bool diagram_font_italic = false;
  std::string table_font_name = "Courier New";
  float table_font_size = 8.0f;
  float table_font_bold = -1.0f;
  int powder_table_sort_column = 1;
  bool powder_table_sort_ascending = false;  // the results window's upsort item
  bool excel_menu_on = false;
  bool is_batch() const { return load_table_mode || powder_table_mode != 0; }
};

struct DisplayUnits {
  bool imperial_units = false;
  // The unit choice of the recoil calculator: taken from imperial_units when
  // it opens, toggled there, and kept for the run.
  bool dialog_imperial_units = false;
  bool table_imperial_units = false;
  bool pressure_unit_mpa = false;
  double pressure_unit_factor = 10.0;
  std::string pressure_unit_name = "bar";
  std::string pressure_format = "0.0#";
  double pressure_scale_divisor = 1000000.0;
  double max_pressure_scale_factor = 1.0;
  double velocity_scale_divisor = 1.0;
  double length_scale_factor = 1000.0;
  double length_unit_mm = 1.0;
  std::string display_length_unit_name = "mm";
  std::string display_pressure_unit_name = "bar";
  std::string display_velocity_unit_name = "m/s";
};

// Chooses MPa (factor 1, "0.0##") or bar (factor 10, "0.0#") as the metric pressure unit.
void set_pressure_unit(DisplayUnits& units, bool mpa);
// Derives the divisors, factors and names from the unit system.
void set_display_units(DisplayUnits& units);

// What the windows show for a view: the checked command, the pressed toolbar
// button (-1 none) and which results-window menus are visible.
struct ViewPresentation {
  std::string_view main_command;    // e.g. "Zeit_press_vel"
  std::string_view results_command; // the results window's own item; empty for tables
  int pressed_button = -1;
  bool shows_table = false;         // Text1 rather than Pict1
  bool refaxis_visible = false;
  bool f7_option_visible = false;
  bool tfont_visible = false;
  bool ppsort_visible = false;
  bool toggleunits_visible = false;
};
ViewPresentation view_presentation(int mode);

// Switches the view state; marks the results stale when a table view is
// entered from another view. Returns whether the results window shows again.
bool set_view_mode(ViewSettings& view, int mode, bool& results_valid);

// The axis step for a range: |value| / 10 rounded up to 1, 2 or 5 times a
// power of ten. exponent counts the divisions (+) or multiplications (-).
float round_up_to_nice_step(double value, int& exponent);

// Whether a click on the results window's placeholder or Enter calculates:
// not while a powder table is the view (chosen, or computed and since
// outdated), which only the powder-table set-up's OK computes.
bool placeholder_calculates(int powder_table_mode);
// The results window's placeholder while no valid result exists, its lines
// joined by line breaks: messages 117 and 118, then what computes the view -
// a click on it or Enter (119), or, while a powder table is the view, the
// set-up's OK (1313).
std::string no_results_hint(const LanguageTexts& texts, std::string_view line_break, int powder_table_mode);
// Messages 117 and 118: the results-and-estimates window's remarks while it
// shows no values, with nothing said of a click that calculates there.
std::string stale_results_text(const LanguageTexts& texts, std::string_view line_break);
// Message 1312: its remarks above the last calculation's values, greyed while
// the inputs have changed since.
std::string kept_results_text(const LanguageTexts& texts);

}  // namespace dravenhol
