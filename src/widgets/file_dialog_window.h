// The program's own file dialog `frmLongFile`: a name box that completes into
// the file list, the current folder, its folders, the filter list, the sorted
// file list, the drive list (mounted volumes and the home folder), and the
// description box - a preview of the highlighted file when opening, the
// description to store when saving. It works on the one request block and
// leaves its answer there.
#pragma once

#include <QDialog>
#include <QFont>
#include <functional>
#include <string>
#include <vector>

#include "base/file_dialog_request.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

namespace dravenhol {

class LanguageTexts;
class Notifier;
struct ProgramState;

class LongFileDialog : public QDialog {
  Q_OBJECT
 public:
  // texts: the window's captions and messages are read from the language
  // file into it; font: the screen font.
  LongFileDialog(FileDialogRequest& request, LanguageTexts& texts, std::string program_title, Notifier& notifier,
                 const QFont& font, QWidget* parent = nullptr);

  // OK: the chosen path (or "" when the name was refused) and the description.
  void accept() override;
  // Cancel and Escape: no path, the request cancelled, the description kept.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void set_texts();
  void fill_drive_list();
  void fill_filter_list();
  void apply_filter(int entry);
  void enter_folder(const QString& folder);
  void fill_folder_list();
  void fill_file_list();
  void file_chosen(int row);
  void drive_chosen(int entry);
  void name_edited(const QString& text);
  void show_folder(const QString& folder);
  QString current_folder_text() const;
  void build_path();

  FileDialogRequest& request_;
  LanguageTexts& texts_;
  std::string program_title_;
  Notifier& notifier_;
  bool open_mode_ = false;
  bool previews_ = false;  // open mode with a description box
  std::string pattern_;    // of the chosen filter; "" lists nothing
  QString folder_;         // the current folder, absolute, as the folder list shows it
  std::vector<std::string> drive_roots_;

  QLabel* comment_label_ = nullptr;
  QPlainTextEdit* comment_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QLineEdit* name_ = nullptr;
  QPlainTextEdit* folder_box_ = nullptr;
  QListWidget* files_ = nullptr;
  QListWidget* folders_ = nullptr;
  QComboBox* filters_ = nullptr;
  QComboBox* drives_ = nullptr;
};

// The window side of show_file_dialog: the dialog shown modally over `parent`
// for each request, in the screen font of the moment.
FileDialogWindow make_file_dialog_window(QWidget* parent, ProgramState& state, Notifier& notifier,
                                         std::function<QFont()> screen_font);

}  // namespace dravenhol
