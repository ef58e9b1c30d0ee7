#include "base/numeric_entry.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/language.h"
#include "base/number_kinds.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"

namespace dravenhol {
namespace {

struct Selection {
  std::size_t start = 0;
  std::size_t length = 0;
};

// Boxes hand over their caret and selection as they are; a stale one must not
// reach past the text.
Selection clamp_selection(std::string_view text, int start, int length) {
  Selection s;
  s.start = static_cast<std::size_t>(std::clamp(start, 0, static_cast<int>(text.size())));
  s.length = static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(text.size() - s.start)));
  return s;
}

bool is_digit(int key) { return key >= '0' && key <= '9'; }

}  // namespace

int filter_numeric_key(std::string_view text, int selection_start, int selection_length, int key, bool read_only) {
  if (read_only) return key;
  const Selection sel = clamp_selection(text, selection_start, selection_length);
  if (key == ',') key = '.';
  if (text.size() >= kMaxTypedCharacters) return key == kBackspaceKey ? key : 0;
  if (!is_digit(key) && key != '-' && key != '.' && key != kBackspaceKey) return 0;
  if (key == '.') {
    // Typing over a selected point replaces it; any other point stays and refuses a second one.
    const bool point_before = text.substr(0, sel.start).find('.') != std::string_view::npos;
    const bool point_after = text.substr(sel.start + sel.length).find('.') != std::string_view::npos;
    if (point_before || point_after) return 0;
  }
  if (key == '-') {
    // A selected "-" still counts: the sign is typed once, at the start.
    if (sel.start != 0 || text.find('-') != std::string_view::npos) return 0;
  }
  return key;
}

std::string filter_pasted_text(std::string_view text, int selection_start, int selection_length,
                               std::string_view pasted) {
  std::string box(text);
  const Selection sel = clamp_selection(text, selection_start, selection_length);
  std::size_t caret = sel.start;
  std::size_t replaced = sel.length;
  std::string inserted;
  for (char c : pasted) {
    const int key = filter_numeric_key(box, static_cast<int>(caret), static_cast<int>(replaced),
                                       static_cast<unsigned char>(c));
    if (key == 0 || key == kBackspaceKey) continue;  // a pasted control code is not text
    box.replace(caret, replaced, 1, static_cast<char>(key));
    ++caret;
    replaced = 0;
    inserted.push_back(static_cast<char>(key));
  }
  return inserted;
}

bool number_in_range(double value, EntryLimits limits) {
  // Beyond single precision the number cannot be held, so it cannot lie within limits.
  if (!fits_single(value)) return false;
  const float single = static_cast<float>(value);
  return limits.min <= single && single <= limits.max;
}

bool pair_takes(double value, EntryLimits first, EntryLimits second, double factor) {
  return number_in_range(value, first) || number_in_range(value * factor, second);
}

EntryLimits twin_limits(EntryLimits limits, double factor) {
  // Converted from the number each limit was set from (609.6, not 609.5999756),
  // and rounded into the range at six significant digits: a limit exact in
  // both units (24 in, 609.6 mm) stays so, and one that is not (99999.6219 g)
  // is held inside by more than single precision blurs (not as 99999.625).
  const auto converted = [factor](float limit, bool maximum) {
    const double value = read_leading_number(plain_number_text(limit, 7)) * factor;
    if (value == 0.0 || !std::isfinite(value)) return static_cast<float>(value);
    const double scale = std::pow(10.0, 5.0 - std::floor(std::log10(std::fabs(value))));
    const double scaled = value * scale;
    const double noise = 1e-9 * std::max(1.0, std::fabs(scaled));
    return static_cast<float>((maximum ? std::floor(scaled + noise) : std::ceil(scaled - noise)) / scale);
  };
  return {converted(limits.min, false), converted(limits.max, true)};
}

bool entry_in_range(std::string_view text, EntryLimits limits, EntryReading reading) {
  if (reading == EntryReading::leading_number) return number_in_range(read_leading_number(text), limits);
  const std::optional<double> typed = read_typed_number(text);
  if (reading == EntryReading::typed_or_none && (typed ? *typed == 0.0 : trim_view(text, kWhiteSpace).empty())) {
    return true;
  }
  return typed && number_in_range(*typed, limits);
}

