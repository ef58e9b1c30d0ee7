/*
 * Helpers for the picture window that compute its caption, the file check, the size limit, the
 * failure text, the click zoom, the capped zoomed size, the starting window size and the scroll
 * bar layout. Each function takes everything it needs as arguments and keeps no state between
 * calls. The file check compares the resolved file path against the resolved folder, so a link
 * leading out of the folder counts as outside. The zoom is a percentage, changed in steps of 10
 * and lowered when a zoomed side would pass kMaxZoomedTwips.
 */
#include "input/picture_view.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "base/language.h"
#include "base/paths.h"
#include "base/text_file.h"
#include "base/text_helpers.h"
#include "components/component_records.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

// A click changes the zoom percentage by 10, within 1 to 500.
constexpr float kZoomStep = 10.0f;
constexpr float kZoomMin = 1.0f;
constexpr float kZoomMax = 500.0f;

std::string picture_name(std::string_view picture_file) { return trim_blanks(get_file_name_part(picture_file)); }

// Floors the zoomed size: zoom 150 on 301 gives 451.5, which becomes 451.
int zoomed(float zoom, int natural) { return static_cast<int>(std::floor(zoom * static_cast<float>(natural) / 100.0f)); }

}  // namespace

std::string picture_window_caption(const LanguageTexts& texts, std::string_view picture_file) {
  return texts.message(192) + picture_name(picture_file);
}

std::optional<PictureFailure> check_picture_file(std::string_view base_folder, std::string_view picture_file) {
  // The load names its picture by the cartridge record's bare file name; a path
  // that leads anywhere else (a folder part, a link out of the folder) is not opened.
  const std::string name = picture_name(picture_file);
  const std::string expected = cartridge_picture_path(base_folder, name);
  constexpr PictureFailure kOutside{75, 975};
  // The given path must equal, character for character, the path rebuilt from its own name, so any
  // extra folder part or other spelling fails.
  if (!is_bare_picture_name(name) || picture_file != expected) return kOutside;
  const fs::path path = to_platform_path(expected);
  std::error_code ec;
  // weakly_canonical resolves links; a resolved file whose parent differs from the resolved folder
  // is refused, as is any resolution error.
  const fs::path folder = fs::weakly_canonical(path.parent_path(), ec);
  if (ec) return kOutside;
  const fs::path real = fs::weakly_canonical(path, ec);
  if (ec || real.parent_path() != folder) return kOutside;
  if (!fs::exists(real, ec)) return PictureFailure{53, file_reason::not_found};
  if (!fs::is_regular_file(real, ec)) return PictureFailure{75, file_reason::is_folder};
  // A temporary stream only tests that the file opens for reading; it closes at the end of the
  // statement.
  if (!std::ifstream(real, std::ios::binary)) return PictureFailure{70, file_reason::permission_denied};
  return std::nullopt;
}

bool picture_size_allowed(int width, int height) {
  // The product is taken in long long so two large sides cannot overflow int before the pixel
  // limit is compared; zero or negative sides fail.
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         static_cast<long long>(width) * height <= kMaxPicturePixels;
}

std::string picture_failure_message(const LanguageTexts& texts, std::string_view picture_file,
                                    const PictureFailure& failure) {
  // The failure number and the reason's message text follow on a second line, as in "number,
  // reason".
  return texts.message(192) + picture_name(picture_file) + " " + texts.message(190) + " " + texts.message(191) +
         "\n" + std::to_string(failure.error_number) + ", " + texts.message(failure.reason);
}

float picture_zoom_after_click(float zoom, PictureClick click) {
  switch (click) {
    // 495 with a left click gives 500; 5 with a right click gives 1.
    case PictureClick::left: return std::min(zoom + kZoomStep, kZoomMax);
    case PictureClick::right: return std::max(zoom - kZoomStep, kZoomMin);
    case PictureClick::other: break;
  }
  return zoom;
}

ZoomedPicture zoom_picture(float zoom, int natural_width, int natural_height) {
  ZoomedPicture out;
  out.zoom = zoom;
  for (int natural : {natural_width, natural_height}) {
    // The height pass uses the zoom the width pass may already have lowered, so the tighter side
    // sets it; a natural side of twice the limit gives zoom 50.
    if (natural > 0 && zoomed(out.zoom, natural) > kMaxZoomedTwips) {
      out.zoom = static_cast<float>(kMaxZoomedTwips) * 100.0f / static_cast<float>(natural);
      out.lowered = true;
    }
  }
  out.width = zoomed(out.zoom, natural_width);
  out.height = zoomed(out.zoom, natural_height);
  return out;
}

PictureWindowSize picture_window_size(int natural_width, int natural_height, int screen_width, int screen_height) {
  const auto fit = [](int natural, int screen) {
    // A window side is its natural size if that is under 90% of the screen, otherwise 90%: on a
    // 1000 screen, 950 becomes 900 and 800 stays 800.
    const double most = 0.9 * screen;
    return most > natural ? natural : static_cast<int>(most);
  };
  return {fit(natural_width, screen_width), fit(natural_height, screen_height)};
}

PictureLayout layout_picture_scroll_bars(const PictureLayoutInput& in) {
  int a = in.inner_width - in.left;
  int b = in.inner_height - in.top;
  bool horizontal = in.picture_width > a;
  if (horizontal) b -= in.bar_height;
  const bool vertical = in.picture_height > b;
  // A vertical bar narrows the width and can call for a horizontal bar: inner 400×300, picture
  // 390×310, bars 16 gives a = 384, then horizontal with b = 284.
  if (vertical) {
    a -= in.bar_width;
    if (!horizontal && in.picture_width > a) {
      horizontal = true;
      b -= in.bar_height;
    }
  }
  // The floor is applied after the bars, so the viewport can extend under a bar's space.
  a = std::max(a, in.min_extent);
  b = std::max(b, in.min_extent);

  PictureLayout out;
  if (horizontal) {
    out.horizontal = {true, in.left, b, a, in.picture_width - a, a / 3, a};
  }
  if (vertical) {
    // The vertical bar stands right of the viewport from the top, b long, with the overflow
    // picture_height − b.
    out.vertical = {true, a + in.left, 0, b, in.picture_height - b, b / 3, b};
  }
  out.viewport_left = in.left;
  out.viewport_top = 0;
  out.viewport_width = a;
  out.viewport_height = b;
  return out;
}

}  // namespace dravenhol
