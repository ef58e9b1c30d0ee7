/*
 * Implements the recording notifier members that need more than one line. Messages are logged and
 * answered from a queue, focus and text writes are logged, and text lookups search the log
 * backwards.
 */
#include "recording_notifier.h"

namespace dravenhol::test {

MessageAnswer RecordingNotifier::message(const MessageRequest& request) {
  messages.push_back({request.title, request.text, request.icon, request.buttons, request.default_no});
  if (request.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  // Ok-only boxes were answered above. With no queued answer, OkCancel gets Ok and any other
  // question gets Yes.
  if (answers.empty()) return request.buttons == MessageButtons::OkCancel ? MessageAnswer::Ok : MessageAnswer::Yes;
  const MessageAnswer answer = answers.front();
  answers.pop_front();
  return answer;
}

void RecordingNotifier::focus(Window window, std::string_view control) {
  focus_requests.emplace_back(control);
  last_focus_window = window;
}

void RecordingNotifier::set_text(Window, std::string_view control, std::string_view text) {
  texts.emplace_back(std::string(control), std::string(text));
}

std::string RecordingNotifier::text_of(std::string_view control) const {
  for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
    if (it->first == control) return it->second;
  }
  return "<unset>";
}

}  // namespace dravenhol::test
