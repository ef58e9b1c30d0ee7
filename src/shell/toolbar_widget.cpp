/*
 * Draws and runs the main window's toolbar. paint_tool_icon draws each 16-pixel picture with
 * QPainter paths, and ToolButtonBox paints a bevelled face around it and turns left clicks and
 * Space, Return or Enter into pressed_left and released_left signals. ToolbarWidget makes the 22
 * buttons and lays them out in rows that wrap to the holding window's width. On each press and
 * release it sets the looks by button kind: view buttons 7 to 14 act as a group, button 19
 * toggles, and the rest spring back. Each release then hands the button's entry of
 * kToolButtonCommands to run_command.
 */
#include "shell/toolbar_widget.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "widgets/tooltip_widget.h"

namespace dravenhol {
namespace {

// A button is kIcon + 2 * kBorder = 22 pixels square; the button sizes and positions in this file
// are derived from these numbers.
constexpr int kIcon = 16;      // picture size, logical pixels
constexpr int kBorder = 3;     // the face is the picture plus 3 pixels on each side
constexpr int kSpacing = 2;    // between neighbouring buttons
constexpr int kMargin = 4;     // around the rows

// Gap before the first button of each group: a quarter of a button.
bool starts_group(int index) {
  // Button 0 starts the first group, so these six indices make seven groups. layout_buttons puts
  // gap = (22 + 2) / 4 = 6 extra pixels before each of them, unless the button begins a new row.
  return index == 2 || index == 7 || index == 15 || index == 16 || index == 19 || index == 20;
}

const QColor kFace(0xC0, 0xC0, 0xC0);
const QColor kBrass(0xC8, 0x9B, 0x3C);
const QColor kBrassDark(0x8A, 0x64, 0x1E);
const QColor kLead(0x70, 0x70, 0x78);
const QColor kPressureRed(0xD0, 0x10, 0x10);
const QColor kVelocityBlue(0x10, 0x30, 0xB0);

// The case body fills the lower 65% of the box and the lead tip the upper 35%, with the tip's
// control point 5% above y. The helpers change the painter's pen and brush and do not restore
// them, so anything drawn after them sets its own first.
void cartridge(QPainter& p, qreal x, qreal y, qreal w, qreal h) {
  QPainterPath body;
  body.addRoundedRect(QRectF(x, y + h * 0.35, w, h * 0.65), 0.6, 0.6);
  p.fillPath(body, kBrass);
  p.setPen(QPen(kBrassDark, 0.6));
  p.drawPath(body);
  QPainterPath tip;
  tip.moveTo(x + w * 0.15, y + h * 0.35);
  tip.quadTo(x + w * 0.5, y - h * 0.05, x + w * 0.85, y + h * 0.35);
  tip.closeSubpath();
  p.fillPath(tip, kLead);
}

void bullet(QPainter& p, qreal x, qreal y, qreal w, qreal h) {
  QPainterPath path;
  path.moveTo(x, y + h);
  path.lineTo(x, y + h * 0.45);
  path.quadTo(x + w * 0.5, y - h * 0.1, x + w, y + h * 0.45);
  path.lineTo(x + w, y + h);
  path.closeSubpath();
  p.fillPath(path, QColor(0xB8, 0x73, 0x33));
  p.setPen(QPen(QColor(0x6A, 0x3E, 0x18), 0.6));
  p.drawPath(path);
}

void calliper(QPainter& p) {
  p.setPen(QPen(Qt::black, 1.0));
  p.drawLine(QPointF(1, 15), QPointF(15, 15));
  p.drawLine(QPointF(2, 12), QPointF(2, 15));
  p.drawLine(QPointF(14, 12), QPointF(14, 15));
}

void binoculars(QPainter& p) {
  p.setBrush(Qt::black);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(0.5, 0.5, 6, 6));
  p.drawEllipse(QRectF(9.5, 0.5, 6, 6));
  p.drawRect(QRectF(5.5, 2.5, 5, 2));
  p.setBrush(QColor(0x60, 0xA0, 0xE0));
  p.drawEllipse(QRectF(2, 2, 3, 3));
  p.drawEllipse(QRectF(11, 2, 3, 3));
}

void folder(QPainter& p) {
  p.setPen(QPen(QColor(0x80, 0x60, 0x00), 0.8));
  p.setBrush(QColor(0xF0, 0xC8, 0x40));
  QPainterPath back;
  back.moveTo(1, 3);
  back.lineTo(6, 3);
  back.lineTo(7, 5);
  back.lineTo(14, 5);
  back.lineTo(14, 13);
  back.lineTo(1, 13);
  back.closeSubpath();
  p.drawPath(back);
  p.setBrush(QColor(0xFF, 0xE0, 0x70));
  QPainterPath front;
  front.moveTo(3, 7);
  front.lineTo(15.5, 7);
  front.lineTo(14, 13);
  front.lineTo(1, 13);
  front.closeSubpath();
  p.drawPath(front);
}

void axes(QPainter& p) {
  p.setPen(QPen(Qt::black, 1.0));
  p.drawLine(QPointF(2, 1), QPointF(2, 14));
  p.drawLine(QPointF(2, 14), QPointF(15, 14));
}

// A pressure curve rises steeply and falls slowly; a velocity curve rises
// and flattens.
void curve(QPainter& p, bool pressure, const QColor& color) {
  QPainterPath path;
  if (pressure) {
    path.moveTo(3, 13);
    path.cubicTo(4.5, 1, 6.5, 2, 8, 7);
    path.cubicTo(9.5, 11, 12, 11.5, 15, 12);
  } else {
    path.moveTo(3, 13);
    path.cubicTo(6, 5, 9, 3.5, 15, 3);
  }
  p.setPen(QPen(color, 1.4));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

// Time diagrams carry a small clock, travel diagrams a small arrow.
void time_mark(QPainter& p) {
  p.setPen(QPen(Qt::black, 0.8));
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(10.5, 8.5, 5, 5));
  p.drawLine(QPointF(13, 11), QPointF(13, 9.5));
  p.drawLine(QPointF(13, 11), QPointF(14.2, 11));
}

void travel_mark(QPainter& p) {
  p.setPen(QPen(Qt::black, 0.9));
  p.drawLine(QPointF(9, 11), QPointF(15, 11));
  p.drawLine(QPointF(13, 9.5), QPointF(15, 11));
  p.drawLine(QPointF(13, 12.5), QPointF(15, 11));
}

// A 13-pixel square is cut into `rows` equal bands, with a label column at x = 6. For rows = 4 the
// lines fall at y = 4.75, 8 and 11.25.
void table(QPainter& p, int rows) {
  p.setPen(QPen(Qt::black, 0.8));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(1.5, 1.5, 13, 13));
  p.setPen(QPen(QColor(0x50, 0x50, 0x50), 0.6));
  for (int r = 1; r < rows; ++r) {
    const qreal y = 1.5 + 13.0 * r / rows;
    p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
  }
  p.drawLine(QPointF(6, 1.5), QPointF(6, 14.5));
}

}  // namespace

