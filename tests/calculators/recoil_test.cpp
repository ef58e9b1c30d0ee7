#include "calculators/recoil.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/format.h"

namespace dravenhol {
namespace {

// The shot of the worked example: 4.83e-5 m² bore, 380 MPa peak, 850 m/s and
// 60 MPa at the muzzle, 3.0 g of charge, a 9.72 g bullet, 0.56 m of travel.
RecoilShot example_shot() {
  RecoilShot s;
  s.bore_area_m2 = 4.83e-5;
  s.peak_pressure_pa = 380e6;
  s.muzzle_velocity_mps = 850.0;
  s.muzzle_pressure_pa = 60e6;
  s.charge_mass_kg = 0.003;
  s.bullet_mass_kg = 0.00972;
  s.bullet_travel_m = 0.56;
  return s;
}

// Rounded to three significant digits, as the example gives them.
std::string three_digits(const std::string& text) {
  const double v = read_leading_number(text);
  const double scale = std::pow(10.0, 2 - std::floor(std::log10(std::fabs(v))));
  return format_number(std::round(v * scale) / scale, "0.0##");
}

TEST(Recoil, TheWorkedExampleGivesItsValues) {
  const RecoilTexts t = compute_recoil(example_shot(), {0.5, 0.5, 4.0}, recoil_units(false));
  const std::pair<const std::string*, const char*> expected[] = {
      {&t.peak_force, "18.4"},    {&t.mount_load, "2.29"},    {&t.exit_momentum, "9.54"},
      {&t.muzzle_gas_force, "2.51"}, {&t.exit_velocity, "2.38"}, {&t.exit_travel, "1.57"},
      {&t.exit_energy, "11.4"},   {&t.total_impulse, "12.2"}, {&t.after_impulse, "2.62"},
      {&t.after_velocity, "3.04"}, {&t.after_energy, "18.5"}, {&t.outflow_time, "2.09"},
      {&t.after_travel, "7.56"},
  };
  for (const auto& [text, value] : expected) EXPECT_EQ(three_digits(*text), value) << *text;
  // The after-effect impulse is the difference of the two impulses as shown.
  EXPECT_EQ(t.after_impulse, format_number(read_leading_number(t.total_impulse) - read_leading_number(t.exit_momentum), "0.00"));
}

TEST(Recoil, ImperialUnitsShowWholePoundsForceAndInches) {
  const RecoilTexts metric = compute_recoil(example_shot(), {0.5, 0.5, 4.0}, recoil_units(false));
  const RecoilTexts t = compute_recoil(example_shot(), {0.5, 0.5, 4.0}, recoil_units(true));
  EXPECT_EQ(t.peak_force, format_number(read_leading_number(format_number(18.354, "0.000")) * 224.808, "0"));
  EXPECT_EQ(t.peak_force.find('.'), std::string::npos);
  EXPECT_EQ(t.exit_travel, format_number(read_leading_number(metric.exit_travel) / 25.4, "0.000"));
  EXPECT_EQ(t.outflow_time, metric.outflow_time);  // milliseconds in both systems
  const auto unit = [](std::string_view name, int system) { return std::string(name) + std::to_string(system); };
  EXPECT_EQ(recoil_unit_labels(true, unit).force, "unit_force1");
  EXPECT_EQ(recoil_unit_labels(false, unit).mass, "unit_mass0");
}

TEST(Recoil, ValuesWithoutTheirDivisorAreBlankNotStale) {
  // No weapon mass: the mount load divides by it.
  RecoilTexts t = compute_recoil(example_shot(), {0.5, 0.5, 0.0}, recoil_units(false));
  EXPECT_EQ(t.mount_load, "");
  EXPECT_FALSE(t.peak_force.empty());
  // The bullet stopped in the bore: no after-effect factor and nothing that uses it.
  RecoilShot stuck = example_shot();
  stuck.muzzle_velocity_mps = 0.0;
  t = compute_recoil(stuck, {0.5, 0.5, 4.0}, recoil_units(false));
  for (const std::string* s : {&t.total_impulse, &t.after_impulse, &t.after_velocity, &t.after_energy, &t.outflow_time,
                               &t.after_travel}) {
    EXPECT_EQ(*s, "");
  }
  EXPECT_EQ(t.exit_momentum, "0.00");
  // Nothing at all moves: every quotient is blank, none is "nan".
  t = compute_recoil(RecoilShot{}, {0.0, 0.0, 0.0}, recoil_units(false));
  for (const std::string* s : {&t.mount_load, &t.exit_velocity, &t.exit_travel, &t.outflow_time}) {
    EXPECT_EQ(*s, "");
  }
}

TEST(Recoil, MassBoxesKeepTheWeaponHeavierThanScopeAndBullet) {
  EXPECT_EQ(clamp_carried_fraction_text("1.5"), "1");
  EXPECT_EQ(clamp_carried_fraction_text("-0.2"), "0");
  EXPECT_EQ(clamp_carried_fraction_text("0.7"), std::nullopt);

  // A scope of 5 kg on a 4 kg weapon pushes the weapon box up to 5.05.
  MassEdit e = scope_mass_edited(5.0, 4.0, 4.0, 0.00972, 1.0);
  EXPECT_EQ(e.other_box, "5.05");
  // A light scope too, as the mass boxes show masses: a 0 before the point.
  EXPECT_EQ(scope_mass_edited(0.5, 0.4, 0.4, 0.00972, 1.0).other_box, "0.505");
  EXPECT_EQ(scope_mass_edited(1.0, 0.8, 0.4, 0.00972, 2.2046).other_box, "1.01");
  EXPECT_FALSE(e.recompute);
  // A weapon of 0.3 kg under a 0.5 kg scope sets the scope box to 0.
  e = gun_mass_edited(0.3, 0.5, 0.00972, 1.0);
  EXPECT_EQ(e.other_box, "0");
  EXPECT_FALSE(e.gun_mass_kg);
  // A weapon above the scope is taken in kilograms from the shown pounds.
  e = gun_mass_edited(8.8184, 1.0, 0.00972, 2.2046);
  ASSERT_TRUE(e.gun_mass_kg);
  EXPECT_NEAR(*e.gun_mass_kg, 4.0, 1e-9);
  EXPECT_TRUE(e.recompute);
  // Not heavier than 0.98 x the bullet: not taken.
  EXPECT_FALSE(gun_mass_edited(0.009, 0.0, 0.00972, 1.0).gun_mass_kg);
  // A scope below the weapon is taken, and the weapon box with it.
  e = scope_mass_edited(0.7, 4.5, 4.0, 0.00972, 1.0);
  EXPECT_EQ(e.scope_mass_kg, 0.7);
  EXPECT_EQ(e.gun_mass_kg, 4.5);
  EXPECT_TRUE(e.recompute);
}

}  // namespace
}  // namespace dravenhol
