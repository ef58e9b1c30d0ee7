// The windows' side of the notifier: message boxes, beeps, focus, showing
// windows and rewriting their boxes, by the windows' and controls' own names.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string_view>

#include "base/notifier.h"

namespace dravenhol {

class WidgetNotifier : public Notifier {
 public:
  // The window that owns message boxes.
  explicit WidgetNotifier(QWidget* owner) : owner_(owner) {}

  // The widget that shows a window of the program (an MDI child's inner widget).
  void register_window(Window window, QWidget* widget) { windows_[window] = widget; }
  QWidget* window_widget(Window window) const;

  MessageAnswer message(const MessageRequest& request) override;
  void beep() override;
  void focus(Window window, std::string_view control) override;
  void show_window(Window window) override;
  void restore_window(Window window) override;
  void hide_window(Window window) override;
  void bring_on_screen(Window window) override;
  void set_text(Window window, std::string_view control, std::string_view text) override;
  void set_text_color(Window window, std::string_view control, Color color) override;
  void select_all(Window window, std::string_view control) override;
  void set_checked(Window window, std::string_view control, bool checked) override;
  void set_read_only_look(Window window, std::string_view control, bool read_only) override;
  bool enabled(Window window, std::string_view control) const override;
  Color back_color(Window window, std::string_view control) const override;
  std::optional<std::string> text(Window window, std::string_view control) const override;
  bool checked(Window window, std::string_view control) const override;
  void set_background(Window window, Color color) override;
  void results_valid_changed(bool valid) override;
  void set_busy(bool busy) override;

  // Called when the results flag changes (the toolbar redraws its buttons).
  std::function<void(bool)> on_results_valid;
  // A check mark of the main window's menu (its items are actions, not widgets).
  std::function<void(std::string_view item, bool checked)> on_menu_checked;

 private:
  QWidget* control(Window window, std::string_view name) const;
  QPointer<QWidget> owner_;
  std::map<Window, QPointer<QWidget>> windows_;
  bool busy_ = false;
};

// &HBBGGRR as stored, to a Qt colour.
QColor to_qcolor(Color color);

// Program text (UTF-8) to a Qt string.
QString qs(std::string_view text);

// The control `name` of `window` takes the focus, as after a refusal that
// names it; nothing for an empty or unknown name.
void focus_control(QWidget& window, std::string_view name);

}  // namespace dravenhol
