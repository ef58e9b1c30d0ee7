/*
 * Reads and writes the data files of the component kinds listed in kKinds: a text of comment lines
 * holding ";", a quoted counter line holding the kind's tag, and one line of 21 quoted fields per
 * record. load_component_table reads the bytes, picks their encoding and hands the text to
 * parse_component_text, which fills a ComponentTable and notes its encoding, its source path and
 * whether it is complete. read_component_file then sorts the table by the file's extension, fills
 * the list and lets report_component_read show any problems. Writing goes the other way:
 * write_component_file refuses a table that would overwrite its own incomplete source or read back
 * differently, then component_file_bytes encodes the text in the table's own encoding and
 * write_with_backup replaces the file. The sort helpers order rows in nested groups, and the
 * comment helpers turn a free description into ";" lines and back.
 */
#include "components/component_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "base/format.h"
#include "base/language.h"
#include "base/notifier.h"
#include "base/paths.h"
#include "base/text_file.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"
#include "components/list_helpers.h"
#include "engine/powder_table_setup.h"
#include "engine/powder_values.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

// A file that starts with this mark and is valid UTF-8 is read without it and written back with
// it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Stands for a line break inside comment text, since a comment line cannot hold one.
constexpr std::string_view kNotSign = "\xC2\xAC";  // "¬", U+00AC
constexpr std::string_view kCrLf = "\r\n";

// Each row holds the kind, two tag texts, the extension of its data files, the extension that
// backup_path_for puts in its place (empty: no backup is kept) and the kind's last-index constant.
const ComponentKindInfo kKinds[] = {
    {ComponentKind::powder, "[pulver]", "[pulver]", "pro", "pr$", kDatabaseLastIndex},
    {ComponentKind::bullet, "[bullet]", "[bullet]", "bul", "bu$", kDatabaseLastIndex},
    {ComponentKind::cartridge, "[patronen]", "[patronen]", "vol", "vo$", kDatabaseLastIndex},
    {ComponentKind::gun, "[weapons]", "[weapons]", "gun", "gu$", kDatabaseLastIndex},
    {ComponentKind::black_powder, "[gunpowder]", "", "bpw", "", kDatabaseLastIndex},
    {ComponentKind::primer, "primertype", "[primertypes]", "txt", "tx$", kPrimerLastIndex},
    {ComponentKind::unit_table, "lines", "", "cnv", "", kUnitTableLastIndex},
};

bool contains(std::string_view s, std::string_view part) {
  // An empty part never counts as contained, so a kind with an empty tag never makes a line look
  // like a counter line.
  return !part.empty() && s.find(part) != std::string_view::npos;
}

// Fields by the reader's rule: skip to the next opening quote, the field runs
// to the next quote; a comma before the next quote is dropped. Returns the
// failing field index, or -1 when all 21 fields were found.
int parse_record_line(std::string_view line, ComponentRecord& record) {
  std::string_view rest = line;
  for (int a = 0; a < kComponentFieldCount; ++a) {
    const std::size_t open = rest.find('"');
    // With no quote left, the view stays as it is; the search for the closing quote then fails
    // too, and this field is the failing one.
    if (open != std::string_view::npos) rest.remove_prefix(open + 1);
    const std::size_t close = rest.empty() ? std::string_view::npos : rest.find('"');
    if (close == std::string_view::npos) return a;
    // Trimming removes the blanks that format_record_line pads the name field with.
    record[static_cast<std::size_t>(a)] = std::string(trim_view(rest.substr(0, close)));
    rest.remove_prefix(close + 1);
    // Example: after the field abc of `"abc" , "d"` the rest is ` , "d"`; the comma comes before
    // the quote, so the reader steps past it and the next field is d.
    const std::size_t comma = rest.find(',');
    const std::size_t quote = rest.find('"');
    if (comma != std::string_view::npos && quote != std::string_view::npos && comma < quote) {
      rest.remove_prefix(comma + 1);
    }
  }
  return -1;
}

// The run-time error a failed open or read reports, with the system's words
// where the number alone says too little.
void set_run_time_error(ComponentReadResult& result, int err) {
  // Only errors not listed here carry the system's wording, and an errno of 0 takes the wording of
  // EIO, so the text never reads as "no error".
  switch (err) {
    case ENOENT:
      result.error_number = 53;
      return;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      result.error_number = 70;
      return;
    case EISDIR:
      result.error_number = 75;
      return;
    case ENOTDIR:
      result.error_number = 76;
      return;
    default:
      result.error_number = 57;
      result.error_problem.detail = std::generic_category().message(err ? err : EIO);
      return;
  }
}

// Number 75 with a file_reason covers the problems that have no errno: a folder, a file that is
// too large, a file that is not text.
void set_access_error(ComponentReadResult& result, int reason) {
  result.error_number = 75;
  result.error_problem.reason = reason;
}

