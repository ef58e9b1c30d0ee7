// The mouse on the results window's diagram: the read-out labels x1, y1 and
// y2 inside the picture, the pointer shapes, and what a press does (the view
// options and colour menus, the legend editor, the goal seek of an axis click,
// the calculation from the placeholder). The arithmetic is diagram_pointer's.
#pragma once

#include <QObject>
#include <QPoint>
#include <array>
#include <functional>

#include "results/diagram_pointer.h"

class QLabel;
class QMouseEvent;
class QTimer;

namespace dravenhol {

struct EngineState;
class DiagramWidget;

class DiagramReadout : public QObject {
  Q_OBJECT
 public:
  // picture is Pict1, window the results window (Form7) that holds it.
  DiagramReadout(DiagramWidget& picture, QWidget& window, const EngineState& engine);

  // Hooks of the results window.
  std::function<void()> calculate;
  std::function<void(const char* menu, QPoint global)> popup_menu;
  std::function<void(int entry)> edit_legend;
  std::function<void(double value, int kind)> seek_goal;

  QLabel* label(ReadoutLabel which) const { return labels_[which]; }
  void hide_labels();
  // Between a press and its release, and while a goal seek runs, the read-out stands still.
  bool busy() const { return target_search_busy_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PointerView pointer_view() const;
  void moved(const QMouseEvent& event);
  void pressed(const QMouseEvent& event);
  void show_state();
  void place_labels();
  void watch_activation();

  DiagramWidget& picture_;
  QWidget& window_;
  const EngineState& engine_;
  std::array<QLabel*, 3> labels_{};
  ReadoutLabels state_;
  QTimer* timer_ = nullptr;
  bool mouse_button_down_ = false;
  bool target_search_busy_ = false;
  bool watching_sub_window_ = false;
};

}  // namespace dravenhol
