/*
 * Reads, stores and lays out tooltip texts, and decides what each tick of the tip poller does. A
 * tip's text is a chain of INI values that read_chain joins. read_tip_text tries the user's copy,
 * then the tip file in use, then the shipped files, and falls back to missing_tip_text. Storing
 * goes the other way: tip_pieces encodes line breaks and cuts the text, and store_tip_text checks
 * every piece before it writes any of them into the user's copy. wrap_text_to_width and
 * tip_display_seconds shape a text for display, and poll_tip keeps its memory between ticks in a
 * TipPollState owned by the caller.
 */
#include "base/tooltips.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "base/language.h"
#include "base/text_file.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"

namespace dravenhol {

namespace {

namespace fs = std::filesystem;

// The mark as UTF-8 bytes is used for replacing in byte strings; kLineBreakChar is the same
// character for the decoded text that wrap_text_to_width walks.
constexpr std::string_view kLineBreakMark = "\xC2\xAC";  // "¬"
constexpr char32_t kLineBreakChar = U'\u00AC';

// An empty message counts as missing, so a language file with a blank entry also gets the fallback
// words.
std::string message_or(const LanguageTexts& texts, int n, std::string_view fallback) {
  std::string text = texts.message(n);
  return text.empty() ? std::string(fallback) : text;
}

// The error_code overload keeps a missing or unreadable path from throwing, and an empty path is
// refused before the file system is asked.
bool is_file(const fs::path& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

// The chain of key in one file: each piece trimmed, its final "_" removed
// and the next piece read; it ends at a piece without "_" or a missing one.
std::string read_chain(const IniReader& file, std::string_view section, std::string_view key) {
  std::string joined;
  // Example: k = "abc_" and k1 = "def" join to "abcdef", while a missing k1 stops at "abc" because
  // its last byte is then not "_". At most kTipMaxPieces values are read, so a chain whose values
  // all end in "_" still ends.
  for (int n = 0; n < kTipMaxPieces; ++n) {
    joined += file.value(section, tip_piece_key(key, n));
    if (joined.empty() || joined.back() != '_') break;
    joined.pop_back();
  }
  return joined;
}

}  // namespace

// Only the file name is kept: a tip file .../lan/x.tip with user folder U gives U/x.tip.
fs::path user_tip_file(const fs::path& tip_file, const fs::path& user_folder) {
  if (user_folder.empty() || !tip_file.has_filename()) return {};
  return user_folder / tip_file.filename();
}

std::string missing_tip_text(const LanguageTexts& texts, std::string_view language_name, bool edit_mode) {
  // In edit mode the short mark stands where the editor will type the real text.
  if (edit_mode) return "?";
  return message_or(texts, tip_message::missing_start, "No tip - error in ") + std::string(language_name) +
         message_or(texts, tip_message::missing_end, " language tip file");
}

std::string read_tip_text(const TipSource& source, std::string_view key, const LanguageTexts& texts,
                          bool edit_mode) {
  std::string text;
  if (!key.empty()) {
    // The user's own text wins, whole: its pieces never mix with the shipped ones.
    if (source.user_copy != source.file && is_file(source.user_copy)) {
      text = read_chain(IniReader(source.user_copy), source.section, key);
    }
    // Each later source is tried only while text is still empty, so an empty value in one file
    // falls through to the next. A user copy that is the tip file itself was skipped above, so
    // that file is read only once, here.
    if (text.empty() && is_file(source.file)) text = read_chain(IniReader(source.file), source.section, key);
    for (const TipFile& shipped : source.shipped) {
      if (!text.empty()) break;
      text = read_chain(IniReader(shipped.file), shipped.section, key);
    }
  }
  // An empty key reads nothing and also ends up with the missing text.
  return text.empty() ? missing_tip_text(texts, source.section, edit_mode) : text;
}

std::string tip_piece_key(std::string_view key, int n) {
  std::string k(key);
  if (n > 0) k += std::to_string(n);
  return k;
}

std::vector<std::string> tip_pieces(std::string_view text) {
  // Stripping every trailing "_" keeps the last piece from ending in one, which read_chain would
  // take as a continuation.
  std::string stored = encode_line_breaks(text);
  while (!stored.empty() && stored.back() == '_') stored.pop_back();
  // Each piece but the last gets the "_" suffix, and read_chain removes it again when joining.
  std::vector<std::string> pieces = split_text(stored, "", "_", kTipPieceLength);
  pieces.erase(pieces.begin());  // split_text leaves index 0 empty
  return pieces;
}

IniWriteResult store_tip_text(const TipSource& source, std::string_view key, std::string_view text) {
  IniWriteResult result;
  // Writing is refused when there is no user copy or when it is the tip file in use, so that file
  // is never changed.
  if (source.user_copy.empty() || source.user_copy == source.file) {
    result.status = IniWriteStatus::not_written;
    result.problem = make_problem(source.user_copy, file_reason::cannot_open);
    return result;
  }
  // The last piece has no "_", so read_chain never reaches higher-numbered pieces left over from
  // an older, longer text.
  const std::vector<std::string> pieces = tip_pieces(text);
  // Whole or not at all: a piece left out would end the text early or join
  // it to a piece of an older text.
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (std::optional<IniRefusal> refusal =
            ini_entry_refusal(source.section, tip_piece_key(key, static_cast<int>(i)), pieces[i])) {
      result.status = IniWriteStatus::refused;
      result.refusals.push_back(std::move(*refusal));
      return result;
    }
  }
  std::error_code ec;
  // The folder is created before the writer opens the copy; a folder that already exists is not an
  // error.
  fs::create_directories(source.user_copy.parent_path(), ec);
  if (ec) {
    result.status = IniWriteStatus::not_written;
    result.problem = make_problem(source.user_copy.parent_path(), file_reason::folder_missing, ec.message());
    return result;
  }
  // The pieces are set in the writer first and reach the file together only through commit, whose
  // result is returned.
  IniWriter writer(source.user_copy);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    writer.set(source.section, tip_piece_key(key, static_cast<int>(i)), ini_kept_value(pieces[i]));
  }
  return writer.commit();
}

