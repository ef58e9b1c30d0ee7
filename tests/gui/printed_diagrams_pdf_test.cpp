// The print-outs with diagrams from the running program, printed to PDF and
// read back word by word with pdftotext -bbox: no printed text touches
// another, none is smaller than 6 points, the tick labels are those of the
// axes, and the legend line and the version line read whole.
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "base/program_version.h"
#include "engine/view_modes.h"
#include "printing/print_job_widget.h"
#include "printing/printed_diagram.h"
#include "program/program_state.h"
#include "running_program.h"
#include "shell/main_window.h"

namespace dravenhol::test {
namespace {

// One word of a PDF page as pdftotext places it, points from the paper's top-left corner.
struct Word {
  QString text;
  double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
  double height() const { return bottom - top; }
};

std::vector<Word> pdf_words(const QString& pdf) {
  QProcess tool;
  tool.start("pdftotext", {"-bbox", pdf, "-"});
  if (!tool.waitForFinished(30000) || tool.exitCode() != 0) return {};
  std::vector<Word> words;
  QXmlStreamReader xml(tool.readAllStandardOutput());
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("word")) continue;
    const QXmlStreamAttributes a = xml.attributes();
    Word w;
    w.left = a.value("xMin").toDouble();
    w.top = a.value("yMin").toDouble();
    w.right = a.value("xMax").toDouble();
    w.bottom = a.value("yMax").toDouble();
    w.text = xml.readElementText();
    words.push_back(w);
  }
  return words;
}

// A tenth of a point: boxes that merely touch share no more than that.
constexpr double kSlack = 0.1;

// Boxes that share more than the slack both ways: the glyphs of one stand on
// the other's.
bool overlap(const Word& a, const Word& b) {
  return a.left < b.right - kSlack && b.left < a.right - kSlack && a.top < b.bottom - kSlack &&
         b.top < a.bottom - kSlack;
}

bool is_number(const QString& text) {
  static const QRegularExpression number(R"(^-?\d+([.,]\d+)?$)");
  return number.match(text).hasMatch();
}

class PrintedDiagramsPdf : public RunningProgram {
 protected:
  struct PrintOut {
    const char* command;
    std::vector<int> views;  // the views it draws; the first is the one on show
  };

  // Prints one print-out to a PDF and checks the words of its whole page.
  void check_print_out(ProgramState& state, MainWindow& window, const PrintOut& out, const std::string& name) {
    SCOPED_TRACE(name);
    const QString pdf = dir.filePath(QString::fromStdString(name) + ".pdf");
    window.printer()->dialog_hook = [pdf](QPrinter& p, int) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(pdf);
      p.setPageSize(QPageSize(QPageSize::A4));
      p.setPageOrientation(QPageLayout::Portrait);
      return true;
    };
    const std::vector<int>& views = out.views;
    const int shown = state.engine.view.view_mode;
    state.engine.view.view_mode = views.front();
    ASSERT_TRUE(window.run_command(out.command));
    state.engine.view.view_mode = shown;
    if (const char* keep = std::getenv("DRAVENHOL_SCREENSHOT_DIR"))
      QFile::copy(pdf, QString::fromLocal8Bit(keep) + "/" + QString::fromStdString(name) + ".pdf");
    const std::vector<Word> words = pdf_words(pdf);
    ASSERT_FALSE(words.empty());

    // A word's box is its font's ascent and descent: the print title, in the
    // heading's size, tells how high a box of one point is.
    const auto title = std::find_if(words.begin(), words.end(), [](const Word& w) { return w.text == "Work-up"; });
    ASSERT_NE(title, words.end());
    const double box_per_point = title->height() / state.print.heading_font_size;
    for (const Word& w : words) EXPECT_GE(w.height() / box_per_point, 6.0 - 0.05) << w.text.toStdString();

