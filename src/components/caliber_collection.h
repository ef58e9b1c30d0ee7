// One calibre across many files: collecting the bullets or cartridges of one
// diameter from every data file of a folder into the table and list of the
// kind, the question whether to keep the collection as a new file, and the
// one-calibre view of the cartridge list. The windows ask for the diameter
// and the folder and show the save dialog; the core gets their answers.
//
// A collection belongs to no file: the kind's file stem is empty until the
// collection is saved, so that nothing of it is ever written over a file the
// table does not hold.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "components/component_file.h"
#include "components/list_helpers.h"
#include "components/record_copy.h"

namespace dravenhol {

struct ComponentFileContext;
struct DataFiles;
class LanguageTexts;

// What the one-calibre view's filter passes as the text of report_caliber_not_found.
inline constexpr std::string_view kCaliberNotFoundText = "notfound";

// Title, prompt and proposed answer of an input box that asks for a diameter.
struct DiameterQuestion {
  std::string title;
  std::string prompt;
  std::string default_answer;
};

// The collection's question (bullets or cartridges): the title the program
// title and messages 198 and 199, the prompt messages 200 and 201 round the
// tolerance "0.0000" in inches, the proposed diameter "0.000" in inches.
DiameterQuestion caliber_collection_question(const LanguageTexts& texts, std::string_view program_title,
                                             ComponentKind kind, double tolerance_in, double proposed_in);

// The one-calibre view's question: the program title and message 183, then
// messages 184 and 60 round the tolerance.
DiameterQuestion caliber_filter_question(const LanguageTexts& texts, std::string_view program_title,
                                         double tolerance_in, double proposed_in);

// Where the folder browser starts: the folder of the current bullet file, else
// base folder + "data/bullets"; the folder of the current cartridge file, else
// the base folder.
std::string bullet_folder_start(const DataFiles& files);
std::string cartridge_folder_start(const DataFiles& files);

// An information box: message 194, the diameter ("#.000"), message 195, then
// a line break and message 197 when `text` is not empty, else message 196.
void report_caliber_not_found(Notifier& notifier, const LanguageTexts& texts, double diameter_in,
                              std::string_view text);

enum class CaliberCollectStatus {
  cancelled,  // empty answer or no folder: nothing changed
  no_files,   // the folder holds no file of the kind (reported): ask for another folder
  not_found,  // no record of that diameter (reported); the table and list are as they were
  collected,  // the table and list hold the collection
};

struct CaliberCollectResult {
  CaliberCollectStatus status = CaliberCollectStatus::cancelled;
  double diameter_in = 0.0;
  int files_searched = 0;
  int collected = 0;
  // Matching records left out because the collection held 2000 (reported).
  int skipped_by_limit = 0;
  // Matching records left out because the reader found them damaged (reported).
  int skipped_damaged = 0;
  // Nothing found while no file of the kind is current: a file of the kind is
  // to be opened (open_bullet_file / open_cartridge_file).
  bool open_file_requested = false;
};

// collect_caliber_records for bullets (field 8) or cartridges (field 3):
// every "*.bul" or "*.vol" file of `folder`, in name order, searched for
// records whose diameter lies within `tolerance_in` of the answer (above 1 the
// answer is millimetres); a name already collected (trimmed, letter case
// counting) is skipped, as is a record the reader found damaged (the number of
// those is reported), and at most 2000 are kept. The collection replaces the table only when something was
// found; then it is sorted as a file of the kind, listed, labelled with its
// diameter, given one comment line, and the kind's stem becomes empty.
CaliberCollectResult collect_caliber_records(ComponentFileContext& context, ComponentKind kind,
                                             std::string_view answer, std::string_view folder, double tolerance_in);

// Shows the save dialog of the kind and saves the table there
// (save_component_file_as); true when the file was written.
using SaveCollectionAs = std::function<bool()>;

struct CollectCommandResult {
  CaliberCollectResult collection;
  BulletSelectionResult bullet_selection;  // bullets only
  bool save_wanted = false;                // the user answered Yes
  bool saved = false;
};

// bul_collect: the collection, a bullet of the collection that fits the
// groove diameter selected into the load, then message 69 (Yes/No); Yes runs
// save_as. Unsaved, the collection stays in the list with no file behind it.
CollectCommandResult collect_bullets_command(RecordCopyContext& context, std::string_view answer,
                                             std::string_view folder, double tolerance_in,
                                             const SaveCollectionAs& save_as);

// case_collect: the collection, message 70 (Yes/No), Yes runs save_as; then
// the one-calibre view ends.
CollectCommandResult collect_cartridges_command(ComponentFileContext& context, std::string_view answer,
                                                std::string_view folder, double tolerance_in,
                                                const SaveCollectionAs& save_as);

// Ends the one-calibre view of the cartridge list: clear_caliber_filter when a
// cartridge file is current; with none (a collection on show) only the check
// mark goes, and the label keeps the collection's diameter.
void end_caliber_view(ComponentFileContext& context);

struct CaliberViewResult {
  bool view_on = false;         // the check mark of case_select
  bool button_pressed = false;  // toolbar button 19 is drawn pressed
  CaliberFilterResult filter;
};

// case_select: inverts the view. Switched on, the cartridge list is narrowed
// to the answer's calibre (the label shows file name, " = " and the diameter);
// an empty answer, or no record of that calibre (beep, message 194/195/197),
// ends the view again. Switched off, the list shows every record and the view
// ends. The list keeps its text throughout.
CaliberViewResult toggle_caliber_view(ComponentFileContext& context, std::string_view answer, double tolerance_in);

}  // namespace dravenhol
