// The printer canvas on a PDF printer and the print job: what is drawn comes
// out where it was put, a finished job sends the document, and every other
// way out drops it; the printer properties the user chose come back in
// every case.
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>
#include <stdexcept>

#include "gui_fixture.h"
#include "pdf_text.h"
#include "printing/print_job_widget.h"
#include "program/settings.h"

namespace dravenhol::test {
namespace {

class PrintJobTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    // A printer needs the application, which the fixture makes.
    printer = std::make_unique<ProgramPrinter>(state);
    ASSERT_TRUE(dir.isValid());
    pdf = dir.filePath("out.pdf");
    QPrinter& p = printer->printer();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setPageOrientation(QPageLayout::Portrait);
    p.setResolution(600);
  }
  // The user's choice in a printer dialog: landscape, three copies, 300 dpi.
  void choose_in_dialog() {
    printer->dialog_hook = [](QPrinter& p, int) {
      p.setPageOrientation(QPageLayout::Landscape);
      p.setCopyCount(3);
      p.setResolution(300);
      return true;
    };
    int flags = kPrintDialogFlags;
    ASSERT_FALSE(printer->show_printer_dialog(nullptr, flags).empty());
    ASSERT_NE(flags, 0);
  }
  // What a print-out does to the printer (the copies only before it draws).
  void change_printer() {
    printer->printer().setPageOrientation(QPageLayout::Portrait);
    if (printer->printer().printerState() != QPrinter::Active) printer->printer().setCopyCount(1);
  }
  void expect_restored() {
    QPrinter& p = printer->printer();
    EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(p.copyCount(), 3);
    EXPECT_EQ(p.resolution(), 300);
  }

  QTemporaryDir dir;
  QString pdf;
  PrintState state;
  std::unique_ptr<ProgramPrinter> printer;
};

TEST_F(PrintJobTest, CanvasPrintsTextLinesAndPagesInTwips) {
  {
    PrintJob job(*printer, PrintRoad::after_print_dialog);
    QtPrinterCanvas* canvas = job.canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->dpi_x(), 600);
    EXPECT_DOUBLE_EQ(canvas->pixels_per_twip_x(), 600.0 / 1440.0);
    // The canvas's page is the printable area the page metrics are taken from.
    const DeviceMeasures m = device_measures(printer->printer());
    EXPECT_NEAR(canvas->page_width_twips(), m.printable_width, 3.0);
    EXPECT_NEAR(canvas->page_height_twips(), m.printable_height, 3.0);

    PrinterFont font;
    font.name = "DejaVu Sans";
    font.size = 10.0;
    canvas->set_font(font);
    // 10 pt is 200 twips: the line is somewhat higher, whatever the device.
    EXPECT_GT(canvas->text_height(), 200.0);
    EXPECT_LT(canvas->text_height(), 320.0);
    const double narrow = canvas->text_width("ii");
    EXPECT_GT(canvas->text_width("WW"), narrow);
    canvas->current_x = 1440.0;
    canvas->print("Muzzle velocity");
    EXPECT_NEAR(canvas->current_x, 1440.0 + canvas->text_width("Muzzle velocity"), 1e-9);
    canvas->end_line();
    canvas->draw_width = print_pen_width(canvas->dpi_x());
    canvas->line(0, 2000, 5000, 2000, kRed);
    canvas->fill_rect(0, 2500, 1000, 3000, kGrey);
    canvas->new_page();
    EXPECT_EQ(canvas->current_y, 0.0);
    canvas->print_line("Second page");
    EXPECT_FALSE(canvas->fault());
    EXPECT_TRUE(job.finish());
  }
  const QStringList pages = pdf_pages(pdf);
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[0].contains("Muzzle velocity"));
  EXPECT_TRUE(pages[1].contains("Second page"));
}

TEST_F(PrintJobTest, PrinterPropertiesComeBackOnEveryWayOut) {
  choose_in_dialog();
  EXPECT_EQ(state.saved_printer.copies, 3);

  // Finished.
  {
    PrintJob job(*printer, PrintRoad::after_print_dialog);
    ASSERT_NE(job.canvas(), nullptr);
    job.canvas()->print_line("Finished");
    change_printer();
    EXPECT_TRUE(job.finish());
  }
  expect_restored();
  EXPECT_TRUE(pdf_pages(pdf).join("").contains("Finished"));
  QFile::remove(pdf);

  // Left early (a prompt cancelled) before anything was drawn: no document.
  {
    PrintJob job(*printer, PrintRoad::after_print_dialog);
    change_printer();
  }
  expect_restored();
  EXPECT_FALSE(QFile::exists(pdf));

  // Left by an exception halfway through a page: the page is dropped.
  try {
    PrintJob job(*printer, PrintRoad::after_print_dialog);
    job.canvas()->print_line("Half a page");
    change_printer();
    throw std::runtime_error("drawing failed");
  } catch (const std::runtime_error&) {
  }
  expect_restored();
  EXPECT_FALSE(QFile::exists(pdf));

  // A printer fault: finish reports it and sends nothing.
  {
    PrintJob job(*printer, PrintRoad::after_print_dialog);
    job.canvas()->print_line("Faulty");
    change_printer();
    job.canvas()->painter().end();  // the device gave up
    EXPECT_TRUE(job.canvas() == nullptr || job.canvas()->fault());
    EXPECT_FALSE(job.finish());
  }
  expect_restored();
}

TEST_F(PrintJobTest, BeforeAnyDialogTheZerosLeaveThePrinterAsItIs) {
  ASSERT_EQ(state.saved_printer.copies, 0);
  printer->printer().setPageOrientation(QPageLayout::Landscape);
  printer->printer().setCopyCount(2);
  { PrintJob job(*printer, PrintRoad::after_print_dialog); }
  EXPECT_EQ(printer->printer().pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(printer->printer().copyCount(), 2);
  EXPECT_EQ(printer->printer().resolution(), 600);
}

TEST_F(PrintJobTest, CancelledDialogSavesNothingAndNamesNoPrinter) {
  printer->dialog_hook = [](QPrinter& p, int) {
    p.setCopyCount(5);
    return false;
  };
  int flags = kPageSetupDialogFlags;
  EXPECT_EQ(printer->show_printer_dialog(nullptr, flags), "");
  EXPECT_EQ(flags, 0);
  EXPECT_EQ(state.saved_printer.copies, 0);
}

TEST_F(PrintJobTest, PageIsMeasuredFromThePrinterAndTheMargins) {
  Settings settings;
  printer->printer().setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  printer->measure_page(settings);
  EXPECT_EQ(state.printer_dpi_x, 600);
  // No unprintable strip: the margins count from the paper's edges.
  EXPECT_NEAR(state.page.left, 2.0 * 566.9286, 0.5);
  const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
  const double twips_per_mm = 1440.0 / 25.4;
  EXPECT_NEAR(state.page.right, a4.width() * twips_per_mm - 1.5 * 566.9286, 20.0);
  EXPECT_NEAR(state.page.bottom, a4.height() * twips_per_mm - 1.5 * 566.9286, 20.0);
}

}  // namespace
}  // namespace dravenhol::test
