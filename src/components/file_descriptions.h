// What the open dialog's comment box shows for a highlighted file, so that the
// user sees what a load, design-data, reference-curve, vivacity or component
// file holds before opening it. The file is read anew at every call.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/text_file.h"

namespace dravenhol {

// The kinds of file the dialog describes, by the number the dialog's request
// carries (file_dialog_purpose). Every other number means a component data file.
namespace description_kind {
inline constexpr int reference_curve = 1;
inline constexpr int vivacity_table = 2;
inline constexpr int load_file = 4;
inline constexpr int design_data = 8;
}  // namespace description_kind

// Larger files are not read as INI or comment text: a click in a file list must
// not load a huge file (component files of 2000 records stay far below it).
inline constexpr std::uintmax_t kMaxTextDataFileBytes = 64u * 1024u * 1024u;

// Why a file cannot be read as a small text data file (missing, a folder,
// unreadable, larger than max_bytes, or holding NUL bytes, i.e. not text);
// nullopt when it can.
std::optional<FileProblem> text_data_file_problem(const std::filesystem::path& path,
                                                  std::uintmax_t max_bytes = kMaxTextDataFileBytes);

// The text for the comment box; nullopt when the box keeps what it shows (a
// load file lacking one of the five keys of its summary). A file that
// text_data_file_problem refuses is described as "" (a load file: nullopt).
// Line breaks are CR LF.
std::optional<std::string> describe_file(const std::filesystem::path& path, int kind);

}  // namespace dravenhol
