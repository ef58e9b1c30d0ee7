// Type-ahead for the component combo boxes: a typed beginning completes to
// the first entry that begins with it, the completed tail selected so that the
// next key replaces it. Alt+S switches it per combo box; the highlight back
// colour shows that it is on, and the choice is written under the combo box's
// name. Also: putting the mouse pointer onto a point of a control.
#pragma once

#include <QComboBox>
#include <functional>
#include <string>

#include "base/notifier.h"

class QLineEdit;
class QListWidget;

namespace dravenhol {

class TypeAheadCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit TypeAheadCombo(const QString& object_name, QWidget* parent = nullptr);

  // The back colour of a combo box with type-ahead on (the settings' highlight colour).
  void set_highlight_color(Color color) { highlight_color_ = color; }
  // Type-ahead is on while the back colour is not white.
  bool type_ahead_on() const { return back_color_ != kWhite; }
  // Code sets it (a window reading its settings key); nothing is written.
  void set_type_ahead(bool on);
  // Lists that always complete, without a toggle.
  void set_always_complete(bool always) { always_complete_ = always; }
  Color back_color() const { return back_color_; }

  // Writes the switch under the combo box's name: "-1" on, "0" off. A window
  // passes the settings file's write (section "startup").
  std::function<void(const std::string& key, const std::string& value)> write_setting;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void showPopup() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend void toggle_combo_type_ahead(TypeAheadCombo* combo, int key, Qt::KeyboardModifiers modifiers);
  void set_back_color(Color color);

  Color highlight_color_ = 0xD0FFFF;
  Color back_color_ = kWhite;
  bool always_complete_ = false;
  bool pressed_in_list_ = false;  // a mouse button went down in the open list
};

// Alt+S only: white -> highlight colour, whole text selected, "-1" written;
// otherwise -> white, "0" written.
void toggle_combo_type_ahead(TypeAheadCombo* combo, int key, Qt::KeyboardModifiers modifiers);

// Completion after a key was released: letters, digits (also of the keypad),
// space, comma, minus and full stop complete; deleting keys, Alt+S and
// Ctrl/Meta commands do not. The first entry from the top that begins with the
// text (letter case ignored) is selected, its full text put into the text box
// and the completed tail selected. No match: nothing changes.
void autocomplete_combo(QLineEdit* text, QComboBox* list, int key, Qt::KeyboardModifiers modifiers);
void autocomplete_combo(QLineEdit* text, QListWidget* list, int key, Qt::KeyboardModifiers modifiers);

// Moves the mouse pointer onto the point (x, y), in twips, of the control's client area.
void move_mouse_to_control(QWidget* control, int x_twips, int y_twips);

}  // namespace dravenhol
