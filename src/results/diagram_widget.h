// Painting the standard diagrams: one routine for every target (the results
// window's picture, a bitmap, later the printer) and the picture widget of the
// results window, which paints the model it was given at its current size.
#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "results/diagram_layout.h"

class QPainter;
class QPaintDevice;

namespace dravenhol {

// Paints the model into target. scale is the target units per
// device-independent pixel: 1 for a widget or a bitmap (a high-DPI screen
// scales through the painter), the printer's dots per 96 dpi for a printer.
// Line widths, fixed lengths and the font follow the scale, so every target
// shows the same picture.
void paint_standard_diagram(QPainter& painter, const QRectF& target, const DiagramModel& model, double scale);

// Paints a diagram already laid out in the painter's coordinates, in the
// model's font, on what the page holds (nothing is cleared). scale as above.
// When every_20_points is given, curves go out in pieces of 20 segments and
// it is called after each piece (a long print-out lets the windows repaint).
void paint_diagram_layout(QPainter& painter, const DiagramLayout& layout, const DiagramModel& model, double scale,
                          const std::function<void()>& every_20_points = {});

// Lays a diagram out with the model's fonts measured for device.
DiagramLayout layout_with_diagram_fonts(const QPaintDevice* device, const DiagramModel& model,
                                        const std::function<DiagramLayout(const TextMeasure&)>& lay_out);

// Where paint_standard_diagram puts everything on a target of that size, with
// the fonts measured for device: the plot area and scales that the cursor
// read-out and axis clicks need, and what tests look for in a picture.
DiagramLayout standard_diagram_layout(const QPaintDevice* device, const QSizeF& size, const DiagramModel& model,
                                      double scale);

// The diagram font of a model at a pixel size (the read-out labels use it too).
QFont diagram_font(const DiagramModel& model, double px, bool bold, bool italic);

// The model painted on a white bitmap of size (in device-independent pixels)
// at the given device pixel ratio.
QImage render_standard_diagram(const DiagramModel& model, const QSize& size, double device_pixel_ratio = 1.0);

// The results window's picture (object name Pict1). The host builds the
// model with build_diagram_model after every calculation or view change and
// hands it over; the widget repaints it whole at every size.
class DiagramWidget : public QWidget {
  Q_OBJECT
 public:
  explicit DiagramWidget(QWidget* parent = nullptr);

  void set_model(DiagramModel model);
  // No diagram: a white picture with the hint (the no-results messages) at
  // its top left, or nothing when the hint is empty.
  void show_hint(const QString& hint);
  bool has_model() const { return has_model_; }
  const DiagramModel& model() const { return model_; }
  // A font size the user chose (points); the next resize gives the size by
  // the picture's dimensions again.
  void set_chosen_font_points(double points);
  // Where the diagram stands at the widget's size (empty without a model).
  const DiagramLayout& current_layout();

  QSize sizeHint() const override { return {640, 480}; }
  QSize minimumSizeHint() const override { return {227, 200}; }

 signals:
  // The picture was cleared and drawn again: the read-out labels move with the axes.
  void redrawn();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  DiagramModel model_;
  bool has_model_ = false;
  std::optional<DiagramLayout> layout_;
  QString hint_;
  double chosen_font_points_ = 0.0;
};

}  // namespace dravenhol
