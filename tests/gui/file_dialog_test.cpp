// The program's own file dialog as a user meets it: what it lists and
// proposes, what it hands back for OK, Enter, a double-click and Escape, and
// what its boxes refuse.
#include "widgets/file_dialog_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "components/file_descriptions.h"
#include "gui_fixture.h"
#include "program/program_state.h"
#include "recording_notifier.h"
#include "shell/main_window.h"

namespace dravenhol::test {
namespace {

// Builds a temporary folder with lower- and upper-case extensions, a hidden file, a file without
// an extension, a file with a description and a subfolder. Each test opens a LongFileDialog over
// it and reads the outcome back from `request`, which the dialog fills in.
class FileDialogTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    // The captions come from the real language file, so the expected "&Cancel" and "File &name:"
    // are that file's texts.
    state.texts.language_file = std::string(DRAVENHOL_SOURCE_DIR) + "/lan/dh_english.lan";
    state.engine.program_title = "Dravenhol";
    ASSERT_TRUE(dir.isValid());
    // The empty files show case-insensitive sorting and matching of the extension, A.bul before
    // b.bul and c.BUL listed under *.bul, while .hidden.bul is never listed.
    for (const char* name : {"b.bul", "A.bul", "c.BUL", "notes.txt", "README", ".hidden.bul"}) put(name, "");
    // The lines starting with ';' before the data are the file's description: describe_file gives
    // them without the ';' and joined by CRLF, and the box shows them split by LF.
    put("match.bul", "; Match bullets\r\n; of 2024\r\n\" 0 [bullets]\"\r\n");
    QDir(dir.path()).mkdir("sub");
    // The subfolder has to exist before put can write into it, and its file never shows in the top
    // folder's list.
    put("sub/d.bul", "");
  }
  void TearDown() override {
    // The dialog goes before the base class stops the watchdog and checks for unexpected modals.
    dialog.reset();
    GuiFixture::TearDown();
  }

