// The data page on a recording canvas: a real run of the starting load, its
// values at their columns in both unit systems, the remarks on the peak
// pressure, the heading fit, printer faults and the cutting of names.
#include "printing/data_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/program_version.h"
#include "components/default_state.h"
#include "engine/calculation.h"
#include "printing/print_commands.h"
#include "program/program_state.h"
#include "recording_canvas.h"
#include "recording_notifier.h"

namespace dravenhol {
namespace {

using test::RecordingCanvas;

class DataPage : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int n = 8; n <= 147; ++n) state.texts.outputs[n] = "<txt" + std::to_string(n) + ">";
    LanguageTexts& t = state.texts;
    t.print_heading_line2_text = "<fphead2>";
    t.print_heading_line3_text = "<fphead3>";
    t.print_heading_line4_text = "<fphead4>";
    t.print_heading_line5_text = "<fphead5>";
    t.print_heading_line6_text = "<fphead6>";
    t.bullet_label_text = "<fbullet>";
    t.moly_coated_text = "<ffriprv>";
    t.print_powder_label_text = "<fcharge1>";
    t.load_data_heading_text = "<fcharge13>";
    t.primer_label_text = "<fcharge12>";
    t.powder_lot_label_text = "<fcharge14>";
    t.bullet_lot_label_text = "<fcharge15>";
    t.case_maker_label_text = "<fcharge16>";
    t.measured_velocity_label_text = "<fcharge17>";
    t.measured_pressure_label_text = "<fcharge18>";

    set_starting_load(state.engine, notifier);
    set_pressure_unit(state.engine.units, true);
    RunServices services;
    ASSERT_TRUE(check_and_calculate(state.engine, notifier, services, state.texts));
    ASSERT_TRUE(state.engine.results_valid);

    // An A4 page with 2 cm on the left and 1.5 cm elsewhere, at 600 dpi.
    PageRect& page = state.print.page;
    page = {794.0f, 510.0f, 10800.0f, 15600.0f, 0.0f, 0.0f};
    page.width = page.right - page.left;
    page.height = page.bottom - page.top;
    state.print.printer_dpi_x = 600;
    state.print.page_font_size = 8.0f;
    canvas.set_font_size(8.0);
  }

  bool print() {
    PrintContext ctx{canvas, state, notifier, {}};
    return print_data_page(ctx);
  }

  // Where column k (0 to 5) stands on the printed page: the groove diameter's
  // line holds a left row and a right row of two texts each.
  double column(int k) const {
    const auto line = line_of("<txt94>");
    return line.size() == 6 ? line[static_cast<std::size_t>(k)]->x : -1.0;
  }

  // The texts on the line of a label, sorted by x, label first.
  std::vector<const RecordingCanvas::Text*> line_of(const std::string& label) const {
    const RecordingCanvas::Text* anchor = canvas.find(label);
    std::vector<const RecordingCanvas::Text*> out;
    if (!anchor) return out;
    for (const auto& t : canvas.texts) {
      if (t.y == anchor->y) out.push_back(&t);
    }
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->x < b->x; });
    return out;
  }
  // The text printed at x on the line of a label; "<none>" when none.
  std::string at(const std::string& label, double x) const {
    for (const auto* t : line_of(label)) {
      if (std::fabs(t->x - x) < 0.01) return t->text;
    }
    return "<none>";
  }

  ProgramState state;
  test::RecordingNotifier notifier;
  RecordingCanvas canvas;
};

