#include "printing/data_page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "base/format.h"
#include "base/language.h"
#include "base/number_kinds.h"
#include "base/paths.h"
#include "base/program_version.h"
#include "base/text_helpers.h"
#include "engine/engine_state.h"
#include "printing/print_frame.h"
#include "printing/printer_canvas.h"

namespace dravenhol {
namespace {

constexpr int kFirstLabel = 8;
constexpr int kLastLabel = 147;

// Label numbers of the page.
enum Label : int {
  kDateLabel = 8,
  kTimeLabel = 9,
  kBoatTailLabel = 12,
  kHollowBaseLabel = 13,
  kFlatBaseLabel = 14,
  kSheetTitleLabel = 89,
  kLoadFileLabel = 90,
  kCommentLabel = 91,
  kMaxPressureLabel = 92,
  kNotGivenLabel = 93,
  kGrooveLabel = 94,
  kBulletMassLabel = 95,
  kCaseCapacityLabel = 96,
  kBulletLengthLabel = 97,
  kCaseLengthLabel = 98,
  kSeatingDepthLabel = 99,
  kCartridgeLengthLabel = 100,
  kBarrelLengthLabel = 101,
  kStartPressureLabel = 102,
  kEstimatedBoreAreaLabel = 103,
  kBoreAreaLabel = 104,
  kFrictionLabel = 105,
  kChargeLabel = 106,
  kLoadingDensityLabel = 107,
  kHeatLabel = 108,
  kEnergyDensityLabel = 109,
  kPowderDensityLabel = 110,
  kKappaLabel = 111,
  kBurningCoefficientLabel = 112,
  kSebertLabel = 113,
  kSplitLimitLabel = 114,
  kProgressivityLabel = 115,
  kSecondCoefficientLabel = 116,
  kBulkDensityLabel = 117,
  kGeometryLabel = 118,
  kBearingSeatingLabel = 120,
  kIntrusionLabel = 121,
  kEffectiveCapacityLabel = 122,
  kTravelLabel = 123,
  kFillLabel = 124,
  kCompressedLabel = 125,
  kStartBurntLabel = 126,
  kPeakBlockLabel = 127,
  kPeakPressureLabel = 128,
  kPeakTravelLabel = 129,
  kMuzzleBlockLabel = 130,
  kVelocityLabel = 131,
  kBasePressureLabel = 132,
  kEnergyLabel = 133,
  kBarrelTimeLabel = 134,
  kBurntLabel = 135,
  kEfficiencyLabel = 136,
  kAbovePermittedLabel = 137,
  kNearPermittedLabel = 138,
  kNoPermittedLabel = 139,
  kBelowPermittedLabel = 140,
  kMuzzleFirstLabel = 142,
  kPeakInBarrelLabel = 143,
  kPeakAtBurnoutLabel = 144,
  kLeavesBeforeBurnoutLabel = 145,
  kBurntBeforeMuzzleLabel = 146,
  kCartridgeLabel = 147,
};

// Energy factors: grains x (m/s)² over these give joules and foot-pounds;
// 308.6 relates the kinetic energy to the charge's energy as a percentage.
constexpr double kGrainMps2PerJoule = 30860.0;
constexpr double kGrainMps2PerFootPound = 41840.0;
constexpr double kEfficiencyDivisor = 308.6;
constexpr double kCm3PerIn3 = 16.387064;

// A value text under a mask, or nothing when the value cannot be computed
// (a division by zero): the row is then left out.
std::optional<std::string> masked(double value, std::string_view mask, std::string_view unit = {}) {
  if (!std::isfinite(value)) return std::nullopt;
  return format_number(value, mask) + std::string(unit);
}

// A value without a mask: as few digits as it needs.
std::optional<std::string> unmasked(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return std::string(buffer);
}

// Whether a byte begins a UTF-8 character: a cut never splits one.
bool starts_character(unsigned char c) { return (c & 0xC0) != 0x80; }

// Stands in for the printer while the columns are placed: measures in the
// printer's fonts and keeps, line by line, where each text starts and how
// wide it is, without printing anything.
class ColumnMeasure : public PrinterCanvas {
 public:
  struct Placed {
    double x, y, width;
  };