std::string limit_text(float limit, std::string_view mask, bool maximum) {
  // The number the limit was set from: a limit is held in single precision.
  std::string plain = plain_number_text(limit, 7);
  const double value = read_leading_number(plain);
  if (mask.empty()) {
    if (!plain.empty() && plain.front() == ' ') plain.erase(0, 1);
    const std::size_t point = plain.find('.');
    if (point != std::string::npos && (point == 0 || plain[point - 1] == '-')) plain.insert(point, "0");
    return plain;
  }
  const std::size_t point = mask.find('.');
  const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(mask.size() - point - 1);
  const double scale = std::pow(10.0, decimals);
  const double scaled = value * scale;
  // A limit that is a whole number of the last digit (50.26 x 100) must not
  // move by the binary noise of the product.
  const double noise = 1e-9 * std::max(1.0, std::fabs(scaled));
  const double rounded = maximum ? std::floor(scaled + noise) : std::ceil(scaled - noise);
  return format_number(rounded / scale, mask);
}

std::string limits_box_text(EntryLimits limits, std::string_view mask) {
  return "Max: " + limit_text(limits.max, mask, true) + "\r\nMin: " + limit_text(limits.min, mask, false);
}

double twin_addend(std::string_view first_mask, std::string_view second_mask, std::string_view written_mask) {
  if (first_mask != "0" && second_mask != "0") return 0.0;
  const std::size_t point = written_mask.find('.');
  const std::size_t position = point == std::string_view::npos ? 0 : point + 1;
  const std::size_t tail = std::min(position, written_mask.size());
  return 0.5 * std::pow(10.0, -static_cast<double>(tail));
}

std::optional<std::string> twin_text(const TwinConversion& pair, TwinSide typed, std::string_view typed_text) {
  const double value = read_leading_number(typed_text);
  const bool from_first = typed == TwinSide::first;
  double result = from_first ? value * pair.factor : value / pair.factor;
  const std::string& mask = from_first ? pair.second_mask : pair.first_mask;
  if (pair.addend_rule) result += twin_addend(pair.first_mask, pair.second_mask, mask);
  if (!std::isfinite(result)) return std::nullopt;
  return format_number(result, mask);
}

double shown_value(double value, std::string_view mask) { return read_leading_number(format_number(value, mask)); }

PressureText pressure_value_text(double pressure_pa, bool psi, std::string_view metric_unit_name,
                                 double metric_unit_factor) {
  if (psi) return {"psi", format_kind(pressure_pa / kPascalPerPsi, NumberKind::pressure_psi)};
  return {std::string(metric_unit_name),
          format_kind(pressure_pa * metric_unit_factor / 1000000.0, pressure_kind(false, metric_unit_factor))};
}

std::optional<BoxRefusal> check_boxes(const std::vector<CheckedBox>& boxes, std::string_view program_title,
                                      const LanguageTexts& t) {
  for (const CheckedBox& box : boxes) {
    if (entry_in_range(box.text, box.limits, box.reading)) continue;
    const std::string_view shown = trim_view(box.text, kWhiteSpace);
    const bool number = read_typed_number(shown).has_value();
    // "Weapon mass:" and "Weapon mass" alike end in one colon.
    std::string_view caption = trim_view(box.caption);
    while (!caption.empty() && caption.back() == ':') caption.remove_suffix(1);
    std::string text = std::string(rtrim_view(caption)) + ":";
    if (!shown.empty()) text += " " + std::string(shown);
    if (number && !box.unit.empty()) text += " " + box.unit;
    text += "\n" + t.message(number ? 961 : 965) + "\n" + limits_box_text(box.limits, box.mask);
    return BoxRefusal{box.control,
                      {join_title(program_title, t.error_title_suffix), std::move(text), MessageIcon::Exclamation,
                       MessageButtons::Ok}};
  }
  return std::nullopt;
}

void tell_refusal(Notifier& n, bool beep_on, const BoxRefusal& refusal) {
  if (beep_on) n.beep();
  n.message(refusal.message);
}

}  // namespace dravenhol