// The language's name of a run-time error number.
int run_time_error_reason(int number) {
  // Number 75 falls to access_error; read_error_description then adds the reason kept in
  // error_problem.
  switch (number) {
    case 53: return file_reason::not_found;
    case 70: return file_reason::permission_denied;
    case 76: return file_reason::path_not_found;
    case 57: return file_reason::device_error;
    default: return file_reason::access_error;
  }
}

std::string upper_prefix(std::string_view text, int length) {
  // A negative length gives an empty prefix, so in sort_component_groups every row then falls into
  // one group.
  return upper_case_text(utf8_prefix(text, length < 0 ? 0 : static_cast<std::size_t>(length)));
}

// Text order by the single-byte character codes, as the stored files compare.
int compare_text(std::string_view a, std::string_view b) {
  // For pure ASCII the encoding step would not change the order, so it is skipped.
  if (!has_non_ascii(a) && !has_non_ascii(b)) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  // The bytes are compared as unsigned values, so "é" (0xE9 in Windows-1252) sorts after "z"
  // (0x7A), and a text that is a prefix of another sorts first.
  const std::string ea = encode_windows_1252(a);
  const std::string eb = encode_windows_1252(b);
  const std::size_t n = std::min(ea.size(), eb.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(ea[i]);
    const auto cb = static_cast<unsigned char>(eb[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return ea.size() < eb.size() ? -1 : (ea.size() > eb.size() ? 1 : 0);
}

double leading_number(std::string_view text) {
  const double v = read_leading_number(text);
  // An infinite or NaN value becomes 0, because NaN is neither less nor greater and would stall
  // the sort comparisons.
  return std::isfinite(v) ? v : 0.0;
}

int compare_keys(std::string_view a, std::string_view b, bool numeric) {
  // Numeric keys compare only their leading numbers, so two texts with the same leading number
  // tie.
  if (!numeric) return compare_text(a, b);
  const double x = leading_number(a);
  const double y = leading_number(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Halves round to even: 1.5 gives 2, but 0.5 gives 0, and that 0 is what ends the gap loop in
// sort_component_rows once the gap of 1 has run.
int round_gap(double v) { return static_cast<int>(round_half_even(v)); }

std::string upper_last_three(std::string_view path) {
  // "x.Bul" gives "BUL"; a path shorter than three bytes is upper-cased whole.
  return upper_ascii(path.size() >= 3 ? path.substr(path.size() - 3) : path);
}

FileProblem problem_with(const fs::path& path, int reason, std::string subject = {}) {
  return {path.string(), reason, std::move(subject), {}};
}

std::string short_name(std::string_view name) {
  // Names over 80 characters are cut to 80 and get "..." so that the lines of a message box stay
  // short.
  constexpr std::size_t kShown = 80;
  if (utf8_length(name) <= kShown) return std::string(name);
  return std::string(utf8_prefix(name, kShown)) + "...";
}

// Whether a character of a text would break a line of a component file.
bool has_breaking_character(std::string_view text, bool refuse_quote_and_semicolon) {
  return std::any_of(text.begin(), text.end(), [&](char c) {
    // CR, LF and NUL would split or end a file line; with the flag, a quote would shift the
    // reader's fields and a ";" would turn the record into a comment line.
    return c == '\r' || c == '\n' || c == '\0' || (refuse_quote_and_semicolon && (c == '"' || c == ';'));
  });
}

std::string format_record_line(const ComponentRecord& record) {
  std::string line;
  line.reserve(21 * 8 + 48);
  line.push_back('"');
  const std::string_view name = trim_view(record[0]);
  const std::size_t name_length = utf8_length(name);
  // Characters, not bytes, are counted: with a name field width W, the name " Ab " is written as
  // "Ab" followed by W-2 blanks. A name of W characters or more keeps its trailing blanks.
  if (name_length < kNameFieldWidth) {
    line += name;
    line.append(kNameFieldWidth - name_length, ' ');
  } else {
    line += ltrim_view(record[0]);
  }
  line.push_back('"');
  // The other fields lose only their leading blanks; the reader trims both ends anyway.
  for (int f = 1; f < kComponentFieldCount; ++f) {
    line += ",\"";
    line += ltrim_view(record[static_cast<std::size_t>(f)]);
    line.push_back('"');
  }
  return line;
}

// Write protection as the user means it: the system refuses the write, or,
// for a privileged user whom the system would let through, the mode has no
// write bit at all.
bool is_write_protected(const fs::path& path, const fs::file_status& status) {
  // A failure for any other reason, such as ENOENT, is not counted as protection; a missing file
  // or folder is checked separately.
  if (::access(path.c_str(), W_OK) != 0) return errno == EACCES || errno == EROFS || errno == EPERM;
  constexpr auto any_write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  // For root, access() reports the file as writable whatever its mode, so a file with mode 0444
  // counts as protected only through this test.
  return ::geteuid() == 0 && (status.permissions() & any_write) == fs::perms::none;
}

bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // equivalent() needs both paths to exist; for a file not yet written, the paths are compared
  // after weakly_canonical.
  if (fs::exists(a, ec) && fs::exists(b, ec)) {
    const bool eq = fs::equivalent(a, b, ec);
    if (!ec) return eq;
  }
  const fs::path ca = fs::weakly_canonical(a, ec);
  const fs::path cb = fs::weakly_canonical(b, ec);
  return ca == cb;
}

// The new contents go to a temporary file beside the file and are flushed;
// then the backup is replaced by a copy of the old file; then the temporary
// file is renamed over the file. Each step is atomic on its own, so a failure
// anywhere leaves the old file whole.
ComponentWriteResult write_with_backup(const fs::path& path, std::string_view bytes, const fs::path& backup) {
  ComponentWriteResult result;
  result.path = path.string();
  std::error_code ec;

  fs::path target = path;
  // The link is resolved so that the final rename replaces the file it points to and the link
  // itself remains; if resolving fails, the link's own path is written.
  if (fs::is_symlink(path, ec)) {
    const fs::path resolved = fs::weakly_canonical(path, ec);
    if (!ec) target = resolved;
  }
  const fs::file_status status = fs::status(target, ec);
  const bool existed = fs::exists(status);
  if (existed) {
    if (fs::is_directory(status)) {
      result.problem = problem_with(path, file_reason::is_folder);
      return result;
    }
    if (is_write_protected(target, status)) {
      result.write_protected = true;
      result.problem = problem_with(path, file_reason::write_protected);
      return result;
    }
  }
  fs::path folder = target.parent_path();
  // A bare file name has no parent folder part; its folder is the current one.
  if (folder.empty()) folder = ".";
  const fs::file_status folder_status = fs::status(folder, ec);
  if (!fs::is_directory(folder_status)) {
    result.problem = problem_with(path, file_reason::folder_missing, folder.string());
    return result;
  }
  if (is_write_protected(folder, folder_status)) {
    result.write_protected = true;
    result.problem = problem_with(path, file_reason::folder_write_protected, folder.string());
    return result;
  }

  // The old file becomes the backup only once the new one is complete.
  const auto keep_backup = [&](const fs::path& old_file, const fs::path&) -> FileProblem {
    // Without an old file or a backup path, no backup is kept and there is no problem to report.
    if (!existed || backup.empty()) return {};
    std::error_code ignore;
    const fs::path backup_temp = atomic_write_temp_path(backup);
    // A leftover temporary backup is removed first, and only when it is a regular file, so a link
    // or folder of that name is left alone.
    if (fs::is_regular_file(fs::symlink_status(backup_temp, ignore))) fs::remove(backup_temp, ignore);
    std::error_code copy_ec;
    // Copy, then rename, so the old backup is replaced in one step; on failure the temporary copy
    // goes and the previous backup stays.
    fs::copy_file(old_file, backup_temp, fs::copy_options::overwrite_existing, copy_ec);
    std::error_code rename_ec;
    if (!copy_ec) fs::rename(backup_temp, backup, rename_ec);
    if (!copy_ec && !rename_ec) return {};
    fs::remove(backup_temp, ignore);
    FileProblem kept = problem_with(backup, file_reason::backup_not_kept);
    kept.detail = (copy_ec ? copy_ec : rename_ec).message();
    return kept;
  };
  // The callback is handed to write_file_atomic; whether the write counts as done is decided only
  // by the result it returns.
  const FileResult written = write_file_atomic(target, bytes, keep_backup);
  if (!written.ok) {
    result.problem = written.problem;
    return result;
  }
  result.ok = true;
  return result;
}

void show_box(const ComponentReportEnv& env, std::string title, std::string text) {
  MessageRequest request;
  request.title = std::move(title);
  request.text = std::move(text);
  // Every box this file shows uses the exclamation icon.
  request.icon = MessageIcon::Exclamation;
  env.notifier.message(request);
}

}  // namespace

const ComponentKindInfo& component_kind_info(ComponentKind kind) {
  for (const auto& info : kKinds) {
    if (info.kind == kind) return info;
  }
  // An unknown kind gets the powder row, so callers always receive a row.
  return kKinds[0];
}

void ComponentTable::make_empty(std::string_view reader_tag) {
  allocated = true;
  records.clear();
  comment_lines.assign(1, std::string());
  tag = std::string(reader_tag);
  complete = true;
}

std::string counter_text(int count, std::string_view counter_tag) {
  // A negative count is written as 0.
  return plain_number_text(count < 0 ? 0 : count) + " " + std::string(counter_tag);
}

ComponentReadResult parse_component_text(std::string_view text, std::string_view tag, int last_index,
                                         ComponentTable& table, bool keep_comments) {
  ComponentReadResult result;
  result.ok = true;
  result.last_index = last_index;
  // The table is emptied first, so whatever the text holds, nothing of the table's earlier
  // contents remains.
  table.make_empty(tag);
  // Bad records count toward the limit too. Example: with last_index 3, four record lines are
  // taken; a fifth non-empty line without ";" or the tag counts as one record not read.
  const int limit = last_index + 1;
  int record_lines = 0;
  for_each_line(text, [&](std::string_view line, std::string_view) {
    if (record_lines >= limit) {
      // Everything after the last accepted record is not read; note what is lost.
      if (!line.empty()) {
        result.lines_not_read = true;
        // Comment lines and counter lines past the limit count only as lines not read.
        if (!contains(line, ";") && !contains(line, tag)) ++result.records_not_read;
      }
      return;
    }
    // Any ";" makes the line a comment line, so the format checks refuse ";" in record fields.
    if (line.find(';') != std::string_view::npos) {
      if (keep_comments) table.comment_lines.emplace_back(line);
      return;
    }
    // Empty lines and the counter line, which holds the tag, are skipped and do not count toward
    // the limit.
    if (line.empty() || contains(line, tag)) return;
    ComponentRecord& record = table.records.emplace_back();
    const int failed = parse_record_line(line, record);
    // A damaged record stays in the table, with its fields from the failing one on cleared; the
    // report gives its position from 0 and the field from 1.
    if (failed >= 0) {
      for (int f = failed; f < kComponentFieldCount; ++f) record[static_cast<std::size_t>(f)].clear();
      result.bad_records.push_back({record_lines, record[0], failed + 1});
    }
    ++record_lines;
  });
  table.complete = result.complete();
  return result;
}

ComponentReadResult load_component_table(const fs::path& path, std::string_view tag, int last_index,
                                         ComponentTable& table, bool keep_comments) {
  ComponentReadResult result;
  result.path = path.string();
  result.last_index = last_index;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // The type and the size are checked before opening, so a folder or an oversized file is never
  // read.
  if (fs::is_directory(status)) {
    set_access_error(result, file_reason::is_folder);
    return result;
  }
  if (fs::exists(status) && fs::is_regular_file(status)) {
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > kMaxComponentFileBytes) {
      set_access_error(result, file_reason::too_large);
      return result;
    }
  }
  // errno is cleared so that an fopen failing without setting it is reported as error 57 with the
  // wording of EIO.
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    set_run_time_error(result, errno);
    return result;
  }
  std::string bytes;
  char buffer[65536];
  std::size_t n = 0;
  bool too_large = false;
  // Reading stops as soon as the limit is passed, which also catches a file whose size could not
  // be read or that grew.
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.append(buffer, n);
    if (bytes.size() > kMaxComponentFileBytes) {
      too_large = true;
      break;
    }
  }
  const bool failed = std::ferror(file) != 0;
  // errno is taken before fclose, which could change it.
  const int err = errno;
  std::fclose(file);
  if (too_large) {
    set_access_error(result, file_reason::too_large);
    return result;
  }
  if (failed) {
    set_run_time_error(result, err ? err : EIO);
    return result;
  }
  // A NUL byte means the file is not text.
  if (bytes.find('\0') != std::string::npos) {
    set_access_error(result, file_reason::not_text);
    return result;
  }

  TextEncoding encoding = TextEncoding::windows_1252;
  std::string text;
  // A mark followed by invalid UTF-8 falls through to the next tests. The chosen encoding is kept
  // in the table so that component_file_bytes writes the file back in the same form.
  if (bytes.starts_with(kByteOrderMark) && is_valid_utf8(bytes)) {
    encoding = TextEncoding::utf8_with_bom;
    text = bytes.substr(kByteOrderMark.size());
  } else if (reads_as_utf8(bytes)) {
    encoding = TextEncoding::utf8;
    text = std::move(bytes);
  } else {
    text = decode_windows_1252(bytes);
  }
  ComponentReadResult parsed = parse_component_text(text, tag, last_index, table, keep_comments);
  // Path, encoding and source are set here because parse_component_text works on text alone.
  parsed.path = result.path;
  table.encoding = encoding;
  table.source_path = result.path;
  return parsed;
}