TEST_F(DataPage, FixtureLoadPrintsItsValuesInBothUnitSystemsAtTheirColumns) {
  struct Row {
    const char* label;
    bool right;
    const char* metric;
    const char* imperial;
  };
  // The starting load: 180 gr bullet, 73 gr charge, .308" groove, 430 MPa
  // permitted (62366 psi), 24" barrel, 47.32 mm² bore area.
  const Row rows[] = {
      {"<txt94>", false, "7.82  mm", "0.308  in."},
      {"<txt95>", true, "11.66  gm", "180.0  gr."},
      {"<txt96>", false, "5.973  cm³", "92.0  gr. H2O"},
      {"<txt97>", true, "34.14  mm", "1.344  in."},
      {"<txt98>", false, "66.5  mm", "2.618  in."},
      {"<txt100>", false, "84.33  mm", "3.320  in."},
      {"<txt101>", true, "609.6  mm", "24.0  in."},
      {"<txt102>", false, "25.0  MPa", "3626  psi."},
      {"<txt104>", true, "0.4732  cm²", "0.07335  in.²"},
      {"<txt106>", false, "4.73  gm", "73.0  gr."},
      {"<txt108>", false, "3935  J/gm", "255.0  J/gr."},
      {"<txt110>", false, "1.61  gm/cm³", "407.15  gr./in.³"},
      {"<txt117>", true, "0.930  gm/cm³", "235.2  gr./in.³"},
  };
  for (bool imperial : {false, true}) {
    SCOPED_TRACE(imperial ? "imperial" : "metric");
    state.engine.units.imperial_units = imperial;
    canvas = RecordingCanvas{};
    canvas.set_font_size(8.0);
    ASSERT_TRUE(print());
    const double first = column(1);
    const double second = column(2);
    for (const Row& r : rows) {
      SCOPED_TRACE(r.label);
      const double a = r.right ? column(4) : first;
      const double b = r.right ? column(5) : second;
      EXPECT_EQ(at(r.label, a), imperial ? r.imperial : r.metric);
      EXPECT_EQ(at(r.label, b), imperial ? r.metric : r.imperial);
    }
    // The permitted pressure, with its measuring method right after the second text.
    EXPECT_EQ(at("<txt92>", first), imperial ? "62366  psi." : "430  MPa");
    EXPECT_EQ(at("<txt92>", second), imperial ? "430  MPa" : "62366  psi.");
    EXPECT_EQ(line_of("<txt92>").at(3)->text, " (Piezo CIP)");
    EXPECT_EQ(at("<txt92>", column(4)), "<txt12>");  // boat tail
    // One-text rows stand at the first column in both systems.
    EXPECT_EQ(at("<txt111>", column(4)), "1.231");
    EXPECT_EQ(at("<txt114>", first), "0.595");
    EXPECT_EQ(at("<txt113>", column(4)), "0.5");
  }
}

TEST_F(DataPage, ResultsFollowTheRunAsAnIndependentSumGivesThem) {
  ASSERT_TRUE(print());
  const ShotCourse& c = state.engine.course;
  const double v = c.velocity_mps[static_cast<std::size_t>(c.last_point_index)];
  ASSERT_GT(v, 500.0);
  char text[64];
  std::snprintf(text, sizeof text, "%.1f  m/s", v);
  EXPECT_EQ(at("<txt131>", column(1)), text);
  std::snprintf(text, sizeof text, "%.0f  fps.", v / 0.3048);
  EXPECT_EQ(at("<txt131>", column(2)), text);
  // Kinetic energy 1/2 m v² with m in kg.
  const double joules = 0.5 * (180.0 * 0.06479891 / 1000.0) * v * v;
  const std::string energy = at("<txt133>", column(1));
  EXPECT_NEAR(std::stod(energy), joules, 0.002 * joules) << energy;
  EXPECT_EQ(energy.substr(energy.find(' ')), "  Joule");
  std::snprintf(text, sizeof text, "%.0f  MPa", state.engine.summary.peak_pressure_pa / 1e6);
  EXPECT_EQ(at("<txt128>", column(1)), text);
  // The barrel time is printed positive though the run keeps it negative.
  ASSERT_LT(state.engine.summary.tenth_peak_time_s, 0.0);
  EXPECT_EQ(at("<txt134>", column(4)).find('-'), std::string::npos);
}

