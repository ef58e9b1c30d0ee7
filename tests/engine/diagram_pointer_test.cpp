/*
 * Exercises the diagram pointer logic against a hand-built DiagramLayout. move_pointer turns a
 * pointer position into a shape, a highlighted read-out label and three label texts. click_action
 * turns a button press into an action kind, and seek_axis_target turns a clicked axis label into a
 * goal request. Several tests feed one ReadoutLabels through a sequence of moves, because a move
 * can leave earlier texts in place. Every expected number is traced by hand from the layout's
 * pixel bounds and scales.
 */
#include "results/diagram_pointer.h"

#include <gtest/gtest.h>

#include "base/format.h"
#include "engine/engine_state.h"
#include "engine/goal_seek.h"
#include "engine/view_modes.h"

namespace dravenhol {
namespace {

// A hand-made layout: plot 60..540 x 40..300 on a 600 x 400 picture, the x
// read-out label at 320 (16 high), legend rows of 14 from 336. 12 units per
// mm of travel, 0.5 per bar on the left, 0.25 per m/s on the right.
DiagramLayout hand_layout() {
  DiagramLayout l;
  l.empty = false;
  l.width = 600;
  l.height = 400;
  l.plot = {60, 540, 40, 300};
  l.x_scale = 12;
  l.left_scale = 0.5;
  l.right_scale = 0.25;
  l.x_readout_limit = 570;  // right + left / 2
  l.legend_line_height = 14;
  ReadoutGeometry& ro = l.readout;
  ro.x_label_top = 320;
  ro.label_height = 16;
  // 60 / 12 = 5 is the plot's left edge in travel units. The tests expect pixel 300 to read (300 -
  // 60) / 12 = 20, which is 25 - 5.
  ro.x_origin = 60.0 / 12.0;
  ro.x_scale = 12;
  // Negative because screen y grows downward while pressure and velocity grow upward. At y = 150
  // the left label reads (300 - 150) / 0.5 = 300.
  ro.left_scale = -0.5;
  ro.right_scale = -0.25;
  // Three decimals, which is why pixel 300 is shown as " 20.000 ".
  ro.x_format = " 0.000 ";
  ro.left_format = " 0.000 ";
  ro.right_format = " 0.000 ";
  return l;
}

// Sets only the view mode. Tests set free_diagram, decimal_separator, comparison_saved or
// barrel_length_axis afterwards where a case needs them.
PointerView view_of(int mode) {
  PointerView v;
  v.view_mode = mode;
  return v;
}

// Parses the number at the start of a label, so checks compare values within a tolerance rather
// than exact strings.
double shown_value(const ReadoutLabels& labels, ReadoutLabel which) {
  return read_leading_number(labels.text[which]);
}

TEST(DiagramPointer, ZonesGivePointerShapeHighlightAndShownLabels) {
  const DiagramLayout l = hand_layout();
  // highlighted indexes the kReadout constants. The x and left labels are expected shown or hidden
  // together, and the right label only in the two-quantity views 3 and 6.
  const struct {
    const char* where;
    int view;
    bool free_diagram;
    double x, y;
    PointerShape shape;
    int highlighted;  // -1 none
    bool x1_y1_shown, y2_shown;
  } cases[] = {
      {"inside the plot", 1, false, 300, 150, PointerShape::CrossHair, -1, true, false},
      {"inside, two quantities", 3, false, 300, 150, PointerShape::CrossHair, -1, true, true},
      {"left axis zone", 1, false, 45, 100, PointerShape::UpArrow, kReadoutLeft, true, false},
      {"right axis repeats the left", 1, false, 550, 100, PointerShape::UpArrow, kReadoutLeft, true, false},
      {"right axis of velocity", 3, false, 550, 100, PointerShape::UpArrow, kReadoutRight, true, true},
      {"right axis of velocity over time", 6, false, 550, 100, PointerShape::UpArrow, kReadoutRight, true, true},
      {"x axis zone", 4, false, 400, 310, PointerShape::UpArrow, kReadoutX, true, false},
      {"x axis, left half", 4, false, 250, 310, PointerShape::CrossHair, -1, true, false},
      {"left margin below the zone", 1, false, 45, 250, PointerShape::CrossHair, -1, true, false},
      {"free diagram: no zones", 3, true, 45, 100, PointerShape::CrossHair, -1, true, false},
      {"left of the region", 1, false, 20, 100, PointerShape::Default, -1, false, false},
      {"above the region", 1, false, 300, 10, PointerShape::Default, -1, false, false},
      {"below the axis, above the legend", 1, false, 300, 333, PointerShape::Default, -1, false, false},
      {"right of the read-out limit", 1, false, 580, 310, PointerShape::Default, -1, false, false},
  };
  for (const auto& c : cases) {
    PointerView v = view_of(c.view);
    v.free_diagram = c.free_diagram;
    ReadoutLabels labels;
    // Every flag starts true, so a row expecting false proves move_pointer clears flags rather
    // than only setting them.
    labels.shown = {true, true, true};  // left from the last move
    EXPECT_EQ(move_pointer(l, v, c.x, c.y, labels), c.shape) << c.where;
    // Every index other than the expected one must be false, so at most one label is lit.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(labels.highlighted[i], i == c.highlighted) << c.where << " label " << i;
    EXPECT_EQ(labels.shown[kReadoutX], c.x1_y1_shown) << c.where;
    EXPECT_EQ(labels.shown[kReadoutLeft], c.x1_y1_shown) << c.where;
    EXPECT_EQ(labels.shown[kReadoutRight], c.y2_shown) << c.where;
  }
}

// Over the legend the labels keep their texts and stay shown, but no longer
// say that a click acts: the highlight goes with the zone.
TEST(DiagramPointer, OverTheLegendTheLabelsStayAsTheyWereWithoutHighlight) {
  const DiagramLayout l = hand_layout();
  ReadoutLabels labels;
  // This move sets a highlight and texts that the later move over the legend must keep.
  move_pointer(l, view_of(1), 45, 100, labels);
  ASSERT_TRUE(labels.highlighted[kReadoutLeft]);
  const ReadoutLabels before = labels;
  // y = 345 lies in the first legend row, 336 to 350.
  EXPECT_EQ(move_pointer(l, view_of(1), 300, 345, labels), PointerShape::IBeam);
  EXPECT_EQ(labels.shown, before.shown);
  EXPECT_EQ(labels.highlighted, (std::array<bool, 3>{}));
  EXPECT_EQ(labels.text, before.text);
}

// Only the zone under the pointer is highlighted: straight from one zone into
// another, out of the region or onto the legend, the one left goes white.
TEST(DiagramPointer, TheHighlightFollowsTheZoneUnderThePointer) {
  const DiagramLayout l = hand_layout();
  const std::array<bool, 3> none{};
  ReadoutLabels labels;
  move_pointer(l, view_of(3), 45, 100, labels);
  // Going straight from the left axis zone to the x axis zone moves the highlight to index 0, the
  // x label.
  move_pointer(l, view_of(3), 400, 310, labels);
  EXPECT_EQ(labels.highlighted, (std::array<bool, 3>{true, false, false}));
  move_pointer(l, view_of(3), 550, 100, labels);
  EXPECT_EQ(labels.highlighted, (std::array<bool, 3>{false, false, true}));
  move_pointer(l, view_of(3), 20, 100, labels);  // out of the region: hidden
  EXPECT_EQ(labels.highlighted, none);
  move_pointer(l, view_of(3), 400, 310, labels);
  // Entering the plot's interior drops the highlight even though the labels stay shown.
  move_pointer(l, view_of(3), 300, 150, labels);
  EXPECT_EQ(labels.highlighted, none);
}

// Over an axis the other axes' labels read their value at the plot's edge,
// never a travel left of the x axis' start or a pressure or velocity below 0.
TEST(DiagramPointer, OverAnAxisNoLabelReadsBeyondThePlotsStart) {
  const DiagramLayout l = hand_layout();
  ReadoutLabels labels;
  const struct {
    const char* where;
    double x, y;
  } places[] = {{"left axis zone", 45, 100}, {"x axis zone", 400, 315}, {"corner below the left axis", 40, 330},
                {"left margin below the zone", 45, 250}};
  // One labels object carries across places, so each check sees the texts written by that place's
  // move. The corner at 40, 330 is both left of and below the plot.
  for (const auto& p : places) {
    move_pointer(l, view_of(3), p.x, p.y, labels);
    for (ReadoutLabel which : {kReadoutX, kReadoutLeft, kReadoutRight}) {
      EXPECT_GE(shown_value(labels, which), 0.0) << p.where << " label " << which;
    }
  }
  move_pointer(l, view_of(3), 45, 100, labels);
  // At pixel 45, left of the plot's edge at 60, the travel reads the edge value 0 instead of a
  // negative one.
  EXPECT_NEAR(shown_value(labels, kReadoutX), 0.0, 1e-3);
  EXPECT_NEAR(shown_value(labels, kReadoutLeft), 400.0, 1e-3);  // (300 - 100) / 0.5, as before
  move_pointer(l, view_of(3), 400, 315, labels);
  EXPECT_NEAR(shown_value(labels, kReadoutX), (400.0 - 60.0) / 12.0, 1e-3);
  // At y = 315, below the bottom at 300, both y labels read their bottom-edge value 0. The x label
  // still follows the pointer: 340 / 12 ≈ 28.333.
  EXPECT_NEAR(shown_value(labels, kReadoutLeft), 0.0, 1e-3);
  EXPECT_NEAR(shown_value(labels, kReadoutRight), 0.0, 1e-3);
}

TEST(DiagramPointer, ValuesFollowTheScalesAndStretchBeyondTheAxes) {
  const DiagramLayout l = hand_layout();
  ReadoutLabels labels;
  move_pointer(l, view_of(3), 300, 150, labels);
  EXPECT_NEAR(shown_value(labels, kReadoutX), 20.0, 1e-3);      // (300 - 60) / 12
  EXPECT_NEAR(shown_value(labels, kReadoutLeft), 300.0, 1e-3);   // (300 - 150) / 0.5
  EXPECT_NEAR(shown_value(labels, kReadoutRight), 600.0, 1e-3);  // (300 - 150) / 0.25
  EXPECT_EQ(labels.text[kReadoutX], " 20.000 ");

  // 10 % of the top margin above the plot in a y-axis zone: 1.1 times the distance value.
  move_pointer(l, view_of(3), 45, 36, labels);
  // The top margin is 40 px, so y = 36 is 4 px or 10 % beyond the plot. (300 - 36) / 0.5 = 528 is
  // stretched by 1.1 to 580.8.
  EXPECT_NEAR(shown_value(labels, kReadoutLeft), (300.0 - 36.0) / 0.5 * 1.1, 1e-2);
  // The same height inside the plot's width is not stretched.
  move_pointer(l, view_of(3), 300, 36, labels);
  EXPECT_NEAR(shown_value(labels, kReadoutLeft), (300.0 - 36.0) / 0.5, 1e-2);
  // At the read-out limit right of the plot: 1.5 times.
  move_pointer(l, view_of(3), 570, 310, labels);
  // 570 lies 30 px into the 60 px right margin, which is 50 %. (570 - 60) / 12 = 42.5 is stretched
  // by 1.5 to 63.75.
  EXPECT_NEAR(shown_value(labels, kReadoutX), (570.0 - 60.0) / 12.0 * 1.5, 1e-3);
}

TEST(DiagramPointer, TheReadoutIsWrittenAndReadWithTheUsersSeparator) {
  // The number of zeros after the point in the pattern sets the decimals, so " 0 " rounds 1234.4
  // to " 1234 ".
  EXPECT_EQ(readout_text(1.5, " 0.00 ", ','), " 1,50 ");
  EXPECT_EQ(readout_text(-0.25, " 0.000 ", '.'), " -0.250 ");
  EXPECT_EQ(readout_text(1234.4, " 0 ", ','), " 1234 ");
  EXPECT_DOUBLE_EQ(read_readout_text(" 1,50 ", ','), 1.5);
  EXPECT_DOUBLE_EQ(read_readout_text(" 1.50 ", '.'), 1.5);
  // Text holding no number reads as 0.
  EXPECT_DOUBLE_EQ(read_readout_text(" -- ", ','), 0.0);

  PointerView v = view_of(1);
  v.decimal_separator = ',';
  ReadoutLabels labels;
  // y = 101 gives (300 - 101) / 0.5 = 398. It is written with a comma, and seek_axis_target must
  // read it back with the same separator to get 398.
  move_pointer(hand_layout(), v, 45, 101, labels);
  EXPECT_EQ(labels.text[kReadoutLeft], " 398,000 ");
  const std::optional<GoalRequest> goal = seek_axis_target(AxisZone::Left, v, labels);
  ASSERT_TRUE(goal);
  EXPECT_DOUBLE_EQ(goal->value, 398.0);
}

TEST(DiagramPointer, WhatAPressDoes) {
  const DiagramLayout l = hand_layout();
  using B = PointerButton;
  // The rows check that the plot's edges count as inside for the right-button options menu, while
  // the left button there does nothing. A left press in an axis zone seeks with zone 0 left, 1
  // right or 2 x, and a right press there does nothing. A left press on a legend row edits it, and
  // a right press in a margin outside the zones opens the colour menu.
  const struct {
    const char* where;
    double x, y;
    B button;
    ClickKind kind;
    int detail;  // zone or legend entry
  } cases[] = {
      {"plot, left", 300, 150, B::Left, ClickKind::None, 0},
      {"plot, right", 300, 150, B::Right, ClickKind::OptionsMenu, 0},
      {"left edge, right", 60, 150, B::Right, ClickKind::OptionsMenu, 0},
      {"right edge, right", 540, 150, B::Right, ClickKind::OptionsMenu, 0},
      {"top edge, left", 300, 40, B::Left, ClickKind::None, 0},
      {"bottom edge, left", 300, 300, B::Left, ClickKind::None, 0},
      {"bottom-left corner, right", 60, 300, B::Right, ClickKind::OptionsMenu, 0},
      {"left axis", 45, 100, B::Left, ClickKind::SeekAxis, 0},
      {"left axis above the plot", 45, 25, B::Left, ClickKind::SeekAxis, 0},
      {"left axis, right button", 45, 100, B::Right, ClickKind::None, 0},
      {"right axis", 560, 100, B::Left, ClickKind::SeekAxis, 1},
      {"x axis", 400, 310, B::Left, ClickKind::SeekAxis, 2},
      {"x axis right of the plot", 560, 310, B::Left, ClickKind::SeekAxis, 2},
      {"x axis, right button", 400, 310, B::Right, ClickKind::None, 0},
      {"legend row 1", 300, 340, B::Left, ClickKind::EditLegend, 0},
      {"second row without a kept run", 300, 355, B::Left, ClickKind::None, 0},
      {"legend, right button", 300, 340, B::Right, ClickKind::None, 0},
      {"below the left zone, right", 45, 250, B::Right, ClickKind::ColourMenu, 0},
      {"below the left zone, left", 45, 250, B::Left, ClickKind::None, 0},
      {"top margin, right", 300, 20, B::Right, ClickKind::ColourMenu, 0},
      {"middle button on an axis", 45, 100, B::Other, ClickKind::None, 0},
  };
  for (const auto& c : cases) {
    // The table keeps the third argument true and the fourth 0. The placeholder calls at the end
    // change both with an empty layout.
    const ClickAction a = click_action(l, view_of(1), true, 0, c.button, c.x, c.y);
    EXPECT_EQ(a.kind, c.kind) << c.where;
    if (c.kind == ClickKind::SeekAxis) {
      EXPECT_EQ(static_cast<int>(a.zone), c.detail) << c.where;
    }
    if (c.kind == ClickKind::EditLegend) {
      EXPECT_EQ(a.legend_entry, c.detail) << c.where;
    }
  }

  PointerView kept = view_of(1);
  kept.comparison_saved = true;
  // With a kept comparison the second row, 350 to 364, becomes legend entry 1, where the table's
  // row at 355 gave nothing.
  EXPECT_EQ(click_action(l, kept, true, 0, B::Left, 300, 355).legend_entry, 1);
  // On the border of two rows the lower one wins; below the last row nothing.
  EXPECT_EQ(legend_entry_at(l, true, 350), 1);
  EXPECT_EQ(legend_entry_at(l, true, 365), -1);

  // The placeholder calculates with either button, unless a powder table is asked for.
  EXPECT_EQ(click_action(DiagramLayout{}, view_of(1), false, 0, B::Right, 5, 5).kind, ClickKind::Calculate);
  EXPECT_EQ(click_action(DiagramLayout{}, view_of(1), false, 1, B::Left, 5, 5).kind, ClickKind::None);
}

// A plot edge that single precision cannot hold: the pointer on it is still inside.
TEST(DiagramPointer, AClickExactlyOnAnUnevenEdgeIsInside) {
  DiagramLayout l = hand_layout();
  // 540.1 and 300.3 have no exact float value, so a comparison that narrowed either side to float
  // could put the pointer just outside.
  l.plot.right = 540.1;
  l.plot.bottom = 300.3;
  EXPECT_EQ(click_action(l, view_of(1), true, 0, PointerButton::Right, 540.1, 300.3).kind, ClickKind::OptionsMenu);
}

TEST(DiagramPointer, AnAxisClickAsksForTheGoalOfItsViewAndAxis) {
  ReadoutLabels labels;
  // Each text has more than three significant digits, so the goal's rounding is visible: 3456.7 to
  // 3460, 0.012345 to 0.0123, 123.456 to 123.
  labels.text = {" 123.456 ", " 3456.7 ", " 0.012345 "};
  // The left zone seeks velocity in views 2 and 5 and pressure otherwise. The right zone reads the
  // right label as velocity only in views 3 and 6, and elsewhere takes the left text. The x zone
  // seeks barrel length in view 2 with the flag, time in views 4 and 6, and travel otherwise.
  const struct {
    AxisZone zone;
    int view;
    bool barrel;
    double value;
    int kind;
  } cases[] = {
      {AxisZone::Left, 1, false, 3460, kGoalPressure},     {AxisZone::Left, 3, false, 3460, kGoalPressure},
      {AxisZone::Left, 4, false, 3460, kGoalPressure},     {AxisZone::Left, 6, false, 3460, kGoalPressure},
      {AxisZone::Left, 2, false, 3460, kGoalVelocity},     {AxisZone::Left, 5, false, 3460, kGoalVelocity},
      {AxisZone::Right, 1, false, 3460, kGoalPressure},    {AxisZone::Right, 4, false, 3460, kGoalPressure},
      {AxisZone::Right, 2, false, 3460, kGoalVelocity},    {AxisZone::Right, 5, false, 3460, kGoalVelocity},
      {AxisZone::Right, 3, false, 0.0123, kGoalVelocity},  {AxisZone::Right, 6, false, 0.0123, kGoalVelocity},
      {AxisZone::X, 1, false, 123, kGoalTravel},           {AxisZone::X, 3, false, 123, kGoalTravel},
      {AxisZone::X, 2, true, 123, kGoalBarrelLength},      {AxisZone::X, 4, false, 123, kGoalTime},
      {AxisZone::X, 6, true, 123, kGoalTime},
  };
  for (const auto& c : cases) {
    PointerView v = view_of(c.view);
    v.barrel_length_axis = c.barrel;
    const std::optional<GoalRequest> goal = seek_axis_target(c.zone, v, labels);
    ASSERT_TRUE(goal) << c.view;
    EXPECT_DOUBLE_EQ(goal->value, c.value) << "view " << c.view << " zone " << static_cast<int>(c.zone);
    EXPECT_EQ(goal->kind, c.kind) << "view " << c.view << " zone " << static_cast<int>(c.zone);
  }
  PointerView free_diagram = view_of(1);
  free_diagram.free_diagram = true;
  // A free diagram and the shot table view ask for no goal at all.
  EXPECT_FALSE(seek_axis_target(AxisZone::Left, free_diagram, labels));
  EXPECT_FALSE(seek_axis_target(AxisZone::X, view_of(kViewShotTable), labels));
}

TEST(DiagramPointer, PickedValuesKeepThreeSignificantDigits) {
  const struct {
    double in, out;
  } cases[] = {{123.456, 123}, {0.012345, 0.0123}, {45678, 45700}, {1234.5, 1230}, {3499.6, 3500}, {0, 0}};
  // The tolerance scales with the expected value, so the zero case must come out exactly 0.
  for (const auto& c : cases) EXPECT_NEAR(round_to_three_digits(c.in), c.out, c.out * 1e-12) << c.in;
}

}  // namespace
}  // namespace dravenhol
