/*
 * The modal powder record list window `Form10` shows the current powder file's path, a name box
 * with an add button, and the sorted powder records with delete and cancel buttons. Add and delete
 * build a fresh file context on each press and go through `add_powder_record` and
 * `delete_powder_record` with a writability check. After a change, the list is refilled from the
 * powder table and `powder_list_changed` tells the caller. `open_powder_record_list` is the entry
 * point: it first asks whether the file takes records, then runs the dialog and reports an
 * allocation failure as out of memory.
 */
#include "editors/powder_record_list_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <new>

#include "base/file_dialog_request.h"
#include "base/window_texts.h"
#include "components/component_tables.h"
#include "components/record_lists.h"
#include "program/program_state.h"
#include "widgets/fixed_dialog_widget.h"
#include "widgets/notifier_widget.h"
#include "widgets/tooltip_widget.h"

namespace dravenhol {
namespace {

// Matches the record's own name limit.
constexpr int kNameMaxLength = 255;

// Plain text, so a path or name containing '<' is not read as markup. The object name is also the
// key for tips and window texts.
QLabel* label(const char* name, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setTextFormat(Qt::PlainText);
  return l;
}

}  // namespace

PowderRecordListDialog::PowderRecordListDialog(ProgramState& state, Notifier& notifier, const QFont& font,
                                               NewPowderTexts powder, QWidget* parent)
    : QDialog(parent), state_(state), notifier_(notifier), powder_(std::move(powder)) {
  // Also the key `read_window_texts` looks up below.
  setObjectName(QStringLiteral("Form10"));
  setModal(true);
  make_fixed_dialog(*this);
  setFont(font);
  const auto& burning = state_.texts.form_misc_texts;
  setWindowTitle(qs(join_title(state_.engine.program_title, burning[30])));
  // Kept so the prompt can be restored after the short-name message has replaced it.
  prompt_text_ = qs(burning[34]);

  auto* top = new QVBoxLayout(this);
  // The dialog takes the size of its content and cannot be resized.
  top->setSizeConstraint(QLayout::SetFixedSize);
  QLabel* file = label("Label2", this);
  // The path as it is: on a file system that tells letter cases apart a
  // lower-cased path names another file.
  file->setText(qs(file_of_stem(state_.files.powder_file_stem, ComponentKind::powder)));
  set_tip_key(file, "afile");
  top->addWidget(file);
  prompt_ = label("label1", this);
  prompt_->setText(prompt_text_);
  top->addWidget(prompt_);
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("bezeichner"));
  set_tip_key(name_, "dname");
  // Wide enough for 26 'M' characters.
  name_->setMinimumWidth(name_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 26);
  top->addWidget(name_);
  add_ = new QPushButton(this);
  add_->setObjectName(QStringLiteral("hinzu"));
  set_tip_key(add_, "addcas");
  // Enter anywhere adds. Delete and cancel turn auto-default off, so focus on them does not take
  // Enter over.
  add_->setDefault(true);
  top->addWidget(add_);
  top->addWidget(label("Bezeichnung1", this));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("Liste1"));
  set_tip_key(list_, "seldel");
  // About twelve rows tall.
  list_->setMinimumHeight(list_->fontMetrics().lineSpacing() * 12);
  top->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  delete_ = new QPushButton(this);
  delete_->setObjectName(QStringLiteral("loesch"));
  set_tip_key(delete_, "delcas");
  delete_->setAutoDefault(false);
  cancel_ = new QPushButton(this);
  cancel_->setObjectName(QStringLiteral("abbruch"));
  set_tip_key(cancel_, "cancel");
  cancel_->setAutoDefault(false);
  buttons->addWidget(delete_);
  buttons->addWidget(cancel_);
  top->addLayout(buttons);

  const WindowTexts texts = read_window_texts("Form10", state_.texts, state_.engine.program_title);
  // Each button's text is looked up by its object name.
  for (QPushButton* b : {add_, delete_, cancel_}) b->setText(qs(texts.of(b->objectName().toStdString())));
  // The label is not kept in a member, so it is found by its object name.
  findChild<QLabel*>(QStringLiteral("Bezeichnung1"))->setText(qs(texts.of("Bezeichnung1")));

  connect(add_, &QPushButton::clicked, this, [this] { press_add(); });
  connect(delete_, &QPushButton::clicked, this, [this] { press_delete(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  // A double-click takes the same path as the delete button.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { press_delete(); });
  // Setting the text fires this handler again; the second round finds nothing to cut and stops.
  // Pasting `a"b` leaves `ab`.
  connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // A name keeps no double quote (the files quote their fields) and at most 255 characters.
    QString cut = text;
    cut.remove(QLatin1Char('"'));
    if (cut.size() > kNameMaxLength) cut.truncate(kNameMaxLength);
    if (cut != text) name_->setText(cut);
  });
  // Trimmed only when editing ends, so blanks typed mid-name survive while typing.
  connect(name_, &QLineEdit::editingFinished, this, [this] {
    if (name_->text().trimmed() != name_->text()) name_->setText(name_->text().trimmed());
  });
  // The filters let the dialog see these widgets' keys before they do.
  name_->installEventFilter(this);
  list_->installEventFilter(this);
  fill_list();
  name_->setFocus(Qt::OtherFocusReason);
}

