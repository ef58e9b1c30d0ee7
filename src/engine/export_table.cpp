/*
 * Moves the shot course into the export block: reset_data sizes an all-empty grid,
 * set_course_export_heads writes the titles and heads, and build_course_export_table fills one row
 * per course point in metric or imperial units. Cells are read back through cell, is_number and
 * number_of, which treat whole numbers as doubles.
 */
#include "engine/export_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/current_load.h"
#include "engine/shot_course.h"
#include "engine/view_modes.h"

namespace dravenhol {
namespace {

ExportCell number_cell(double value) {
  // NaN or infinity becomes an empty cell, so such a value is never exported as a number.
  if (!std::isfinite(value)) return std::monostate{};
  return value;
}

}  // namespace

void ExportTable::reset_data(int rows, int last_column) {
  // Negative counts become 0; last_column + 1 columns, so 4 gives columns 0..4 with column 0
  // unused.
  export_data.assign(static_cast<std::size_t>(std::max(rows, 0)),
                     std::vector<ExportCell>(static_cast<std::size_t>(std::max(last_column, 0) + 1)));
}

int ExportTable::last_column() const {
  if (export_data.empty() || export_data.front().empty()) return 0;
  return static_cast<int>(export_data.front().size()) - 1;
}

const ExportCell& ExportTable::cell(int row, int column) const {
  // Rows and columns out of range read as one shared empty cell instead of indexing past the grid.
  static const ExportCell empty;
  if (row < 0 || row >= row_count()) return empty;
  const auto& r = export_data[static_cast<std::size_t>(row)];
  if (column < 0 || column >= static_cast<int>(r.size())) return empty;
  return r[static_cast<std::size_t>(column)];
}

bool is_number(const ExportCell& cell) {
  return std::holds_alternative<double>(cell) || std::holds_alternative<long long>(cell);
}

double number_of(const ExportCell& cell) {
  if (const double* d = std::get_if<double>(&cell)) return *d;
  if (const long long* n = std::get_if<long long>(&cell)) return static_cast<double>(*n);
  return 0.0;
}

int last_course_point(const ShotCourse& course) {
  // Clamped to kCourseSize - 1, so a larger last point never reaches past the fixed arrays.
  if (course.last_point_index < 0) return -1;
  return std::min(course.last_point_index, kCourseSize - 1);
}

bool course_has_time_column(StepResolution resolution) {
  // Normal (0) and High (1) have the column; Coarse (2) does not.
  return static_cast<int>(resolution) < static_cast<int>(StepResolution::Coarse);
}

void set_course_export_heads(ExportTable& table, bool imperial, std::string_view pressure_unit_name,
                             bool time_column) {
  table.export_title = std::string(kExportTitle);
  table.export_y_title = "Y";
  table.export_x_title = imperial ? "X (in.)" : "X (mm)";
  // Six or five heads so that index k matches column k; index 0 stays empty.
  table.export_column_heads.assign(time_column ? 6 : 5, std::string());
  table.export_column_heads[1] = table.export_x_title;
  table.export_column_heads[2] = "Z (%)";
  table.export_column_heads[3] = imperial ? "V (fps)" : "V (m/s)";
  table.export_column_heads[4] = imperial ? std::string("p (psi)") : "p (" + std::string(pressure_unit_name) + ")";
  if (time_column) table.export_column_heads[5] = "t(ms)";
}

void build_course_export_table(ExportTable& table, const ShotCourse& course, const DisplayUnits& units,
                               StepResolution resolution, bool imperial, bool tip_edit_mode) {
  const bool time_column = course_has_time_column(resolution);
  const int last = last_course_point(course);
  // A course with no point (last = -1) gives zero rows and the loop does nothing.
  table.reset_data(last + 1, time_column ? 5 : 4);
  for (int i = 0; i <= last; ++i) {
    auto& row = table.export_data[static_cast<std::size_t>(i)];
    const double travel = course.travel_m[i];
    const double velocity = course.velocity_mps[i];
    double pressure = course.pressure_pa[i];
    if (tip_edit_mode) {
      // The base pressure is sized to the run; a point it lacks stays empty.
      pressure = static_cast<std::size_t>(i) < course.base_pressure_pa.size()
                     ? course.base_pressure_pa[static_cast<std::size_t>(i)]
                     : std::numeric_limits<double>::quiet_NaN();
    }
    if (imperial) {
      // Feet times twelve, not 39.37: the exported inches agree with the table.
      row[1] = number_cell(travel * kFeetPerMetre * kInchesPerFoot);
      row[3] = number_cell(velocity * kFeetPerMetre);
      row[4] = number_cell(pressure / kPaPerPsi);
    } else {
      row[1] = number_cell(travel * 1000.0);
      row[3] = number_cell(velocity);
      // Pa to MPa, then times the display units' pressure factor.
      row[4] = number_cell(pressure * units.pressure_unit_factor / 1000000.0);
    }
    row[2] = number_cell(course.burnt_fraction[i] * 100.0);
    // Times count back from the muzzle (0 there); an exact 0 before it marks a
    // point without a time.
    if (time_column && (course.time_s[i] != 0.0 || i == last)) {
      row[5] = number_cell((course.time_s[i] - course.time_s[0]) * 1000.0);
    }
  }
}

}  // namespace dravenhol
