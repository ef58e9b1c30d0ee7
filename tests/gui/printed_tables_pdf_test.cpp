// The printed load and powder tables on a PDF printer with the English texts,
// read back with pdftotext: heads and rows where they belong, and the pages
// the tables add with the continued text and the heading again.
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>

#include "base/language_sources.h"
#include "gui_fixture.h"
#include "pdf_text.h"
#include "printed_table_fixtures.h"
#include "printing/print_job_widget.h"
#include "printing/printed_tables.h"
#include "program/program_state.h"
#include "recording_notifier.h"

namespace dravenhol::test {
namespace {

class PrintedTablesPdf : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    read_fast_messages(program.texts, LanguageReader({std::string(DRAVENHOL_SOURCE_DIR) + "/lan/dh_english.lan"}));
    printer = std::make_unique<ProgramPrinter>(program.print);
    ASSERT_TRUE(dir.isValid());
    QPrinter& p = printer->printer();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setPageOrientation(QPageLayout::Portrait);
    p.setResolution(600);
    printer->measure_page(program.settings);
  }

  // Prints the table from y (below where a data page would end) into a PDF
  // and reads it back; with DRAVENHOL_SCREENSHOT_DIR set the PDF stays there.
  QStringList print(const QString& name, double y, void (*table)(PrintContext&)) {
    const char* keep = std::getenv("DRAVENHOL_SCREENSHOT_DIR");
    const QString pdf = QDir(keep ? QString::fromLocal8Bit(keep) : dir.path()).filePath(name + ".pdf");
    printer->printer().setOutputFileName(pdf);
    program.print.print_page_number = 1;
    {
      PrintJob job(*printer, PrintRoad::after_print_dialog);
      QtPrinterCanvas* canvas = job.canvas();
      if (!canvas) return {};
      PrinterFont font;
      font.name = "DejaVu Sans";
      font.size = 8.0;
      canvas->set_font(font);
      canvas->current_y = y;
      PrintContext ctx{*canvas, program, notifier, [this](int page) { started.push_back(page); }};
      table(ctx);
      if (!job.finish()) return {};
    }
    return pdf_pages(pdf);
  }

  ProgramState program;
  RecordingNotifier notifier;
  QTemporaryDir dir;
  std::unique_ptr<ProgramPrinter> printer;
  std::vector<int> started;
};

TEST_F(PrintedTablesPdf, TablesPrintWholeAndGoOnOverAddedPages) {
  // The load table, begun low on the sheet, goes on on a second one.
  fill_load_series(program.engine);
  const PageRect page = program.print.page;
  QStringList pages = print("load_table", page.bottom - 0.3 * page.height, print_load_table);
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[0].contains("Load table: charge from +10.0 % to -20.0 % of the nominal charge"));
  EXPECT_TRUE(pages[0].contains(QRegularExpression(R"(-20\.0\s+2\.07\s+32\.0\s+700\s+2297\s+1588\s+1171\s+250\s+36259)")));
  EXPECT_TRUE(pages[1].trimmed().startsWith("(continued)"));
  EXPECT_TRUE(pages[1].contains("Load table: charge from"));
  EXPECT_TRUE(pages[1].contains("Ba raised by 5 %"));
  EXPECT_TRUE(pages[1].contains(QRegularExpression(R"(Nominal\s+2\.59\s+40\.0\s+300\s+984\s+292\s+215)")));
  EXPECT_EQ(started, std::vector<int>{2});

  // Sixty powders over three sheets, each added one under the full heading.
  started.clear();
  program.engine.powder_table.powder_table_search_mode = 0;
  program.engine.powder_table.target_peak_pressure_mpa = 380.0;
  program.engine.units.pressure_unit_factor = 10.0;
  program.engine.units.pressure_unit_name = "bar";
  for (int i = 0; i < 60; ++i) {
    program.engine.powder_results.rows.push_back(
        powder_row("Powder no. " + std::to_string(i + 1), 800.0 + i, 0.003, 300e6 + 2e6 * i));
  }
  pages = print("powder_table", page.top + 0.55 * page.height, print_powder_table);
  ASSERT_GE(pages.size(), 2);
  EXPECT_EQ(started.size(), static_cast<std::size_t>(pages.size() - 1));
  const QString criterion = "Powders for a peak pressure of 380 MPa = 55114 psi";
  for (int p = 0; p < pages.size(); ++p) {
    EXPECT_TRUE(pages[p].contains(criterion)) << p;
    EXPECT_TRUE(pages[p].contains(QRegularExpression(R"(Powder\s+Fill\s+Charge\s+Velocity\s+Pmax\s+Burnt\s+Time)"))) << p;
    if (p > 0) {
      EXPECT_TRUE(pages[p].trimmed().startsWith("(continued)")) << p;
    }
  }
  const QString all = pages.join("");
  EXPECT_TRUE(all.contains(QRegularExpression(R"(Powder no\. 1\s+95\s+3\.00\s+46\.3\s+800\s+2625\s+3000\s+43511\s+98\.8\s+1\.235)")));
  for (int i = 1; i <= 60; ++i) {
    EXPECT_EQ(all.count(QRegularExpression(QString("Powder no\\. %1\\s").arg(i))), 1) << i;
  }
  EXPECT_TRUE(notifier.messages.empty());
}

}  // namespace
}  // namespace dravenhol::test
