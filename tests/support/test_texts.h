// Language texts for tests: every message n reads "<msg n>", output label n
// "<txt n>" and run remark k "<fwarn k>", so that tests see which text was used.
#pragma once

#include <string>

#include "shell/language.h"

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

}  // namespace dravenhol::test
