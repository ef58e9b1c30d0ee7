#include "input/sight_adjustment.h"

#include "base/format.h"
#include "base/language.h"
#include "base/notifier.h"
#include "base/number_kinds.h"
#include "base/window_texts.h"
#include "engine/engine_state.h"
#include "engine/results_load.h"

namespace dravenhol {
namespace {

constexpr double kCmPerInch = 2.54;
constexpr double kMinimumClickMoa = 0.01;

}  // namespace

ClickShift click_shift_per_moa(bool metric) {
  // One MOA subtends these at 100 m and at 100 yd.
  return metric ? ClickShift{1.145229, 2.908882} : ClickShift{1.047198, 2.659882};
}

ClickShift click_shift(double moa, bool metric) {
  const ClickShift per = click_shift_per_moa(metric);
  return {moa * per.inches, moa * per.cm};
}

std::string click_button_caption(double moa, bool access_key) {
  return (access_key ? "&" : "") + format_kind(moa, NumberKind::moa);
}

NumberKind sight_box_kind(SightBox box) {
  switch (box) {
    case SightBox::inches:
      return NumberKind::click_shift_in;
    case SightBox::cm:
      return NumberKind::click_shift_cm;
    default:
      return NumberKind::moa;
  }
}

EntryLimits sight_box_limits(SightBox box) {
  switch (box) {
    case SightBox::inches:
      return {0.0f, 4.0f};
    case SightBox::cm:
      return {0.0f, 10.0f};
    default:
      return {0.0f, 3.76f};
  }
}

// The click value goes to the transfer file beside the results: the one rule
// of every road, after the value was stored.
void SightAdjustmentForm::mark_stale() { mark_stale_if_load_changed(state_, notifier_); }

namespace {

// The shift boxes of a click value in MOA at the distance in use.
SightBoxTexts shift_texts(double moa, bool metric, bool write_inches, bool write_cm) {
  const ClickShift shift = click_shift(moa, metric);
  SightBoxTexts texts;
  if (write_inches) texts.inches = format_kind(shift.inches, NumberKind::click_shift_in);
  if (write_cm) texts.cm = format_kind(shift.cm, NumberKind::click_shift_cm);
  return texts;
}

}  // namespace

SightBoxTexts SightAdjustmentForm::take_moa_text(const std::string& moa_text, bool write_inches, bool write_cm) {
  CurrentLoad& load = state_.load;
  load.sight_click_moa = read_leading_number(moa_text);
  return shift_texts(load.sight_click_moa, load.sight_distance_metric, write_inches, write_cm);
}

// Shown, not stored: a click value is not rounded into the load by being
// shown, so opening and closing the window leaves the results current.
SightBoxTexts SightAdjustmentForm::open() const {
  const CurrentLoad& load = state_.load;
  const std::string moa_text = format_kind(load.sight_click_moa, NumberKind::moa);
  SightBoxTexts texts = shift_texts(read_leading_number(moa_text), load.sight_distance_metric, true, true);
  texts.moa = moa_text;
  return texts;
}

SightBoxTexts SightAdjustmentForm::typed(SightBox box, std::string_view text) {
  const double number = read_leading_number(text);
  const ClickShift per = click_shift_per_moa(state_.load.sight_distance_metric);
  SightBoxTexts texts;
  if (box == SightBox::moa) {
    texts = take_moa_text(std::string(text), true, true);
  } else {
    const double inches = box == SightBox::inches ? number : number / kCmPerInch;
    const std::string moa_text = format_kind(inches / per.inches, NumberKind::moa);
    texts = take_moa_text(moa_text, box == SightBox::cm, box == SightBox::inches);
    texts.moa = moa_text;
  }
  // A number the typed box refuses is shown in no other unit; the load keeps it for OK to judge.
  if (!entry_in_range(text, sight_box_limits(box))) {
    for (std::optional<std::string>* other : {&texts.inches, &texts.cm, &texts.moa}) {
      if (*other) (*other)->clear();
    }
  }
  mark_stale();
  return texts;
}

SightBoxTexts SightAdjustmentForm::distance_chosen(bool metric) {
  CurrentLoad& load = state_.load;
  const double inches = click_shift(load.sight_click_moa, load.sight_distance_metric).inches;
  load.sight_distance_metric = metric;
  const std::string moa_text = format_kind(inches / click_shift_per_moa(metric).inches, NumberKind::moa);
  SightBoxTexts texts = take_moa_text(moa_text, true, true);
  texts.moa = moa_text;
  mark_stale();
  return texts;
}

std::optional<std::string> SightAdjustmentForm::accept(const LanguageTexts& texts) {
  if (state_.load.sight_click_moa > kMinimumClickMoa) return click_button_caption(state_.load.sight_click_moa, false);
  if (state_.beep_on) notifier_.beep();
  notifier_.message({join_title(state_.program_title, texts.error_title_suffix), texts.message(31),
                     MessageIcon::Exclamation, MessageButtons::Ok});
  return std::nullopt;
}

}  // namespace dravenhol