// Draws in the 16 x 16 box at the painter's origin, so callers translate the painter or give an
// image painter. An index with no case, including any outside 0 to 21, draws nothing, and
// `alternate` changes only button 19's picture.
void paint_tool_icon(QPainter& p, int index, bool alternate) {
  p.setRenderHint(QPainter::Antialiasing, true);
  switch (index) {
    case 0:  // open a load
      folder(p);
      break;
    case 1: {  // save the load
      p.setPen(QPen(QColor(0x10, 0x10, 0x40), 0.8));
      p.setBrush(QColor(0x30, 0x50, 0xA0));
      p.drawRect(QRectF(1.5, 1.5, 13, 13));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4, 2, 8, 5));
      p.setBrush(QColor(0x90, 0x90, 0x90));
      p.drawRect(QRectF(4.5, 9.5, 7, 5));
      break;
    }
    case 2: {  // powder canister
      p.setPen(QPen(QColor(0x40, 0x20, 0x10), 0.8));
      p.setBrush(QColor(0x8B, 0x4A, 0x22));
      p.drawRoundedRect(QRectF(3, 3, 10, 12), 1.5, 1.5);
      p.setBrush(QColor(0x60, 0x60, 0x60));
      p.drawRect(QRectF(6, 1, 4, 2));
      p.setBrush(QColor(0xF0, 0xE0, 0xA0));
      p.drawRect(QRectF(4.5, 6.5, 7, 5));
      break;
    }
    case 3:  // cartridge record editor
      cartridge(p, 5, 0.5, 6, 12);
      calliper(p);
      break;
    case 4:  // bullet window
      bullet(p, 5, 1, 6, 11);
      calliper(p);
      break;
    case 5:  // collect cartridges of one calibre
      cartridge(p, 5, 6, 6, 10);
      binoculars(p);
      break;
    case 6:  // collect bullets of one calibre
      bullet(p, 5, 7, 6, 9);
      binoculars(p);
      break;
    case 7:  // shot table
      table(p, 5);
      break;
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13: {
      // Indices 8 to 13 share one drawing: 8 to 10 are over time and 11 to 13 over travel, and
      // (index - 8) % 3 picks the curves. For example, 12 gives kind 1: a blue velocity curve
      // only, with the travel arrow.
      const bool over_time = index <= 10;
      const int kind = (index - 8) % 3;  // 0 pressure, 1 velocity, 2 both
      axes(p);
      if (kind != 1) curve(p, true, kPressureRed);
      if (kind != 0) curve(p, false, kVelocityBlue);
      if (over_time) {
        time_mark(p);
      } else {
        travel_mark(p);
      }
      break;
    }
    case 14: {  // load table
      table(p, 4);
      p.setPen(QPen(kPressureRed, 1.4));
      p.drawLine(QPointF(8, 4), QPointF(13, 4));
      p.drawLine(QPointF(10.5, 1.8), QPointF(10.5, 6.2));
      p.setPen(QPen(kVelocityBlue, 1.4));
      p.drawLine(QPointF(8, 11.5), QPointF(13, 11.5));
      break;
    }
    case 15: {  // powder table
      table(p, 4);
      QFont font = p.font();
      font.setPixelSize(4);
      p.setFont(font);
      p.setPen(Qt::black);
      // Numbers 1 to 4 go into the left column, each cell 3.25 high to match the bands that
      // table(p, 4) drew.
      for (int r = 0; r < 4; ++r) p.drawText(QRectF(1.5, 1.5 + 3.25 * r, 4.5, 3.25), Qt::AlignCenter, QString::number(r + 1));
      break;
    }
    case 16: {  // unit converter
      QFont font = p.font();
      font.setPixelSize(6);
      font.setBold(true);
      p.setFont(font);
      p.setPen(Qt::black);
      p.drawText(QRectF(0, 0, 9, 7), Qt::AlignCenter, "in");
      p.drawText(QRectF(7, 9, 9, 7), Qt::AlignCenter, "mm");
      p.setPen(QPen(Qt::black, 0.9));
      p.drawLine(QPointF(10, 2), QPointF(14, 6));
      p.drawLine(QPointF(14, 6), QPointF(14, 3.5));
      p.drawLine(QPointF(6, 14), QPointF(2, 10));
      p.drawLine(QPointF(2, 10), QPointF(2, 12.5));
      break;
    }
    case 17: {  // recoil
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x40, 0x40, 0x40));
      p.drawRect(QRectF(5, 5, 10, 2));
      p.setBrush(QColor(0x8B, 0x5A, 0x2B));
      QPainterPath stock;
      stock.moveTo(1, 6);
      stock.lineTo(6, 5);
      stock.lineTo(6, 9);
      stock.lineTo(1, 11);
      stock.closeSubpath();
      p.drawPath(stock);
      p.setPen(QPen(kPressureRed, 1.1));
      p.drawLine(QPointF(2, 14), QPointF(8, 14));
      p.drawLine(QPointF(2, 14), QPointF(4, 12.5));
      p.drawLine(QPointF(2, 14), QPointF(4, 15.5));
      break;
    }
    case 18: {  // black-powder flask
      p.setPen(QPen(QColor(0x30, 0x20, 0x10), 0.8));
      p.setBrush(QColor(0x6B, 0x44, 0x23));
      p.drawEllipse(QRectF(2, 5, 11, 10));
      p.setBrush(QColor(0xA0, 0xA0, 0xA0));
      p.drawRect(QRectF(10, 1, 3, 5));
      break;
    }
    case 19:  // all calibres, or one calibre
      // When true, three equal cartridges are drawn; when false, three of rising size. on_press
      // sets the flag from the button's look.
      if (alternate) {
        cartridge(p, 1, 2, 4, 13);
        cartridge(p, 6, 2, 4, 13);
        cartridge(p, 11, 2, 4, 13);
      } else {
        cartridge(p, 0.5, 7, 3.5, 8);
        cartridge(p, 5, 3, 4.5, 12);
        cartridge(p, 10.5, 0.5, 5, 15);
      }
      break;
    case 20:  // import from the design program
      folder(p);
      cartridge(p, 5, 3, 3, 9);
      bullet(p, 9.5, 3, 3, 7);
      break;
    case 21: {  // weapon
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x30, 0x30, 0x30));
      p.drawRect(QRectF(2, 4, 12, 3));
      QPainterPath grip;
      grip.moveTo(9, 6);
      grip.lineTo(14, 6);
      grip.lineTo(14.5, 14);
      grip.lineTo(10.5, 14);
      grip.closeSubpath();
      p.setBrush(QColor(0x5A, 0x3A, 0x1E));
      p.drawPath(grip);
      p.setPen(QPen(QColor(0x30, 0x30, 0x30), 0.9));
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(6, 6, 4, 5), 180 * 16, 180 * 16);
      break;
    }
    default:
      break;
  }
}

