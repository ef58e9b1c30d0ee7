/*
 * Builds the program's file dialog on one FileDialogRequest. It reads the request's mode, filter,
 * start path and description, and writes back the path, mode, purpose and description when it
 * closes. The constructor builds the widgets, fills the drive and filter lists, then enters the
 * start folder, which refills the folder and file lists; the current folder changes only through
 * enter_folder. Choosing a file puts its name in the name box and, when opening with a description
 * box, previews that file's description. accept and reject write the answer into the request, and
 * make_file_dialog_window wraps the dialog in a function that shows it once per request.
 */
#include "widgets/file_dialog_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>
#include <QStyle>
#include <algorithm>
#include <filesystem>
#include <new>

#include "base/file_dialog_form.h"
#include "base/file_reports.h"
#include "base/language.h"
#include "base/paths.h"
#include "base/window_texts.h"
#include "components/file_descriptions.h"
#include "program/program_state.h"
#include "widgets/fixed_dialog_widget.h"
#include "widgets/notifier_widget.h"
#include "widgets/tooltip_widget.h"
#include "widgets/type_ahead_widget.h"

namespace dravenhol {
namespace {

// The window's measures are given in twips at 15 twips per pixel.
constexpr int px(int twips) { return (twips + 7) / 15; }

constexpr Color kDialogGrey = kGrey;

// Keys that still move the focus or cancel where a box takes no keys.
bool passes_through(const QKeyEvent* key) {
  // Tab and Backtab keep the focus moving, and Escape still reaches the dialog's reject.
  return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape;
}

// The description box: the description is stored in INI values and comment
// lines, where "[" and "]" would break the file, so they never get in - not
// typed, not pasted, not dropped. When opening it only shows a description.
class CommentBox : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;
  // The constructor sets this in open mode; every key but Tab, Backtab and Escape, and every paste
  // or drop, is then dropped.
  bool preview_only = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Outside preview, a key is refused only when its text holds a bracket; accepting the event
    // keeps it from reaching the dialog.
    if (!passes_through(event) &&
        (preview_only || event->text().contains(QLatin1Char('[')) || event->text().contains(QLatin1Char(']')))) {
      event->accept();
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }
  void insertFromMimeData(const QMimeData* source) override {
    // Paste and drop both come through here; data without text inserts nothing.
    if (preview_only || !source->hasText()) return;
    QString text = source->text();
    // Only the brackets are stripped, not the whole text: "a[b]c" goes in as "abc".
    text.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    insertPlainText(text);
  }
};

// Each widget gets a fixed object name because set_texts finds the language file's captions by
// these names.
template <typename T>
T* named(const char* name, QWidget* parent) {
  auto* w = new T(parent);
  w->setObjectName(QLatin1String(name));
  return w;
}

// Copies the widget's palette and changes one role, leaving the other roles as they were.
void set_color(QWidget* widget, QPalette::ColorRole role, Color color) {
  QPalette p = widget->palette();
  p.setColor(role, to_qcolor(color));
  widget->setPalette(p);
}

// The description as the request carries it (CR LF) and as the box holds it.
QString box_text(const std::string& stored) { return qs(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
// Each line break goes back to CR LF, so text that box_text read in returns unchanged.
std::string stored_text(QString box) { return box.replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString(); }

}  // namespace

// The steps run in this order for a reason. The widgets come first, since set_texts looks them up
// by name. The drive list comes next, since enter_folder needs it to pick the drive. The start
// folder comes last, because the file list stays empty while folder_ is empty.
LongFileDialog::LongFileDialog(FileDialogRequest& request, LanguageTexts& texts, std::string program_title,
                               Notifier& notifier, const QFont& font, QWidget* parent)
    : QDialog(parent), request_(request), texts_(texts), program_title_(std::move(program_title)), notifier_(notifier) {
  setObjectName(QStringLiteral("frmLongFile"));
  setModal(true);
  make_fixed_dialog(*this);
  setFont(font);
  build();
  set_texts();

  // Every mode below save counts as opening.
  open_mode_ = request_.mode < file_dialog_mode::save;
  // Previewing also needs a description box, which is shown only when the request names its label.
  previews_ = open_mode_ && !request_.comment_label.empty();
  // The path starts empty; only build_path fills it again.
  request_.path.clear();

  fill_drive_list();
  fill_filter_list();
  // comment_ was created as a CommentBox in build, so this cast reaches its preview flag.
  auto* comment = static_cast<CommentBox*>(comment_);
  comment->preview_only = open_mode_;
  // Opening only shows descriptions; saving starts from the request's description, with its CR LF
  // turned into line breaks.
  if (open_mode_) {
    comment_->setReadOnly(true);
    comment_->viewport()->setCursor(Qt::ArrowCursor);
  } else {
    comment_->setPlainText(box_text(request_.comment));
  }
  const bool has_comment = !request_.comment_label.empty();
  comment_label_->setVisible(has_comment);
  comment_->setVisible(has_comment);

  // A start name replaces the filter pattern that apply_filter put into the name box; with no
  // start folder, the process's current folder is used.
  const StartPlace start = start_place(request_.start_path);
  if (start.name) name_->setText(qs(*start.name));
  enter_folder(start.folder.empty() ? QDir::currentPath() : qs(start.folder));

  adjustSize();
  // Centred on the parent's screen, or on the primary screen when there is no parent, within the
  // area that panels leave free.
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  if (screen) move(screen->availableGeometry().center() - rect().center());
  name_->setFocus(Qt::OtherFocusReason);
}

void LongFileDialog::build() {
  set_color(this, QPalette::Window, kDialogGrey);
  setAutoFillBackground(true);

  auto* top = new QGridLayout(this);
  // The layout fixes the dialog's size to its contents, so the window cannot be resized.
  top->setSizeConstraint(QLayout::SetFixedSize);

  comment_label_ = named<QLabel>("Label2", this);
  comment_ = named<CommentBox>("kommentar", this);
  comment_->setTabChangesFocus(true);
  comment_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Sizes are given in twips and converted through px: px(5895) is (5895 + 7) / 15 = 393 pixels,
  // and px(756) is 50.
  comment_->setMinimumSize(px(5895), px(756));
  comment_->setFixedHeight(px(756));
  ok_ = named<QPushButton>("accept", this);
  cancel_ = named<QPushButton>("abbruch", this);
  for (QPushButton* b : {ok_, cancel_}) {
    // Enter means OK only in the name box; elsewhere it presses nothing.
    b->setAutoDefault(false);
    b->setMinimumWidth(px(1440));
  }
  // Row 0 of the dialog: the description box spans two rows, beside OK above Cancel.
  auto* head = new QGridLayout;
  head->addWidget(comment_label_, 0, 0);
  head->addWidget(comment_, 1, 0, 2, 1);
  head->addWidget(ok_, 1, 1, Qt::AlignTop);
  head->addWidget(cancel_, 2, 1, Qt::AlignTop);
  head->setColumnStretch(0, 1);
  head->setColumnMinimumWidth(1, px(1440));
  top->addLayout(head, 0, 0, 1, 2);

  QLabel* name_label = named<QLabel>("lblFileName", this);
  QLabel* folders_label = named<QLabel>("lblDirectories", this);
  name_ = named<QLineEdit>("NamenFeld", this);
  // The current folder, whole: a path longer than the box goes on in the next line.
  folder_box_ = named<QPlainTextEdit>("lblAktDir", this);
  folder_box_->setReadOnly(true);
  folder_box_->setTabChangesFocus(true);
  folder_box_->viewport()->setCursor(Qt::ArrowCursor);
  folder_box_->setFrameShape(QFrame::NoFrame);
  // Paths seldom have spaces to break at, so lines wrap at any character.
  folder_box_->setWordWrapMode(QTextOption::WrapAnywhere);
  folder_box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  folder_box_->document()->setDocumentMargin(2);
  // Room for three lines plus the document margin on both sides; with a line spacing of 16 that is
  // 48 + 4 + 2 * 2 = 56 pixels.
  folder_box_->setFixedHeight(3 * folder_box_->fontMetrics().lineSpacing() + 4 +
                              2 * static_cast<int>(folder_box_->document()->documentMargin()));
  // Its base colour matches the dialog's grey, so the box reads as a label.
  set_color(folder_box_, QPalette::Base, kDialogGrey);
  files_ = named<QListWidget>("filFiles", this);
  folders_ = named<QListWidget>("verzeichnis", this);
  QLabel* filters_label = named<QLabel>("Label1", this);
  QLabel* drives_label = named<QLabel>("lblDrives", this);
  filters_ = named<QComboBox>("combo1", this);
  drives_ = named<QComboBox>("Laufwerk", this);
  // The buddies let a mnemonic in a label's caption move the focus to its box.
  name_label->setBuddy(name_);
  folders_label->setBuddy(folders_);
  filters_label->setBuddy(filters_);
  drives_label->setBuddy(drives_);
  // px rounds to the nearest pixel: px(2352) is (2352 + 7) / 15 = 157.
  files_->setMinimumSize(px(3600), px(2352));
  folders_->setMinimumSize(px(3660), px(2340));
  for (QWidget* w : {static_cast<QWidget*>(name_), static_cast<QWidget*>(folder_box_), static_cast<QWidget*>(filters_),
                     static_cast<QWidget*>(drives_)}) {
    w->setMinimumWidth(px(3675));
  }

  top->addWidget(name_label, 1, 0);
  top->addWidget(folders_label, 1, 1);
  top->addWidget(name_, 2, 0, Qt::AlignTop);
  top->addWidget(folder_box_, 2, 1);
  top->addWidget(files_, 3, 0);
  top->addWidget(folders_, 3, 1);
  top->addWidget(filters_label, 4, 0);
  top->addWidget(drives_label, 4, 1);
  top->addWidget(filters_, 5, 0);
  top->addWidget(drives_, 5, 1);
  top->setHorizontalSpacing(px(165));

  // Keys of the tooltip texts in the tip file.
  const std::pair<QWidget*, const char*> tips[] = {{folders_, "seldir"}, {comment_, "comm"},  {name_, "fname"},
                                                   {filters_, "alowfil"}, {cancel_, "cancel"}, {ok_, "svlod"},
                                                   {folder_box_, "indir"}};
  for (const auto& [widget, key] : tips) set_tip_key(widget, key);

  // The name box is watched for key releases to complete names, and the folder box for key presses
  // to swallow them.
  name_->installEventFilter(this);
  folder_box_->installEventFilter(this);
  connect(ok_, &QPushButton::clicked, this, &LongFileDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &LongFileDialog::reject);
  // Enter in the name box ends the dialog as OK does.
  connect(name_, &QLineEdit::returnPressed, this, &LongFileDialog::accept);
  // Every change of the name, whether typed or set by code, recolours it.
  connect(name_, &QLineEdit::textChanged, this, &LongFileDialog::name_edited);
  // Clearing the list reports row -1, which has no item, so file_chosen returns at once.
  connect(files_, &QListWidget::currentRowChanged, this, &LongFileDialog::file_chosen);
  // A click on the highlighted file takes its name again after the name box was edited.
  connect(files_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // Clicking the current row emits no row change, so the name is taken again here when it
    // differs.
    if (item && item->text() != name_->text()) file_chosen(files_->row(item));
  });
  connect(files_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    if (!item) return;
    name_->setText(item->text());
    accept();
  });
  // Each item's data holds the full path stored by fill_folder_list, so the indented caption is
  // never parsed.
  connect(folders_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { enter_folder(item->data(Qt::UserRole).toString()); });
  // activated fires only on the user's choice, so the setCurrentIndex calls in fill_filter_list
  // and enter_folder do not call back here.
  connect(filters_, &QComboBox::activated, this, &LongFileDialog::apply_filter);
  connect(drives_, &QComboBox::activated, this, &LongFileDialog::drive_chosen);
}