IniWriteResult store_edited_tip_text(const TipSource& source, std::string_view key, std::string_view offered,
                                     std::string_view answer) {
  // An unchanged answer returns a default result without touching the file.
  if (answer == offered) return {};
  return store_tip_text(source, key, answer);
}

std::string tip_edit_proposal(std::string_view tip_text) { return replace_all(tip_text, kLineBreakMark, "\r\n"); }

std::string wrap_text_to_width(std::string_view text, double width_twips, const TextWidth& width_of) {
  // Example: a width of 100 twips is raised to 160, of which 156.8 are used; a width of 5000 gives
  // 4900.
  const double usable = std::max(width_twips, 160.0) * 0.98;
  const std::u32string all = decode_utf8(text);
  std::u32string_view rest = all;
  std::string result;
  // Measures the UTF-8 form of a prefix; the loop below measures each growing prefix of the rest
  // until one overflows.
  const auto width = [&](std::u32string_view part) { return width_of(encode_utf8(part)); };
  const auto line = [&](std::u32string_view part, std::string_view mark) {
    result += encode_utf8(part);
    result += mark;
    // Every break adds CR LF and one blank, so each following line starts with a blank.
    result += "\r\n ";
  };
  while (!rest.empty()) {
    std::size_t blank = std::u32string_view::npos;  // index of the last blank seen
    bool broke = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
      const char32_t c = rest[i];
      if (c == kLineBreakChar) {
        line(rest.substr(0, i), "");
        rest.remove_prefix(i + 1);
        broke = true;
        break;
      }
      if (c == U' ') blank = i;
      if (width(rest.substr(0, i + 1)) <= usable) continue;
      // A blank at index 0 is not used as a break point, because breaking there would give an
      // empty line; the word is cut instead.
      if (blank != std::u32string_view::npos && blank > 0) {
        // Break at the last blank; the blank itself is dropped.
        line(rest.substr(0, blank), "");
        rest.remove_prefix(blank + 1);
      } else {
        // A word wider than the line: cut it, at least one character a line.
        const std::size_t take = std::max<std::size_t>(i, 1);
        // This happens only when i is 0 and a single character is left: the loop is left with
        // broke false, and that character is appended as it is.
        if (take == rest.size()) break;  // a last character too wide for any line
        line(rest.substr(0, take), "_");
        rest.remove_prefix(take);
      }
      broke = true;
      break;
    }
    // There was no overflow and no mark, so the rest fits and ends the text without a line break.
    if (!broke) {
      result += encode_utf8(rest);
      break;
    }
  }
  return result;
}

