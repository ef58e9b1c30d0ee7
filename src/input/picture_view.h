// The cartridge picture viewer without its window: which file it may open,
// the caption and failure texts, the zoom steps of the mouse, the zoom limit,
// the window's opening size and the places of viewport and scroll bars.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dravenhol {

class LanguageTexts;

// Message 192 and the picture's file name.
std::string picture_window_caption(const LanguageTexts& texts, std::string_view picture_file);

// Why a picture is not shown: the run-time error number and the language
// file's message that says why (see the messages 900 to 975).
struct PictureFailure {
  int error_number = 0;
  int reason = 0;
};

// Only a bare file name inside the base folder's data/pictures is opened, and
// only a readable regular file there; nullopt when the file may be decoded.
std::optional<PictureFailure> check_picture_file(std::string_view base_folder, std::string_view picture_file);

// Decoding stops at these sizes: a larger picture is refused before its
// pixels are allocated.
inline constexpr int kMaxPictureSide = 16000;
inline constexpr long long kMaxPicturePixels = 64LL * 1000 * 1000;
inline constexpr int kPictureAllocationLimitMb = 512;
bool picture_size_allowed(int width, int height);
inline constexpr PictureFailure kPictureTooLarge{481, 974};
inline constexpr PictureFailure kPictureUnreadable{481, 973};

// Message 192, the file name, message 190, message 191, a line feed, the
// error number, ", " and what it means.
std::string picture_failure_message(const LanguageTexts& texts, std::string_view picture_file,
                                    const PictureFailure& failure);

// Zoom in percent: a left click raises it by 10 up to 500, a right click
// lowers it by 10 down to 1.
enum class PictureClick { left, right, other };
float picture_zoom_after_click(float zoom, PictureClick click);

// The zoomed picture's size, twips. Neither side may exceed 30000 twips: the
// zoom is lowered to the largest that fits (and `lowered` says to beep).
inline constexpr int kMaxZoomedTwips = 30000;
struct ZoomedPicture {
  float zoom = 100.0f;
  bool lowered = false;
  int width = 0;
  int height = 0;
};
ZoomedPicture zoom_picture(float zoom, int natural_width, int natural_height);

// The window's outer size on opening: the picture's own size, at most 90 %
// of the screen in each direction.
struct PictureWindowSize {
  int width = 0;
  int height = 0;
};
PictureWindowSize picture_window_size(int natural_width, int natural_height, int screen_width, int screen_height);

// Viewport and scroll bars in the window's inner area (any one unit). A bar
// that is shown scrolls the picture from 0 to `range` (its left or top edge
// then stands at -value).
struct PictureScrollBar {
  bool shown = false;
  int left = 0, top = 0, length = 0;
  int range = 0;
  int small_change = 0;
  int large_change = 0;
};
struct PictureLayout {
  int viewport_left = 0, viewport_top = 0, viewport_width = 0, viewport_height = 0;
  PictureScrollBar horizontal, vertical;
};
struct PictureLayoutInput {
  int picture_width = 0, picture_height = 0;
  int inner_width = 0, inner_height = 0;
  int left = 0, top = 0;           // the viewport's place
  int bar_height = 0, bar_width = 0;  // of the horizontal and the vertical bar
  int min_extent = 0;              // the viewport never gets smaller (120 twips)
};
PictureLayout layout_picture_scroll_bars(const PictureLayoutInput& in);

}  // namespace dravenhol
