/*
 * Connects the toolkit-free plot layout to Qt. The font's family and style go to the diagrams'
 * painter, and its size is converted to pixels for the device. The layout is measured with the
 * device's fonts. The same layout serves painting into any rectangle, a white bitmap and the
 * widget. The widget caches its layout until the model, size or font changes, and forwards mouse
 * events as signals in the layout's own coordinates.
 */
#include "editors/burning_plot_widget.h"

#include <QFontInfo>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <utility>

#include "results/diagram_widget.h"

namespace dravenhol {

namespace {

// The painter's font description: the diagrams' fonts by pixel size.
DiagramModel font_model(const QFont& font) {
  DiagramModel m;
  m.font_name = font.family().toStdString();
  m.font_bold = font.bold();
  m.font_italic = font.italic();
  return m;
}

double font_px(const QFont& font, const QPaintDevice* device) {
  // An explicit pixel size wins. Otherwise the size is points × dpi / 72, using the device's
  // logical dpi or 96: 9 pt at 96 dpi gives 12 px. With neither size set, 12 px.
  if (font.pixelSize() > 0) return font.pixelSize();
  const double dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
  return font.pointSizeF() > 0.0 ? font.pointSizeF() * dpi / 72.0 : 12.0;
}

// A widget or bitmap: 15 twips to a device-independent pixel.
constexpr double kTwip = 1.0 / 15.0;

}  // namespace

BurningPlotLayout burning_plot_layout(const QPaintDevice* device, const QSizeF& size, const BurningPlotModel& model,
                                      const QFont& font) {
  BurningPlotLayout out;
  const DiagramModel fonts = font_model(font);
  const double px = std::round(font_px(font, device));
  // The measure is handed only to the callback, so the layout is made there and carried out
  // through the capture of out; the returned empty DiagramLayout does not carry it.
  layout_with_diagram_fonts(device, fonts, [&](const TextMeasure& measure) {
    out = layout_burning_plot(model, size.width(), size.height(), px, kTwip, measure);
    return DiagramLayout{};
  });
  return out;
}

void paint_burning_plot(QPainter& painter, const QRectF& target, const BurningPlotModel& model, const QFont& font) {
  if (!target.isValid()) return;
  painter.save();
  painter.setClipRect(target, Qt::IntersectClip);
  painter.fillRect(target, Qt::white);
  // After the translation the layout's origin is the target's top-left; restore undoes both the
  // clip and the translation.
  painter.translate(target.topLeft());
  const BurningPlotLayout layout = burning_plot_layout(painter.device(), target.size(), model, font);
  paint_diagram_layout(painter, layout.drawing, font_model(font), 1.0);
  painter.restore();
}

QImage render_burning_plot(const BurningPlotModel& model, const QSize& size, const QFont& font) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  paint_burning_plot(painter, QRectF(QPointF(0, 0), QSizeF(size)), model, font);
  return image;
}

BurningPlotWidget::BurningPlotWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("Pic1");
  // paintEvent fills the whole widget white itself. Mouse tracking makes moves without a button
  // reach the moved signal as well.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
}

void BurningPlotWidget::set_model(BurningPlotModel model) {
  model_ = std::move(model);
  layout_.reset();
  update();
}

const BurningPlotLayout& BurningPlotWidget::current_layout() {
  // Made on first use and kept; set_model, resizes and font changes drop it, and the returned
  // reference stays valid until then.
  if (!layout_) layout_ = burning_plot_layout(this, QSizeF(size()), model_, font());
  return *layout_;
}

void BurningPlotWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  paint_diagram_layout(painter, current_layout().drawing, font_model(font()), 1.0);
}

void BurningPlotWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layout_.reset();
}

void BurningPlotWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) layout_.reset();
}

void BurningPlotWidget::mousePressEvent(QMouseEvent* event) { emit pressed(event->button(), event->position()); }

void BurningPlotWidget::mouseMoveEvent(QMouseEvent* event) { emit moved(event->buttons(), event->position()); }

void BurningPlotWidget::mouseReleaseEvent(QMouseEvent* event) { emit released(event->button()); }

}  // namespace dravenhol