  explicit ColumnMeasure(PrinterCanvas& printer) : printer_(printer), printer_font_(printer.font()) {
    set_font(printer_font_);
  }
  ~ColumnMeasure() override { printer_.set_font(printer_font_); }
  ColumnMeasure(const ColumnMeasure&) = delete;
  ColumnMeasure& operator=(const ColumnMeasure&) = delete;

  std::vector<Placed> placed;

  double text_width(std::string_view text) const override { return printer_.text_width(text); }
  double text_height(std::string_view text) const override { return printer_.text_height(text); }
  void line(double, double, double, double, Color) override {}
  void fill_rect(double, double, double, double, Color) override {}
  double page_width_twips() const override { return printer_.page_width_twips(); }
  double page_height_twips() const override { return printer_.page_height_twips(); }
  int dpi_x() const override { return printer_.dpi_x(); }
  bool fault() const override { return false; }

 protected:
  void draw_text(double x, double y, std::string_view text) override {
    placed.push_back({x, y, printer_.text_width(text)});
  }
  void font_changed() override { printer_.set_font(font()); }
  void start_next_page() override {}

 private:
  PrinterCanvas& printer_;
  PrinterFont printer_font_;
};

class DataPage {
 public:
  explicit DataPage(PrintContext& ctx)
      : ctx_(ctx), c_(&ctx.canvas), s_(ctx.state), e_(ctx.state.engine), page_(ctx.state.print.page) {}

  bool print();

 private:
  struct Row {
    int label = 0;
    std::optional<std::string> imperial;
    std::string metric;
  };

  const std::string& label(int n) const { return labels_[static_cast<std::size_t>(n)]; }
  double h() const { return c_->text_height("H"); }
  void move_down(double dy) { c_->current_y += dy; }
  bool imperial() const { return e_.units.imperial_units; }

  // A row of two unit texts; nothing when either cannot be computed.
  static Row two(int label, std::optional<std::string> imperial, std::optional<std::string> metric) {
    if (!imperial || !metric) return {label, std::nullopt, {}};
    return {label, std::move(imperial), std::move(*metric)};
  }
  static Row one(int label, std::optional<std::string> text) { return {label, std::move(text), {}}; }

  void left(const Row& row) {
    if (!row.imperial) return;
    print_data_row(*c_, imperial(), label(row.label), *row.imperial, row.metric, x_[0], x_[1], x_[2], false);
  }
  void right(const Row& row) {
    if (!row.imperial) return;
    print_data_row(*c_, imperial(), label(row.label), *row.imperial, row.metric, x_[3], x_[4], x_[5], true);
  }
  // A pressure in Pa: psi, and the metric unit with the given mask.
  Row pressure_row(int label, double pa, std::string_view psi_mask, std::string_view metric_mask) const {
    return two(label, masked(pa / kPaPerPsi, psi_mask, "  psi."),
               masked(pa * e_.units.pressure_unit_factor / 1000000.0, metric_mask, "  " + e_.units.pressure_unit_name));
  }
  // A length in inches: inches and mm.
  static Row length_row(int label, double in, std::string_view in_mask, std::string_view mm_mask) {
    return two(label, masked(in, in_mask, "  in."), masked(in * kMmPerInch, mm_mask, "  mm"));
  }
  // A volume in grains of water: in³ and cm³.
  Row water_volume_row(int label, double grains, std::string_view in3_mask, std::string_view cm3_mask) const {
    const double cm3 = grains / e_.constants.water_density / kGrainsPerGram;
    return two(label, masked(cm3 / kCm3PerIn3, in3_mask, "  in.³"), masked(cm3, cm3_mask, "  cm³"));
  }

  // A name or entered text cut to the room it has; while the columns are
  // placed it takes no room, since it will be cut to whatever is left.
  std::string fit(std::string_view text, double width) const {
    return measuring_ ? std::string() : fit_text_to_width(*c_, text, static_cast<float>(width));
  }

  double heading_fit();
  std::optional<std::array<double, 6>> columns_at(double body_size);
  void place_columns();
  bool heading();
  void body();
  void title_and_comment();
  void load_blocks();
  void result_blocks();
  void additional_load_data();
  void remarks();

