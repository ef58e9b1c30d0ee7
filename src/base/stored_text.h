// Numbers and texts as the load, settings, transfer and reference-curve files
// store them, and the one warning a failed save gives.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/ini.h"

namespace dravenhol {

class Notifier;

// The plain number-to-text form (" .308", " 24", "-1") with 15 significant
// digits; 17 for a value so near the largest double that 15 would overflow.
std::string stored_number_text(double value);

// The same for single-precision values: 7 digits.
std::string stored_single_text(float value);

// A text made safe to be one INI value: invalid UTF-8 repaired, control
// characters (line breaks included) turned into blanks, the blanks at its ends
// (which no read gives back) dropped, cut so that the read buffer holds it
// whole, and a value that begins and ends with the same quote protected by
// one more pair, which the reader takes off again.
std::string ini_safe_text(std::string_view text);

// A text value as a reader keeps it: every control character ini_safe_text
// would store as a blank is a blank already, and blanks at either end are
// gone, so that what a window shows is what a save writes back.
std::string stored_text_as_read(std::string_view value);

// A multi-line comment as one INI value: every line break, whatever its kind,
// as "¬"; the result cut to max_characters.
std::string stored_comment_text(std::string_view comment, std::size_t max_characters);

// The comment of a reference curve or vivacity table: cut to max_characters
// first, then every line break as "¬" (a CR LF across the cut keeps its CR,
// which is stored as a line break of its own).
std::string stored_comment_cut_first(std::string_view comment, std::size_t max_characters);

// The one warning of a save that failed, titled with the path: for a
// write-protected file the path followed by ini_write_error_text; for a file
// that could not be written for another reason (a full disk, say) the path,
// a line break, message 191 and the reason with the system's words; for keys
// that were refused, the reasons. Nothing when the save succeeded.
void warn_ini_write_failure(const LanguageTexts& texts, const IniWriteResult& result,
                            const std::filesystem::path& file, Notifier& notifier);

}  // namespace dravenhol
