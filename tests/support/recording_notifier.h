// A notifier that records what the core asked of the windows, in order.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/notifier.h"

namespace dravenhol::test {

// One message box as the core requested it, kept in request order in messages.
struct RecordedMessage {
  std::string title;
  std::string text;
  MessageIcon icon;
  MessageButtons buttons;
  bool default_no = false;
};

// A test double for the notifier. Each request from the core is appended to a public vector or
// counted, and each query answers from those records or fields, so a test can preset state by
// writing fields and can read back what happened.
class RecordingNotifier : public Notifier {
 public:
  MessageAnswer message(const MessageRequest& request) override;
  void beep() override { ++beeps; }
  void focus(Window window, std::string_view control) override;
  void show_window(Window window) override { shown.push_back(window); }
  void hide_window(Window window) override { hidden.push_back(window); }
  void restore_window(Window window) override { restored.push_back(window); }
  void set_busy(bool on) override { busy.push_back(on); }
  void set_text(Window window, std::string_view control, std::string_view text) override;
  void set_text_color(Window, std::string_view control, Color color) override {
    colors.push_back(std::string(control) + "=" + std::to_string(color));
  }
  void select_all(Window, std::string_view control) override { selected.emplace_back(control); }
  void set_checked(Window, std::string_view control, bool checked) override {
    checks.push_back(std::string(control) + (checked ? "=on" : "=off"));
  }
  void results_valid_changed(bool valid) override { results_flags.push_back(valid); }
  // Turns the "<unset>" marker of text_of into an empty optional, so a control that was never
  // written reads as absent.
  std::optional<std::string> text(Window, std::string_view control) const override {
    const std::string last = text_of(control);
    if (last == "<unset>") return std::nullopt;
    return last;
  }
  // The last state a check box was set to.
  bool checked(Window, std::string_view control) const override {
    // Check records are "name=on" or "name=off" strings. Scanning from the back finds the latest
    // one, and a box that was never set reads as unchecked.
    const std::string on = std::string(control) + "=on";
    const std::string off = std::string(control) + "=off";
    for (auto it = checks.rbegin(); it != checks.rend(); ++it) {
      if (*it == on) return true;
      if (*it == off) return false;
    }
    return false;
  }
  Color back_color(Window, std::string_view control) const override {
    // Only the control named "merker" has a settable back colour; every other control reports
    // white.
    return control == "merker" ? remarks_back : kWhite;
  }
  bool enabled(Window, std::string_view control) const override {
    // A control reports itself disabled only while its name is listed in disabled.
    for (const std::string& name : disabled) {
      if (name == control) return false;
    }
    return true;
  }

  // The last text written into a control, or "<unset>".
  std::string text_of(std::string_view control) const;

  std::vector<RecordedMessage> messages;
  std::deque<MessageAnswer> answers;  // answers to questions, Yes when empty
  int beeps = 0;
  std::vector<std::string> focus_requests;  // control names
  Window last_focus_window = Window::Main;
  std::vector<Window> shown;
  std::vector<Window> hidden;
  std::vector<Window> restored;
  std::vector<bool> busy;
  // Pairs of control name and text, in write order; text_of returns the latest match.
  std::vector<std::pair<std::string, std::string>> texts;
  std::vector<std::string> colors;
  std::vector<std::string> selected;
  std::vector<std::string> checks;
  std::vector<bool> results_flags;
  std::vector<std::string> disabled;  // controls that report themselves disabled
  Color remarks_back = kWhite;        // the back colour of the remarks box
};

}  // namespace dravenhol::test
