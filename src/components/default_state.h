// The program's default state: fixed constants, the start values of the
// options and a complete .308 rifle load shown in the cartridge and charge
// windows, so that the first calculation of a new installation has valid inputs.
#pragma once

namespace dravenhol {

struct DisplayUnits;
struct EngineState;
class Notifier;

// Tooltip options (settings section "tiphelp"); they belong with the shell's
// settings values.
struct TooltipSettings {
  bool tooltips_on = true;          // menu item ttips, key toltip
  float tip_base_time_s = 0.5f;     // tiptim
  float tip_width_twips = 3000.0f;  // tipwid
};

// Name of the starting powder; the shipped powder file holds it.
inline constexpr const char* kStartingPowderName = "DH-R 388";
inline constexpr const char* kStartingCartridgeName = ".300 Winchester Magnum";
inline constexpr const char* kStartingBulletName = ".308 , 180 , SPSpitzer BT";

// Sets the starting load into the engine state, then the geometry update that
// filling the cartridge boxes performs: the seating depth follows from case
// length, bullet length and overall length.
void set_starting_load(EngineState& state, Notifier& notifier);

// The metric pressure unit at start-up, before the notice dialog: bar.
void set_startup_pressure_unit(DisplayUnits& units);

// Once at start-up: the constants, the options, the powder-table and recoil
// values, the starting load with its boxes, the view (pressure and velocity
// over time) and the diagram options. Reads no file; leaves the data-file
// stems, the lists and the pressure unit as they are.
void set_default_state(EngineState& state, TooltipSettings& tooltips, Notifier& notifier);

}  // namespace dravenhol
