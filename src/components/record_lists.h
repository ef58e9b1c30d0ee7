// Operations on component tables, their lists and their files that several
// windows share, and the core of opening and saving component
// files with the path already chosen: the windows show the file
// dialog, run its checks and hand over the path and the description typed.
//
// Every write goes through write_component_file: the table and the lists
// change only after the file was written; a failed write is reported with the
// path and the reason and changes nothing. A table not read whole (damaged
// records, the record limit) is written over its own file only after the user
// agreed, once; the file as it was becomes the backup. A file becomes the current file of
// its kind (stem, settings key, label) only after it was read or written.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "components/component_file.h"

namespace dravenhol {

struct EngineState;
struct ComponentTables;
struct ComponentList;
struct DataFiles;
class LanguageTexts;
class Notifier;

struct ComponentFileContext {
  EngineState& state;       // beep_on, program_title, the powder file's Ba range
  ComponentTables& tables;
  DataFiles& files;         // base folder, settings and transfer files, the stems
  Notifier& notifier;
  const LanguageTexts& texts;

  ComponentReportEnv report_env() const;
};

// The table, list, stem, label and settings key of a kind (powders, bullets,
// cartridges, weapons).
ComponentTable& table_of(ComponentTables& tables, ComponentKind kind);
ComponentList* list_of(ComponentTables& tables, ComponentKind kind);
std::string& stem_of(DataFiles& files, ComponentKind kind);
std::string_view settings_key_of(ComponentKind kind);  // "profil", "ibulfil", "volfil", "gunfil"

// The name the input window's box of the kind shows (the cartridge window's
// HVolDat, ...), or the list's text when no such box is there. The list's own
// text follows only a choice in the list: a load file or a typed name leaves it
// behind.
std::string shown_list_text(const Notifier& notifier, ComponentKind kind, const ComponentList& list);

// The data file of a stem ("" for an empty stem: no file of the kind is
// current), and the stem of a path: the path without its last three
// characters (the extension letters), ending in ".".
std::string file_of_stem(std::string_view stem, ComponentKind kind);
std::string stem_of_path(std::string_view path);

// ------------------------------------------------------------ records

// delete_component_record: removes the record the source list's
// selected entry points at, writes the file (the previous file becoming the
// backup) and rebuilds the lists. tag_text is a blank and the tag in brackets
// (" [pulver]"). True when a record was deleted.
bool delete_component_record(ComponentFileContext& context, bool quiet, ComponentList& source, ComponentList& target,
                             ComponentTable& table, const std::filesystem::path& data_path,
                             const std::filesystem::path& backup_path, std::string_view tag_text);

// An editor's save refused because the file at `path` holds `limit` records
// already: messages 23 to 27, naming the limit.
void warn_record_file_full(ComponentFileContext& context, const std::string& path, int limit);

// A record stored by an editor: the records at `replace` (a record of the same
// name that the user agreed to replace) leave the table, the new record is
// appended, and the file is written once, the previous file becoming the
// backup. The list is refilled and keeps its text. Nothing changes when the
// write fails; the failure is reported.
bool store_component_record(ComponentFileContext& context, ComponentTable& table, ComponentList& list,
                            const ComponentRecord& record, std::vector<int> replace,
                            const std::filesystem::path& data_path, const std::filesystem::path& backup_path,
                            std::string_view tag_text);

// Indices of the records whose name equals `name` exactly (both trimmed).
std::vector<int> find_records_by_name(const ComponentTable& table, std::string_view name);

// ------------------------------------------------------------ names and labels

// check_name_matches_caliber: tidies the name (leading blanks off; a
// blank between the calibre number and a letter right after it, the whole cut
// to 35 characters) and tells whether the calibre number is within 5 % of the
// groove diameter in inches or in millimetres.
bool check_name_matches_caliber(std::string& name, double groove_diameter_in);

// set_file_label: message 192 (trimmed), "\" and the file name in
// lower case. Written to the label through the notifier and returned.
std::string set_file_label(ComponentFileContext& context, ComponentKind kind, std::string_view file_name);

// After a language switch: each file label that is set takes message 192 of
// the new language before its file name.
void retext_file_labels(ComponentFileContext& context);

// clear_caliber_filter: ends the one-calibre view of the cartridge
// list (menu item unchecked, the file's name back in the label). The toolbar
// button's look is the window's.
void clear_caliber_filter(ComponentFileContext& context);

// ------------------------------------------------------------ files

// Where the open dialog starts: stem + extension, or the base folder and the
// kind's default pattern ("data/bullets/*.bul").
std::string open_file_start_path(const ComponentFileContext& context, ComponentKind kind);
// Where the save dialog starts (after a calibre collection the
// label proposes a name such as 308.bul).
std::string save_file_start_path(const ComponentFileContext& context, ComponentKind kind);
// The description the save dialog offers: the comment lines without ";" and
// with "¬" back to CR LF.
std::string save_file_description(const ComponentFileContext& context, ComponentKind kind);

// open_bullet_file, open_powder_file, open_cartridge_file and
// open_gun_file after the dialog: reads the file into the kind's table and
// list (the list keeps its text); only when the read succeeded does the file
// become current (stem, settings key, label; bullets also `bfile` of the
// transfer file). A file that cannot be read leaves table, list and stem as
// they were.
bool open_component_file(ComponentFileContext& context, ComponentKind kind, const std::filesystem::path& path);

// write_bullet_file and its three twins: the table with comment
// lines built from the description, written with the backup; then the path is
// the kind's current file (stem, label, settings key) and, for cartridges, the
// one-calibre view ends. False, with a report, when the file was not written.
bool write_kind_file(ComponentFileContext& context, ComponentKind kind, const std::filesystem::path& path,
                     std::string_view description);

// The weapon table can be saved under a name only once a weapon file was read
// or made; otherwise a beep and false. Other kinds always can.
bool may_save_component_table(ComponentFileContext& context, ComponentKind kind);

// save_bullet_file_as, save_gun_file_as, save_cartridge_file_as
// after the dialog. The weapon table is saved only when a weapon file was
// ever read (otherwise a beep and false).
bool save_component_file_as(ComponentFileContext& context, ComponentKind kind, const std::filesystem::path& path,
                            std::string_view description);

// Reserved powder file names a new powder file may not take.
bool is_reserved_powder_file_name(std::string_view path);
// A reserved name for a new file of the kind is reported (warning) and gives true.
bool refuse_reserved_file_name(ComponentFileContext& context, ComponentKind kind, std::string_view path);

// new_bullet_file and its twins after the dialog: an empty table of
// the kind written to the path (the description as its comment lines). A
// reserved powder file name is refused with its warning (false). The list
// text then shows the label and new_file_suffix_text.
bool new_component_file(ComponentFileContext& context, ComponentKind kind, const std::filesystem::path& path,
                        std::string_view description);

}  // namespace dravenhol