// Tab focus only, so clicking a button does not take the keyboard focus from another control.
// paintEvent fills the whole widget, so Qt may skip erasing the background first.
ToolButtonBox::ToolButtonBox(int index, QWidget* parent) : QWidget(parent), index_(index) {
  setObjectName(QStringLiteral("button_container_%1").arg(index));
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize ToolButtonBox::sizeHint() const { return {kIcon + 2 * kBorder, kIcon + 2 * kBorder}; }

// Disabled also disables the widget, so Qt delivers it no mouse or key events and it emits nothing
// and runs no command. Any other look enables it again.
void ToolButtonBox::set_look(ButtonLook look) {
  look_ = look;
  setEnabled(look != ButtonLook::Disabled);
  update();
}

void ToolButtonBox::set_alternate_picture(bool alternate) {
  alternate_ = alternate;
  update();
}

// Raised has light top and left edges and dark bottom and right edges; Pressed swaps the two
// colours so the face looks sunken; Disabled gets a plain black frame. The picture goes at offset
// + 1: 3 when raised, which centres 16 pixels in 22; 5 when pressed, so it moves two pixels down
// and right; 4 when disabled.
void ToolButtonBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int w = width();
  const int h = height();
  p.fillRect(rect(), kFace);
  int offset = 2;
  if (look_ == ButtonLook::Disabled) {
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(QRectF(0.5, 0.5, w - 1.0, h - 1.0));
    offset = 3;
  } else {
    const bool pressed = look_ == ButtonLook::Pressed;
    const QColor light = pressed ? QColor(Qt::black) : QColor(240, 240, 240);
    const QColor dark = pressed ? QColor(255, 255, 255) : QColor(Qt::black);
    p.setPen(QPen(light, 2));
    p.drawLine(QPointF(1, 1), QPointF(w - 2, 1));
    p.drawLine(QPointF(1, 1), QPointF(1, h - 2));
    p.setPen(QPen(dark, 2));
    p.drawLine(QPointF(w - 1, h - 1), QPointF(2, h - 1));
    p.drawLine(QPointF(w - 1, h - 1), QPointF(w - 1, 2));
    offset = pressed ? 4 : 2;
  }
  if (look_ == ButtonLook::Disabled) {
    // A disabled picture is grey and faint, so that no colour makes it look alive.
    const qreal ratio = devicePixelRatioF();
    // The image is sized by the device pixel ratio so the greyed picture stays sharp on
    // high-density screens.
    QImage icon(QSize(kIcon, kIcon) * ratio, QImage::Format_ARGB32_Premultiplied);
    icon.setDevicePixelRatio(ratio);
    icon.fill(Qt::transparent);
    {
      // The enclosing block ends this painter before the loop below reads and rewrites the image's
      // pixels.
      QPainter ip(&icon);
      paint_tool_icon(ip, index_, alternate_);
    }
    for (int y = 0; y < icon.height(); ++y) {
      for (int x = 0; x < icon.width(); ++x) {
        const QColor c = icon.pixelColor(x, y);
        // Each pixel becomes its grey value with its alpha kept, so transparent parts of the
        // picture stay transparent.
        const int g = qGray(c.rgb());
        icon.setPixelColor(x, y, QColor(g, g, g, c.alpha()));
      }
    }
    p.setOpacity(0.4);
    p.drawImage(QPointF(offset + 1, offset + 1), icon);
    p.setOpacity(1.0);
  } else {
    // save and restore undo the translation and the pens and brushes the picture helpers leave
    // set, so the focus frame below starts from the painter's own state.
    p.save();
    p.translate(offset + 1, offset + 1);
    paint_tool_icon(p, index_, alternate_);
    p.restore();
  }
  if (hasFocus()) {
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // The dotted frame lies half a pixel outside the 16-pixel picture and uses the same offset, so
    // it moves with a pressed picture.
    p.drawRect(QRectF(offset + 0.5, offset + 0.5, kIcon + 1, kIcon + 1));
  }
}

