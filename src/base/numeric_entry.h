// Numeric entry boxes without their widgets: which typed key a box takes, what
// a paste inserts, whether a box's number lies within its limits, the text of
// the yellow limits box, how a box of a twin pair writes its twin, and what a
// command that takes the boxes' numbers (an OK, a record's save) refuses.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/notifier.h"

namespace dravenhol {

class LanguageTexts;

inline constexpr int kBackspaceKey = 8;
// From this many characters on a box takes nothing but Backspace.
inline constexpr std::size_t kMaxTypedCharacters = 18;

// The key as it goes into the box, or 0 when it is dropped. The selection
// (start = caret when its length is 0) is what the key will replace. Digits,
// one ".", a leading "-" and Backspace pass; "," becomes "."; a box with the
// read-only look is left to the edit control and takes every key here.
int filter_numeric_key(std::string_view text, int selection_start, int selection_length, int key,
                       bool read_only = false);

// What a paste inserts in place of the selection: the pasted characters that
// the key filter lets through when they are typed one after the other. Empty
// when none passes; the box then stays as it was.
std::string filter_pasted_text(std::string_view text, int selection_start, int selection_length,
                               std::string_view pasted);

// Limits of a box in its own unit; single precision, as the range is held.
struct EntryLimits {
  float min = 0.0f;
  float max = 0.0f;
};

// How a box's text is read when it is judged against its limits.
enum class EntryReading {
  // By its leading number, 0 when it holds none: the boxes of the load's
  // windows, whose commands read them so.
  leading_number,
  // As a typed number: a text without one ("", "-", "abc") fails. The boxes
  // whose numbers a record's save takes.
  typed_number,
  // As typed, where an empty box or 0 stands for a value not given and passes
  // (a weapon's twist or sight height).
  typed_or_none,
};

// The number within the limits, both inclusive, compared in single precision
// (50.26 typed lies within a limit stored as 50.26f).
bool number_in_range(double value, EntryLimits limits);
// A value one box of a pair takes: the first box in the value's unit, or the
// second at `factor` times the value.
bool pair_takes(double value, EntryLimits first, EntryLimits second, double factor);
// The same range in the unit of a twin: both limits times the factor (> 0).
// A pair whose value a record keeps takes one range so: one box holds the
// limits and its twin takes them converted, so that a value typed in either
// box, saved and shown again, lies within the limits of the box that shows it.
EntryLimits twin_limits(EntryLimits limits, double factor);

// The box's text, read as `reading` says, within the limits: the one rule for
// a box's colour and for a command that takes the box's number.
bool entry_in_range(std::string_view text, EntryLimits limits,
                    EntryReading reading = EntryReading::leading_number);

// The yellow box's two lines: "Max: 1016" CR LF "Min: 0.5". Each limit is
// written in the box's own mask, rounded into the range (a minimum upwards, a
// maximum downwards), so that the limit shown is itself accepted; without a
// mask it shows its up to 7 significant digits.
std::string limits_box_text(EntryLimits limits, std::string_view mask = {});

// One limit as the limits box shows it.
std::string limit_text(float limit, std::string_view mask, bool maximum);

// A pair of boxes in two units: second = first x factor.
enum class TwinSide { first, second };

struct TwinConversion {
  double factor = 1.0;
  std::string first_mask;   // the first box as its twin writes it
  std::string second_mask;  // the second box as its twin writes it
  // Pairs that share one handler shift the written number upwards when either
  // mask is "0" (see twin_addend).
  bool addend_rule = false;
};

// The twin's text when `typed` holds `typed_text`: the number times the factor
// (divided by it from the second box) in the twin's mask. nullopt when the
// conversion has no finite result; the twin then stays as it is.
std::optional<std::string> twin_text(const TwinConversion& pair, TwinSide typed, std::string_view typed_text);

// The addend of a shared-handler pair: 0 unless one of the two masks is
// exactly "0"; then 0.5 x 10^-n, n = the number of trailing characters of the
// written mask counted by the (1-based) position of its "." - 0.5 for "0",
// 0.005 for "0.0#" and "0.0##". 2800 fps thus shows 854 m/s (853.44).
double twin_addend(std::string_view first_mask, std::string_view second_mask, std::string_view written_mask);

// What a box holds after it was rewritten in its mask: the value rounded to
// the display (0.30812 in "0.000" keeps 0.308).
double shown_value(double value, std::string_view mask);

// A pressure in Pa for a box and its unit button: psi, or the metric unit
// (factor 1 for MPa, 10 for bar), each as its kind of number shows it.
struct PressureText {
  std::string caption;
  std::string text;
};
PressureText pressure_value_text(double pressure_pa, bool psi, std::string_view metric_unit_name,
                                 double metric_unit_factor);

inline constexpr double kPascalPerPsi = 6894.76;

// A box whose number a command takes, as a refusal names it: the control that
// then gets the focus, the caption beside it and the unit after its number.
struct CheckedBox {
  std::string control;
  std::string caption;
  std::string unit;
  std::string text;  // what the box shows
  EntryLimits limits;
  std::string mask;  // the box's own, in which its limits are shown
  // As the box reads its text for its colour.
  EntryReading reading = EntryReading::typed_number;
};

// What a command refuses: the control that gets the focus and the message
// that names it.
struct BoxRefusal {
  std::string focus;
  MessageRequest message;
};

// The first box that entry_in_range refuses - the box drawn red - as an input
// error that names the box by its caption, with what it holds and why (no
// number, or one outside its limits), and gives its limits as the yellow box
// does. nullopt when every box passes.
std::optional<BoxRefusal> check_boxes(const std::vector<CheckedBox>& boxes, std::string_view program_title,
                                      const LanguageTexts& texts);

// A beep when sound is on, then the refusal's message.
void tell_refusal(Notifier& notifier, bool beep_on, const BoxRefusal& refusal);

}  // namespace dravenhol