  PrintContext& ctx_;
  PrinterCanvas* c_;  // the printer, or while the columns are placed a measuring canvas
  bool measuring_ = false;
  const PrintParts& s_;
  EngineState& e_;
  const PageRect& page_;
  std::array<std::string, kLastLabel + 1> labels_;
  std::array<float, 6> preferred_x_{};  // the columns' places at their usual share of the page
  std::array<float, 6> x_{};
  int pen_width_ = 1;
};

bool DataPage::print() {
  for (int n = kFirstLabel; n <= kLastLabel; ++n) labels_[static_cast<std::size_t>(n)] = get_output_text(s_.texts, n);
  preferred_x_ = {page_.left + 56.0f,
                  page_.left + 0.28f * page_.width,
                  page_.left + 0.39f * page_.width,
                  page_.left + 0.5f * page_.width,
                  page_.left + 0.78f * page_.width,
                  page_.left + 0.89f * page_.width};
  x_ = preferred_x_;
  pen_width_ = print_pen_width(s_.print.printer_dpi_x);

  print_frame(*c_, page_.left, page_.top, page_.right, page_.bottom, pen_width_);
  if (c_->fault()) return false;
  place_columns();
  if (!heading()) return false;
  // After a fault the printer draws nothing more and the page ends.
  body();
  if (c_->fault()) return false;

  c_->current_x = x_[0];
  c_->end_line();
  c_->end_line();
  s_.print.data_page_end_y = static_cast<float>(c_->current_y);
  c_->current_x = 0.0;
  return true;
}

// The size at which the widest of the heading lines 2 to 6 fills the page
// width; the page's size when all of them are empty.
double DataPage::heading_fit() {
  const LanguageTexts& t = s_.texts;
  const std::array<const std::string*, 5> fixed = {&t.print_heading_line2_text, &t.print_heading_line3_text,
                                                    &t.print_heading_line4_text, &t.print_heading_line5_text,
                                                    &t.print_heading_line6_text};
  // Each line measured in the weight it is printed in (lines 5 and 6 bold),
  // so that the bold ones fit too.
  double widest = 0.0;
  for (std::size_t i = 0; i < fixed.size(); ++i) {
    c_->set_bold(i == 3 || i == 4);
    widest = std::max(widest, c_->text_width(*fixed[i]));
  }
  c_->set_bold(false);
  return widest > 0.0 ? c_->font().size * page_.width / widest : s_.print.page_font_size;
}

// Prints the body once on a measuring canvas at the given size and places the
// columns from what its lines hold.
std::optional<std::array<double, 6>> DataPage::columns_at(double body_size) {
  ColumnMeasure measure(*c_);
  PrinterCanvas* printer = c_;
  c_ = &measure;
  measuring_ = true;
  x_ = preferred_x_;
  s_.print.heading_font_size = static_cast<float>(body_size);
  measure.set_font_size(body_size);
  measure.set_bold(false);
  const double gap = measure.text_width("  ");
  // A step that fails here fails again when the page is printed and is dealt
  // with there; the columns are placed from what was measured up to it.
  try {
    body();
  } catch (...) {
  }
  measuring_ = false;
  c_ = printer;

  std::vector<std::vector<ColumnText>> lines;
  double line_y = 0.0;
  double line_end = 0.0;
  for (const ColumnMeasure::Placed& p : measure.placed) {
    if (lines.empty() || p.y != line_y) {
      lines.emplace_back();
      line_y = p.y;
    }
    std::vector<ColumnText>& line = lines.back();
    const auto column = std::find_if(preferred_x_.begin(), preferred_x_.end(),
                                     [&](float x) { return std::fabs(x - p.x) < 0.5; });
    if (column != preferred_x_.end()) {
      const int k = static_cast<int>(column - preferred_x_.begin());
      line.push_back({k, p.width});
      line_end = p.x + p.width;
    } else if (!line.empty()) {
      // Printed right after the text before it: part of that text's run.
      line_end = std::max(line_end, p.x + p.width);
      line.back().width = line_end - preferred_x_[static_cast<std::size_t>(line.back().column)];
    }
  }
  std::array<double, 6> preferred{};
  std::copy(preferred_x_.begin(), preferred_x_.end(), preferred.begin());
  return place_data_columns(lines, preferred, page_.right - 56.0, gap);
}

// The body's size and the columns. The heading lines must fit the page, and
// every row its columns without a value cut: when either would not at the
// page's size, the heading takes the whole points below the fitting size and
// the body the fitting size itself.
void DataPage::place_columns() {
  const double page_size = s_.print.page_font_size;
  double size = std::min(page_size, heading_fit());
  std::optional<std::array<double, 6>> placed = columns_at(size);
  for (int tries = 0; !placed && tries < 60 && size > 1.0; ++tries) {
    size *= 0.96;
    placed = columns_at(size);
  }
  if (placed) std::transform(placed->begin(), placed->end(), x_.begin(), [](double x) { return static_cast<float>(x); });
  else x_ = preferred_x_;

  if (size < page_size) {
    c_->set_font_size(std::max(1.0, std::floor(size)));
    s_.print.heading_font_size = static_cast<float>(size);
  } else {
    c_->set_font_size(page_size);
    s_.print.heading_font_size = static_cast<float>(page_size);
  }
}

bool DataPage::heading() {
  const LanguageTexts& t = s_.texts;
  // The last line names the program and its version, as the notice dialog does.
  const std::string& title = e_.program_title;
  const std::array<std::string, 7> lines = {
      s_.print.print_title.empty() ? title : fit(s_.print.print_title, page_.right - x_[0]),
      t.print_heading_line2_text, t.print_heading_line3_text, t.print_heading_line4_text,
      t.print_heading_line5_text, t.print_heading_line6_text, title + program_version_text()};

  c_->current_y = page_.top + 0.15 * h();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    c_->set_bold(k == 0 || k == 4 || k == 5);
    const bool version_line = k == 6;
    const double size = c_->font().size;
    if (version_line) c_->set_font_size(smaller_print_points(size, 2.0 / 3.0));
    const double w = std::round(c_->text_width(lines[k]));
    c_->current_x = page_.left + page_.width / 2.0 - w / 2.0;
    c_->print_line(lines[k]);
    if (version_line) c_->set_font_size(size);
    if (c_->fault()) return false;
  }
  c_->set_bold(false);

