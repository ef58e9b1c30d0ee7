// The bullet shape window's arithmetic and rules without its widgets: the
// tail-cone angle and the cone check, the values its Cancel gives back, the
// working coefficient table it shares with the coefficient window, a bullet
// record as the window shows it, and saving a record into the bullet file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/notifier.h"
#include "base/numeric_entry.h"
#include "components/component_file.h"
#include "components/component_records.h"
#include "engine/current_load.h"
#include "input/ballistic_coefficients.h"

namespace dravenhol {

struct ComponentFileContext;
struct EngineState;
class LanguageTexts;
class Notifier;

// The two modes of the window: the tail cone alone (the tail check boxes)
// or the editor of the bullet file (the bullet-data command).
enum class BulletShapeMode { tail_only, full };

// The label under the tail cone: the half cone angle from the large and small
// diameter and the length (mm), " 13.8 °"; " 0 °" for diameters within 0.01 mm
// of each other; -90 for a cone of length 0. Negative for an inner cone.
std::string tail_angle_text(double large_mm, double small_mm, double length_mm);

// What a cone is judged against: the load's bullet (the tail window's OK), or
// a bullet record, which keeps the diameter in thousandths of an inch and the
// cone in hundredths of a mm; its limits are those of the diameter as kept,
// down to the cone's hundredths, so that a cone a save takes comes back
// within them.
enum class ConeReference { load, record };

// The limits of a tail cone's diameter in mm, single precision as a box holds
// them: from 0 up to the bullet diameter for the small one, up to 0.02 mm
// above it for the large one. `per_mm` gives them in another unit (1 / 25.4:
// inches). The cone boxes show them, and OK and the record save take them.
EntryLimits tail_cone_diameter_limits(double bullet_diameter_in, bool large, double per_mm = 1.0,
                                      ConeReference reference = ConeReference::load);

// Whether OK may take a hollow base or boat tail: a length above 0, each
// diameter within its limits (compared as the boxes compare them), the small
// one at most the large one.
bool tail_cone_acceptable(double small_mm, double large_mm, double length_mm, double bullet_diameter_in,
                          ConeReference reference = ConeReference::load);

// What the tail window's OK says of the load's tail: nothing for a flat base
// or a cone it takes, else the refusal (message 53). Whatever computes a load
// takes its tail by this rule.
std::optional<MessageRequest> tail_cone_refusal(const EngineState& state, const LanguageTexts& texts);

// The label under the tail cone for the load's tail: empty while the window
// would refuse its hollow base or boat tail (an inverted cone, one without
// length, one wider than the bullet), as the derived boxes of refused inputs are.
std::string shown_tail_angle(const CurrentLoad& load);

// The tail values of the load as the window found them: filling the boxes
// puts them back (a value shown is not rounded into the load), and the full
// mode's Cancel puts them back, with the tail box checked for a hollow base
// or boat tail.
struct TailSnapshot {
  double length_mm = 0.0;
  double small_mm = 0.0;
  double large_mm = 0.0;
  double bullet_diameter_in = 0.0;
  TailType type = TailType::FlatBase;
};
TailSnapshot take_tail_snapshot(const CurrentLoad& load);
void restore_tail_snapshot(CurrentLoad& load, const TailSnapshot& snapshot);

// The start pressure below which a stored record counts as having none, and
// the pressure such a record is shown with.
inline constexpr double kRecordStartPressureFloorPa = 100.0;
inline constexpr double kRecordStartPressureDefaultPa = 2.5e7;

// A bullet record as the window shows it when it is chosen.
struct BulletRecordView {
  BulletValues values;              // name, mass, length, tail, drag function ("G1" for none), diameter
  double single_coefficient = 0.0;  // field 9, shown while fewer than two rows are in use
  BcWorkTable table;                // rows 1..5; field 9 in row 1 when no band holds a coefficient
  double start_pressure_pa = 0.0;   // 25 MPa for a record without one
};
BulletRecordView view_bullet_record(const ComponentRecord& record);

// What a save takes from the window: the numbers in the mass (grain), length
// (inch) and diameter (inch) boxes, the tail values of the load, the drag
// function shown, the working table and the window's start pressure.
struct BulletSaveInput {
  std::string name;  // as typed
  double mass_grains = 0.0;
  double length_in = 0.0;
  double diameter_in = 0.0;
  double small_mm = 0.0;
  double large_mm = 0.0;
  double length_mm = 0.0;
  // The bullet diameter the load keeps, which the cone's limits follow (the
  // inch box may show it rounded).
  double kept_diameter_in = 0.0;
  TailType tail_type = TailType::FlatBase;
  std::string drag_function;
  BcWorkTable table;
  double start_pressure_pa = 0.0;
  // The window's boxes as they stand: the save takes none that holds no
  // number or lies outside its limits.
  std::vector<CheckedBox> boxes;
};

// The record a save writes: the name filled with blanks to 40 characters, the
// coefficient rows and limit velocities of the working table.
ComponentRecord make_saved_bullet_record(const BulletSaveInput& input);

// The longest name a record keeps; a longer typed name is cut to it, so that
// it is compared with the stored names as it will be stored.
inline constexpr std::size_t kBulletNameMaxLength = 255;
// From this many records on no record is added.
inline constexpr int kBulletRecordLimit = 1999;

enum class BulletSaveResult {
  saved,
  file_full,      // messages 23 to 27
  name_too_short, // message 305; the focus goes to the name
  box_refused,    // a box without a number or outside its limits: named, the focus to it
  cone_refused,   // a hollow base or boat tail that OK would not take: message 53
  declined,       // No to the replace question
  not_writable,   // reported by the file check
  write_failed,   // reported with the path
};

struct BulletSaveOutcome {
  BulletSaveResult result = BulletSaveResult::write_failed;
  std::string focus;  // the control that gets the focus after a refusal; "" for none
};

// Saves the record into the bullet file: refused when the file is full, the
// name shorter than 5 characters, a box holds no number or one outside its
// limits, or the tail cone is one the tail's OK refuses; a record of the same
// name is replaced only after the user agreed. Every record of that name
// leaves the table and the new one is appended in one write, the previous file
// becoming the backup; then the bullet list holds the new table and keeps its
// text. file_writable is the file check of the file dialog, which reports a
// protected or locked file.
BulletSaveOutcome save_bullet_record(ComponentFileContext& context, const BulletSaveInput& input,
                                     const std::function<bool(const std::string& path)>& file_writable);

}  // namespace dravenhol
