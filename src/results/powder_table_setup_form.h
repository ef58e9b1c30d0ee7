// The powder-table set-up without its widgets: what its boxes and bars show
// when it opens, what each box's change stores in PowderTableSetup, the limits
// of each box, the rules of the two burning-rate bars, and what OK and Cancel
// decide. Every edit takes effect on the program-wide set-up at once; Cancel
// gives back only the results-valid state of the opening.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/notifier.h"
#include "base/numeric_entry.h"

namespace dravenhol {

struct EngineState;
class LanguageTexts;

enum class SetupBox {
  pressure_metric,  // sugg_P(0)
  pressure_psi,     // sugg_P(1)
  velocity_fps,     // sugg_V(0)
  velocity_mps,     // sugg_V(1)
  load_ratio,       // lratio
  min_load_ratio,   // lminratio
  case_fill,        // hfill
  low_pressure,     // lowpress
  ba_min,           // tbamin
  ba_max,           // tbamax
};
inline constexpr int kSetupBoxCount = 10;

// The control name of a box, as the language file and the tests name it.
std::string_view setup_box_name(SetupBox box);

// A burning-rate bar in hundredths of the coefficient.
struct SetupBar {
  int value = 0;
  int minimum = 0;
  int maximum = 0;
};

struct SetupOpening {
  std::array<std::string, kSetupBoxCount> texts;  // by SetupBox
  SetupBar min_bar;                               // scrminba
  SetupBar max_bar;                               // scrmaxba
  std::string pressure_unit_name;                 // zulp_nam(0)
  int search_mode = 0;
  const std::string& text(SetupBox box) const { return texts[static_cast<std::size_t>(box)]; }
};

// Who moved a burning-rate bar: the user on the bar itself, the other bar
// pushing it along, or a rate typed into its box.
enum class BarMover { user, other_bar, box };

// What a move of one bar asks of the other bar and of the two boxes.
struct BarMove {
  std::optional<int> other_bar_value;  // the other bar is pushed along to this
  bool rewrite_boxes = false;          // tbamin and tbamax rewritten from the stored values
};

struct SetupOkOutcome {
  bool close = false;
  std::optional<SetupBox> focus;  // the box that gets the focus while the dialog stays open
  std::optional<MessageRequest> refusal;  // why it stays open
};

// What the refusals of OK call the boxes: the window's captions by box (the
// lowest and highest rate, and the search rules whose values the boxes hold).
using SetupCaptions = std::array<std::string, kSetupBoxCount>;

// The two pairs of twin boxes: metric pressure and psi (sugg_P), fps and m/s
// (sugg_V); whichever box has the focus writes the other.
TwinConversion target_pressure_twin(double pressure_unit_factor, std::string_view pressure_format);
TwinConversion target_velocity_twin();

class PowderTableSetupForm {
 public:
  PowderTableSetupForm(EngineState& state, Notifier& notifier);

  // Fills the boxes as their change handling would store them: the target
  // pressure becomes the metric box's value, the target velocity a whole
  // number of fps, the bars and the powder file's range whole hundredths;
  // the results turn stale. Keeps the results-valid state for Cancel.
  SetupOpening open();

  // The limits a box checks against when it is entered, and after a change.
  // The lowest rate reaches up to the highest and the highest down to the
  // lowest, within the powder file's range.
  EntryLimits focus_limits(SetupBox box) const;
  EntryLimits typing_limits(SetupBox box) const;

  // A box's text changed (typed or written): what it stores. The target
  // pressure is always read from the metric box and the target velocity from
  // the fps box: their pairs pass that box's text. tbamin and tbamax store
  // nothing themselves (see bar_for_typed_ba).
  void box_changed(SetupBox box, std::string_view text);
  // Entering lminratio stores its value as well.
  void box_entered(SetupBox box, std::string_view text);
  // Leaving a box stores its value; the text to rewrite it with (a minimum
  // loading ratio above the loading ratio becomes the loading ratio minus 1),
  // or nullopt when it stays.
  std::optional<std::string> box_left(SetupBox box, std::string_view text);

  // A burning rate typed into tbamin or tbamax: the bar's new value when the
  // rate lies inside the powder file's range (ends included), else the bar
  // stays. The typed rate is kept for OK until the bars rewrite the boxes.
  std::optional<int> ba_typed(SetupBox box, std::string_view text);
  // A bar moved (max_bar: scrmaxba) to value while the other stands at
  // other_value. A bar the user or the other bar moves past the other takes
  // it along; a rate typed past the other end moves only its own bar, and OK
  // refuses the crossed window. Only the user's move rewrites both boxes.
  BarMove bar_moved(bool max_bar, int value, int other_value, BarMover mover);
  // tbamin / tbamax as the bars rewrite them.
  std::string ba_text(bool max_bar) const;

  void choose_search_mode(int mode);

  // Checks in order the burning-rate window (a rate typed outside the file's
  // range, or a lowest rate above the highest), the pressure reduction, the
  // target pressure and the loading ratio; a refusal names the box by its
  // caption, the value and its limits.
  SetupOkOutcome ok(const SetupCaptions& captions, const LanguageTexts& texts);
  // The results-valid state of the opening comes back; the stored values stay.
  void cancel();

 private:
  EngineState& state_;
  Notifier& notifier_;
  bool results_valid_at_open_ = false;
  // Rates typed into tbamin and tbamax since the bars last wrote them, and
  // the box typed into last (the one a crossed window is blamed on).
  std::optional<double> typed_ba_min_;
  std::optional<double> typed_ba_max_;
  SetupBox last_typed_ba_ = SetupBox::ba_min;
};

}  // namespace dravenhol
