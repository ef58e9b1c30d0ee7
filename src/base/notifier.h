// What the core asks of the windows: message boxes, beeps, focus, showing and
// hiding windows and rewriting boxes. The widgets implement it; tests record it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dravenhol {

// Colours as the settings store them: &HBBGGRR.
using Color = std::uint32_t;
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;
inline constexpr Color kRed = 0x0000FF;
inline constexpr Color kYellow = 0x00FFFF;
inline constexpr Color kMagenta = 0xFF00FF;
inline constexpr Color kLightRed = 0x8080FF;
inline constexpr Color kGrey = 0xC0C0C0;

enum class Window { Main, Cartridge, Charge, Estimates, Results, Burning, QuickStart };

enum class MessageIcon { None, Information, Exclamation, Question, Critical };
enum class MessageButtons { Ok, YesNo, OkCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct MessageRequest {
  std::string title;
  std::string text;
  MessageIcon icon = MessageIcon::Exclamation;
  MessageButtons buttons = MessageButtons::Ok;
  // Yes/No: No is the default button (a question whose Yes replaces a file).
  bool default_no = false;
};

class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual MessageAnswer message(const MessageRequest& request) = 0;
  virtual void beep() {}
  virtual void focus(Window /*window*/, std::string_view /*control*/) {}
  virtual void show_window(Window /*window*/) {}
  // Neither minimised nor maximised.
  virtual void restore_window(Window /*window*/) {}
  virtual void hide_window(Window /*window*/) {}
  // A window that lies largely outside the screen comes back, centred.
  virtual void bring_on_screen(Window /*window*/) {}
  // Code fills a box: the window shows the text without treating it as a user edit.
  virtual void set_text(Window /*window*/, std::string_view /*control*/, std::string_view /*text*/) {}
  virtual void set_text_color(Window /*window*/, std::string_view /*control*/, Color /*color*/) {}
  virtual void select_all(Window /*window*/, std::string_view /*control*/) {}
  virtual void set_checked(Window /*window*/, std::string_view /*control*/, bool /*checked*/) {}
  virtual void set_read_only_look(Window /*window*/, std::string_view /*control*/, bool /*read_only*/) {}
  // Whether the control is enabled (a check puts the focus elsewhere when not).
  virtual bool enabled(Window /*window*/, std::string_view /*control*/) const { return true; }
  // The text the control shows; nullopt when there is no such control.
  virtual std::optional<std::string> text(Window /*window*/, std::string_view /*control*/) const {
    return std::nullopt;
  }
  // Whether the check box shows its check mark; false when there is no such control.
  virtual bool checked(Window /*window*/, std::string_view /*control*/) const { return false; }
  // The control's back colour as the window shows it.
  virtual Color back_color(Window /*window*/, std::string_view /*control*/) const { return kWhite; }
  virtual void set_background(Window /*window*/, Color /*color*/) {}
  // The results flag changed: the toolbar redraws its save and recoil buttons.
  virtual void results_valid_changed(bool /*valid*/) {}
  virtual void set_busy(bool /*busy*/) {}
};

// Answers every question with OK or Yes and shows nothing: batch tools.
class SilentNotifier : public Notifier {
 public:
  MessageAnswer message(const MessageRequest& request) override {
    return request.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;  // OK for OK/Cancel too
  }
};

}  // namespace dravenhol