double tip_display_seconds(std::string_view tip_text, double base_time_s) {
  // Example: 36 characters with a base of 2 s stay 36 / 18 + 2 = 4 s.
  return static_cast<double>(utf8_length(tip_text)) / 18.0 + base_time_s;
}

TipPollResult poll_tip(TipPollState& state, const TipPollInput& in) {
  TipPollResult result;
  // While an input box is shown, the tick does nothing and leaves the timer as it is.
  if (in.input_box_visible) return result;
  if (!in.tips_on) {
    if (in.tip_visible) result.action = TipPollAction::hide;
    return result;
  }
  if (!in.has_active_window) {
    if (in.tip_visible) {
      result.action = TipPollAction::hide;
      result.interval_ms = kTipIdleIntervalMs;
    }
    return result;
  }
  // The move time changes only when the position changes, so standing still lets now_s pull away
  // from it until the last check below hides the tip.
  const bool moved = in.x != state.last_x || in.y != state.last_y;
  if (moved) {
    state.last_x = in.x;
    state.last_y = in.y;
    state.last_move_time_s = in.now_s;
  }
  if (in.window != state.last_window) {
    if (in.tip_visible) {
      // Hidden first; the next tick, still on a new window, shows the new tip.
      result.action = TipPollAction::hide;
      result.interval_ms = kTipIdleIntervalMs;
      return result;
    }
    result.interval_ms = kTipPendingIntervalMs;
    // Entering the tip window itself hides the tip instead of showing one. Only a real control
    // gets new_window, which tells the caller to record state.shown.
    result.action = in.on_tip_window ? TipPollAction::hide : TipPollAction::show;
    result.new_window = !in.on_tip_window;
    state.last_window = in.window;
    return result;
  }
  // A tip that was hidden for timing out comes back once the pointer moves again over the same
  // control, but only if it was showing after that control was entered.
  if (!in.tip_visible && state.shown && moved) {
    result.action = TipPollAction::show;
    return result;
  }
  // Example: with a limit of 4 s and a last move at 10 s, the first tick after 14 s without
  // movement hides the tip.
  if (in.tip_visible && !moved && in.now_s - state.last_move_time_s > in.display_limit_s) {
    result.action = TipPollAction::hide;
  }
  return result;
}

bool choose_tips_file(std::string& tip_file, const std::string& base_folder, const std::string& program_title,
                      FileDialogContext& dialog) {
  const LanguageTexts& texts = dialog.env.texts;
  FileDialogCommand command;
  // The third of the dialog titles, joined to the program title by join_title.
  command.title = join_title(program_title, texts.file_dialog_titles[2]);
  command.filter = message_or(texts, tip_message::file_filter, "Tips (*.tip)|*.tip");
  command.comment_label = texts.bullet_folder_prompt_text;
  // base_folder is joined without a separator, so it is expected to end in one.
  command.start_path = tip_file.empty() ? base_folder + "lan/*.tip" : tip_file;
  const FileDialogOutcome outcome =
      run_open_file_dialog(dialog.request, command, OpenChecks::exists, dialog.window, dialog.env);
  // tip_file keeps its old value when the dialog is cancelled.
  if (outcome.accepted) tip_file = outcome.path;
  return outcome.accepted;
}

}  // namespace dravenhol
