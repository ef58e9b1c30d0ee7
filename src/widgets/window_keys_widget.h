// The keys every child window of the main window shares, seen before the
// control that has the focus: Alt+Page Up to the main window, Alt+F4 the exit,
// Shift+F4/F5/F12 the window layouts 1 to 3, Ctrl+O the additional load data,
// and Ctrl+A, E, G, L, M and R, which belong to the main window's menus and
// never to a control, but for Ctrl+A in a text box: its select-all. Ctrl+Alt+P
// and Ctrl+Alt+C print or copy a picture of the window: one filter on the
// application sees them in every window.
#pragma once

#include <QImage>
#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace dravenhol {

struct WindowKeyHooks {
  std::function<void()> focus_main_window;
  std::function<void()> exit_program;
  std::function<void(int layout)> set_window_layout;
  std::function<void()> additional_load_data;  // Ctrl+O
};

class WindowKeys : public QObject {
 public:
  // Watches the window and every control in it, also those added later.
  // `save_key_to_main`: Ctrl+S gives the main window the focus (a window
  // whose own menu holds Ctrl+S leaves it to that menu).
  WindowKeys(QWidget* window, bool save_key_to_main);

  WindowKeyHooks hooks;
  // The window's own keys, asked after the shared ones; true when taken.
  std::function<bool(QWidget* target, QKeyEvent* event)> own_keys;

  // The shared keys alone: true when the key was one of them (its hook, when
  // set, has run). Also for a key the window receives itself.
  bool handle(const QKeyEvent& event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watch(QObject* object);
  QWidget* window_;
  bool save_key_to_main_;
};

// Ctrl+A, E, G, L, M and R: the main window's menu keys.
bool is_main_window_menu_key(const QKeyEvent& event);

// The window that prints and copies itself by key for a key's receiver: the
// nearest of the windows the keys belong to (by object name); null for others.
QWidget* print_key_window(QWidget* receiver);

// A picture of the window with its frame and caption: a window inside the
// main window with the frame drawn there, a window of its own as the screen
// shows it (its inside alone where the screen cannot be read).
QImage capture_window(QWidget& window);

// Ctrl+Alt+P prints the window's picture fitted to the page (print_picture),
// Ctrl+Alt+C puts it on the clipboard; only with exactly Ctrl and Alt. True
// when the key was one of the two.
bool handle_print_hotkey(QWidget& window, const QKeyEvent& event,
                         const std::function<void(const QImage&)>& print_picture);

// The filter on the application that gives every such window the two keys.
class PrintHotkeys : public QObject {
 public:
  explicit PrintHotkeys(QObject* parent = nullptr);
  ~PrintHotkeys() override;
  // Prints a picture fitted to the page, after nothing else; unset while
  // printing is not there (Ctrl+Alt+P then does nothing).
  std::function<void(const QImage&)> print_picture;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace dravenhol