// The title and the description label come from the request. Every other caption is matched by
// object name; only labels and push buttons take one, and names that match no widget are skipped.
void LongFileDialog::set_texts() {
  setWindowTitle(qs(request_.title));
  comment_label_->setText(qs(request_.comment_label));
  const WindowTexts texts = read_window_texts("frmLongFile", texts_, program_title_);
  for (const auto& [control, text] : texts.controls) {
    QWidget* w = findChild<QWidget*>(qs(control));
    if (auto* l = qobject_cast<QLabel*>(w)) {
      l->setText(qs(text));
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      button->setText(qs(text));
    }
  }
}

void LongFileDialog::fill_drive_list() {
  drive_roots_.clear();
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    // Bind mounts of single files are no drives.
    if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir()) {
      drive_roots_.push_back(volume.rootPath().toStdString());
    }
  }
  // The home folder is always offered, even when it is not a mount point.
  drive_roots_.push_back(QDir::homePath().toStdString());
  // Sorting and removing duplicates drops the home folder's second entry when it is itself a mount
  // point, and keeps the combo's entries in drive_roots_ order.
  std::sort(drive_roots_.begin(), drive_roots_.end());
  drive_roots_.erase(std::unique(drive_roots_.begin(), drive_roots_.end()), drive_roots_.end());
  for (const std::string& root : drive_roots_) drives_->addItem(qs(root), qs(root));
}

