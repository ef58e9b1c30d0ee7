// The results as files through the program's own save dialog: the table's
// selected text as a text file under a description, the diagram as a picture
// (the caller saves the image); and the output menu's notice that the results
// shown no longer belong to the inputs.
#pragma once

#include <optional>
#include <string>

namespace dravenhol {

struct EngineState;
struct FileDialogContext;
class LanguageTexts;
class Notifier;

// The results are stale, or the load-table view shows a table not yet
// computed for the current data.
bool results_outdated(const EngineState& state);

// Beep (when sounds are on) and the stale-result text in an OK box.
void report_outdated_results(const EngineState& state, const LanguageTexts& texts, Notifier& notifier);

// True when the table has a selection; otherwise a beep (when sounds are on)
// and message 71 in a warning box titled `window_caption`. The copy and the
// file of a table take only what the user selected.
bool check_table_selection(const std::string& selected_text, const std::string& window_caption, bool beep_on,
                           const LanguageTexts& texts, Notifier& notifier);

// Nothing selected: as check_table_selection, and no dialog. Otherwise the save dialog for text
// files (with a description box) at base folder + "data/*.txt", then the file:
// the description between two lines of "+" and the selected text. A failed
// write has been reported. True when written.
bool save_table_as_text(FileDialogContext& dialog, const std::string& base_folder, const std::string& selected_text,
                        const std::string& window_caption);

// The save dialog for pictures (BMP, or PNG beside it) at base folder +
// "data/*.bmp", without a description box: the chosen path, or nullopt when
// cancelled.
std::optional<std::string> choose_picture_file(FileDialogContext& dialog, const std::string& base_folder);

}  // namespace dravenhol
