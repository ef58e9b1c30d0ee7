/*
 * Turns an export table into an Excel workbook with libxlsxwriter: a results sheet holding the
 * column heads and cells, and a graph sheet whose chart series refer to that results sheet's
 * cells. The library writes to a scratch file made by mkstemp, whose bytes are read back and then
 * written either to a given path or to a new, unused name in a folder. complete_table_export picks
 * the chart kind for the view and, for the shot course, first fills the table.
 */
#include "results/workbook_export.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

#include "engine/engine_state.h"
#include "engine/export_table.h"

namespace dravenhol {
namespace fs = std::filesystem;
namespace {

// Excel counts a sheet name's length in UTF-16 units.
constexpr std::size_t kSheetNameLimit = 31;
// The chart's place and size on its sheet: 6 points from the corner, 400 x 300
// points, in pixels at 96 per inch against the library's 480 x 288 default.
constexpr int kChartOffsetPixels = 8;
// 400 points at 96/72 is about 533.3 pixels and 300 points is 400 pixels, so the scales become
// about 1.111 and 1.389.
constexpr double kChartWidthPixels = 400.0 * 96.0 / 72.0;
constexpr double kChartHeightPixels = 300.0 * 96.0 / 72.0;
// Columns are widened to their longest entry; a long text is not followed further.
constexpr double kDefaultColumnWidth = 8.43;
// The width is min(longest entry, 60) + 1, so a 100-character text gives a column 61 wide.
constexpr std::size_t kWidestColumn = 60;

// Control characters, DEL and the listed characters are turned into '_' by workbook_sheet_name.
bool forbidden_in_sheet_name(char32_t c) {
  return c < 0x20 || c == 0x7F || std::u32string_view(U"[]:*?/\\").find(c) != std::u32string_view::npos;
}

// A code point above U+FFFF takes a surrogate pair, which counts as two units against the 31-unit
// limit.
std::size_t utf16_units(char32_t c) { return c > 0xFFFF ? 2 : 1; }

// The library reads a title that begins with "=" as a cell reference.
std::string chart_text(std::string_view text) {
  std::string out(text);
  // "=Speed" becomes " =Speed".
  if (!out.empty() && out.front() == '=') out.insert(out.begin(), ' ');
  return out;
}

// How many characters the cell shows in the sheet's number format.
std::size_t shown_width(const ExportCell& cell) {
  if (const auto* text = std::get_if<std::string>(&cell)) return utf8_length(*text);
  if (!is_number(cell)) return 0;
  const double value = number_of(cell);
  if (!std::isfinite(value)) return 0;
  char buffer[64];
  // snprintf returns the length of the formatted text; 123.5 gives "123.5000", 8 characters,
  // matching the 0.0000 cell format.
  return static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.4f", value));
}

struct WorkbookDeleter {
  // Closes the workbook on every early return after workbook_new; the normal path releases it and
  // checks what close returns.
  void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

// The scratch file the library writes to before the bytes go where they belong.
struct ScratchFile {
  fs::path path;
  ~ScratchFile() {
    std::error_code ec;
    // Declared before the workbook pointer, so on an early return the workbook is closed before
    // its file is removed; on success the bytes are read first, since the return value is built
    // before the locals are destroyed.
    if (!path.empty()) fs::remove(path, ec);
  }
};

void write_results_sheet(lxw_workbook* workbook, lxw_worksheet* sheet, const ExportTable& table) {
  lxw_format* head_format = workbook_add_format(workbook);
  format_set_align(head_format, LXW_ALIGN_CENTER);
  lxw_format* data_format = workbook_add_format(workbook);
  format_set_align(data_format, LXW_ALIGN_RIGHT);
  format_set_num_format(data_format, "0.0000");

  // Heads and cells are numbered from 1 and slot 0 is unused, so column c goes to sheet column
  // c-1; an empty head list gives -1, and no heads are written.
  const int heads = static_cast<int>(table.export_column_heads.size()) - 1;
  const int columns = std::max(table.last_column(), heads);
  std::vector<std::size_t> widths(static_cast<std::size_t>(std::max(columns, 0)) + 1, 0);
  for (int c = 1; c <= heads; ++c) {
    const std::string& head = table.export_column_heads[static_cast<std::size_t>(c)];
    worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c - 1), head.c_str(), head_format);
    widths[static_cast<std::size_t>(c)] = utf8_length(head);
  }
  for (int r = 0; r < table.row_count(); ++r) {
    // Row 0 holds the heads, so data row r lands on sheet row r+1.
    const auto row = static_cast<lxw_row_t>(r + 1);
    for (int c = 1; c <= table.last_column(); ++c) {
      const auto column = static_cast<lxw_col_t>(c - 1);
      const ExportCell& cell = table.cell(r, c);
      if (const auto* text = std::get_if<std::string>(&cell)) {
        // Written as a string whatever it holds: "=1+1" stays a text.
        worksheet_write_string(sheet, row, column, text->c_str(), data_format);
      } else if (is_number(cell) && std::isfinite(number_of(cell))) {
        worksheet_write_number(sheet, row, column, number_of(cell), data_format);
      } else {
        worksheet_write_blank(sheet, row, column, data_format);
      }
      auto& width = widths[static_cast<std::size_t>(c)];
      width = std::max(width, shown_width(cell));
    }
  }
  // A number wider than its column would show as "####".
  for (int c = 1; c <= columns; ++c) {
    const double width = static_cast<double>(std::min(widths[static_cast<std::size_t>(c)], kWidestColumn)) + 1.0;
    // A column grows only when its longest entry is 8 characters or more: 8+1 = 9 exceeds 8.43,
    // while 7+1 = 8 keeps the default.
    if (width > kDefaultColumnWidth) {
      worksheet_set_column(sheet, static_cast<lxw_col_t>(c - 1), static_cast<lxw_col_t>(c - 1), width, nullptr);
    }
  }
}

void write_graph_sheet(lxw_workbook* workbook, lxw_worksheet* sheet, const std::string& data_sheet,
                       const ExportTable& table, WorkbookChart kind) {
  lxw_chart* chart = workbook_add_chart(workbook, kind == WorkbookChart::Bar ? LXW_CHART_BAR : LXW_CHART_SCATTER);
  const auto last_row = static_cast<lxw_row_t>(table.row_count());
  const int columns = table.last_column();
  // Sheet column 0 gives the categories of every series; each further column becomes one series
  // over rows 1 to row_count, named by its head in row 0.
  for (int c = 2; c <= columns; ++c) {
    const auto column = static_cast<lxw_col_t>(c - 1);
    lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
    chart_series_set_categories(series, data_sheet.c_str(), 1, 0, last_row, 0);
    chart_series_set_values(series, data_sheet.c_str(), 1, column, last_row, column);
    chart_series_set_name_range(series, data_sheet.c_str(), 0, column);
  }
  chart_title_set_name(chart, chart_text(table.export_title + std::string(kChartTitleSuffix)).c_str());
  if (!table.export_x_title.empty()) chart_axis_set_name(chart->x_axis, chart_text(table.export_x_title).c_str());
  if (!table.export_y_title.empty()) chart_axis_set_name(chart->y_axis, chart_text(table.export_y_title).c_str());
  chart_legend_set_position(chart, LXW_CHART_LEGEND_RIGHT);
  lxw_chart_options options{};
  options.x_offset = kChartOffsetPixels;
  options.y_offset = kChartOffsetPixels;
  // The scales stretch the library's 480 x 288 default to the size set above.
  options.x_scale = kChartWidthPixels / 480.0;
  options.y_scale = kChartHeightPixels / 288.0;
  worksheet_insert_chart_opt(sheet, 0, 0, chart, &options);
}

// The workbook's bytes, through a scratch file of the library's own.
FileBytes workbook_bytes(const ExportTable& table, WorkbookChart kind) {
  FileBytes out;
  std::error_code ec;
  fs::path folder = fs::temp_directory_path(ec);
  // Without a temporary folder the scratch file goes to /tmp.
  if (ec) folder = "/tmp";
  std::string pattern = (folder / "dravenhol-workbook-XXXXXX").string();
  const int descriptor = mkstemp(pattern.data());
  if (descriptor < 0) {
    out.problem = make_problem(pattern, file_reason::temporary_not_made, std::strerror(errno));
    return out;
  }
  // Only the name is kept; the library opens and writes the file itself.
  close(descriptor);
  ScratchFile scratch{pattern};

  lxw_workbook* raw = workbook_new(pattern.c_str());
  if (raw == nullptr) {
    out.problem = make_problem(pattern, file_reason::temporary_not_made);
    return out;
  }
  std::unique_ptr<lxw_workbook, WorkbookDeleter> workbook(raw);
  // The graph's series refer to the results sheet by this exact name.
  const std::string results_name = workbook_sheet_name(table.export_title, kResultsSheetSuffix);
  lxw_worksheet* results = workbook_add_worksheet(raw, results_name.c_str());
  if (results == nullptr) {
    out.problem = make_problem(pattern, file_reason::write_failed);
    return out;
  }
  write_results_sheet(raw, results, table);
  // Without rows there is nothing to draw.
  if (table.row_count() > 0 && table.last_column() > 0) {
    const std::string graph_name = workbook_sheet_name(table.export_title, kGraphSheetSuffix);
    if (lxw_worksheet* graph = workbook_add_worksheet(raw, graph_name.c_str())) {
      write_graph_sheet(raw, graph, results_name, table, kind);
    }
  }
  // Released so that the deleter does not close it a second time; closing is what writes the file.
  const lxw_error closed = workbook_close(workbook.release());
  if (closed != LXW_NO_ERROR) {
    out.problem = make_problem(pattern, file_reason::write_failed, lxw_strerror(closed));
    return out;
  }
  return read_file_bytes(pattern);
}

}  // namespace

