// How far one click of the weapon's sight moves the point of impact: as an
// angle in minutes of angle (MOA, the value the load keeps) and as the shift
// in inches and centimetres at the reference distance of 100 m or 100 yd.
// The shift is always derived from the MOA as the MOA box shows it, so the
// three values never disagree.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/number_kinds.h"
#include "base/numeric_entry.h"

namespace dravenhol {

struct EngineState;
class LanguageTexts;
class Notifier;

// Inches and centimetres per MOA at 100 m (metric) or 100 yd.
struct ClickShift {
  double inches = 0.0;
  double cm = 0.0;
};
ClickShift click_shift_per_moa(bool metric);
ClickShift click_shift(double moa, bool metric);

// The weapon dialog's click-value button: the MOA per click in "#0.000#",
// with "&" before it as the weapon dialog writes it (its first character
// becomes the access key).
std::string click_button_caption(double moa, bool access_key);

enum class SightBox { inches, cm, moa };
// Limits shown when a box is entered; values outside are marked, not refused.
EntryLimits sight_box_limits(SightBox box);
NumberKind sight_box_kind(SightBox box);

// What the three boxes show after a step; a box that keeps its text (the one
// being typed in) is nullopt.
struct SightBoxTexts {
  std::optional<std::string> inches;
  std::optional<std::string> cm;
  std::optional<std::string> moa;
};

// The sight adjustment dialog's rules over the load's sight values, which
// change at once with every edit. Every edit marks the results stale.
class SightAdjustmentForm {
 public:
  SightAdjustmentForm(EngineState& state, Notifier& notifier) : state_(state), notifier_(notifier) {}

  // Opening: the boxes show the stored MOA (four decimals at most) and its
  // shift; the load keeps its own value until an edit.
  SightBoxTexts open() const;
  // The user typed `text` into `box`: the other two boxes follow, or stay
  // empty while the number lies outside the typed box's limits.
  SightBoxTexts typed(SightBox box, std::string_view text);
  // Another reference distance: the shift in inches stays, the MOA changes.
  SightBoxTexts distance_chosen(bool metric);
  // OK: the caption of the weapon dialog's button (without "&"), or nullopt
  // after a click value of 0.01 MOA or less was refused with message 31.
  std::optional<std::string> accept(const LanguageTexts& texts);

 private:
  // The MOA taken from its box's text; the other two boxes written from it.
  SightBoxTexts take_moa_text(const std::string& moa_text, bool write_inches, bool write_cm);
  void mark_stale();

  EngineState& state_;
  Notifier& notifier_;
};

}  // namespace dravenhol