void ToolButtonBox::mousePressEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that got the press, so releasing outside the button still
  // emits released_left and runs the command.
  if (event->button() == Qt::LeftButton) emit pressed_left(index_);
}

void ToolButtonBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit released_left(index_);
}

void ToolButtonBox::keyPressEvent(QKeyEvent* event) {
  // Space, Return and Enter act as a full click, press and then release, so the keyboard runs the
  // same command; other keys go on to QWidget.
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit pressed_left(index_);
    emit released_left(index_);
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ToolButtonBox::focusInEvent(QFocusEvent* event) {
  // Repaints so the dotted focus frame appears or disappears.
  QWidget::focusInEvent(event);
  update();
}

void ToolButtonBox::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

// Buttons are built in index order, so buttons_ and the tag and command arrays line up by index.
// The height is first fixed for one row, and layout_buttons changes it if the buttons wrap.
ToolbarWidget::ToolbarWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("toolbar_box");
  setAutoFillBackground(true);
  for (int i = 0; i < 22; ++i) {
    auto* button = new ToolButtonBox(i, this);
    set_tip_key(button, kToolButtonTags[static_cast<std::size_t>(i)]);
    connect(button, &ToolButtonBox::pressed_left, this, &ToolbarWidget::on_press);
    connect(button, &ToolButtonBox::released_left, this, &ToolbarWidget::on_release);
    buttons_[static_cast<std::size_t>(i)] = button;
  }
  setFixedHeight(sizeHint().height());
  layout_buttons();
}

