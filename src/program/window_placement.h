// Window positions and sizes as the settings file keeps them (twips, 15 to a
// logical pixel), the rules that bring them back at start, the desktop's work
// area, and the factors of a saved child-window layout. Pure arithmetic on
// rectangles: the windows convert to and from their own geometry.
#pragma once

#include <optional>

namespace dravenhol {

class IniReader;

inline constexpr int kTwipsPerPixel = 15;

struct TwipsRect {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
  bool operator==(const TwipsRect&) const = default;
};

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

TwipsRect to_twips(const PixelRect& pixels);
// Each value rounded to the nearest whole pixel.
PixelRect to_pixels(const TwipsRect& twips);

enum class WindowState { normal, minimized, maximized };

struct WindowGeometry {
  TwipsRect rect;
  WindowState state = WindowState::normal;
};

// What save_settings writes of the windows; a window that is not there keeps
// its stored keys. The main window counts as maximised when it covers the
// work area, as this program's maximised main window does (form1max).
struct WindowPlacements {
  std::optional<WindowGeometry> main;       // form1l, form1t, form1w, form1h, form1max
  std::optional<WindowGeometry> cartridge;  // form3l, form3t
  std::optional<WindowGeometry> charge;     // form4l, form4t
  std::optional<WindowGeometry> estimates;  // form5l, form5t, form5h, form5w
  std::optional<WindowGeometry> results;    // form7l, form7t, form7w, form7h
};

// The main window at start, from form1l/t/w/h against the screen area S (in
// twips; a desktop at the origin has left and top 0): a left or top further
// than 0.9 of the area's width or height from its edge, or before it, gives
// the area's edge; a width or height that is not above 0 or larger than the
// area's gives the area's. A missing height keeps `current`'s. A main window
// that covered the work area when it was saved (form1max) covers the area,
// also on a screen larger than the one it was saved on.
TwipsRect restore_main_window_placement(const IniReader& settings, const TwipsRect& screen,
                                        const TwipsRect& current);

enum class ChildWindow { cartridge, charge, estimates, results, burning };

// A child window's stored position (the results window's size too), without
// range checks; a missing key keeps `current`'s value.
TwipsRect restore_child_window_position(const IniReader& settings, ChildWindow window,
                                        const TwipsRect& current);

// The desktop's work area in twips.
TwipsRect work_area_twips(const PixelRect& work_area);

// The rectangle moved (and, when larger, shrunk) so that it lies inside the
// area; one that already lies inside is returned as it is.
TwipsRect keep_inside_area(const TwipsRect& rect, const TwipsRect& area);

// The rectangle's size centred in the area (a window centred on the screen or
// in the main window).
TwipsRect centred_in_area(const TwipsRect& rect, const TwipsRect& area);

// Factors by which a saved layout size scales the layout of the notice
// dialog's moment. A saved size of 0 means none was saved and a base size of 0
// cannot be scaled from: such a factor is 1. No factors at all when neither
// saved size is above 0.
struct LayoutFactors {
  double height = 1.0;
  double width = 1.0;
};
std::optional<LayoutFactors> saved_layout_factors(double saved_height, double saved_width, double base_height,
                                                  double base_width);

// The zoom the fixed windows show a saved layout at: the factors above, none
// below 1. The base is the layout of the contents at the font in use, so a
// saved size smaller than it would cut their texts: the contents win.
LayoutFactors saved_layout_zoom(double saved_height, double saved_width, double base_height, double base_width);

// What start-up does with the child windows, by the check marks of
// arrng_wins (side by side) and zoomwin (fit to the main window).
struct StartupLayout {
  bool fit_to_main_window = false;
  std::optional<LayoutFactors> factors;  // scale by these first
  bool side_by_side = false;             // then set layout 1
};
StartupLayout startup_layout(bool arrange_windows, bool fit_windows, double saved_height, double saved_width,
                             double base_height, double base_width);

}  // namespace dravenhol
