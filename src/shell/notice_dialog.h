// The notice dialog: the program's notice and its acceptance at the first
// start, the same notice at later starts, and the about box.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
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

enum class NoticeSituation { FirstStart, AcceptedBefore, About };

class NoticeDialog : public QDialog {
  Q_OBJECT
 public:
  using TextSource = std::function<std::string(const std::string& section, const std::string& key)>;
  NoticeDialog(NoticeSituation situation, TextSource texts, std::string program_title, std::string library_version,
               QWidget* parent);

  // What the user chose: continue (accepted), refused, or cancelled.
  enum class Outcome { Continue, Refused, Cancelled };
  Outcome outcome() const { return outcome_; }
  int page() const { return page_; }

  // Alt+F4 asks to end the program; Ctrl+Alt+E switches the tip-edit mode and
  // returns the new state.
  std::function<void()> exit_program;
  std::function<bool()> toggle_tip_edit;
  // " Ver. 0.01.0000" for Ctrl+Alt+V.
  std::string version_text;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void show_notice_page();
  void show_info_page();
  void fill(const std::vector<NoticeLine>& lines);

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
  int page_ = 2;
};

}  // namespace dravenhol
