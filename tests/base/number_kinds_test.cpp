/*
 * Tests that each NumberKind has one display mask and that pressure_kind picks a pressure kind
 * from the unit choice. Every case is formatted both by format_kind and by format_number with
 * number_mask of the kind, so the two paths must agree.
 */
#include "base/number_kinds.h"

#include <gtest/gtest.h>

#include <string>

#include "base/format.h"

namespace dravenhol {
namespace {

TEST(NumberKinds, EachKindHasOneFormWithALeadingZeroAndNoPaddedZeros) {
  struct Case {
    NumberKind kind;
    double value;
    const char* text;
  };
  // Some masks end in optional places: 0.0324 g shows 0.032, 807.72 m/s shows 807.7 but 808 shows
  // no point, and 73.125 grains rounds to 73.13 while 180 keeps 180.0.
  const Case cases[] = {
      {NumberKind::length_in, 0.308, "0.308"},
      {NumberKind::length_in, 0.264, "0.264"},
      {NumberKind::length_in, 3.32, "3.320"},
      {NumberKind::length_mm, 54.83, "54.83"},
      {NumberKind::length_mm, 7.8232, "7.82"},
      {NumberKind::long_length_in, 24.0, "24.0"},
      {NumberKind::long_length_in, 22.0236, "22.024"},
      {NumberKind::long_length_mm, 609.6, "609.6"},
      {NumberKind::long_length_mm, 559.4094, "559.41"},
      {NumberKind::area_in2, 0.0733462, "0.073346"},
      {NumberKind::area_mm2, 47.32, "47.32"},
      {NumberKind::area_mm2, 0.5, "0.50"},
      {NumberKind::mass_grains, 180.0, "180.0"},
      {NumberKind::mass_grains, 73.125, "73.13"},
      {NumberKind::mass_grams, 11.6638, "11.664"},
      {NumberKind::mass_grams, 4.73, "4.73"},
      {NumberKind::mass_grams, 0.0324, "0.032"},
      {NumberKind::capacity_grains, 54.83, "54.830"},
      {NumberKind::capacity_cm3, 5.973, "5.973"},
      {NumberKind::pressure_psi, 62366.2, "62366"},
      {NumberKind::pressure_mpa, 430.0, "430.0"},
      {NumberKind::pressure_mpa, 430.125, "430.125"},
      {NumberKind::pressure_bar, 4300.0, "4300.0"},
      {NumberKind::velocity_fps, 2650.0, "2650"},
      {NumberKind::velocity_fps, 0.0, "0"},
      {NumberKind::velocity_mps, 807.72, "807.7"},
      {NumberKind::velocity_mps, 808.0, "808"},
      {NumberKind::velocity_mps, 0.0, "0"},
      {NumberKind::ballistic_coefficient, 0.505, "0.505"},
      {NumberKind::powder_coefficient, 0.388, "0.3880"},
      {NumberKind::fraction, 0.595, "0.595"},
      {NumberKind::density, 1.61, "1.610"},
      {NumberKind::heat, 3935.4, "3935"},
      {NumberKind::percent, 9.54, "9.5"},
      {NumberKind::factor, 0.5, "0.5"},
      {NumberKind::time_ms, 0.05, "0.050"},
      {NumberKind::time_ms, 0.0834567, "0.08346"},
      {NumberKind::angle, 13.46, "13.5"},
      {NumberKind::moa, 0.25, "0.250"},
      {NumberKind::click_shift_in, 0.2617995, "0.2618"},
      {NumberKind::click_shift_cm, 0.665, "0.665"},
      {NumberKind::profile_in, 0.308, "0.3080"},
      {NumberKind::profile_mm, 7.8232, "7.823"},
      {NumberKind::profile_area_in2, 0.0733425, "0.07334"},
      {NumberKind::profile_area_mm2, 47.32, "47.3200"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_kind(c.value, c.kind), c.text) << c.value;
    EXPECT_EQ(format_number(c.value, number_mask(c.kind)), c.text);
  }
}

TEST(NumberKinds, NoMaskDropsTheLeadingZeroOrPadsTheWholePart) {
  // The loop covers every kind only while profile_area_mm2 is the last enumerator. Each mask
  // starts with one 0 and has no # before its point.
  for (int k = 0; k <= static_cast<int>(NumberKind::profile_area_mm2); ++k) {
    const std::string_view mask = number_mask(static_cast<NumberKind>(k));
    EXPECT_EQ(mask.substr(0, 1), "0") << mask;
    EXPECT_NE(mask.substr(0, 2), "00") << mask;
    EXPECT_EQ(mask.substr(0, mask.find('.')).find('#'), std::string_view::npos) << mask;
  }
}

// The first argument picks psi. Otherwise the second argument 1.0 gives MPa and 10.0 gives bar.
TEST(NumberKinds, PressureFollowsTheUnit) {
  EXPECT_EQ(pressure_kind(true, 10.0), NumberKind::pressure_psi);
  EXPECT_EQ(pressure_kind(false, 1.0), NumberKind::pressure_mpa);
  EXPECT_EQ(pressure_kind(false, 10.0), NumberKind::pressure_bar);
}

}  // namespace
}  // namespace dravenhol
