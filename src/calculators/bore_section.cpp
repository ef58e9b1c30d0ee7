/*
 * Holds the bore cross-section calculator's state: the texts of five boxes, the lengths they stand
 * for cached in millimetres, the profile type and the picture request. Every write of a box goes
 * through set_box, which re-reads diameters and makes a new groove count zero both widths; typed,
 * entered and left add the coupling of one width to the other. calculate checks the cached values
 * and computes the area and the result drawing, and hand_over turns them back into an inch-based
 * BoreProfile.
 */
#include "calculators/bore_section.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/language.h"
#include "base/notifier.h"
#include "base/number_kinds.h"
#include "base/window_texts.h"
#include "engine/current_load.h"
#include "engine/engine_state.h"

namespace dravenhol {
namespace {

int index_of(BoreBox box) { return static_cast<int>(box); }

bool is_diameter(BoreBox box) { return box == BoreBox::groove_diameter || box == BoreBox::land_diameter; }

// A value of the profile that is not above 0, and the box it stands in.
constexpr int kNotAboveZeroMessage = 1300;
// Why widths were reset (and, one on, what to do).
constexpr int kWidthsResetMessage = 1301;

// The count is a 16-bit number: a typed one that does not fit gives none.
std::optional<int> read_count(std::string_view text) {
  const double typed = read_leading_number(text);
  // Non-finite numbers fail this test too.
  if (!(std::fabs(typed) < 32767.5)) return std::nullopt;
  // Ties go to the even count: 2.5 gives 2 and 3.5 gives 4, while 40000 gives none.
  return round_half_even(typed);
}

}  // namespace

std::optional<double> groove_land_area(float groove_diameter, float land_diameter, int groove_count,
                                       float groove_width) {
  const double D = groove_diameter, d = land_diameter;
  if (D + d == 0.0) return std::nullopt;
  const double x = 2.0 * groove_width / (D + d);
  if (!std::isfinite(x) || std::fabs(x) >= 1.0) return std::nullopt;
  // x / sqrt(1 − x²) inside atan makes this asin x, the half central angle of a groove whose width
  // is a chord of the mean circle, diameter (D + d) / 2.
  const double half_angle = std::atan(x / std::sqrt(1.0 - x * x));
  // n annular sectors of (D² − d²) / 4 times the half angle, plus the land circle πd² / 4.
  // Example: D = 8, d = 6, n = 4, width 2 mm gives x = 0.2857, half angle 0.2898 and area 28 ·
  // 0.2898 + 9π ≈ 36.39 mm².
  return (D * D - d * d) * (groove_count / 4.0) * half_angle + d * d * kPi / 4.0;
}

std::optional<float> groove_land_other_width(float groove_diameter, float land_diameter, int groove_count,
                                             float width) {
  if (groove_count <= 0) return std::nullopt;
  // One pitch is the mean circumference π(D + d) / 2 shared by n grooves; with D = 8, d = 6 and n
  // = 4 it is 5.498 mm, so a 2 mm width leaves 3.498 mm for the other.
  const double pitch = kPi * (static_cast<double>(land_diameter) + groove_diameter) / (groove_count * 2.0);
  return static_cast<float>(pitch - width);
}

BoreSectionForm::BoreSectionForm() { drawing_.kind = BoreDrawingKind::groove_land_sketch; }

const std::string& BoreSectionForm::caption(BoreBox box) const {
  const int type = polygonal_ ? 1 : 0;
  switch (box) {
    case BoreBox::groove_diameter: return captions_.groove_diameter;
    case BoreBox::land_diameter: return captions_.land_diameter;
    case BoreBox::first_width: return captions_.first_width[type];
    case BoreBox::second_width: return captions_.second_width[type];
    case BoreBox::count: break;
  }
  return captions_.count;
}

std::string BoreSectionForm::reset_note(const LanguageTexts& texts) const {
  if (!widths_reset_) return {};
  // The first message, both width captions in the current type's words, then the message after it.
  return texts.message(kWidthsResetMessage) + "\n" + caption(BoreBox::first_width) + ", " +
         caption(BoreBox::second_width) + "\n" + texts.message(kWidthsResetMessage + 1);
}

void BoreSectionForm::set_units(bool in_mm) { in_mm_ = in_mm; }

float BoreSectionForm::read_length(BoreBox box) const {
  // unit_factor turns the shown unit into mm, as set_length_box divides by it; a value too large
  // for a float reads as 0.
  const double value = read_leading_number(text(box)) * unit_factor();
  return fits_single(value) ? static_cast<float>(value) : 0.0f;
}

void BoreSectionForm::set_length_box(BoreBox box, double value_mm) {
  set_box(box, format_number(value_mm / unit_factor(), length_mask()));
}

void BoreSectionForm::set_box(BoreBox box, std::string text) {
  texts_[index_of(box)] = std::move(text);
  // Only the count and the diameters react to a write: a diameter refreshes its cached mm value
  // and drops a groove-and-land result, a first width only clears acceptance. The cached widths
  // are re-read by typed, left and couple_width instead.
  switch (box) {
    case BoreBox::groove_diameter:
      sketch_if_result_shown();
      groove_diameter_ = read_length(box);
      break;
    case BoreBox::land_diameter:
      sketch_if_result_shown();
      land_diameter_ = read_length(box);
      break;
    case BoreBox::first_width:
      acceptable_ = false;
      break;
    case BoreBox::second_width:
      break;
    case BoreBox::count:
      count_changed();
      break;
  }
}

void BoreSectionForm::count_changed() {
  acceptable_ = false;
  sketch_if_result_shown();
  // A count that does not fit leaves the last count.
  if (const auto count = read_count(text(BoreBox::count))) groove_count_ = *count;
  // A count of 0 or less keeps the last half pitch.
  if (groove_count_ > 0) half_pitch_ = half_pitch_angle(groove_count_);
  // A new count clears both widths; the first is then shared out anew.
  set_widths_zero_hidden();
  show_widths(true);
}

void BoreSectionForm::show_widths(bool couple) {
  // The negated tests also hide the widths for a NaN diameter.
  if (!(groove_diameter_ > 0.0f) || !(land_diameter_ > 0.0f) || groove_count_ <= 0) {
    set_widths_zero_hidden();
    return;
  }
  widths_shown_ = true;
  if (couple) couple_width(BoreBox::first_width);
}

void BoreSectionForm::set_widths_zero_hidden() {
  set_box(BoreBox::first_width, "0");
  set_box(BoreBox::second_width, "0");
  first_width_ = 0.0f;
  second_width_ = 0.0f;
  widths_shown_ = false;
}

void BoreSectionForm::couple_width(BoreBox computed) {
  // computed is the box written and the other width its source. A polygonal first box is the land
  // radius from the groove radius, a second box the reverse; grooves and lands give the pitch
  // minus the other width. The value is re-read from the written text so the cache equals what is
  // shown; an absent or non-finite width leaves box and cache alone.
  const bool first = computed == BoreBox::first_width;
  const float other = first ? second_width_ : first_width_;
  double width = 0.0;
  if (polygonal_) {
    width = first ? polygon_land_radius(groove_diameter_, land_diameter_, other, half_pitch_)
                  : polygon_groove_radius(groove_diameter_, land_diameter_, other, half_pitch_);
  } else {
    const auto w = groove_land_other_width(groove_diameter_, land_diameter_, groove_count_, other);
    if (!w) return;
    width = *w;
  }
  if (!std::isfinite(width)) return;
  set_length_box(computed, width);
  (first ? first_width_ : second_width_) = read_length(computed);
}

void BoreSectionForm::draw_sketch() {
  // Resetting the whole request also drops the geometry of a shown result.
  drawing_ = BoreDrawingRequest{};
  drawing_.kind = polygonal_ ? BoreDrawingKind::polygon_sketch : BoreDrawingKind::groove_land_sketch;
}

// A groove-and-land result gives way to the sketch at the next edit; a
// polygonal result stays until the type is switched or the picture clicked.
void BoreSectionForm::sketch_if_result_shown() {
  if (drawing_.kind == BoreDrawingKind::groove_land_result) draw_sketch();
}

void BoreSectionForm::show_sketch() { draw_sketch(); }

void BoreSectionForm::editor_opened(bool in_mm, const BoreProfile& profile, std::string_view calibre_mm_text,
                                    std::string_view calibre_in_text) {
  // Captions survive the reset of every other member. The defaults then follow in order:
  // groove-and-land type, unit, count 4 (which sets the half pitch and zeroes the widths), and
  // last the load's own values.
  BoreBoxCaptions captions = std::move(captions_);
  *this = BoreSectionForm();
  captions_ = std::move(captions);
  choose_profile(false);
  set_units(in_mm);
  set_box(BoreBox::count, "4");
  show_inputs(profile, calibre_mm_text, calibre_in_text);
}

void BoreSectionForm::show_inputs(const BoreProfile& profile, std::string_view calibre_mm_text,
                                  std::string_view calibre_in_text) {
  widths_reset_ = false;
  // Without a stored bore only the groove diameter is filled, from the calibre text in the shown
  // unit.
  if (!(profile.bore_groove_diameter_in > 0.0)) {
    set_box(BoreBox::groove_diameter, std::string(in_mm_ ? calibre_mm_text : calibre_in_text));
    return;
  }
  // The count goes first because writing it zeroes both widths; the cached widths are set after it
  // and the width boxes last.
  set_box(BoreBox::count, std::to_string(profile.bore_groove_count));
  // Any type but grooves and lands counts as polygonal.
  polygonal_ = profile.bore_profile_type != kGrooveLandProfile;
  first_width_ = static_cast<float>(profile.bore_groove_width_in * kMmPerInch);
  second_width_ = static_cast<float>(profile.bore_land_width_in * kMmPerInch);
  // Stored values are inches, multiplied by kMmPerInch when shown in mm.
  const auto shown = [&](double inches) { return format_number(in_mm_ ? inches * kMmPerInch : inches, length_mask()); };
  set_box(BoreBox::groove_diameter, shown(profile.bore_groove_diameter_in));
  set_box(BoreBox::land_diameter, shown(profile.bore_land_diameter_in));
  set_box(BoreBox::second_width, shown(profile.bore_land_width_in));
  set_box(BoreBox::first_width, shown(profile.bore_groove_width_in));
}

void BoreSectionForm::panel_opened(const BoreProfile& profile, std::string_view calibre_mm_text,
                                   std::string_view calibre_in_text) {
  show_inputs(profile, calibre_mm_text, calibre_in_text);
  // Recouples the second width from the first under the stored type and draws its sketch.
  choose_profile(polygonal_);
  // Both diameters, as everywhere else the widths are coupled: with one of
  // them 0 the coupling would share out a pitch that does not exist.
  if (groove_diameter_ > 0.0f && land_diameter_ > 0.0f && groove_count_ > 1) {
    set_length_box(BoreBox::groove_diameter, groove_diameter_);
    set_length_box(BoreBox::land_diameter, land_diameter_);
    widths_shown_ = true;
  } else {
    set_widths_zero_hidden();
  }
}

void BoreSectionForm::set_groove_diameter_text(std::string_view text) {
  set_box(BoreBox::groove_diameter, std::string(text));
}

void BoreSectionForm::typed(BoreBox box, std::string_view text) {
  // A width that follows from the other is not 0 only once the user gave one.
  const bool had_widths = second_width_ != 0.0f;
  // What any write of the box does, then what typing adds to it.
  set_box(box, std::string(text));
  acceptable_ = false;
  switch (box) {
    case BoreBox::groove_diameter:
    case BoreBox::land_diameter:
      show_widths(true);
      break;
    case BoreBox::first_width:
      widths_reset_ = false;
      first_width_ = read_length(box);
      couple_width(BoreBox::second_width);
      break;
    case BoreBox::second_width:
      widths_reset_ = false;
      second_width_ = read_length(box);
      couple_width(BoreBox::first_width);
      break;
    case BoreBox::count:
      // reset_note then explains why the widths the user had are gone.
      if (had_widths) widths_reset_ = true;
      break;
  }
}

void BoreSectionForm::entered(BoreBox box) {
  // Entering a diameter box shows the widths; only grooves and lands are recoupled here, a
  // polygonal bore keeps both radii.
  if (is_diameter(box)) show_widths(!polygonal_);
}

// Leaving a box rewrites it from the cached mm value in the unit's format, so the text shows
// exactly the value used.
void BoreSectionForm::left(BoreBox box) {
  switch (box) {
    case BoreBox::groove_diameter:
      set_length_box(box, groove_diameter_);
      break;
    case BoreBox::land_diameter:
      set_length_box(box, land_diameter_);
      break;
    case BoreBox::first_width:
      first_width_ = read_length(box);
      set_length_box(box, first_width_);
      break;
    case BoreBox::second_width:
      second_width_ = read_length(box);
      set_length_box(box, second_width_);
      break;
    case BoreBox::count: {
      const auto typed = read_count(text(box));
      // A count below 2 becomes 2 ("1" is rewritten as "2") and an unreadable one falls back to
      // the last count.
      const int count = typed ? std::max(2, *typed) : groove_count_;
      std::string rewritten = format_number(count, "0");
      // Written only on a change, because writing the count zeroes the widths.
      if (rewritten != text(box)) set_box(box, std::move(rewritten));
      break;
    }
  }
}

EntryLimits BoreSectionForm::limits(BoreBox box, bool focus_entry) const {
  const double f = unit_factor();
  const auto single = [](double v) { return static_cast<float>(v); };
  switch (box) {
    case BoreBox::groove_diameter:
    case BoreBox::land_diameter:
      // 1 mm, or 0.04 in. on entry (rounded to hundredths), up to 24 in.
      return {single(focus_entry ? std::floor(100.0 / f + 0.5) / 100.0 : 1.0 / f), single(609.6 / f)};
    case BoreBox::first_width:
    case BoreBox::second_width:
      return {0.0f, single(1947.0 / f)};
    case BoreBox::count:
      return {2.0f, 150.0f};
  }
  return {};
}

void BoreSectionForm::choose_profile(bool polygonal) {
  polygonal_ = polygonal;
  // The second width is recomputed from the first under the new type; for a polygonal bore the
  // first is then re-read from its text.
  couple_width(BoreBox::second_width);
  if (polygonal_) first_width_ = read_length(BoreBox::first_width);
  area_text_.clear();
  acceptable_ = false;
  draw_sketch();
}

void BoreSectionForm::switch_units() {
  // Cached mm values stay as they are; only the texts change, and the area, whose text was in the
  // old unit, is cleared.
  set_units(!in_mm_);
  set_length_box(BoreBox::groove_diameter, groove_diameter_);
  set_length_box(BoreBox::land_diameter, land_diameter_);
  set_length_box(BoreBox::first_width, first_width_);
  set_length_box(BoreBox::second_width, second_width_);
  area_text_.clear();
}

bool BoreSectionForm::refuse(EngineState& state, const LanguageTexts& texts, Notifier& notifier,
                             const std::string& text, std::optional<BoreBox> box) {
  refused_box_ = box;
  if (state.beep_on) notifier.beep();
  notifier.message({join_title(state.program_title, texts.error_title_suffix), text, MessageIcon::Exclamation,
                    MessageButtons::Ok});
  area_text_.clear();
  acceptable_ = false;
  return false;
}

bool BoreSectionForm::calculate(EngineState& state, const LanguageTexts& texts, Notifier& notifier) {
  const float D = groove_diameter_, d = land_diameter_;
  const std::pair<BoreBox, bool> above_zero[] = {{BoreBox::groove_diameter, D > 0.0f},
                                                 {BoreBox::land_diameter, d > 0.0f},
                                                 {BoreBox::count, groove_count_ > 0},
                                                 {BoreBox::first_width, first_width_ > 0.0f},
                                                 {BoreBox::second_width, second_width_ > 0.0f}};
  // Boxes are checked in this order and the first one not above 0 is named; "not above" also
  // catches NaN.
  for (const auto& [box, ok] : above_zero) {
    if (!ok) return refuse(state, texts, notifier, texts.message(kNotAboveZeroMessage) + "\n" + caption(box), box);
  }
  if (D <= d) return refuse(state, texts, notifier, texts.message(54) + "\n" + texts.message(55));

  BoreDrawingRequest result;
  result.groove_count = groove_count_;
  result.groove_diameter = D;
  result.land_diameter = d;
  result.half_pitch = half_pitch_;
  std::optional<double> area;
  if (polygonal_) {
    // A polygonal bore needs the first box, the land radius, at least as large as the second, the
    // groove radius.
    if (first_width_ < second_width_) {
      return refuse(state, texts, notifier, texts.message(56) + "\n" + texts.message(57));
    }
    // The area and the drawing take r anew from R; the box keeps the r typed.
    if (const auto geometry = compute_polygon_geometry(D, d, first_width_, half_pitch_)) {
      result.kind = BoreDrawingKind::polygon_result;
      result.polygon = *geometry;
      area = polygon_area(groove_count_, d, *geometry);
    }
  } else {
    result.kind = BoreDrawingKind::groove_land_result;
    // Both widths are above 0 here, so the share lies strictly between 0 and 1.
    result.groove_share = first_width_ / (first_width_ + second_width_);
    area = groove_land_area(D, d, groove_count_, first_width_);
  }
  // A profile that cannot be formed is refused, never shown with the last area.
  if (!area || !std::isfinite(*area) || !(*area > 0.0)) {
    return refuse(state, texts, notifier, texts.message(1160));
  }
  area_mm2_ = *area;
  const double f = unit_factor();
  // The area is kept in mm²; in inches it is divided by 25.4² = 645.16, so 36.39 mm² shows as
  // about 0.0564 in².
  area_text_ = format_kind(area_mm2_ / (f * f), in_mm_ ? NumberKind::profile_area_mm2 : NumberKind::profile_area_in2);
  drawing_ = result;
  state.entry_range_min = -1000.0f;
  state.entry_range_max = 2e7f;
  refused_box_.reset();
  acceptable_ = true;
  return true;
}

BoreHandOver BoreSectionForm::hand_over() const {
  // The first box goes to the groove width and the second to the land width whatever the type,
  // each from mm to inches; the area is that of the last successful calculation.
  BoreHandOver out;
  out.area_mm2 = area_mm2_;
  BoreProfile& p = out.profile;
  p.bore_groove_count = groove_count_;
  p.bore_profile_type = polygonal_ ? kPolygonalProfile : kGrooveLandProfile;
  p.bore_groove_diameter_in = groove_diameter_ / kMmPerInch;
  p.bore_land_diameter_in = land_diameter_ / kMmPerInch;
  p.bore_land_width_in = second_width_ / kMmPerInch;
  p.bore_groove_width_in = first_width_ / kMmPerInch;
  return out;
}

}  // namespace dravenhol
