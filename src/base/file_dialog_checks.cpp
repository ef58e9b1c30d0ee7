// Named so that the build keeps it in the Qt-free core (a name ending in
// "_dialog" would put it with the windows).
#include "base/file_dialog_request.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "base/language.h"
#include "base/notifier.h"
#include "base/paths.h"
#include "base/text_file.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

// Tried in this order; the first one found in a name is the one reported.
constexpr std::u32string_view kForbiddenNameCharacters = U"?*;:='^\u00B0><|\\/%";

constexpr std::size_t kMaxFileNameLength = 255;

void show_box(const FileCheckEnv& env, std::string title, std::string text, MessageIcon icon) {
  MessageRequest request;
  request.title = std::move(title);
  request.text = std::move(text);
  request.icon = icon;
  env.notifier.message(request);
}

// A check's report: a beep when sound is on, then the warning.
void warn(const FileCheckEnv& env, std::string title, std::string text) {
  if (env.beep_on) env.notifier.beep();
  show_box(env, std::move(title), std::move(text), MessageIcon::Exclamation);
}

std::string file_box_title(const FileCheckEnv& env) { return join_title(env.program_title, env.texts.message(87)); }

bool same_name(std::string_view a, std::string_view b) { return lower_case_text(a) == lower_case_text(b); }

// The folder a path's name is looked up in: "/" for a name right under the
// root, "" (the current folder) for a path without separator.
std::string folder_to_list(std::string_view path) {
  std::string folder = get_folder_part(path);
  if (folder.empty() && !path.empty() && is_path_separator(path.front())) folder = "/";
  return folder;
}

enum class Lookup { found, missing, unreadable };

// The file exists when the first name the folder lists for the path's name
// (a pattern applied) is that name, letter case aside; so a pattern never
// counts as a file.
Lookup look_up_file(std::string_view path) {
  const std::string name = get_file_name_part(path);
  if (name.empty()) return Lookup::missing;
  const std::optional<std::vector<std::string>> names = folder_file_names(folder_to_list(path), name);
  if (!names) return Lookup::unreadable;
  return !names->empty() && same_name(names->front(), name) ? Lookup::found : Lookup::missing;
}

bool folder_exists(std::string_view path) {
  std::string folder = to_platform_path(folder_to_list(path));
  if (folder.empty()) folder = ".";
  std::error_code ec;
  return fs::is_directory(folder, ec);
}

