// The boxes that speak for the program itself about a file: a text or picture
// file that could not be saved, a filter without a pattern, no data file open.
// They are titled with the product's name and never reach the caller as an
// error: the command goes on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/file_dialog_request.h"
#include "base/text_file.h"

namespace dravenhol {

// A failed text file save: the error text and the reason, CR, message 103 and
// the path (exclamation icon). Nothing when the save succeeded.
void report_text_file_failure(const FileResult& result, std::string_view path, const FileCheckEnv& env);

// A failed picture save: message 102 and the reason, CR, message 103 and the
// path (exclamation icon). Nothing when the save succeeded.
void report_picture_file_failure(const FileResult& result, std::string_view path, const FileCheckEnv& env);

// save_text_file, its failure reported. True when the file was written.
bool save_text_file_reported(std::string_view path, std::string_view description, std::string_view text,
                             const FileCheckEnv& env);

// The pattern of a filter description; a description without one is warned of
// with message 104 and gives nullopt (no file listed, no default extension).
std::optional<std::string> filter_pattern_or_warn(std::string_view description, const FileCheckEnv& env);

// No data file is open for the records to be saved or deleted: message 148,
// CR LF, message 149 (information icon), titled `title`; the file dialog
// follows.
void show_no_data_file_notice(std::string_view title, const FileCheckEnv& env);

// A file the user chose that was not taken (incomplete, or a value that is no
// usable number): beep, message 185 and the path, the detail on a line of its
// own when there is one, and message 197 (what was there before stays).
void report_file_not_taken(std::string_view path, std::string_view detail, const FileCheckEnv& env);

}  // namespace dravenhol
