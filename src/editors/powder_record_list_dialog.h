// The powder record list `Form10`: the powder being edited in the
// burning-function window added to the current powder file under a new name,
// and records of that file deleted. It stays open for several adds and
// deletes; each changes the file, the table and the charge window's list at once.
#pragma once

#include <QDialog>
#include <functional>

#include "components/list_helpers.h"
#include "editors/powder_record_list.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace dravenhol {

struct ProgramState;
class Notifier;

class PowderRecordListDialog : public QDialog {
  Q_OBJECT
 public:
  PowderRecordListDialog(ProgramState& state, Notifier& notifier, const QFont& font, NewPowderTexts powder,
                         QWidget* parent = nullptr);

  // The charge window shows the powder list anew.
  std::function<void()> powder_list_changed;

  QLineEdit* name_box() const { return name_; }
  QListWidget* record_list() const { return list_; }
  QLabel* prompt() const { return prompt_; }
  QPushButton* add_button() const { return add_; }
  QPushButton* delete_button() const { return delete_; }

  void press_add();
  void press_delete();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fill_list();

  ProgramState& state_;
  Notifier& notifier_;
  NewPowderTexts powder_;
  ComponentList listed_;
  QString prompt_text_;
  QLabel* prompt_ = nullptr;
  QLineEdit* name_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// The burning-function window's save command once it has chosen to list
// records: the list shown modally, on a sample powder file only once the
// user saved it under another name (`save_powder_file_as`, the Data menu's
// save-as; unset, the sample file is only refused).
void open_powder_record_list(ProgramState& state, Notifier& notifier, const QFont& font, const NewPowderTexts& powder,
                             QWidget* parent, const std::function<void()>& powder_list_changed,
                             const std::function<bool()>& save_powder_file_as = {});

}  // namespace dravenhol
