/*
 * Builds a new powder record from the burning-function window's texts, decides whether the current
 * powder file may be changed, and adds or deletes records in the powder table and file. Each
 * action rebuilds the file path from the current powder file stem, reports refusals through `say`,
 * and leaves the write to `store_component_record` or `delete_component_record`, with the backup
 * path and the same tag text. The dialog's opener calls `powder_file_takes_records` before any add
 * or delete.
 */
#include "editors/powder_record_list.h"

#include "base/language.h"
#include "base/notifier.h"
#include "base/paths.h"
#include "base/text_file.h"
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

// Handed to both the store and the delete call, so adds and deletes pass the same tag.
constexpr std::string_view kTagText = " [pulver]";
// Counted in decoded characters, not bytes: a name of three two-byte letters plus "ab" is 8 bytes
// but 5 characters, so it passes.
constexpr std::size_t kMinimumNameLength = 5;
constexpr std::size_t kNameMaxLength = 255;

// Defaults to an exclamation icon with OK. The answer is returned so the Yes/No question can test
// it.
MessageAnswer say(ComponentFileContext& c, std::string title, std::string text,
                  MessageIcon icon = MessageIcon::Exclamation, MessageButtons buttons = MessageButtons::Ok) {
  MessageRequest request;
  request.title = std::move(title);
  request.text = std::move(text);
  request.icon = icon;
  request.buttons = buttons;
  return c.notifier.message(request);
}

constexpr int kSaveSamplePowderFileAsMessage = 950;

// Read anew on each call, so after a save-as has run, the next loop round sees the stem that is
// current then.
std::string powder_path(const ComponentFileContext& c) {
  return file_of_stem(c.files.powder_file_stem, ComponentKind::powder);
}

}  // namespace

ComponentRecord make_new_powder_record(std::string_view name, const NewPowderTexts& t) {
  ComponentRecord r;
  // Every field starts as a single blank, so fields the add does not set are still present in the
  // record.
  r.fill(" ");
  // The name is cleaned, trimmed, cut to the limit, then right-trimmed again, because the cut can
  // end on a blank.
  r[powder_field::name] = std::string(rtrim_view(utf8_prefix(trim_blanks(clean_record_field_text(name)), kNameMaxLength)));
  // Field index paired with its text, so the eight texts are cleaned in one loop.
  const std::pair<int, const std::string*> fields[] = {
      {powder_field::heat_kj_per_kg, &t.heat_kj_per_kg},
      {powder_field::kappa, &t.kappa},
      {powder_field::density, &t.density},
      {powder_field::burning_coefficient, &t.burning_coefficient},
      {powder_field::progressivity, &t.progressivity},
      {powder_field::grain_split_limit, &t.grain_split_limit},
      {powder_field::second_coefficient, &t.second_coefficient},
      {powder_field::bulk_density, &t.bulk_density}};
  for (const auto& [field, text] : fields) r[static_cast<std::size_t>(field)] = clean_record_field_text(*text);
  return r;
}

// Each round checks the current path and returns true once it is not reserved. No, or a failed
// save, returns false. A successful save loops, and a sample file chosen again is refused anew.
bool powder_file_takes_records(ComponentFileContext& c, const std::function<bool()>& save_as) {
  for (;;) {
    const std::string path = powder_path(c);
    if (!is_reserved_powder_file_name(path)) return true;
    const auto& burning = c.texts.form_misc_texts;
    const std::string refusal =
        burning[31] + "\n" + upper_ascii(get_file_name_part(path)) + burning[32] + "\n" + burning[33];
    if (!save_as) {
      say(c, c.state.program_title, refusal);
      return false;
    }
    if (say(c, c.state.program_title, refusal + "\n\n" + c.texts.message(kSaveSamplePowderFileAsMessage),
            MessageIcon::Question, MessageButtons::YesNo) != MessageAnswer::Yes ||
        !save_as()) {
      return false;
    }
  }
}

PowderAddResult add_powder_record(ComponentFileContext& c, const NewPowderTexts& texts, std::string_view name_text,
                                  const ComponentList& listed,
                                  const std::function<bool(const std::string&)>& file_writable) {
  const LanguageTexts& t = c.texts;
  const std::string& title = c.state.program_title;
  const std::string path = powder_path(c);
  // Counted from the window's list, not the table: 1999 names already refuse the add.
  if (listed.size() >= kPowderRecordLimit) {
    warn_record_file_full(c, path, kPowderRecordLimit);
    return PowderAddResult::list_full;
  }
  if (!texts.thermochemical_values_valid) {
    say(c, join_title(title, t.error_title_suffix), t.message(28));
    return PowderAddResult::values_invalid;
  }
  // Checks run before anything is written, so every refusal above and below leaves the table and
  // file unchanged.
  const ComponentRecord record = make_new_powder_record(name_text, texts);
  const std::string& name = record[powder_field::name];
  if (decode_utf8(name).size() < kMinimumNameLength) {
    // No message here; the caller shows the short-name prompt.
    if (c.state.beep_on) c.notifier.beep();
    return PowderAddResult::name_too_short;
  }
  for (const ListItem& item : listed.items) {
    // Exact comparison against the trimmed list text, so names differing only in letter case count
    // as different.
    if (trim_blanks(item.text) != name) continue;
    say(c, join_title(title, t.message(27)),
        t.message(29) + "\r\n\r\n" + std::string(name_text) + "\r\n\r\n" + t.message(30) + "\n" + t.message(301) +
            "\n" + t.message(302) + "\n" + t.message(303) + "\n" + t.message(304));
    return PowderAddResult::duplicate;
  }
  // An empty check function skips the writability test.
  if (file_writable && !file_writable(path)) return PowderAddResult::not_writable;
  ComponentTable& table = c.tables.powder_records;
  // A table not yet allocated is made empty with the powder reader tag before the first record is
  // stored.
  if (!table.allocated) {
    table.make_empty(component_kind_info(ComponentKind::powder).reader_tag);
    table.allocated = true;
  }
  if (!store_component_record(c, table, c.tables.powder_list, record, {}, path,
                              backup_path_for(path, ComponentKind::powder), kTagText)) {
    return PowderAddResult::write_failed;
  }
  return PowderAddResult::added;
}

bool delete_powder_record(ComponentFileContext& c, ComponentList& listed,
                          const std::function<bool(const std::string&)>& file_writable) {
  const std::string path = powder_path(c);
  // Checked before the delete.
  if (file_writable && !file_writable(path)) return false;
  return delete_component_record(c, false, listed, c.tables.powder_list, c.tables.powder_records, path,
                                 backup_path_for(path, ComponentKind::powder), kTagText);
}

}  // namespace dravenhol
