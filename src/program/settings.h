// The settings file dravnfw.set in the base folder: the options the shell keeps
// there, the reader run once at start with its defaults and clamps, and the
// writer that stores the program's state after every calculation and at exit.
// Values that the engine or the file list own (table and diagram fonts, units,
// view, data-file stems, the current load) are read into and written from
// those owners; Settings holds the rest.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/ini.h"
#include "base/notifier.h"

namespace dravenhol {

struct ProgramState;
struct WindowPlacements;

inline constexpr std::string_view kSettingsFileName = "dravnfw.set";
inline constexpr std::string_view kConstantsSection = "constants";
inline constexpr std::string_view kConstantsGermanSection = "konstanten";
inline constexpr std::string_view kTipHelpSection = "tiphelp";
inline constexpr std::string_view kRecoilSection = "recoil";

// Screen and table fonts are accepted from 0 (exclusive) to this many points;
// the font dialog and the reader share the range.
inline constexpr double kFontSizeMaxPoints = 10.0;
inline constexpr double kDefaultFontSizePoints = 8.0;
bool font_size_accepted(double points);

// Colours of read-only boxes and highlighted combos for displays of 8 bits
// per pixel or less, and for all others.
inline constexpr Color kReadOnlyColorLowDepth = 0xFAFAFA;
inline constexpr Color kHighlightColorLowDepth = 0xB0FFFF;
inline constexpr Color kReadOnlyColor = 0xE0E0E0;
inline constexpr Color kHighlightColor = 0xD0FFFF;

struct Settings {
  // Print-out margins in cm.
  double print_margin_top_cm = 1.5;
  double print_margin_left_cm = 2.0;
  double print_margin_right_cm = 1.5;
  double print_margin_bottom_cm = 1.5;
  std::string printer_font_name = "Arial";
  double printer_font_size = kDefaultFontSizePoints;

  std::string screen_font_name = "Microsoft Sans Serif";
  double screen_font_size = kDefaultFontSizePoints;
  bool screen_font_bold = true;
  bool screen_font_italic = false;

  bool exit_question_off = false;   // intro_off
  bool notice_accepted = false;     // accept
  bool notice_banner_off = false;   // nowarn
  bool toolbar_on = false;          // symbol: check mark of symbonoff
  bool arrange_windows = false;     // atiles: check mark of arrng_wins
  bool fit_windows = false;         // resize: check mark of zoomwin

  // Saved size of the child-window layout in twips; 0 = none saved.
  double layout_saved_height = 0.0;  // wisizy
  double layout_saved_width = 0.0;   // wisizx

  Color readonly_color = kReadOnlyColor;
  Color highlight_color = kHighlightColor;

  int cartridge_sort_by_name = 0;        // sortvol
  std::string black_powder_file_stem;    // bpwfil; no default
  double caliber_search_tolerance_in = 0.0;  // srchtl

  // Tooltips: the check mark of ttips, base display time and wrap width.
  bool tooltips_on = true;
  float tip_base_time_s = 0.5f;
  float tip_width_twips = 3000.0f;

  int recent_files_max = 8;              // filcnt
  // Check mark of the load-table step item inpercent (inweight's is the
  // engine's charge_step_in_weight).
  bool charge_step_in_percent = true;
};

// "True" when the trimmed value (a trailing NUL dropped) is exactly "-1" or
// "True", else "False".
std::string normalize_flag_text(std::string_view text);

// Reads the start-up keys of the settings file into the program state: the
// options into Settings, the table and diagram fonts and the Excel switch
// into the view, the data-file stems into DataFiles (a missing stem keeps the
// default already there). Every key has its default; a missing file is no
// error. A missing or non-positive printer font size is written back as 8;
// the result is that write's (stored when nothing was written).
[[nodiscard]] IniWriteResult read_startup_settings(const std::filesystem::path& settings_file,
                                                   int color_depth_bits, ProgramState& state);

// Key "lanfile": the language file named in the settings, blanks trimmed and
// its letter case kept; "" when missing.
std::string read_language_file_setting(const std::filesystem::path& settings_file);

// The screen font as the font command stores it (scrfon, scrsiz, scrbld,
// scrita), in one save.
[[nodiscard]] IniWriteResult save_screen_font(const Settings& settings, const std::filesystem::path& settings_file);

// The wish to see the quick-start window at the next start, key "quikst":
// "-1" on, " 0" off.
[[nodiscard]] IniWriteResult save_quick_start_setting(bool on, const std::filesystem::path& settings_file);

// Writes the whole settings file (state.files.settings_file) from the program
// state in one save, keeping every key it does not name. The window positions
// of windows in the normal state (the main window: unless minimised) are
// written; others keep their stored values. One result for the whole save, so
// that the caller gives at most one warning (warn_ini_write_failure).
[[nodiscard]] IniWriteResult save_settings(const ProgramState& state, const WindowPlacements& windows);

}  // namespace dravenhol
