// Fitting the burning function Ba x f(z) to measured vivacities: the two-point
// fit every fit ends in (the plot's drags use it too), the averages fit through
// the rate at z = 0.8, the table Calc's choice between them, the picked support
// rows of the vivacity table and the table's actual column.
//
// f(z) = sqrt(1 + a0 z) below z1 and b sqrt(1 - z) from z1 on, with
// b = sqrt(1 + a0 z1) / sqrt(1 - z1) so that both parts meet at z1.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editors/vivacity_file.h"

namespace dravenhol {

struct BurningModel;

// The coefficients a fit gives for its limit z1.
struct FittedCoefficients {
  double a0 = 0.0;
  double ba = 0.0;
  double b = 0.0;
};

// Burning text shown when a fit refuses its points.
inline constexpr int kFitRefusedText = 14;

// The first part through (x1, y1) and (x2, y2), limit z1; nullopt when the
// points give no usable curve: two points at the same x (no curve of the form
// passes through two rates there; their progressivity would be -1 / x),
// a0 at or below -1 or above 10000, a rate above 1000, Ba not above 0, or any
// value not finite. z1 = 1 takes the first part down to 0 at z = 1 (a0 = -1,
// b = 0); y2 = 0 gives a0 = -0.99999.
std::optional<FittedCoefficients> fit_two_points(double x1, double x2, double z1, double y1, double y2);

// The averages fit: the targets of 30-70 % and 30-80 % fix the target at
// z = 0.8 (the six targets 0.3..0.8 and the five 0.3..0.7 have these means).
double rate_at_08_from_averages(double average_30_70, double average_30_80);

// The level of the flat first part whose second part passes through `rate`
// at z = 0.8.
double averages_level(double rate, double z1);

struct AveragesFit {
  double level = 0.0;           // the flat first part, Ba
  double rate_axis_max = 0.0;   // the plot's rate axis while the fit is refused
  std::optional<FittedCoefficients> fit;
};
// A flat first part up to z1 whose second part passes through `rate` at 0.8
// (for z1 up to 0.8); refused for z1 = 0.
AveragesFit fit_to_averages(double rate, double z1);

// The table Calc: 0 fit through the two picked rows, 2 every target given but
// fewer than two rows picked, 3 a target and an average missing, 4 averages fit.
enum class TableCheck { table_fit = 0, too_few_rows = 2, targets_missing = 3, averages_fit = 4 };
TableCheck check_vivacity_table(const VivacityTable& table, int selected_row_count);

// z1 from which the averages fit starts again at 0.5: its second part must
// pass through z = 0.8.
inline constexpr double kAveragesFitZ1Limit = 0.8;
inline constexpr double kAveragesFitZ1 = 0.5;

// The rows 1..9 picked as the table fit's support points: row 1 below row 2
// when both are set, 0 = none.
struct SupportRows {
  int count = 0;
  int row1 = 0;
  int row2 = 0;
};

// A P/Pm box turned yellow (picked) or white (released). Returns whether the
// row stays picked: never in manual mode, not as a third row.
bool toggle_support_row(SupportRows& rows, int row, bool picked, bool manual_mode);

// The actual column: f at z = 0.1 i (i = 0..10) from the curve values at
// z = 0.025 k, "0.0000", whatever P/Pm the row shows.
std::array<std::string, 11> actual_vivacity_texts(std::span<const double> curve_values);

struct ActualAverages {
  std::string average_30_70;
  std::string average_30_80;
};
// Means over the rows 3..7 and 3..8 of the column as shown (rounded).
ActualAverages actual_average_texts(const std::array<std::string, 11>& actual);

// What a table Calc leaves for the window to show.
struct TableCalc {
  TableCheck check = TableCheck::targets_missing;
  bool fitted = false;          // the model holds a new curve: show it and hand it over
  bool beep = false;            // the table was refused (a beep when sound is on)
  bool z1_reset = false;        // z1 started again at 0.5 for the averages fit
  std::vector<int> hint_texts;  // burning texts, joined
};
// The Calc of the vivacity table on the editor's model: the check, then the
// fit through the two picked rows of the sorted table or through the
// averages (whose target at 0.8 is written into row 8). The rows' colours
// follow (red after a Calc that needed two picks, white once fitted). A fit
// that is refused, or whose curve the load would refuse, keeps the model and
// leaves the curve not ready: nothing may be handed over.
TableCalc calculate_table(BurningModel& model, VivacityTable& table, const SupportRows& rows, RowColors& colors);

}  // namespace dravenhol