void LongFileDialog::fill_filter_list() {
  // parse_filter_list gives the descriptions and the entry to start with.
  const FilterList list = parse_filter_list(request_.filter, request_.filter_index, texts_);
  for (const std::string& description : list.descriptions) filters_->addItem(qs(description));
  // Setting the index by code emits no activated signal, so the filter is applied explicitly.
  filters_->setCurrentIndex(list.chosen);
  apply_filter(list.chosen);
}

void LongFileDialog::apply_filter(int entry) {
  const std::string description = filters_->itemText(entry).toStdString();
  const FilterChoice choice = choose_filter(description);
  // A description without a pattern is reported, and the dialog goes on with whatever pattern
  // choose_filter gave.
  if (choice.pattern_missing) filter_pattern_or_warn(description, FileCheckEnv{notifier_, texts_, program_title_});
  pattern_ = choice.pattern;
  // The name box is reset to the filter's pattern, replacing any typed name.
  name_->setText(qs(pattern_));
  fill_file_list();
  request_.default_extension = choice.default_extension;
}

// The folder list goes to `folder`; one that does not exist or cannot be
// read leaves it where it was (at first the program's current folder).
void LongFileDialog::enter_folder(const QString& folder) {
  QDir dir(folder);
  // A missing or unreadable folder falls back to the current one, or to the process's current
  // folder before any folder was entered.
  if (folder.isEmpty() || !dir.exists() || !dir.isReadable()) dir = QDir(folder_.isEmpty() ? QDir::currentPath() : folder_);
  // The folder is stored absolute and cleaned, so "/home/a/../b" becomes "/home/b".
  folder_ = QDir::cleanPath(dir.absolutePath());
  show_folder(folder_);
  // The drive list follows the folder; drive_roots_ and the combo share the same order, so the
  // index carries over.
  drives_->setCurrentIndex(drive_of_folder(drive_roots_, folder_.toStdString()));
  fill_folder_list();
  fill_file_list();
}

