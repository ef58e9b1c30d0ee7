// Pictures and table texts of the running program's windows on a PDF
// printer, read back: the results window's diagram print after the printer
// dialog, Ctrl+Alt+P without one, and the table text line by line; a print
// onto a file that already holds one replaces it only when the user says so.
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QKeyEvent>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <deque>
#include <filesystem>

#include "message_box_answer.h"
#include "pdf_text.h"
#include "printing/print_job_widget.h"
#include "program/program_state.h"
#include "results/diagram_widget.h"
#include "results/free_diagram_dialog.h"
#include "results/results_window.h"
#include "running_program.h"
#include "scripted_file_dialog.h"
#include "shell/main_window.h"
#include "widgets/window_keys_widget.h"

namespace dravenhol::test {
namespace {

class WindowPrint : public RunningProgram {
 protected:
  QTemporaryDir dir;
  QString pdf(const char* name) const { return dir.filePath(name); }
};

// The printer as a dialog that chose printing to a file leaves it.
void print_to(QPrinter& printer, const QString& path) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
}

QByteArray file_bytes(const QString& path) {
  QFile file(path);
  return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

// Width and height of the PDF's first page, points; empty when unreadable.
QSizeF pdf_page_size(const QString& path) {
  QProcess tool;
  tool.start("pdfinfo", {path});
  if (!tool.waitForFinished(30000) || tool.exitCode() != 0) return {};
  const QRegularExpressionMatch m = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+))")
                                        .match(QString::fromUtf8(tool.readAllStandardOutput()));
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// The page at 60 dpi: the extent of its red pixels as fractions of the page.
QRectF red_extent(const QString& path) {
  const QString stem = path + "-page";
  QProcess tool;
  tool.start("pdftoppm", {"-png", "-r", "60", "-singlefile", path, stem});
  if (!tool.waitForFinished(30000) || tool.exitCode() != 0) return {};
  const QImage page(stem + ".png");
  int left = page.width(), top = page.height(), right = -1, bottom = -1;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      if (c.red() < 200 || c.green() > 60 || c.blue() > 60) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return {double(left) / page.width(), double(top) / page.height(), double(right + 1 - left) / page.width(),
          double(bottom + 1 - top) / page.height()};
}

TEST_F(WindowPrint, DiagramPrintsAfterTheDialogFittedToTheLandscapePage) {
  run([this](ProgramState& state, MainWindow& window) {
    auto* results = window.findChild<ResultsWindow*>("Form7");
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(results->print_picture);
    ProgramPrinter& printer = *window.printer();
    int dialogs = 0;
    QString target = pdf("diagram.pdf");
    bool confirm = true;
    printer.dialog_hook = [&](QPrinter& p, int flags) {
      ++dialogs;
      EXPECT_EQ(flags, kPrintDialogFlags);
      print_to(p, target);
      p.setPageOrientation(QPageLayout::Portrait);
      return confirm;
    };
    QImage wide(600, 300, QImage::Format_RGB32);
    wide.fill(Qt::red);
    results->print_picture(wide);
    EXPECT_EQ(dialogs, 1);
    const QSizeF page = pdf_page_size(target);
    ASSERT_FALSE(page.isEmpty()) << "no PDF printed";
    EXPECT_GT(page.width(), page.height());
    // Twice as wide as high on a landscape page: the width limits, and the
    // picture is centred from top to bottom.
    const QRectF red = red_extent(target);
    ASSERT_FALSE(red.isEmpty());
    EXPECT_GT(red.width(), 0.9);
    EXPECT_NEAR(red.top() + red.height() / 2, 0.5, 0.03);
    EXPECT_NEAR(red.width() * page.width() / (red.height() * page.height()), 2.0, 0.1);
    // The printer has the orientation of the dialog back.
    EXPECT_EQ(printer.printer().pageLayout().orientation(), QPageLayout::Portrait);

    // A cancelled dialog prints nothing and changes no property.
    const SavedPrinterSettings chosen = state.print.saved_printer;
    target = pdf("cancelled.pdf");
    confirm = false;
    results->print_picture(wide);
    EXPECT_EQ(dialogs, 2);
    EXPECT_FALSE(std::filesystem::exists(target.toStdString()));
    EXPECT_EQ(state.print.saved_printer.orientation, chosen.orientation);
    EXPECT_EQ(printer.printer().pageLayout().orientation(), QPageLayout::Portrait);
  });
}

// The window's picture goes to the printer without a print dialog; when the
// printer writes a file, the save dialog asks for it, offering the file the
// last print dialog named, and an existing file is replaced only when the
// user says so.
TEST_F(WindowPrint, CtrlAltPAsksForThePrintFileAndNeverReplacesOneUnasked) {
  run([this](ProgramState& state, MainWindow& window) {
    auto* results = window.findChild<ResultsWindow*>("Form7");
    ASSERT_NE(results, nullptr);
    ProgramPrinter& printer = *window.printer();
    int dialogs = 0;
    printer.dialog_hook = [&](QPrinter&, int) { return ++dialogs, false; };
    const QString target = pdf("window.pdf");
    print_to(printer.printer(), target);
    ScriptedDialog files;
    window.file_dialog_window = files.window();
    files.answers = {{false, target.toStdString(), ""}};
    QWidget* form = print_key_window(results->table());
    ASSERT_NE(form, nullptr);
    const QSize picture = capture_window(*form).size();
    ASSERT_FALSE(picture.isEmpty());
    const auto press = [&] {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
      QApplication::sendEvent(results->table(), &key);
    };
    press();
    EXPECT_EQ(dialogs, 0);
    ASSERT_EQ(files.shown.size(), 1u);
    EXPECT_EQ(files.shown[0].mode, file_dialog_mode::save);
    EXPECT_EQ(files.shown[0].start_path, target.toStdString());
    EXPECT_EQ(files.shown[0].filter, state.texts.message(962));
    const QSizeF page = pdf_page_size(target);
    ASSERT_FALSE(page.isEmpty()) << "no PDF printed";
    EXPECT_EQ(page.width() > page.height(), picture.width() > picture.height());
    const QByteArray first = file_bytes(target);

    // Again onto the same file: No to the question brings the dialog back,
    // Cancel there prints nothing and says nothing more.
    expect_modal(QString::fromStdString(state.engine.program_title + state.texts.message(87)));
    MessageBoxAnswer no(QMessageBox::No);
    files.answers = {{false, target.toStdString(), ""}, {true, "", ""}};
    press();
    ASSERT_EQ(no.texts.size(), 1u);
    EXPECT_NE(no.texts[0].find(state.texts.message(97)), std::string::npos) << no.texts[0];
    EXPECT_EQ(files.shown.size(), 3u);
    EXPECT_EQ(file_bytes(target), first);
    EXPECT_EQ(dialogs, 0);
  });
}

TEST_F(WindowPrint, TableTextPrintsLineByLineOverPages) {
  run([this](ProgramState&, MainWindow& window) {
    auto* results = window.findChild<ResultsWindow*>("Form7");
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(results->print_table);
    ProgramPrinter& printer = *window.printer();
    print_to(printer.printer(), pdf("table.pdf"));
    ScriptedDialog files;
    window.file_dialog_window = files.window();
    files.answers = {{false, pdf("table.pdf").toStdString(), ""}};
    QString text;
    for (int i = 1; i <= 150; ++i) text += QString("row %1  value %2\n").arg(i).arg(i * 1.5, 0, 'f', 1);
    results->table()->setPlainText(text);
    results->print_table(*results->table());
    const QStringList pages = pdf_pages(pdf("table.pdf"));
    ASSERT_GE(pages.size(), 2);
    // Every row once, in order, each on a line of its own.
    QStringList rows;
    for (const QString& p : pages) {
      for (const QString& line : p.split('\n')) {
        if (!line.trimmed().isEmpty()) rows << line.simplified();
      }
    }
    ASSERT_EQ(rows.size(), 150);
    EXPECT_EQ(rows.front(), "row 1 value 1.5");
    EXPECT_EQ(rows.back(), "row 150 value 225.0");
  });
}

// The results window prints its table without a print dialog: onto a file it
// asks for the file first, and replaces one only after Yes to the question.
TEST_F(WindowPrint, TablePrintReplacesAFileOnlyWhenTheUserSaysSo) {
  run([this](ProgramState& state, MainWindow& window) {
    auto* results = window.findChild<ResultsWindow*>("Form7");
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(results->print_table);
    const QString target = pdf("table.pdf");
    print_to(window.printer()->printer(), target);
    ScriptedDialog files;
    window.file_dialog_window = files.window();
    const auto print = [&](const char* text, std::deque<ScriptedDialog::Answer> answers) {
      files.answers = std::move(answers);
      results->table()->setPlainText(text);
      results->print_table(*results->table());
    };
    const ScriptedDialog::Answer same{false, target.toStdString(), ""};
    const ScriptedDialog::Answer cancel{true, "", ""};

    // Cancelled in the dialog: no file.
    print("Cancelled table", {cancel});
    EXPECT_EQ(files.shown.size(), 1u);
    EXPECT_FALSE(QFile::exists(target));
    print("First table", {same});
    ASSERT_TRUE(pdf_pages(target).join("").contains("First table"));
    const QByteArray first = file_bytes(target);

    expect_modal(QString::fromStdString(state.engine.program_title + state.texts.message(87)));
    MessageBoxAnswer answer(QMessageBox::No);
    print("Second table", {same, cancel});
    EXPECT_EQ(answer.texts.size(), 1u);
    EXPECT_EQ(file_bytes(target), first);

    answer.answer = QMessageBox::Yes;
    print("Third table", {same});
    EXPECT_EQ(answer.texts.size(), 2u);
    EXPECT_TRUE(pdf_pages(target).join("").contains("Third table"));
  });
}

// The diagram's print dialog names the file and asks itself before it
// replaces one: No there keeps the file and no second question follows.
TEST_F(WindowPrint, DiagramPrintDialogAsksBeforeReplacingItsFile) {
  run([this](ProgramState&, MainWindow& window) {
    auto* results = window.findChild<ResultsWindow*>("Form7");
    ASSERT_NE(results, nullptr);
    const QString target = pdf("diagram.pdf");
    {
      QFile existing(target);
      ASSERT_TRUE(existing.open(QFile::WriteOnly));
      existing.write("the first print-out");
    }
    print_to(window.printer()->printer(), target);
    ScriptedDialog files;
    window.file_dialog_window = files.window();
    // The print dialog as the user works it: Print, No to its question,
    // then Cancel.
    int prints = 0;
    std::vector<QString> questions;
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        questions.push_back(box->text());
        QTimer::singleShot(0, box->button(QMessageBox::No), &QAbstractButton::click);
      } else if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        if (!buttons || !buttons->button(QDialogButtonBox::Ok)) return;
        if (prints++ == 0) {
          QAbstractButton* print = buttons->button(QDialogButtonBox::Ok);
          QTimer::singleShot(0, print, &QAbstractButton::click);
        } else {
          QTimer::singleShot(0, dialog, &QDialog::reject);
        }
      }
    });
    user.start();
    for (const QString& title : {QString("Print"), QString("Print Document")}) expect_modal(title);
    QImage wide(600, 300, QImage::Format_RGB32);
    wide.fill(Qt::red);
    results->print_picture(wide);
    user.stop();
    EXPECT_EQ(prints, 2);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].contains("diagram.pdf"));
    EXPECT_TRUE(files.shown.empty());
    EXPECT_EQ(file_bytes(target), QByteArray("the first print-out"));
  });
}