QSize ToolbarWidget::sizeHint() const {
  const int button_height = kIcon + 2 * kBorder;
  // The height is rows_ * 26 + 4: 30 pixels for one row and 56 for two. The width of 600 is only a
  // hint.
  return {600, rows_ * (button_height + kMargin) + kMargin};
}

void ToolbarWidget::layout_buttons() {
  const int size = kIcon + 2 * kBorder;
  const int gap = (size + 2) / 4;
  int x = kMargin;
  int row = 0;
  // Laid out for the width of the window that holds the toolbar; a later
  // resize leaves the rows as they are until the toolbar is shown again.
  const int available = parentWidget() && parentWidget()->width() > 0 ? parentWidget()->width() : 800;
  for (int i = 0; i < 22; ++i) {
    ToolButtonBox* b = buttons_[static_cast<std::size_t>(i)];
    // At width 200, button 6 ends at x = 176, and button 7 starts a group, so left = 176 + 2 + 6 =
    // 184. Since 184 + 22 + 2 = 208 > 200, it moves to row 1 at x = 4 and y = 4 + 26 = 30, and the
    // group gap is dropped there.
    int left = i == 0 ? kMargin : x + kSpacing + (starts_group(i) ? gap : 0);
    if (i > 0 && left + size + kSpacing > available) {
      ++row;
      left = kMargin;
    }
    b->setGeometry(left, kMargin + row * (size + kMargin), size, size);
    // A pressed look left on a momentary button is cleared. The view group 7 to 14 and toggle 19
    // keep their pressed look, and disabled buttons stay disabled.
    if (b->look() == ButtonLook::Pressed && !(i >= 7 && i <= 14) && i != 19) b->set_look(ButtonLook::Raised);
    b->show();
    x = left + size;
  }
  if (rows_ != row + 1) {
    rows_ = row + 1;
    setFixedHeight(sizeHint().height());
  }
}

