// One redraw of the burning-function plot while the curve is dragged: the
// layout and the painting of the whole picture, with the dragged curve over
// it, onto a bitmap of the plot's size in the editor window. A drag redraws
// at every mouse move, so this must stay well under a frame (16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "base/notifier.h"
#include "editors/burning_function_model.h"
#include "editors/burning_function_window.h"
#include "editors/burning_plot_widget.h"
#include "engine/calculation.h"
#include "program/program_state.h"

namespace {

using namespace dravenhol;

void redraw_during_drag(benchmark::State& bench) {
  ProgramState state;
  SilentNotifier notifier;
  RunServices services;
  BurningFunctionWindow window(state, notifier, services, nullptr);
  window.adjustSize();
  // 1: the plot as the window opens; 2: twice as wide and high, as in a large window.
  const QSize size = window.plot()->size().expandedTo(window.plot()->sizeHint()) * static_cast<int>(bench.range(0));

  BurningModel model;
  store_curve(model, compute_burning_curve({0.595, 1.4217, 0.388, 2.1342}));
  BurningPlotModel plot = burning_plot_model(model);
  plot.z_title = "Burnt fraction z";
  plot.rate_second_title = "(vivacity)";
  for (int i = 1; i <= 9; ++i) plot.targets.push_back({0.1 * i, 0.4 + 0.01 * i});
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  const QFont font = window.plot()->font();
  double rate = 0.388;
  for (auto _ : bench) {
    // Each move gives a new curve.
    rate += 0.0001;
    drag_rate(model, rate, 0.1);
    plot.drag_curve = model.curve_values;
    plot.drag_z1 = model.coefficients.z1;
    plot.drag_rate_at_z1 = model.rate_at_z1;
    QPainter painter(&image);
    paint_burning_plot(painter, QRectF(QPointF(0, 0), QSizeF(size)), plot, font);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  bench.SetLabel(std::to_string(size.width()) + " x " + std::to_string(size.height()) + " px");
}
BENCHMARK(redraw_during_drag)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
