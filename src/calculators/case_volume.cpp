/*
 * Computes a case's powder space from its outer outline. The outer volume is the sum of frustums
 * plus the rim's cylinder: body, shoulder and neck for a bottleneck, or one frustum from LR to L3
 * for the straight bodies. A rimless head also loses an extractor-groove allowance. The metal's
 * volume, from the case mass and the material's density, is then subtracted. CaseVolumeForm keeps
 * the dimensions in inches and the texts in the unit shown. It reads typed text into values, marks
 * the result stale whenever a value that enters the capacity changes, and on OK packs the outline,
 * the head-and-body code and the capacity texts for the caller.
 */
#include "calculators/case_volume.h"

#include <cmath>
#include <utility>

#include "base/format.h"
#include "base/language.h"
#include "base/notifier.h"
#include "base/number_kinds.h"
#include "base/window_texts.h"
#include "engine/current_load.h"
#include "engine/engine_state.h"

namespace dravenhol {
namespace {

// A bottleneck case lacking a dimension: the case's own message, which names
// its nine boxes (the straight cases have theirs, 39).
constexpr int kBottleneckDimensionMissingMessage = 951;

// Narrows to single precision. The calculations below call it at each step, so their results are
// rounded to float there.
float single(double v) { return static_cast<float>(v); }

// A stored code whose head or body part names no option falls back on the
// rimless head and the bottleneck body, which is also what a record without
// an outline holds.
CaseHead head_of(int code) {
  // The code packs head × 16 + body, as hand_over writes it. Worked: 33 gives head 2 (belted) and
  // body 1 (cone), while 48 gives head 3, which falls back to rimless; a negative code falls back
  // on both parts.
  const int h = code >= 0 ? code / 16 : -1;
  return h >= 0 && h <= 2 ? static_cast<CaseHead>(h) : CaseHead::rimless;
}
CaseBody body_of(int code) {
  const int b = code >= 0 ? code % 16 : -1;
  return b >= 0 && b <= 2 ? static_cast<CaseBody>(b) : CaseBody::bottleneck;
}

// The outline field each dimension box holds; L3, the case length, is the
// record's and travels beside the outline.
constexpr std::pair<CaseDimension, double CaseShape::*> kOutlineFields[] = {
    {CaseDimension::R1, &CaseShape::case_rim_diameter_in},
    {CaseDimension::H2, &CaseShape::case_mouth_diameter_in},
    {CaseDimension::P1, &CaseShape::case_base_diameter_in},
    {CaseDimension::P2, &CaseShape::case_shoulder_diameter_in},
    {CaseDimension::H1, &CaseShape::case_neck_diameter_in},
    {CaseDimension::LR, &CaseShape::case_rim_thickness_in},
    {CaseDimension::L1, &CaseShape::case_length_to_shoulder_in},
    {CaseDimension::L2, &CaseShape::case_length_to_neck_in},
};

}  // namespace

float frustum_volume(float a, float b, float d1, float d2) {
  const double r1 = d1 / 2.0, r2 = d2 / 2.0;
  return single((r1 * r1 + r2 * r2 + static_cast<double>(d1) * d2 / 4.0) * (b - a) / 3.0 * kPi / 1000.0);
}

// Averages five terms with t2 counted twice, and most of the terms rest on d = 0.91·H2. An L1 or
// P2 of 0 replaces its term with the fixed 0.96 or 1.15.
float estimate_sebert_factor(float l1_mm, float h2_mm, float p1_mm, float p2_mm) {
  const float d = single(0.91 * h2_mm);
  const float t1 = l1_mm > 0.0f ? single(0.096 * l1_mm / d) : 0.96f;
  const float t2 = single(0.69 * h2_mm / p1_mm);
  const float t3 = p2_mm > 0.0f ? single(1.15 * (d / p2_mm) * (d / p2_mm)) : 1.15f;
  const float t4 = single(10.52 / std::pow(static_cast<double>(d), 1.5));
  return single((2.0 * t2 + t1 + t3 + t4) / 5.0);
}

std::string shoulder_angle_text(double p2, double h1, double l1, double l2, bool included, std::string_view name) {
  // The caption is empty unless the shoulder narrows (P2 above H1), the neck starts after the
  // shoulder (L2 above L1) and none of the four is 0. The negated comparisons also return empty
  // for NaN.
  if (!(p2 - h1 > 0.0) || !(l2 - l1 > 0.0) || p2 == 0.0 || h1 == 0.0 || l1 == 0.0 || l2 == 0.0) return "";
  if (std::fabs(p2 - h1) < 0.005) return " 0 \xC2\xB0";
  // alpha is the angle between the shoulder and the axis. Worked: P2 = 12, H1 = 8, L1 = 30, L2 =
  // 31 gives atan(1/2) ≈ 26.57°, so alpha ≈ 63.43°, doubled to ≈ 126.87° for the included angle.
  const double alpha = 90.0 - std::atan((l2 - l1) / (p2 / 2.0 - h1 / 2.0)) * 180.0 / kPi;
  return std::string(name) + format_kind((included ? 2.0 : 1.0) * alpha, NumberKind::angle) + " \xC2\xB0";
}

CaseVolumeForm::CaseVolumeForm(const CaseShape& shape, double case_length_in, bool imperial, bool included_angle,
                               const EngineConstants& constants)
    : constants_(constants), imperial_(imperial), included_angle_(included_angle) {
  // The outline is copied in, and both mass texts are derived from the grains value. The material
  // is not read from the shape and always starts as brass.
  for (const auto& [dimension, field] : kOutlineFields) inches_[index(dimension)] = shape.*field;
  inches_[index(CaseDimension::L3)] = case_length_in;
  head_ = head_of(shape.case_shape_code);
  body_ = body_of(shape.case_shape_code);
  mass_grains_ = shape.case_mass_grains;
  mass_grains_text_ = format_kind(mass_grains_, NumberKind::mass_grains);
  mass_grams_text_ = format_kind(mass_grains_ / kGrainsPerGram, NumberKind::mass_grams);
  show_dimensions();
}

// Box units per inch: 1 when imperial, kMmPerInch otherwise. Stored values are multiplied by it to
// show and divided by it to read back.
double CaseVolumeForm::shown_factor() const { return imperial_ ? 1.0 : kMmPerInch; }

float CaseVolumeForm::millimetres(CaseDimension d) const { return single(inches_[index(d)] * kMmPerInch); }

void CaseVolumeForm::show_dimensions() {
  const NumberKind kind = imperial_ ? NumberKind::length_in : NumberKind::length_mm;
  // Every box is refilled from the inch values, which is how switch_units converts what is shown
  // without changing anything stored.
  for (int i = 0; i < kCaseDimensionCount; ++i) dimension_texts_[i] = format_kind(inches_[i] * shown_factor(), kind);
  update_shoulder_angle();
}

void CaseVolumeForm::update_shoulder_angle() {
  // A straight body keeps its last caption untouched; the dialog hides the caption for such
  // bodies.
  if (!bottleneck()) return;
  const auto shown = [&](CaseDimension d) { return inches_[index(d)] * shown_factor(); };
  angle_text_ = shoulder_angle_text(shown(CaseDimension::P2), shown(CaseDimension::H1), shown(CaseDimension::L1),
                                    shown(CaseDimension::L2), included_angle_, angle_name_);
}

void CaseVolumeForm::set_angle_name(std::string name) {
  angle_name_ = std::move(name);
  update_shoulder_angle();
}

void CaseVolumeForm::typed_dimension(CaseDimension d, std::string_view text) {
  dimension_texts_[index(d)] = std::string(text);
  // The text is kept exactly as typed, so the box does not jump while editing, and only the inch
  // value is converted. Worked in mm: "25.4" is stored as 25.4 / kMmPerInch inches.
  inches_[index(d)] = read_leading_number(text) / shown_factor();
  calculated_ = false;
  update_shoulder_angle();
}

void CaseVolumeForm::typed_mass_grams(std::string_view text) {
  mass_grams_text_ = std::string(text);
  // The grams box sets the grains value and refills only the other box's text.
  mass_grains_ = read_leading_number(text) * kGrainsPerGram;
  mass_grains_text_ = format_kind(mass_grains_, NumberKind::mass_grains);
  calculated_ = false;
}

void CaseVolumeForm::typed_mass_grains(std::string_view text) {
  mass_grains_text_ = std::string(text);
  mass_grains_ = read_leading_number(text);
  mass_grams_text_ = format_kind(mass_grains_ / kGrainsPerGram, NumberKind::mass_grams);
  calculated_ = false;
}

void CaseVolumeForm::choose_head(CaseHead head) {
  // Picking the option already chosen keeps the result; only a real change makes it stale. The
  // body and material choices follow the same rule.
  if (head != head_) calculated_ = false;
  head_ = head;
}

void CaseVolumeForm::choose_body(CaseBody body) {
  if (body != body_) calculated_ = false;
  body_ = body;
  // The body decides whether a shoulder angle applies, so the caption is redone.
  update_shoulder_angle();
}

void CaseVolumeForm::choose_material(CaseMaterial material) {
  if (material != material_) calculated_ = false;
  material_ = material;
}

void CaseVolumeForm::switch_units() {
  // Only the display changes here, so calculated_ keeps its value.
  imperial_ = !imperial_;
  show_dimensions();
}

bool CaseVolumeForm::refuse(EngineState& state, const LanguageTexts& texts, Notifier& notifier, int message,
                            bool info) {
  // Every refusal returns false, sets the three capacity texts to "0" and clears calculated_, so
  // OK hides after a failed calculation. The Sebert text and the angle caption are left as they
  // were.
  if (state.beep_on) notifier.beep();
  MessageRequest request;
  request.text = texts.message(message);
  if (info) {
    request.title = join_title(state.program_title, kInfoTitleText);
    // The bottleneck's stricter mass rule is told without an icon.
    request.icon = bottleneck() ? MessageIcon::None : MessageIcon::Information;
  } else {
    request.title = join_title(state.program_title, texts.error_title_suffix);
    request.icon = MessageIcon::Exclamation;
  }
  notifier.message(request);
  cm3_text_ = water_grams_text_ = grains_text_ = "0";
  calculated_ = false;
  return false;
}

bool CaseVolumeForm::calculate(EngineState& state, const LanguageTexts& texts, Notifier& notifier) {
  using D = CaseDimension;
  // Each dimension is converted once from inches to mm, as a float, before any check.
  const float LR = millimetres(D::LR), R1 = millimetres(D::R1), P1 = millimetres(D::P1), L3 = millimetres(D::L3),
              H2 = millimetres(D::H2), L1 = millimetres(D::L1), P2 = millimetres(D::P2), L2 = millimetres(D::L2),
              H1 = millimetres(D::H1);
  const float mass_g = single(mass_grains_ / kGrainsPerGram);
  float body = 0.0f, shoulder = 0.0f, neck = 0.0f;
  if (bottleneck()) {
    for (float v : {LR, R1, P1, L3, H2, L1, P2, L2, H1}) {
      // The negated test also refuses NaN. A bottleneck needs all nine dimensions and at least 1 g
      // of mass; a straight body needs five dimensions and any mass above 0.
      if (!(v > 0.0f)) return refuse(state, texts, notifier, kBottleneckDimensionMissingMessage, false);
    }
    if (!(mass_g >= 1.0f)) return refuse(state, texts, notifier, 41, true);
    // The three frustums join end to end: LR to L1 (P1 to P2), L1 to L2 (P2 to H1) and L2 to L3
    // (H1 to H2).
    body = frustum_volume(LR, L1, P1, P2);
    shoulder = frustum_volume(L1, L2, P2, H1);
    neck = frustum_volume(L2, L3, H1, H2);
  } else {
    // Cone and cylinder are computed alike, from the base to the mouth.
    for (float v : {LR, R1, P1, L3, H2}) {
      if (!(v > 0.0f)) return refuse(state, texts, notifier, 39, false);
    }
    if (!(mass_g > 0.0f)) return refuse(state, texts, notifier, 41, true);
    body = frustum_volume(LR, L3, P1, H2);
  }
  // The rim is a cylinder R1 across and LR long, in cm³ like the frustums.
  const float rim = single((R1 / 2.0) * (R1 / 2.0) * LR * kPi / 1000.0);
  float outer = body + rim + shoulder + neck;
  // A rimless head's extractor groove.
  if (head_ == CaseHead::rimless) outer = single(outer - 0.0016 * (P1 / 2.0) * (P1 / 2.0));
  const float density = material_ == CaseMaterial::brass   ? constants_.brass_density
                        : material_ == CaseMaterial::steel ? constants_.steel_density
                                                           : constants_.aluminium_density;
  // The metal's volume is the mass over the chosen density, and what remains is the powder space
  // in cm³. A negative or non-finite result is refused.
  const float capacity = outer - mass_g / density;
  if (!std::isfinite(capacity) || capacity < 0.0f) return refuse(state, texts, notifier, 42, false);
  const double water = constants_.water_density;
  cm3_text_ = format_kind(capacity, NumberKind::capacity_cm3);
  // Both water figures are the capacity times the water density; the grains figure is also scaled
  // by kGrainsPerGram.
  grains_text_ = format_kind(capacity * kGrainsPerGram * water, NumberKind::capacity_grains);
  water_grams_text_ = format_kind(water * capacity, NumberKind::mass_grams);
  // For a straight body, an L1 or P2 of 0 makes the estimate use its fixed terms.
  sebert_text_ = format_kind(estimate_sebert_factor(L1, H2, P1, P2), NumberKind::factor);
  update_shoulder_angle();
  calculated_ = true;
  return true;
}

CaseVolumeHandOver CaseVolumeForm::hand_over() const {
  CaseVolumeHandOver out;
  CaseShape& s = out.shape;
  for (const auto& [dimension, field] : kOutlineFields) s.*field = inches_[index(dimension)];
  s.case_mass_grains = mass_grains_;
  // Packs the code that head_of and body_of read back. Worked: belted with cone gives 2·16 + 1 =
  // 33.
  s.case_shape_code = static_cast<int>(head_) * 16 + static_cast<int>(body_);
  out.case_length_in = inches_[index(CaseDimension::L3)];
  out.capacity_cm3_text = cm3_text_;
  out.capacity_grains_text = grains_text_;
  return out;
}

}  // namespace dravenhol
