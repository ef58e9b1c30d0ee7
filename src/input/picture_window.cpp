/*
 * Shows the current cartridge's picture in a modal dialog whose label sits inside a viewport
 * widget, with a horizontal and a vertical scroll bar beside it. The constructor builds these
 * widgets and calls load(), which checks and decodes the file, reports a failure through the
 * notifier and otherwise sizes the window and lays it out. layout_scroll_bars() hands pixel sizes
 * to layout_picture_scroll_bars() and places the bars and viewport; it runs after loading, after
 * each zoom and on each resize. Mouse events on viewport and label pass through eventFilter(),
 * which zooms or drags; the bars' valueChanged signals move the label.
 */
#include "input/picture_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>

#include "engine/engine_state.h"
#include "input/picture_view.h"
#include "program/program_state.h"
#include "program/window_placement.h"
#include "widgets/notifier_widget.h"
#include "widgets/tooltip_widget.h"

namespace dravenhol {
namespace {

// The viewport keeps at least 120 twips each way.
constexpr int kMinViewportPixels = 120 / kTwipsPerPixel;

// pixels(twips(n)) gives back n, but pixels() truncates a count that is not a multiple of
// kTwipsPerPixel toward zero.
int twips(int pixels) { return pixels * kTwipsPerPixel; }
int pixels(int twips) { return twips / kTwipsPerPixel; }

}  // namespace

CartridgePictureWindow::CartridgePictureWindow(ProgramState& state, Notifier& notifier, QWidget* parent)
    : QDialog(parent), state_(state), notifier_(notifier) {
  setObjectName(QStringLiteral("frmPict"));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  setAutoFillBackground(true);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  setPalette(grey);

  viewport_ = new QWidget(this);
  viewport_->setObjectName(QStringLiteral("picScroller"));
  set_tip_key(viewport_, "infopic");
  image_ = new QLabel(viewport_);
  image_->setObjectName(QStringLiteral("picImage"));
  hbar_ = new QScrollBar(Qt::Horizontal, this);
  hbar_->setObjectName(QStringLiteral("hbar"));
  vbar_ = new QScrollBar(Qt::Vertical, this);
  vbar_->setObjectName(QStringLiteral("vbar"));
  // The label covers the viewport wherever the picture lies, so both carry the filter; a click on
  // either reaches eventFilter().
  for (QWidget* w : {viewport_, static_cast<QWidget*>(image_)}) {
    w->setCursor(Qt::CrossCursor);
    w->installEventFilter(this);
  }
  // The picture follows the thumb while it is dragged.
  connect(hbar_, &QScrollBar::valueChanged, this, [this](int v) { image_->move(-v, image_->y()); });
  // A bar value v puts the label's edge at -v, the convention layout_picture_scroll_bars() uses
  // for its ranges.
  connect(vbar_, &QScrollBar::valueChanged, this, [this](int v) { image_->move(image_->x(), -v); });

  // Failure is only recorded here; callers must ask loaded() before showing the window.
  loaded_ = load();
}

QScrollBar* CartridgePictureWindow::bar(Qt::Orientation orientation) const {
  return orientation == Qt::Horizontal ? hbar_ : vbar_;
}

bool CartridgePictureWindow::load() {
  const std::string& file = state_.engine.load.cartridge_picture_file;
  // The caption is set whether or not the picture turns out to be usable.
  setWindowTitle(qs(picture_window_caption(state_.texts, file)));
  std::optional<PictureFailure> failure = check_picture_file(state_.files.base_folder, file);
  QImage picture;
  if (!failure) {
    // Refuse what would take too much memory before any pixel is allocated.
    QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
    QImageReader reader(qs(file));
    // size() reads only the header; an invalid size means the format does not announce it, and the
    // check then happens after decoding at the second picture_size_allowed() call.
    const QSize announced = reader.size();
    if (announced.isValid() && !picture_size_allowed(announced.width(), announced.height())) {
      failure = kPictureTooLarge;
    } else {
      picture = reader.read();
      // A null image covers both a decoding error and a read stopped by the allocation limit;
      // either is reported as unreadable.
      if (picture.isNull()) {
        failure = kPictureUnreadable;
      } else if (!picture_size_allowed(picture.width(), picture.height())) {
        failure = kPictureTooLarge;
      }
    }
  }
  if (failure) {
    if (state_.engine.beep_on) notifier_.beep();
    notifier_.message({state_.engine.program_title, picture_failure_message(state_.texts, file, *failure),
                       MessageIcon::Exclamation, MessageButtons::Ok});
    return false;
  }
  // At 100 % the pixmap is shown unscaled; apply_zoom() switches to scaled contents.
  image_->setScaledContents(false);
  image_->setPixmap(QPixmap::fromImage(picture));
  image_->move(0, 0);
  image_->resize(picture.size());
  // Each zoom is computed from this natural size, not from the current label size, so repeated
  // zooms do not pile up rounding.
  natural_ = picture.size();

  // Without a primary screen the window is sized as if for a 1024 by 768 screen.
  QSize screen(1024, 768);
  if (const QScreen* s = QGuiApplication::primaryScreen()) screen = s->availableGeometry().size();
  // picture_window_size() works in twips, so pixel sizes go in as twips and its result is
  // converted back.
  const PictureWindowSize outer = picture_window_size(twips(natural_.width()), twips(natural_.height()),
                                                      twips(screen.width()), twips(screen.height()));
  outer_size_ = QSize(pixels(outer.width), pixels(outer.height));
  resize(outer_size_);
  zoom_ = 100.0f;
  layout_scroll_bars();
  return true;
}

// The opening size is the outer size: the frame comes off the inside.
void CartridgePictureWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show corrects the size; a later show keeps whatever size the window has.
  if (sized_) return;
  sized_ = true;
  // The frame's size is only known once the window is shown, which is why this correction is made
  // here and not in load(). Example: outer 800 by 600 with a frame of 16 by 39 leaves an inner 784
  // by 561.
  const QSize frame = frameGeometry().size() - size();
  resize(outer_size_ - frame);
  if (const QScreen* s = screen()) {
    const QRect area = s->availableGeometry();
    // move() places the frame's corner, so subtracting half the outer size centres the framed
    // window in the available area.
    move(area.center() - QPoint(outer_size_.width() / 2, outer_size_.height() / 2));
  }
}

