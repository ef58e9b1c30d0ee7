#include "widgets/value_box_widget.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace dravenhol {
namespace {

// The gap the line edit keeps on each side of its text, in pixels.
constexpr int kTextGap = 2;

}  // namespace

ValueBox::ValueBox(QWidget* parent) : QLineEdit(parent) {}

void ValueBox::set_widest_text(const QString& widest) {
  widest_ = widest;
  setSizePolicy(widest.isEmpty() ? QSizePolicy::Expanding : QSizePolicy::Fixed, sizePolicy().verticalPolicy());
  updateGeometry();
}

namespace {

// The line edit never sizes itself for a text lower than 14 pixels; a box in
// a small font takes the font's own height.
int below_text_floor(const QFontMetrics& metrics) { return std::max(0, 14 - metrics.height()); }

}  // namespace

QSize ValueBox::sizeHint() const {
  QSize hint = QLineEdit::sizeHint();
  hint.rheight() -= below_text_floor(fontMetrics());
  if (widest_.isEmpty()) return hint;
  // The line edit's hint holds 17 'x' and its frame and margins; keep the
  // frame and margins and put the widest text in place of the 'x' (one pixel
  // more for the cursor).
  const QFontMetrics metrics = fontMetrics();
  const int frame = hint.width() - metrics.horizontalAdvance(QLatin1Char('x')) * 17;
  hint.setWidth(metrics.horizontalAdvance(widest_) + frame + 1);
  return hint;
}

QSize ValueBox::minimumSizeHint() const {
  QSize hint = QLineEdit::minimumSizeHint();
  hint.rheight() -= below_text_floor(fontMetrics());
  if (!widest_.isEmpty()) hint.setWidth(sizeHint().width());
  return hint;
}

int ValueBox::text_room() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  const QMargins margins = textMargins();
  return contents.width() - margins.left() - margins.right() - 2 * kTextGap;
}

QString ValueBox::shown_text() const {
  const QString shown = displayText();
  const int room = text_room();
  if (fontMetrics().horizontalAdvance(shown) <= room) return shown;
  return fontMetrics().elidedText(shown, Qt::ElideRight, std::max(0, room));
}

void ValueBox::paintEvent(QPaintEvent* event) {
  // While the box is edited the line edit scrolls its text as usual.
  if (hasFocus() || fontMetrics().horizontalAdvance(displayText()) <= text_room()) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionFrame option;
  initStyleOption(&option);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
  QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
  area.adjust(kTextGap, 0, -kTextGap, 0);
  painter.setClipRect(area);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
  // The cut text starts at the left edge, whatever the box's alignment.
  painter.drawText(area, Qt::AlignLeft | (vertical ? vertical : Qt::AlignVCenter), shown_text());
}

}  // namespace dravenhol
