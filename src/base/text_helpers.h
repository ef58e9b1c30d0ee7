// The small text helpers the whole tree shares: trimming, letter case, the
// non-ASCII test, the line splitter, replacing and hard-cut wrapping. Texts are
// UTF-8; where a helper works on bytes it says so.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dravenhol {

// The blank of the stored formats: only " " (a tab is text).
inline constexpr std::string_view kBlank = " ";
// Blanks and the control characters an editor may leave around a value.
inline constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";

// The text without the leading and/or trailing characters of `blanks`.
std::string_view trim_view(std::string_view s, std::string_view blanks = kBlank);
std::string_view ltrim_view(std::string_view s, std::string_view blanks = kBlank);
std::string_view rtrim_view(std::string_view s, std::string_view blanks = kBlank);

// A sign, digits and at most one decimal point, nothing else.
bool is_plain_number(std::string_view text);

// A number typed into an input box: blanks around it ignored, "," read as ".";
// nothing when the answer is empty or not a plain number.
std::optional<double> read_typed_number(std::string_view answer);

// The text without its leading and trailing blanks (only " "; tabs stay).
std::string trim_blanks(std::string_view s);

// ASCII letters only; every other byte stays as it is.
std::string lower_ascii(std::string_view s);
std::string upper_ascii(std::string_view s);

// Letter case of the scripts the data and language files are written in
// (Latin with Latin-1 and Latin Extended-A, Greek, Cyrillic), so that
// "FRANÇAIS" and "Français" compare alike as the system's lookups do.
std::string upper_case_text(std::string_view utf8);
std::string lower_case_text(std::string_view utf8);

// Alphabetical order with ASCII letter case ignored, other bytes by their
// code, as the sorted list control compares.
bool less_ignoring_case(std::string_view a, std::string_view b);

// A byte of 0x80 or above: the text is not plain ASCII.
bool has_non_ascii(std::string_view bytes);

// Calls visit(line, end) for every line; a line ends at CR LF, LF or a lone CR
// and `end` is that break ("" for a last line without one), so that a caller
// can write the text back byte for byte. A final line without a break counts.
template <typename Visit>
void for_each_line(std::string_view text, Visit&& visit) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t stop = text.find_first_of("\r\n", pos);
    if (stop == std::string_view::npos) {
      visit(text.substr(pos), std::string_view{});
      return;
    }
    std::size_t next = stop + 1;
    if (text[stop] == '\r' && next < text.size() && text[next] == '\n') ++next;
    visit(text.substr(pos, stop - pos), text.substr(stop, next - stop));
    pos = next;
  }
}

// Every occurrence of `search` replaced, the search starting again from the
// beginning after each replacement. An empty search text, or a replacement
// that holds the search text, returns the text unchanged (it would never end).
std::string replace_all(std::string_view text, std::string_view search, std::string_view replacement);

// Pieces from index 1 (index 0 empty): `length` characters each (a blank
// right after the cut stays with the piece), prefix and suffix around each,
// the last piece without the suffix.
std::vector<std::string> split_text(std::string_view text, std::string_view prefix, std::string_view suffix,
                                    int length);

}  // namespace dravenhol
