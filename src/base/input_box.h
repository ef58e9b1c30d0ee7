// The program's own input box as the core asks for it: a prompt, a title, the
// text offered and the mode; the answer is the text and a result code.
#pragma once

#include <functional>
#include <string>

namespace dravenhol {

enum InputBoxMode : int {
  kInputBoxLine = 0,             // one line
  kInputBoxLineWithStop = 1,     // one line and the cancel-printing button
  kInputBoxLarge = 2,            // a large box of several lines
};

// The result code of the cancel-printing button.
inline constexpr int kInputBoxStopPrinting = -1;

struct InputBoxAnswer {
  std::string text;  // the default, unchanged, after the cancel-printing button
  int code = 0;      // the mode, or kInputBoxStopPrinting
};

using ShowInputBox = std::function<InputBoxAnswer(const std::string& prompt, const std::string& title,
                                                  const std::string& default_text, int mode)>;

}  // namespace dravenhol
