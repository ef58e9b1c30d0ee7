// A printer canvas that keeps what was drawn, for tests of the print-outs.
// Text size is simple and exact: each character is half the font size wide,
// a line is 1.2 times the font size high (both in points, 20 twips each).
#pragma once

#include <string>
#include <vector>

#include "printing/printer_canvas.h"

namespace dravenhol::test {

class RecordingCanvas : public PrinterCanvas {
 public:
  struct Text {
    int page = 0;
    double x = 0.0;
    double y = 0.0;
    std::string text;
    PrinterFont font;
    Color color = kBlack;
  };
  struct Line {
    int page = 0;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    Color color = kBlack;
    int width = 1;
    PenStyle style = PenStyle::Solid;
  };
  struct Rect {
    int page = 0;
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    Color color = kBlack;
  };

  double width = 11906.0 - 2 * 340.0;   // A4 less a small unprintable strip
  double height = 16838.0 - 2 * 340.0;
  int dpi = 600;
  // The device fails at the n-th drawing call (counted from 1); 0 never.
  int fail_at_call = 0;

  std::vector<Text> texts;
  std::vector<Line> lines;
  std::vector<Rect> rects;
  int page = 0;

  double text_width(std::string_view text) const override { return 10.0 * font().size * count_chars(text); }
  double text_height(std::string_view = "H") const override { return 24.0 * font().size; }
  void line(double x1, double y1, double x2, double y2, Color color) override {
    if (!step()) return;
    lines.push_back({page, x1, y1, x2, y2, color, draw_width, draw_style});
  }
  void fill_rect(double left, double top, double right, double bottom, Color color) override {
    if (!step()) return;
    rects.push_back({page, left, top, right, bottom, color});
  }
  double page_width_twips() const override { return width; }
  double page_height_twips() const override { return height; }
  int dpi_x() const override { return dpi; }
  bool fault() const override { return failed_; }

  // All texts of a page joined by blanks, in drawing order.
  std::string page_text(int p) const {
    std::string out;
    for (const Text& t : texts) {
      if (t.page != p) continue;
      if (!out.empty()) out += ' ';
      out += t.text;
    }
    return out;
  }
  const Text* find(const std::string& text) const {
    for (const Text& t : texts) {
      if (t.text == text) return &t;
    }
    return nullptr;
  }

 protected:
  void draw_text(double x, double y, std::string_view text) override {
    if (!step()) return;
    texts.push_back({page, x, y, std::string(text), font(), fore_color});
  }
  void start_next_page() override {
    if (!step()) return;
    ++page;
    current_x = 0.0;
    current_y = 0.0;
  }

 private:
  // UTF-8 characters, not bytes, so that "°" and "²" count once.
  static int count_chars(std::string_view text) {
    int n = 0;
    for (unsigned char c : text) {
      if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
  }
  bool step() {
    if (failed_) return false;
    ++calls_;
    if (fail_at_call > 0 && calls_ >= fail_at_call) failed_ = true;
    return !failed_;
  }
  int calls_ = 0;
  bool failed_ = false;
};

}  // namespace dravenhol::test
