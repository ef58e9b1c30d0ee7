#include "printing/printed_diagram.h"

#include <algorithm>
#include <cmath>

#include "base/language.h"
#include "engine/engine_state.h"
#include "printing/printer_canvas.h"

namespace dravenhol {

namespace {

bool positive_finite(double v) { return std::isfinite(v) && v > 0.0; }

bool boxes_meet(const PlacedText& a, const PlacedText& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// Lays one printed diagram out; every length of the page in twips goes
// through tw(), every pen width in printer pixels through pen().
class PrintedLayouter {
 public:
  PrintedLayouter(const DiagramModel& model, const PrintedDiagramPlace& place, const TextMeasure& measure)
      : m_(model), place_(place), measure_(measure) {}

  DiagramLayout run();

 private:
  double tw(double twips) const { return twips * place_.device_per_twip; }
  double pen(double pixels) const {
    const double dpi = place_.printer_dpi_x > 0 ? place_.printer_dpi_x : 1440.0;
    return pixels * 1440.0 / dpi * place_.device_per_twip;
  }
  double text_width(std::string_view text, double px) const { return measured_width(measure_, text, px); }
  double text_height(double px) const { return measured_height(measure_, px); }
  void line(double x1, double y1, double x2, double y2, Color c, double width, LineStyle s, LineRole r) {
    out_.lines.push_back({x1, y1, x2, y2, c, width, s, r});
  }
  // Every printed text is in the printer font, upright.
  PlacedText make_text(std::string s, double left, double top, double px, Color c, TextRole r) const {
    return measured_text(measure_, std::move(s), left, top, px, false, c, r);
  }
  PlacedText& text(std::string s, double left, double top, double px, Color c, TextRole r) {
    out_.texts.push_back(make_text(std::move(s), left, top, px, c, r));
    return out_.texts.back();
  }

  // Half the printer font for the labels of markers and limit lines, readable still.
  double small_font() const { return font_ * smaller_print_points(place_.font_points, 0.5) / place_.font_points; }
  void fit_legend(double margin);
  void x_axis();
  void y_axis(const DiagramYAxis& axis, AxisSide side, double& scale);
  void curves();
  void limit_lines();
  void markers();
  void legend();

  const DiagramModel& m_;
  const PrintedDiagramPlace& place_;
  const TextMeasure& measure_;
  double font_ = 0.0;  // the printer font, target units
  double h_ = 0.0;     // its text height
  double axis_pen_ = 0.0;
  // The legend's lines, in its font, and where its texts start.
  std::vector<std::string> legend_lines_;
  double legend_left_ = 0.0;
  DiagramLayout out_;
};

// The words of text in lines no wider than width at px; a word wider than a
// line keeps a line of its own.
std::vector<std::string> wrap_words(const std::string& text, double width, double px, const TextMeasure& measure) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t to = text.find(' ', from);
    if (to == std::string::npos) to = text.size();
    const std::string word = text.substr(from, to - from);
    from = to + 1;
    if (word.empty()) continue;
    const std::string longer = line.empty() ? word : line + " " + word;
    if (line.empty() || measured_width(measure, longer, px) <= width) {
      line = longer;
    } else {
      lines.push_back(line);
      line = word;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The legend is laid out for the whole width of the page, from the sample line
// beside the first plot to the page's right edge: the travel-and-time print-out
// shows it once, below both diagrams, and both keep the room for it. It takes
// the printer font, smaller where that does not fit, and more lines where even
// the smallest print does not.
void PrintedLayouter::fit_legend(double margin) {
  if (m_.legend.empty() || m_.legend[0].text.empty()) return;
  const std::string& text = m_.legend[0].text;
  legend_left_ = tw(place_.page.left) + margin + tw(300);
  const double width = tw(place_.page.left + place_.page.width) - tw(60) - legend_left_;
  const double smallest = font_ * std::min(1.0, kSmallestPrintPoints / place_.font_points);
  double size = font_;
  // Measured twice: a font does not shrink in exact proportion.
  for (int pass = 0; pass < 2; ++pass) {
    const double wide = text_width(text, size);
    if (wide > width && width > 0.0) size = std::max(smallest, size * width / wide);
  }
  out_.legend_font_px = size;
  out_.legend_line_height = text_height(size);
  legend_lines_ = wrap_words(text, width, size, measure_);
}

void PrintedLayouter::x_axis() {
  const DiagramXAxis& a = m_.x_axis;
  const PlotArea& p = out_.plot;
  out_.x_scale = p.width() / a.range;
  std::vector<PlacedText> labels;
  for (const AxisTick& t : a.ticks) {
    const double x = out_.x_of(t.value);
    line(x, p.bottom + tw(20), x, p.bottom - tw(30), kBlack, axis_pen_, LineStyle::Solid, LineRole::Tick);
    if (t.value > 0.0) line(x, p.bottom, x, p.top, kBlack, pen(1), LineStyle::Dotted, LineRole::Grid);
    const double w = text_width(t.label, font_);
    // Half a line below the axis, clear of the vertical axes' "0" at the corners.
    labels.push_back(make_text(t.label, x - w / 2.0, p.bottom + 0.5 * h_, font_, kBlack, TextRole::XLabel));
  }
  for (PlacedText& t : thin_tick_labels(std::move(labels), measure_, font_, true)) out_.texts.push_back(std::move(t));
  const std::string title = a.title + " (" + a.unit + ")";
  text(title, p.left + (p.width() - text_width(title, font_)) / 2.0, p.bottom + 1.5 * h_, font_, kBlack,
       TextRole::AxisTitle);
}

void PrintedLayouter::y_axis(const DiagramYAxis& a, AxisSide side, double& scale) {
  const PlotArea& p = out_.plot;
  const bool left = side == AxisSide::Left;
  const double x = left ? p.left : p.right;
  // Labels end 50 twips left of the left axis and start 90 twips right of the right one.
  auto label_left = [&](double width) { return left ? x - width - tw(50) : x + tw(90); };
  scale = p.height() / a.top;
  std::vector<PlacedText> labels;
  for (const AxisTick& t : a.ticks) {
    const double y = p.bottom - scale * t.value;
    line(x - tw(20), y, x + tw(30), y, a.color, axis_pen_, LineStyle::Solid, LineRole::Tick);
    if (a.grid) line(p.left, y, p.right, y, a.color, pen(1), LineStyle::Dotted, LineRole::Grid);
    labels.push_back(
        make_text(t.label, label_left(text_width(t.label, font_)), y - h_ / 2.0, font_, a.color, TextRole::YLabel));
  }
  for (PlacedText& t : thin_tick_labels(std::move(labels), measure_, font_, false)) out_.texts.push_back(std::move(t));
  // The unit stands a whole line above the top label, which reaches half a line over the plot.
  const std::string unit = "(" + a.unit + ")";
  const PlacedText& u = text(unit, label_left(text_width(unit, font_)), p.top - 1.5 * h_, font_, a.color,
                             TextRole::AxisUnit);
  if (a.title.empty()) return;
  const double title_left = left ? u.left : u.left + u.width - text_width(a.title, font_);
  text(a.title, title_left, p.top - 2.5 * h_, font_, a.color, TextRole::AxisTitle);
}

void PrintedLayouter::curves() {
  for (const DiagramCurve& c : m_.curves) {
    const DiagramYAxis& axis = c.side == AxisSide::Left ? m_.left_axis : m_.right_axis;
    if (!axis.shown || !axis.usable()) continue;
    // The curve pen is thicker than the rule pen and does not follow the resolution.
    PlacedPolyline run{{}, c.color, pen(3.0 * c.width_px), c.style};
    auto flush = [&] {
      if (run.points.size() >= 2) out_.curves.push_back(run);
      run.points.clear();
    };
    for (const DiagramPoint& q : c.points) {
      const DiagramPoint at{out_.x_of(q.x), out_.y_of(c.side, q.y)};
      if (std::isfinite(at.x) && std::isfinite(at.y))
        run.points.push_back(at);
      else
        flush();
    }
    flush();
  }
}

void PrintedLayouter::limit_lines() {
  const PlotArea& p = out_.plot;
  const double small = small_font();
  const double small_h = text_height(small);
  const double area_left = tw(place_.diagram_offset_x + place_.page.left);
  std::vector<PlacedText> axis_texts;
  for (const PlacedText& t : out_.texts)
    if (t.role == TextRole::YLabel || t.role == TextRole::AxisUnit) axis_texts.push_back(t);
  std::vector<PlacedText> placed;
  auto clashes = [&](const PlacedText& t, const std::vector<PlacedText>& others) {
    return std::any_of(others.begin(), others.end(), [&](const PlacedText& o) { return boxes_meet(t, o); });
  };
  for (const LimitLine& l : m_.limit_lines) {
    const double y = out_.y_of(AxisSide::Left, l.value);
    if (!limit_line_shown(y, p, place_.device_per_twip)) continue;
    line(p.left, y, p.right, y, kDiagramDarkRed, pen(1), LineStyle::DashDot, LineRole::Limit);
    // The label ends just before the plot, unless a tick label stands there or
    // it is wider than the margin (it would reach the neighbouring diagram or
    // leave the page): then it goes inside the plot above its line, on a white
    // ground, or below the line where above it would leave the plot.
    PlacedText t = make_text(l.label, 0.0, y - small_h / 2.0, small, kDiagramDarkRed, TextRole::LimitLabel);
    t.left = p.left - 1.05 * t.width;
    if (t.left < area_left || clashes(t, axis_texts)) {
      t.left = p.left + tw(60);
      t.top = y - small_h - pen(1);
      if (t.top < p.top + pen(2)) t.top = y + pen(1);
      t.backed = true;
    }
    // Lines too close for two labels keep the first one's.
    if (!clashes(t, placed)) placed.push_back(std::move(t));
  }
  out_.texts.insert(out_.texts.end(), placed.begin(), placed.end());
}

void PrintedLayouter::markers() {
  const PlotArea& p = out_.plot;
  const double small = small_font();
  // Below 7 points there is no room for more than two letters.
  const bool short_labels = place_.font_points < 7.0;
  std::vector<PlacedText> labels;
  for (const DiagramMarker& mk : m_.markers) {
    const double x = out_.x_of(mk.x);
    if (!std::isfinite(x)) continue;
    line(x, p.bottom, x, p.top, mk.color, pen(1), LineStyle::DashDot, LineRole::Marker);
    std::string label = mk.label;
    if (short_labels) {
      label = label.substr(0, 2);
      label.resize(2, ' ');
    }
    const double w = text_width(label, small);
    PlacedText t = make_text(label, std::clamp(x - w / 2.0, p.left, std::max(p.left, p.right - w)),
                             p.top - 1.65 * h_, small, mk.color, TextRole::MarkerLabel);
    // A vertical-axis title reaching over the plot keeps its row: the label
    // goes just below it. Of two labels that would touch, the later moves aside.
    for (const PlacedText& o : out_.texts)
      if (o.role == TextRole::AxisTitle && boxes_meet(t, o)) t.top = o.top + o.height;
    for (int tries = 0; tries < 8; ++tries) {
      auto clash = std::find_if(labels.begin(), labels.end(), [&](const PlacedText& o) { return boxes_meet(t, o); });
      if (clash == labels.end()) break;
      const double right_of = clash->left + clash->width + pen(3);
      t.left = right_of + t.width <= p.right ? right_of : clash->left - pen(3) - t.width;
    }
    labels.push_back(t);
  }
  out_.texts.insert(out_.texts.end(), labels.begin(), labels.end());
}

void PrintedLayouter::legend() {
  // Only the diagram at the page's left edge draws it; the other keeps its room.
  if (legend_lines_.empty() || place_.diagram_offset_x != 0.0f) return;
  const LegendRow& row = m_.legend[0];
  const PlotArea& p = out_.plot;
  const double lh = out_.legend_line_height;
  const double first_top = p.bottom + 2.6 * h_;
  const double y = first_top + lh / 2.0;
  // The sample of the curve's pen across the plot's left edge, as on the screen.
  line(legend_left_ - tw(500), y, legend_left_ - tw(100), y, row.color, pen(3.0 * row.width_px), row.style,
       LineRole::LegendSample);
  for (std::size_t n = 0; n < legend_lines_.size(); ++n) {
    text(legend_lines_[n], legend_left_, first_top + lh * static_cast<double>(n), out_.legend_font_px, row.color,
         TextRole::Legend);
  }
}

DiagramLayout PrintedLayouter::run() {
  out_.clip_curves = false;
  // Hatch in the base pen of the printed lines: a fine tint under curves twice as wide.
  out_.hatch_width = pen(3);
  if (!m_.standard_view || !positive_finite(place_.device_per_twip)) return out_;
  font_ = place_.font_points * 20.0 * place_.device_per_twip;
  out_.font_px = font_;
  if (!positive_finite(font_)) return out_;
  h_ = text_height(font_);
  axis_pen_ = pen(diagram_axis_pen_width(place_.printer_dpi_x));

  const PageRect& page = place_.page;
  const double margin = text_width(printed_label_margin_text(m_.peak_pressure_pa), font_);
  PlotArea& p = out_.plot;
  p.left = tw(place_.diagram_offset_x + page.left) + margin;
  // The right-hand diagram reaches the page's right edge whatever its share.
  const double share = place_.diagram_offset_x == 0.0f ? page.width * place_.width_fraction : page.width;
  p.right = tw(page.left + share) - margin;
  fit_legend(margin);
  p.bottom = tw(page.top + page.height) - 3.0 * h_ - out_.legend_line_height * std::ssize(legend_lines_);
  p.top = tw(place_.data_page_end_y) + 3.0 * h_;
  if (p.bottom < p.top) p.top = p.bottom - tw(0.1);
  out_.width = tw(page.left + page.width);
  out_.height = tw(page.top + page.height);

  line(p.left, p.bottom, p.right, p.bottom, kBlack, axis_pen_, LineStyle::Solid, LineRole::Axis);
  if (!m_.x_axis.usable() || !(p.width() > 0.0)) return out_;
  out_.empty = false;
  x_axis();
  // A single quantity is scaled on both sides; pressure and velocity each have their own side and colour.
  if (m_.left_frame_line)
    line(p.left, p.bottom, p.left, p.top, m_.left_axis.color, axis_pen_, LineStyle::Solid, LineRole::Axis);
  if (m_.right_frame_line)
    line(p.right, p.bottom, p.right, p.top, m_.right_axis.color, axis_pen_, LineStyle::Solid, LineRole::Axis);
  if (m_.left_axis.shown && m_.left_axis.usable()) y_axis(m_.left_axis, AxisSide::Left, out_.left_scale);
  if (m_.right_axis.shown && m_.right_axis.usable()) y_axis(m_.right_axis, AxisSide::Right, out_.right_scale);
  drop_x_labels_on_y_labels(out_.texts);
  if (m_.left_axis.usable()) {
    out_.zones = place_zones(m_.zones, p, out_.left_scale);
    limit_lines();
  }
  curves();
  markers();
  legend();
  return out_;
}

}  // namespace

int diagram_axis_pen_width(int dpi) { return 3 * print_pen_width(dpi); }

std::string printed_label_margin_text(double peak_pressure_pa) {
  const double kpa = std::isfinite(peak_pressure_pa) ? std::clamp(peak_pressure_pa / 1000.0, -1e15, 1e15) : 0.0;
  // Halves round to even, as the printer's number conversion does.
  const double whole = std::nearbyint(kpa);
  const std::string digits = std::to_string(static_cast<long long>(std::fabs(whole)));
  return (whole < 0.0 ? "-" : " ") + digits;
}

DiagramModel build_printed_diagram_model(const EngineState& engine, int view_mode, const LanguageTexts& texts,
                                         const std::string& legend_text, const std::string& font_name, bool bold) {
  DiagramExtras extras;
  extras.legend_texts[0] = legend_text;
  DiagramModel m = build_diagram_model(engine, view_mode, texts, extras);
  m.font_name = font_name;
  m.font_bold = bold;
  if (legend_text.empty()) m.legend.clear();
  m.legend_rows_reserved = 0;
  m.mark_active_areas = false;
  if (!m.standard_view) return m;

  if (view_mode < kViewPressureTime) {
    // Always the bullet's travel, also when the screen counts from the breech.
    m.x_axis = make_x_axis(m.x_axis.range, 0.0, m.x_axis.unit, texts.print_travel_axis_title_text);
  } else if (engine.course.time_axis_first_index == 0) {
    // The time axis starts at point 2; the points before it would fall left of the plot.
    for (DiagramCurve& c : m.curves)
      c.points.erase(c.points.begin(), c.points.begin() + std::min<std::ptrdiff_t>(2, std::ssize(c.points)));
  }
  std::erase_if(m.markers, [](const DiagramMarker& mk) {
    return mk.event != MarkerEvent::BurnOut && mk.event != MarkerEvent::GrainSplit;
  });
  for (DiagramMarker& mk : m.markers)
    if (mk.event == MarkerEvent::GrainSplit) mk.label = "z1";
  return m;
}

DiagramLayout layout_printed_diagram(const DiagramModel& model, const PrintedDiagramPlace& place,
                                     const TextMeasure& measure) {
  return PrintedLayouter(model, place, measure).run();
}

}  // namespace dravenhol
