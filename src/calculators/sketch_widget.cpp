/*
 * Turns a Sketch laid out in twips into Qt painting. paint_sketch scales the sketch by one factor,
 * the smaller of the width and height ratios, so its proportions hold and it sits at the target's
 * top-left corner. Over the filled background it draws lines, then polylines, then arcs, then
 * texts, so later kinds lie on top. sketch_text_measure gives layouts text widths and line height
 * in twips from the same font metrics the painter uses. SketchView holds one sketch, paints it
 * over its whole rectangle and emits clicked on a left-button release inside itself.
 */
#include "calculators/sketch_widget.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "widgets/notifier_widget.h"

namespace dravenhol {
namespace {

// Color keeps red in the lowest byte, green in the next and blue in the third; any higher bits are
// dropped.
QColor qcolor(Color c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

QPen qpen(const SketchPen& p) {
  QPen pen(qcolor(p.color));
  pen.setWidthF(p.width);
  // A cosmetic pen keeps its width in device pixels whatever the scale k, which is why
  // SketchPen::width is given in pixels; flat caps end a line exactly at its end points.
  pen.setCosmetic(true);
  pen.setCapStyle(Qt::FlatCap);
  if (p.dashed) pen.setStyle(Qt::DashLine);
  return pen;
}

constexpr double kDegrees = 180.0 / 3.141592653589793;

}  // namespace

void paint_sketch(QPainter& painter, const Sketch& s, const QRectF& target) {
  // The negated comparisons also reject NaN, so an empty or invalid size draws nothing and k never
  // divides by zero.
  if (!(s.width > 0.0) || !(s.height > 0.0)) return;
  // Example: a 3000 x 1500 twip sketch in a 300 x 300 target gives k = min(0.1, 0.2) = 0.1, so it
  // fills 300 x 150 and the lower half of the target is left unpainted.
  const double k = std::min(target.width() / s.width, target.height() / s.height);
  const auto at = [&](double x, double y) { return QPointF(target.left() + x * k, target.top() + y * k); };
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.fillRect(QRectF(target.topLeft(), QSizeF(s.width * k, s.height * k)), qcolor(s.background));
  // Clipping to the scaled picture keeps arcs of large radius and lines beyond the sketch from
  // spilling into the rest of the target.
  painter.setClipRect(QRectF(target.topLeft(), QSizeF(s.width * k, s.height * k)));
  painter.setBrush(Qt::NoBrush);
  for (const SketchLine& l : s.lines) {
    painter.setPen(qpen(l.pen));
    painter.drawLine(at(l.x1, l.y1), at(l.x2, l.y2));
  }
  for (const SketchPolyline& p : s.polylines) {
    QPolygonF points;
    for (const SketchPoint& q : p.points) points << at(q.x, q.y);
    painter.setPen(qpen(p.pen));
    painter.drawPolyline(points);
  }
  for (const SketchArc& a : s.arcs) {
    double span = a.end - a.start;
    // Equal start and end give a whole circle; an end below the start wraps: start 5.5, end 0.5
    // gives 0.5 - 5.5 + 2pi, about 1.28 radians.
    if (span <= 0.0) span += kTwoPi;
    const QRectF box(at(a.cx - a.radius, a.cy - a.radius), QSizeF(2 * a.radius * k, 2 * a.radius * k));
    painter.setPen(qpen(a.pen));
    // A path keeps large arcs (radius far beyond the picture) exact, where
    // drawArc rounds its angles to 1/16 degree.
    QPainterPath path;
    // arcMoveTo starts the path on the arc itself, so no line runs from the path's origin to the
    // arc's first point.
    path.arcMoveTo(box, a.start * kDegrees);
    path.arcTo(box, a.start * kDegrees, span * kDegrees);
    painter.drawPath(path);
  }
  // Text keeps the painter's font size unscaled; only its position follows k.
  const QFontMetricsF metrics(painter.font());
  for (const SketchText& t : s.texts) {
    painter.setPen(qcolor(t.color));
    const QPointF p = at(t.x, t.y);
    const double w = metrics.horizontalAdvance(qs(t.text));
    const QRectF box(t.centred ? p.x() - w / 2 : p.x(), p.y(), w + 1, metrics.height());
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, qs(t.text));
  }
  painter.restore();
}

SketchTextMeasure sketch_text_measure(const QFont& font, double twips_per_unit) {
  const QFontMetricsF metrics(font);
  SketchTextMeasure m;
  // The metrics and scale are captured by value, so the measure stays usable after the font passed
  // in is gone.
  m.width = [metrics, twips_per_unit](std::string_view text) {
    return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size()))) * twips_per_unit;
  };
  m.height = metrics.height() * twips_per_unit;
  return m;
}

SketchView::SketchView(QWidget* parent) : QWidget(parent) {}

void SketchView::set_sketch(Sketch sketch) {
  sketch_ = std::move(sketch);
  update();
}

// A widget of zero width yields 15 rather than a division by zero.
double SketchView::twips_per_pixel() const { return width() > 0 ? sketch_.width / width() : 15.0; }

void SketchView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint_sketch(painter, sketch_, QRectF(rect()));
}

void SketchView::mouseReleaseEvent(QMouseEvent* event) {
  // Only a release of the left button still inside the widget emits clicked, so pressing and
  // dragging out emits nothing; the event goes on to QWidget either way.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QWidget::mouseReleaseEvent(event);
}

}  // namespace dravenhol