void post_process_component_table(std::string_view path, ComponentTable& table,
                                  const ComponentReadOptions& options) {
  // An empty table is not sorted, and the powder range keeps its previous values.
  if (table.records.empty()) return;
  const std::string ext = upper_last_three(path);
  // The backup extensions are included, so a backup file is handled as a file of its kind.
  if (ext == "PRO" || ext == "PR$") {
    double ba_max = 0.0;
    // The reported range never goes above 320; if every value is above 320, both ends end up at
    // 320.
    double ba_min = 320.0;
    for (ComponentRecord& r : table.records) {
      const double ba = leading_number(r[4]);
      const auto mean = compute_mean_burn_rate(ba, leading_number(r[5]), leading_number(r[6]),
                                               leading_number(r[7]), 0.1, 0.4);
      // Field 20 is overwritten, and left empty when no mean results; the powder sort below uses
      // it as its second key, so this must come first.
      r[20] = mean.value_or(std::string());
      if (ba > ba_max) ba_max = ba;
      if (ba < ba_min) ba_min = ba;
    }
    if (ba_max > 320.0) ba_max = 320.0;
    if (options.powder_range != nullptr) {
      options.powder_range->powder_file_ba_min = ba_min;
      options.powder_range->powder_file_ba_max = ba_max;
    }
    sort_powder_table(table);
  } else if (ext == "BUL" || ext == "BU$") {
    sort_bullet_table(table);
  } else if (ext == "VOL" || ext == "VO$") {
    sort_cartridge_table(table, options.cartridge_sort_by_name);
  }
}

