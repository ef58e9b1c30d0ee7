#include "base/ini.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/text_file.h"
#include "base/text_helpers.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

// Stray CRs (a file saved with CR CR LF) and form feeds count as blanks too.
constexpr std::string_view kBlanks = " \t\r\f\v";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineBreakMark = "\xC2\xAC";  // "¬" in UTF-8
constexpr std::string_view kLineEnd = "\r\n";

std::string_view trim(std::string_view s) { return trim_view(s, kBlanks); }

std::string fold_name(std::string_view name) { return lower_case_text(trim(name)); }

enum class LineKind { other, section, key };

struct ParsedLine {
  LineKind kind = LineKind::other;
  std::string_view name;
  std::string_view value;
  std::size_t equals = 0;  // index of "=" in the line, for keys
};

// Structure is found on the bytes: "[", "]", "=" and ";" are the same byte in
// UTF-8 and Windows-1252 and never occur inside a UTF-8 sequence.
ParsedLine parse_line(std::string_view line) {
  ParsedLine parsed;
  const std::string_view t = trim(line);
  if (t.empty() || t.front() == ';') return parsed;
  if (t.front() == '[') {
    const std::size_t close = t.find(']');
    if (close == std::string_view::npos) return parsed;
    parsed.kind = LineKind::section;
    parsed.name = trim(t.substr(1, close - 1));
    return parsed;
  }
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return parsed;
  const std::string_view name = trim(line.substr(0, equals));
  if (name.empty()) return parsed;
  parsed.kind = LineKind::key;
  parsed.name = name;
  parsed.value = trim(line.substr(equals + 1));
  if (ini_quotes_enclose(parsed.value)) parsed.value = parsed.value.substr(1, parsed.value.size() - 2);
  parsed.equals = equals;
  return parsed;
}

// Control characters would break the file's lines (U+0085 is a line break to
// some editors). A tab is harmless inside a value. The first one found, or
// nothing.
std::optional<char32_t> control_character(std::string_view utf8, bool allow_tab) {
  for (char32_t c : decode_utf8(utf8)) {
    if (c == U'\t' ? !allow_tab : is_control_character(c)) return c;
  }
  return std::nullopt;
}

// "U+0001": a control character shows nothing of itself in a message.
std::string code_point_text(char32_t c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "U+";
  const int digits = c > 0xFFFF ? 6 : 4;
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(c >> shift) & 0xF];
  return out;
}

// ---- The file being rewritten, kept as its bytes line by line ----

enum class Coding { ascii, utf8, windows_1252 };

struct Line {
  std::string text;  // bytes as in the file, without the line end
  std::string end;   // "\r\n", "\n", or "" for a last line without one
  LineKind kind = LineKind::other;
  std::string folded;      // folded section or key name
  std::size_t equals = 0;  // index of "=" in text, for keys
};

struct Document {
  std::string byte_order_mark;
  std::vector<Line> lines;
  Coding coding = Coding::ascii;
};

std::string decode_as(Coding coding, std::string_view bytes) {
  return coding == Coding::windows_1252 ? decode_windows_1252(bytes) : std::string(bytes);
}

Document parse_document(std::string_view bytes) {
  Document doc;
  if (bytes.starts_with(kByteOrderMark)) {
    doc.byte_order_mark = kByteOrderMark;
    bytes.remove_prefix(kByteOrderMark.size());
  }
  if (!is_valid_utf8(bytes)) {
    doc.coding = Coding::windows_1252;
  } else if (has_non_ascii(bytes) || !doc.byte_order_mark.empty()) {
    doc.coding = Coding::utf8;
  }
  for_each_line(bytes, [&](std::string_view text, std::string_view end) {
    Line line;
    line.text = text;
    line.end = end;
    const ParsedLine parsed = parse_line(text);
    line.kind = parsed.kind;
    line.equals = parsed.equals;
    if (parsed.kind != LineKind::other) line.folded = fold_name(decode_as(doc.coding, parsed.name));
    doc.lines.push_back(std::move(line));
  });
  return doc;
}

std::string serialize_body(const Document& doc) {
  std::string body;
  for (const Line& line : doc.lines) {
    body += line.text;
    body += line.end;
  }
  return body;
}

// A file keeps the coding it has while that holds every new text. One that is
// still plain ASCII takes Windows-1252, the older programs' code page, unless
// a new text needs a character that code page lacks; a Windows-1252 file that
// is to hold such a character becomes UTF-8 as a whole. Decided over all the
// texts of a save at once, so that no text is stored as "?".
void settle_coding(Document& doc, const std::vector<std::string_view>& new_texts) {
  const bool non_ascii = std::any_of(new_texts.begin(), new_texts.end(), has_non_ascii);
  const bool fit = std::all_of(new_texts.begin(), new_texts.end(), fits_windows_1252);
  if (doc.coding == Coding::ascii && non_ascii) {
    doc.coding = fit ? Coding::windows_1252 : Coding::utf8;
  } else if (doc.coding == Coding::windows_1252 && !fit) {
    doc = parse_document(doc.byte_order_mark + decode_windows_1252(serialize_body(doc)));
  }
}

