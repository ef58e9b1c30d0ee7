// Counting the pixels of a colour in a picture: what a user would see drawn.
#pragma once

#include <QImage>
#include <QRect>
#include <functional>

namespace dravenhol::test {

// Each test accepts a band of channel values, not one exact colour, so slightly shaded pixels of
// the same hue still count.
inline bool is_yellow(QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 100; }
inline bool is_black(QRgb c) { return qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) < 40; }
inline bool is_dark_green(QRgb c) { return qRed(c) < 60 && qGreen(c) > 90 && qGreen(c) < 170 && qBlue(c) < 60; }
inline bool is_red(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }
inline bool is_navy(QRgb c) { return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) > 90 && qBlue(c) < 170; }

inline int count_in(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test) {
  int n = 0;
  // Only the part of area that lies inside the image is scanned: an area running past the edges
  // counts what is inside, and one wholly outside gives 0.
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (test(image.pixel(x, y))) ++n;
  return n;
}

}  // namespace dravenhol::test