std::string bad_record_message(const LanguageTexts& texts, std::string_view path, const BadRecord& bad) {
  std::string text = texts.message(185);
  text += path;
  text += "\n" + texts.message(186) + plain_number_text(bad.index);
  text += "\n" + texts.message(187) + short_name(trim_view(bad.name));
  text += "\n" + texts.message(188) + plain_number_text(bad.field);
  text += "\n" + texts.message(189);
  return text;
}

std::string read_failure_message(const LanguageTexts& texts, const ComponentReadResult& r, bool twin) {
  // Permission errors have their own wording; the variant for read_component_records uses message
  // 23 and leaves out the error number.
  if (r.error_number == 70) {
    if (twin) return texts.message(100) + r.path + " .\n" + texts.message(101);
    return texts.message(100) + r.path + "  " + texts.message(190) + "\n" + texts.message(101);
  }
  if (twin) {
    return texts.message(23) + " " + r.path + "   " + texts.message(190) + "\n" + texts.message(191) +
           read_error_description(texts, r);
  }
  return texts.message(192) + r.path + "   " + texts.message(190) + "\n" + texts.message(191) +
         std::to_string(r.error_number) + ", " + read_error_description(texts, r);
}

std::string read_error_description(const LanguageTexts& texts, const ComponentReadResult& r) {
  std::string text = texts.message(run_time_error_reason(r.error_number));
  const std::string reason = file_reason_text(texts, r.error_problem);
  if (!reason.empty()) text += (text.empty() ? "" : ": ") + reason;
  return text;
}

