/*
 * Maps each component kind (powder, bullet, cartridge, weapon; anything else falls to the weapon's
 * table, stem and folder) to its table, list, file stem, settings key and window controls. It also
 * carries out record deletion and storing, and opening, creating and saving component files once a
 * path is chosen. Every change to a table first works on a copy, writes that copy through
 * write_table_file, and moves it into place only when the write succeeded. After a successful read
 * or write, the path's stem becomes current, is stored under the kind's startup settings key, and
 * is named in the kind's label. The label text and the new-file suffix left in a list box pass
 * state between new_component_file, open_component_file and save_file_start_path.
 */
#include "components/record_lists.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/format.h"
#include "base/ini.h"
#include "base/language.h"
#include "base/notifier.h"
#include "base/paths.h"
#include "base/stored_text.h"
#include "base/text_file.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"
#include "components/component_tables.h"
#include "components/data_files.h"
#include "components/list_helpers.h"
#include "engine/engine_state.h"

namespace dravenhol {
namespace {

// The name of the load's record of a kind: what its box shows when no list
// text stands in for it.
std::string load_record_name(const CurrentLoad& load, ComponentKind kind) {
  // Primers and weapons have no name in the load, so they give an empty string.
  switch (kind) {
    case ComponentKind::powder: return load.powder_name;
    case ComponentKind::bullet: return load.bullet_name;
    case ComponentKind::cartridge: return load.cartridge_name;
    default: return std::string();
  }
}

// The file name of a path whether or not it holds a folder.
std::string bare_file_name(std::string_view path) {
  // If get_file_name_part yields nothing, the whole input is used, so the result is never emptier
  // than the path.
  std::string name = get_file_name_part(path);
  return name.empty() ? std::string(path) : name;
}

// Where a kind lives on disk and on screen; the weapon kind has no label control and lives in the
// main window.
struct KindPlaces {
  std::string_view default_folder;  // under the base folder
  Window label_window;
  std::string_view label_control;   // "" = no label
  std::string_view list_control;
};

// The default branch covers weapons and any other kind, primers included.
KindPlaces places_of(ComponentKind kind) {
  switch (kind) {
    case ComponentKind::powder:
      return {"data/powders/", Window::Charge, "LabPro", "PulvDat"};
    case ComponentKind::bullet:
      return {"data/bullets/", Window::Cartridge, "labbul", "Bnam"};
    case ComponentKind::cartridge:
      return {"data/calibers/", Window::Cartridge, "Labvol", "HVolDat"};
    default:
      return {"data/weapons/", Window::Main, "", "GunNam"};
  }
}

// Only powders, bullets and cartridges keep a label text; any other kind gives nullptr, and every
// caller checks for it.
std::string* label_of(ComponentTables& tables, ComponentKind kind) {
  switch (kind) {
    case ComponentKind::powder:
      return &tables.powder_file_label;
    case ComponentKind::bullet:
      return &tables.bullet_file_label;
    case ComponentKind::cartridge:
      return &tables.cartridge_file_label;
    default:
      return nullptr;
  }
}

void show_warning(ComponentFileContext& c, std::string title, std::string text,
                  MessageIcon icon = MessageIcon::Exclamation) {
  MessageRequest request;
  request.title = std::move(title);
  request.text = std::move(text);
  request.icon = icon;
  c.notifier.message(request);
}

// The value goes to the "startup" section of the settings file; a failed write is reported but
// does not stop the caller.
void write_setting(ComponentFileContext& c, std::string_view key, std::string_view value) {
  const IniWriteResult result = write_ini_value("startup", key, value, c.files.settings_file);
  warn_ini_write_failure(c.texts, result, c.files.settings_file, c.notifier);
}

// The file name shown in a label: the path without its extension and dot,
// folder removed.
std::string label_file_name(std::string_view path) {
  // The last four characters are taken as dot and three-letter extension, e.g. "C:/data/308.bul"
  // becomes "C:/data/308" and then "308"; a path shorter than four characters is kept whole.
  const std::string_view without_extension = path.size() >= 4 ? path.substr(0, path.size() - 4) : path;
  return bare_file_name(without_extension);
}

// A table that was not read whole goes back over its own file only when the
// user agrees; the file as it is becomes the backup, so nothing is lost. Asked
// once: the written table counts as whole. Without a backup it stays refused.
bool agree_to_write_incomplete(ComponentFileContext& c, ComponentTable& candidate,
                               const std::filesystem::path& path, const std::filesystem::path& backup_path) {
  if (!overwrites_incomplete_source(candidate, path) || backup_path.empty()) return true;
  MessageRequest question;
  question.title = join_title(c.state.program_title, c.texts.message(27));
  question.text = c.texts.message(932) + "\n" + path.string() + "\n\n" + c.texts.message(933) + "\n" +
                  backup_path.string() + "\n\n" + c.texts.message(97);
  question.icon = MessageIcon::Question;
  question.buttons = MessageButtons::YesNo;
  // No is the default button, so pressing Enter keeps the file as it is.
  question.default_no = true;
  if (c.notifier.message(question) != MessageAnswer::Yes) return false;
  // Marking the candidate complete means the table, once written and moved into place, never asks
  // this question again.
  candidate.complete = true;
  return true;
}

// Every write of a table over a file: the question above, the write, the
// failure report. On success `candidate` is the table as written.
bool write_table_file(ComponentFileContext& c, const std::filesystem::path& path, std::string_view counter,
                      ComponentTable& candidate, const std::filesystem::path& backup_path) {
  if (!agree_to_write_incomplete(c, candidate, path, backup_path)) return false;
  const ComponentWriteResult result = write_component_file(path, counter, candidate, backup_path);
  report_component_write(result, c.report_env());
  return result.ok;
}

// Writes `candidate` to path as the kind's file; on success it becomes the
// kind's table and the path its current file.
bool commit_kind_file(ComponentFileContext& c, ComponentKind kind, const std::filesystem::path& path,
                      std::string_view description, ComponentTable candidate) {
  // `candidate` arrives by value, so the kind's own table stays untouched until the write has
  // succeeded.
  const ComponentKindInfo& info = component_kind_info(kind);
  // Marking the table allocated is what may_save_component_table checks before a weapon table may
  // be saved under a name.
  candidate.allocated = true;
  if (candidate.tag.empty()) candidate.tag = std::string(info.reader_tag);
  candidate.comment_lines = comment_lines_for_description(candidate.comment_lines, description);
  const std::string path_text = path.string();
  // The counter line is built from the record count and the kind's counter tag.
  const std::string counter = counter_text(candidate.count(), info.counter_tag);
  if (!write_table_file(c, path, counter, candidate, backup_path_for(path_text, kind))) return false;
  table_of(c.tables, kind) = std::move(candidate);
  // The stem must be set before clear_caliber_filter below, because that call writes the cartridge
  // label from this stem.
  stem_of(c.files, kind) = stem_of_path(path_text);
  // Weapons have no label control, so no label is written for them.
  if (places_of(kind).label_control.size() > 0) set_file_label(c, kind, label_file_name(path_text));
  write_setting(c, settings_key_of(kind), stem_of(c.files, kind));
  if (kind == ComponentKind::cartridge) clear_caliber_filter(c);
  return true;
}

// Writes `candidate` over the file of the table and, on success, makes it the table.
bool write_candidate(ComponentFileContext& c, ComponentTable& table, ComponentTable& candidate,
                     const std::filesystem::path& data_path, const std::filesystem::path& backup_path,
                     std::string_view tag_text) {
  // The counter is the record count followed by tag_text, e.g. 12 records and " [pulver]" give "12
  // [pulver]".
  const std::string counter = plain_number_text(candidate.count()) + std::string(tag_text);
  if (!write_table_file(c, data_path, counter, candidate, backup_path)) return false;
  table = std::move(candidate);
  return true;
}

}  // namespace

std::string shown_list_text(const Notifier& notifier, ComponentKind kind, const ComponentList& list) {
  const KindPlaces places = places_of(kind);
  // The box's own text wins; the list's text is used only when the notifier reports no such box.
  return notifier.text(places.label_window, places.list_control).value_or(list.text);
}

ComponentReportEnv ComponentFileContext::report_env() const {
  return ComponentReportEnv{notifier, texts, state.program_title, state.beep_on};
}

// Weapons and every kind without its own case share the weapon table.
ComponentTable& table_of(ComponentTables& tables, ComponentKind kind) {
  switch (kind) {
    case ComponentKind::powder:
      return tables.powder_records;
    case ComponentKind::bullet:
      return tables.bullet_records;
    case ComponentKind::cartridge:
      return tables.cartridge_records;
    case ComponentKind::primer:
      return tables.primer_records;
    default:
      return tables.gun_records;
  }
}

// Primers have no list, so callers must handle nullptr.
ComponentList* list_of(ComponentTables& tables, ComponentKind kind) {
  switch (kind) {
    case ComponentKind::powder:
      return &tables.powder_list;
    case ComponentKind::bullet:
      return &tables.bullet_list;
    case ComponentKind::cartridge:
      return &tables.cartridge_list;
    case ComponentKind::gun:
      return &tables.gun_list;
    default:
      return nullptr;
  }
}

std::string& stem_of(DataFiles& files, ComponentKind kind) {
  switch (kind) {
    case ComponentKind::powder:
      return files.powder_file_stem;
    case ComponentKind::bullet:
      return files.bullet_file_stem;
    case ComponentKind::cartridge:
      return files.cartridge_file_stem;
    default:
      return files.gun_file_stem;
  }
}

std::string_view settings_key_of(ComponentKind kind) {
  switch (kind) {
    case ComponentKind::powder:
      return "profil";
    case ComponentKind::bullet:
      return "ibulfil";
    case ComponentKind::cartridge:
      return "volfil";
    default:
      return "gunfil";
  }
}

// The stem already ends in ".", so appending the bare extension rebuilds the file name, e.g.
// "C:/data/308." and "bul" give "C:/data/308.bul".
std::string file_of_stem(std::string_view stem, ComponentKind kind) {
  if (stem.empty()) return {};
  return std::string(stem) + std::string(component_kind_info(kind).extension);
}

std::string stem_of_path(std::string_view path) {
  // A path shorter than three characters gives an empty stem, which file_of_stem reads as no
  // current file.
  return std::string(path.size() >= 3 ? path.substr(0, path.size() - 3) : std::string_view());
}

bool delete_component_record(ComponentFileContext& c, bool quiet, ComponentList& source, ComponentList& target,
                             ComponentTable& table, const std::filesystem::path& data_path,
                             const std::filesystem::path& backup_path, std::string_view tag_text) {
  // selected_data is the table index stored with the selected entry; without one there is nothing
  // to delete.
  const auto index = source.selected_data();
  if (!index) {
    // The beep follows the user's beep setting; the warning is shown either way.
    if (c.state.beep_on) c.notifier.beep();
    show_warning(c, join_title(c.state.program_title, kInfoTitleText),
                 c.texts.message(142) + "\n" + c.texts.message(143));
    return false;
  }
  // A quiet delete skips the confirmation but still writes the file and reports a failed write.
  if (!quiet) {
    MessageRequest question;
    question.title = join_title(c.state.program_title, c.texts.message(27));
    question.text = c.texts.message(140) + "\r\n" + source.items[static_cast<std::size_t>(source.selected)].text +
                    "\r\n" + c.texts.message(85) + "\n\n" + c.texts.message(141) + "\n" + backup_path.string();
    question.icon = MessageIcon::Question;
    question.buttons = MessageButtons::OkCancel;
    if (c.notifier.message(question) != MessageAnswer::Ok) return false;
  }
  const int k = *index;
  // The index is checked against the table only after the question, so an entry pointing past the
  // table is asked about but deletes nothing.
  if (k < 0 || k >= table.count()) return false;  // an entry that points nowhere deletes nothing

  // Erasing in a copy keeps `table` unchanged if the write fails.
  ComponentTable candidate = table;
  candidate.records.erase(candidate.records.begin() + k);
  if (!write_candidate(c, table, candidate, data_path, backup_path, tag_text)) return false;

  const std::string kept = target.text;
  const int position = source.selected;
  // The entry is removed by list position, not by table index; both lists share the position of
  // the source's selection.
  target.remove_at(position);
  target.selected = -1;
  // When source and target are the same list, removing a second time would drop a neighbouring
  // entry.
  if (&source != &target) {
    source.remove_at(position);
    source.selected = -1;
  }
  // Only a non-empty table rebuilds the lists and restores the target's text; when the last record
  // went, the lists keep just the removal.
  if (table.count() > 0) {
    fill_list_from_table(target, table);
    if (&source != &target) fill_list_from_table(source, table);
    target.text = kept;
  }
  return true;
}

void warn_record_file_full(ComponentFileContext& c, const std::string& path, int limit) {
  const LanguageTexts& t = c.texts;
  show_warning(c, join_title(c.state.program_title, t.message(27)),
               t.message(23) + "\n" + path + "\n" + t.message(24) + " " + std::to_string(limit) + t.message(25) +
                   "\n" + t.message(26));
}

bool store_component_record(ComponentFileContext& c, ComponentTable& table, ComponentList& list,
                            const ComponentRecord& record, std::vector<int> replace,
                            const std::filesystem::path& data_path, const std::filesystem::path& backup_path,
                            std::string_view tag_text) {
  ComponentTable candidate = table;
  candidate.allocated = true;
  // Sorting and removing duplicates lets the backward loop erase by index without shifting later
  // indices, e.g. {3, 1, 3} becomes {1, 3}, and 3 is erased before 1.
  std::sort(replace.begin(), replace.end());
  replace.erase(std::unique(replace.begin(), replace.end()), replace.end());
  for (auto it = replace.rbegin(); it != replace.rend(); ++it) {
    // An index outside the table is skipped, so a stale replace list cannot erase the wrong
    // record.
    if (*it >= 0 && *it < candidate.count()) candidate.records.erase(candidate.records.begin() + *it);
  }
  // The new record always goes to the end, not to the place of a record it replaces.
  candidate.records.push_back(record);
  if (!write_candidate(c, table, candidate, data_path, backup_path, tag_text)) return false;
  // Refilling the list would replace its text, so the typed or chosen name is kept across it.
  const std::string kept = list.text;
  fill_list_from_table(list, table);
  list.text = kept;
  return true;
}

std::vector<int> find_records_by_name(const ComponentTable& table, std::string_view name) {
  std::vector<int> found;
  const std::string wanted = trim_blanks(name);
  for (int r = 0; r < table.count(); ++r) {
    // Column 0 of a record holds its name; both sides are trimmed, but case still matters.
    if (trim_blanks(table.records[static_cast<std::size_t>(r)][0]) == wanted) found.push_back(r);
  }
  return found;
}

bool check_name_matches_caliber(std::string& name, double p) {
  // The caller's name is changed in place: leading blanks go even when the calibre does not match.
  name = std::string(ltrim_view(name));
  std::string s = name;
  // The cut uses the first separator of this list that occurs, not the earliest in the name: in
  // "7mm-08 Rem" the blank wins over the "-", giving "7mm-08".
  for (char separator : {',', ' ', '-', '/'}) {
    const auto cut = s.find(separator);
    if (cut != std::string::npos) {
      s = s.substr(0, cut);
      break;
    }
  }
  double v = read_leading_number(s);
  // A non-finite reading counts as 0, which is never rewritten and matches no positive groove
  // diameter.
  if (!std::isfinite(v)) v = 0.0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", v);
  // The number is printed back to learn how many characters it took, e.g. 7 prints as "7" and n is
  // 1.
  const std::u32string t = decode_utf8(buffer);
  const std::u32string s32 = decode_utf8(s);
  const std::size_t n = t.size();
  // Worked case "7mm-08" with p = 0.284: s is "7mm", v is 7, the next character 'm' is a letter,
  // so the name becomes "7 mm-08"; 7 lies between 6.853 and 7.574 (mm), so it matches.
  if (v != 0.0 && n < s32.size()) {
    const char32_t next = s32[n];
    if ((next >= U'a' && next <= U'z') || (next >= U'A' && next <= U'Z')) {
      const std::u32string whole = decode_utf8(name);
      // Characters are counted as code points, so the 35-character cap never splits a multi-byte
      // character.
      std::u32string rewritten = s32.substr(0, n) + U" " + whole.substr(n);
      if (rewritten.size() > 35) rewritten.resize(35);
      name = encode_utf8(rewritten);
    }
  }
  // Example ".308 Win" with p = 0.308: v is 0.308, inside 0.2926 to 0.3234, so the inch test
  // holds; no blank is added because "0.308" is longer than ".308".
  const bool inches = 0.95 * p < v && v < 1.05 * p;
  const bool millimetres = 0.95 * 25.4 * p < v && v < 1.05 * 25.4 * p;
  return inches || millimetres;
}

std::string set_file_label(ComponentFileContext& c, ComponentKind kind, std::string_view file_name) {
  // Only the file name is lowered; message 192 keeps its case.
  const std::string caption = trim_blanks(c.texts.message(192)) + "\\" + lower_ascii(file_name);
  const KindPlaces places = places_of(kind);
  if (std::string* label = label_of(c.tables, kind)) *label = caption;
  // The stored label is updated for every kind that has one, even when no label control is there
  // to show it.
  if (!places.label_control.empty()) c.notifier.set_text(places.label_window, places.label_control, caption);
  return caption;
}

void retext_file_labels(ComponentFileContext& c) {
  for (const ComponentKind kind : {ComponentKind::powder, ComponentKind::bullet, ComponentKind::cartridge}) {
    const std::string* label = label_of(c.tables, kind);
    if (label == nullptr || label->empty()) continue;
    // The file name is what follows the label's last "\"; the words before it are the old language's.
    const std::size_t slash = label->rfind('\\');
    const std::string name = slash == std::string::npos ? *label : label->substr(slash + 1);
    set_file_label(c, kind, name);
  }
}

void clear_caliber_filter(ComponentFileContext& c) {
  c.tables.caliber_filter_on = false;
  c.notifier.set_checked(Window::Main, "case_select", false);
  // The label goes back to the cartridge file's name, derived from the current stem, since the
  // filtered view may have shown something else.
  set_file_label(c, ComponentKind::cartridge, stem_file_name(c.files.cartridge_file_stem));
}

std::string open_file_start_path(const ComponentFileContext& c, ComponentKind kind) {
  const std::string& stem = stem_of(c.files, kind);
  if (!stem.empty()) return file_of_stem(stem, kind);
  // With no current file the dialog starts at the kind's folder under the base folder, showing
  // every file with the kind's extension.
  return c.files.base_folder + std::string(places_of(kind).default_folder) + "*." +
         std::string(component_kind_info(kind).extension);
}

std::string save_file_start_path(const ComponentFileContext& c, ComponentKind kind) {
  const std::string& stem = stem_of(c.files, kind);
  // Only bullets and cartridges without a current file take a name from their label; every other
  // case starts where the open dialog would.
  if (!stem.empty() || (kind != ComponentKind::bullet && kind != ComponentKind::cartridge)) {
    return open_file_start_path(c, kind);
  }
  const std::string* label = label_of(c.tables, kind);
  if (label == nullptr || label->empty()) return open_file_start_path(c, kind);
  std::string proposed = *label;
  // The label reads "<msg 192>\name" after a file was opened, or the diameter
  // after a calibre collection; only the part after the last "\" names the file.
  const std::string name_part = get_file_name_part(proposed);
  if (!name_part.empty()) proposed = name_part;
  // Dots are removed so that a calibre label makes a file name, e.g. a label of "0.308" proposes
  // "0308" plus the kind's extension.
  proposed = replace_all(proposed, ".", "");
  return c.files.base_folder + std::string(places_of(kind).default_folder) + proposed + "." +
         std::string(component_kind_info(kind).extension);
}

std::string save_file_description(const ComponentFileContext& c, ComponentKind kind) {
  return description_from_comment_lines(table_of(c.tables, kind).comment_lines);
}

bool open_component_file(ComponentFileContext& c, ComponentKind kind, const std::filesystem::path& path) {
  const ComponentKindInfo& info = component_kind_info(kind);
  ComponentList* list = list_of(c.tables, kind);
  if (list != nullptr && kind != ComponentKind::gun) {
    // The list's text is kept here because reading the file refills the list; it is put back once
    // the read succeeded.
    c.tables.kept_combo_text = list->text;
    // A new empty file's note names that file: the box shows the load's own
    // record once another file is opened.
    const auto& place = places_of(kind);
    const std::string shown = c.notifier.text(place.label_window, place.list_control).value_or(list->text);
    const std::string& suffix = c.texts.new_file_suffix_text;
    // A box still showing a new, empty file's note is replaced by the load's own record name, so
    // the note never carries over to another file.
    if (!suffix.empty() && shown.ends_with(suffix)) {
      c.tables.kept_combo_text = load_record_name(c.state.load, kind);
      c.notifier.set_text(place.label_window, place.list_control, c.tables.kept_combo_text);
    }
  }
  // The one-calibre view ends before reading even when the read then fails.
  if (kind == ComponentKind::cartridge) clear_caliber_filter(c);
  ComponentReadOptions options;
  options.powder_range = &c.state.powder_table;
  options.cartridge_sort_by_name = c.tables.cartridge_sort_by_name;
  const bool read = read_component_file(path, info.reader_tag, table_of(c.tables, kind), list, info.last_index,
                                        c.report_env(), options);
  // On a failed read, stem, settings and label are left as they were; the read has already
  // reported the failure.
  if (!read) return false;
  const std::string path_text = path.string();
  stem_of(c.files, kind) = stem_of_path(path_text);
  write_setting(c, settings_key_of(kind), stem_of(c.files, kind));
  if (kind == ComponentKind::bullet) {
    // Only bullet files are also recorded as `bfile` in the "transfer" section of the transfer
    // file.
    const IniWriteResult result = write_ini_value("transfer", "bfile", c.files.bullet_file_stem, c.files.transfer_file);
    warn_ini_write_failure(c.texts, result, c.files.transfer_file, c.notifier);
  }
  if (kind != ComponentKind::gun) {
    set_file_label(c, kind, label_file_name(path_text));
    // The refilled list gets back the text it had, or the load's name when the new-file note was
    // replaced.
    if (list != nullptr) list->text = c.tables.kept_combo_text;
  }
  return true;
}

bool write_kind_file(ComponentFileContext& c, ComponentKind kind, const std::filesystem::path& path,
                     std::string_view description) {
  // The table is passed as a copy, so a failed write leaves the current table unchanged.
  return commit_kind_file(c, kind, path, description, table_of(c.tables, kind));
}

bool save_component_file_as(ComponentFileContext& c, ComponentKind kind, const std::filesystem::path& path,
                            std::string_view description) {
  if (!may_save_component_table(c, kind)) return false;
  return write_kind_file(c, kind, path, description);
}

bool may_save_component_table(ComponentFileContext& c, ComponentKind kind) {
  // Every kind other than weapons may always be saved; weapons only once their table is marked
  // allocated, which commit_kind_file does.
  if (kind != ComponentKind::gun || c.tables.gun_records.allocated) return true;
  if (c.state.beep_on) c.notifier.beep();
  return false;
}

bool is_reserved_powder_file_name(std::string_view path) {
  // The comparison ignores case and folder, e.g. "c:/x/allpowdr.pro" counts as reserved.
  const std::string name = upper_ascii(bare_file_name(path));
  return name == "DRAVNFW.PRO" || name == "ALLPOWDR.PRO";
}

bool refuse_reserved_file_name(ComponentFileContext& c, ComponentKind kind, std::string_view path) {
  // Only powder files have reserved names; other kinds never refuse.
  if (kind != ComponentKind::powder || !is_reserved_powder_file_name(path)) return false;
  const auto& misc = c.texts.form_misc_texts;
  // The text is built from misc form texts 31 to 33 with the name in upper case.
  show_warning(c, join_title(c.state.program_title, c.texts.message(75)),
               misc[31] + "\n" + upper_ascii(bare_file_name(path)) + misc[32] + "\n" + misc[33] + " !");
  return true;
}

bool new_component_file(ComponentFileContext& c, ComponentKind kind, const std::filesystem::path& path,
                        std::string_view description) {
  const std::string path_text = path.string();
  if (refuse_reserved_file_name(c, kind, path_text)) return false;
  if (kind == ComponentKind::cartridge) clear_caliber_filter(c);
  // An empty table of the kind, tagged with its reader tag, is what gets written.
  ComponentTable empty;
  empty.make_empty(component_kind_info(kind).reader_tag);
  if (!commit_kind_file(c, kind, path, description, std::move(empty))) return false;
  ComponentList* list = kind == ComponentKind::gun ? nullptr : list_of(c.tables, kind);
  if (list != nullptr) {
    list->clear();
    if (const std::string* label = label_of(c.tables, kind)) {
      // The list shows the label followed by the new-file suffix; open_component_file recognises
      // this suffix and replaces it with the load's own record name.
      list->text = *label + c.texts.new_file_suffix_text;
      c.notifier.set_text(places_of(kind).label_window, places_of(kind).list_control, list->text);
    }
  }
  return true;
}

}  // namespace dravenhol
