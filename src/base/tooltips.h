// Tooltip texts and the rules of the tip window, without the window: where a
// text is read from and how its pieces join, how it is cut for storing, how it
// wraps, how long it stays, and what one tick of the pointer poller does.
//
// A tip file is an INI file: one section per language (the language file's own
// name), one key per control (the control's tip key). "¬" in a text breaks
// the line; a value ending in "_" continues under the key followed by 1, 2 ...
// Edited texts go to the user's own copy of the tip file, which is read before
// the tip file in use, so that a shipped file is never written; a key neither
// holds is read from the shipped tip files (base/language_sources.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_dialog_request.h"
#include "base/ini.h"
#include "base/language_sources.h"

namespace dravenhol {

class LanguageTexts;

// The messages of the language file that the tooltips show.
namespace tip_message {
inline constexpr int missing_start = 990;  // "No tip - error in "
inline constexpr int missing_end = 991;    // " language tip file"
inline constexpr int edit_prompt = 992;    // "Enter the tooltip text:"
inline constexpr int file_filter = 993;    // "Tips (*.tip)|*.tip"
}  // namespace tip_message

// Pieces the program writes hold at most this many characters before the "_"
// (one more when the next character is a blank, which stays with the piece).
inline constexpr int kTipPieceLength = 250;
// A chain longer than this is a broken file, not a tip: reading stops there.
inline constexpr int kTipMaxPieces = 64;

// Where the tips of the current language are read and written.
struct TipSource {
  std::filesystem::path file;       // the tip file in use (shipped or chosen)
  std::filesystem::path user_copy;  // the user's own copy: read first, the only one written
  std::string section;              // the language's name
  std::vector<TipFile> shipped;     // read last, for a key neither of the two holds
};

// The user's copy of a tip file: its file name in the user's own tip folder.
// Empty when there is no such folder or the tip file has no name.
std::filesystem::path user_tip_file(const std::filesystem::path& tip_file, const std::filesystem::path& user_folder);

// What a control without a text shows: "?" while tips are edited, else the
// language file's "No tip - error in " + language + " language tip file"
// (these words themselves when the language file lacks them). Never a key.
std::string missing_tip_text(const LanguageTexts& texts, std::string_view language_name, bool edit_mode);

// The text of a tip key, pieces joined, "¬" kept, not wrapped. The chain is
// read from the user's copy when that holds the key, else from the tip file,
// else from the shipped tip files in their order. Missing, empty or
// unreadable in all: missing_tip_text.
std::string read_tip_text(const TipSource& source, std::string_view key, const LanguageTexts& texts,
                          bool edit_mode);

// The key of piece n (0 the key itself, then key1, key2 ...).
std::string tip_piece_key(std::string_view key, int n);

// A text as it is stored: line breaks (CR LF, CR, LF) as "¬", cut into pieces
// that end in "_" but the last. A "_" at the end of the text itself would
// continue it into whatever follows in the file, so it is dropped.
std::vector<std::string> tip_pieces(std::string_view text);

// Writes the pieces of text under key, key1, key2 ... into the user's copy
// (never into source.file), creating the copy and its folder as needed. A
// piece with blanks at an end or enclosed in quotes is stored so that it
// reads back as it is. A text holding a control character that a tip file
// cannot keep (a line break is stored as "¬") is refused whole, naming the
// character, and nothing is written. An empty text leaves the control to the
// tip file's text again.
IniWriteResult store_tip_text(const TipSource& source, std::string_view key, std::string_view text);

// The tip editor's answer: stored when it differs from the text offered.
// The editor's box has no Cancel and gives back what it offered, so leaving
// it so writes nothing.
IniWriteResult store_edited_tip_text(const TipSource& source, std::string_view key, std::string_view offered,
                                     std::string_view answer);

// The tip text as the editor offers it: every "¬" a CR LF.
std::string tip_edit_proposal(std::string_view tip_text);

// Width of a text in twips, as the tip window measures it.
using TextWidth = std::function<double(std::string_view text)>;

// The text wrapped to a width in twips (at least 160; 98 % of it is used):
// lines break at the last blank that fits and at each "¬", a word wider than
// a line is cut with "_" at the break, and every line after the first begins
// with one blank. Lines end in CR LF.
std::string wrap_text_to_width(std::string_view text, double width_twips, const TextWidth& width_of);

// How long a tip stays without pointer movement: 1 s for 18 characters, plus
// the base time.
double tip_display_seconds(std::string_view tip_text, double base_time_s);

// The pointer poller's memory between ticks.
struct TipPollState {
  double last_move_time_s = 0.0;
  std::uintptr_t last_window = 0;  // the control under the pointer at the last new-window tick
  bool shown = false;              // the tip was visible after that tick
  int last_x = 0;
  int last_y = 0;
};

// What a tick sees.
struct TipPollInput {
  bool input_box_visible = false;
  bool tips_on = true;
  bool has_active_window = true;
  int x = 0;
  int y = 0;
  std::uintptr_t window = 0;      // the control under the pointer (0 none)
  bool on_tip_window = false;     // the pointer is over the tip window itself
  bool tip_visible = false;
  double now_s = 0.0;
  double display_limit_s = 0.0;   // tip_display_seconds of the last text read
};

enum class TipPollAction {
  none,
  hide,        // hide the tip window
  show,        // read the tip of the control under the pointer and show it (hidden when it has none)
};

struct TipPollResult {
  TipPollAction action = TipPollAction::none;
  int interval_ms = 0;       // the timer's next interval; 0 leaves it
  bool new_window = false;   // a show for a control just entered: set state.shown afterwards
};

inline constexpr int kTipIdleIntervalMs = 1000;
inline constexpr int kTipPendingIntervalMs = 50;

// One tick of the poller. After a show for a new window the caller sets
// state.shown to whether the tip window is now visible; a show of a control
// without a text hides the window and sets the interval to 1000 ms.
TipPollResult poll_tip(TipPollState& state, const TipPollInput& in);

// choose_tips_file: the program's own file dialog, starting at the tip file
// in use (else lan/*.tip of the base folder), until an existing tip file is
// chosen or the dialog is cancelled. True when one was chosen; tip_file is
// then that file.
bool choose_tips_file(std::string& tip_file, const std::string& base_folder, const std::string& program_title,
                      FileDialogContext& dialog);

}  // namespace dravenhol
