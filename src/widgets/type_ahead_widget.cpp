#include "widgets/type_ahead_widget.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QListWidget>
#include <QMouseEvent>

#include "widgets/notifier_widget.h"
#include "widgets/value_box_widget.h"

namespace dravenhol {
namespace {

bool is_alt_s(int key, Qt::KeyboardModifiers modifiers) {
  return key == Qt::Key_S && (modifiers & ~Qt::KeypadModifier) == Qt::AltModifier;
}

bool key_completes(int key, Qt::KeyboardModifiers modifiers) {
  if (is_alt_s(key, modifiers)) return false;
  // A command key is not typing, even when its key is a letter.
  if (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) return false;
  return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Space ||
         key == Qt::Key_Comma || key == Qt::Key_Minus || key == Qt::Key_Period;
}

int first_entry_starting_with(const QStringList& entries, const QString& typed) {
  for (int i = 0; i < entries.size(); ++i) {
    if (entries.at(i).startsWith(typed, Qt::CaseInsensitive)) return i;
  }
  return -1;
}

void put_completion(QLineEdit* text, const QString& typed, const QString& entry) {
  text->setText(entry);
  text->setSelection(static_cast<int>(typed.size()), static_cast<int>(entry.size() - typed.size()));
}

}  // namespace

TypeAheadCombo::TypeAheadCombo(const QString& object_name, QWidget* parent) : QComboBox(parent) {
  setObjectName(object_name);
  setEditable(true);
  // A long name shows its beginning, cut visibly, while the box is not edited.
  setLineEdit(new ValueBox(this));
  setInsertPolicy(QComboBox::NoInsert);
  // Qt's own completer would complete differently (and on deleting keys).
  if (lineEdit()) lineEdit()->setCompleter(nullptr);
  // Qt chooses the entry that matches the text whenever the box loses the
  // focus; here only a click or a key chooses, so leaving a box that shows a
  // name never replaces what the window holds. Enter still chooses it.
  if (QLineEdit* edit = lineEdit()) {
    disconnect(edit, &QLineEdit::editingFinished, this, nullptr);
    connect(edit, &QLineEdit::returnPressed, this, [this, edit] {
      const QString text = edit->text();
      if (text.isEmpty() || itemText(currentIndex()) == text) return;
      const int index = findText(text, Qt::MatchFixedString);
      if (index < 0) return;
      setCurrentIndex(index);
      emit activated(index);
      emit textActivated(itemText(index));
    });
  }
  set_back_color(kWhite);
}

void TypeAheadCombo::set_back_color(Color color) {
  back_color_ = color;
  QPalette p = palette();
  p.setColor(QPalette::Base, to_qcolor(color));
  setPalette(p);
  if (lineEdit()) lineEdit()->setPalette(p);
}

void TypeAheadCombo::set_type_ahead(bool on) { set_back_color(on ? highlight_color_ : kWhite); }

bool TypeAheadCombo::event(QEvent* event) {
  // Alt+S belongs to the combo box, not to a menu mnemonic of the window.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (is_alt_s(key->key(), key->modifiers())) {
      event->accept();
      return true;
    }
  }
  return QComboBox::event(event);
}

void TypeAheadCombo::keyPressEvent(QKeyEvent* event) {
  if (is_alt_s(event->key(), event->modifiers())) {
    toggle_combo_type_ahead(this, event->key(), event->modifiers());
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void TypeAheadCombo::showPopup() {
  QComboBox::showPopup();
  pressed_in_list_ = false;
  view()->viewport()->installEventFilter(this);
}

// The list opens with the shown entry under the pointer, so the release of the
// press that opened it can land on that entry: that is no choice. An entry is
// chosen by a click in the open list, by dragging onto another entry, or by keys.
bool TypeAheadCombo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view()->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) pressed_in_list_ = true;
    if (event->type() == QEvent::MouseButtonRelease && !pressed_in_list_) {
      const QModelIndex under = view()->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
      if (!under.isValid() || under.row() == currentIndex()) return true;
    }
  }
  return QComboBox::eventFilter(watched, event);
}

void TypeAheadCombo::keyReleaseEvent(QKeyEvent* event) {
  QComboBox::keyReleaseEvent(event);
  if (always_complete_ || type_ahead_on()) autocomplete_combo(lineEdit(), this, event->key(), event->modifiers());
}

void toggle_combo_type_ahead(TypeAheadCombo* combo, int key, Qt::KeyboardModifiers modifiers) {
  if (!combo || !is_alt_s(key, modifiers)) return;
  const bool switch_on = combo->back_color_ == kWhite;
  if (switch_on) {
    combo->set_back_color(combo->highlight_color_);
    if (combo->lineEdit()) combo->lineEdit()->selectAll();
  } else {
    combo->set_back_color(kWhite);
  }
  if (combo->write_setting) combo->write_setting(combo->objectName().toStdString(), switch_on ? "-1" : "0");
}

void autocomplete_combo(QLineEdit* text, QComboBox* list, int key, Qt::KeyboardModifiers modifiers) {
  if (!text || !list || !key_completes(key, modifiers)) return;
  const QString typed = text->text();
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
  const int found = first_entry_starting_with(entries, typed);
  if (found < 0) return;
  // Selecting the entry runs the combo box's choice handling as a click would.
  // The drop-down stays closed: Qt's open list would take the keys that follow.
  list->setCurrentIndex(found);
  put_completion(text, typed, entries.at(found));
}

void autocomplete_combo(QLineEdit* text, QListWidget* list, int key, Qt::KeyboardModifiers modifiers) {
  if (!text || !list || !key_completes(key, modifiers)) return;
  const QString typed = text->text();
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
  const int found = first_entry_starting_with(entries, typed);
  if (found < 0) return;
  list->setCurrentRow(found);
  put_completion(text, typed, entries.at(found));
}

void move_mouse_to_control(QWidget* control, int x_twips, int y_twips) {
  if (!control) return;
  // A twip is 1/1440 inch.
  const int x = qRound(x_twips * control->logicalDpiX() / 1440.0);
  const int y = qRound(y_twips * control->logicalDpiY() / 1440.0);
  QCursor::setPos(control->mapToGlobal(QPoint(x, y)));
}

}  // namespace dravenhol