bool is_read_only(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (ec || !fs::is_regular_file(status)) return false;
  return (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

// Opening for reading is refused with "permission denied" (another program
// holds the file, or it may not be read).
bool read_access_denied(const fs::path& file) {
  errno = 0;
  std::FILE* handle = std::fopen(file.c_str(), "rb");
  if (handle != nullptr) {
    std::fclose(handle);
    return false;
  }
  return errno == EACCES || errno == EPERM;
}

// Whether the dialog served the request: it leaves the mode at OK or cancelled.
bool dialog_closed(const FileDialogRequest& request) {
  return request.mode == file_dialog_mode::accepted || request.mode == file_dialog_mode::cancelled;
}

void fill_request(FileDialogRequest& request, const FileDialogCommand& command) {
  request.title = command.title;
  request.filter = command.filter;
  request.filter_index = 1;
  request.comment_label = command.comment_label;
  request.purpose = command.purpose;
}

// Shows the dialog once for the command. False when the user cancelled, or
// when no dialog could be shown (a dialog that did not run leaves no path to
// check, and asking again would only fail again).
bool show_once(FileDialogRequest& request, int mode, const FileDialogCommand& command,
               const FileDialogWindow& window, const FileCheckEnv& env) {
  request.mode = mode;
  request.start_path = command.start_path;
  request.path.clear();
  show_file_dialog(request, window, env);
  return dialog_closed(request) && request.mode != file_dialog_mode::cancelled;
}

FileDialogOutcome finish(FileDialogRequest& request, bool accepted) {
  FileDialogOutcome outcome;
  outcome.accepted = accepted;
  if (accepted) outcome.path = request.path;
  outcome.comment = request.comment;
  request.make_idle();
  return outcome;
}

}  // namespace

void show_file_dialog(FileDialogRequest& request, const FileDialogWindow& window, const FileCheckEnv& env) {
  if (request.mode != file_dialog_mode::open && request.mode != file_dialog_mode::save) {
    show_box(env, std::string(kProductName), env.texts.message(105), MessageIcon::Critical);
    return;
  }
  if (!window) return;  // nothing to show it with: the request stays as it was
  const FileDialogRequest as_set = request;
  try {
    window(request);
  } catch (const std::bad_alloc&) {
    request = as_set;
    show_box(env, std::string(kProductName), env.texts.out_of_memory_text, MessageIcon::None);
  }
}

bool check_file_exists(std::string_view path, const FileCheckEnv& env) {
  if (look_up_file(path) == Lookup::found) return true;
  warn(env, file_box_title(env), env.texts.message(86) + "\n" + std::string(path));
  return false;
}

bool check_save_file_name(std::string_view path, std::string_view default_extension, const FileCheckEnv& env) {
  if (!folder_exists(path)) {
    warn(env, file_box_title(env), env.texts.message(95) + "\n" + get_folder_part(path));
    return false;
  }
  const std::string name = get_file_name_part(path);
  const std::u32string characters = decode_utf8(name);
  for (char32_t forbidden : kForbiddenNameCharacters) {
    if (characters.find(forbidden) == std::u32string::npos) continue;
    warn(env, file_box_title(env),
         env.texts.message(88) + "\n" + encode_utf8(std::u32string(1, forbidden)) + "\n" + env.texts.message(89) +
             "\n" + name);
    return false;
  }
  if (name.empty()) {
    warn(env, file_box_title(env), env.texts.message(91));
    return false;
  }
  // The name as the dialog completes it, for the length test only.
  std::string tested = name;
  const std::string extension(default_extension);
  if (extension != ".*" && !lower_case_text(name).ends_with(lower_case_text(extension))) tested += extension;
  if (utf8_length(tested) <= kMaxFileNameLength && !tested.starts_with('.')) return true;
  warn(env, file_box_title(env), env.texts.message(94) + "\n>> " + tested + " <<");
  return false;
}

OverwriteVerdict confirm_overwrite(std::string_view path, const FileCheckEnv& env) {
  const Lookup lookup = look_up_file(path);
  if (lookup == Lookup::missing) {
    return check_file_writable(path, env) ? OverwriteVerdict::new_file : OverwriteVerdict::refused;
  }
  if (env.beep_on) env.notifier.beep();
  if (lookup == Lookup::unreadable) {
    show_box(env, env.program_title, env.texts.message(95), MessageIcon::Exclamation);
    return OverwriteVerdict::refused;
  }
  MessageRequest question;
  question.title = file_box_title(env);
  question.text =
      get_file_name_part(path) + "\r\n" + env.texts.message(96) + "\n" + env.texts.message(97);
  question.icon = MessageIcon::Question;
  question.buttons = MessageButtons::YesNo;
  question.default_no = true;
  if (env.notifier.message(question) != MessageAnswer::Yes) return OverwriteVerdict::refused;
  return check_file_writable(path, env) ? OverwriteVerdict::replace : OverwriteVerdict::refused;
}

bool check_file_writable(std::string_view path, const FileCheckEnv& env) {
  const fs::path file = to_platform_path(path);
  if (is_read_only(file)) {
    warn(env, env.program_title,
         env.texts.message(98) + "\n" + std::string(path) + "\n" + env.texts.message(99));
    return false;
  }
  if (read_access_denied(file)) {
    warn(env, env.program_title, env.texts.message(100) + std::string(path) + "\n" + env.texts.message(101));
    return false;
  }
  return true;
}

std::function<bool(const std::string&)> file_writable_check(FileCheckEnv env) {
  return [env = std::move(env)](const std::string& path) { return check_file_writable(path, env); };
}

FileDialogOutcome run_open_file_dialog(FileDialogRequest& request, const FileDialogCommand& command,
                                       OpenChecks checks, const FileDialogWindow& window, const FileCheckEnv& env) {
  fill_request(request, command);
  request.comment.clear();
  while (show_once(request, file_dialog_mode::open, command, window, env)) {
    // Every check runs each time, so each problem is reported.
    bool passed = check_file_exists(request.path, env);
    if (checks == OpenChecks::exists_and_name) {
      passed = check_save_file_name(request.path, request.default_extension, env) && passed;
    }
    if (passed) return finish(request, true);
  }
  return finish(request, false);
}

FileDialogOutcome run_save_file_dialog(FileDialogRequest& request, const FileDialogCommand& command,
                                       const FileDialogWindow& window, const FileCheckEnv& env,
                                       const ExtraSaveCheck& refuse) {
  fill_request(request, command);
  request.comment = command.comment;
  while (show_once(request, file_dialog_mode::save, command, window, env)) {
    // Both every time and in this order: a name warning may be followed by the
    // overwrite question.
    const bool name_ok = check_save_file_name(request.path, request.default_extension, env);
    const bool may_write = confirm_overwrite(request.path, env) != OverwriteVerdict::refused;
    if (name_ok && may_write && !(refuse && refuse(request.path))) return finish(request, true);
  }
  return finish(request, false);
}

}  // namespace dravenhol
