// The one painter of the calculators' sketches, and the picture box that shows
// one. The sketch is laid out in twips; the painter scales it uniformly into
// the target, so the screen and a bitmap show the same drawing.
#pragma once

#include <QWidget>

#include "calculators/sketch.h"

class QPainter;

namespace dravenhol {

// Paints the sketch with its background into `target` (painter units),
// keeping its proportions, its top-left corner at the target's.
void paint_sketch(QPainter& painter, const Sketch& sketch, const QRectF& target);

// The painter's font as the layouts measure text: widths and line height in
// twips at `twips_per_unit` (the target's twips per painter unit).
SketchTextMeasure sketch_text_measure(const QFont& font, double twips_per_unit);

class SketchView : public QWidget {
  Q_OBJECT
 public:
  explicit SketchView(QWidget* parent = nullptr);

  void set_sketch(Sketch sketch);
  const Sketch& sketch() const { return sketch_; }
  // Twips per pixel of this widget: the sketch's width over the widget's.
  double twips_per_pixel() const;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Sketch sketch_;
};

}  // namespace dravenhol
