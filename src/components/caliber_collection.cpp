/*
 * Builds a one-calibre collection of bullet or cartridge records from every file of that kind in a
 * folder, and switches the cartridge list's calibre view on and off. collect_caliber_records lists
 * the files, gathers the records whose diameter field lies within the tolerance, post-processes
 * them into the kind's table and updates its list, label and stem; the two command functions then
 * ask whether to save the collection. During a search the list box shows a progress text, and the
 * text it showed before is put back afterwards. The caliber_filter_on flag and the main window's
 * "case_select" check are kept in step wherever the view changes.
 */
#include "components/caliber_collection.h"

#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/format.h"
#include "base/language.h"
#include "base/notifier.h"
#include "base/number_kinds.h"
#include "base/paths.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"
#include "components/component_records.h"
#include "components/component_tables.h"
#include "components/data_files.h"
#include "components/list_helpers.h"
#include "components/record_lists.h"
#include "engine/engine_state.h"

namespace dravenhol {
namespace {

constexpr std::string_view kCrLf = "\r\n";

struct KindPlaces {
  int diameter_field;
  std::string_view list_control;
  std::string_view label_control;
  int question;  // Yes/No: keep the collection as a new file?
};

// Bullets use the bullet diameter field and their own controls; every other kind is treated as
// cartridges, with the groove diameter.
KindPlaces places_of(ComponentKind kind) {
  if (kind == ComponentKind::bullet) return {bullet_field::diameter_in, "Bnam", "labbul", 69};
  return {cartridge_field::groove_diameter_in, "HVolDat", "Labvol", 70};
}

// Returned by reference so set_label can store the text in the tables as well as put it on screen.
std::string& label_of(ComponentTables& tables, ComponentKind kind) {
  return kind == ComponentKind::bullet ? tables.bullet_file_label : tables.cartridge_file_label;
}

// The window's label and the stored label are set together so code reading the tables sees what
// the window shows.
void set_label(ComponentFileContext& c, ComponentKind kind, std::string text) {
  c.notifier.set_text(Window::Cartridge, places_of(kind).label_control, text);
  label_of(c.tables, kind) = std::move(text);
}

// The control and list.text are set together; the progress texts and the restored kept text both
// come through here.
void set_list_text(ComponentFileContext& c, ComponentKind kind, ComponentList& list, std::string text) {
  c.notifier.set_text(Window::Cartridge, places_of(kind).list_control, text);
  list.text = std::move(text);
}

void inform(ComponentFileContext& c, std::string text) {
  MessageRequest request;
  request.title = c.state.program_title;
  request.text = std::move(text);
  request.icon = MessageIcon::Information;
  c.notifier.message(request);
}

// Only a Yes answer returns true; any other answer counts as No.
bool ask_yes_no(Notifier& notifier, const std::string& title, std::string text) {
  MessageRequest request;
  request.title = title;
  request.text = std::move(text);
  request.icon = MessageIcon::Question;
  request.buttons = MessageButtons::YesNo;
  return notifier.message(request) == MessageAnswer::Yes;
}

struct Gathered {
  ComponentTable table;
  int files = 0;
  int skipped_by_limit = 0;
  int skipped_damaged = 0;
};

Gathered gather(ComponentFileContext& c, ComponentKind kind, ComponentList& list,
                const std::vector<std::string>& files, double diameter, double tolerance) {
  const ComponentKindInfo& info = component_kind_info(kind);
  const int field = places_of(kind).diameter_field;
  const int capacity = kDatabaseLastIndex + 1;
  Gathered out;
  out.table.make_empty(info.reader_tag);
  std::unordered_set<std::string> names;
  // The loop starts at index 1, so files[0] is never read as a table.
  for (std::size_t i = 1; i < files.size(); ++i) {
    const std::string& file = files[i];
    set_list_text(c, kind, list, c.texts.message(202) + "in " + get_file_name_part(file));
    ComponentTable source;
    const ComponentReadResult read = load_component_table(file, info.reader_tag, kDatabaseLastIndex, source, false);
    // Read problems are reported per file; a file that fails to read is skipped and not counted in
    // files.
    report_component_read(read, c.report_env(), true);
    if (!read.ok) continue;
    ++out.files;
    std::unordered_set<int> damaged;
    for (const BadRecord& bad : read.bad_records) damaged.insert(bad.index);
    for (int r = 0; r < source.count(); ++r) {
      const ComponentRecord& record = source.records[static_cast<std::size_t>(r)];
      // Example: diameter 0.308 and tolerance 0.001 keep a record of 0.3085 and skip one of 0.310.
      if (std::fabs(record_number(record, field) - diameter) > tolerance) continue;
      // A record whose tail the reader blanked would become a whole-looking
      // record of the new file.
      if (damaged.contains(r)) {
        ++out.skipped_damaged;
        continue;
      }
      // The damage check comes before the limit, and the limit before the name check, so once the
      // table is full even a duplicate name is counted as skipped by the limit.
      if (out.table.count() >= capacity) {
        ++out.skipped_by_limit;
        continue;
      }
      // Names are compared after trimming blanks; the first record of a name wins, and later ones
      // from any file are dropped without being counted.
      if (!names.insert(trim_blanks(record[0])).second) continue;
      out.table.records.push_back(record);
    }
  }
  return out;
}

// The end of a diameter prompt, after its "±": the tolerance in the language's inch unit.
std::string tolerance_text(const LanguageTexts& texts, double tolerance_in) {
  // Example: a tolerance of 0.0015 gives "0.0015 " followed by the inch unit text and ").".
  return format_number(tolerance_in, "0.0000") + " " + texts.inch_unit_text + ").";
}

void report_limit(ComponentFileContext& c, double diameter, int skipped) {
  inform(c, c.texts.message(204) + format_kind(diameter, NumberKind::length_in) + "\n" + c.texts.message(24) +
                plain_number_text(kDatabaseLastIndex + 1) + c.texts.message(25) + "\n" +
                plain_number_text(skipped).substr(1) + c.texts.message(925));
}

// The reader's own report of a damaged record says its tail was left empty;
// this one says the record is not in the collection.
void report_damaged(ComponentFileContext& c, double diameter, int skipped) {
  inform(c, c.texts.message(204) + format_kind(diameter, NumberKind::length_in) + "\n" + plain_number_text(skipped).substr(1) +
                c.texts.message(934));
}

}  // namespace

DiameterQuestion caliber_collection_question(const LanguageTexts& texts, std::string_view program_title,
                                             ComponentKind kind, double tolerance_in, double proposed_in) {
  DiameterQuestion q;
  q.title = join_title(program_title,
                       texts.message(198) + std::string(component_kind_info(kind).extension) + texts.message(199));
  q.prompt = texts.message(200) + tolerance_text(texts, tolerance_in) + std::string(kCrLf) + texts.message(201);
  // The proposed diameter is offered with three decimals, so 0.3081 is shown as "0.308".
  q.default_answer = format_number(proposed_in, "0.000");
  return q;
}

DiameterQuestion caliber_filter_question(const LanguageTexts& texts, std::string_view program_title,
                                         double tolerance_in, double proposed_in) {
  DiameterQuestion q;
  q.title = join_title(program_title, texts.message(183));
  q.prompt = texts.message(184) + tolerance_text(texts, tolerance_in) + std::string(kCrLf) + texts.message(60);
  q.default_answer = format_number(proposed_in, "0.000");
  return q;
}

std::string bullet_folder_start(const DataFiles& files) {
  // Without a current bullet file the search starts in data/bullets under the base folder,
  // otherwise in the current file's folder.
  if (files.bullet_file_stem.empty()) return files.base_folder + "data/bullets";
  return get_directory_of_path(files.bullet_file_stem);
}

std::string cartridge_folder_start(const DataFiles& files) {
  if (files.cartridge_file_stem.empty()) return files.base_folder;
  return get_directory_of_path(files.cartridge_file_stem);
}

void report_caliber_not_found(Notifier& notifier, const LanguageTexts& texts, double diameter_in,
                              std::string_view text) {
  MessageRequest request;
  request.icon = MessageIcon::Information;
  request.text = texts.message(194) + format_kind(diameter_in, NumberKind::length_in) + texts.message(195);
  // Only whether text is empty matters here: it picks which closing message follows.
  request.text += text.empty() ? texts.message(196) : std::string(kCrLf) + texts.message(197);
  notifier.message(request);
}

CaliberCollectResult collect_caliber_records(ComponentFileContext& c, ComponentKind kind, std::string_view answer,
                                             std::string_view folder, double tolerance_in) {
  CaliberCollectResult result;
  // Any other kind returns the default result without touching the tables or the window.
  if (kind != ComponentKind::bullet && kind != ComponentKind::cartridge) return result;
  ComponentList& list = *list_of(c.tables, kind);
  // What the box shows is put back, and the bullet kept is then judged against the calibre.
  const std::string kept = shown_list_text(c.notifier, kind, list);
  // An empty answer returns before the diameter is set; an empty folder returns with the diameter
  // set but nothing searched.
  if (trim_blanks(answer).empty()) return result;
  result.diameter_in = caliber_answer_to_inches(answer);
  if (folder.empty()) return result;
  // A negative tolerance would match nothing; a non-finite one everything.
  const double tolerance = std::isfinite(tolerance_in) && tolerance_in > 0.0 ? tolerance_in : 0.0;

  const std::string extension(component_kind_info(kind).extension);
  std::string folder_text(folder);
  std::vector<std::string> files;
  if (!list_matching_files(folder_text, "*." + extension, files)) {
    inform(c, c.texts.message(205) + extension + c.texts.message(206) + std::string(kCrLf) + c.texts.message(207));
    result.status = CaliberCollectStatus::no_files;
    return result;
  }

  // The busy state covers only the search, and is lifted before any message is shown.
  c.notifier.set_busy(true);
  Gathered gathered = gather(c, kind, list, files, result.diameter_in, tolerance);
  c.notifier.set_busy(false);
  // The search has ended: its progress text goes before any message about it.
  set_list_text(c, kind, list, kept);
  result.files_searched = gathered.files;
  result.skipped_by_limit = gathered.skipped_by_limit;
  result.skipped_damaged = gathered.skipped_damaged;
  // Damaged records are reported even when nothing matched.
  if (result.skipped_damaged > 0) report_damaged(c, result.diameter_in, result.skipped_damaged);
  std::string& stem = stem_of(c.files, kind);

  // When nothing matched the old table stays: with a stem its file name goes back on the label
  // and, for cartridges, a filtered list is refilled from the whole table before the filter is
  // cleared; without a stem the label is emptied and the caller is asked to open a file.
  if (gathered.table.records.empty()) {
    // The table was never emptied, so it still holds what its stem names.
    result.status = CaliberCollectStatus::not_found;
    if (c.state.beep_on) c.notifier.beep();
    report_caliber_not_found(c.notifier, c.texts, result.diameter_in, stem);
    if (!stem.empty()) {
      set_file_label(c, kind, stem_file_name(stem));
      if (kind == ComponentKind::cartridge) {
        if (c.tables.caliber_filter_on) fill_list_from_table(list, table_of(c.tables, kind));
        clear_caliber_filter(c);
      }
    } else {
      set_label(c, kind, "");
      result.open_file_requested = true;
    }
    set_list_text(c, kind, list, kept);
    return result;
  }

  ComponentTable& table = table_of(c.tables, kind);
  ComponentTable collection = std::move(gathered.table);
  ComponentReadOptions options;
  options.cartridge_sort_by_name = c.tables.cartridge_sort_by_name;
  // The collection has no file of its own, so it is post-processed under a name with the kind's
  // extension and the tables' cartridge sort option.
  post_process_component_table(kind == ComponentKind::bullet ? "collection.bul" : "collection.vol", collection,
                               options);
  const std::string diameter_text = format_number(result.diameter_in, "#.000");
  // The collection's comment lines are an empty line and one naming the diameter and the tolerance
  // actually used.
  collection.comment_lines = {std::string(), c.texts.message(204) + diameter_text + " (\xC2\xB1 " +
                                                 format_number(tolerance, "#.0000") + ") in."};
  // The collection replaces the kind's table, and clearing the stem below marks it as belonging to
  // no file until it is saved.
  table = std::move(collection);
  fill_list_from_table(list, table);
  if (kind == ComponentKind::cartridge) {
    // The list shows the whole collection: no one-calibre view any more.
    c.tables.caliber_filter_on = false;
    c.notifier.set_checked(Window::Main, "case_select", false);
  }
  set_label(c, kind, diameter_text);
  stem.clear();
  set_list_text(c, kind, list, kept);

  result.status = CaliberCollectStatus::collected;
  result.collected = table.count();
  // The limit is reported only after the collection is in place and the list shows the kept text.
  if (result.skipped_by_limit > 0) report_limit(c, result.diameter_in, result.skipped_by_limit);
  return result;
}

CollectCommandResult collect_bullets_command(RecordCopyContext& rc, std::string_view answer, std::string_view folder,
                                             double tolerance_in, const SaveCollectionAs& save_as) {
  ComponentFileContext c{rc.state, rc.tables, rc.files, rc.notifier, rc.texts};
  CollectCommandResult out;
  out.collection = collect_caliber_records(c, ComponentKind::bullet, answer, folder, tolerance_in);
  // Only a successful collection goes on to choosing a bullet and the save question.
  if (out.collection.status != CaliberCollectStatus::collected) return out;
  out.bullet_selection = select_bullet_for_caliber(rc, Window::Cartridge, rc.tables.bullet_list, false);
  // A bullet changed by the main window's command is shown in the cartridge window.
  show_changed_bullet(rc.notifier, Window::Cartridge, out.bullet_selection);
  out.save_wanted = ask_yes_no(c.notifier, c.state.program_title, c.texts.message(places_of(ComponentKind::bullet).question));
  // save_as runs only on Yes and only when it is set; otherwise saved keeps its default.
  if (out.save_wanted && save_as) out.saved = save_as();
  return out;
}

CollectCommandResult collect_cartridges_command(ComponentFileContext& c, std::string_view answer,
                                                std::string_view folder, double tolerance_in,
                                                const SaveCollectionAs& save_as) {
  CollectCommandResult out;
  out.collection = collect_caliber_records(c, ComponentKind::cartridge, answer, folder, tolerance_in);
  if (out.collection.status != CaliberCollectStatus::collected) return out;
  out.save_wanted =
      ask_yes_no(c.notifier, c.state.program_title, c.texts.message(places_of(ComponentKind::cartridge).question));
  if (out.save_wanted && save_as) out.saved = save_as();
  // The calibre view ends after the save question whatever the answer.
  end_caliber_view(c);
  return out;
}

void end_caliber_view(ComponentFileContext& c) {
  // With a cartridge file, clear_caliber_filter does the work; without one only the flag and the
  // check are cleared and the list stays as it is.
  if (!c.files.cartridge_file_stem.empty()) {
    clear_caliber_filter(c);
    return;
  }
  c.tables.caliber_filter_on = false;
  c.notifier.set_checked(Window::Main, "case_select", false);
}

CaliberViewResult toggle_caliber_view(ComponentFileContext& c, std::string_view answer, double tolerance_in) {
  CaliberViewResult result;
  ComponentList& list = c.tables.cartridge_list;
  const std::string kept = list.text;
  // The flag and the check are flipped before filtering, so every path below ends with them in
  // step with the view.
  const bool switched_on = !c.tables.caliber_filter_on;
  c.tables.caliber_filter_on = switched_on;
  c.notifier.set_checked(Window::Main, "case_select", switched_on);
  // The same rule as in collecting: a negative or non-finite tolerance becomes 0.
  const double tolerance = std::isfinite(tolerance_in) && tolerance_in > 0.0 ? tolerance_in : 0.0;

  if (switched_on) {
    result.filter = filter_list_by_diameter(list, answer, cartridge_field::groove_diameter_in,
                                            c.tables.cartridge_records, c.files.cartridge_file_stem, tolerance);
    if (result.filter.narrowed) {
      set_file_label(c, ComponentKind::cartridge, result.filter.label_text);
      set_list_text(c, ComponentKind::cartridge, list, kept);
      result.view_on = true;
      result.button_pressed = true;
      return result;
    }
    // A cancelled answer ends the view silently; an answered one that matched nothing beeps when
    // beeping is on and reports the calibre not found.
    if (result.filter.answered) {
      if (c.state.beep_on) c.notifier.beep();
      report_caliber_not_found(c.notifier, c.texts, result.filter.diameter_in, kCaliberNotFoundText);
    }
    end_caliber_view(c);
    set_list_text(c, ComponentKind::cartridge, list, kept);
    return result;
  }

  // Switching off refills the list from the whole cartridge table before the view ends.
  fill_list_from_table(list, c.tables.cartridge_records);
  end_caliber_view(c);
  set_list_text(c, ComponentKind::cartridge, list, kept);
  return result;
}

}  // namespace dravenhol
