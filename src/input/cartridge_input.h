// What the cartridge window does besides showing boxes: the road of its OK
// button (the program's calculate command), the partner depth of a boat-tail
// bullet, the moly factor and its effect on the shot-start pressure, and what
// a user's new cartridge or bullet name clears.
#pragma once

#include <string_view>

namespace dravenhol {

struct AdditionalLoadData;
struct CurrentLoad;
struct DataFiles;
struct EngineState;
class LanguageTexts;
class Notifier;
class RunServices;

// What one press of the OK button did.
enum class CartridgeOkOutcome {
  cartridge_refused,           // the cartridge check failed; it reported and placed the focus
  startup_ended,               // the press made by the start-up: charge window shown, nothing computed
  charge_refused,              // the charge check failed; the charge window is shown
  start_pressure_unreachable,  // the check has shown its message and the start-pressure box
  charge_asked,                // another cartridge since the last run: the charge box first
  calculated,
};

// The OK button: checks cartridge, bullet and barrel, converts the load into
// SI units, then (outside the start-up press) checks the charge and the start
// pressure, shows the fill ratio and calculates - unless another cartridge
// was chosen since the last run outside a powder-table batch, when the press
// only puts the focus into the charge box and the next press calculates.
// A refused check beeps once more here when sound is on.
CartridgeOkOutcome press_cartridge_ok(EngineState& state, Notifier& notifier, RunServices& services,
                                      const LanguageTexts& texts);

// The tail shape counts in the seating depths only while the tail box is
// checked and the bullet is a boat tail; the bearing then sits the cone's
// length above the bullet's base.
bool boat_tail_counts(const CurrentLoad& load);
double bearing_depth_for_seating(const CurrentLoad& load, double seating_depth_in);
double seating_depth_for_bearing(const CurrentLoad& load, double bearing_depth_in);

inline constexpr double kDefaultMolyFactor = 0.66;
inline constexpr double kMolyFactorMin = 0.4;
inline constexpr double kMolyFactorMax = 1.0;

// The answer to the moly-factor question: empty (or Cancel) ends the
// question, a number outside 0.4 .. 1 (or no number) asks again with 0.66.
struct MolyFactorAnswer {
  enum class Kind { cancelled, out_of_range, accepted };
  Kind kind = Kind::cancelled;
  double factor = 0.0;
};
MolyFactorAnswer read_moly_factor_answer(std::string_view answer);

// The shot-start pressure after the moly box changed: times the factor when
// it was checked, divided by it when unchecked. A factor outside its range
// (a load file may carry any) changes nothing, so that checking and
// unchecking always lead back to the pressure before.
double start_pressure_after_moly_switch(double start_pressure_pa, double moly_factor, bool checked);

// A user's edit of the cartridge name: the results are stale, the next OK
// asks for the charge first, and the load no longer belongs to its file
// (comment emptied, the file stem cut to its folder, the additional load data
// cleared, the main window's caption naming an unnamed load).
void detach_load_for_new_cartridge(EngineState& state, DataFiles& files, Notifier& notifier,
                                   const LanguageTexts& texts);


}  // namespace dravenhol
