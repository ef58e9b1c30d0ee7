// The weapon dialog without its widgets: the working values behind its four
// pairs of unit boxes, the cartridge a weapon brings with it, the sight values
// a chosen weapon sets, what OK applies to the load, and storing and deleting
// weapon records in the weapon file.
//
// A weapon record keeps its own copy of its cartridge's values, so OK also
// sets the cartridge of the load (not its case outline, bore profile or
// picture). The sight values are edited in place: choosing a weapon and the
// sight adjustment change the load at once, and OK does not copy them again.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/notifier.h"
#include "base/numeric_entry.h"
#include "components/component_records.h"

namespace dravenhol {

struct CurrentLoad;
struct ComponentFileContext;
struct RecordCopyContext;
class LanguageTexts;

inline constexpr double kPoundsPerKilogram = 2.204622962;

// The eight unit boxes, named as the dialog's controls.
enum class WeaponBox { Llenz, Llenm, twLenin, twlenmm, vhinch, vhmm, gun_weight_kg, gun_weight_lb };
inline constexpr int kWeaponBoxCount = 8;
std::string_view weapon_box_name(WeaponBox box);
EntryLimits weapon_box_limits(WeaponBox box);
// As OK and the save read the box (a twist or sight height of 0 is none given).
EntryReading weapon_box_reading(WeaponBox box);

// One quantity in two boxes: second = first x factor. The masks say how each
// box is written by its twin and how it is rewritten from the working value
// when it is left ("" = not rewritten).
struct WeaponBoxPair {
  WeaponBox first;
  WeaponBox second;
  double factor;
  std::string_view first_mask;
  std::string_view second_mask;
  std::string_view first_leave_mask;
  std::string_view second_leave_mask;
};
const std::array<WeaponBoxPair, 4>& weapon_box_pairs();

// The cartridge a weapon brings: a copy of a cartridge record's values.
struct WeaponCartridge {
  double case_capacity_grains = 0.0;
  double case_length_in = 0.0;
  double groove_diameter_in = 0.0;
  double sebert_factor = 0.0;
  double bore_area_mm2 = 0.0;
  double max_pressure_mpa = 0.0;
  double overall_length_in = 0.0;
  std::string pressure_method;
};
WeaponCartridge cartridge_of_load(const CurrentLoad& load);
WeaponCartridge cartridge_of_weapon(const WeaponValues& weapon);
WeaponCartridge cartridge_of_record(const CartridgeValues& cartridge);

// The dialog's working values, in inches and kilograms.
struct WeaponWorking {
  double barrel_length_in = 0.0;
  double twist_length_in = 0.0;
  double sight_height_in = 0.0;
  double mass_kg = 0.0;
  WeaponCartridge cartridge;
};

// A box's number stored as its working value: the box written last decides.
void store_weapon_box(WeaponWorking& working, WeaponBox box, double number);
// The working value in the box's own unit.
double weapon_box_value(const WeaponWorking& working, WeaponBox box);

// Box texts in the order they are written; each passes through
// store_weapon_box, so the second box of a pair decides.
struct WeaponBoxText {
  WeaponBox box;
  std::string text;
};
// The current weapon of the load: the mm, mm, mm and lb boxes decide.
std::vector<WeaponBoxText> weapon_boxes_from_load(const CurrentLoad& load);
// A weapon record: its texts as stored, the twins computed from them; the
// inch, mm, inch and lb boxes decide.
std::vector<WeaponBoxText> weapon_boxes_from_record(const WeaponValues& weapon);
// Leaving the pound box rewrites the kilogram box from the pound box's number;
// the pound box keeps its text.
std::string kilogram_text_for_pounds(std::string_view pound_text);

// The sight values a weapon record sets at once.
struct SightSetting {
  double click_moa = 0.0;
  bool metric = false;
  bool operator==(const SightSetting&) const = default;
};
SightSetting sight_of(const CurrentLoad& load);
void take_weapon_sight(CurrentLoad& load, const WeaponValues& weapon);

// The opening of the dialog chooses the first weapon when the load has none;
// only its sight values outlast the opening. Cancel gives them back unless
// the user has changed them since.
struct AutomaticSightChoice {
  bool made = false;
  SightSetting before;
  SightSetting after;
};
void undo_automatic_sight_choice(CurrentLoad& load, const AutomaticSightChoice& choice);

// What OK reads of the dialog.
struct WeaponDialogValues {
  std::string gun_name;        // the weapon box
  std::string comment;         // Text1
  std::string cartridge_name;  // CalDat
  WeaponWorking working;
  // Of each pair the box that holds its working value (the one typed into,
  // else the one written last), with its text: what OK judges.
  std::vector<WeaponBoxText> shown;
};
// The captions the dialog shows beside its four pairs of unit boxes; a
// refusal names its box by them.
struct WeaponCaptions {
  std::string barrel;        // Label4
  std::string twist;         // Label12
  std::string sight_height;  // Label1
  std::string mass;          // label5
};
// OK takes no box of `shown` that holds no number or one outside its limits,
// in the unit it was typed in; the weapon's name may be empty. A twist or a
// sight height of 0, or none typed, stands for none given and passes. nullopt
// when all pass.
std::optional<BoxRefusal> check_weapon_dialog(const WeaponDialogValues& values, const WeaponCaptions& captions,
                                              std::string_view program_title, const LanguageTexts& texts);

// OK: the weapon and its cartridge into the load and the cartridge window; a
// fitting bullet; the geometry recomputed; the results stale, the next OK of
// the cartridge window asks for the charge first, and the load no longer
// belongs to its file.
void apply_weapon_to_load(RecordCopyContext& context, const WeaponDialogValues& values);

// ------------------------------------------------------------ records

inline constexpr int kWeaponSaveLimit = 1999;
inline constexpr std::string_view kWeaponTagText = " [weapons]";

// The record the dialog stores: the texts of the mm and kg boxes as they
// stand, the cartridge, the load's sight values and the working twist.
struct WeaponRecordInput {
  std::string name_text;         // the weapon box
  std::string barrel_mm_text;    // Llenm
  std::string sight_height_mm_text;  // vhmm
  std::string mass_kg_text;      // gun_weight_kg
  std::string cartridge_name;    // CalDat
  std::string comment;           // Text1
  WeaponWorking working;
  std::vector<WeaponBoxText> shown;  // as OK judges them (WeaponDialogValues)
  WeaponCaptions captions;       // for a refusal
};
WeaponValues weapon_record_values(const WeaponRecordInput& input, const SightSetting& sight);

struct WeaponSaveOutcome {
  bool saved = false;
  std::string focus;             // the control that gets the focus after a refusal; "" for none
  std::string name_text;         // what the weapon box shows afterwards
};
// Stores the dialog's weapon in the weapon file: refused at the record limit,
// for a name shorter than 5 characters, and as OK refuses a box; a stored name
// of the same name (as stored: cut to 50 characters) is replaced after a
// question, in one write with the backup.
// keep_name: the weapon box keeps the name (Shift held).
WeaponSaveOutcome save_weapon_record(ComponentFileContext& context, const WeaponRecordInput& input,
                                     bool keep_name);

// Deletes the weapon selected in the list (quiet: without the question).
// Without a weapon file the notice comes first, titled with the dialog's
// caption, and save_as may write the table to a new weapon file; the record
// is then deleted from that file, and nothing when none was written. True
// when a record was deleted; the weapon box is then emptied.
bool delete_weapon_record(ComponentFileContext& context, bool quiet, std::string_view caption,
                          const std::function<bool()>& save_as);

// The weapon file of the stem, and its backup.
std::string weapon_file_path(const ComponentFileContext& context);

}  // namespace dravenhol
