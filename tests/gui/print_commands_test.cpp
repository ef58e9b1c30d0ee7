// The print title, printer font and printer set-up commands of the File menu
// in the running program, with the input box and the dialogs replaced.
#include <QAction>
#include <QMessageBox>
#include <QPageLayout>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "base/ini.h"
#include "message_box_answer.h"
#include "pdf_text.h"
#include "printing/print_job_widget.h"
#include "program/program_state.h"
#include "program/settings.h"
#include "program/window_placement.h"
#include "running_program.h"
#include "shell/main_window.h"

namespace dravenhol::test {
namespace {

// A fixture that adds nothing of its own: each test runs its checks inside the running program
// through run(), which passes in the program's state and main window.
class PrintCommands : public RunningProgram {};

// Reads the value back from the settings file on disk rather than from the state, so a check sees
// only what was actually written.
std::string settings_value(const ProgramState& state, const char* section, const char* key) {
  return read_ini_value(section, key, state.files.settings_file);
}

TEST_F(PrintCommands, TitleIsAskedForKeptAndWrittenAtOnce) {
  run([](ProgramState& state, MainWindow& window) {
    state.print.print_title = "Old heading";
    std::string offered;
    int mode = -5;
    window.input_box_hook = [&](const std::string& prompt, const std::string& title, const std::string& text, int m) {
      EXPECT_EQ(prompt, state.texts.message(21));
      EXPECT_EQ(title, state.engine.program_title);
      offered = text;
      mode = m;
      // The answer keeps the mode it was given and pads the title with blanks, so the checks below
      // can tell the kept title from the stored one.
      return InputBoxAnswer{"  New heading ", m};
    };
    ASSERT_TRUE(window.run_command("ptitle"));
    EXPECT_EQ(offered, "Old heading");
    EXPECT_EQ(mode, kInputBoxLine);
    // The title is kept as typed, blanks and all.
    EXPECT_EQ(state.print.print_title, "  New heading ");
    // The settings file keeps values without their outer blanks.
    EXPECT_EQ(settings_value(state, "startup", "ititle"), "New heading");
    // The next start offers it again.
    ProgramState next;
    (void)read_startup_settings(state.files.settings_file, 24, next);
    EXPECT_EQ(next.print.print_title, "New heading");
  });
}

TEST_F(PrintCommands, PrinterFontNeverStoresAFailedName) {
  run([](ProgramState& state, MainWindow& window) {
    const std::string before = settings_value(state, "constants", "pri_font_nam");
    // The hook takes one answer per call, so the size check below expects the dialog exactly
    // twice: first a dialog with no name, then a real name at 20 points.
    std::vector<PrinterFont> answers = {{"", 9.0}, {"DejaVu Sans", 20.0}};
    std::vector<std::string> offered;
    window.printer_font_dialog_hook = [&](const PrinterFont& initial) -> std::optional<PrinterFont> {
      offered.push_back(initial.name);
      // The failed name is never written, not even for a moment.
      EXPECT_EQ(settings_value(state, "constants", "pri_font_nam"), before);
      PrinterFont f = answers.front();
      answers.erase(answers.begin());
      return f;
    };
    ASSERT_TRUE(window.run_command("prifontsel"));
    // A dialog that gives no name is shown again, offering " ???".
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[1], " ???");
    // The 20 points asked for come back as 16, the most the dialog offers.
    EXPECT_EQ(state.settings.printer_font_name, "DejaVu Sans");
    EXPECT_DOUBLE_EQ(state.settings.printer_font_size, 16.0);  // the dialog offers 4 to 16 points
    EXPECT_EQ(settings_value(state, "constants", "pri_font_nam"), "DejaVu Sans");

    // Cancelled from the menu: the name is written again, the size stays.
    window.printer_font_dialog_hook = [](const PrinterFont&) { return std::optional<PrinterFont>(); };
    // A size the dialog never gave, so the check after the cancel shows the size was left alone.
    state.settings.printer_font_size = 7.0;
    ASSERT_TRUE(window.run_command("prifontsel"));
    EXPECT_EQ(state.settings.printer_font_name, "DejaVu Sans");
    EXPECT_DOUBLE_EQ(state.settings.printer_font_size, 7.0);

    // The settings writer keeps the last good name as well.
    state.settings.printer_font_name = " ???";
    (void)save_settings(state, {});
    EXPECT_EQ(settings_value(state, "constants", "pri_font_nam"), "DejaVu Sans");
    // Puts the good name back so the program goes on with a real printer font after the test.
    state.settings.printer_font_name = "DejaVu Sans";
  });
}

TEST_F(PrintCommands, CancelOfTheFontQuestionOpensNoDialog) {
  run([this](ProgramState& state, MainWindow& window) {
    // The question box is expected to be modal and to carry the program's title as its caption.
    expect_modal(QString::fromStdString(state.engine.program_title));
    int dialogs = 0;
    window.printer_font_dialog_hook = [&](const PrinterFont&) {
      ++dialogs;
      return std::optional<PrinterFont>(PrinterFont{"DejaVu Sans", 10.0});
    };
    state.settings.printer_font_name = "NOFONT";
    // Made before the call so that it answers Cancel to each message box the call shows and
    // records their texts in order.
    MessageBoxAnswer cancel(QMessageBox::Cancel);
    // A name like this makes the command ask about the font before any dialog; cancelling that
    // question gives this return value without opening the dialog.
    EXPECT_EQ(window.choose_printer_font(true), 32755);
    EXPECT_EQ(dialogs, 0);
    ASSERT_EQ(cancel.texts.size(), 2u);  // the question, then message 22
    EXPECT_NE(cancel.texts[0].find("NOFONT"), std::string::npos);
    EXPECT_EQ(cancel.texts[1], state.texts.message(22));
    EXPECT_EQ(state.settings.printer_font_name, "NOFONT");
  });
}

TEST_F(PrintCommands, PrinterSetUpSavesTheChoiceAndWritesItBack) {
  run([](ProgramState& state, MainWindow& window) {
    ProgramPrinter& printer = *window.printer();
    // Stands in for the page set-up dialog: it checks the flags it was called with, turns the page
    // to landscape and reports the dialog as accepted.
    printer.dialog_hook = [](QPrinter& p, int flags) {
      EXPECT_EQ(flags, kPageSetupDialogFlags);
      p.setPageOrientation(QPageLayout::Landscape);
      return true;
    };
    ASSERT_TRUE(window.action("PrSetup")->isEnabled());
    ASSERT_TRUE(window.run_command("PrSetup"));
    // A nonzero orientation in the saved printer shows the dialog's choice was stored.
    EXPECT_NE(state.print.saved_printer.orientation, 0);
    printer.printer().setPageOrientation(QPageLayout::Portrait);
    // The page is turned back to portrait first, so landscape after this call can only come from
    // the saved settings.
    printer.apply_saved_printer_settings();
    EXPECT_EQ(printer.printer().pageLayout().orientation(), QPageLayout::Landscape);
  });
}

// The printer dialog hook that prints to a PDF file.
void print_to_pdf(MainWindow& window, const QString& path, int* dialogs) {
  // The hook keeps the path and the counter's address, so the counter must outlive every print
  // that uses the hook.
  window.printer()->dialog_hook = [path, dialogs](QPrinter& p, int) {
    // Counts the calls, so a test can check that printing showed the dialog exactly once.
    ++*dialogs;
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(path);
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setPageOrientation(QPageLayout::Portrait);
    return true;
  };
}

TEST_F(PrintCommands, TravelAndTimePrintOutHoldsTheDataPageAndBothDiagrams) {
  run([](ProgramState& state, MainWindow& window) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("travel_time.pdf");
    int dialogs = 0;
    print_to_pdf(window, pdf, &dialogs);
    // Each title prompt gets the same answer, which the page text is checked for below.
    window.input_box_hook = [](const std::string&, const std::string&, const std::string&, int mode) {
      return InputBoxAnswer{"Work-up series", mode};
    };
    // Computes the results first; the print command needs valid results to draw from.
    ASSERT_TRUE(window.run_command("rech"));
    ASSERT_TRUE(state.engine.results_valid);
    // Taken before printing, because the print-out switches views while it draws.
    const int view = state.engine.view.view_mode;
    ASSERT_TRUE(window.run_command("grf_weg_zeit"));
    EXPECT_EQ(dialogs, 1);
    // The view and the offset are the print-out's only while it draws.
    EXPECT_EQ(state.engine.view.view_mode, view);
    EXPECT_EQ(state.print.diagram_offset_x, 0.0f);
    // Kept for a look at the page when asked for.
    if (const char* keep = std::getenv("DRAVENHOL_SCREENSHOT_DIR")) QFile::copy(pdf, QString(keep) + "/travel_time.pdf");
    const QStringList pages = pdf_pages(pdf);
    // No pages at all is taken to mean the text tool is missing, not that printing failed.
    if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QString::fromStdString(state.engine.load.cartridge_name)));
    EXPECT_TRUE(pages[0].contains("Work-up series"));
    EXPECT_TRUE(pages[0].contains("Bullet travel")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("Time (ms)")) << pages[0].toStdString();
  });
}

TEST_F(PrintCommands, CancelPrintingInTheTitlePromptPrintsNothingButKeepsTheTitle) {
  run([](ProgramState& state, MainWindow& window) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("cancelled.pdf");
    int dialogs = 0;
    print_to_pdf(window, pdf, &dialogs);
    state.print.print_title = "Shown title";
    // Hands back the title it was offered, unchanged, together with the mode that stops printing.
    window.input_box_hook = [](const std::string&, const std::string&, const std::string& text, int) {
      return InputBoxAnswer{text, kInputBoxStopPrinting};
    };
    ASSERT_TRUE(window.run_command("rech"));
    ASSERT_TRUE(window.run_command("grf_akt_dat"));
    // The printer dialog still comes once, before the title prompt stops the print.
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(QFile::exists(pdf));
    // The title still reaches the settings file, though nothing was printed.
    EXPECT_EQ(settings_value(state, "startup", "ititle"), "Shown title");
  });
}

}  // namespace
}  // namespace dravenhol::test
