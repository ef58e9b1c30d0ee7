// Component files: the one text layout of the powder, bullet, cartridge,
// weapon, black-powder, primer-name and unit-table databases, read into a
// ComponentTable and written back with a backup.
//
// On disk (as the writer produces it): the comment lines (any line holding
// ";"), one counter line (`" 12 [bullet]"` in double quotes), then one line
// per record of 21 double-quoted fields separated by commas, the name padded
// with blanks to 40 characters; lines end in CR LF. Files are Windows-1252; a
// file that is valid UTF-8 and holds non-ASCII text is read as UTF-8 and
// written back as UTF-8, so that either kind survives a round trip byte for
// byte. Inside the program every text is UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_file.h"

namespace dravenhol {

class LanguageTexts;
class Notifier;
struct PowderTableSetup;
struct ComponentList;

inline constexpr int kComponentFieldCount = 21;
inline constexpr std::size_t kNameFieldWidth = 40;

// Last record index passed to the reader: at most last + 1 records are read.
inline constexpr int kDatabaseLastIndex = 1999;
inline constexpr int kPrimerLastIndex = 300;
inline constexpr int kUnitTableLastIndex = 100;

using ComponentRecord = std::array<std::string, kComponentFieldCount>;

enum class ComponentKind { powder, bullet, cartridge, gun, black_powder, primer, unit_table };

struct ComponentKindInfo {
  ComponentKind kind;
  std::string_view reader_tag;        // what marks the counter line when reading
  std::string_view counter_tag;       // what the writer puts after the count; "" = read only
  std::string_view extension;         // "bul"
  std::string_view backup_extension;  // "bu$"; "" = no backup
  int last_index;
};

const ComponentKindInfo& component_kind_info(ComponentKind kind);

enum class TextEncoding { windows_1252, utf8, utf8_with_bom };

// A component file in memory. The format counts records from -1 (a row that is
// never filled, written or listed) to n-1; here `records` holds 0..n-1 and
// last_index() gives n-1, so an empty table has the last index -1.
struct ComponentTable {
  bool allocated = false;                 // a file was read or a table made
  std::vector<ComponentRecord> records;
  // The file's comment lines from index 1; index 0 exists and holds nothing
  // (description_from_comment_lines and the writers rely on that).
  std::vector<std::string> comment_lines{std::string()};
  std::string tag;                        // the reader's tag of the file's kind
  TextEncoding encoding = TextEncoding::windows_1252;
  std::string source_path;                // the file read or last written; "" for a new table
  // False when the file was not read whole (record limit, a bad record whose
  // rest was blanked, a failed read): such a table is never written over
  // source_path.
  bool complete = true;

  int last_index() const { return static_cast<int>(records.size()) - 1; }
  int count() const { return static_cast<int>(records.size()); }
  // Only row -1 remains: no records, no comment lines.
  void make_empty(std::string_view reader_tag);
};

// " 12 [bullet]": the count in the plain number form, a blank and the tag.
std::string counter_text(int count, std::string_view counter_tag);

// ---------------------------------------------------------------- reading

struct BadRecord {
  int index = 0;        // position among the file's record lines, from 0
  std::string name;     // field 0 trimmed; empty when the name itself failed
  int field = 1;        // number of the failing field (index + 1)
};

struct ComponentReadResult {
  bool ok = false;                 // false: the file could not be opened or read
  std::string path;
  int error_number = 0;            // the run-time error numbers the messages name (53, 70, 75, 76, 57)
  FileProblem error_problem;       // what the number leaves unsaid (a folder, too large, the system's words)
  std::vector<BadRecord> bad_records;
  int records_not_read = 0;        // record lines after the record limit
  bool lines_not_read = false;     // anything (records or comment lines) after the limit
  int last_index = kDatabaseLastIndex;

