// The vivacity table of the burning-function editor and the file it is kept
// in (*.viv, INI section "vivacity"): nine rows of a relative pressure P/Pm of
// a closed-vessel shot with its measured target vivacity, and the targets of
// the averages over P/Pm 0.3..0.7 and 0.3..0.8. The table holds the boxes'
// texts: a saved table reads back as it was shown.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/notifier.h"

namespace dravenhol {

struct DataFiles;
struct FileDialogContext;
struct SupportRows;
class LanguageTexts;

inline constexpr int kVivacityRows = 9;
inline constexpr std::string_view kVivacitySection = "vivacity";
inline constexpr std::size_t kVivacityCommentMaxLength = 254;

// Rows 1..9 are used (index 0 stays empty).
struct VivacityTable {
  std::array<std::string, kVivacityRows + 1> pressure_ratio{};  // vividx(i)
  std::array<std::string, kVivacityRows + 1> target{};          // vivsoll(i)
  std::string average_30_70;                                     // vivsoll37
  std::string average_30_80;                                     // vivsoll38
};

// What a new window shows: P/Pm " 0.1" .. " 0.9", no targets.
VivacityTable initial_vivacity_table();

// Rows ordered by ascending P/Pm, each target moving with its P/Pm; equal
// values keep their order. Only texts move, not the rows' marks.
void sort_vivacity_table(VivacityTable& table);

// The back colour of the P/Pm boxes: white not picked, yellow picked, red not
// picked after a table Calc that needed two picked rows.
using RowColors = std::array<Color, kVivacityRows + 1>;
RowColors white_rows();
// White and red boxes take the colour; yellow ones stay.
void paint_unselected_rows(RowColors& colors, Color color);
// Picked rows yellow, the others white (table mode chosen).
RowColors support_row_colors(const SupportRows& rows);

// "ppm 1" .. "viv 9": the number in its plain form, hence the blank.
std::string vivacity_ratio_key(int row);
std::string vivacity_target_key(int row);

struct VivacityFileContent {
  std::string comment;  // line breaks as CR LF
  VivacityTable table;  // the averages are not stored
};

// Why a file was not taken: the key whose value is no number (empty when the
// file was taken).
struct VivacityRead {
  std::optional<VivacityFileContent> content;
  std::string bad_key;
};

// Reads comment and rows. A missing key leaves its box empty; a value that is
// not a finite number of single precision refuses the whole file, so that no
// box takes a text that reads as a wrong number.
VivacityRead read_vivacity_file(const std::filesystem::path& file);

// Comment (cut to 254 characters, line breaks as "¬") and the 18 row texts in
// one save; one warning when the file cannot be written.
bool write_vivacity_file(const std::filesystem::path& file, const VivacityTable& table, std::string_view comment,
                         const LanguageTexts& texts, Notifier& notifier);

// The stem of the last table's file, kept under key "vivfil" of section
// "startup" of the settings file: the path without its extension letters.
std::string read_vivacity_file_stem(const std::filesystem::path& settings_file);
void remember_vivacity_file_stem(DataFiles& files, std::string_view path, const LanguageTexts& texts,
                                 Notifier& notifier);

// Where both dialogs start: the last table's file, else data/*.viv.
std::string vivacity_start_path(const DataFiles& files);

// The load button: the open dialog until an existing, well-named file is
// chosen and read, or the user cancels (nullopt). A file that cannot be taken
// is reported with its path and the table stays as it was. The stem is
// remembered.
std::optional<VivacityFileContent> load_vivacity_table(FileDialogContext& dialog, DataFiles& files);

// The save button: the save dialog, proposing `comment` (the comment of the
// last file read), then the table written with the comment typed there.
bool save_vivacity_table(FileDialogContext& dialog, DataFiles& files, const VivacityTable& table,
                         const std::string& comment);

}  // namespace dravenhol
