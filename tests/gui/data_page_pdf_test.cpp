// The data page of the starting load printed to PDF through the program's
// printer, with the English texts, and read back with pdftotext.
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>
#include <cstdlib>

#include "base/format.h"
#include "base/language_file.h"
#include "components/default_state.h"
#include "engine/calculation.h"
#include "engine/goal_seek.h"
#include "gui_fixture.h"
#include "pdf_text.h"
#include "printing/data_page.h"
#include "printing/print_job_widget.h"
#include "program/program_state.h"
#include "recording_notifier.h"

namespace dravenhol::test {
namespace {

class DataPagePdf : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    set_language_file(state.texts, std::string(DRAVENHOL_SOURCE_DIR) + "/lan/dh_english.lan");
    read_language_texts(state.texts);
    set_starting_load(state.engine, notifier);
    set_pressure_unit(state.engine.units, true);
    set_display_units(state.engine.units);
    RunServices services;
    ASSERT_TRUE(check_and_calculate(state.engine, notifier, services, state.texts));
    state.files.load_file_stem = "/home/user/loads/308 Win 180 gr.";
    state.load_extras.print_comment = "Work-up series, cold barrel";
    ASSERT_TRUE(dir.isValid());
  }

  // The page in one unit system, as text.
  QString print_page(bool imperial, const QString& name) {
    state.engine.units.imperial_units = imperial;
    ProgramPrinter printer(state.print);
    QPrinter& p = printer.printer();
    const QString pdf = dir.filePath(name);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setPageOrientation(QPageLayout::Portrait);
    p.setResolution(600);
    printer.measure_page(state.settings);
    state.print.page_font_size = static_cast<float>(state.settings.printer_font_size);
    {
      PrintJob job(printer, PrintRoad::after_print_dialog);
      QtPrinterCanvas* canvas = job.canvas();
      if (!canvas) return {};
      PrinterFont font = canvas->font();
      font.name = state.settings.printer_font_name;
      font.size = state.print.page_font_size;
      canvas->set_font(font);
      PrintContext ctx{*canvas, state, notifier, {}};
      EXPECT_TRUE(print_data_page(ctx));
      EXPECT_TRUE(job.finish());
    }
    // Kept for a look at the page when asked for.
    if (const char* keep = std::getenv("DRAVENHOL_SCREENSHOT_DIR")) {
      QFile::copy(pdf, QString::fromLocal8Bit(keep) + "/" + name);
    }
    const QStringList pages = pdf_pages(pdf);
    EXPECT_EQ(pages.size(), 1);
    // Blanks between columns depend on the layout, not on the texts.
    return pages.value(0).simplified();
  }

  ProgramState state;
  RecordingNotifier notifier;
  QTemporaryDir dir;
};

TEST_F(DataPagePdf, HoldsTheLoadAndItsResultsInBothUnitSystems) {
  const QString metric = print_page(false, "data_page_metric.pdf");
  const QString imperial = print_page(true, "data_page_imperial.pdf");
  ASSERT_FALSE(metric.isEmpty());
  ASSERT_FALSE(imperial.isEmpty());
  // Labels, names and texts of the language file; the load file's name.
  for (const QString& page : {metric, imperial}) {
    for (const char* text :
         {"Max. permitted pressure", "Piezo CIP", "Groove diameter", "Bullet mass", "Loading geometry",
          "At the muzzle", "Muzzle velocity", "308 win 180 gr.dat", "Work-up series, cold barrel",
          state.engine.load.cartridge_name.c_str(), state.engine.load.powder_name.c_str()}) {
      EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
    }
    // The burning-rate coefficient in the unit the charge window shows beside it.
    EXPECT_TRUE(page.contains("0.388 1/bar*s")) << page.toStdString();
    EXPECT_FALSE(page.contains(" 1/s")) << page.toStdString();
  }
  // The metric text first in metric units, the imperial one first in imperial units.
  const auto before = [](const QString& page, const char* a, const char* b) {
    const qsizetype i = page.indexOf(QString::fromUtf8(a));
    const qsizetype j = page.indexOf(QString::fromUtf8(b));
    return i >= 0 && j >= 0 && i < j;
  };
  EXPECT_TRUE(before(metric, "430 MPa", "62366 psi.")) << metric.toStdString();
  EXPECT_TRUE(before(imperial, "62366 psi.", "430 MPa")) << imperial.toStdString();
  EXPECT_TRUE(before(metric, "11.66 gm", "180.0 gr.")) << metric.toStdString();
  EXPECT_TRUE(before(imperial, "180.0 gr.", "11.66 gm")) << imperial.toStdString();
  EXPECT_TRUE(before(metric, "609.6 mm", "24.0 in.")) << metric.toStdString();
  // The pressure remark of a peak well below the permitted 430 MPa.
  ASSERT_LT(state.engine.summary.peak_pressure_pa, 0.9 * 430e6);
  EXPECT_TRUE(metric.contains(QString::fromStdString(state.texts.output(140)).simplified())) << metric.toStdString();
}

// After a goal seek the page prints the charge it found and, beside it, the
// densities of that charge (charge in grams over the effective capacity).
TEST_F(DataPagePdf, AGoalSeekPrintsTheDensitiesOfTheChargeItFound) {
  RunServices services;
  const std::string before = state.engine.estimates.ladich;
  ASSERT_EQ(run_goal_seek(state.engine, 400.0, kGoalPressure, notifier, services, state.texts).end, GoalSeekEnd::Met);
  const CurrentLoad& l = state.engine.load;
  const double grams = l.charge_mass_grains / 15.432358353;
  const double capacity_cm3 = l.effective_case_capacity_grains / 0.998 / 15.432358353;
  const QString density = QString::fromStdString(format_number(grams / capacity_cm3, "##0.000"));
  const QString energy = QString::fromStdString(format_number(l.powder_heat_kj_per_kg * grams / capacity_cm3, "0000"));
  ASSERT_NE(density.toStdString(), before);

  const QString page = print_page(false, "data_page_goal_seek.pdf");
  const QString charge = QString::fromStdString(format_number(grams, "###0.0##")) + " gm";
  for (const QString& text : {charge, "Loading density " + density + " gm/cm³", "Energy density " + energy + " J/cm³"}) {
    EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();
  }
}

}  // namespace
}  // namespace dravenhol::test
