// The burning-function editor's reference table: the twelve time/pressure
// points and the comment of the measured reference curve as the user types
// them, and its save and load buttons. The program-wide ReferenceCurve is
// replaced only by a curve that was checked whole and stored; a half-edited or
// half-read curve never becomes the one the results window draws.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/numeric_entry.h"
#include "components/reference_curve.h"

namespace dravenhol {

struct DataFiles;
struct DisplayUnits;
struct FileDialogContext;

// The boxes zeit(i), druck(i) (i = 1..12) and lab as typed.
struct ReferenceTableTexts {
  std::array<std::string, kReferencePoints + 1> times{};
  std::array<std::string, kReferencePoints + 1> pressures{};
  std::string comment;
};

// Box limits; they only mark a value red, the save does its own checks.
EntryLimits reference_time_limits();
// Typing: 1 .. 10000 x the metric unit's factor; entering: 1 .. 100000.
EntryLimits reference_pressure_typing_limits(double pressure_unit_factor);
EntryLimits reference_pressure_entering_limits();

// A point that makes a curve unusable: burning text 9 (a time after the first
// not above 0), 10 (a pressure not above 0) or 3 (a value that is no finite
// number, which no file can hold), and its row.
struct ReferencePointProblem {
  int text = 0;
  int row = 0;
};
inline constexpr int kReferenceTimeText = 9;
inline constexpr int kReferencePressureText = 10;
inline constexpr int kReferenceValueText = 3;

// The first bad point, rows in order, time before pressure.
std::optional<ReferencePointProblem> check_reference_curve(const ReferenceCurve& curve);

// The typed table as a curve in ms and MPa (shown in psi, or in the metric
// unit with its factor to MPa), ordered by time, the comment cut to 255
// characters; or the first bad point.
struct ReferenceTableRead {
  std::optional<ReferenceCurve> curve;
  ReferencePointProblem problem;
};
ReferenceTableRead read_reference_table(const ReferenceTableTexts& typed, bool pressure_in_psi,
                                        double pressure_unit_factor);

// A typed pressure shown in another unit (psi, or the metric unit of the
// display units) as the table shows pressures; an empty box stays empty.
std::string typed_pressure_in_unit(std::string_view typed, bool from_psi, const DisplayUnits& from, bool to_psi,
                                   const DisplayUnits& to);

// What the table's buttons change: the current curve, the main window's item
// that draws it, and the file stems.
struct ReferenceTableContext {
  ReferenceCurve& curve;
  ReferenceCurveItem& item;
  DataFiles& files;
  bool pressure_in_psi;
  const DisplayUnits& units;
};

enum class ReferenceSaveOutcome { refused, saved, cancelled };
struct ReferenceSaveResult {
  ReferenceSaveOutcome outcome = ReferenceSaveOutcome::cancelled;
  int hint_text = 0;  // the burning text of a refused table
};

// The save button: a bad point refuses the table (its burning text; the
// current curve and item stay as they were). Otherwise the boxes show the
// points in time order, the save dialog asks for a curve file, and a curve
// stored there becomes the current curve, is kept in the settings file and
// can be drawn. Cancelled or not written: the boxes show the current curve
// again and the edits are dropped.
ReferenceSaveResult save_reference_table(const ReferenceTableTexts& typed, ReferenceTableContext& c,
                                         FileDialogContext& dialog);

// The load button: a curve file chosen in the open dialog becomes the current
// curve when it is complete and every point is usable; it is then kept in the
// settings file, can be drawn and fills the boxes. Otherwise the file is
// reported with its path and everything stays as it was. True when taken.
bool load_reference_table(ReferenceTableContext& c, FileDialogContext& dialog);

}  // namespace dravenhol