  c_->draw_width = pen_width_;
  c_->line(page_.left, c_->current_y, page_.right, c_->current_y, kBlack);
  return !c_->fault();
}

// Everything below the heading's rule, in the order it is printed.
void DataPage::body() {
  title_and_comment();
  load_blocks();
  result_blocks();
  if (s_.additional_load_data_on) additional_load_data();
  remarks();
}

void DataPage::title_and_comment() {
  const double body = s_.print.heading_font_size;
  c_->end_line();
  c_->set_font_size(body * 10.0 / 8.0);
  c_->set_bold(true);
  c_->current_x = x_[0];
  c_->print(label(kSheetTitleLabel));
  c_->set_bold(false);
  c_->set_font_size(body);
  c_->set_bold(true);
  c_->current_x = x_[1];
  c_->print(label(kDateLabel) + e_.summary.run_date_text);
  c_->current_x = x_[3];
  c_->print(label(kTimeLabel) + e_.summary.run_time_text);
  const std::string& stem = s_.load_file_stem;
  if (!stem.empty()) {
    c_->print("      " + label(kLoadFileLabel) + lower_ascii(get_file_name_part(stem) + "dat"));
  }
  c_->end_line();

  move_down(h() / 2.0);
  if (!s_.print_comment.empty()) {
    c_->current_x = x_[0];
    c_->print(label(kCommentLabel));
    c_->current_x = x_[1];
    c_->print_line(fit(s_.print_comment, page_.right - x_[1]));
    move_down(h() / 4.0);
  }
}

void DataPage::load_blocks() {
  const CurrentLoad& l = e_.load;
  const LanguageTexts& t = s_.texts;

  // Names, bold.
  print_data_row(*c_, imperial(), label(kCartridgeLabel), fit(l.cartridge_name, x_[3] - x_[1]), "",
                 x_[0], x_[1], x_[2], false);
  print_data_row(*c_, imperial(), t.bullet_label_text, fit(l.bullet_name, page_.right - x_[4]), "",
                 x_[3], x_[4], x_[4], true);
  move_down(h() / 4.0);
  c_->set_bold(false);

  // Cartridge and bullet.
  const double permitted = l.max_permitted_pressure_mpa;
  if (permitted > 0.0) {
    const Row row = two(kMaxPressureLabel, masked(permitted / (kPaPerPsi * 1e-6), "###0", "  psi."),
                        masked(permitted * e_.units.pressure_unit_factor, "###0", "  " + e_.units.pressure_unit_name));
    left(row);
    if (row.imperial) c_->print(" (" + trim_blanks(l.pressure_method) + ")");
  } else {
    left(one(kMaxPressureLabel, label(kNotGivenLabel)));
  }
  c_->current_x = x_[4];
  switch (l.bullet_tail_type) {
    case TailType::BoatTail: c_->print(label(kBoatTailLabel)); break;
    case TailType::HollowBase: c_->print(label(kHollowBaseLabel)); break;
    case TailType::FlatBase: c_->print(label(kFlatBaseLabel)); break;
  }
  if (ctx_.notifier.checked(Window::Cartridge, "fproof")) {
    c_->current_x = x_[5];
    c_->print(t.moly_coated_text);
  }
  c_->end_line();

  left(length_row(kGrooveLabel, l.groove_diameter_in, "0.000", "0.0#"));
  right(two(kBulletMassLabel, masked(l.bullet_mass_grains, "#####0.0", "  gr."),
            masked(l.bullet_mass_grains / kGrainsPerGram, "####0.0#", "  gm")));
  left(two(kCaseCapacityLabel, masked(l.case_capacity_grains, "#####0.0#", "  gr. H2O"),
           masked(l.case_capacity_grains / e_.constants.water_density / kGrainsPerGram, "#####0.0##", "  cm³")));
  right(length_row(kBulletLengthLabel, l.bullet_length_in, "##0.000", "##0.0#"));
  left(length_row(kCaseLengthLabel, l.case_length_in, "####0.000", "####0.0#"));
  right(length_row(kSeatingDepthLabel, l.seating_depth_in, "###0.000", "###0.0#"));
  left(length_row(kCartridgeLengthLabel, l.cartridge_length_in, "###0.000", "###0.0#"));
  right(length_row(kBarrelLengthLabel, l.barrel_length_in, "####0.0###", "####0.0#"));
  left(pressure_row(kStartPressureLabel, l.start_pressure_pa, "####0", e_.units.pressure_format));
  right(two(l.bore_area_estimated ? kEstimatedBoreAreaLabel : kBoreAreaLabel,
            masked(l.bore_area_mm2 / kMm2PerIn2, "####0.00###", "  in.²"),
            masked(l.run.bore_area_m2 * 10000.0, "####0.00##", "  cm²")));
  if (l.bore_friction_on) {
    right(pressure_row(kFrictionLabel, l.friction_pressure_pa, "####0", e_.units.pressure_format));
  } else {
    c_->end_line();
  }

  // Powder and charge.
  c_->set_bold(true);
  print_data_row(*c_, imperial(), t.print_powder_label_text, fit(l.powder_name, x_[4] - x_[1]), "",
                 x_[0], x_[1], x_[2], true);
  move_down(h() / 4.0);
  c_->set_bold(false);

  const double per_in3 = kGrainsPerGram * kCm3PerIn3;  // g/cm³ to gr./in.³
  // The run's densities as its evaluation showed them beside its results.
  const double loading_density = read_leading_number(e_.estimates.ladich);
  const double energy_density = read_leading_number(e_.estimates.endich);
  left(two(kChargeLabel, masked(l.charge_mass_grains, "#####0.0#", "  gr."),
           masked(l.charge_mass_grains / kGrainsPerGram, "###0.0##", "  gm")));
  right(two(kLoadingDensityLabel, masked(loading_density * per_in3, "##0.0", "  gr./in.³"),
            masked(loading_density, "##0.000", "  gm/cm³")));
  left(two(kHeatLabel, masked(l.powder_heat_kj_per_kg / kGrainsPerGram, "####.0", "  J/gr."),
           masked(l.powder_heat_kj_per_kg, "#####", "  J/gm")));
  right(two(kEnergyDensityLabel, masked(energy_density * kCm3PerIn3, "0", "  J/in.³"),
            masked(energy_density, "0", "  J/cm³")));
  left(two(kPowderDensityLabel, masked(l.powder_density * per_in3, "#0.0#", "  gr./in.³"),
           masked(l.powder_density, "#0.0#", "  gm/cm³")));
  right(one(kKappaLabel, masked(l.powder_kappa, "#.####")));
  // In the unit the charge window gives it beside its box.
  left(one(kBurningCoefficientLabel,
           masked(l.powder_burning_coefficient, "#0.0##", "  " + t.window_text("form4", "Label11"))));
  right(one(kSebertLabel, masked(l.sebert_factor, "0.0#")));
  left(one(kSplitLimitLabel, unmasked(l.powder_grain_split_limit)));
  right(one(kProgressivityLabel, masked(l.powder_progressivity, "#0.0##")));
  left(one(kSecondCoefficientLabel, masked(l.powder_second_coefficient, "#0.0##")));
  if (l.powder_bulk_density > 0.0) {
    right(two(kBulkDensityLabel, masked(l.powder_bulk_density * per_in3, "##0.0", "  gr./in.³"),
              masked(l.powder_bulk_density, "0.000", "  gm/cm³")));
  } else {
    right(one(kBulkDensityLabel, label(kNotGivenLabel)));
  }
  c_->end_line();

  // Loading geometry.
  const double body = s_.print.heading_font_size;
  c_->current_x = x_[0];
  c_->set_font_size(body * 10.0 / 8.0);
  c_->set_bold(true);
  c_->print_line(label(kGeometryLabel));
  c_->set_bold(false);
  c_->set_font_size(body);
  move_down(h() / 2.0);
  left(two(kBearingSeatingLabel, masked(l.bearing_seating_depth_in, "###0.0##", "  in."),
           masked(l.bearing_seating_depth_in * kMmPerInch, "###0.0#", "  mm")));
  right(water_volume_row(kIntrusionLabel, l.bullet_intrusion_volume, "###0.0###", "###0.0##"));
  left(water_volume_row(kEffectiveCapacityLabel, l.effective_case_capacity_grains, "####0.0###", "####0.0##"));
  right(two(kTravelLabel, masked(l.run.bullet_travel_m * 1000.0 / kMmPerInch, "####0.0#", "  in."),
            masked(l.run.bullet_travel_m * 1000.0, "####0.0#", "  mm")));
  if (l.powder_bulk_density > 0.0) {
    // The fill as the charge window shows it; above 100 % the charge is compressed.
    const std::string fill = ctx_.notifier.text(Window::Charge, "fill").value_or("");
    left(one(kFillLabel, fill + (read_leading_number(fill) > 100.0 ? label(kCompressedLabel) : std::string(" %"))));
  }
  right(one(kStartBurntLabel, masked(l.run.start_burnt_fraction * 100.0, "##0.00", "  %")));
  move_down(h() / 4.0);
}

void DataPage::result_blocks() {
  const CurrentLoad& l = e_.load;
  const ShotSummary& r = e_.summary;
  const ShotCourse& course = e_.course;

  c_->current_x = x_[0];
  c_->set_bold(true);
  c_->print_line(label(kPeakBlockLabel));
  c_->set_bold(false);
  move_down(h() / 8.0);
  left(pressure_row(kPeakPressureLabel, r.peak_pressure_pa, "#####0", "#####0"));
  right(two(kPeakTravelLabel, masked(r.peak_pressure_travel_m * 1000.0 / kMmPerInch, "##0.00", "  in."),
            masked(r.peak_pressure_travel_m * 1000.0, "##0.0", "  mm")));

  move_down(h() / 8.0);
  c_->current_x = x_[0];
  c_->set_bold(true);
  c_->print_line(label(kMuzzleBlockLabel));
  c_->set_bold(false);

  const int last = course.last_point_index;
  const bool in_course = last >= 0 && last < kCourseSize;
  const double nan = std::nan("");
  const double v = in_course ? course.velocity_mps[static_cast<std::size_t>(last)] : nan;
  const double z = in_course ? course.burnt_fraction[static_cast<std::size_t>(last)] : nan;
  const double pb = last >= 0 && static_cast<std::size_t>(last) < course.base_pressure_pa.size()
                        ? course.base_pressure_pa[static_cast<std::size_t>(last)]
                        : nan;
  const double v2m = v * v * l.bullet_mass_grains;

  left(two(kVelocityLabel, masked(v * kFeetPerMetre, "###0", "  fps."), masked(v, "###0.0", "  m/s")));
  right(pressure_row(kBasePressureLabel, pb, "#####0", "####0"));
  left(two(kEnergyLabel, masked(v2m / kGrainMps2PerFootPound, "#######0", "  ft.lbs."),
           masked(v2m / kGrainMps2PerJoule, "#######0", "  Joule")));
  right(one(kBarrelTimeLabel, masked(std::fabs(r.tenth_peak_time_s) * 1000.0, "##0.000", "  ms")));
  // Cut, not rounded, to one decimal: a hair below 1 is not yet 100 %.
  left(one(kBurntLabel, masked(std::floor(z * 1000.0) / 10.0, "##0.0", "  %")));
  const double charge_energy = l.powder_heat_kj_per_kg * kEfficiencyDivisor * (l.charge_mass_grains / kGrainsPerGram);
  right(one(kEfficiencyLabel, masked(v2m / charge_energy, number_mask(NumberKind::percent), "  %")));
  c_->end_line();
  c_->current_x = x_[0];
}

void DataPage::additional_load_data() {
  const LanguageTexts& t = s_.texts;
  const AdditionalLoadData& a = e_.load.additional;
  const float right_edge = page_.right;

  move_down(h() / 4.0);
  c_->current_x = x_[0];
  c_->set_bold(true);
  c_->print_line(t.load_data_heading_text);
  c_->set_bold(false);
  move_down(h() / 8.0);

  // These rows keep their first text first whatever the unit system.
  auto row = [&](bool right_group, std::string_view label_text, const std::string& first, const std::string& second) {
    if (right_group) {
      print_data_row(*c_, true, label_text, first, second, x_[3], x_[4], x_[5], true);
    } else {
      print_data_row(*c_, true, label_text, first, second, x_[0], x_[1], x_[2], false);
    }
  };
  // Each entered text is cut to the room up to the next text of its line.
  const double left_room = x_[3] - x_[1];
  row(false, t.powder_lot_label_text, fit(a.powder_lot, left_room), "");
  row(true, t.primer_label_text,
      fit(a.primer_name, (a.primer_lot.empty() ? right_edge : x_[5]) - x_[4]),
      fit(a.primer_lot, right_edge - x_[5]));
  row(false, t.bullet_lot_label_text, fit(a.bullet_lot, left_room), "");
  row(true, t.case_maker_label_text, fit(a.case_manufacturer, right_edge - x_[4]), "");
  row(false, t.measured_velocity_label_text,
      fit(a.measured_velocity + " " + a.measured_velocity_unit,
          a.measured_velocity_sd.empty() ? left_room : x_[2] - x_[1]),
      a.measured_velocity_sd);
  row(true, t.measured_pressure_label_text,
      fit(a.measured_pressure + " " + a.measured_pressure_unit,
          (a.measured_pressure_sd.empty() ? right_edge : x_[5]) - x_[4]),
      a.measured_pressure_sd);
  c_->end_line();
  c_->current_x = x_[0];
}

void DataPage::remarks() {
  const double permitted = e_.load.max_permitted_pressure_mpa;
  const double peak = e_.summary.peak_pressure_pa / 1000000.0;
  // A permitted pressure of 0 or less is not given: there is nothing to
  // measure the peak against.
  int pressure_remark = kBelowPermittedLabel;
  if (!(permitted > 0.0)) {
    pressure_remark = kNoPermittedLabel;
  } else if (peak > permitted) {
    pressure_remark = kAbovePermittedLabel;
  } else if (peak > 0.9 * permitted) {
    pressure_remark = kNearPermittedLabel;
  }
  c_->current_x = x_[0];
  c_->print_line(label(pressure_remark));

  int peak_remark = 0;
  switch (e_.summary.peak_pressure_state) {
    case PeakState::MuzzleFirst: peak_remark = kMuzzleFirstLabel; break;
    case PeakState::PressureDrop: peak_remark = kPeakInBarrelLabel; break;
    case PeakState::AtBurnout: peak_remark = kPeakAtBurnoutLabel; break;
    case PeakState::NotFound: break;
  }
  if (peak_remark != 0) {
    c_->current_x = x_[0];
    c_->print_line(label(peak_remark));
  }

  const int burnout = e_.summary.muzzle_before_burnout;
  if (burnout == 1 || burnout == 0) {
    c_->current_x = x_[0];
    c_->print_line(label(burnout == 1 ? kLeavesBeforeBurnoutLabel : kBurntBeforeMuzzleLabel));
  }
}

}  // namespace

