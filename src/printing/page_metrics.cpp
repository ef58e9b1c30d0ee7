/*
 * Turns the device's page measures and the user's margins into the twip rectangle that print-outs
 * are laid out in, measured from the printable area's top-left corner and clamped to stay inside
 * that area.
 */
#include "printing/page_metrics.h"

#include <cmath>

namespace dravenhol {

PageRect compute_page_metrics(const DeviceMeasures& device, const PageMargins& margins) {
  // Twips per centimetre as the printed pages have always used it.
  constexpr float kTwipsPerCm = 566.9286f;
  // Infinite or NaN measures count as 0, like a value the device could not report.
  const auto known = [](double v) { return std::isfinite(v) ? static_cast<float>(v) : 0.0f; };
  const float offset_x = known(device.offset_x);
  const float offset_y = known(device.offset_y);
  const float w = known(device.printable_width);
  const float h = known(device.printable_height);
  // The unprintable strip on the right; margins are measured from the paper edge, so this strip is
  // added back before the margin is taken off.
  const float right_strip = known(device.paper_width) - w - offset_x;
  const float bottom_strip = known(device.paper_height) - h - offset_y;
  const float m1 = 0.1f * kTwipsPerCm;
  const float m2 = 0.45f * kTwipsPerCm;

  PageRect r;
  r.left = margins.left_cm * kTwipsPerCm - offset_x;
  // Written negated so that a NaN result also falls back to the minimum.
  if (!(r.left >= m1)) r.left = m1;
  r.right = w + right_strip - margins.right_cm * kTwipsPerCm;
  if (!(r.right <= w - m1)) r.right = w - m1;
  r.top = margins.top_cm * kTwipsPerCm - offset_y;
  if (!(r.top >= m1)) r.top = m1;
  r.bottom = h + bottom_strip - margins.bottom_cm * kTwipsPerCm;
  if (!(r.bottom <= h - m2)) r.bottom = h - m2;
  r.width = r.right - r.left;
  r.height = r.bottom - r.top;
  // Margins that cross leave a negative span, which becomes 0.1.
  if (!(r.width >= 0.0f)) r.width = 0.1f;
  if (!(r.height >= 0.0f)) r.height = 0.1f;
  return r;
}

}  // namespace dravenhol
