/*
 * Computes, without any window, what the file dialog shows; no function keeps state, so the window
 * calls them as the user acts. parse_filter_list turns the "description|pattern" filter into the
 * box entries and the entry chosen first. choose_filter takes one description to its pattern and
 * default extension, and that extension is what build_chosen_path later appends to a bare name.
 * start_place splits the start path into the folder to open and the name to propose, while
 * drive_of_folder picks the volume entry for a folder.
 */
#include "base/file_dialog_form.h"

#include "base/language.h"
#include "base/paths.h"
#include "base/text_file.h"
#include "base/text_helpers.h"

namespace dravenhol {

FilterList parse_filter_list(std::string_view filter, int number, const LanguageTexts& texts) {
  FilterList list;
  if (filter.empty()) {
    list.descriptions = {texts.all_files_filter_text, texts.text_files_filter_text};
  } else if (filter.find('|') == std::string_view::npos) {
    list.descriptions = {texts.text_files_filter_text, texts.all_files_filter_text};
  } else {
    // Pairs of description and pattern; a final "|" may be left out.
    std::size_t pos = 0;
    bool description = true;
    while (pos < filter.size()) {
      std::size_t bar = filter.find('|', pos);
      if (bar == std::string_view::npos) bar = filter.size();
      if (description) list.descriptions.emplace_back(filter.substr(pos, bar - pos));
      description = !description;
      pos = bar + 1;
    }
  }
  const int count = static_cast<int>(list.descriptions.size());
  // With two entries, number 2 gives index 1; numbers 0 or 3 fall back to index 0.
  list.chosen = number >= 1 && number <= count ? number - 1 : 0;
  return list;
}

std::string default_extension_of(std::string_view name) {
  // The first dot, not the last, so "*.tar.gz" gives ".tar.gz" and "*.*" gives ".*".
  const std::size_t dot = name.find('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

FilterChoice choose_filter(std::string_view description) {
  FilterChoice choice;
  if (const std::optional<std::string> pattern = get_filter_pattern(description)) {
    choice.pattern = *pattern;
    choice.default_extension = default_extension_of(*pattern);
  } else {
    // No default extension is set here, so the string stays empty.
    choice.pattern_missing = true;
  }
  return choice;
}

StartPlace start_place(std::string_view start_path) {
  if (start_path.empty()) return {};
  const std::string folder = get_folder_part(start_path);
  const std::string name = get_file_name_part(start_path);
  // Only when neither a folder nor a name can be split out of a text that does not start at a
  // separator is the whole text proposed as the name, in the current folder.
  if (folder.empty() && name.empty() && !is_path_separator(start_path.front())) {
    return {std::string(), std::string(start_path)};
  }
  return {folder + "/", name};
}

ChosenPath build_chosen_path(std::string_view folder, std::string_view name, std::string_view default_extension,
                             const LanguageTexts& texts, std::string_view program_title) {
  std::string base(folder);
  // Ensures a separator between folder and name: "data" and "x.bul" join as "data/x.bul", not
  // "datax.bul".
  if (base.empty() || !is_path_separator(base.back())) base += '/';

  ChosenPath out;
  // Every refusal leaves the same result: empty path, refused set, and an OK-only warning titled
  // with the program title.
  const auto refuse = [&](std::string text) {
    out.path.clear();
    out.refused = true;
    out.warning = MessageRequest{std::string(program_title), std::move(text), MessageIcon::Exclamation,
                                 MessageButtons::Ok};
    return out;
  };
  // Compared without letter case, so ".BUL" typed with default ".bul" is refused.
  if (lower_case_text(name) == lower_case_text(default_extension)) return refuse(texts.extension_only_text);

  // A full path typed into the name box names its own folder.
  const bool full_path = !name.empty() && is_path_separator(name.front());
  std::string path = full_path ? std::string(name) : base + std::string(name);
  // Only the last path component decides whether an extension is present: "old.d/run" still
  // becomes "old.d/run.bul".
  const std::size_t last_separator = name.find_last_of("/\\");
  const std::string_view file_name = last_separator == std::string_view::npos ? name : name.substr(last_separator + 1);
  const bool wildcard = default_extension.find_first_of("*?") != std::string_view::npos;
  if (file_name.find('.') == std::string_view::npos && !wildcard) path += default_extension;
  // Strictly below 256 characters as utf8_length counts them; the name box turns red at the same
  // limit below.
  if (utf8_length(path) < kMaxChosenPathLength) {
    out.path = std::move(path);
    return out;
  }
  return refuse(texts.path_too_long_text + ">> " + path + " <<");
}

Color name_box_text_color(std::string_view name) {
  return utf8_length(name) >= kMaxChosenPathLength ? kRed : kBlack;
}

int drive_of_folder(const std::vector<std::string>& roots, std::string_view folder) {
  int best = -1;
  std::size_t best_length = 0;
  for (std::size_t i = 0; i < roots.size(); ++i) {
    std::string_view root = roots[i];
    while (root.size() > 1 && is_path_separator(root.back())) root.remove_suffix(1);
    if (root.empty() || !folder.starts_with(root)) continue;
    // "/home/ann" holds "/home/ann/data" but not "/home/anna".
    const bool whole = folder.size() == root.size() || is_path_separator(root.back()) ||
                       is_path_separator(folder[root.size()]);
    // The longest matching root wins: for "/home/ann/data" with roots "/" and "/home/ann", the
    // second index is returned.
    if (whole && (best < 0 || root.size() > best_length)) {
      best = static_cast<int>(i);
      best_length = root.size();
    }
  }
  return best;
}

}  // namespace dravenhol
