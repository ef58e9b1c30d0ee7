// The cartridge picture viewer `frmPict`: the current cartridge's picture in
// a sizeable window of its own, at its own size first; a left click zooms in
// by 10 %, a right click out, scroll bars appear where the picture does not
// fit, and the left button drags the picture within its window. Each opening loads the picture afresh; a picture that cannot be
// shown is reported and the window is not shown at all.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QSize>

class QLabel;
class QScrollBar;

namespace dravenhol {

struct ProgramState;
class Notifier;

class CartridgePictureWindow : public QDialog {
  Q_OBJECT
 public:
  CartridgePictureWindow(ProgramState& state, Notifier& notifier, QWidget* parent = nullptr);

  // False when the picture could not be loaded (the failure was reported).
  bool loaded() const { return loaded_; }
  float zoom() const { return zoom_; }
  QLabel* picture() const { return image_; }
  QScrollBar* bar(Qt::Orientation orientation) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool load();
  void apply_zoom(float zoom);
  void layout_scroll_bars();

  ProgramState& state_;
  Notifier& notifier_;
  QWidget* viewport_ = nullptr;  // picScroller
  QLabel* image_ = nullptr;      // picImage
  QScrollBar* hbar_ = nullptr;
  QScrollBar* vbar_ = nullptr;
  QSize natural_;                // pixels
  QSize outer_size_;             // the opening size, frame included
  float zoom_ = 100.0f;
  bool loaded_ = false;
  bool sized_ = false;
  // A drag with the left button: where it began and the bars' values then.
  QPoint drag_from_;
  QPoint drag_values_;
  bool left_held_ = false;
  bool dragged_ = false;
};

}  // namespace dravenhol