void PowderRecordListDialog::fill_list() {
  // Set before the fill, so the rows come sorted. Each row keeps its item's data under
  // `Qt::UserRole`.
  listed_.sorted = true;
  fill_list_from_table(listed_, state_.tables.powder_records);
  list_->clear();
  for (const ListItem& item : listed_.items) {
    auto* row = new QListWidgetItem(qs(item.text), list_);
    row->setData(Qt::UserRole, item.data);
  }
}

void PowderRecordListDialog::press_add() {
  ComponentFileContext c{state_.engine, state_.tables, state_.files, notifier_, state_.texts};
  const PowderAddResult result = add_powder_record(c, powder_, name_->text().toStdString(), listed_,
                                                   file_writable_check(file_check_env(state_, notifier_)));
  // Values that fail close the window. A short name replaces the prompt and refocuses the name
  // box. Other refusals were already reported by the add and leave everything as it is.
  switch (result) {
    case PowderAddResult::values_invalid:
      reject();
      return;
    case PowderAddResult::name_too_short:
      prompt_->setText(qs(state_.texts.message(305)));
      name_->setFocus(Qt::OtherFocusReason);
      return;
    case PowderAddResult::added:
      break;
    default:
      return;
  }
  // After an add, the prompt is restored, the name cleared, and the list refilled from the table.
  prompt_->setText(prompt_text_);
  name_->clear();
  fill_list();
  if (powder_list_changed) powder_list_changed();
}

void PowderRecordListDialog::press_delete() {
  const int row = list_->currentRow();
  // A current row that is not selected counts as no selection (-1).
  listed_.selected = row >= 0 && list_->currentItem() != nullptr && list_->currentItem()->isSelected() ? row : -1;
  ComponentFileContext c{state_.engine, state_.tables, state_.files, notifier_, state_.texts};
  if (delete_powder_record(c, listed_, file_writable_check(file_check_env(state_, notifier_)))) {
    fill_list();
    if (powder_list_changed) powder_list_changed();
  }
  // Focus returns to the list whether or not a record was deleted.
  list_->setFocus(Qt::OtherFocusReason);
}

bool PowderRecordListDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == name_ && key->key() == Qt::Key_Insert) {
      press_add();
      return true;
    }
    if (watched == list_ && key->key() == Qt::Key_Delete) {
      press_delete();
      return true;
    }
    // Only Alt with no other modifier, in either watched widget.
    if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::AltModifier) {
      reject();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void open_powder_record_list(ProgramState& state, Notifier& notifier, const QFont& font, const NewPowderTexts& powder,
                             QWidget* parent, const std::function<void()>& powder_list_changed,
                             const std::function<bool()>& save_powder_file_as) {
  ComponentFileContext c{state.engine, state.tables, state.files, notifier, state.texts};
  // A refused file means the dialog never opens.
  if (!powder_file_takes_records(c, save_powder_file_as)) return;
  // An allocation failure while building or running the dialog is reported instead of escaping.
  try {
    PowderRecordListDialog dialog(state, notifier, font, powder, parent);
    dialog.powder_list_changed = powder_list_changed;
    dialog.exec();
  } catch (const std::bad_alloc&) {
    report_out_of_memory(state, notifier);
  }
}

}  // namespace dravenhol
