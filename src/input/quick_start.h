// The quick-start window without its widgets: its units, its four number
// boxes and the load fields behind them, the checks of its OK button, and the
// take-over into the cartridge and charge windows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/notifier.h"
#include "base/number_kinds.h"
#include "base/numeric_entry.h"

namespace dravenhol {

struct CurrentLoad;
struct EngineState;
class LanguageTexts;

// inch and grain, or mm and gram; shown length = inches x length_factor,
// grains = shown charge x mass_factor. The unit names are the language file's.
struct QuickStartUnits {
  bool imperial = true;
  double length_factor = 1.0;
  double mass_factor = 1.0;
};
QuickStartUnits quick_start_units(bool imperial);

enum class QuickStartBox { overall_length, bullet_length, barrel_length, charge };
inline constexpr QuickStartBox kQuickStartBoxes[] = {QuickStartBox::overall_length, QuickStartBox::bullet_length,
                                                     QuickStartBox::barrel_length, QuickStartBox::charge};

// Plenz, Glenz, Llenz, MPgn.
std::string_view quick_start_box_name(QuickStartBox box);
// The box's limits in the shown unit.
EntryLimits quick_start_box_limits(QuickStartBox box, const QuickStartUnits& units);
// The kind of number the box shows in the shown unit.
NumberKind quick_start_box_kind(QuickStartBox box, const QuickStartUnits& units);
// The field in the shown unit, as its kind of number.
std::string quick_start_box_text(QuickStartBox box, const CurrentLoad& load, const QuickStartUnits& units);
// A typed text goes straight into its field (read as every box reads: the
// leading number); out of range is stored too, only OK refuses it.
void store_quick_start_value(QuickStartBox box, std::string_view text, CurrentLoad& load,
                             const QuickStartUnits& units);

// The first check of OK that fails: the control that gets the focus, the text
// its combo shows afterwards ("?" for a missing choice, "?? " before the
// bullet's name for a bullet that does not fit the calibre) and the warning.
struct QuickStartRefusal {
  std::string focus;
  std::optional<std::string> combo_text;
  std::optional<MessageRequest> message;
};
// nullopt when every check passes. bullet_box_text: what the bullet box shows.
std::optional<QuickStartRefusal> check_quick_start(const EngineState& state, std::string_view bullet_box_text,
                                                   const LanguageTexts& texts);

// The three choices as the window's combos show them.
struct QuickStartChoices {
  std::string cartridge;
  std::string bullet;
  std::string powder;
};
// OK passed: the cartridge and charge windows show the choices, the charge,
// the barrel, overall and bullet lengths in both their units; the geometry
// follows the overall length and the results count as stale. The windows'
// own calculation comes with their OK.
void take_over_quick_start(EngineState& state, const QuickStartChoices& choices, Notifier& notifier);

}  // namespace dravenhol