// The free diagram goes to the printer and the clipboard as the picture shows
// it: its curve and scale in the left axis colour (red) on the page. The main
// window's diagram command and view menu leave it.
TEST_F(WindowPrint, FreeDiagramPrintsAndCopiesAsThePictureShowsIt) {
  run([this](ProgramState& state, MainWindow& window) {
    auto* results = window.findChild<ResultsWindow*>("Form7");
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(window.run_command("rech"));
    ASSERT_TRUE(state.engine.results_valid);
    results->show_free_diagram_dialog = [](FreeDiagramDialog& dialog) {
      dialog.x_button(0)->setChecked(true);
      dialog.y_button(3)->setChecked(true);
    };
    results->action("moregraph")->trigger();
    ASSERT_TRUE(results->diagram()->model().free_diagram);
    ProgramPrinter& printer = *window.printer();
    printer.dialog_hook = [this](QPrinter& p, int) {
      print_to(p, pdf("free.pdf"));
      return true;
    };
    const QImage picture = results->diagram_image();
    results->print_picture(picture);
    const QRectF red = red_extent(pdf("free.pdf"));
    ASSERT_FALSE(red.isEmpty()) << "no free diagram on the page";
    EXPECT_GT(red.width(), 0.5);

    results->action("clip_cop")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image(), picture);

    // The main window's diagram command and its view menu go back to the standard diagram.
    ASSERT_TRUE(window.run_command("diagra"));
    EXPECT_FALSE(state.engine.view.optional_diagram_shown);
    EXPECT_FALSE(results->diagram()->model().free_diagram);
    results->action("moregraph")->trigger();
    auto* views = window.menuBar()->findChild<QMenu*>("graf_open");
    ASSERT_NE(views, nullptr);
    emit views->aboutToShow();
    EXPECT_FALSE(state.engine.view.optional_diagram_shown);
  });
}

}  // namespace
}  // namespace dravenhol::test
