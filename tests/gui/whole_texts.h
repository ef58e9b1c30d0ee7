// Whether every text of a window shows whole: each label, box, button, check
// box, option button and frame title has the room its text needs, and lies
// inside its window.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QToolButton>
#include <string>
#include <utility>
#include <vector>

namespace dravenhol::test {

inline QString without_mnemonic(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

// The room a control gives its text and the width the text needs; {0, 0} for
// a control without a text of its own.
inline std::pair<int, int> room_and_need(const QWidget& w) {
  const QStyle* style = w.style();
  const QFontMetrics metrics = w.fontMetrics();
  if (const auto* label = qobject_cast<const QLabel*>(&w)) {
    if (label->text().isEmpty()) return {0, 0};
    const QRect contents = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
    if (label->wordWrap()) {
      // A wrapped text fits when its lines fit the height.
      return {contents.height(), label->heightForWidth(label->width())};
    }
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (rich) return {contents.width(), label->sizeHint().width() - 2 * label->margin() - 2 * label->frameWidth()};
    // Each line must fit the width, all of them the height.
    const QSize block = metrics.size(0, label->text());
    if (block.height() > contents.height()) return {contents.height(), block.height()};
    return {contents.width(), block.width()};
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(&w)) {
    if (edit->displayText().isEmpty()) return {0, 0};
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = style->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return {contents.width() - margins.left() - margins.right() - 4, metrics.horizontalAdvance(edit->displayText())};
  }
  if (const auto* combo = qobject_cast<const QComboBox*>(&w)) {
    if (combo->isEditable() || combo->currentText().isEmpty()) return {0, 0};  // its line edit is checked
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QRect field = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    return {field.width(), metrics.horizontalAdvance(combo->currentText())};
  }
  if (const auto* check = qobject_cast<const QCheckBox*>(&w)) {
    if (check->text().isEmpty()) return {0, 0};
    const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check) +
                          style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check);
    return {check->width() - indicator, metrics.horizontalAdvance(without_mnemonic(check->text()))};
  }
  if (const auto* radio = qobject_cast<const QRadioButton*>(&w)) {
    if (radio->text().isEmpty()) return {0, 0};
    const int indicator = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio) +
                          style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, radio);
    return {radio->width() - indicator, metrics.horizontalAdvance(without_mnemonic(radio->text()))};
  }
  if (const auto* button = qobject_cast<const QPushButton*>(&w)) {
    if (button->text().isEmpty()) return {0, 0};
    const int frame = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return {button->width() - frame - icon, metrics.horizontalAdvance(without_mnemonic(button->text()))};
  }
  if (const auto* tool = qobject_cast<const QToolButton*>(&w)) {
    if (tool->text().isEmpty() || tool->toolButtonStyle() == Qt::ToolButtonIconOnly) return {0, 0};
    const int frame = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tool);
    return {tool->width() - frame, metrics.horizontalAdvance(without_mnemonic(tool->text()))};
  }
  if (const auto* frame = qobject_cast<const QGroupBox*>(&w)) {
    if (frame->title().isEmpty()) return {0, 0};
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = frame->alignment();
    const QRect title = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    // The title starts where the style puts it and must end inside the frame.
    return {frame->width() - title.left(), metrics.horizontalAdvance(without_mnemonic(frame->title()))};
  }
  return {0, 0};
}

// Controls of the main window's child windows are checked with their window.
inline bool in_child_window(const QWidget* w, const QWidget* form) {
  for (const QWidget* up = w->parentWidget(); up && up != form; up = up->parentWidget()) {
    if (qobject_cast<const QMdiSubWindow*>(up)) return true;
  }
  return false;
}

// "name: text" of every visible control of `form` whose text does not show
// whole: cut in its own box, or lying partly outside the form.
inline std::vector<std::string> cut_texts(QWidget& form) {
  std::vector<std::string> cut;
  const QRect inside = form.rect();
  for (QWidget* w : form.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&form) || w->window() != form.window() || in_child_window(w, &form)) continue;
    const auto [room, need] = room_and_need(*w);
    if (need == 0) continue;
    const QRect place(w->mapTo(&form, QPoint(0, 0)), w->size());
    QString text;
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    else if (auto* e = qobject_cast<QLineEdit*>(w)) text = e->displayText();
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
    else if (auto* c = qobject_cast<QComboBox*>(w)) text = c->currentText();
    else if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
    const QString name = w->objectName().isEmpty() && w->parentWidget() ? w->parentWidget()->objectName() : w->objectName();
    if (need > room) {
      cut.push_back(QStringLiteral("%1: \"%2\" needs %3, has %4").arg(name, text).arg(need).arg(room).toStdString());
    } else if (!inside.contains(place)) {
      cut.push_back(QStringLiteral("%1: \"%2\" lies outside its window").arg(name, text).toStdString());
    }
  }
  return cut;
}

// The width a window manager's title bar needs to show the window's caption
// whole: the caption in a bold face of the application's font, and room for
// the frame's icon and close box (about three text lines' height).
inline int caption_need(const QWidget& window) {
  QFont bold = QApplication::font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  return metrics.horizontalAdvance(window.windowTitle()) + 3 * metrics.height();
}

inline const std::vector<std::string> kNothingCut;

}  // namespace dravenhol::test
