// The file a print-out writes when the program's printer prints to a file.
// Only the print dialog names that file, and it asks before it replaces one;
// a print-out that shows no print dialog (a window's picture by key, a table
// of the results window) must ask for its file itself, or it would write
// over the file the last dialog named without a word.
#pragma once

#include <optional>
#include <string>

namespace dravenhol {

struct FileDialogContext;

// The printer's output as a print-out is about to begin.
struct PrintOutput {
  bool to_file = false;              // the printer writes a file, not to a device
  std::string file;                  // that file ("/" separators)
  bool print_dialog_shown = false;   // this print-out's print dialog chose it
};

// The file the print-out may write: the printer's own when it prints to a
// device or when this print-out's print dialog chose the file. Otherwise the
// save dialog asks for the file, offering the last one, and asks before an
// existing file is replaced. nullopt when the user cancelled, or when there
// is no dialog to ask with (dialog nullptr): nothing is printed and nothing
// more is said.
std::optional<std::string> settle_print_file(const PrintOutput& output, FileDialogContext* dialog);

}  // namespace dravenhol