std::string record_limit_message(const LanguageTexts& texts, const ComponentReadResult& r) {
  std::string text = texts.message(23) + "\n" + r.path + "\n" + texts.message(24) +
                     plain_number_text(r.last_index + 1) + texts.message(25) + "\n" + texts.message(26);
  if (r.records_not_read > 0) {
    text += "\n" + plain_number_text(r.records_not_read).substr(1) + texts.message(921);
  } else {
    text += "\n" + texts.message(922);
  }
  text += texts.message(923);
  return text;
}

void report_component_read(const ComponentReadResult& result, const ComponentReportEnv& env, bool twin) {
  // A failed read gives only one box; a beep comes only when beep_on is set.
  if (!result.ok) {
    if (env.beep_on) env.notifier.beep();
    show_box(env, std::string(env.program_title), read_failure_message(env.texts, result, twin));
    return;
  }
  int shown = 0;
  // At most kMaxBadRecordBoxes boxes, one per damaged record, then one box counting the rest: with
  // a limit of k and k + 2 damaged records, the last box says 2.
  for (const BadRecord& bad : result.bad_records) {
    if (shown == kMaxBadRecordBoxes) break;
    env.notifier.beep();  // always, whatever beep_on says
    show_box(env, std::string(env.program_title), bad_record_message(env.texts, result.path, bad));
    ++shown;
  }
  const int hidden = static_cast<int>(result.bad_records.size()) - shown;
  if (hidden > 0) {
    show_box(env, std::string(env.program_title),
             env.texts.message(185) + result.path + "\n" + plain_number_text(hidden).substr(1) +
                 env.texts.message(924));
  }
  if (result.lines_not_read) {
    if (env.beep_on) env.notifier.beep();
    show_box(env, join_title(env.program_title, env.texts.message(27)),
             record_limit_message(env.texts, result));
  }
}