// The suffix is counted first and is never cut, so the title gets what is left of 31 units: with
// an 8-unit suffix, at most 23. A name that would begin or end with an apostrophe gets '_' there,
// which Excel requires.
std::string workbook_sheet_name(std::string_view title, std::string_view suffix) {
  std::u32string name;
  std::size_t units = 0;
  for (char32_t c : decode_utf8(suffix)) units += utf16_units(c);
  for (char32_t c : decode_utf8(title)) {
    if (units + utf16_units(c) > kSheetNameLimit) break;
    units += utf16_units(c);
    name.push_back(forbidden_in_sheet_name(c) ? U'_' : c);
  }
  name += decode_utf8(suffix);
  if (!name.empty() && name.front() == U'\'') name.front() = U'_';
  if (!name.empty() && name.back() == U'\'') name.back() = U'_';
  return encode_utf8(name);
}

// The load and powder tables are left as they were passed in, giving a scatter or a bar chart;
// only the shot course table is built here.
WorkbookChart complete_table_export(const EngineState& engine, bool tip_edit_mode, ExportTable& table) {
  if (engine.view.load_table_mode) return WorkbookChart::Scatter;
  if (engine.view.powder_table_mode > 0) return WorkbookChart::Bar;
  build_course_export_table(table, engine.course, engine.units, engine.load.step_resolution,
                            engine.units.table_imperial_units, tip_edit_mode);
  return WorkbookChart::Scatter;
}