std::string serialize(const Document& doc) {
  std::string body = serialize_body(doc);
  // Single-byte text that would read back as UTF-8 ("Ã©" as C3 A9 reads "é")
  // is stored as UTF-8, which the reader takes as it is.
  if (doc.coding == Coding::windows_1252 && reads_as_utf8(body)) body = decode_windows_1252(body);
  return doc.byte_order_mark + body;
}

std::string encode_as(Coding coding, std::string_view utf8) {
  return coding == Coding::windows_1252 ? encode_windows_1252(utf8) : std::string(utf8);
}

// A line end for a last line that had none, before something follows it.
void end_last_line(std::vector<Line>& lines, std::size_t index) {
  if (index < lines.size() && lines[index].end.empty()) lines[index].end = kLineEnd;
}

Line make_key_line(const Document& doc, std::string_view key, std::string_view value) {
  Line line;
  line.text = encode_as(doc.coding, trim(key));
  line.equals = line.text.size();
  line.text += '=';
  line.text += encode_as(doc.coding, value);
  line.end = kLineEnd;
  line.kind = LineKind::key;
  line.folded = fold_name(key);
  return line;
}

void apply(Document& doc, std::string_view section, std::string_view key, std::string_view value) {
  const std::string wanted_section = fold_name(section);
  const std::string wanted_key = fold_name(key);
  std::vector<Line>& lines = doc.lines;

  std::size_t header = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind == LineKind::section && lines[i].folded == wanted_section) {
      header = i;
      break;
    }
  }

  if (header == lines.size()) {
    if (!lines.empty()) end_last_line(lines, lines.size() - 1);
    Line head;
    head.text = "[" + encode_as(doc.coding, trim(section)) + "]";
    head.end = kLineEnd;
    head.kind = LineKind::section;
    head.folded = wanted_section;
    lines.push_back(std::move(head));
    lines.push_back(make_key_line(doc, key, value));
    return;
  }

  // A new key goes after the section's last key, so that blank and comment
  // lines before the next section stay where they are.
  std::size_t insert_at = header + 1;
  for (std::size_t i = header + 1; i < lines.size() && lines[i].kind != LineKind::section; ++i) {
    if (lines[i].kind != LineKind::key) continue;
    if (lines[i].folded == wanted_key) {
      Line& line = lines[i];
      const std::string stored = encode_as(doc.coding, value);
      // A value that reads back the same leaves the line as the user spaced it.
      if (trim(std::string_view(line.text).substr(line.equals + 1)) == trim(stored)) return;
      line.text.resize(line.equals + 1);
      line.text += stored;
      return;
    }
    insert_at = i + 1;
  }
  end_last_line(lines, insert_at - 1);
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at),
               make_key_line(doc, key, value));
}

}  // namespace

std::string read_ini_raw(std::string_view section, std::string_view key, const fs::path& file) {
  return IniReader(file).raw(section, key);
}

std::string read_ini_value(std::string_view section, std::string_view key, const fs::path& file) {
  return IniReader(file).value(section, key);
}

std::string read_ini_raw_with_fallback(std::string_view first_section,
                                       std::string_view second_section, std::string_view key,
                                       const fs::path& file) {
  return IniReader(file).raw_with_fallback(first_section, second_section, key);
}

bool ini_quotes_enclose(std::string_view value) {
  return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
}

std::string ini_kept_value(std::string_view value) {
  const bool blank_end = !value.empty() && (kBlanks.find(value.front()) != std::string_view::npos ||
                                            kBlanks.find(value.back()) != std::string_view::npos);
  if (!blank_end && !ini_quotes_enclose(value)) return std::string(value);
  return "\"" + std::string(value) + "\"";
}

// Why an entry cannot be stored safely (the language file's message, with
// the character at fault where there is one), or nothing when it can.
std::optional<IniRefusal> ini_entry_refusal(std::string_view section, std::string_view key, std::string_view value) {
  const auto refused = [&](int reason, std::optional<char32_t> c = std::nullopt) {
    return IniRefusal{std::string(section), std::string(key), reason, c ? code_point_text(*c) : std::string()};
  };
  if (!is_valid_utf8(section) || !is_valid_utf8(key) || !is_valid_utf8(value)) {
    return refused(file_reason::entry_not_utf8);
  }
  const std::string_view s = trim(section);
  if (s.empty() || s.find(']') != std::string_view::npos) return refused(file_reason::section_name_unfit);
  if (const auto c = control_character(s, false)) return refused(file_reason::section_name_unfit, c);
  const std::string_view k = trim(key);
  if (k.empty() || k.front() == ';' || k.front() == '[' || k.find('=') != std::string_view::npos) {
    return refused(file_reason::key_name_unfit);
  }
  if (const auto c = control_character(k, false)) return refused(file_reason::key_name_unfit, c);
  if (const auto c = control_character(value, true)) return refused(file_reason::value_unfit, c);
  return std::nullopt;
}