TEST_F(DataPage, PressureRemarkJudgesThePeakOnlyAgainstAGivenPermittedPressure) {
  struct Case {
    double permitted_mpa;
    double peak_mpa;
    const char* remark;
  };
  const Case cases[] = {
      {300.0, 320.0, "<txt137>"},  // above
      {300.0, 300.0, "<txt138>"},  // equal is not above, but above 90 %
      {300.0, 271.0, "<txt138>"},
      {300.0, 270.0, "<txt140>"},  // exactly 90 %
      {300.0, 100.0, "<txt140>"},
      {0.0, 500.0, "<txt139>"},    // not given
      {-5.0, 500.0, "<txt139>"},   // below 0 is not given either, never "below the limit"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.permitted_mpa);
    SCOPED_TRACE(c.peak_mpa);
    state.engine.load.max_permitted_pressure_mpa = c.permitted_mpa;
    state.engine.summary.peak_pressure_pa = c.peak_mpa * 1e6;
    canvas = RecordingCanvas{};
    canvas.set_font_size(8.0);
    ASSERT_TRUE(print());
    int remarks = 0;
    for (const char* r : {"<txt137>", "<txt138>", "<txt139>", "<txt140>"}) remarks += canvas.find(r) != nullptr;
    EXPECT_EQ(remarks, 1);
    EXPECT_NE(canvas.find(c.remark), nullptr);
    if (c.permitted_mpa <= 0.0) {
      // Not given: label 93 in place of the pressure, and no method.
      EXPECT_EQ(at("<txt92>", column(1)), "<txt93>");
      EXPECT_EQ(canvas.find(" (Piezo CIP)"), nullptr);
    }
  }
}

TEST_F(DataPage, EndsTwoLinesBelowTheLastRemarkInTheBodyFont) {
  state.print.data_page_end_y = -1.0f;
  ASSERT_TRUE(print());
  EXPECT_EQ(canvas.current_x, 0.0);
  EXPECT_FLOAT_EQ(state.print.data_page_end_y, static_cast<float>(canvas.current_y));
  const auto& last = canvas.texts.back();
  EXPECT_NEAR(canvas.current_y, last.y + 3 * canvas.text_height(), 0.01);
  EXPECT_EQ(canvas.font().size, 8.0);
  EXPECT_FALSE(canvas.font().bold);
  // The frame, and nothing of the page outside it.
  const PageRect& p = state.print.page;
  for (const auto& t : canvas.texts) {
    EXPECT_GE(t.x, p.left) << t.text;
    EXPECT_LT(t.x, p.right) << t.text;
    EXPECT_LT(t.y, state.print.data_page_end_y) << t.text;
  }
  // 600 dpi: frame and rule in pen width 2.
  ASSERT_GE(canvas.lines.size(), 5U);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(canvas.lines[i].width, 2);
}

TEST_F(DataPage, NarrowPageShrinksTheHeadingToFitAndTheBodyWithIt) {
  // A heading line of 130 characters is 10400 twips at 8 points on the
  // recording canvas; the 10006 twips page fits it at 7.70 points.
  state.texts.print_heading_line3_text = std::string(130, 'x');
  const double fitting = 8.0 * 10006.0 / 10400.0;
  ASSERT_TRUE(print());
  EXPECT_NEAR(state.print.heading_font_size, fitting, 1e-4);
  EXPECT_EQ(canvas.find(state.texts.print_heading_line3_text)->font.size, 7.0);
  EXPECT_NEAR(canvas.find("<txt94>")->font.size, fitting, 1e-4);
  // Lines 5 and 6 stay bold.
  EXPECT_TRUE(canvas.find("<fphead5>")->font.bold);

  // Heading lines that fit keep the page's own size.
  canvas = RecordingCanvas{};
  canvas.set_font_size(8.0);
  state.texts.print_heading_line3_text = "<fphead3>";
  ASSERT_TRUE(print());
  EXPECT_EQ(state.print.heading_font_size, 8.0f);
  EXPECT_EQ(canvas.find("<fphead3>")->font.size, 8.0);
}

