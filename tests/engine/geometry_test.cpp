/*
 * Tests for the cartridge geometry update, which derives a load's lengths, seating depths,
 * intrusion and effective volumes and bullet travel from whichever field was edited, writes them
 * to the state and shows them through the notifier's boxes. The fixture fixes one case, bullet and
 * barrel, and each test changes a field, calls update_cartridge_geometry with the matching
 * kGeometry constant and checks the derived values and box texts. Other tests check the fill ratio
 * shown by show_fill_ratio and the starting load.
 */
#include "engine/geometry.h"

#include "base/format.h"
#include "engine/powder_values.h"
#include "engine_fixture.h"

namespace dravenhol::test {
namespace {

// Case 2.015 in, bullet 1.2 in and overall length 2.8 in give a seating depth of 0.415 in; the
// barrel is 24 in and the case holds 56 grains.
class Geometry : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CurrentLoad& l = state.load;
    l.case_length_in = 2.015;
    l.bullet_length_in = 1.2;
    l.cartridge_length_in = 2.8;
    l.groove_diameter_in = 0.308;
    l.barrel_length_in = 24.0;
    l.case_capacity_grains = 56.0;
    l.tail_checked = false;
    l.bullet_tail_type = TailType::FlatBase;
  }
};

TEST_F(Geometry, OverallLengthSetsSeatingDepthAndVolumes) {
  update_cartridge_geometry(state, kGeometryOverallLength, notifier);
  // 2.015 + 1.2 - 2.8 = 0.415 in, which is 10.54 mm in the metric box.
  EXPECT_NEAR(state.load.seating_depth_in, 0.415, 1e-12);
  EXPECT_EQ(notifier.text_of("Bsdz"), "0.415");
  EXPECT_EQ(notifier.text_of("Bsdm"), "10.54");
  EXPECT_NEAR(state.load.bearing_seating_depth_in, 0.415, 1e-12);  // flat base
  EXPECT_EQ(notifier.text_of("Vvgn"), "7.820");
  EXPECT_EQ(notifier.text_of("Vvgm"), "0.508");
  // 56 grains less the 7.820 grains of intrusion.
  EXPECT_DOUBLE_EQ(state.load.effective_case_capacity_grains, 48.180);  // stored as shown
  EXPECT_EQ(notifier.text_of("Veffm"), "3.128");
  // (24 - 2.015 + 0.415) in = 22.4 in = 568.96 mm.
  EXPECT_DOUBLE_EQ(state.load.bullet_travel_mm, 568.96);
  EXPECT_EQ(notifier.text_of("Wobm"), "568.96");
  EXPECT_EQ(notifier.text_of("Wobz"), "22.4");
  EXPECT_FALSE(state.filling_controls);
}

TEST_F(Geometry, SeatingDepthBeyondBulletOrCase) {
  // Deeper than the 1.2 in bullet: the overall length becomes 2.015 + 1.2 - 1.2, the case length.
  state.load.seating_depth_in = 1.3;
  update_cartridge_geometry(state, kGeometrySeatingDepth, notifier);
  EXPECT_DOUBLE_EQ(state.load.cartridge_length_in, 2.015);

  state.load.cartridge_length_in = 2.8;
  state.load.bearing_seating_depth_in = 0.4;
  state.load.seating_depth_in = 2.1;  // beyond the case mouth: nothing changes
  update_cartridge_geometry(state, kGeometrySeatingDepth, notifier);
  EXPECT_DOUBLE_EQ(state.load.cartridge_length_in, 2.8);
  EXPECT_DOUBLE_EQ(state.load.bearing_seating_depth_in, 0.4);
}

TEST_F(Geometry, LongerCaseRaisesOverallLength) {
  state.load.case_length_in = 2.9;
  update_cartridge_geometry(state, kGeometryCaseLength, notifier);
  // A case longer than the cartridge pushes the overall length up to the case, so the bullet sits
  // fully inside it.
  EXPECT_DOUBLE_EQ(state.load.cartridge_length_in, 2.9);
  EXPECT_DOUBLE_EQ(state.load.seating_depth_in, state.load.bullet_length_in);
}