  void put(const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // The folder ends with a slash, as the folder box shows it and as expected paths are built on
  // it.
  std::string folder() const { return dir.path().toStdString() + "/"; }
  // The current folder as the dialog shows it.
  QPlainTextEdit* folder_box() const { return child<QPlainTextEdit>("lblAktDir"); }

  // The start path is a folder with a pattern or a file, and the filter is "description
  // (pattern)|pattern". Registering "frmLongFile" lets the watchdog leave the dialog alone, and
  // processEvents lets it fill its lists before the test reads them.
  void open_dialog(int mode, const std::string& start, const std::string& filter = "Bullet data (*.bul)|*.bul",
                   const std::string& label = "Description:") {
    request.mode = mode;
    request.title = "Dravenhol - Open bullet file";
    request.filter = filter;
    request.start_path = start;
    request.comment_label = label;
    request.purpose = 5;
    expect_modal("frmLongFile");
    dialog = std::make_unique<LongFileDialog>(request, state.texts, state.engine.program_title, notifier,
                                              QApplication::font());
    dialog->show();
    QApplication::processEvents();
  }
  template <typename T>
  T* child(const char* name) const {
    // A name that is not found fails the test with that name in the message.
    T* w = dialog->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QLineEdit* name_box() const { return child<QLineEdit>("NamenFeld"); }
  QListWidget* files() const { return child<QListWidget>("filFiles"); }
  QPlainTextEdit* comment() const { return child<QPlainTextEdit>("kommentar"); }
  QStringList listed() const {
    QStringList out;
    // The texts are taken in the list's order, so comparing with a QStringList also checks the
    // sort.
    for (int i = 0; i < files()->count(); ++i) out << files()->item(i)->text();
    return out;
  }
  QListWidgetItem* file_item(const QString& name) const {
    // Only an exact, case-sensitive match counts, and exactly one is expected.
    const auto found = files()->findItems(name, Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1) << name.toStdString();
    return found.value(0);
  }
  // A click first: the view opens an item only on the double-click of the press it saw.
  static void double_click(QListWidget* list, QListWidgetItem* item) {
    // The point is the item's centre in viewport coordinates, where the list receives its mouse
    // events.
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  }
  // Clears the box and then types key by key, so the completion reacts to each key as it would for
  // a user.
  void type_name(const QString& text) {
    name_box()->clear();
    QTest::keyClicks(name_box(), text);
  }

  ProgramState state;
  RecordingNotifier notifier;
  FileDialogRequest request;
  // The temporary folder and everything put into it are removed when the fixture is destroyed.
  QTemporaryDir dir;
  std::unique_ptr<LongFileDialog> dialog;
};

TEST_F(FileDialogTest, FolderAndPatternListsTheMatchingFilesAndPreselectsNone) {
  open_dialog(file_dialog_mode::open, folder() + "*.bul");
  EXPECT_EQ(dialog->windowTitle(), "Dravenhol - Open bullet file");
  // Hidden and subfolder files are missing from the list, and "c.BUL" matches *.bul despite its
  // case.
  EXPECT_EQ(listed(), QStringList({"A.bul", "b.bul", "c.BUL", "match.bul"}));
  EXPECT_EQ(name_box()->text(), "*.bul");
  EXPECT_EQ(files()->currentRow(), -1);
  EXPECT_EQ(comment()->toPlainText(), "");
  EXPECT_EQ(folder_box()->toPlainText().toStdString(), folder());
  // The dialog derives the default extension from the filter's pattern: "*.bul" gives ".bul".
  EXPECT_EQ(request.default_extension, ".bul");
  EXPECT_EQ(child<QComboBox>("combo1")->currentText(), "Bullet data (*.bul)");
  // The language file's captions.
  EXPECT_EQ(child<QPushButton>("abbruch")->text(), "&Cancel");
  EXPECT_EQ(child<QLabel>("lblFileName")->text(), "File &name:");
  screenshot(*dialog, "file_dialog_open");

  // A click shows the file's description; a double-click opens it.
  QListWidgetItem* match = file_item("match.bul");
  // A single click selects the file, and the name box takes its name.
  QTest::mouseClick(files()->viewport(), Qt::LeftButton, {}, files()->visualItemRect(match).center());
  EXPECT_EQ(name_box()->text(), "match.bul");
  // The comment lines as lines of the box.
  EXPECT_EQ(describe_file(folder() + "match.bul", 5), " Match bullets\r\n of 2024");
  EXPECT_EQ(comment()->toPlainText().toStdString(), " Match bullets\n of 2024");
  double_click(files(), file_item("b.bul"));
  EXPECT_EQ(request.mode, file_dialog_mode::accepted);
  EXPECT_EQ(request.path, folder() + "b.bul");
  // Accepting empties the start path.
  EXPECT_EQ(request.start_path, "");
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(FileDialogTest, StartAtAFileSelectsItAndShowsItsDescription) {
  open_dialog(file_dialog_mode::open, folder() + "match.bul");
  ASSERT_NE(files()->currentItem(), nullptr);
  EXPECT_EQ(files()->currentItem()->text(), "match.bul");
  EXPECT_EQ(name_box()->text(), "match.bul");
  EXPECT_EQ(comment()->toPlainText().toStdString(), " Match bullets\n of 2024");
  // The preview takes no keys.
  QTest::keyClicks(comment(), "xyz");
  EXPECT_EQ(comment()->toPlainText().toStdString(), " Match bullets\n of 2024");
  child<QPushButton>("accept")->click();
  EXPECT_EQ(request.path, folder() + "match.bul");
}

TEST_F(FileDialogTest, TypingCompletesToTheFirstFileAndDeletingDoesNot) {
  open_dialog(file_dialog_mode::open, folder() + "*.bul");
  // Typing "m" completes to the first listed name starting with it, and the completed part is
  // selected so the next key replaces it; Backspace removes only that selection.
  type_name("m");
  EXPECT_EQ(name_box()->text(), "match.bul");
  EXPECT_EQ(name_box()->selectedText(), "atch.bul");
  EXPECT_EQ(files()->currentItem()->text(), "match.bul");
  QTest::keyClick(name_box(), Qt::Key_Backspace);
  EXPECT_EQ(name_box()->text(), "m");
}

TEST_F(FileDialogTest, SaveNameGetsTheFilterExtensionWhenItHasNoDot) {
  struct Case {
    std::string typed;
    std::string path;
    bool warned;
  };
  // Each case gives the typed name, the path expected back and whether a warning is expected. With
  // no dot the filter's ".dat" is appended: "x" gives x.dat; "x.txt" keeps its own extension;
  // ".dat" alone is refused, with an empty path and a cleared name box.
  const Case cases[] = {
      {"x", folder() + "x.dat", false},
      {"x.txt", folder() + "x.txt", false},
      {".dat", "", true},
      // A full path typed is taken as it is, not put under the current folder.
      {folder() + "sub/x", folder() + "sub/x.dat", false},
      {folder() + "sub/d.bul", folder() + "sub/d.bul", false},
  };
  for (const Case& c : cases) {
    notifier.messages.clear();
    // Each case opens a fresh dialog, which replaces the last one. The messages were cleared just
    // before, so the count is this case's alone.
    open_dialog(file_dialog_mode::save, folder() + "*.dat", "Load files (*.dat)|*.dat");
    type_name(QString::fromStdString(c.typed));
    QTest::keyClick(name_box(), Qt::Key_Return);  // Enter in the name box is OK
    EXPECT_EQ(request.mode, file_dialog_mode::accepted) << c.typed;
    EXPECT_EQ(request.path, c.path) << c.typed;
    ASSERT_EQ(notifier.messages.size(), c.warned ? 1u : 0u) << c.typed;
    if (c.warned) {
      EXPECT_EQ(notifier.messages[0].text, "Please enter a file name, not only the extension.");
      EXPECT_EQ(name_box()->text(), "");
    }
  }
}

TEST_F(FileDialogTest, OpeningTakesATypedFullPathAsItIs) {
  open_dialog(file_dialog_mode::open, folder() + "*.bul");
  type_name(QString::fromStdString(folder() + "sub/d.bul"));
  child<QPushButton>("accept")->click();
  EXPECT_EQ(request.mode, file_dialog_mode::accepted);
  EXPECT_EQ(request.path, folder() + "sub/d.bul");
}

// The name box turns red as soon as its text passes 255 characters and black again at 255. On OK
// the full path, the folder plus the 255-character name plus ".dat", is longer than 255, so the
// dialog refuses it, leaves the path empty and sends one message quoting the path.
TEST_F(FileDialogTest, TooLongAPathIsRefusedAndTheNameTurnsRed) {
  open_dialog(file_dialog_mode::save, folder() + "*.dat", "Load files (*.dat)|*.dat");
  const QPalette before = name_box()->palette();
  EXPECT_EQ(before.color(QPalette::Text), QColor(Qt::black));
  const QString name(256, QLatin1Char('n'));
  name_box()->setText(name);
  EXPECT_EQ(name_box()->palette().color(QPalette::Text), QColor(Qt::red));
  name_box()->setText(name.left(255));
  EXPECT_EQ(name_box()->palette().color(QPalette::Text), QColor(Qt::black));

  child<QPushButton>("accept")->click();
  EXPECT_EQ(request.path, "");
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "The path is too long (255 characters at most):\n>> " + folder() +
                                           name.left(255).toStdString() + ".dat <<");
}

// The stored description's CRLF shows as LF in the box and goes back as CRLF. The typed brackets
// are dropped, so " [a]b" added to "second" gives "second ab". Escape cancels the mode and the
// purpose and empties both paths, but keeps the description.
TEST_F(FileDialogTest, EscapeCancelsAndKeepsTheTypedDescription) {
  request.comment = "first line\r\nsecond";
  open_dialog(file_dialog_mode::save, folder() + "x.dat", "Load files (*.dat)|*.dat");
  EXPECT_EQ(comment()->toPlainText(), "first line\nsecond");
  comment()->moveCursor(QTextCursor::End);
  // Brackets would break the INI files the description is stored in.
  QTest::keyClicks(comment(), " [a]b");
  QTest::keyClick(comment(), Qt::Key_Escape);
  EXPECT_EQ(request.mode, file_dialog_mode::cancelled);
  EXPECT_EQ(request.purpose, file_purpose::cancelled);
  EXPECT_EQ(request.path, "");
  EXPECT_EQ(request.start_path, "");
  EXPECT_EQ(request.comment, "first line\r\nsecond ab");
  EXPECT_FALSE(dialog->isVisible());
}

// An empty comment label hides the description box, and it stays empty even though match.bul has a
// description.
TEST_F(FileDialogTest, WithoutCommentLabelThereIsNoDescriptionBox) {
  open_dialog(file_dialog_mode::open, folder() + "match.bul", "Bullet data (*.bul)|*.bul", "");
  EXPECT_FALSE(comment()->isVisible());
  EXPECT_EQ(comment()->toPlainText(), "");
  EXPECT_EQ(files()->currentItem()->text(), "match.bul");
}

TEST_F(FileDialogTest, EmptyFilterListsAllFilesAndANameWithoutExtensionStaysOne) {
  // An empty filter string makes the dialog offer its own two filters. "All Files (*.*)" lists
  // every file but the hidden one, README included although it has no dot.
  open_dialog(file_dialog_mode::open, folder(), "");
  auto* filters = child<QComboBox>("combo1");
  ASSERT_EQ(filters->count(), 2);
  EXPECT_EQ(filters->itemText(0), "All Files (*.*)");
  EXPECT_EQ(filters->itemText(1), "Text (*.txt)");
  EXPECT_EQ(listed(), QStringList({"A.bul", "b.bul", "c.BUL", "match.bul", "notes.txt", "README"}));
  // Choosing the other filter lists and proposes its pattern.
  QTest::keyClick(filters, Qt::Key_Down);
  EXPECT_EQ(listed(), QStringList({"notes.txt"}));
  EXPECT_EQ(name_box()->text(), "*.txt");
  EXPECT_EQ(request.default_extension, ".txt");
  QTest::keyClick(filters, Qt::Key_Up);
  // Back under All Files, README is opened as it is: in open mode no extension is appended.
  double_click(files(), file_item("README"));
  EXPECT_EQ(request.path, folder() + "README");
}

// A description without a pattern in brackets is warned of with the language texts' message, and
// it lists nothing and sets no default extension.
TEST_F(FileDialogTest, AFilterWithoutPatternIsWarnedOfAndListsNothing) {
  open_dialog(file_dialog_mode::open, folder() + "*.bul", "Bullet data|*.bul");
  EXPECT_EQ(listed(), QStringList());
  EXPECT_EQ(request.default_extension, "");
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, state.texts.message(104));
}

TEST_F(FileDialogTest, FolderListEntersAFolderAndAMissingStartStaysInTheCurrentOne) {
  open_dialog(file_dialog_mode::open, folder() + "*.bul");
  auto* folders = child<QListWidget>("verzeichnis");
  QListWidgetItem* sub = nullptr;
  for (int i = 0; i < folders->count(); ++i) {
    // The folder list's texts are compared trimmed, because entries may carry spaces around the
    // name.
    if (folders->item(i)->text().trimmed() == "sub") sub = folders->item(i);
  }
  ASSERT_NE(sub, nullptr);
  double_click(folders, sub);
  EXPECT_EQ(folder_box()->toPlainText().toStdString(), folder() + "sub/");
  EXPECT_EQ(listed(), QStringList({"d.bul"}));
  // The folder box only shows the folder.
  QTest::keyClicks(folder_box(), "x");
  EXPECT_EQ(folder_box()->toPlainText().toStdString(), folder() + "sub/");
  // Rejecting the dialog ends it before the next open_dialog replaces it.
  dialog->reject();

  open_dialog(file_dialog_mode::open, folder() + "gone/*.bul");
  // A start folder that does not exist leaves the dialog in the process's current folder, shown
  // with one trailing slash, which is added only when the path does not already end with one.
  EXPECT_EQ(folder_box()->toPlainText(), QDir::currentPath() + (QDir::currentPath().endsWith('/') ? "" : "/"));
}

// A folder deep down shows its whole path, from its root to its own name.
TEST_F(FileDialogTest, ALongFolderPathShowsWhole) {
  const QString deep = QString::fromStdString(folder()) + "a folder with a long name/another one inside it/and a third";
  ASSERT_TRUE(QDir().mkpath(deep));
  open_dialog(file_dialog_mode::open, deep.toStdString() + "/*.bul");
  // The path is first made sure to be wider than the box, so it cannot fit on one line.
  ASSERT_GT(folder_box()->fontMetrics().horizontalAdvance(deep), folder_box()->viewport()->width());
  EXPECT_EQ(folder_box()->toPlainText(), deep + "/");
  // The path is expected to wrap onto lines that all fit in the box, rather than be scrolled.
  EXPECT_EQ(folder_box()->verticalScrollBar()->maximum(), 0);
  EXPECT_LE(folder_box()->document()->size().height(), folder_box()->viewport()->height());
}

TEST_F(FileDialogTest, MainWindowShowsItModallyOverItself) {
  MainWindowContext context;
  context.program = &state;
  context.engine = &state.engine;
  context.texts = &state.texts;
  context.window_text = [](const std::string&, const std::string&) { return std::string(); };
  MainWindow window(context);
  // file_dialog_window is called as a function and shows the dialog modally, returning only when
  // it closes.
  ASSERT_TRUE(window.file_dialog_window);
  request.mode = file_dialog_mode::open;
  request.title = "Dravenhol - Open load file";
  request.start_path = folder() + "*.bul";
  expect_modal("frmLongFile");
  QString seen;
  QTimer poll;
  // The timer is started before the blocking call and fires inside the dialog's event loop: it
  // records the dialog's name, title and whether its parent is the main window, then presses
  // Escape so the call returns.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    poll.stop();
    seen = modal->objectName() + "|" + modal->windowTitle() + "|" + (modal->parentWidget() == &window ? "main" : "");
    QTest::keyClick(modal, Qt::Key_Escape);
  });
  poll.start(10);
  window.file_dialog_window(request);
  EXPECT_EQ(seen, "frmLongFile|Dravenhol - Open load file|main");
  EXPECT_EQ(request.mode, file_dialog_mode::cancelled);
}

}  // namespace
}  // namespace dravenhol::test