void ToolbarWidget::show_view_button(int pressed) {
  // Only `pressed` is shown pressed; -1 or any index outside 7 to 14 raises the whole group.
  // Disabled members are skipped, so this never enables a button.
  for (int i = 7; i <= 14; ++i) {
    ToolButtonBox* b = buttons_[static_cast<std::size_t>(i)];
    if (b->look() == ButtonLook::Disabled) continue;
    b->set_look(i == pressed ? ButtonLook::Pressed : ButtonLook::Raised);
  }
}


void ToolbarWidget::on_press(int index) {
  ToolButtonBox* b = buttons_[static_cast<std::size_t>(index)];
  // Pressing a view button leaves none of the group pressed; which one looks pressed is then set
  // through show_view_button.
  if (index >= 7 && index <= 14) {
    // The group is raised; a disabled button of it stays disabled.
    for (int i = 7; i <= 14; ++i) {
      ToolButtonBox* member = buttons_[static_cast<std::size_t>(i)];
      if (member->look() != ButtonLook::Disabled) member->set_look(ButtonLook::Raised);
    }
  } else if (index == 19) {
    // Button 19 flips on each press. A raised button becomes pressed with equal cartridges, and a
    // pressed one becomes raised with cartridges of rising size. on_release leaves it alone, so
    // the state lasts between clicks.
    const bool was_raised = b->look() == ButtonLook::Raised;
    b->set_alternate_picture(was_raised);
    b->set_look(was_raised ? ButtonLook::Pressed : ButtonLook::Raised);
  } else {
    // Other buttons look pressed only from press to release, and on_release raises them again.
    b->set_look(b->look() == ButtonLook::Raised ? ButtonLook::Pressed : ButtonLook::Raised);
    b->repaint();  // the pressed look is on screen before a long command starts
  }
}

void ToolbarWidget::on_release(int index) {
  ToolButtonBox* b = buttons_[static_cast<std::size_t>(index)];
  // repaint rather than update, so the raised look is drawn before run_command starts.
  if (!((index >= 7 && index <= 14) || index == 19)) {
    b->set_look(ButtonLook::Raised);
    b->repaint();
  }
  // With an empty run_command a click only changes the looks; otherwise the command at the same
  // index of kToolButtonCommands runs.
  if (run_command) run_command(kToolButtonCommands[static_cast<std::size_t>(index)]);
}

}  // namespace dravenhol
