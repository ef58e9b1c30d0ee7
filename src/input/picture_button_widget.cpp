/*
 * Paints a fixed-size grey bevelled box holding a lock or thermometer picture, and turns mouse and
 * key input into signals for the window that owns it. The raised or pressed look changes only
 * through draw_raised and draw_pressed, so the owner decides when the button looks pressed. A left
 * press emits mouse_down, and the matching release emits mouse_up. Clicked is emitted only when
 * that release lands inside the button. Space or Enter without Ctrl, Alt or Meta emits
 * key_pressed, and focus changes repaint the dotted focus mark.
 */
#include "input/picture_button_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace dravenhol {
namespace {

// The picture is drawn in 16 by 16 units, so with the frame on both sides the widget is 16 + 2 × 3
// = 22 pixels square.
constexpr int kPictureSize = 16;
// The bevel and its gap around the picture: 3 pixels on each side.
constexpr int kFrame = 3;

}  // namespace

PictureButton::PictureButton(Picture picture, const QString& object_name, QWidget* parent)
    : QWidget(parent), picture_(picture) {
  setObjectName(object_name);
  setFocusPolicy(Qt::StrongFocus);
  // The size is fixed at 22 by 22, so a layout cannot stretch the bevel or move the picture off
  // its drawn coordinates.
  setFixedSize(sizeHint());
}

QSize PictureButton::sizeHint() const { return {kPictureSize + 2 * kFrame, kPictureSize + 2 * kFrame}; }

void PictureButton::draw_raised() {
  raised_ = true;
  update();
}

void PictureButton::draw_pressed() {
  raised_ = false;
  update();
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  p.fillRect(r, QColor(0xC0, 0xC0, 0xC0));
  // Raised gives a light top-left and a black bottom-right edge; pressed swaps to black top-left
  // and white bottom-right, which makes the box look sunk.
  const QColor top_left = raised_ ? QColor(240, 240, 240) : Qt::black;
  const QColor bottom_right = raised_ ? Qt::black : Qt::white;
  p.setPen(top_left);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(bottom_right);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
  // The picture sits 2 pixels in when raised and 4 when pressed: it moves with the press.
  const int inset = raised_ ? kFrame - 1 : kFrame + 1;
  const QRect picture(inset, inset, kPictureSize, kPictureSize);
  paint_picture(p, picture);
  if (hasFocus()) {
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // The dotted mark frames the picture area, pulled one pixel up and left.
    p.drawRect(picture.adjusted(-1, -1, 0, 0));
  }
}

void PictureButton::paint_picture(QPainter& p, const QRect& a) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // After the translate, the picture is drawn in its own 0 to 16 coordinates whatever the inset.
  p.translate(a.topLeft());
  if (picture_ == Picture::Lock) {
    // A padlock, shut while the button is raised (the values locked).
    QPainterPath shackle;
    const qreal left = 4.5, right = 11.5;
    const qreal bottom = 8.0;
    // Pressed lifts the shackle by 2.5 and ends its right leg at 5.5 − 2.5 = 3.0, above the body
    // top at 7.5, so the lock is drawn open.
    const qreal lift = raised_ ? 0.0 : -2.5;
    shackle.moveTo(left, bottom);
    shackle.lineTo(left, 5.5 + lift);
    shackle.arcTo(QRectF(left, 2.0 + lift, right - left, 7.0), 180.0, -180.0);
    shackle.lineTo(right, raised_ ? bottom : 5.5 + lift);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shackle);
    p.setPen(QPen(QColor(0x60, 0x48, 0x00), 1.0));
    p.setBrush(QColor(0xE8, 0xB8, 0x30));
    p.drawRoundedRect(QRectF(2.5, 7.5, 11.0, 7.5), 1.2, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x20, 0x00));
    p.drawEllipse(QPointF(8.0, 10.5), 1.2, 1.2);
    p.drawRect(QRectF(7.5, 10.5, 1.0, 2.5));
  } else {
    // A thermometer: glass tube with a red column and bulb, and a scale.
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.0));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(6.0, 1.0, 4.0, 11.0), 2.0, 2.0);
    p.drawEllipse(QPointF(8.0, 12.5), 3.0, 3.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD0, 0x10, 0x10));
    p.drawEllipse(QPointF(8.0, 12.5), 2.0, 2.0);
    p.drawRect(QRectF(7.2, 5.0, 1.6, 7.0));
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.0));
    // Three scale ticks at heights 3.5, 6.0 and 8.5, right of the tube.
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(11.0, 3.5 + 2.5 * i), QPointF(13.0, 3.5 + 2.5 * i));
  }
  p.restore();
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  // mouse_held_ ties a release to a press that began here, so a stray left release goes on to
  // QWidget unhandled.
  mouse_held_ = true;
  event->accept();
  // Nothing is repainted here; a receiver of mouse_down must call draw_pressed if the button
  // should sink.
  emit mouse_down();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !mouse_held_) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  mouse_held_ = false;
  event->accept();
  emit mouse_up();
  // mouse_up follows every held press, but clicked needs the release point inside the button:
  // press, drag off and release gives mouse_up without clicked.
  if (rect().contains(event->position().toPoint())) emit clicked();
}

void PictureButton::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // With Ctrl, Alt or Meta held the key goes to QWidget::keyPressEvent, which ignores it, so it
  // reaches the parent.
  if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    event->accept();
    emit key_pressed();
    return;
  }
  QWidget::keyPressEvent(event);
}

void PictureButton::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // Repaints so the dotted focus mark appears or disappears.
  update();
}

void PictureButton::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

}  // namespace dravenhol
