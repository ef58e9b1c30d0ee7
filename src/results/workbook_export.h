// A result table of the results window as a spreadsheet workbook (.xlsx): a
// results sheet with the heads in row 1 and the cells below them, and a graph
// sheet with a native chart drawn from the whole table.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/text_file.h"

namespace dravenhol {

struct EngineState;
struct ExportTable;

// The load table and the shot course become an XY scatter chart, the powder
// table (a name column and its values) a bar chart.
enum class WorkbookChart { Scatter = 0, Bar = 1 };

inline constexpr std::string_view kResultsSheetSuffix = " Results";
inline constexpr std::string_view kGraphSheetSuffix = " Graph";
inline constexpr std::string_view kChartTitleSuffix = " Diagram";
inline constexpr std::string_view kWorkbookExtension = ".xlsx";

// A sheet name the spreadsheet accepts: the title with the characters a sheet
// name must not hold ([ ] : * ? / \ and control characters) replaced by "_",
// cut so that title and suffix together keep to 31 characters, then the suffix
// whole. Keeping each suffix whole keeps the results and graph sheets' names
// apart however long the title is. An apostrophe may not begin or end a name.
std::string workbook_sheet_name(std::string_view title, std::string_view suffix);

// Writes the workbook to `path` through a temporary file beside it that is
// renamed over it only once it is complete. The results sheet holds heads 1..n
// of the table in row 1 (centred) and data row k, columns 1..N in sheet row
// k + 2 (right-aligned, number format "0.0000"); a text cell stays a text, a
// number a number, an empty or non-finite one a blank. Columns past Z are
// written like the others. A table with rows gets the graph sheet with its
// chart: column A as the x values or categories, one series per further column
// named by its head; chart title "<title> Diagram", axis titles as the table
// gives them.
FileResult write_workbook(const ExportTable& table, WorkbookChart chart, const std::filesystem::path& path);

// The chart of the table view on show, once the export table is complete: the
// load table's and the powder table's cells come with their text views, the
// shot course's are filled in here from the current course (bullet-base
// pressure in place of the chamber pressure while the tip-edit mode is on).
WorkbookChart complete_table_export(const EngineState& engine, bool tip_edit_mode, ExportTable& table);

struct SavedWorkbook {
  FileResult result;
  std::filesystem::path path;  // where it was saved
};

// Saves the workbook in `folder` (made when missing) as "<stem>.xlsx", or
// "<stem> (2).xlsx" and so on when that name is taken: an existing file is
// never written over.
SavedWorkbook save_new_workbook(const ExportTable& table, WorkbookChart chart, const std::filesystem::path& folder,
                                std::string_view stem);

}  // namespace dravenhol