// The heading's last line names the program and its version as the notice
// dialog shows it, smaller than the heading but never below 6 points.
TEST_F(DataPage, HeadingEndsWithTheProgramAndItsVersionInReadablePrint) {
  EXPECT_EQ(program_version_text(2, 5, 17), " Ver. 2.05.0017");
  const std::string line = state.engine.program_title + program_version_text();
  // A page wide enough for the body's columns at every size below.
  PageRect& p = state.print.page;
  p.right = p.left + 20000.0f;
  p.width = 20000.0f;
  struct Case {
    double font, version;
  };
  for (const Case c : {Case{8.0, 6.0}, Case{12.0, 8.0}, Case{5.0, 5.0}}) {
    canvas = RecordingCanvas{};
    canvas.set_font_size(c.font);
    state.print.page_font_size = static_cast<float>(c.font);
    ASSERT_TRUE(print());
    const RecordingCanvas::Text* version = canvas.find(line);
    ASSERT_NE(version, nullptr) << c.font;
    EXPECT_NEAR(version->font.size, c.version, 1e-9) << c.font;
    // Centred on the page, on the line below the last heading line.
    const double width = 10.0 * c.version * static_cast<double>(line.size());
    EXPECT_NEAR(version->x + width / 2.0, p.left + p.width / 2.0, 1.0) << c.font;
    EXPECT_GT(version->y, canvas.find("<fphead6>")->y);
  }
}

TEST_F(DataPage, PrinterFaultEndsThePageAndKeepsThePreviousEnd) {
  state.print.data_page_end_y = 1234.0f;
  canvas.fail_at_call = 1;  // the frame's top edge
  EXPECT_FALSE(print());
  EXPECT_TRUE(canvas.lines.empty());
  EXPECT_TRUE(canvas.texts.empty());
  EXPECT_EQ(state.print.data_page_end_y, 1234.0f);

  // A fault while the results are printed stops the page there.
  canvas = RecordingCanvas{};
  canvas.set_font_size(8.0);
  ASSERT_TRUE(print());
  const int calls = static_cast<int>(canvas.texts.size() + canvas.lines.size());
  canvas = RecordingCanvas{};
  canvas.set_font_size(8.0);
  canvas.fail_at_call = calls - 3;
  state.print.data_page_end_y = 1234.0f;
  EXPECT_FALSE(print());
  EXPECT_EQ(canvas.find("<txt145>"), nullptr);
  EXPECT_EQ(canvas.find("<txt146>"), nullptr);
  EXPECT_EQ(state.print.data_page_end_y, 1234.0f);
}

// The charge window fails as the data page reads its fill box: not the
// printer's fault, so the print-out takes it for a font problem.
class FailingChargeNotifier : public test::RecordingNotifier {
 public:
  std::optional<std::string> text(Window window, std::string_view control) const override {
    if (window == Window::Charge && control == "fill") throw std::runtime_error("box not readable");
    return RecordingNotifier::text(window, control);
  }
};

// With a font chosen after the data page failed halfway, the print-out goes
// on below what the page holds, in that font: the diagram (from the data
// page's end) and the tables (from the print position) that follow never
// draw over the lines already printed; the last print-out's end counts for
// nothing.
TEST_F(DataPage, AfterAFontChosenMidPrintThePrintOutGoesOnBelowWhatIsPrinted) {
  FailingChargeNotifier failing;
  PrintContext ctx{canvas, state, failing, {}};
  state.print.data_page_end_y = 600.0f;
  int asked = 0;
  const FontAfterFailure choose_font = [&]() -> std::optional<PrinterFont> {
    ++asked;
    PrinterFont font;
    font.name = "Courier New";
    font.size = 10.0;
    return font;
  };
  ASSERT_TRUE(run_print_step(ctx, [&] { (void)print_data_page(ctx); }, choose_font));
  EXPECT_EQ(asked, 1);
  ASSERT_NE(canvas.find("<txt94>"), nullptr);  // the page got halfway
  double lowest = 0.0;
  for (const auto& t : canvas.texts) lowest = std::max(lowest, t.y + 24.0 * t.font.size);
  EXPECT_GT(lowest, 600.0);
  EXPECT_EQ(canvas.page, 0);
  EXPECT_EQ(canvas.current_x, 0.0);
  EXPECT_GE(canvas.current_y, lowest);
  EXPECT_FLOAT_EQ(state.print.data_page_end_y, static_cast<float>(canvas.current_y));
  EXPECT_EQ(canvas.font().name, "Courier New");
  EXPECT_EQ(canvas.font().size, 10.0);

  // No font taken: the print-out stops.
  canvas = RecordingCanvas{};
  EXPECT_FALSE(run_print_step(ctx, [&] { (void)print_data_page(ctx); }, [] { return std::optional<PrinterFont>(); }));
}

