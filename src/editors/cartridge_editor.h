// The cartridge record editor without its widgets: the values it keeps while
// open (each box pair's one value, in the record's unit), the texts its boxes
// show at opening and when a record is chosen, how each pair converts, and
// saving and deleting records of the cartridge file.
//
// The editor never writes the current load. It works on the cartridge file,
// the cartridge table and lists, and on the case outline and bore profile that
// it shares with the case-volume and bore cross-section calculators; Cancel
// puts those two back as it found them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/numeric_entry.h"
#include "components/case_shape.h"
#include "components/component_file.h"

namespace dravenhol {

struct ComponentFileContext;
struct CurrentLoad;
struct DisplayUnits;

// The editor's boxes, by their control names.
enum class CartridgeEditorBox {
  l6mm, l6in,      // overall length
  hlenmm, hlenin,  // case length
  calmm, calin,    // groove calibre
  efqmm, efqin,    // effective bore cross-section
  hvolgm, hvolgn,  // case capacity, cm³ and grains of water
  sebert,
  maxdruck0, maxdruck1,  // maximum pressure, metric unit and psi
  messmet,
};
inline constexpr int kCartridgeEditorBoxCount = 14;

std::string_view cartridge_editor_box_name(CartridgeEditorBox box);  // "maxdruck(0)" for the array

// The values the editor keeps while it is open, in the record's units.
struct CartridgeEditorValues {
  double case_capacity_grains = 0.0;
  double case_length_in = 0.0;
  double groove_diameter_in = 0.0;
  double bore_area_mm2 = 0.0;
  double max_pressure_mpa = 0.0;
  double cartridge_length_in = 0.0;
  // The case length of the case outline, shared with the case-volume
  // calculator; every case-length box sets it and the save writes it.
  double outline_case_length_in = 0.0;
  std::string picture_file;  // of the record shown last: a bare file name
};

// A box pair: the first box holds the kept unit, second = first x factor.
struct CartridgeEditorPair {
  CartridgeEditorBox first;
  CartridgeEditorBox second;
  double factor;
  std::string_view first_twin_mask;  // the first box as its twin writes it
  std::string_view second_twin_mask;
  std::string_view first_leave_mask;  // rewritten from the kept value on leaving
  std::string_view second_leave_mask;
  double CartridgeEditorValues::*kept;
};
// The five unit pairs; the capacity pair's factor follows the water density.
std::vector<CartridgeEditorPair> cartridge_editor_pairs(double water_density);

// The limits of a box in its own unit (the metric pressure box in the metric
// unit of `pressure_unit_factor`). A pair takes one range: the box in the
// record's unit has its own limits, its twin the same converted (twin_limits),
// so a value typed at a limit of either box is one the record keeps.
EntryLimits cartridge_editor_limits(CartridgeEditorBox box, double pressure_unit_factor, double water_density);

struct CartridgeEditorText {
  CartridgeEditorBox box;
  std::string text;
};

// Opening: the current load's cartridge in the boxes, in filling order, and
// the kept values (the picture name reduced to its bare file name). Of each
// pair the box in the record's unit comes last, so that it holds the value
// and is the one judged: it shows the record's own number.
std::vector<CartridgeEditorText> cartridge_editor_texts_from_load(const CurrentLoad& load, const DisplayUnits& units,
                                                                  double water_density);
CartridgeEditorValues cartridge_editor_values_from_load(const CurrentLoad& load);

// Choosing a record: its fields in the boxes (those of the record's unit as
// stored), in filling order, and the kept values.
std::vector<CartridgeEditorText> cartridge_editor_texts_from_record(const ComponentRecord& record,
                                                                    const DisplayUnits& units, double water_density);
CartridgeEditorValues cartridge_editor_values_from_record(const ComponentRecord& record);

// A case length handed in from outside (the case-volume calculator's L3) as
// both case-length boxes show it: the save writes what they show.
std::vector<CartridgeEditorText> cartridge_editor_case_length_texts(double case_length_in);

// The maximum pressure in the metric box and in psi.
std::string metric_pressure_text(double mpa, const DisplayUnits& units);
std::string psi_pressure_text(double mpa);

// The bore cross-section against the groove calibre's circle C.
enum class BoreAreaVerdict {
  fits,       // 0.8 C .. 1.2 C
  too_large,  // above 1.2 C: messages 34, 33
  missing,    // 0 or below: messages 35, 36; OK takes the estimate
  too_small,  // below 0.8 C: message 361
};
BoreAreaVerdict check_record_bore_area(double groove_diameter_in, double bore_area_mm2);

// The estimate for a missing bore cross-section (0.984 C) as the two boxes
// show it; the kept value is the square-millimetre text's number.
struct BoreAreaEstimate {
  std::string mm2_text;
  std::string in2_text;
  double mm2 = 0.0;
};
BoreAreaEstimate estimate_record_bore_area(double groove_diameter_in);

// The record the save writes: the name trimmed, every text field cleaned of
// what would break the file, the picture name only when it is a bare name.
struct CartridgeRecordInput {
  std::string name;
  std::string sebert_text;
  std::string method_text;
  CartridgeEditorValues values;
  CaseShape case_shape;
  BoreProfile bore_profile;
  // The editor's boxes as they stand: the save takes none that holds no
  // number or lies outside its limits.
  std::vector<CheckedBox> boxes;
};
ComponentRecord make_saved_cartridge_record(const CartridgeRecordInput& input, std::string_view picture_file);

// From this many names in the list on no record is saved.
inline constexpr int kCartridgeRecordLimit = 1999;

enum class CartridgeSaveResult {
  saved,
  file_full,          // messages 23 to 27
  bore_area_refused,  // Cancel to a bore-area warning: inputs_valid cleared, the focus to efqmm
  zero_dimension,     // message 362
  name_too_short,     // message 305; the focus to the name
  box_refused,        // a box without a number or outside its limits: named, the focus to it
  declined,           // No to the replace question; the focus to the name
  not_writable,       // reported by the file check
  write_failed,       // reported with the path
};

struct CartridgeSaveOutcome {
  CartridgeSaveResult result = CartridgeSaveResult::write_failed;
  // Set when the user took the estimated bore cross-section: the boxes show
  // it and the kept value is it, whatever came after.
  bool bore_area_estimated = false;
  BoreAreaEstimate estimate;
  // The name box's text afterwards: the trimmed name when Shift alone was
  // held at the click, else empty (only after a save).
  std::string name_text;
  std::string focus;  // the box a refusal names
};

// The save proper (the checks in their order, the boxes after the name, then
// one write). A record of the same name is replaced only after the user
// agreed: the first record of exactly that name leaves the table and the new
// one is appended, and the file is written once, the previous file becoming
// the backup; the new record keeps the picture name of the record shown last.
// A new name gets no picture. Then the cartridge list holds the table in its
// order and keeps its text, and a one-calibre view ends. `listed_names` is the
// count of the editor's name list; `file_writable` the file dialog's check,
// which reports.
CartridgeSaveOutcome save_cartridge_record(ComponentFileContext& context, CartridgeRecordInput input,
                                           int listed_names, bool keep_name,
                                           const std::function<bool(const std::string& path)>& file_writable);

// Step 2 of the Save button: the name tidied (check_name_matches_caliber) and,
// when its calibre number does not fit the groove calibre, the question
// (messages 63, 64, 65, 651). True when the save goes on.
bool confirm_cartridge_name(ComponentFileContext& context, std::string& name, double groove_diameter_in);

// The Delete button: the record the list's selected entry points at, after
// the question unless quiet; the file written with its backup, the lists
// refilled, a one-calibre view ended. True when a record was deleted.
bool delete_cartridge_record(ComponentFileContext& context, ComponentList& names, bool quiet,
                             const std::function<bool(const std::string& path)>& file_writable);

}  // namespace dravenhol