TEST_F(Geometry, BoatTailLeavesVoidBesideTheTail) {
  CurrentLoad& l = state.load;
  l.seating_depth_in = 0.415;
  l.tail_checked = true;
  l.bullet_tail_type = TailType::BoatTail;
  l.tail_cone_length_mm = 4.0;
  l.tail_cone_large_diameter_mm = 7.8;
  l.tail_cone_small_diameter_mm = 6.5;
  update_cartridge_geometry(state, kGeometryOther, notifier);
  EXPECT_NEAR(l.bullet_tail_volume_cm3, 0.0312, 0.00005);
  EXPECT_EQ(format_number(l.bullet_intrusion_volume, "0.000"), "7.337");
  // The 4 mm cone is not counted in the bearing depth: 0.415 in less 4 / 25.4 in.
  EXPECT_NEAR(l.bearing_seating_depth_in, 0.415 - 4.0 / 25.4, 1e-12);

  // The void takes the groove diameter as its box shows it.
  notifier.set_text(Window::Cartridge, "Zkalm", "7.83");
  update_cartridge_geometry(state, kGeometryOther, notifier);
  // Frustum volume pi h / 3 (R² + R r + r²) in cm³, with R = 3.9 and r = 3.25 mm, subtracted from
  // a cylinder of the shown 7.83 mm diameter.
  const double frustum = 3.141592654 * 4.0 / 3000.0 * (3.9 * 3.9 + 7.8 * 6.5 / 4 + 3.25 * 3.25);
  EXPECT_NEAR(l.bullet_tail_volume_cm3, 3.915 * 3.915 * 4.0 * 3.141592654 / 1000.0 - frustum, 1e-12);
}

TEST_F(Geometry, BearingDepthMovesSeatingDepthByTheTail) {
  CurrentLoad& l = state.load;
  l.seating_depth_in = 0.4;
  l.tail_checked = true;
  l.bullet_tail_type = TailType::BoatTail;
  l.tail_cone_length_mm = 2.54;
  l.bearing_seating_depth_in = 0.3;
  update_cartridge_geometry(state, kGeometryBearingDepth, notifier);
  // A bearing depth of 0.3 in plus the 2.54 mm (0.1 in) tail gives 0.4 in.
  EXPECT_NEAR(l.seating_depth_in, 0.4, 1e-12);
  EXPECT_NEAR(l.cartridge_length_in, 2.015 + 1.2 - 0.4, 1e-12);
}

TEST_F(Geometry, MissingCaseLengthStillDerivesVolumesAndTravel) {
  state.load.case_length_in = 0.0;
  state.load.seating_depth_in = 0.415;
  state.estimates.ladich = "of the last run";
  update_cartridge_geometry(state, kGeometryOverallLength, notifier);
  EXPECT_EQ(notifier.text_of("Bsdz"), "<unset>");
  EXPECT_DOUBLE_EQ(state.load.effective_case_capacity_grains, 48.180);
  // 24 in barrel less no case length plus 0.415 in of seating depth.
  EXPECT_NEAR(state.load.bullet_travel_in, 24.415, 1e-12);
  // The loading density beside the results stays the last run's.
  EXPECT_EQ(state.estimates.ladich, "of the last run");
  EXPECT_EQ(notifier.text_of("ladich"), "<unset>");
}

TEST_F(Geometry, FillRatioFromShownValues) {
  state.load.effective_case_capacity_grains = 3.5 * 0.998 * 15.432358353;
  state.load.charge_mass_grains = 3.0 * 15.432358353;
  state.load.powder_bulk_density = 0.9;
  show_fill_ratio(state, notifier);
  // 3 g of charge over 3.5 cm³ x 0.9 bulk density = 95.2 %.
  EXPECT_EQ(state.charge_window.fill_text, "95.2");
  EXPECT_FALSE(state.charge_window.fill_read_only);

  state.load.powder_bulk_density = 0.0;
  show_fill_ratio(state, notifier);
  // Without a bulk density the ratio cannot be formed, so the box shows question marks and is made
  // read-only.
  EXPECT_EQ(state.charge_window.fill_text, "?????");
  EXPECT_TRUE(state.charge_window.fill_read_only);
}

TEST_F(Geometry, StartingLoadIsConsistent) {
  EngineState fresh;
  set_starting_load(fresh, notifier);
  const CurrentLoad& l = fresh.load;
  // The starting load's case, bullet and overall lengths give its seating depth; the travel
  // follows from its 24 in barrel.
  EXPECT_NEAR(l.seating_depth_in, 2.618 + 1.344 - 3.32, 1e-12);
  EXPECT_NEAR(l.bullet_travel_in, 24.0 - 2.618 + l.seating_depth_in, 1e-12);
  EXPECT_GT(l.effective_case_capacity_grains, 79.0);
  EXPECT_LT(l.effective_case_capacity_grains, 81.0);
}

}  // namespace
}  // namespace dravenhol::test
