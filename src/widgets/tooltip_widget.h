// The program's own tooltips: the light-yellow tip window beside the pointer,
// the poller that the main window's timer drives, the tip editor on "E" in
// every window of the program (one filter on the application) and the
// tip-file chooser. A control takes part by its tip key (set_tip_key); a
// control without one shows no tip.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "base/input_box.h"
#include "base/tooltips.h"

class QTimer;

namespace dravenhol {

class LanguageTexts;

// The tip key of a control: the key of its text in the tip file.
void set_tip_key(QWidget* control, std::string_view key);
std::string tip_key(const QWidget* control);

// The control whose tip shows for the widget under the pointer: the widget
// itself or the nearest ancestor that is a control (a label or a part of a
// combo box is not); null for none. Its tip key may be empty.
QWidget* tip_control_at(QWidget* widget);

// The tip window, frmHelp: never takes the focus, stays on top while shown.
class TipWindow : public QWidget {
  Q_OBJECT
 public:
  TipWindow();
  // Shows the wrapped text beside the pointer (screen pixels) inside the
  // screen's area; the black corner marker sits in the corner nearest it.
  void show_text(const QString& wrapped, const QPoint& pointer, const QRect& screen);
  // The marker's corner: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
  int marker_corner() const { return corner_; }
  QString text() const { return text_; }
  // Width of a text in twips, in the window's own font.
  double text_width_twips(std::string_view text) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  int corner_ = 0;
};

// What the tooltips need of the program.
struct TooltipContext {
  const LanguageTexts* texts = nullptr;  // language name and tip file, messages
  const bool* edit_mode = nullptr;       // the hidden tip-edit mode
  std::function<bool()> tips_on;         // the ttips check mark
  std::function<double()> base_time_s;
  std::function<double()> width_twips;
  std::function<std::string()> program_title;
  // The user's own tip folder; the edited texts go there.
  std::filesystem::path user_folder;
  // The program's input box (the editor's multi-line box).
  ShowInputBox input_box;
  // Reports a failed write of an edited tip.
  std::function<void(const IniWriteResult& result, const std::string& file)> report_write;
};

class Tooltips : public QObject {
  Q_OBJECT
 public:
  Tooltips(TooltipContext context, QObject* parent);
  ~Tooltips() override;

  // Timer1: started at 1000 ms once the first calculation is on screen,
  // stopped while a calculation runs.
  void start();
  void stop();
  QTimer* timer() const { return timer_; }
  TipWindow* tip_window() const { return window_; }

  // One tick (poll_tooltip). Tests replace where the pointer is and what lies under it.
  void poll();
  std::function<QPoint()> pointer_position;
  std::function<QWidget*(const QPoint&)> widget_at;

  // Where the tips are read and written now.
  TipSource source() const;
  // The tip of one control, wrapped; "" for a control without a tip key.
  QString control_tip(const QWidget* control);
  // The last text read, unwrapped, and its key (the editor's).
  const std::string& tip_text() const { return tip_text_; }
  const std::string& current_key() const { return tip_key_; }
  // The tip editor: only in tip-edit mode; stores into the user's copy.
  void edit_tooltip_text();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void show_tip(const QString& wrapped);
  void hide_tip();

  TooltipContext context_;
  TipWindow* window_ = nullptr;
  QTimer* timer_ = nullptr;
  TipPollState state_;
  std::string tip_text_;
  std::string tip_key_;
  bool editing_ = false;
};

}  // namespace dravenhol
