/*
 * Paints the standard diagram with QPainter from a DiagramLayout and provides the widget that
 * shows it on screen. layout_with sizes the font from the model or from the target size and calls
 * layout_diagram with Qt font metrics; paint_diagram_layout then draws in layers: tints, hatch,
 * grid, limits, axes and ticks, backed labels, then smoothed reference lines, dots and curves,
 * then markers, legend samples and the remaining texts. DiagramWidget holds either a model or a
 * hint text, caches its layout at scale 1.0 until the model, the chosen font size or its size
 * changes, and emits redrawn after each such change so listeners re-read current_layout. Images
 * and other paint targets reach the same drawing through paint_standard_diagram and
 * render_standard_diagram.
 */
#include "results/diagram_widget.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <map>
#include <utility>

#include "widgets/notifier_widget.h"

namespace dravenhol {

namespace {

// Solid maps to a solid line after the switch.
Qt::PenStyle to_pen_style(LineStyle s) {
  switch (s) {
    case LineStyle::Dashed: return Qt::DashLine;
    case LineStyle::Dotted: return Qt::DotLine;
    case LineStyle::DashDot: return Qt::DashDotLine;
    case LineStyle::Solid: break;
  }
  return Qt::SolidLine;
}

QPen make_pen(Color c, double width, LineStyle s) {
  // Flat caps and miter joins make straight lines end exactly at their coordinates.
  QPen pen(to_qcolor(c), width, to_pen_style(s), Qt::FlatCap, Qt::MiterJoin);
  pen.setCosmetic(false);  // widths are target units already
  return pen;
}

// The diagram font at any pixel size; pixel sizes keep bitmaps and printers
// free of the device's dots per inch.
class Fonts {
 public:
  Fonts(const DiagramModel& model, const QPaintDevice* device)
      : bold_(model.font_bold), italic_(model.font_italic), device_(device) {
    // An empty name leaves the family unset, so the sans-serif style hint chooses.
    family_ = model.font_name.empty() ? QString() : QString::fromStdString(model.font_name);
  }
  // Pixel sizes round to the nearest whole number and never below 1: 0.3 gives 1, 11.6 gives 12.
  // Returned references stay valid because std::map nodes do not move on insertion.
  const QFont& get(double px, bool italic) {
    const int size = std::max(1, static_cast<int>(std::lround(px)));
    auto key = std::make_pair(size, italic);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    // The model's italic setting applies on top of the one asked for.
    return cache_.emplace(key, font_of(family_, bold_, size, italic || italic_)).first->second;
  }
  static QFont font_of(const QString& family, bool bold, int size, bool italic) {
    QFont f;
    if (!family.isEmpty()) f.setFamily(family);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(size);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
  }
  // Measured against the paint device, so widths match what drawText lays out on it.
  QFontMetricsF metrics(double px, bool italic) {
    return QFontMetricsF(get(px, italic), device_);
  }

 private:
  QString family_;
  bool bold_;
  bool italic_;
  const QPaintDevice* device_;
  std::map<std::pair<int, bool>, QFont> cache_;
};

// Hatch lines in the target's own units, anchored to the picture's origin so
// that neighbouring zones line up; a pattern brush would follow the device's
// pixels and vanish on a printer.
void paint_hatch(QPainter& p, const PlacedRect& r, double spacing, double width) {
  p.save();
  // Intersecting the clip makes the slanted lines stop at the zone's edges.
  p.setClipRect(QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)), Qt::IntersectClip);
  p.setPen(make_pen(r.color, width, LineStyle::Solid));
  // A Downward line with constant c runs from (c + top, top) to (c + bottom, bottom); c spans left
  // - bottom to right - top, floored to a multiple of spacing so zones share lines. For left 10,
  // bottom 50, spacing 8 the first c is -40.
  if (r.hatch == Hatch::Downward) {
    // x - y = c
    const double from = std::floor((r.left - r.bottom) / spacing) * spacing;
    for (double c = from; c <= r.right - r.top; c += spacing)
      p.drawLine(QPointF(c + r.top, r.top), QPointF(c + r.bottom, r.bottom));
  } else {
    // x + y = c
    const double from = std::floor((r.left + r.top) / spacing) * spacing;
    // Here c spans left + top to right + bottom; for left 10, top 20, spacing 8 the first c is 24.
    for (double c = from; c <= r.right + r.bottom; c += spacing)
      p.drawLine(QPointF(c - r.top, r.top), QPointF(c - r.bottom, r.bottom));
  }
  p.restore();
}

// Both lambdas hold a reference to fonts, so the TextMeasure may be used only while that Fonts
// object lives, as every caller here does.
TextMeasure measure_with(Fonts& fonts) {
  TextMeasure measure;
  measure.width = [&fonts](std::string_view text, double px, bool italic) {
    return fonts.metrics(px, italic).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
  };
  measure.height = [&fonts](double px) { return fonts.metrics(px, false).height(); };
  return measure;
}

