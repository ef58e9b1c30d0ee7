// The program's starting load: a complete .308 rifle load, so that the first
// calculation of a new installation has valid inputs.
#pragma once

namespace dravenhol {

struct EngineState;
class Notifier;

// Name of the starting powder; the shipped powder file holds it.
inline constexpr const char* kStartingPowderName = "DH-R 388";
inline constexpr const char* kStartingCartridgeName = ".308 Winchester";
inline constexpr const char* kStartingBulletName = ".308 , 180 , SPSpitzer BT";

// Sets the starting load into the engine state, then the geometry update that
// filling the cartridge boxes performs: the seating depth follows from case
// length, bullet length and overall length.
void set_starting_load(EngineState& state, Notifier& notifier);

}  // namespace dravenhol
