// The texts of the current language file that the core needs. Empty until a
// language file is loaded; a missing text is the empty text, never an error.
#pragma once

#include <array>
#include <map>
#include <string>

namespace dravenhol {

class LanguageTexts {
 public:
  virtual ~LanguageTexts() = default;

  // Message n of section "messages" (key "msg" + n).
  virtual std::string message(int n) const {
    auto it = messages.find(n);
    return it == messages.end() ? std::string() : it->second;
  }
  // Output label n of section "fileout" (key "txt" + n).
  virtual std::string output(int n) const {
    auto it = outputs.find(n);
    return it == outputs.end() ? std::string() : it->second;
  }
  // Run remark k (key "fwarn" + k, 1..17).
  const std::string& run_remark(int k) const {
    static const std::string empty;
    if (k < 1 || k > static_cast<int>(run_remark_texts.size())) return empty;
    return run_remark_texts[static_cast<std::size_t>(k - 1)];
  }

  std::map<int, std::string> messages;
  std::map<int, std::string> outputs;
  std::array<std::string, 17> run_remark_texts{};
  std::string error_title_suffix;            // fehlEG
  std::string out_of_memory_text;            // outofmem
  std::string powder_label_text;             // fpow
  std::string notice_banner_text;            // warning0..6
  std::string burnout_values_caption_text;   // fburn100
  std::string burn95_values_caption_text;    // fburn95
  std::string unnamed_load_text;             // noname
};

}  // namespace dravenhol
