// The notice dialog: the program's notice and its acceptance at the first
// start, the same notice at later starts, and the about box.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QPainter;
class QRectF;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace dravenhol {

// One line of the notice page with its look.
struct NoticeLine {
  std::string text;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  unsigned color = 0;  // &HBBGGRR
};

// Splits a notice value "text|bold,italic,underline,colour" into its line.
NoticeLine parse_notice_line(const std::string& value);

// The dialog's emblem, painted here: a cartridge before a pressure curve in a ring.
void paint_notice_emblem(QPainter& painter, const QRectF& target);

enum class NoticeSituation { FirstStart, AcceptedBefore, About };

class NoticeDialog : public QDialog {
  Q_OBJECT
 public:
  using TextSource = std::function<std::string(const std::string& section, const std::string& key)>;
  NoticeDialog(NoticeSituation situation, TextSource texts, std::string program_title, std::string library_version,
               QWidget* parent);

  // What the user chose: continue (accepted), refused, cancelled, or the
  // program ended through the exit question.
  enum class Outcome { Continue, Refused, Cancelled, Ended };
  Outcome outcome() const { return outcome_; }
  int page() const { return page_; }

  // Alt+F4, and at start-up a close request of the window manager, ask to end
  // the program; true when the user confirmed (the dialog then closes with
  // Ended), false when the user cancelled (the dialog stays). Ctrl+Alt+E switches the
  // tip-edit mode and returns the new state.
  std::function<bool()> exit_program;
  std::function<bool()> toggle_tip_edit;
  // " Ver. 0.01.0000" for Ctrl+Alt+V.
  std::string version_text;

 public slots:
  // At start-up Escape and the like decide nothing: only the dialog's own
  // buttons close it. The about box closes by Escape as by its OK.
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // One printed line and the extra space above it, in heights of "H".
  struct PageLine {
    NoticeLine line;
    double space_before = 0.0;
  };
  void show_notice_page();
  void show_info_page();
  void fill(const std::vector<PageLine>& lines);
  void ask_exit();
  void finish(Outcome outcome);

  NoticeSituation situation_;
  TextSource texts_;
  std::string program_title_;
  std::string library_version_;
  QVBoxLayout* lines_ = nullptr;
  QCheckBox* accept_ = nullptr;
  QCheckBox* refuse_ = nullptr;
  QPushButton* continue_ = nullptr;
  QPushButton* toggle_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QLabel* key_line_ = nullptr;  // where the version and tip-edit keys print
  Outcome outcome_ = Outcome::Cancelled;
  bool finished_ = false;
  int page_ = 2;
};

}  // namespace dravenhol