TEST_F(DataPage, RowsThatCannotBeComputedAreLeftOutWithTheirLabel) {
  // No heat of explosion: the efficiency divides by 0.
  state.engine.load.powder_heat_kj_per_kg = 0.0;
  // No bulk density: label 93 and no fill row.
  state.engine.load.powder_bulk_density = 0.0;
  ASSERT_TRUE(print());
  EXPECT_EQ(canvas.find("<txt136>"), nullptr);
  EXPECT_NE(canvas.find("<txt135>"), nullptr);
  EXPECT_EQ(at("<txt117>", column(4)), "<txt93>");
  EXPECT_EQ(canvas.find("<txt124>"), nullptr);
  EXPECT_EQ(line_of("<txt126>").size(), 2U);
}

// The fill box as the charge window shows it; the loading density as the
// run's evaluation gave it, whatever the results-and-estimates window shows.
TEST_F(DataPage, WindowValuesArePrintedAsTheWindowsShowThem) {
  notifier.set_text(Window::Charge, "fill", "120");
  state.engine.estimates.ladich = "0.750";
  notifier.set_text(Window::Estimates, "ladich", "");
  notifier.set_checked(Window::Cartridge, "fproof", true);
  ASSERT_TRUE(print());
  EXPECT_EQ(at("<txt124>", column(1)), "120<txt125>");
  EXPECT_EQ(at("<txt107>", column(4)), "0.750  gm/cm³");
  EXPECT_EQ(at("<txt92>", column(5)), "<ffriprv>");

  notifier.set_text(Window::Charge, "fill", "98.2");
  canvas = RecordingCanvas{};
  canvas.set_font_size(8.0);
  ASSERT_TRUE(print());
  EXPECT_EQ(at("<txt124>", column(1)), "98.2 %");
}

TEST_F(DataPage, AdditionalLoadDataKeepTheirOrderInEitherUnitSystem) {
  state.additional_load_data_on = true;
  state.engine.units.imperial_units = false;
  AdditionalLoadData& a = state.engine.load.additional;
  a.primer_name = "Large rifle";
  a.primer_lot = "L-7";
  a.measured_velocity = "790";
  a.measured_velocity_unit = "m/s";
  a.measured_velocity_sd = "12.345678";
  ASSERT_TRUE(print());
  EXPECT_NE(canvas.find("<fcharge13>"), nullptr);
  EXPECT_EQ(at("<fcharge12>", column(4)), "Large rifle");
  EXPECT_EQ(at("<fcharge12>", column(5)), "L-7");
  EXPECT_EQ(at("<fcharge17>", column(1)), "790 m/s");
  EXPECT_EQ(at("<fcharge17>", column(2)), "12.345678");
  // The remarks come after them.
  const auto* measured_pressure = canvas.find("<fcharge18>");
  ASSERT_NE(measured_pressure, nullptr);
  EXPECT_GT(canvas.texts.back().y, measured_pressure->y);
  EXPECT_TRUE(canvas.texts.back().text == "<txt145>" || canvas.texts.back().text == "<txt146>");
}

