/*
 * Case mapping, trimming, comparison, replacement, splitting and number checks on UTF-8 text.
 * upper_case_text and lower_case_text change pure ASCII bytes directly and send any other text
 * through decode_utf8, a per-code-point mapping and encode_utf8. The mappings cover ASCII,
 * Latin-1, Latin Extended-A, basic Greek and basic Cyrillic and leave every other code point as it
 * is.
 */
#include "base/text_helpers.h"

#include <algorithm>

#include "base/format.h"
#include "base/text_file.h"

namespace dravenhol {
namespace {

char32_t upper_code_point(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c < 0x80) return c;
  // Latin-1 small letters sit 32 above their capitals; 0xF7, the division sign, has no capital.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  // U+0101 gives U+0100; an even code point stays as it is.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~char32_t{1};  // lower on the odd one
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 0 ? c - 1 : c;
  // Checked before the range below, where 0xC2 - 32 would give U+03A2, which Unicode leaves
  // unassigned.
  if (c == 0x3C2) return 0x3A3;  // final sigma
  if (c >= 0x3B1 && c <= 0x3CB) return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

char32_t lower_code_point(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  // 0xD7, the multiplication sign, has no small form.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
    return c | 1;  // upper case on the even code point
  }
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
    return c % 2 == 1 ? c + 1 : c;  // upper case on the odd code point
  }
  if (c == 0x178) return 0xFF;
  // Leaving out 0x3A2 means no code point maps to final sigma.
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  return c;
}

template <typename Map>
std::string map_code_points(std::string_view utf8, Map map) {
  // Bytes that are not valid UTF-8 come back as U+FFFD.
  std::u32string wide = decode_utf8(utf8);
  for (char32_t& c : wide) c = map(c);
  return encode_utf8(wide);
}

}  // namespace

std::string_view ltrim_view(std::string_view s, std::string_view blanks) {
  const std::size_t first = s.find_first_not_of(blanks);
  return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

std::string_view rtrim_view(std::string_view s, std::string_view blanks) {
  const std::size_t last = s.find_last_not_of(blanks);
  return last == std::string_view::npos ? std::string_view() : s.substr(0, last + 1);
}

std::string_view trim_view(std::string_view s, std::string_view blanks) { return rtrim_view(ltrim_view(s, blanks), blanks); }

std::string trim_blanks(std::string_view s) { return std::string(trim_view(s)); }

std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

std::string upper_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

std::string upper_case_text(std::string_view utf8) {
  if (!has_non_ascii(utf8)) return upper_ascii(utf8);
  return map_code_points(utf8, upper_code_point);
}

std::string lower_case_text(std::string_view utf8) {
  if (!has_non_ascii(utf8)) return lower_ascii(utf8);
  return map_code_points(utf8, lower_code_point);
}

// Only ASCII letters are folded, to upper case, and bytes compare unsigned: "a_" sorts after "aB",
// since '_' (0x5F) is above 'B' (0x42). A prefix sorts first.
bool less_ignoring_case(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    auto ca = static_cast<unsigned char>(a[i]);
    auto cb = static_cast<unsigned char>(b[i]);
    if (ca >= 'a' && ca <= 'z') ca = static_cast<unsigned char>(ca - 32);
    if (cb >= 'a' && cb <= 'z') cb = static_cast<unsigned char>(cb - 32);
    if (ca != cb) return ca < cb;
  }
  return a.size() < b.size();
}

bool has_non_ascii(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::string replace_all(std::string_view text, std::string_view search, std::string_view replacement) {
  std::string out(text);
  // A replacement that holds the search would be found again after the restart point and the loop
  // would not end, so such a call returns the text unchanged.
  if (search.empty() || replacement.find(search) != std::string_view::npos) return out;
  // The search starts again from the beginning, so an occurrence formed by a
  // replacement and the text after it is replaced as well; it cannot start
  // before the previous replacement's start minus the search length.
  std::size_t from = 0;
  for (;;) {
    const std::size_t pos = out.find(search, from);
    if (pos == std::string::npos) break;
    out.replace(pos, search.size(), replacement);
    // "aab" with "ab" to "b": the replacement at 1 gives "ab", the search restarts at 0 and gives
    // "b".
    from = pos >= search.size() ? pos - search.size() + 1 : 0;
  }
  return out;
}

std::vector<std::string> split_text(std::string_view text, std::string_view prefix, std::string_view suffix,
                                    int length) {
  // The first piece is always an empty string.
  std::vector<std::string> pieces(1);
  if (length < 1) length = 1;
  const auto n = static_cast<std::size_t>(length);
  std::string_view rest = text;
  while (utf8_length(rest) > n) {
    const std::string_view head = utf8_prefix(rest, n);
    std::string_view piece = head;
    // A blank right after the cut goes with the piece: "abcd ef" at length 4 gives "abcd " with
    // the suffix, then "ef".
    if (rest.size() > head.size() && rest[head.size()] == ' ') piece = rest.substr(0, head.size() + 1);
    pieces.push_back(std::string(prefix) + std::string(piece) + std::string(suffix));
    rest.remove_prefix(piece.size());
  }
  // The last piece gets the prefix but no suffix.
  pieces.push_back(std::string(prefix) + std::string(rest));
  return pieces;
}

bool is_plain_number(std::string_view text) {
  std::size_t i = 0;
  // "-.5" passes, while ".", "+", "1e5" and "" fail.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digit = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

std::optional<double> read_typed_number(std::string_view answer) {
  std::string text(trim_view(answer, kWhiteSpace));
  for (char& c : text) {
    // "1,5" reads as 1.5; "1,000.5" fails with two points.
    if (c == ',') c = '.';
  }
  if (!is_plain_number(text)) return std::nullopt;
  // Read without the machine locale, whose decimal separator may be ",".
  return read_leading_number(text);
}

}  // namespace dravenhol