void LongFileDialog::show_folder(const QString& folder) {
  // A trailing slash is added once: "/home/a" shows as "/home/a/", while "/" stays "/"; build_path
  // reads the folder back from this box.
  folder_box_->setPlainText(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

QString LongFileDialog::current_folder_text() const { return folder_box_->toPlainText(); }

// The folders from the root down to the current one, open, then the folders
// in it; item data holds each one's path.
void LongFileDialog::fill_folder_list() {
  folders_->clear();
  QStringList chain;
  QDir up(folder_);
  // cdUp fails at the root, which ends the chain: "/home/a" gives "/", "/home", "/home/a".
  do {
    chain.prepend(up.absolutePath());
  } while (up.cdUp());
  const QIcon open_icon = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed_icon = style()->standardIcon(QStyle::SP_DirClosedIcon);
  const auto add = [&](const QString& path, int depth, const QIcon& icon) {
    // The root's file name is empty, so the root shows its whole path.
    const QString name = QDir(path).isRoot() ? path : QFileInfo(path).fileName();
    // The indent is two spaces per level: "/home/a" at depth 2 shows as four spaces then "a".
    auto* item = new QListWidgetItem(icon, QString(depth * 2, QLatin1Char(' ')) + name, folders_);
    item->setData(Qt::UserRole, path);
    return item;
  };
  QListWidgetItem* current = nullptr;
  // The last item added is the current folder, which is selected at the end.
  for (int i = 0; i < chain.size(); ++i) current = add(chain.at(i), i, open_icon);
  const QDir here(folder_);
  // Subfolders sort without regard to case and sit one level below the current folder.
  for (const QString& name : here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    add(here.filePath(name), static_cast<int>(chain.size()), closed_icon);
  }
  folders_->setCurrentItem(current);
}

void LongFileDialog::fill_file_list() {
  files_->clear();
  // Before the first enter_folder there is no folder, so the list stays empty.
  if (folder_.isEmpty()) return;
  try {
    const QStringList names = QDir(folder_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
      // Only names that match the chosen filter's pattern are listed.
      if (matches_file_pattern(name.toStdString(), pattern_)) files_->addItem(name);
    }
  } catch (const std::bad_alloc&) {
    // What was listed stays; the dialog goes on without completing the name.
    notifier_.message({program_title_, texts_.file_list_overflow_text, MessageIcon::None, MessageButtons::Ok});
    return;
  }
  // Opening: the proposed name selects its file (and shows its description).
  if (open_mode_) autocomplete_combo(name_, files_, Qt::Key_Space, Qt::NoModifier);
}

void LongFileDialog::file_chosen(int row) {
  QListWidgetItem* item = files_->item(row);
  if (!item) return;
  // Setting the name also recolours it through name_edited.
  name_->setText(item->text());
  // Without previewing, the name is all that a choice changes.
  if (!previews_) return;
  // build_path may show a warning and, when the name is refused, clear the name box.
  build_path();
  if (request_.path.empty()) return;
  // A file with no description leaves the previous preview in the box.
  if (const std::optional<std::string> text = describe_file(std::filesystem::path(request_.path), request_.purpose)) {
    comment_->setPlainText(box_text(*text));
  }
}

void LongFileDialog::drive_chosen(int entry) {
  const QString root = drives_->itemData(entry).toString();
  const QFileInfo info(root);
  // A drive that cannot be read: the list goes back to the current folder's.
  enter_folder(info.isDir() && info.isReadable() ? root : folder_);
}

void LongFileDialog::name_edited(const QString& text) {
  set_color(name_, QPalette::Text, name_box_text_color(text.toStdString()));
}

void LongFileDialog::build_path() {
  // The folder comes from the box's text, trailing slash included, and the default extension comes
  // from the chosen filter.
  const ChosenPath chosen = build_chosen_path(current_folder_text().toStdString(), name_->text().toStdString(),
                                              request_.default_extension, texts_, program_title_);
  if (chosen.warning) notifier_.message(*chosen.warning);
  request_.path = chosen.path;
  // On refusal the name box is emptied and the request marked accepted, with whatever path
  // build_chosen_path gave.
  if (chosen.refused) {
    name_->clear();
    request_.mode = file_dialog_mode::accepted;
  }
}

void LongFileDialog::accept() {
  // The path is built first, since building it may warn or change the request's mode.
  build_path();
  // A request already marked cancelled keeps that mode.
  if (request_.mode != file_dialog_mode::cancelled) request_.mode = file_dialog_mode::accepted;
  request_.start_path.clear();
  // The description is stored in CR LF form; when opening, it is the last previewed description,
  // or empty when none was previewed.
  request_.comment = stored_text(comment_->toPlainText());
  QDialog::accept();
}

void LongFileDialog::reject() {
  // Cancel leaves no path and marks both purpose and mode cancelled; the description is stored all
  // the same.
  request_.path.clear();
  name_->clear();
  request_.purpose = file_purpose::cancelled;
  request_.mode = file_dialog_mode::cancelled;
  request_.start_path.clear();
  request_.comment = stored_text(comment_->toPlainText());
  QDialog::reject();
}

bool LongFileDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == folder_box_ && event->type() == QEvent::KeyPress) {
    // The current folder is only shown; it takes no keys.
    if (!passes_through(static_cast<QKeyEvent*>(event))) return true;
  }
  // On key release the name box already holds the typed character, so completion sees the new
  // text.
  if (watched == name_ && event->type() == QEvent::KeyRelease && open_mode_) {
    const auto* key = static_cast<QKeyEvent*>(event);
    autocomplete_combo(name_, files_, key->key(), key->modifiers());
  }
  return QDialog::eventFilter(watched, event);
}

FileDialogWindow make_file_dialog_window(QWidget* parent, ProgramState& state, Notifier& notifier,
                                         std::function<QFont()> screen_font) {
  // A QPointer becomes null once the parent is destroyed, so a dialog shown after that opens with
  // no owner.
  QPointer<QWidget> owner(parent);
  // state and notifier are held by reference and must outlive the returned function; the font is
  // asked for anew on each request.
  return [owner, &state, &notifier, screen_font = std::move(screen_font)](FileDialogRequest& request) {
    LongFileDialog dialog(request, state.texts, state.engine.program_title, notifier,
                          screen_font ? screen_font() : QApplication::font(), owner.data());
    // exec blocks until accept or reject has written the answer into the request.
    dialog.exec();
  };
}

}  // namespace dravenhol