// Long labels and entered texts at the fresh-start font and at the largest
// the font dialog offers: on every line of the body each text ends before the
// next begins and the last one inside the frame, and no value is cut.
TEST_F(DataPage, NoTextOfALineRunsIntoTheNextOrPastTheFrame) {
  state.texts.outputs[96] = "<txt96: a label as long as a translated one>";
  state.texts.outputs[121] = "<txt121: another label of that length>";
  state.additional_load_data_on = true;
  AdditionalLoadData& a = state.engine.load.additional;
  a.powder_lot = "Lot 2291-B from the second delivery of the year";
  a.primer_name = "Large rifle magnum primer, match grade";
  a.primer_lot = "L-7";
  a.measured_velocity = "790";
  a.measured_velocity_unit = "m/s, chronograph at three metres";
  a.measured_velocity_sd = "12.3";
  for (double font : {8.0, 16.0}) {
    SCOPED_TRACE(font);
    canvas = RecordingCanvas{};
    canvas.set_font_size(font);
    state.print.page_font_size = static_cast<float>(font);
    ASSERT_TRUE(print());
    const double rule_y = canvas.lines.at(4).y1;  // the four frame edges, then the rule
    std::vector<const RecordingCanvas::Text*> body;
    for (const auto& t : canvas.texts)
      if (t.y > rule_y) body.push_back(&t);
    std::sort(body.begin(), body.end(), [](auto* l, auto* r) { return l->y != r->y ? l->y < r->y : l->x < r->x; });
    auto end_of = [](const RecordingCanvas::Text* t) {
      RecordingCanvas measure;
      measure.set_font(t->font);
      return t->x + measure.text_width(t->text);
    };
    for (std::size_t i = 0; i < body.size(); ++i) {
      const bool last_of_line = i + 1 == body.size() || body[i + 1]->y != body[i]->y;
      if (last_of_line) {
        EXPECT_LE(end_of(body[i]), state.print.page.right) << body[i]->text;
      } else {
        EXPECT_LE(end_of(body[i]), body[i + 1]->x) << body[i]->text << " into " << body[i + 1]->text;
      }
    }
    EXPECT_EQ(at("<txt96: a label as long as a translated one>", column(1)), "5.973  cm³");
    EXPECT_EQ(at("<txt96: a label as long as a translated one>", column(2)), "92.0  gr. H2O");
    EXPECT_EQ(at("<fcharge17>", column(2)), "12.3");
  }
}

TEST(PlaceDataColumns, KeepsTheUsualPlacesMovesOnlyWhatATextNeedsAndPacksWhenThePageIsFull) {
  const std::array<double, 6> usual = {100, 1000, 2000, 3000, 4000, 5000};
  const double right = 6000.0;
  const double gap = 50.0;
  using Lines = std::vector<std::vector<ColumnText>>;
  // Room everywhere: the usual places.
  EXPECT_EQ(place_data_columns(Lines{{{0, 800}, {1, 900}, {2, 900}, {3, 800}, {4, 900}, {5, 900}}}, usual, right, gap),
            usual);
  // A wide first value moves the second column, and only it.
  const std::array<double, 6> pushed = {100, 1000, 2250, 3000, 4000, 5000};
  EXPECT_EQ(place_data_columns(Lines{{{0, 800}, {1, 1200}, {2, 900}}, {{3, 900}, {4, 900}}}, usual, right, gap),
            pushed);
  // A second value past the right edge: packed from the widest texts, the
  // room left shared out, each text still clear of the next.
  const Lines full = {{{0, 300}, {1, 900}, {2, 900}, {3, 300}, {4, 900}, {5, 1100}}};
  const auto packed = place_data_columns(full, usual, right, gap);
  ASSERT_TRUE(packed);
  const std::array<double, 6> expected = {100, 700, 1900, 3100, 3700, 4900};
  for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR((*packed)[k], expected[k], 1e-9) << k;
  // Wider than the page at any placing.
  EXPECT_FALSE(place_data_columns(Lines{{{0, 3000}, {3, 3000}}}, usual, right, gap));
}

TEST(FitTextToWidth, CutsToTheLongestBeginningThatFits) {
  RecordingCanvas canvas;
  canvas.set_font_size(8.0);  // 80 twips a character
  struct Case {
    const char* text;
    float width;
    const char* fitted;
  };
  const Case cases[] = {
      {"abcdef", 250.0f, "abc"},     // 0.98 x 250 = 245 holds three
      {"abcdef", 1000.0f, "abcdef"}, // the whole text fits
      {"abcdef", 50.0f, "abcdef"},   // not even the first character fits
      {"", 50.0f, ""},
      {"ab°cd", 250.0f, "ab°"},      // a character is never split
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fit_text_to_width(canvas, c.text, c.width), c.fitted) << c.text << " in " << c.width;
  }
}

}  // namespace
}  // namespace dravenhol