bool read_component_file(const fs::path& path, std::string_view tag, ComponentTable& table, ComponentList* list,
                         int last_index, const ComponentReportEnv& env, const ComponentReadOptions& options) {
  env.notifier.set_busy(true);
  // The file is read into a fresh table, so on failure the current table and list stay as they
  // were.
  ComponentTable fresh;
  const ComponentReadResult result = load_component_table(path, tag, last_index, fresh, true);
  if (result.ok) {
    // The extension of the path chooses the sort, not the tag.
    post_process_component_table(path.string(), fresh, options);
    table = std::move(fresh);
    if (list != nullptr) fill_list_from_table(*list, table);
  }
  // Busy state is cleared before the boxes are shown.
  env.notifier.set_busy(false);
  report_component_read(result, env, false);
  return result.ok;
}

bool read_component_records(const fs::path& path, std::string_view tag, ComponentTable& table, int last_index,
                            const ComponentReportEnv& env) {
  env.notifier.set_busy(true);
  ComponentTable fresh;
  // Comments are not kept here, and there is no sorting and no list; the reports use the wording
  // of the twin variant.
  const ComponentReadResult result = load_component_table(path, tag, last_index, fresh, false);
  if (result.ok) table = std::move(fresh);
  env.notifier.set_busy(false);
  report_component_read(result, env, true);
  return result.ok;
}

std::optional<FileProblem> component_format_problem(std::string_view counter, const ComponentTable& table) {
  // The counter must hold the tag, because the reader skips only lines holding it; without the tag
  // the counter line would read back as a record, and with a ";" as a comment line.
  if (has_breaking_character(counter, true) || (!table.tag.empty() && !contains(counter, table.tag))) {
    return FileProblem{{}, file_reason::counter_line_unfit, {}, {}};
  }
  for (std::size_t i = 1; i < table.comment_lines.size(); ++i) {
    const std::string& line = table.comment_lines[i];
    // Each comment line needs a ";", or it would read back as a record.
    if (has_breaking_character(line, false) || line.find(';') == std::string::npos) {
      return FileProblem{{}, file_reason::comment_line_unfit, std::to_string(i), {}};
    }
  }
  for (std::size_t r = 0; r < table.records.size(); ++r) {
    const ComponentRecord& record = table.records[r];
    const bool breaks = std::any_of(record.begin(), record.end(),
                                    [](const std::string& field) { return has_breaking_character(field, true); });
    // A record line holding the tag would be skipped as a counter line when read. Rows are counted
    // from 0, comment lines from 1.
    if (breaks || (!table.tag.empty() && contains(format_record_line(record), table.tag))) {
      return FileProblem{{}, file_reason::record_unfit,
                         std::to_string(r) + " (" + short_name(trim_view(record[0])) + ")", {}};
    }
  }
  return std::nullopt;
}

std::string component_file_text(std::string_view counter, const ComponentTable& table) {
  std::string out;
  // The order is the comment lines, then the counter, then the records, each line ended by CRLF
  // whatever the encoding.
  for (std::size_t i = 1; i < table.comment_lines.size(); ++i) {
    out += table.comment_lines[i];
    out += kCrLf;
  }
  out.push_back('"');
  out += counter;
  out.push_back('"');
  out += kCrLf;
  for (const ComponentRecord& record : table.records) {
    out += format_record_line(record);
    out += kCrLf;
  }
  return out;
}

std::string component_file_bytes(std::string_view counter, const ComponentTable& table) {
  const std::string text = component_file_text(counter, table);
  switch (table.encoding) {
    // Windows-1252 text is encoded for storage; UTF-8 with BOM gets its mark back; plain UTF-8 is
    // written as it is.
    case TextEncoding::windows_1252:
      return encode_for_storage(text);
    case TextEncoding::utf8_with_bom:
      return std::string(kByteOrderMark) + text;
    case TextEncoding::utf8:
      break;
  }
  return text;
}

bool overwrites_incomplete_source(const ComponentTable& table, const fs::path& path) {
  // Only a table that is incomplete and was read from this same file is refused; it can still be
  // saved under another path.
  return !table.complete && !table.source_path.empty() && same_file(path, table.source_path);
}

ComponentWriteResult write_component_file(const fs::path& path, std::string_view counter, ComponentTable& table,
                                          const fs::path& backup_path) {
  ComponentWriteResult result;
  result.path = path.string();
  // No path: the table belongs to no file (a calibre collection not saved).
  if (path.empty()) {
    result.refused = true;
    result.problem = problem_with(path, file_reason::cannot_open);
    return result;
  }
  // Every refusal comes before anything touches the disk and sets refused, so the file stays
  // unchanged.
  if (overwrites_incomplete_source(table, path)) {
    result.refused = true;
    result.problem = problem_with(path, file_reason::read_incomplete);
    return result;
  }
  if (std::optional<FileProblem> problem = component_format_problem(counter, table)) {
    result.refused = true;
    result.problem = std::move(*problem);
    result.problem.path = path.string();
    return result;
  }
  result = write_with_backup(path, component_file_bytes(counter, table), backup_path);
  if (result.ok) {
    // From here on the table belongs to this path and is complete, so later saves to it pass the
    // check above.
    table.source_path = path.string();
    table.complete = true;
    table.allocated = true;
  }
  return result;
}