    // Below the pressure axis's title every number is a tick label of an axis
    // printed (labels run together read as one long number) or a word of the
    // legend, and labels of one row keep a quarter of their height apart.
    const std::string legend = legend_text_of(state);
    std::set<QString> allowed;
    for (const QString& w : QString::fromStdString(legend).split(' ', Qt::SkipEmptyParts)) allowed.insert(w);
    for (int view : views) {
      const DiagramModel m = build_printed_diagram_model(state.engine, view, state.texts, legend, "", false);
      for (const auto* ticks : {&m.x_axis.ticks, &m.left_axis.ticks, &m.right_axis.ticks})
        for (const AxisTick& t : *ticks) allowed.insert(QString::fromStdString(t.label));
    }
    const DiagramModel first = build_printed_diagram_model(state.engine, views.front(), state.texts, legend, "", false);
    const QString left_title = QString::fromStdString(first.left_axis.title).section(' ', 0, 0);
    // The data page may use the title's word as well: the diagrams' is the last.
    const auto axis_title =
        std::find_if(words.rbegin(), words.rend(), [&](const Word& w) { return w.text == left_title; });
    ASSERT_NE(axis_title, words.rend());
    for (std::size_t i = 0; i < words.size(); ++i)
      for (std::size_t j = i + 1; j < words.size(); ++j)
        EXPECT_FALSE(overlap(words[i], words[j]))
            << words[i].text.toStdString() << " over " << words[j].text.toStdString();

    std::vector<Word> numbers;
    for (const Word& w : words)
      if (w.top > axis_title->top && is_number(w.text)) numbers.push_back(w);
    ASSERT_GT(numbers.size(), 10u);
    for (const Word& n : numbers) {
      EXPECT_TRUE(allowed.count(n.text)) << n.text.toStdString();
      for (const Word& o : numbers) {
        if (&o == &n || o.top >= n.bottom - kSlack || n.top >= o.bottom - kSlack || o.left < n.left) continue;
        EXPECT_GE(o.left - n.right, 0.25 * n.height()) << n.text.toStdString() << " beside " << o.text.toStdString();
      }
    }

    // The legend line of the screen diagram, and the program's version under the heading.
    QString all;
    for (const Word& w : words) all += w.text + ' ';
    EXPECT_TRUE(all.contains(QString::fromStdString(legend).simplified())) << legend;
    const QString version = QString::fromStdString(state.engine.program_title + program_version_text()).simplified();
    EXPECT_TRUE(all.contains(version)) << all.toStdString();
  }

  QTemporaryDir dir;
};

TEST_F(PrintedDiagramsPdf, PrintOutsWithDiagramsReadWholeInEveryLanguageUnitAndPrinterFont) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  run([this](ProgramState& state, MainWindow& window) {
    window.input_box_hook = [](const std::string&, const std::string&, const std::string&, int mode) {
      return InputBoxAnswer{"Work-up series", mode};
    };
    const PrintOut outs[] = {{"grf_akt_dat", {kViewPressureTravel}},
                             {"grf_akt_dat", {kViewVelocityTime}},
                             {"grf_weg_zeit", {kViewPressureVelocityTravel, kViewPressureVelocityTime}}};
    struct Case {
      const char* language;
      const char* units;
      double font;
    };
    // The printer font of a fresh start, a large one, and the largest the font
    // dialog offers, which crowd both the axes and the data page's columns.
    std::vector<Case> cases;
    for (const char* language : {"english", "deutsch", "french", "russisch"})
      for (const char* units : {"metric", "imperial"})
        for (double font : {8.0, 12.0, 16.0}) cases.push_back({language, units, font});
    for (const Case& c : cases) {
      ASSERT_TRUE(window.run_command(c.language));
      ASSERT_TRUE(window.run_command(c.units));
      ASSERT_TRUE(state.engine.results_valid);
      state.settings.printer_font_size = c.font;
      for (const PrintOut& out : outs)
        check_print_out(state, window, out,
                        std::string(out.command) + "_" + std::to_string(out.views.front()) + "_" + c.language + "_" +
                            c.units + "_" + std::to_string(static_cast<int>(c.font)));
    }
  });
}

}  // namespace
}  // namespace dravenhol::test