void CartridgePictureWindow::apply_zoom(float zoom) {
  // zoom_picture() may lower the zoom so that neither side exceeds 30000 twips; the lowered value
  // becomes zoom_, so the next click starts from it.
  const ZoomedPicture z = zoom_picture(zoom, twips(natural_.width()), twips(natural_.height()));
  if (z.lowered && state_.engine.beep_on) notifier_.beep();
  zoom_ = z.zoom;
  // Scaled contents stretch the pixmap to whatever size the label is given.
  image_->setScaledContents(true);
  image_->resize(pixels(z.width), pixels(z.height));
  layout_scroll_bars();
}

void CartridgePictureWindow::layout_scroll_bars() {
  PictureLayoutInput in;
  // The picture size is the label's current, zoomed size; the inner size is the dialog's client
  // area.
  in.picture_width = image_->width();
  in.picture_height = image_->height();
  in.inner_width = width();
  in.inner_height = height();
  in.bar_height = hbar_->sizeHint().height();
  in.bar_width = vbar_->sizeHint().width();
  in.min_extent = kMinViewportPixels;
  const PictureLayout l = layout_picture_scroll_bars(in);
  // A hidden bar is set back to 0, whose valueChanged returns the label to that edge, so an axis
  // that fits again is not left scrolled.
  const auto place = [](QScrollBar* bar, const PictureScrollBar& p, bool horizontal) {
    if (!p.shown) {
      bar->setValue(0);
      bar->hide();
      return;
    }
    const int thickness = horizontal ? bar->sizeHint().height() : bar->sizeHint().width();
    bar->setGeometry(p.left, p.top, horizontal ? p.length : thickness, horizontal ? thickness : p.length);
    // setRange() clamps the current value into the new range and signals the change, so a
    // shrinking range pulls the picture back into view.
    bar->setRange(0, p.range);
    // The steps are kept at least 1 when the layout gives 0.
    bar->setSingleStep(std::max(1, p.small_change));
    bar->setPageStep(std::max(1, p.large_change));
    bar->show();
  };
  place(hbar_, l.horizontal, true);
  place(vbar_, l.vertical, false);
  viewport_->setGeometry(l.viewport_left, l.viewport_top, l.viewport_width, l.viewport_height);
}

// The right button zooms out at once. The left button drags the picture
// while it is held and moved; released where it was pressed, it zooms in.
bool CartridgePictureWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != viewport_ && watched != image_) return QDialog::eventFilter(watched, event);
  // The cast is used only in the three mouse cases below.
  const auto* mouse = static_cast<QMouseEvent*>(event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (mouse->button() == Qt::LeftButton) {
        // Global coordinates keep the start point valid while the label moves under the pointer
        // during the drag.
        drag_from_ = mouse->globalPosition().toPoint();
        drag_values_ = QPoint(hbar_->value(), vbar_->value());
        left_held_ = true;
        dragged_ = false;
      } else if (mouse->button() == Qt::RightButton) {
        apply_zoom(picture_zoom_after_click(zoom_, PictureClick::right));
      }
      // Presses of every button are consumed, not only the two handled.
      return true;
    case QEvent::MouseMove:
      if (left_held_ && (mouse->buttons() & Qt::LeftButton)) {
        const QPoint moved = mouse->globalPosition().toPoint() - drag_from_;
        // Small moves do not start a drag, so a shaky click still zooms in. Example: with a drag
        // distance of 10, a move of (3, 4) has length 7 and is ignored.
        if (!dragged_ && moved.manhattanLength() < QApplication::startDragDistance()) return true;
        dragged_ = true;
        // The picture follows the pointer: the bars move the other way.
        hbar_->setValue(drag_values_.x() - moved.x());
        vbar_->setValue(drag_values_.y() - moved.y());
      }
      return true;
    case QEvent::MouseButtonRelease:
      // left_held_ ignores a release whose press was not seen by this filter.
      if (mouse->button() == Qt::LeftButton && left_held_) {
        left_held_ = false;
        if (!dragged_) apply_zoom(picture_zoom_after_click(zoom_, PictureClick::left));
      }
      return true;
    default:
      return QDialog::eventFilter(watched, event);
  }
}

void CartridgePictureWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // No layout is made while the window is minimized.
  if (!isMinimized()) layout_scroll_bars();
}

void CartridgePictureWindow::keyPressEvent(QKeyEvent* event) {
  // Return and Enter never reach QDialog's key handling; Escape and other keys still do.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

}  // namespace dravenhol
