// The burning function's arithmetic: the 41 points, the checks of a
// recomputation, the drags of the plot and what the charge window is handed.
#include <gtest/gtest.h>

#include <cmath>

#include "editors/burning_function_model.h"
#include "engine/current_load.h"

namespace dravenhol {
namespace {

// The starting load's powder.
constexpr BurningCoefficients kStartingPowder{0.595, 1.4217, 0.388, 2.1342};

// gtest evaluates the streamed message only when the expectation fails, so *refusal is read only
// when it holds a value.
BurningModel computed(const BurningCoefficients& c) {
  BurningModel m;
  const auto refusal = recompute_burning_model(m, coefficient_texts(c));
  EXPECT_FALSE(refusal.has_value()) << *refusal;
  return m;
}

TEST(BurningCurve, StartingPowderHasItsFortyOnePoints) {
  // Point i sits at z = 0.025 i, and the first part is used while z < z1.
  const BurningCurve curve = compute_burning_curve(kStartingPowder);
  // Hand values: the first part up to z1 = 0.595, the second from z = 0.6.
  EXPECT_DOUBLE_EQ(curve.values[0], 0.388);
  EXPECT_NEAR(curve.values[20], 0.5075019235, 1e-9);  // z = 0.5
  EXPECT_NEAR(curve.values[23], 0.5230777502, 1e-9);  // z = 0.575, last of the first part
  EXPECT_NEAR(curve.values[24], 0.5237171994, 1e-9);  // z = 0.6
  EXPECT_DOUBLE_EQ(curve.values[40], 0.0);
  // rate_at_z1 is the second part's value at z1: 0.388 × 2.1342 × sqrt(0.405) ≈ 0.52698, slightly
  // below the first part's 0.52715 there.
  EXPECT_NEAR(curve.rate_at_z1, 0.5269802665, 1e-9);
  // Point 24 is the largest of the 41 values here, since the first part rises up to point 23 and
  // the second part falls from point 24.
  EXPECT_NEAR(curve.rate_axis_max, 1.3 * 0.5237171994, 1e-9);
  for (int i = 0; i < kBurningCurvePoints; ++i) {
    const double z = 0.025 * i;
    const double expected = z < 0.595 ? 0.388 * std::sqrt(1.0 + 1.4217 * z) : 0.388 * 2.1342 * std::sqrt(1.0 - z);
    EXPECT_NEAR(curve.values[static_cast<std::size_t>(i)], expected, 1e-12) << "point " << i;
  }
}

TEST(BurningCurve, LimitOfOneLeavesOnlyTheLastPointToTheSecondPart) {
  // With z1 = 1 and b = 0, points 0 to 39 lie on the first part, and both point 40 and the rate at
  // z1 come out as 0.
  const BurningCurve curve = compute_burning_curve({1.0, 0.5, 2.0, 0.0});
  EXPECT_NEAR(curve.values[39], 2.0 * std::sqrt(1.0 + 0.5 * 0.975), 1e-12);
  EXPECT_DOUBLE_EQ(curve.values[40], 0.0);
  EXPECT_DOUBLE_EQ(curve.rate_at_z1, 0.0);
}

TEST(BurningCurve, FactorOfExactlyOneStandsForProgressivityMinusOne) {
  // A b of exactly 1 replaces a0 0.3 with -0.99999 and sets b to 1.0001.
  const BurningCurve curve = compute_burning_curve({0.5, 0.3, 1.0, 1.0});
  EXPECT_DOUBLE_EQ(curve.coefficients.a0, -0.99999);
  EXPECT_DOUBLE_EQ(curve.coefficients.b, 1.0001);
  // The load takes no a0 below -0.99: the editor refuses such a curve and
  // keeps the one it had.
  BurningModel m = computed(kStartingPowder);
  const auto before = m.curve_values;
  EXPECT_EQ(recompute_burning_model(m, {"0.500", "0.3000", "1.0000", "1.0000"}), kRefuseOutOfRange);
  EXPECT_EQ(m.curve_values, before);
  EXPECT_FALSE(m.curve_ready);
}

TEST(BurningCurve, FactorBFollowsProgressivityAndLimit) {
  // b = sqrt(1 + a0 z1)/sqrt(1 - z1), and z1 = 1 gives b = 0.
  EXPECT_NEAR(derive_factor_b(0.5, 1.0).b, std::sqrt(1.5) / std::sqrt(0.5), 1e-12);
  EXPECT_DOUBLE_EQ(derive_factor_b(1.0, 1.0).b, 0.0);
  // An a0 below -0.99 is raised to -0.99, which a0_changed reports, and b comes back as 1.001.
  const DerivedFactorB low = derive_factor_b(0.5, -1.2);
  EXPECT_TRUE(low.a0_changed);
  EXPECT_DOUBLE_EQ(low.a0, -0.99);
  EXPECT_DOUBLE_EQ(low.b, 1.001);
}

struct BoxCase {
  const char* what;
  CoefficientTexts shown;  // z1, a0, Ba, b
  std::optional<int> refusal;
};

TEST(BurningRecompute, ChecksEveryBoxAgainstItsOwnRange) {
  // Worked: 1 + a0 z1 is 1 - 1.5 × 0.9 = -0.35 in the negative case and 1 - 2 × 0.5 = 0 in the
  // zero case. The text "abc" reads as a0 = 0, which passes every check.
  const BoxCase cases[] = {
      {"valid", {"0.595", "1.4217", "0.3880", "2.1342"}, std::nullopt},
      {"Ba zero", {"0.500", "0.0000", "0", "1.4142"}, kRefuseBaNotPositive},
      {"Ba negative", {"0.500", "0.0000", "-0.5", "1.4142"}, kRefuseBaNotPositive},
      // a0 x z1 = -1.35 once passed; the first part has no value before z1 then.
      {"1 + a0 z1 negative", {"0.900", "-1.5000", "0.3880", "1.0000"}, kRefuseA0TimesZ1},
      {"1 + a0 z1 zero", {"0.500", "-2.0000", "0.3880", "0.0000"}, kRefuseA0TimesZ1},
      {"z1 above one", {"1.200", "0.5000", "0.3880", "0.0000"}, kRefuseZ1OutsideUnit},
      {"a0 below its box", {"0.500", "-0.9950", "0.3880", "0.1000"}, kRefuseOutOfRange},
      {"Ba above its box", {"0.500", "0.5000", "1000.5", "1.7321"}, kRefuseOutOfRange},
      {"z1 below its box", {"0.005", "0.5000", "0.3880", "1.0038"}, kRefuseOutOfRange},
      {"z1 zero from the list", {"0.000", "0.5000", "0.3880", "1.0000"}, kRefuseOutOfRange},
      {"b negative", {"0.500", "0.5000", "0.3880", "-1"}, kRefuseOutOfRange},
      {"not a number", {"0.500", "abc", "0.3880", "1.4142"}, std::nullopt},  // reads as 0, as a box does
  };
  for (const BoxCase& c : cases) {
    EXPECT_EQ(check_coefficient_texts(c.shown), c.refusal) << c.what;
  }
}

TEST(BurningRecompute, RefusalKeepsTheCurveAndSuccessKeepsNothingOfTheOldOne) {
  BurningModel m = computed(kStartingPowder);
  const auto before = m.curve_values;
  // A refusal clears curve_ready but leaves the previous curve values in place.
  EXPECT_EQ(recompute_burning_model(m, {"0.500", "0.5000", "0", "1.7321"}), kRefuseBaNotPositive);
  EXPECT_FALSE(m.curve_ready);
  EXPECT_EQ(m.curve_values, before);

  const BurningCoefficients other{0.8, -0.5, 1.2, 1.1180};
  m = computed(other);
  EXPECT_TRUE(m.curve_ready);
  EXPECT_EQ(m.curve_values, compute_burning_curve(other).values);
  // After a successful recompute the support points take Ba as y1, z1 as x2 and the rate at z1 as
  // y2.
  EXPECT_DOUBLE_EQ(m.support.y1, 1.2);
  EXPECT_DOUBLE_EQ(m.support.x2, 0.8);
  EXPECT_DOUBLE_EQ(m.support.y2, m.rate_at_z1);
}

TEST(BurningDrag, LeftDragInTheFirstPartMovesTheWholeFirstPart) {
  BurningModel m = computed({0.5, 1.0, 1.0, std::sqrt(1.5 / 0.5)});
  const double at_z1 = m.rate_at_z1;
  // A drag at z = 0.2, well inside the first part, sets Ba to the dragged rate. The rate at z1
  // rises by the same 0.3, and z1 stays where it was.
  ASSERT_TRUE(drag_rate(m, 1.3, 0.2));
  EXPECT_NEAR(m.coefficients.ba, 1.3, 1e-12);
  EXPECT_NEAR(m.rate_at_z1, at_z1 + 0.3, 1e-9);
  EXPECT_DOUBLE_EQ(m.coefficients.z1, 0.5);
}

TEST(BurningDrag, LeftDragNearTheLimitMovesOnlyThePointAtIt) {
  BurningModel m = computed({0.5, 1.0, 1.0, std::sqrt(1.5 / 0.5)});
  // At z = 0.48, close to z1 = 0.5, Ba stays and a0 is solved so that Ba sqrt(1 + 0.5 a0) = 1.5,
  // giving a0 = (2.25 - 1)/0.5 = 2.5.
  ASSERT_TRUE(drag_rate(m, 1.5, 0.48));
  EXPECT_NEAR(m.coefficients.ba, 1.0, 1e-12);
  EXPECT_NEAR(m.rate_at_z1, 1.5, 1e-9);
  EXPECT_NEAR(m.coefficients.a0, (1.5 * 1.5 - 1.0) / 0.5, 1e-9);
}

TEST(BurningDrag, RightDragMovesTheLimitWithinItsEdges) {
  BurningModel m = computed({0.5, 1.0, 1.0, std::sqrt(1.5 / 0.5)});
  // A drag to 1.4 stops at 0.999999, and a drag to -0.2 stops at 0.01, where b is recomputed so
  // the two parts still meet.
  ASSERT_TRUE(drag_limit_z1(m, 1.4));
  EXPECT_DOUBLE_EQ(m.coefficients.z1, 0.999999);
  EXPECT_NEAR(m.coefficients.ba, 1.0, 1e-4);
  EXPECT_NEAR(m.coefficients.a0, 1.0, 1e-3);
  ASSERT_TRUE(drag_limit_z1(m, -0.2));
  EXPECT_DOUBLE_EQ(m.coefficients.z1, 0.01);
  EXPECT_NEAR(m.coefficients.b, std::sqrt((1.0 + m.coefficients.a0 * 0.01) / 0.99), 1e-12);
}

TEST(BurningDrag, ARefusedFitLeavesTheModel) {
  BurningModel m = computed({0.5, 1.0, 1.0, std::sqrt(1.5 / 0.5)});
  const BurningModel before = m;
  // The point at z1 pulled to nearly nothing: a0 below the load's limit.
  EXPECT_FALSE(drag_rate(m, 0.05, 0.48));
  EXPECT_EQ(m.curve_values, before.curve_values);
  EXPECT_DOUBLE_EQ(m.coefficients.a0, before.coefficients.a0);
}

// A load named `name` whose powder values are none of the model's.
CurrentLoad other_powder(const char* name) {
  // All other powder fields keep their defaults, so every value the model shows differs from this
  // load's.
  CurrentLoad load;
  load.powder_name = name;
  return load;
}

// The starting load's powder as the records hold it, with more decimals than
// the boxes show.
CurrentLoad starting_powder() {
  CurrentLoad load;
  load.powder_name = "DH-R 388";
  load.powder_grain_split_limit = 0.595;
  load.powder_second_coefficient = 2.134213;
  load.powder_burning_coefficient = 0.38804;
  load.powder_progressivity = 1.4217;
  load.powder_heat_kj_per_kg = 3935.3;
  load.powder_kappa = 1.231;
  load.powder_density = 1.6104;
  load.powder_bulk_density = 0.93;
  return load;
}

TEST(BurningHandOver, MarksThePowderOnceAndWritesTheBoxes) {
  const BurningModel m = computed(kStartingPowder);
  const ThermochemicalTexts values{"3935", "1.2310", "1.610", "0.930"};
  const std::pair<const char*, const char*> names[] = {
      {"N140", "N140 ?"}, {"N140 ?", nullptr}, {"?", nullptr}, {"", " ?"}, {"A?B", nullptr}};
  for (const auto& [name, marked] : names) {
    const auto h = hand_over(m, other_powder(name), values);
    ASSERT_TRUE(h);
    const bool has_name = h->boxes.front().first == "PulvDat";
    EXPECT_EQ(has_name, marked != nullptr) << name;
    if (marked) {
      EXPECT_EQ(h->boxes.front().second, marked);
    }
  }
  const auto h = hand_over(m, other_powder("N140 ?"), values);
  // This fixes the order of the boxes. The bulk density is returned as a number rather than as a
  // box.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Limz1", "0.595"}, {"Ba1", "2.1342"}, {"Ba0", "0.3880"}, {"PDko", "1.4217"},
      {"Exw", "3935"},    {"Kap", "1.2310"}, {"Pdens", "1.610"}};
  EXPECT_EQ(h->boxes, expected);
  EXPECT_EQ(h->bulk_density, 0.93);
}

// The powder as the boxes show it hands nothing over: no value is rounded into
// the load and the name keeps no mark. A changed value goes alone, with the mark.
TEST(BurningHandOver, OnlyAValueThatDiffersFromTheLoadsIsHandedOver) {
  const BurningModel m = computed(kStartingPowder);
  const ThermochemicalTexts shown{"3935", "1.2310", "1.610", "0.930"};
  // Each shown text matches the load's value at the shown precision (2.134213 shows as 2.1342), so
  // nothing is handed over.
  const auto unchanged = hand_over(m, starting_powder(), shown);
  ASSERT_TRUE(unchanged);
  EXPECT_TRUE(unchanged->boxes.empty());
  EXPECT_FALSE(unchanged->bulk_density);

  const auto faster = hand_over(computed({0.595, 1.4217, 0.412, 2.1342}), starting_powder(), shown);
  ASSERT_TRUE(faster);
  const std::vector<std::pair<std::string, std::string>> ba_alone = {{"PulvDat", "DH-R 388 ?"}, {"Ba0", "0.4120"}};
  EXPECT_EQ(faster->boxes, ba_alone);

  ThermochemicalTexts denser = shown;
  denser.bulk_density = "0.950";
  // A change to the bulk density alone still marks the name.
  const auto bulk = hand_over(m, starting_powder(), denser);
  ASSERT_TRUE(bulk);
  const std::vector<std::pair<std::string, std::string>> name_alone = {{"PulvDat", "DH-R 388 ?"}};
  EXPECT_EQ(bulk->boxes, name_alone);
  EXPECT_EQ(bulk->bulk_density, 0.95);
}

TEST(BurningHandOver, NoThermochemicalValueOutsideItsBoxReachesTheLoad) {
  const BurningModel m = computed(kStartingPowder);
  const ThermochemicalTexts good{"3935", "1.2310", "1.610", "0.930"};
  ASSERT_TRUE(hand_over(m, other_powder("N140"), good).has_value());
  // Each box at its limits passes, just beyond them is refused; cp/cv has the
  // range the calculation takes.
  const struct {
    std::string ThermochemicalTexts::*field;
    const char* text;
    bool passes;
  } cases[] = {{&ThermochemicalTexts::heat, "100", true},     {&ThermochemicalTexts::heat, "99.9", false},
               {&ThermochemicalTexts::heat, "10000", true},   {&ThermochemicalTexts::heat, "12000", false},
               {&ThermochemicalTexts::kappa, "1.001", true},  {&ThermochemicalTexts::kappa, "1.999", true},
               {&ThermochemicalTexts::kappa, "0.05", false},  {&ThermochemicalTexts::kappa, "2.5", false},
               {&ThermochemicalTexts::density, "0.1", true},  {&ThermochemicalTexts::density, "0.05", false},
               {&ThermochemicalTexts::density, "", false},    {&ThermochemicalTexts::bulk_density, "0", true},
               {&ThermochemicalTexts::bulk_density, "10.5", false}};
  for (const auto& c : cases) {
    ThermochemicalTexts values = good;
    // The pointer to member replaces a single field of the good texts.
    values.*c.field = c.text;
    EXPECT_EQ(hand_over(m, other_powder("N140"), values).has_value(), c.passes) << c.text;
    // check_thermochemical_texts returns a refusal exactly when hand_over refuses.
    EXPECT_EQ(check_thermochemical_texts(values).has_value(), !c.passes) << c.text;
  }
}

TEST(BurningHandOver, AnInvalidModelIsNeverHandedOver) {
  BurningModel m = computed(kStartingPowder);
  m.coefficients.a0 = -0.995;  // as a fit may give; the load refuses it
  EXPECT_FALSE(hand_over(m, other_powder("N140"), {}).has_value());
  m.coefficients = {0.5, 1.0, std::nan(""), 1.0};
  EXPECT_FALSE(hand_over(m, other_powder("N140"), {}).has_value());
}

}  // namespace
}  // namespace dravenhol
