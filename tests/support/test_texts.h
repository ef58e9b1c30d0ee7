// Language texts for tests: every message n reads "<msg n>", output label n
// "<txt n>" and run remark k "<fwarn k>", so that tests see which text was used.
#pragma once

#include <string>

#include "base/language.h"

namespace dravenhol::test {

class TaggedTexts : public LanguageTexts {
 public:
  TaggedTexts() {
    for (int k = 1; k <= 17; ++k) run_remark_texts[static_cast<std::size_t>(k - 1)] = "<fwarn" + std::to_string(k) + ">";
    error_title_suffix = " - Error";
    powder_label_text = "Powder";
    notice_banner_text = "<banner>";
    burnout_values_caption_text = "<fburn100>";
    burn95_values_caption_text = "<fburn95>";
  }
  std::string message(int n) const override { return "<msg" + std::to_string(n) + ">"; }
  std::string output(int n) const override { return "<txt" + std::to_string(n) + ">"; }
};

// File dialogs 1 to 13: the title " <flfdial n>" (with the leading blank the
// language file has) and the filter "<flffilt n>|pattern", so that tests see
// which dialog opened.
inline void tag_file_dialog_texts(LanguageTexts& texts, const std::string& pattern) {
  for (std::size_t n = 1; n <= texts.file_dialog_filters.size(); ++n) {
    texts.file_dialog_titles[n - 1] = " <flfdial" + std::to_string(n) + ">";
    texts.file_dialog_filters[n - 1] = "<flffilt" + std::to_string(n) + ">|" + pattern;
  }
}

}  // namespace dravenhol::test
