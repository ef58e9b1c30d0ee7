/*
 * Converts rectangles between pixels and twips and applies the start-up rules for windows. Stored
 * keys are read as leading numbers from the start-up section. For the main window they are checked
 * against the screen; for child windows they are taken unchecked. Rectangles can be kept inside an
 * area or centred in it. The layout helpers turn a saved child-window size into scale factors and
 * decide whether start-up fits, scales or arranges the child windows.
 */
#include "program/window_placement.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/format.h"
#include "base/ini.h"
#include "program/settings.h"

namespace dravenhol {
namespace {

std::optional<double> stored_number(const IniReader& settings, std::string_view key) {
  const std::string raw = settings.raw(kStartupSection, key);
  // A missing key gives no value, so callers keep their current one; a present key yields whatever
  // leading number its text holds.
  if (ini_raw_is_missing(raw)) return std::nullopt;
  return read_leading_number(ini_raw_value(raw));
}

// Saturates: a wild stored position must not overflow the conversion.
int round_to_pixel(double twips) { return round_half_even(twips / kTwipsPerPixel); }

}  // namespace

TwipsRect to_twips(const PixelRect& p) {
  return {static_cast<double>(p.left) * kTwipsPerPixel, static_cast<double>(p.top) * kTwipsPerPixel,
          static_cast<double>(p.width) * kTwipsPerPixel, static_cast<double>(p.height) * kTwipsPerPixel};
}

PixelRect to_pixels(const TwipsRect& t) {
  // Each field is rounded on its own: 2000 twips give 133 pixels.
  return {round_to_pixel(t.left), round_to_pixel(t.top), round_to_pixel(t.width), round_to_pixel(t.height)};
}

TwipsRect restore_main_window_placement(const IniReader& settings, const TwipsRect& screen,
                                        const TwipsRect& current) {
  TwipsRect out = current;

  const auto position = [](std::optional<double> value, double edge, double extent) {
    // With edge 0 and extent 28800, the limit is 25920: a stored 20000 is kept, while 26000 or a
    // negative value gives 0.
    if (value && *value >= edge && *value - edge <= 0.9 * extent) return *value;
    return edge;
  };
  // Compared in single precision, as the stored sizes are.
  const auto size = [](std::optional<double> value, double extent) {
    // The size must be above 0, fit a float, and be no larger than the extent once both are cut to
    // float precision; otherwise the full extent is used.
    if (value && *value > 0.0 && fits_single(*value) && static_cast<float>(*value) <= static_cast<float>(extent)) {
      return *value;
    }
    return extent;
  };

  // A non-zero form1max returns the whole screen area before any other key is read, so the stored
  // l/t/w/h values play no part.
  if (const std::optional<double> covered = stored_number(settings, "form1max"); covered && *covered != 0.0) {
    return screen;
  }
  out.left = position(stored_number(settings, "form1l"), screen.left, screen.width);
  out.top = position(stored_number(settings, "form1t"), screen.top, screen.height);
  out.width = size(stored_number(settings, "form1w"), screen.width);
  // The height is replaced only when form1h exists, whereas a missing width falls back to the
  // screen's width.
  if (const std::optional<double> height = stored_number(settings, "form1h")) {
    out.height = size(height, screen.height);
  }
  return out;
}

TwipsRect restore_child_window_position(const IniReader& settings, ChildWindow window,
                                        const TwipsRect& current) {
  struct Keys {
    std::string_view left, top, width, height;  // empty: not restored
  };
  Keys keys;
  switch (window) {
    case ChildWindow::cartridge: keys = {"form3l", "form3t", {}, {}}; break;
    case ChildWindow::charge: keys = {"form4l", "form4t", {}, {}}; break;
    case ChildWindow::estimates: keys = {"form5l", "form5t", {}, {}}; break;
    case ChildWindow::results: keys = {"form7l", "form7t", "form7w", "form7h"}; break;
    case ChildWindow::burning: keys = {"form9l", "form9t", {}, {}}; break;
  }
  TwipsRect out = current;
  // Empty keys skip their field, so only the results window gets its width and height back.
  const auto apply = [&](std::string_view key, double& value) {
    if (key.empty()) return;
    if (const std::optional<double> stored = stored_number(settings, key)) value = *stored;
  };
  apply(keys.left, out.left);
  apply(keys.top, out.top);
  apply(keys.width, out.width);
  apply(keys.height, out.height);
  return out;
}

TwipsRect work_area_twips(const PixelRect& work_area) { return to_twips(work_area); }

TwipsRect keep_inside_area(const TwipsRect& rect, const TwipsRect& area) {
  // A zero, negative or NaN area size leaves the rectangle as it is; the negated comparisons also
  // catch NaN.
  if (!(area.width > 0.0) || !(area.height > 0.0)) return rect;
  TwipsRect out = rect;
  out.width = std::min(out.width, area.width);
  out.height = std::min(out.height, area.height);
  // The size is capped first so that the clamp's upper bound never falls below its lower one: a
  // 700-wide rect in a 500-wide area at left 0 becomes 500 wide at left 0.
  out.left = std::clamp(out.left, area.left, area.left + area.width - out.width);
  out.top = std::clamp(out.top, area.top, area.top + area.height - out.height);
  return out;
}

TwipsRect centred_in_area(const TwipsRect& rect, const TwipsRect& area) {
  // A rect larger than the area gets a left and top before the area's own.
  return {area.left + (area.width - rect.width) / 2, area.top + (area.height - rect.height) / 2, rect.width,
          rect.height};
}

std::optional<LayoutFactors> saved_layout_factors(double saved_height, double saved_width, double base_height,
                                                  double base_width) {
  if (!(saved_height > 0.0) && !(saved_width > 0.0)) return std::nullopt;
  // A saved 6000 against a base of 4000 gives 1.5; a saved 0 gives 1.
  const auto factor = [](double saved, double base) { return saved > 0.0 && base > 0.0 ? saved / base : 1.0; };
  return LayoutFactors{factor(saved_height, base_height), factor(saved_width, base_width)};
}

LayoutFactors saved_layout_zoom(double saved_height, double saved_width, double base_height, double base_width) {
  const LayoutFactors saved =
      saved_layout_factors(saved_height, saved_width, base_height, base_width).value_or(LayoutFactors{});
  // Each factor is raised to 1 on its own: 0.8 and 1.2 give 1.0 and 1.2, and no saved size gives 1
  // and 1.
  return {std::max(1.0, saved.height), std::max(1.0, saved.width)};
}

StartupLayout startup_layout(bool arrange_windows, bool fit_windows, double saved_height, double saved_width,
                             double base_height, double base_width) {
  StartupLayout layout;
  // With both check marks set, the saved size is ignored and no factors are returned.
  if (arrange_windows && fit_windows) {
    // Fitted windows stand side by side: where the last run left them, at
    // their new sizes, they could reach past the client area.
    layout.fit_to_main_window = true;
    layout.side_by_side = true;
    return layout;
  }
  // Otherwise the saved factors apply (none when nothing was saved), and windows go side by side
  // only when arranged; fit without arrange sets nothing to fit.
  layout.factors = saved_layout_factors(saved_height, saved_width, base_height, base_width);
  layout.side_by_side = arrange_windows;
  return layout;
}

}  // namespace dravenhol
