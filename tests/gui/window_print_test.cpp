// Pictures and table texts of the running program's windows on a PDF
// printer, read back: the results window's diagram print after the printer
// dialog, Ctrl+Alt+P without one, and the table text line by line.
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QKeyEvent>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>

#include "pdf_text.h"
#include "printing/print_job_widget.h"
#include "results/diagram_widget.h"
#include "results/free_diagram_dialog.h"
#include "results/results_window.h"
#include "running_program.h"
#include "shell/main_window.h"
#include "shell/program_state.h"
#include "ui/window_keys_widget.h"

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

TEST_F(WindowPrint, CtrlAltPPrintsTheWindowOnThePrinterAsItIs) {
  run([this](ProgramState&, MainWindow& window) {
    auto* results = window.findChild<ResultsWindow*>("Form7");
    ASSERT_NE(results, nullptr);
    ProgramPrinter& printer = *window.printer();
    int dialogs = 0;
    printer.dialog_hook = [&](QPrinter&, int) { return ++dialogs, false; };
    print_to(printer.printer(), pdf("window.pdf"));
    QWidget* form = print_key_window(results->table());
    ASSERT_NE(form, nullptr);
    const QSize picture = capture_window(*form).size();
    ASSERT_FALSE(picture.isEmpty());
    QKeyEvent key(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
    QApplication::sendEvent(results->table(), &key);
    EXPECT_EQ(dialogs, 0);
    const QSizeF page = pdf_page_size(pdf("window.pdf"));
    ASSERT_FALSE(page.isEmpty()) << "no PDF printed";
    EXPECT_EQ(page.width() > page.height(), picture.width() > picture.height());
  });
}

TEST_F(WindowPrint, TableTextPrintsLineByLineOverPages) {
  run([this](ProgramState&, MainWindow& window) {
    auto* results = window.findChild<ResultsWindow*>("Form7");
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(results->print_table);
    ProgramPrinter& printer = *window.printer();
    print_to(printer.printer(), pdf("table.pdf"));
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