std::string write_failure_message(const LanguageTexts& texts, const ComponentWriteResult& result) {
  return texts.message(98) + "\n" + result.path + "\n" + texts.message(99) + "\n" +
         file_problem_text(texts, result.problem);
}

void report_component_write(const ComponentWriteResult& result, const ComponentReportEnv& env) {
  // A successful write shows nothing.
  if (result.ok) return;
  if (env.beep_on) env.notifier.beep();
  show_box(env, std::string(env.program_title), write_failure_message(env.texts, result));
}

std::string backup_path_for(std::string_view path, ComponentKind kind) {
  const ComponentKindInfo& info = component_kind_info(kind);
  // The path is cut by three bytes whatever its extension: "data/a.bul" as a bullet file gives
  // "data/a.bu$". An empty result means write_with_backup keeps no backup.
  if (info.backup_extension.empty() || path.size() < 3) return {};
  return std::string(path.substr(0, path.size() - 3)) + std::string(info.backup_extension);
}

void sort_component_rows(ComponentTable& table, int first, int last, int column, bool ascending, bool numeric) {
  // A column out of range, or fewer than two rows after clamping to the table, leaves the rows as
  // they are.
  if (column < 0 || column >= kComponentFieldCount) return;
  if (first < 0) first = 0;
  if (last > table.last_index()) last = table.last_index();
  if (last - first < 1) return;
  const auto c = static_cast<std::size_t>(column);
  auto& rows = table.records;
  // The gap starts at half of last, not of the range width, and halves until it reaches 0.
  // Example: with last 5 the gaps are 2 (2.5 rounded to even) and then 1.
  int gap = round_gap(last / 2.0);
  if (gap < 1) gap = 1;
  while (gap > 0) {
    int limit = last - gap;
    bool swapped = true;
    while (swapped) {
      swapped = false;
      int s = 0;
      for (int r = first; r <= limit; ++r) {
        const int cmp = compare_keys(rows[static_cast<std::size_t>(r)][c],
                                     rows[static_cast<std::size_t>(r + gap)][c], numeric);
        // Equal keys are never swapped; a descending sort swaps when the first key is the smaller.
        if (ascending ? cmp > 0 : cmp < 0) {
          std::swap(rows[static_cast<std::size_t>(r)], rows[static_cast<std::size_t>(r + gap)]);
          s = r + 1;
          swapped = true;
        }
      }
      // The next pass ends before the last swap; a pass without swaps leaves s at 0 and ends the
      // loop.
      limit = s - gap;
    }
    gap = round_gap(gap / 2.0);
  }
}

void sort_component_groups(ComponentTable& table, int group_column, int prefix_length, int sort_column,
                           bool ascending, bool group_numeric, bool sort_numeric) {
  if (group_column < 0 || group_column >= kComponentFieldCount || table.records.empty()) return;
  const auto g = static_cast<std::size_t>(group_column);
  // Text groups compare the first prefix_length characters with case ignored, so "Norma" and
  // "NORMA" share a group when the length is 3.
  auto text_key = [&](int row) { return upper_prefix(table.records[static_cast<std::size_t>(row)][g], prefix_length); };
  auto same_group = [&](int a, int b) {
    if (group_numeric) {
      // Numeric groups compare the leading number of the prefix.
      return leading_number(utf8_prefix(table.records[static_cast<std::size_t>(a)][g],
                                        static_cast<std::size_t>(std::max(prefix_length, 0)))) ==
             leading_number(utf8_prefix(table.records[static_cast<std::size_t>(b)][g],
                                        static_cast<std::size_t>(std::max(prefix_length, 0))));
    }
    return text_key(a) == text_key(b);
  };
  const int last = table.last_index();
  int start = 0;
  // Only runs of adjacent rows form groups, so the table must already be sorted by the group
  // column, or equal keys split into several runs.
  for (int i = 0; i <= last - 1; ++i) {
    if (!same_group(i, i + 1)) {
      sort_component_rows(table, start, i, sort_column, ascending, sort_numeric);
      start = i + 1;
    }
  }
  sort_component_rows(table, start, last, sort_column, ascending, sort_numeric);
}

void sort_component_table(ComponentTable& table, int first_column, bool first_ascending, int prefix_length,
                          int second_column, bool second_ascending, bool first_numeric, bool second_numeric) {
  // The whole table is sorted by the first column, then each run that agrees on the first key is
  // sorted by the second.
  sort_component_rows(table, 0, table.last_index(), first_column, first_ascending, first_numeric);
  sort_component_groups(table, first_column, prefix_length, second_column, second_ascending, first_numeric,
                        second_numeric);
}

