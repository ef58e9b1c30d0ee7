// The powder record list without its widgets: the powder being edited in the
// burning-function window added to the current powder file under a new name,
// and records deleted from that file. Each change writes the file once, the
// previous file becoming its backup, and the powder list follows the table.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "components/component_file.h"

namespace dravenhol {

struct ComponentFileContext;
struct ComponentList;

// The burning-function window's boxes as they are shown, and whether its
// thermochemical values (heat, cp/cv, densities) all passed their checks.
struct NewPowderTexts {
  std::string heat_kj_per_kg;
  std::string kappa;
  std::string density;
  std::string burning_coefficient;
  std::string progressivity;
  std::string grain_split_limit;
  std::string second_coefficient;
  std::string bulk_density;
  bool thermochemical_values_valid = false;
};

// The record an add writes: the name trimmed and the eight texts cleaned of
// what would break the file; fields 9 to 20 a single blank each.
ComponentRecord make_new_powder_record(std::string_view name, const NewPowderTexts& texts);

// Whether the list may change the current powder file. The program's sample
// powder files cannot be changed through it: the refusal (burning texts 31 to
// 33) asks whether to save the powder file under another name (message 950)
// when `save_as` is given, and Yes runs it; the list then works on the file
// saved, unless that is a sample file again, which is asked about anew.
// Without `save_as` the refusal only says so.
bool powder_file_takes_records(ComponentFileContext& context, const std::function<bool()>& save_as);

// From this many names in the list on no record is added.
inline constexpr int kPowderRecordLimit = 1999;

enum class PowderAddResult {
  added,
  list_full,       // messages 23 to 27; the window stays open
  values_invalid,  // message 28; the window closes
  name_too_short,  // message 305 goes into the prompt
  duplicate,       // messages 29, 30, 301 to 304
  not_writable,    // reported by the file check
  write_failed,    // reported with the path; nothing changed
};

// Adds the record to the end of the powder table and file (one write, with the
// backup); the powder list then holds the table and keeps its text. `listed`
// is the window's list: its count and its names are what the add checks.
PowderAddResult add_powder_record(ComponentFileContext& context, const NewPowderTexts& texts, std::string_view name,
                                  const ComponentList& listed,
                                  const std::function<bool(const std::string& path)>& file_writable);

// Deletes the record the list's selected entry points at, after the question;
// the powder list follows. True when a record was deleted.
bool delete_powder_record(ComponentFileContext& context, ComponentList& listed,
                          const std::function<bool(const std::string& path)>& file_writable);

}  // namespace dravenhol
