// The text tables of the results window: the header block that describes the
// load above every table, the fixed-pitch fields the tables are made of, the
// steps that open a text view, and the shot-course table with its export heads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dravenhol {

struct CurrentLoad;
struct EngineConstants;
struct EngineState;
struct ExportTable;
struct ViewSettings;
class LanguageTexts;

// What the header block reads of the cartridge window as it stands.
struct CartridgeWindowReadout {
  std::string capacity_label;     // caption of Label23 (effective combustion space)
  std::string capacity_cm3_text;  // text of Veffm, shown unchanged
  bool moly_coated = false;       // check box fproof
};

// The readout as the cartridge window shows it after a geometry update: Veffm
// in cm³ with "#0.000", the moly box from the load.
CartridgeWindowReadout cartridge_window_readout(const CurrentLoad& load, const EngineConstants& constants,
                                                std::string_view capacity_label);

// Header variants: lines 1-5 for the powder table, 1-6 for the load table,
// 1-7 (any other value) for the shot course.
inline constexpr int kHeaderPowderTable = 3;
inline constexpr int kHeaderLoadTable = 4;
inline constexpr int kHeaderShotCourse = 5;

// One line per item: the label padded or cut to 19 characters, ": ", the value.
// Both unit systems are always shown; numbers always with ".".
std::string build_result_header_text(int variant, const CurrentLoad& load, const CartridgeWindowReadout& cartridge,
                                     const LanguageTexts& texts, std::string_view line_break = "\r\n");

// A value right-aligned in a field of `width` characters; a longer text keeps
// its last `width` characters.
std::string fixed_field(std::string_view text, int width);

// A table cell: the value under a display mask with the regional decimal
// separator (the header block keeps ".").
std::string table_number(double value, std::string_view mask, char decimal_separator);

// The steps that open every text view of the results window.
struct TextViewFrame {
  std::string caption;             // the window caption: join_title of the program title and the view's text
  bool f7_option_visible = false;  // exactly when the diagram picture is visible
  bool newpic_visible = false;     // exactly when a free diagram is shown
};
TextViewFrame open_text_view(const ViewSettings& view, bool diagram_visible, std::string_view program_title,
                             std::string_view caption_text);

// Characters first to end (exclusive) of a line; empty when first == end.
struct TextSpan {
  int first = 0;
  int end = 0;
  bool empty() const { return end <= first; }
};

// What a text view puts into Text1, with its caption and menus.
struct TextTableView {
  std::string text;
  TextViewFrame frame;
  // Where the table stands in the text, for a view that must find its rows
  // again (the powder table's; -1 elsewhere): the line of the column heads,
  // and row i of the table on line first_row_line + i.
  int head_line = -1;
  int first_row_line = -1;
  int row_count = 0;
  // The characters each table column takes on the row lines, by column
  // number; a column the text does not show has an empty span.
  std::vector<TextSpan> column_spans;
};

// The shot-course table: header block, heading, the column-head line in the
// table units, one row per computed point, then " Muzzle" under the muzzle
// row. A text that grows past 32000 characters stops after the row that passed
// the limit with a line saying so, without the muzzle line. The time column exists below coarse resolution. Sets the
// shot course's title, axis titles and heads of the export table; its cells
// are filled at export time by build_course_export_table.
TextTableView build_bore_course_text(const EngineState& engine, const CartridgeWindowReadout& cartridge,
                                      const LanguageTexts& texts, ExportTable& export_table,
                                      char decimal_separator = '.', bool diagram_visible = false);

// The text table of the table view on show: the load table, the powder table
// or the shot course, each filling the export table as it is built.
TextTableView build_table_view_text(const EngineState& engine, const CartridgeWindowReadout& cartridge,
                                    const LanguageTexts& texts, ExportTable& export_table,
                                    char decimal_separator = '.');

}  // namespace dravenhol
