#include "printing/printed_diagram_widget.h"

#include <QDir>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/language_file.h"
#include "components/default_state.h"
#include "engine/checks.h"
#include "engine/current_load.h"
#include "gui_fixture.h"
#include "pixel_count.h"
#include "printing/printed_diagram.h"
#include "printing/printer_canvas_widget.h"
#include "program/program_state.h"
#include "recording_notifier.h"

namespace dravenhol::test {
namespace {

constexpr double kA4WidthTwips = 11906.0;
constexpr double kA4HeightTwips = 16838.0;

bool is_white(QRgb c) { return qRed(c) == 255 && qGreen(c) == 255 && qBlue(c) == 255; }

// A line's box holds the leading below its glyphs: boxes touching by less
// than a tenth of their height leave the letters apart.
bool overlap(const PlacedText& a, const PlacedText& b) {
  const double slack = 0.1 * std::min(a.height, b.height);
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top + slack < b.top + b.height &&
         b.top + slack < a.top + a.height;
}

// The starting load computed with the English texts, on an A4 page whose data
// page ends a third of the way down, as the travel-and-time print-out puts it.
class PrintedDiagramTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    set_language_file(state.texts, std::string(DRAVENHOL_SOURCE_DIR) + "/lan/dh_english.lan");
    read_language_texts(state.texts);
    EngineState& engine = state.engine;
    set_starting_load(engine, notifier);
    set_startup_pressure_unit(engine.units);
    set_display_units(engine.units);
    ASSERT_TRUE(check_cartridge_input(engine, notifier, state.texts).valid);
    convert_load_to_si_units(engine.load, engine.constants);
    ASSERT_TRUE(check_charge_input(engine, notifier, state.texts).valid);
    ASSERT_TRUE(
        compute_shot(engine.load, engine.constants, engine.run, engine.course, engine.summary, state.texts, {}).ok());
    ASSERT_GT(engine.load.max_permitted_pressure_mpa, 0.0);
    // Margins of 2 cm left and 1.5 cm elsewhere on a printable area the size of the paper.
    state.print.page = {1134.0f, 850.0f, 11056.0f, 15988.0f, 9922.0f, 15138.0f};
    state.print.data_page_end_y = 5600.0f;
  }

  // The travel diagram left, the time diagram right, as the print command draws them.
  template <typename Each>
  void side_by_side(Each each) {
    const int view = state.engine.view.view_mode;
    state.engine.view.view_mode = kViewPressureVelocityTravel;
    state.print.diagram_offset_x = 0.0f;
    each(0);
    state.engine.view.view_mode = kViewPressureVelocityTime;
    state.print.diagram_offset_x = state.print.page.width * 0.5f;
    each(1);
    state.print.diagram_offset_x = 0.0f;
    state.engine.view.view_mode = view;
  }

  // Saves a picture for a person to look at when DRAVENHOL_SCREENSHOT_DIR is set.
  static void keep(const QString& from, const QString& name) {
    const char* dir = std::getenv("DRAVENHOL_SCREENSHOT_DIR");
    if (!dir) return;
    QDir().mkpath(dir);
    QFile::remove(QString(dir) + "/" + name);
    QFile::copy(from, QString(dir) + "/" + name);
  }

  ProgramState state;
  RecordingNotifier notifier;
  PrinterFont font{"Arial", 8.0, false, false, false};
};

TEST_F(PrintedDiagramTest, TravelAndTimeDiagramsStandSideBySideWhole) {
  const int dpi = 150;
  const double tw = dpi / 1440.0;
  state.print.printer_dpi_x = dpi;
  QImage page(static_cast<int>(kA4WidthTwips * tw), static_cast<int>(kA4HeightTwips * tw), QImage::Format_RGB32);
  page.fill(Qt::white);
  const PageRect& pg = state.print.page;
  const double middle = (pg.left + pg.width * 0.5) * tw;
  {
    QPainter painter(&page);
    side_by_side([&](int half) {
      const DiagramLayout l = printed_diagram_layout(&page, tw, font, state, 0.5f);
      ASSERT_FALSE(l.empty);
      // Every label whole on its half of the page, below the data page, none
      // over another; the legend line once, across the page below both.
      const double from = half == 0 ? pg.left * tw : middle;
      const double to = half == 0 ? middle : (pg.left + pg.width) * tw;
      const long legends = std::count_if(l.texts.begin(), l.texts.end(),
                                         [](const PlacedText& t) { return t.role == TextRole::Legend; });
      EXPECT_EQ(legends, half == 0 ? 1 : 0);
      for (const PlacedText& t : l.texts) {
        EXPECT_GE(t.left, from) << t.text;
        EXPECT_LE(t.left + t.width, t.role == TextRole::Legend ? (pg.left + pg.width) * tw : to) << t.text;
        EXPECT_GE(t.top, state.print.data_page_end_y * tw) << t.text;
        EXPECT_LE(t.top + t.height, (pg.top + pg.height) * tw) << t.text;
        for (const PlacedText& o : l.texts)
          if (&o != &t) {
            EXPECT_FALSE(overlap(t, o)) << t.text << " over " << o.text;
          }
      }
      draw_printed_diagram(painter, tw, font, state, 0.5f);
    });
  }
  const QString file = QDir::temp().filePath("printed_diagrams.png");
  page.save(file);
  keep(file, "printed_diagrams_150dpi.png");

  // Nothing above the data page's end; both halves carry the red pressure and
  // the navy velocity curve.
  const int end_y = static_cast<int>(state.print.data_page_end_y * tw);
  EXPECT_EQ(count_in(page, QRect(0, 0, page.width(), end_y), [](QRgb c) { return !is_white(c); }), 0);
  const int m = static_cast<int>(middle);
  for (const QRect& half : {QRect(0, end_y, m, page.height() - end_y), QRect(m, end_y, page.width() - m, page.height() - end_y)}) {
    EXPECT_GT(count_in(page, half, is_red), 100);
    EXPECT_GT(count_in(page, half, is_navy), 100);
  }
}

TEST_F(PrintedDiagramTest, PrintsToPdfThroughThePrinterCanvasWithWholeTexts) {
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  QTemporaryDir dir;
  const QString file = dir.filePath("diagrams.pdf");
  {
    QPdfWriter pdf(file);
    pdf.setResolution(600);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&pdf);
    QtPrinterCanvas canvas(painter);
    canvas.set_font(font);
    state.print.printer_dpi_x = canvas.dpi_x();
    side_by_side([&](int) { print_diagram(canvas, state, notifier, 0.5f); });
    EXPECT_FALSE(canvas.fault());
  }
  keep(file, "printed_diagrams.pdf");
  QProcess run;
  run.start(pdftotext, {"-layout", file, "-"});
  ASSERT_TRUE(run.waitForFinished(20000));
  const QString text = QString::fromUtf8(run.readAllStandardOutput());
  for (const char* whole : {"Bullet travel (mm)", "Time (ms)", "Chamber pressure", "Velocity", "(m/s)", "(bar)", "z1",
                            "Pmax permitted -15%"})
    EXPECT_TRUE(text.contains(whole)) << whole << "\n" << text.toStdString();
}

}  // namespace
}  // namespace dravenhol::test
