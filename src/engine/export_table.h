// The block a result table travels in from the results window to the Excel
// export: title, chart axis titles, column heads and a grid of cells. One
// table at a time; the builder that filled it last decides its content.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dravenhol {

struct DisplayUnits;
struct ShotCourse;
enum class StepResolution;

// Empty, a number, a whole number or a text (the powder table's names).
using ExportCell = std::variant<std::monostate, double, long long, std::string>;

inline constexpr std::string_view kExportTitle = "Dravenhol > Excel";

struct ExportTable {
  std::string export_title;
  std::string export_x_title;  // chart category axis; also the head of column 1 for the shot course
  std::string export_y_title;  // chart value axis
  // Head of column k at index k; entry 0 is never filled or exported.
  std::vector<std::string> export_column_heads;
  // By row (from 0) and column (from 0); column 0 stays empty and is not exported.
  std::vector<std::vector<ExportCell>> export_data;

  // Rows 0..rows-1 and columns 0..last_column, every cell empty.
  void reset_data(int rows, int last_column);
  int row_count() const { return static_cast<int>(export_data.size()); }
  // The last exported column (0 when there is none).
  int last_column() const;
  const ExportCell& cell(int row, int column) const;
};

// Whether a cell holds a number (whole or not), and its value (0 otherwise).
bool is_number(const ExportCell& cell);
double number_of(const ExportCell& cell);

// The shot course's title, axis titles and heads 1..5 (1..4 without the time
// column): "X (mm)"/"X (in.)", "Z (%)", "V (m/s)"/"V (fps)", "p (<unit>)"/"p (psi)",
// "t(ms)". Heads beyond the last column of an earlier table are dropped.
void set_course_export_heads(ExportTable& table, bool imperial, std::string_view pressure_unit_name,
                             bool time_column);

// The muzzle point's index kept within the fixed arrays; -1 when the course
// has no point at all.
int last_course_point(const ShotCourse& course);

// The time column exists only below coarse resolution.
bool course_has_time_column(StepResolution resolution);

// Fills the grid from the shot course, one row per point 0..last_point_index,
// in metric or imperial units; the numbers are stored unrounded. Column 4 holds
// the chamber pressure, or the bullet-base pressure while the tip-edit mode is
// on. Time is in ms from the first point; a point before the muzzle whose time
// is exactly 0 keeps an empty cell, as does any value that is not finite.
void build_course_export_table(ExportTable& table, const ShotCourse& course, const DisplayUnits& units,
                               StepResolution resolution, bool imperial, bool tip_edit_mode);

}  // namespace dravenhol
