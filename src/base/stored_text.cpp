#include "base/stored_text.h"

#include "base/format.h"
#include "base/language.h"
#include "base/notifier.h"
#include "base/text_file.h"

namespace dravenhol {

// The stored form has 15 significant digits (7 for single precision): files
// written here read alike everywhere else, and a value that arithmetic left
// with more digits is stored rounded to them. Only near the largest number a
// double holds does the rounding go beyond it, and the reader would take the
// overflow for 0: such a value keeps the 17 digits that give it back.
std::string stored_number_text(double value) {
  const std::string text = plain_number_text(value, 15);
  if (value != 0.0 && read_leading_number(text) == 0.0) return plain_number_text(value, 17);
  return text;
}

std::string stored_single_text(float value) { return plain_number_text(static_cast<double>(value), 7); }

namespace {

// Invalid bytes become U+FFFD, control characters blanks.
std::u32string without_controls(std::string_view text) {
  std::u32string wide = decode_utf8(text);
  for (char32_t& c : wide) {
    if (is_control_character(c)) c = U' ';
  }
  return wide;
}

}  // namespace

std::string stored_text_as_read(std::string_view value) {
  return ini_raw_value(encode_utf8(without_controls(value)));
}

std::string ini_safe_text(std::string_view text) {
  std::u32string wide = without_controls(text);
  // The reader drops the blanks around a value; only then does it look for
  // the quotes that enclose it, so " \"q\" " must be protected as "\"q\"" is.
  const std::size_t first = wide.find_first_not_of(U" \t");
  if (first == std::u32string::npos) return {};
  wide = wide.substr(first, wide.find_last_not_of(U" \t") - first + 1);
  std::size_t limit = kIniMaxValueLength;
  const bool quoted = ini_quotes_enclose(encode_utf8(wide));
  if (quoted) limit -= 2;
  if (wide.size() > limit) wide.resize(limit);
  std::string out = encode_utf8(wide);
  if (quoted) {
    const char quote = static_cast<char>(wide.front());
    out = quote + out + quote;
  }
  return out;
}

std::string stored_comment_text(std::string_view comment, std::size_t max_characters) {
  const std::string encoded = encode_line_breaks(comment);
  return ini_safe_text(utf8_prefix(encoded, max_characters));
}

std::string stored_comment_cut_first(std::string_view comment, std::size_t max_characters) {
  return ini_safe_text(encode_line_breaks(utf8_prefix(comment, max_characters)));
}

void warn_ini_write_failure(const LanguageTexts& texts, const IniWriteResult& result,
                            const std::filesystem::path& file, Notifier& notifier) {
  if (result.ok()) return;
  MessageRequest request;
  request.icon = MessageIcon::Exclamation;
  request.buttons = MessageButtons::Ok;
  request.title = file.string();
  if (result.status == IniWriteStatus::not_written) {
    // A full disk or a missing folder is not a protected file: the reason the
    // save failed is named, the system's own words with it.
    const std::string reason = file_reason_text(texts, result.problem);
    request.text = file.string();
    if (result.problem.reason == file_reason::write_protected || reason.empty()) {
      request.text += ini_write_error_text;
    } else {
      request.text += "\r\n" + texts.message(191) + reason;
    }
  } else {
    request.text = ini_refusals_text(texts, file, result.refusals);
  }
  notifier.message(request);
}

}  // namespace dravenhol