bool ini_raw_is_missing(std::string_view raw) { return trim(raw) == std::string_view("\0", 1); }

std::string ini_raw_value(std::string_view raw) {
  return std::string(trim(raw.substr(0, raw.find('\0'))));
}

std::string encode_line_breaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += kLineBreakMark;
    } else if (text[i] == '\n') {
      out += kLineBreakMark;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string decode_line_breaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t mark = text.find(kLineBreakMark, pos);
    if (mark == std::string_view::npos) {
      out += text.substr(pos);
      break;
    }
    out += text.substr(pos, mark - pos);
    out += kLineEnd;
    pos = mark + kLineBreakMark.size();
  }
  return out;
}

std::string ini_refusals_text(const LanguageTexts& texts, const fs::path& file,
                              const std::vector<IniRefusal>& refusals) {
  std::string out;
  for (const IniRefusal& refusal : refusals) {
    if (!out.empty()) out += '\n';
    out += file_problem_text(texts, {file.string(), refusal.reason,
                                     "[" + refusal.section + "] " + refusal.key, refusal.character});
  }
  return out;
}

IniWriteResult write_ini_value(std::string_view section, std::string_view key,
                               std::string_view value, const fs::path& file) {
  IniWriter writer(file);
  writer.set(section, key, value);
  return writer.commit();
}

// ---- IniReader ----

IniReader::IniReader(const fs::path& file) {
  const FileBytes read = read_file_bytes(file);
  if (!read.ok) return;
  const std::string text = decode_text(read.bytes);
  // Keys of a repeated section are not seen, as with the system lookup, which
  // stops at the first section of the name.
  std::unordered_map<std::string, std::string>* current = nullptr;
  for_each_line(text, [&](std::string_view line, std::string_view) {
    const ParsedLine parsed = parse_line(line);
    if (parsed.kind == LineKind::section) {
      auto [it, inserted] = sections_.try_emplace(fold_name(parsed.name));
      current = inserted ? &it->second : nullptr;
    } else if (parsed.kind == LineKind::key && current != nullptr) {
      current->try_emplace(fold_name(parsed.name), parsed.value);
    }
  });
}

const std::string* IniReader::find(std::string_view section, std::string_view key) const {
  const auto s = sections_.find(fold_name(section));
  if (s == sections_.end()) return nullptr;
  const auto k = s->second.find(fold_name(key));
  return k == s->second.end() ? nullptr : &k->second;
}

std::string IniReader::raw(std::string_view section, std::string_view key) const {
  const std::string* found = find(section, key);
  const std::string_view value =
      utf8_prefix(found != nullptr ? std::string_view(*found) : std::string_view{},
                  kIniMaxValueLength);
  std::string out(value);
  out.push_back('\0');
  out.append(kIniMaxValueLength - utf8_length(value), ' ');
  return out;
}

std::string IniReader::value(std::string_view section, std::string_view key) const {
  std::string out = raw(section, key);
  out.resize(out.find('\0'));
  return out;
}

std::string IniReader::raw_with_fallback(std::string_view first_section,
                                         std::string_view second_section,
                                         std::string_view key) const {
  std::string out = raw(first_section, key);
  if (ini_raw_is_missing(out)) out = raw(second_section, key);
  return out;
}

// ---- IniWriter ----

IniWriter::IniWriter(fs::path file) : file_(std::move(file)) {}

void IniWriter::set(std::string_view section, std::string_view key, std::string_view value) {
  if (std::optional<IniRefusal> refusal = ini_entry_refusal(section, key, value)) {
    refusals_.push_back(std::move(*refusal));
    return;
  }
  entries_.push_back({std::string(section), std::string(key), std::string(value)});
}

IniWriteResult IniWriter::commit() {
  const std::vector<Entry> entries = std::exchange(entries_, {});
  IniWriteResult result;
  result.refusals = std::exchange(refusals_, {});
  if (!result.refusals.empty()) result.status = IniWriteStatus::refused;
  if (entries.empty()) return result;

  std::error_code ec;
  const bool exists = fs::exists(file_, ec);
  std::string old_bytes;
  if (exists) {
    FileBytes read = read_file_bytes(file_);
    if (!read.ok) {
      result.status = IniWriteStatus::not_written;
      result.problem = read.problem;
      return result;
    }
    old_bytes = std::move(read.bytes);
  }

  Document doc = parse_document(old_bytes);
  std::vector<std::string_view> texts;
  for (const Entry& entry : entries) texts.insert(texts.end(), {entry.section, entry.key, entry.value});
  settle_coding(doc, texts);
  for (const Entry& entry : entries) apply(doc, entry.section, entry.key, entry.value);
  const std::string new_bytes = serialize(doc);
  if (exists && new_bytes == old_bytes) return result;  // nothing changed: leave the file alone

  const FileResult written = write_file_atomic(file_, new_bytes);
  if (!written) {
    result.status = IniWriteStatus::not_written;
    result.problem = written.problem;
  }
  return result;
}

}  // namespace dravenhol