FileResult write_workbook(const ExportTable& table, WorkbookChart chart, const fs::path& path) {
  // The bytes are made before the destination is touched, so a failure in the library leaves the
  // path unchanged.
  const FileBytes bytes = workbook_bytes(table, chart);
  if (!bytes.ok) {
    FileResult failed;
    failed.problem = bytes.problem;
    return failed;
  }
  return write_file_atomic(path, bytes.bytes);
}

SavedWorkbook save_new_workbook(const ExportTable& table, WorkbookChart chart, const fs::path& folder,
                                std::string_view stem) {
  SavedWorkbook saved;
  std::error_code ec;
  // An error here is ignored; the directory check below decides.
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) {
    saved.result.problem = make_problem(folder, file_reason::folder_missing);
    return saved;
  }
  const FileBytes bytes = workbook_bytes(table, chart);
  if (!bytes.ok) {
    saved.result.problem = bytes.problem;
    return saved;
  }
  // The names tried are the stem, then the stem with " (2)", " (3)" and so on, up to 9999.
  for (int n = 1; n < 10000; ++n) {
    fs::path candidate = folder / (std::string(stem) + (n == 1 ? "" : " (" + std::to_string(n) + ")") +
                                   std::string(kWorkbookExtension));
    // The name is taken for this workbook first, so that no file that turns up
    // meanwhile is written over.
    errno = 0;
    // "x" creates the file only when it does not exist, and fails with EEXIST otherwise.
    std::FILE* reserved = std::fopen(candidate.c_str(), "wbx");
    if (reserved == nullptr) {
      if (errno == EEXIST) continue;
      saved.result.problem = make_problem(candidate, file_reason::cannot_open, std::strerror(errno));
      return saved;
    }
    std::fclose(reserved);
    saved.result = write_file_atomic(candidate, bytes.bytes);
    // A failed write removes the reserved file, but the path is still reported with the problem.
    if (!saved.result.ok) fs::remove(candidate, ec);
    saved.path = candidate;
    return saved;
  }
  // Reached only when all 9999 names are taken.
  saved.result.problem = make_problem(folder / stem, file_reason::cannot_open);
  return saved;
}

}  // namespace dravenhol
