// The mouse over a standard diagram, without a toolkit: what the three
// read-out labels show, the pointer shape that tells where a click does
// something, what a button press does there, and the goal an axis click asks
// for. Positions are in the layout's target units, y growing downwards.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "results/diagram_layout.h"

namespace dravenhol {

// The read-out labels: x1 (x axis), y1 (left axis), y2 (right axis).
enum ReadoutLabel { kReadoutX = 0, kReadoutLeft = 1, kReadoutRight = 2 };

struct ReadoutLabels {
  std::array<bool, 3> shown{};
  std::array<bool, 3> highlighted{};
  std::array<std::string, 3> text;
};

enum class PointerShape { Default, CrossHair, UpArrow, IBeam };

// What the pointer reads of the view beside the layout.
struct PointerView {
  int view_mode = 0;
  bool free_diagram = false;      // the free diagram has no click targets
  bool barrel_length_axis = false;
  bool comparison_saved = false;  // a second legend line exists
  // The user's decimal separator: the labels are written and read back with it.
  char decimal_separator = '.';
};

// The pointer moved to (x, y) over the diagram of a valid result: the labels
// take their new texts, visibility and highlight; returns the pointer shape.
// Over the legend lines the labels keep their texts. Only the zone under the
// pointer is highlighted. Left of the plot and below it the other axes' labels
// read their value at the plot's edge.
PointerShape move_pointer(const DiagramLayout& layout, const PointerView& view, double x, double y,
                          ReadoutLabels& labels);

// The axis zones that start a goal seek.
enum class AxisZone { Left = 0, Right = 1, X = 2 };

enum class ClickKind { None, Calculate, OptionsMenu, ColourMenu, EditLegend, SeekAxis };

struct ClickAction {
  ClickKind kind = ClickKind::None;
  int legend_entry = -1;  // EditLegend
  AxisZone zone = AxisZone::Left;  // SeekAxis
};

enum class PointerButton { Left, Right, Other };

// What a button pressed at (x, y) does. Without a valid result (and no powder
// table asked for) any button calculates. Inside the plot, its edges
// included, the right button opens the view options; outside it the legend
// lines, the axis zones and the colour menu answer.
ClickAction click_action(const DiagramLayout& layout, const PointerView& view, bool results_valid,
                         int powder_table_mode, PointerButton button, double x, double y);

// The legend line (0 the current run, 1 the kept run) whose row holds y, or -1;
// on the border between two rows the lower one wins.
int legend_entry_at(const DiagramLayout& layout, bool comparison_saved, double y);

struct GoalRequest {
  double value = 0.0;  // in the unit shown on the clicked axis
  int kind = 0;        // GoalKind
};

// The goal of an axis click: the label of the zone read back, rounded to three
// significant digits, and the goal kind by zone and view. None in the free
// diagram and in the table views.
std::optional<GoalRequest> seek_axis_target(AxisZone zone, const PointerView& view, const ReadoutLabels& labels);

// Three significant digits, as an axis click sends them: 123.456 -> 123,
// 0.012345 -> 0.0123, 45678 -> 45700.
double round_to_three_digits(double value);

// A read-out text: the value under a mask such as " 0.00 " (its blanks kept)
// with the given decimal separator; and the same text read back (0 when it
// holds no number).
std::string readout_text(double value, std::string_view mask, char decimal_separator);
double read_readout_text(std::string_view text, char decimal_separator);

}  // namespace dravenhol
