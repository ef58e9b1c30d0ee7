// The program's own file dialog as the commands use it: one request block,
// filled by a command, shown modally by the window side, and the checks every
// chosen path goes through. Each check reports its problem itself (beep and
// message box through the notifier) and returns its verdict; a command shows
// the dialog again until the path passes or the user cancels.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace dravenhol {

class LanguageTexts;
class Notifier;

// The product's own name: the title of the boxes that speak for the program
// itself rather than for a command (a request without a mode, memory
// exhausted, a filter without a pattern, a failed text or picture save).
inline constexpr std::string_view kProductName = "Dravenhol";

// file_dialog_mode: in 1 open, 2 save; out -1 cancelled, 0 closed with OK.
namespace file_dialog_mode {
inline constexpr int cancelled = -1;  // also the idle value between commands
inline constexpr int accepted = 0;
inline constexpr int open = 1;
inline constexpr int save = 2;
}  // namespace file_dialog_mode

// file_dialog_purpose: the kind of file, which selects the description the
// open dialog shows for a clicked file.
namespace file_purpose {
inline constexpr int cancelled = -1;
inline constexpr int idle = 0;
inline constexpr int reference_curve = 1;
inline constexpr int vivacity_table = 2;  // the description kind; commands pass 2 for text tables too
inline constexpr int text_table = 2;
inline constexpr int bitmap = 3;
inline constexpr int load_file = 4;
inline constexpr int bullet_file = 5;
inline constexpr int cartridge_file = 6;
inline constexpr int powder_file = 7;
inline constexpr int design_data = 8;
inline constexpr int gun_file = 9;
}  // namespace file_purpose

// The one program-wide request (ProgramState::file_dialog). Paths use "/".
struct FileDialogRequest {
  int mode = file_dialog_mode::cancelled;
  std::string title;
  // Pairs of description and pattern separated by "|" ("Tips (*.tip)|*.tip").
  std::string filter;
  int filter_index = 1;
  // A file's full path, or a folder and a pattern; "" the current folder. The
  // dialog empties it when it closes.
  std::string start_path;
  // Label of the comment (description) box; "" hides the box and, when
  // opening, the description preview.
  std::string comment_label;
  // In (save): the description proposed, line breaks CR LF. Out: the box's text.
  std::string comment;
  int purpose = file_purpose::idle;
  std::string path;  // out: the chosen full path; "" after Cancel or a refused name
  // Out: the pattern of the filter chosen last from its first "." (".bul";
  // ".*" for "*.*"); kept until the next dialog sets it.
  std::string default_extension;

  // Back to idle: mode -1, purpose 0.
  void make_idle() {
    mode = file_dialog_mode::cancelled;
    purpose = file_purpose::idle;
  }
};

// The modal window that serves a request (the window side builds it; tests
// script it). It returns when the dialog was closed by OK or Cancel.
using FileDialogWindow = std::function<void(FileDialogRequest& request)>;

// What the checks need to report: the windows, the language texts, the
// program's title for the box captions and the sound switch.
struct FileCheckEnv {
  Notifier& notifier;
  const LanguageTexts& texts;
  std::string program_title;
  bool beep_on = true;
};

// show_file_dialog: a request that is neither open nor save is refused with
// message 105; otherwise the window serves it. When the window runs out of
// memory the out-of-memory text is shown and the request stays as it was set
// (its mode still open or save, which tells the loops that no dialog ran).
// Without a window nothing is shown and the request stays as it was.
void show_file_dialog(FileDialogRequest& request, const FileDialogWindow& window, const FileCheckEnv& env);

// The file exists (its name compared without regard to letter case, so a
// pattern never counts); otherwise message 86 and the path, and false.
bool check_file_exists(std::string_view path, const FileCheckEnv& env);

// The folder exists, the name holds none of "?*;:='^°><|\/%", is not empty,
// and with the default extension appended (unless it is ".*" or already
// there) has at most 255 characters and does not begin with "."; the first
// failing rule is reported and gives false.
bool check_save_file_name(std::string_view path, std::string_view default_extension, const FileCheckEnv& env);

enum class OverwriteVerdict {
  refused,   // the user said No, or the file cannot be written (reported)
  new_file,  // no such file yet
  replace,   // the file exists, the user agreed and it may be written
};
// Asks before an existing file is replaced (No is the default button).
OverwriteVerdict confirm_overwrite(std::string_view path, const FileCheckEnv& env);

// A read-only file (messages 98, 99) or one another program holds open
// (messages 100, 101) is reported and gives false; anything else, a missing
// file included, gives true.
bool check_file_writable(std::string_view path, const FileCheckEnv& env);
// The same check as the record saves take it, reporting through `env`.
std::function<bool(const std::string& path)> file_writable_check(FileCheckEnv env);

// One command's use of the dialog: what it fills into the request.
struct FileDialogCommand {
  std::string title;          // join_title of the program title and one of the dialog titles
  std::string filter;
  std::string comment_label;  // "" no description box
  std::string comment;        // save: the description proposed
  int purpose = file_purpose::idle;
  std::string start_path;
};

struct FileDialogOutcome {
  bool accepted = false;  // false: cancelled
  std::string path;
  std::string comment;    // the description box's text as the dialog closed
};

// Which checks an open command runs on the chosen path (both every time).
enum class OpenChecks { exists, exists_and_name };

// An open command's loop: dialog (open mode) and checks until the path passes
// or the user cancels. A dialog that could not be shown ends the loop as a
// cancel. The request is idle afterwards.
FileDialogOutcome run_open_file_dialog(FileDialogRequest& request, const FileDialogCommand& command,
                                       OpenChecks checks, const FileDialogWindow& window, const FileCheckEnv& env);

// Runs after the standard checks passed: true refuses the path (a reserved
// file name, say), having reported why.
using ExtraSaveCheck = std::function<bool(const std::string& path)>;

// A save command's loop: dialog (save mode), then check_save_file_name and
// confirm_overwrite (both every time, in this order) until the first passes
// and the second does not refuse, and `refuse` (when given) does not refuse;
// or until the user cancels (or no dialog could be shown). The description
// proposed is set once; each showing starts with the text the last one
// returned. The request is idle afterwards.
FileDialogOutcome run_save_file_dialog(FileDialogRequest& request, const FileDialogCommand& command,
                                       const FileDialogWindow& window, const FileCheckEnv& env,
                                       const ExtraSaveCheck& refuse = {});

// Everything a file command needs of the dialog: the request, the window and
// the report environment.
struct FileDialogContext {
  FileDialogRequest& request;
  const FileDialogWindow& window;
  FileCheckEnv env;
};

}  // namespace dravenhol
