// The burning-function plot `Pic1`: one painting routine for every target (the
// editor's picture, a bitmap) through the results diagrams' painter, and the
// picture widget, which paints the model it was given at its current size and
// reports the mouse to its window.
#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QWidget>
#include <optional>

#include "editors/burning_plot_layout.h"

class QPainter;
class QPaintDevice;

namespace dravenhol {

// The plot laid out on a target of that size in font, measured for device.
BurningPlotLayout burning_plot_layout(const QPaintDevice* device, const QSizeF& size, const BurningPlotModel& model,
                                      const QFont& font);

// Paints the plot into target on a white ground (nothing else is cleared).
void paint_burning_plot(QPainter& painter, const QRectF& target, const BurningPlotModel& model, const QFont& font);

// The plot on a white bitmap of size (device-independent pixels).
QImage render_burning_plot(const BurningPlotModel& model, const QSize& size, const QFont& font);

class BurningPlotWidget : public QWidget {
  Q_OBJECT
 public:
  explicit BurningPlotWidget(QWidget* parent = nullptr);

  void set_model(BurningPlotModel model);
  const BurningPlotModel& model() const { return model_; }
  // Where the plot stands at the widget's size.
  const BurningPlotLayout& current_layout();

  QSize sizeHint() const override { return {300, 290}; }
  QSize minimumSizeHint() const override { return {220, 200}; }

 signals:
  void pressed(Qt::MouseButton button, QPointF position);
  void moved(Qt::MouseButtons buttons, QPointF position);
  void released(Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  BurningPlotModel model_;
  std::optional<BurningPlotLayout> layout_;
};

}  // namespace dravenhol
