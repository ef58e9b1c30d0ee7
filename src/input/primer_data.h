// The primer and lot data of the load without their dialog: the primer list
// file beside the program, the entries it shows, and the one-shot hand-over of
// a measured muzzle velocity that a chronograph program leaves in the settings
// file's `chronograph` section.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/notifier.h"

namespace dravenhol {

struct AdditionalLoadData;
struct ComponentTable;
struct ComponentList;
class LanguageTexts;

inline constexpr std::string_view kChronographSection = "chronograph";

// The primer list file and its backup: the stem (program folder + "/nameprim.")
// with "txt" and "tx$".
std::filesystem::path primer_list_path(std::string_view primer_file_stem);

// The primer box's entries: fields 0, 1 and 2 of each record, trimmed and
// joined by single blanks, with the record index as item data, in the
// alphabetical order of the sorted box.
void fill_primer_list(const ComponentTable& records, ComponentList& list);

// The units the dialog offers, in the order of their lists.
const std::vector<std::string>& measured_velocity_units();
const std::vector<std::string>& measured_pressure_units();

// The three keys of the chronograph section, each trimmed and without the NUL
// the raw reader appends; "" for a missing or empty key.
struct ChronographKeys {
  std::string muzzle_velocity;   // Muzvel_mps
  std::string average_velocity;  // AvgVel_mps
  std::string spread;            // StdDev_mps
};
ChronographKeys read_chronograph_keys(const std::filesystem::path& settings_file);

// Velocities and spreads the hand-over accepts, in m/s. A velocity of 0 means
// nothing was measured under that key; anything else outside the range, or a
// text that is not a number, is refused with a message.
inline constexpr double kMaxMeasuredVelocityMps = 5000.0;
inline constexpr double kMaxMeasuredSpreadMps = 1000.0;

// Whether the take-over button has something to do: a velocity key holds a
// measured value, or a text the hand-over must refuse aloud. Empty keys and a
// velocity of 0 offer nothing.
bool chronograph_offers_values(const ChronographKeys& keys);

struct ChronographRefusal {
  std::string key;
  std::string value;
  bool not_a_number = false;  // false: a number outside the accepted range
  double max = 0.0;           // the range's upper end (its lower end is 0)
};

struct ChronographTakeOver {
  bool velocity_taken = false;
  bool spread_taken = false;
  std::vector<ChronographRefusal> refused;
  bool keys_emptied = true;  // false: the settings file could not be written
};

// The take-over button: the velocity from Muzvel_mps, else from AvgVel_mps,
// with the unit "m/s"; the spread from StdDev_mps; numbers taken as the
// program writes them ("," read as "."). Values that are refused leave the
// field as it was and are reported in one message box. The three keys are
// emptied whatever was found, so the hand-over happens once; a failed write
// gets the settings file's write warning.
ChronographTakeOver take_over_chronograph_values(AdditionalLoadData& data, const std::filesystem::path& settings_file,
                                                 const LanguageTexts& texts, std::string_view program_title,
                                                 bool beep_on, Notifier& notifier);

// The message of the refused values: what was not taken over, one line a key.
std::string chronograph_refusal_message(const LanguageTexts& texts, const std::vector<ChronographRefusal>& refused);

}  // namespace dravenhol
