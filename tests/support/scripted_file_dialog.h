// The program's file dialog as the user works it: each showing takes the next
// answer (a file name typed into the request's start folder, with a
// description; or Cancel) and the request as it was shown is kept.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/file_dialog_request.h"

namespace dravenhol::test {

class ScriptedDialog {
 public:
  struct Answer {
    bool cancel = false;
    std::string path;
    std::string comment;
  };
  FileDialogWindow window() {
    return [this](FileDialogRequest& r) {
      shown.push_back(r);
      const Answer a = answers.empty() ? Answer{true, "", ""} : answers.front();
      if (!answers.empty()) answers.pop_front();
      r.start_path.clear();
      r.comment = a.cancel ? r.comment : a.comment;
      if (a.cancel) {
        r.mode = file_dialog_mode::cancelled;
        r.purpose = file_purpose::cancelled;
        r.path.clear();
      } else {
        r.mode = file_dialog_mode::accepted;
        r.path = a.path;
        r.default_extension = a.path.substr(a.path.rfind('.'));
      }
    };
  }
  std::deque<Answer> answers;
  std::vector<FileDialogRequest> shown;
};

}  // namespace dravenhol::test