  bool complete() const { return ok && bad_records.empty() && !lines_not_read; }
};

// Files above this size are refused as not a component file (2000 records of
// 21 short fields stay far below it).
inline constexpr std::uintmax_t kMaxComponentFileBytes = 64u * 1024u * 1024u;

// Parses decoded text into a fresh table (comment lines only when
// keep_comments). No reports, no sorting.
ComponentReadResult parse_component_text(std::string_view text, std::string_view tag, int last_index,
                                         ComponentTable& table, bool keep_comments);

// Reads the file into a fresh table: bytes, encoding, parse. A file holding NUL
// bytes is refused as not a text file. No reports, no sorting.
ComponentReadResult load_component_table(const std::filesystem::path& path, std::string_view tag,
                                         int last_index, ComponentTable& table, bool keep_comments);

struct ComponentReadOptions {
  // Receives the burning-rate range of a powder file (powder_file_ba_min/max).
  PowderTableSetup* powder_range = nullptr;
  bool cartridge_sort_by_name = false;
};

// What a reader needs to report: the windows through the notifier, the texts
// of the language file, the program title and the sound switch.
struct ComponentReportEnv {
  Notifier& notifier;
  const LanguageTexts& texts;
  std::string_view program_title;
  bool beep_on = true;
};

// Powders: field 20 recomputed, the Ba range set, sorted by the powder order.
// Bullets and cartridges sorted by their orders. Chosen by the path's
// upper-cased last three characters (PRO/PR$, BUL/BU$, VOL/VO$).
void post_process_component_table(std::string_view path, ComponentTable& table,
                                  const ComponentReadOptions& options);

// read_component_file: reads, reports bad records, a record limit
// that cut records off and a file that cannot be read, post-processes and
// fills the list. Returns true when the file was read (bad records included).
// A file that cannot be read leaves the table and the list
// as they were (so a later save cannot write an empty table over the file the
// table came from).
bool read_component_file(const std::filesystem::path& path, std::string_view tag, ComponentTable& table,
                         ComponentList* list, int last_index, const ComponentReportEnv& env,
                         const ComponentReadOptions& options = {});

// read_component_records: the table alone; comment lines skipped,
// no list, no post-processing; its own read-failure texts.
bool read_component_records(const std::filesystem::path& path, std::string_view tag, ComponentTable& table,
                            int last_index, const ComponentReportEnv& env);

// Bad-record boxes shown per read before one summary box.
inline constexpr int kMaxBadRecordBoxes = 10;

std::string bad_record_message(const LanguageTexts& texts, std::string_view path, const BadRecord& bad);
// twin: the texts of read_component_records.
std::string read_failure_message(const LanguageTexts& texts, const ComponentReadResult& result, bool twin);
std::string record_limit_message(const LanguageTexts& texts, const ComponentReadResult& result);
// The run-time error's name and what the number leaves unsaid.
std::string read_error_description(const LanguageTexts& texts, const ComponentReadResult& result);

// Shows what the result holds to report (boxes, beeps); nothing when it was read whole.
void report_component_read(const ComponentReadResult& result, const ComponentReportEnv& env, bool twin);

// ---------------------------------------------------------------- writing

struct ComponentWriteResult {
  bool ok = false;
  bool refused = false;          // nothing was tried: the table or a text would break the file
  bool write_protected = false;
  std::string path;
  FileProblem problem;           // the path and the reason
};

// Why the table cannot be written in the component layout, or nullopt: a field
// holding a double quote, ";", CR, LF or NUL, a field holding the reader's tag,
// a comment line without ";" or holding CR, LF or NUL, a counter text that
// would not be recognised.
// The problem names no path; the writer adds it.
std::optional<FileProblem> component_format_problem(std::string_view counter_text, const ComponentTable& table);

// The file's lines as the writer produces them (UTF-8, each ending in CR LF).
std::string component_file_text(std::string_view counter_text, const ComponentTable& table);
// The bytes on disk: Windows-1252 unless the table came from a UTF-8 file or
// holds a character that code page lacks.
std::string component_file_bytes(std::string_view counter_text, const ComponentTable& table);

// Whether writing the table to `path` would replace the file it was read from
// although it was not read whole (the rest of that file would be lost).
bool overwrites_incomplete_source(const ComponentTable& table, const std::filesystem::path& path);

// write_component_file, made safe: the new file is written whole to
// a temporary file in the same folder and flushed; only then is the backup
// rotated (the old backup replaced by a copy of the old file) and the
// temporary file renamed over the file. On any failure the old file is left as
// it was and the result says why. An empty backup path keeps no backup; an
// empty path is refused. A table read incompletely is refused when the path
// is the file it came from (overwrites_incomplete_source); a caller that asked
// the user first marks it complete.
// On success the table's source_path becomes the path and it counts as complete.
ComponentWriteResult write_component_file(const std::filesystem::path& path, std::string_view counter_text,
                                          ComponentTable& table, const std::filesystem::path& backup_path);

// Message 98, LF, the path, LF, message 99, LF and the reason.
std::string write_failure_message(const LanguageTexts& texts, const ComponentWriteResult& result);
void report_component_write(const ComponentWriteResult& result, const ComponentReportEnv& env);

// The backup of a path: its last three letters replaced by the backup
// extension's ("bullets.bul" -> "bullets.bu$"); "" when the kind keeps none.
std::string backup_path_for(std::string_view path, ComponentKind kind);

// ---------------------------------------------------------------- sorting

void sort_component_rows(ComponentTable& table, int first, int last, int column, bool ascending, bool numeric);
void sort_component_groups(ComponentTable& table, int group_column, int prefix_length, int sort_column,
                           bool ascending, bool group_numeric, bool sort_numeric);
void sort_component_table(ComponentTable& table, int first_column, bool first_ascending, int prefix_length,
                          int second_column, bool second_ascending, bool first_numeric, bool second_numeric);
void sort_powder_table(ComponentTable& table);
void sort_bullet_table(ComponentTable& table);
void sort_cartridge_table(ComponentTable& table, bool sort_by_name);

// ---------------------------------------------------------------- comments

// Text typed where a record field goes, made safe for the file: double
// quotes, ";" and control characters removed (pasted text included).
std::string clean_record_field_text(std::string_view text);
// Whether a typed character may enter a record field.
bool is_record_field_char(char32_t c);

// A description as comment text: every line break (CR LF, LF, CR) becomes
// "¬", other control characters are dropped.
std::string comment_text_from_description(std::string_view description);

// build_comment_lines: the description's line breaks to "¬", cut
// into lines of `width` characters each beginning with ";" (split_text: lines
// from index 1, index 0 holds nothing).
inline constexpr int kCommentLineWidth = 75;
std::vector<std::string> build_comment_lines(std::string_view description, int width = kCommentLineWidth);

// The description kept in comment lines, as the save dialog shows it: the ";"
// that opens each line removed, "¬" back to CR LF, and a line break between
// lines written by hand (lines that build_comment_lines cut from one text are
// joined as they were cut).
std::string description_from_comment_lines(const std::vector<std::string>& comment_lines);

// The comment lines to write for a description: the file's comment lines as
// they are when the description is the one they give (a read and a save
// change no comment), else the lines built from it.
std::vector<std::string> comment_lines_for_description(const std::vector<std::string>& comment_lines,
                                                       std::string_view description);

}  // namespace dravenhol
