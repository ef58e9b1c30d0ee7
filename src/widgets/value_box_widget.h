// A one-line box that shows a number or a name and is sized for the widest
// text it is meant to hold. A text that still does not fit is never shown as
// a part that reads like another value: while the box is not being edited it
// shows the text's beginning with an ellipsis at the cut.
#pragma once

#include <QLineEdit>

namespace dravenhol {

class ValueBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit ValueBox(QWidget* parent = nullptr);

  // The box's width (and its minimum width) fits `widest` in the box's
  // current font, and follows a font change; the width is fixed in layouts.
  // Empty: the line edit's own size.
  void set_widest_text(const QString& widest);
  const QString& widest_text() const { return widest_; }

  // The room the text has in the box, in pixels.
  int text_room() const;
  // What the box shows while it is not edited: the text, or its beginning
  // with an ellipsis when it does not fit.
  QString shown_text() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString widest_;
};

}  // namespace dravenhol