DiagramLayout layout_with(Fonts& fonts, const QSizeF& size, const DiagramModel& model, double scale) {
  // 15 twips make one unit at the given scale, and 20 twips one point: 9 points at scale 1.0 give
  // 9 * 20 / 15 = 12 pixels.
  const double twip = scale / 15.0;
  // A size the user chose holds until the picture's size changes.
  const double font_px =
      model.font_points > 0.0 ? model.font_points * 20.0 * twip : diagram_font_px(size.width(), size.height(), twip);
  return layout_diagram(model, size.width(), size.height(), font_px, twip, measure_with(fonts));
}

// Called twice, for backed labels and then for the rest; a backed label gets a white box one scale
// unit wider on each side.
void paint_texts(QPainter& p, Fonts& fonts, const DiagramLayout& layout, bool backed, double scale) {
  for (const PlacedText& t : layout.texts) {
    if (t.backed != backed) continue;
    if (backed) p.fillRect(QRectF(t.left - scale, t.top, t.width + 2 * scale, t.height), Qt::white);
    p.setFont(fonts.get(t.font_px, t.italic));
    p.setPen(to_qcolor(t.color));
    p.drawText(QRectF(t.left, t.top, t.width, t.height),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, QString::fromStdString(t.text));
  }
}

// Roles are drawn in the order given, each over the ones before, so ticks lie over axes and axes
// over the grid.
void paint_lines(QPainter& p, const DiagramLayout& layout, std::initializer_list<LineRole> roles) {
  for (LineRole role : roles)
    for (const PlacedLine& l : layout.lines) {
      if (l.role != role) continue;
      p.setPen(make_pen(l.color, l.width, l.style));
      p.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
    }
}

}  // namespace

void paint_diagram_layout(QPainter& painter, const DiagramLayout& layout, const DiagramModel& model, double scale,
                          const std::function<void()>& every_20_points) {
  // A non-positive, NaN or infinite scale draws nothing.
  if (!(scale > 0.0) || !std::isfinite(scale)) return;
  painter.save();
  const double twip = scale / 15.0;
  Fonts fonts(model, painter.device());

  // Straight lines without smoothing stay on whole pixels and look sharp;
  // curves, dots and text are smoothed.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setBrush(Qt::NoBrush);
  for (const PlacedRect& r : layout.tints)
    painter.fillRect(QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)), to_qcolor(r.color));
  // Without a width from the layout, hatch lines are one scale unit wide, eight units apart.
  const double hatch_width = layout.hatch_width > 0.0 ? layout.hatch_width : 1.0 * scale;
  for (const PlacedRect& r : layout.zones) paint_hatch(painter, r, 8.0 * scale, hatch_width);
  paint_lines(painter, layout, {LineRole::Grid, LineRole::Limit, LineRole::Axis, LineRole::Tick});

  // Labels on a white ground go under the curves: they may hide hatch and
  // grid, never a curve.
  paint_texts(painter, fonts, layout, true, scale);

  painter.setRenderHint(QPainter::Antialiasing, true);
  paint_lines(painter, layout, {LineRole::Reference});
  for (const PlacedDot& d : layout.dots) {
    // Dots are filled discs without outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(to_qcolor(d.color));
    painter.drawEllipse(QPointF(d.x, d.y), d.radius, d.radius);
  }
  // The brush goes back to none, or curves would be filled.
  painter.setBrush(Qt::NoBrush);
  // This save keeps the curve clip from reaching the markers and texts drawn after the matching
  // restore.
  painter.save();
  // Curves end at the plot's sides (a longer kept run would run into the right
  // axis's labels) and may rise a little above its top.
  if (layout.clip_curves)
    painter.setClipRect(QRectF(QPointF(layout.plot.left, layout.plot.top - 50.0 * twip),
                               QPointF(layout.plot.right, layout.plot.bottom + 2.0 * scale)),
                        Qt::IntersectClip);
  for (const PlacedPolyline& c : layout.curves) {
    QPen pen = make_pen(c.color, c.width, c.style);
    // Curves get round caps and joins, unlike the straight lines.
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    QPolygonF poly;
    poly.reserve(static_cast<int>(c.points.size()));
    for (const DiagramPoint& q : c.points) poly << QPointF(q.x, q.y);
    if (!every_20_points) {
      painter.drawPolyline(poly);
      continue;
    }
    // Pieces of 20 segments that share their end points, so the joins stay round.
    for (qsizetype from = 0; from + 1 < poly.size(); from += 20) {
      // mid(from, 21) takes 21 points, 20 segments. With 45 points the pieces start at 0, 20 and
      // 40, the last holding 4 segments; with 41 points the loop stops after the piece at 20,
      // drawing no lone point.
      painter.drawPolyline(poly.mid(from, 21));
      every_20_points();
    }
  }
  painter.restore();

  // Markers and legend samples are straight lines again, unsmoothed.
  painter.setRenderHint(QPainter::Antialiasing, false);
  paint_lines(painter, layout, {LineRole::Marker, LineRole::LegendSample});

  paint_texts(painter, fonts, layout, false, scale);
  painter.restore();
}

