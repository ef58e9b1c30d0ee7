// A small picture button of the input windows: a grey box with a picture,
// drawn raised or pressed by the program (not by the mouse alone), a focus
// mark while it has the keyboard focus, and Space or Enter reported as a key
// press of its own.
#pragma once

#include <QWidget>

namespace dravenhol {

class PictureButton : public QWidget {
  Q_OBJECT
 public:
  enum class Picture { Lock, Thermometer };

  PictureButton(Picture picture, const QString& object_name, QWidget* parent = nullptr);

  // Raised is the button's resting state ("R"); pressed is drawn sunk.
  bool raised() const { return raised_; }
  void draw_raised();
  void draw_pressed();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void mouse_down();
  void mouse_up();
  // Mouse released over the button after a press on it.
  void clicked();
  // Space or Enter while the button has the focus; the key goes no further.
  void key_pressed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void paint_picture(QPainter& painter, const QRect& area) const;

  Picture picture_;
  bool raised_ = true;
  bool mouse_held_ = false;
};

}  // namespace dravenhol