// Powder: name ascending as text; within runs of the same first three characters, field 20
// descending as text.
void sort_powder_table(ComponentTable& table) { sort_component_table(table, 0, true, 3, 20, false, false, false); }

void sort_bullet_table(ComponentTable& table) {
  // Bullets: field 8 as a number, with runs of the same number in its first six characters sorted
  // by field 1; then runs of the same number in field 1 sorted by name.
  sort_component_table(table, 8, true, 6, 1, true, true, true);
  sort_component_groups(table, 1, 6, 0, true, true, false);
}

void sort_cartridge_table(ComponentTable& table, bool sort_by_name) {
  if (sort_by_name) {
    // By name, with runs whose first six name characters give the same leading number sorted by
    // name; otherwise field 3 as text, with runs of the same first six characters sorted by name.
    sort_component_table(table, 0, true, 6, 0, true, true, false);
  } else {
    sort_component_table(table, 3, true, 6, 0, true, false, false);
  }
}

// Refuses the characters the format checks refuse in fields, plus every other control character
// and DEL.
bool is_record_field_char(char32_t c) { return !(c == U'"' || c == U';' || c < 0x20 || c == 0x7F); }

std::string clean_record_field_text(std::string_view text) {
  // The work is done on code points, so multi-byte characters are never split.
  std::u32string cps = decode_utf8(text);
  std::erase_if(cps, [](char32_t c) { return !is_record_field_char(c); });
  return encode_utf8(cps);
}

std::string comment_text_from_description(std::string_view description) {
  std::string out;
  out.reserve(description.size());
  for (std::size_t i = 0; i < description.size(); ++i) {
    const char c = description[i];
    // CRLF, a lone CR and a lone LF each become one "¬": "a\r\nb\nc" gives "a¬b¬c". Other control
    // bytes are dropped, and bytes from 0x80 up pass, so UTF-8 stays whole.
    if (c == '\r') {
      if (i + 1 < description.size() && description[i + 1] == '\n') ++i;
      out += kNotSign;
    } else if (c == '\n') {
      out += kNotSign;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      continue;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::vector<std::string> build_comment_lines(std::string_view description, int width) {
  // The pieces start with ";", which parse_component_text needs to read them back as comment
  // lines.
  return split_text(comment_text_from_description(description), ";", "", width);
}

namespace {

// A line the comment builder cut from a longer text: ";" and the full width,
// or one character more when the cut fell before a blank, which stays with it.
bool is_cut_comment_piece(std::string_view line) {
  if (!line.starts_with(';')) return false;
  const std::string_view piece = line.substr(1);
  const std::size_t length = utf8_length(piece);
  const auto width = static_cast<std::size_t>(kCommentLineWidth);
  // A piece one character longer passes only when that extra character is a trailing blank.
  return length == width || (length == width + 1 && piece.ends_with(' '));
}

}  // namespace

std::string description_from_comment_lines(const std::vector<std::string>& comment_lines) {
  // Lines this program wrote are pieces of one text whose line breaks are kept
  // as "¬"; lines written by hand are lines of their own. A ";" inside a line
  // is the comment's own text: only the one that opens the line goes.
  bool one_text = true;
  // The lines form one text only when every line but the last is a full cut piece; the last may be
  // shorter. With no comment line, or only one, the flag stays true.
  for (std::size_t i = 1; i + 1 < comment_lines.size(); ++i) {
    one_text = one_text && is_cut_comment_piece(comment_lines[i]);
  }
  std::string joined;
  for (std::size_t i = 1; i < comment_lines.size(); ++i) {
    std::string_view line = comment_lines[i];
    if (line.starts_with(';')) line.remove_prefix(1);
    // Lines written by hand are joined with CRLF: ";x" and ";y" that are not full width give "x",
    // CRLF, "y".
    if (i > 1 && !one_text) joined += kCrLf;
    joined += line;
  }
  return replace_all(joined, kNotSign, kCrLf);
}

std::vector<std::string> comment_lines_for_description(const std::vector<std::string>& comment_lines,
                                                       std::string_view description) {
  // Only lines a file can hold as comment lines are kept; a table without any
  // (a new file, a collection) gets its lines built as ever.
  const bool file_lines =
      comment_lines.size() > 1 && std::all_of(comment_lines.begin() + 1, comment_lines.end(), [](const std::string& line) {
        // A line qualifies only if it holds a ";" and no CR, LF or NUL.
        return line.find(';') != std::string::npos && !has_breaking_character(line, false);
      });
  // Both texts go through the same normalising, so a description that differs from the old lines
  // only in CRLF against LF keeps the hand-made lines as they are.
  if (file_lines && comment_text_from_description(description) ==
                        comment_text_from_description(description_from_comment_lines(comment_lines))) {
    return comment_lines;
  }
  return build_comment_lines(description);
}

}  // namespace dravenhol