void paint_standard_diagram(QPainter& painter, const QRectF& target, const DiagramModel& model, double scale) {
  // An invalid target or a bad scale draws nothing.
  if (!(scale > 0.0) || !std::isfinite(scale) || !target.isValid()) return;
  painter.save();
  painter.setClipRect(target, Qt::IntersectClip);
  painter.fillRect(target, Qt::white);
  // Translating makes layout coordinates start at the target's top-left corner.
  painter.translate(target.topLeft());
  Fonts fonts(model, painter.device());
  paint_diagram_layout(painter, layout_with(fonts, target.size(), model, scale), model, scale);
  painter.restore();
}

DiagramLayout layout_with_diagram_fonts(const QPaintDevice* device, const DiagramModel& model,
                                        const std::function<DiagramLayout(const TextMeasure&)>& lay_out) {
  Fonts fonts(model, device);
  return lay_out(measure_with(fonts));
}

DiagramLayout standard_diagram_layout(const QPaintDevice* device, const QSizeF& size, const DiagramModel& model,
                                      double scale) {
  // A bad scale yields an empty layout.
  if (!(scale > 0.0) || !std::isfinite(scale)) return {};
  Fonts fonts(model, device);
  return layout_with(fonts, size, model, scale);
}

QFont diagram_font(const DiagramModel& model, double px, bool bold, bool italic) {
  const QString family = model.font_name.empty() ? QString() : QString::fromStdString(model.font_name);
  // Rounds like Fonts::get but builds a fresh font each call; the read-out labels use it to match
  // the diagram.
  return Fonts::font_of(family, bold, std::max(1, static_cast<int>(std::lround(px))), italic || model.font_italic);
}

QImage render_standard_diagram(const DiagramModel& model, const QSize& size, double device_pixel_ratio) {
  // The image holds logical size times ratio device pixels, 400 by 300 at 1.5 giving 600 by 450; a
  // non-positive ratio counts as 1. With the ratio set, painting stays at scale 1.0 in logical
  // units.
  const double ratio = device_pixel_ratio > 0.0 ? device_pixel_ratio : 1.0;
  QImage image(QSize(static_cast<int>(std::lround(size.width() * ratio)),
                     static_cast<int>(std::lround(size.height() * ratio))),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  QPainter painter(&image);
  paint_standard_diagram(painter, QRectF(QPointF(0, 0), QSizeF(size)), model, 1.0);
  return image;
}

DiagramWidget::DiagramWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("Pict1");
  // paintEvent covers every pixel, with the diagram or white, so Qt need not clear the widget
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void DiagramWidget::set_model(DiagramModel model) {
  model_ = std::move(model);
  // A model without its own font size takes the size last chosen through set_chosen_font_points.
  if (!(model_.font_points > 0.0)) model_.font_points = chosen_font_points_;
  has_model_ = true;
  hint_.clear();
  layout_.reset();
  update();
  emit redrawn();
}

void DiagramWidget::show_hint(const QString& hint) {
  // With the model dropped, current_layout returns an empty layout, which hides the read-out
  // labels.
  model_ = DiagramModel{};
  has_model_ = false;
  hint_ = hint;
  layout_.reset();
  update();
  emit redrawn();
}

const DiagramLayout& DiagramWidget::current_layout() {
  // Built lazily at scale 1.0 for the widget's size with the widget as metrics device, the same
  // inputs paintEvent passes to paint_standard_diagram.
  if (!layout_) layout_ = has_model_ ? standard_diagram_layout(this, QSizeF(size()), model_, 1.0) : DiagramLayout{};
  return *layout_;
}

void DiagramWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  if (has_model_) {
    paint_standard_diagram(painter, QRectF(rect()), model_, 1.0);
    return;
  }
  painter.fillRect(rect(), Qt::white);
  // Without a model or hint the picture stays white.
  if (hint_.isEmpty()) return;
  painter.setPen(Qt::black);
  // The hint is wrapped inside an 8-pixel margin.
  painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, hint_);
}

void DiagramWidget::set_chosen_font_points(double points) {
  // Kept so that later models without their own size inherit it.
  chosen_font_points_ = points;
  model_.font_points = points;
  layout_.reset();
  update();
  emit redrawn();
}

void DiagramWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A resize drops the chosen size, so the font size is derived from the new size again.
  chosen_font_points_ = 0.0;
  model_.font_points = 0.0;
  // The font, the margins and every scale follow the size: redraw whole.
  layout_.reset();
  update();
  emit redrawn();
}

}  // namespace dravenhol