void print_data_row(PrinterCanvas& canvas, bool imperial_first, std::string_view label, std::string_view imperial,
                    std::string_view metric, float label_x, float first_x, float second_x, bool end_line) {
  canvas.current_x = label_x;
  canvas.print(label);
  const bool imperial_at_first = metric.empty() || imperial_first;
  canvas.current_x = first_x;
  canvas.print(imperial_at_first ? imperial : metric);
  canvas.current_x = second_x;
  canvas.print(imperial_at_first ? metric : imperial);
  if (end_line) canvas.end_line();
}

std::string fit_text_to_width(const PrinterCanvas& canvas, std::string_view text, float width) {
  const double limit = 0.98 * width;
  std::size_t kept = 0;  // bytes of the longest beginning that fits so far
  for (std::size_t i = 1; i <= text.size(); ++i) {
    if (i < text.size() && !starts_character(static_cast<unsigned char>(text[i]))) continue;
    if (canvas.text_width(text.substr(0, i)) > limit) {
      if (kept == 0) return std::string(text);  // not even the first character fits
      return std::string(text.substr(0, kept));
    }
    kept = i;
  }
  return std::string(text);
}

namespace {

// Forward from the left: each column at its least place, the text before it
// on any line plus the gap, and never left of the column before it.
std::array<double, 6> pushed_columns(const std::vector<std::vector<ColumnText>>& lines,
                                     const std::array<double, 6>& least, double gap) {
  std::array<double, 6> x = least;
  for (std::size_t k = 1; k < x.size(); ++k) {
    x[k] = std::max(x[k], x[k - 1]);
    for (const std::vector<ColumnText>& line : lines)
      for (std::size_t i = 0; i + 1 < line.size(); ++i)
        if (line[i + 1].column == static_cast<int>(k) && line[i].column < line[i + 1].column)
          x[k] = std::max(x[k], x[static_cast<std::size_t>(line[i].column)] + line[i].width + gap);
  }
  return x;
}

// The room left at the right of the narrowest line; below 0 when one runs past right.
double room_at_right(const std::vector<std::vector<ColumnText>>& lines, const std::array<double, 6>& x,
                     double right) {
  double room = right - x[0];
  for (const std::vector<ColumnText>& line : lines)
    if (!line.empty())
      room = std::min(room, right - x[static_cast<std::size_t>(line.back().column)] - line.back().width);
  return room;
}

}  // namespace

std::optional<std::array<double, 6>> place_data_columns(const std::vector<std::vector<ColumnText>>& lines,
                                                        const std::array<double, 6>& preferred, double right,
                                                        double gap) {
  for (const std::vector<ColumnText>& line : lines)
    for (const ColumnText& t : line)
      if (t.column < 0 || t.column > 5) return std::nullopt;
  std::array<double, 6> x = pushed_columns(lines, preferred, gap);
  if (room_at_right(lines, x, right) >= 0.0) return x;
  std::array<double, 6> least{};
  least.fill(preferred[0]);
  x = pushed_columns(lines, least, gap);
  const double room = room_at_right(lines, x, right);
  if (room < 0.0) return std::nullopt;
  // Shared out so that each column keeps at least the room it had before.
  for (std::size_t k = 1; k < x.size(); ++k) x[k] += room * static_cast<double>(k) / 5.0;
  return x;
}

bool print_data_page(PrintContext& ctx) {
  DataPage page(ctx);
  return page.print();
}

}  // namespace dravenhol
