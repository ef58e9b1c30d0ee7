/*
 * Tests the pure helpers behind the charge window. They cover the second form-function
 * coefficient, the changed-powder mark, start pressure conversion and its settle rule, the box's
 * upper limit, the charge for a fill ratio, the powder temperature question with its strict answer
 * reading, the temperature-scaled burning-rate coefficient and the temperature note in the powder
 * name. Each test feeds literal inputs and checks the returned value or optional against worked
 * numbers.
 */
#include "input/charge_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/pressure_boxes.h"

namespace dravenhol::test {
namespace {

// A UTF-8 degree sign after a blank, followed by the unit letter, as the helpers write it.
const std::string kDegC = " \xC2\xB0" "C";
const std::string kDegF = " \xC2\xB0" "F";

TEST(ChargeSecondCoefficient, FollowsTheFormFunctionAndItsEdges) {
  struct Case {
    double z1, a0, b;
    bool raised;
  };
  // The unraised cases match √(1 + a0·z1) / √(1 − z1), e.g. 0.75 and 4 give √4 / √0.25 = 4. A z1
  // of 1 or more gives 0.
  const Case cases[] = {
      {1.0, 1.4217, 0.0, false},   // no second phase
      {1.3, 0.2, 0.0, false},      // above 1 as well
      {0.5, 0.0, std::sqrt(2.0), false},
      {0.75, 4.0, 4.0, false},     // sqrt(4) / sqrt(0.25)
      {0.5, -1.5, 1.001, true},    // a0 below -1 is raised to -0.99
      {0.5, -1.0, 1.001, true},    // and so is -1 itself
      {0.5, -0.99, std::sqrt(0.505 / 0.5), false},
  };
  for (const Case& c : cases) {
    const auto result = second_coefficient(c.z1, c.a0);
    ASSERT_TRUE(result.has_value()) << c.z1 << " " << c.a0;
    EXPECT_NEAR(result->b, c.b, 1e-12) << c.z1 << " " << c.a0;
    EXPECT_EQ(result->raised_progressivity.has_value(), c.raised) << c.z1 << " " << c.a0;
    // A raised case also reports the progressivity it used, −0.99.
    if (c.raised) {
      EXPECT_DOUBLE_EQ(*result->raised_progressivity, -0.99);
    }
  }
  // A z1 far outside its range gives no root: b stays as it was.
  EXPECT_FALSE(second_coefficient(-0.5, 10000.0).has_value());
}

TEST(ChargePowderMark, IsAppendedOnce) {
  // The mark is appended as " ?". A name that already contains a "?" anywhere, including "Mix?A",
  // gets no second mark.
  EXPECT_EQ(powder_name_marked_changed("DH-R 388").value_or("-"), "DH-R 388 ?");
  EXPECT_FALSE(powder_name_marked_changed("DH-R 388 ?").has_value());
  EXPECT_FALSE(powder_name_marked_changed("DH-R 388 ?, temperature 31 \xC2\xB0" "C").has_value());
  EXPECT_FALSE(powder_name_marked_changed("Mix?A").has_value());
}

TEST(ChargeStartPressure, BoxUnitsAndTheOneMegapascalThreshold) {
  // A psi box value is multiplied by 6894.76. With a divisor of 10, a bar box reads 250 / 10 = 25
  // MPa; with a divisor of 1 the box holds MPa.
  EXPECT_DOUBLE_EQ(start_pressure_from_box(3626.0, true, 10.0), 3626.0 * 6894.76);
  EXPECT_DOUBLE_EQ(start_pressure_from_box(250.0, false, 10.0), 25e6);  // bar
  EXPECT_DOUBLE_EQ(start_pressure_from_box(25.0, false, 1.0), 25e6);    // MPa

  struct Case {
    double typed_pa, kept_pa;
    bool on;
  };
  // A positive value below 1 MPa becomes 0 and off. From 1 MPa the value is kept and on. Zero and
  // negative values stay as typed but off.
  const Case cases[] = {{500000.0, 0.0, false}, {999999.0, 0.0, false}, {1e6, 1e6, true}, {25e6, 25e6, true},
                       {0.0, 0.0, false},       {-1e5, -1e5, false}};  // a negative one stays for the check to refuse
  for (const Case& c : cases) {
    const StartPressureSetting s = settle_start_pressure(c.typed_pa);
    EXPECT_DOUBLE_EQ(s.pressure_pa, c.kept_pa) << c.typed_pa;
    EXPECT_EQ(s.on, c.on) << c.typed_pa;
  }
}

TEST(ChargeStartPressure, UpperLimitIsTheReachablePressureAsTheBoxShowsIt) {
  // 25e6 / 6894.76 = 3625.94 psi, shown as the whole number 3626.
  EXPECT_FLOAT_EQ(start_pressure_upper_limit(25e6, true, 10.0), 3626.0f);  // 3625.94 psi
  EXPECT_FLOAT_EQ(start_pressure_upper_limit(25.04e6, false, 10.0), 250.4f);
  EXPECT_FLOAT_EQ(start_pressure_upper_limit(25.04e6, false, 1.0), 25.04f);  // MPa with up to three decimals
  EXPECT_FLOAT_EQ(start_pressure_upper_limit(25.0456e6, false, 1.0), 25.046f);
  // A negative, infinite or NaN reachable pressure gives a limit of 0.
  EXPECT_FLOAT_EQ(start_pressure_upper_limit(-3e6, false, 10.0), 0.0f);
  EXPECT_FLOAT_EQ(start_pressure_upper_limit(std::numeric_limits<double>::infinity(), true, 10.0), 0.0f);
  EXPECT_FLOAT_EQ(start_pressure_upper_limit(std::nan(""), false, 10.0), 0.0f);
}

TEST(ChargeFillRatio, TypedRatioGivesTheChargeInBothUnits) {
  // 50 % of 3.5 cm³ at 0.9 g/cm³: 1.575 g, 24.306 grains.
  const auto charge = charge_for_fill_ratio(50.0, 0.9, 3.5);
  ASSERT_TRUE(charge.has_value());
  EXPECT_EQ(charge->grams, "1.575");
  EXPECT_EQ(charge->grains, "24.31");
  // With a bulk density of zero, no charge is derived at all.
  EXPECT_FALSE(charge_for_fill_ratio(50.0, 0.0, 3.5).has_value());
  // A ratio whose charge no charge box takes leaves them empty, never negative.
  for (const double fill : {0.0, -5.0, 1e9}) {
    const auto none = charge_for_fill_ratio(fill, 0.9, 3.5);
    ASSERT_TRUE(none.has_value()) << fill;
    EXPECT_EQ(none->grams, "") << fill;
    EXPECT_EQ(none->grains, "") << fill;
  }
}

TEST(ChargePowderTemperature, QuestionInTheUnitSystemOfTheProgram) {
  // The current temperature is given in the program's unit. A non-negative default answer is
  // padded with a blank: " 21", but "-5".
  const TemperatureQuestion metric = temperature_question(21, false);
  EXPECT_FALSE(metric.fahrenheit);
  EXPECT_EQ(metric.current, 21);
  EXPECT_EQ(metric.default_answer, " 21");
  EXPECT_EQ(temperature_prompt(metric, "From ", " to "), "From -40" + kDegC + " to +50" + kDegC);

  const TemperatureQuestion imperial = temperature_question(21, true);
  EXPECT_TRUE(imperial.fahrenheit);
  EXPECT_EQ(imperial.current, 70);  // 69.8 °F
  EXPECT_EQ(imperial.default_answer, " 70");
  // The accepted range is −40 to +50 °C, or −40 to +122 °F.
  EXPECT_EQ(temperature_prompt(imperial, "", " to "), "-40" + kDegF + " to +122" + kDegF);
  EXPECT_EQ(temperature_question(-5, false).default_answer, "-5");
}

TEST(ChargePowderTemperature, AnswersAreReadStrictly) {
  const TemperatureQuestion c = temperature_question(21, false);
  const TemperatureQuestion f = temperature_question(21, true);
  using K = TemperatureAnswerKind;
  struct Case {
    const TemperatureQuestion* question;
    const char* answer;
    K kind;
    int celsius;
  };
  // Blanks, a plus sign and a comma decimal are accepted, and halves round to the even integer.
  // The range is checked on the typed value, so 50.4 is refused. Fahrenheit answers are converted:
  // 60 °F ≈ 15.6 °C gives 16.
  const Case cases[] = {
      {&c, "31", K::accepted, 31},    {&c, " -5 ", K::accepted, -5},  {&c, "+25", K::accepted, 25},
      {&c, "0", K::accepted, 0},      {&c, "50", K::accepted, 50},    {&c, "-40", K::accepted, -40},
      {&c, "2,5", K::accepted, 2},    {&c, "3.5", K::accepted, 4},    // halves to the even number
      {&c, "", K::cancelled, 0},      {&c, "   ", K::cancelled, 0},
      {&c, "60", K::ask_again, 0},    {&c, "50.4", K::ask_again, 0},  {&c, "-41", K::ask_again, 0},
      {&c, "abc", K::ask_again, 0},   // never taken as 0 degrees
      {&c, "21abc", K::ask_again, 0}, {&c, ".", K::ask_again, 0},     {&c, "1.2.3", K::ask_again, 0},
      {&f, "70", K::accepted, 21},    {&f, "-40", K::accepted, -40},  {&f, "122", K::accepted, 50},
      {&f, "60", K::accepted, 16},    {&f, "123", K::ask_again, 0},
  };
  for (const Case& k : cases) {
    const TemperatureAnswer a = read_temperature_answer(k.answer, *k.question);
    EXPECT_EQ(a.kind, k.kind) << "'" << k.answer << "'";
    if (k.kind == K::accepted) {
      EXPECT_EQ(a.temperature_c, k.celsius) << "'" << k.answer << "'";
    }
  }
  // The shown text is trimmed and uses a point for the decimal.
  EXPECT_EQ(read_temperature_answer(" 2,5 ", c).shown, "2.5");
}

TEST(ChargePowderTemperature, BurningRateCoefficientScalesWithTheTemperatureStep) {
  // The coefficient rises for a warmer temperature, falls for a cooler one and is returned
  // unchanged for the same temperature.
  EXPECT_NEAR(burning_coefficient_for_temperature(0.388, 21, 31), 0.394718608, 1e-12);
  EXPECT_NEAR(burning_coefficient_for_temperature(0.388, 21, -5), 0.371284191637761, 1e-12);
  EXPECT_DOUBLE_EQ(burning_coefficient_for_temperature(0.388, 21, 21), 0.388);
  // Warmer and back is the same step up and down.
  EXPECT_NEAR(burning_coefficient_for_temperature(burning_coefficient_for_temperature(0.388, 21, 31), 31, 21), 0.388,
              1e-15);
}

TEST(ChargePowderTemperature, NoteKeepsTheNameAndReplacesAnEarlierNote) {
  struct Case {
    const char* name;
    const char* answer;
    std::string expected;
  };
  // The note replaces an earlier temperature note. A name without the mark first gets " ?".
  const Case cases[] = {
      {"DH-R 388", "31", "DH-R 388 ?, temperature 31" + kDegC},
      {"DH-R 388 ?", "31", "DH-R 388 ?, temperature 31" + kDegC},
      {"DH-R 388 ?, temperature 31 \xC2\xB0" "C", "21", "DH-R 388 ?, temperature 21" + kDegC},
      // A "?" that is no mark does not cut the name.
      {"Mix?A", "31", "Mix?A ?, temperature 31" + kDegC},
      {"Mix?A ?, temperature 5 \xC2\xB0" "C", "-5", "Mix?A ?, temperature -5" + kDegC},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(powder_name_with_temperature_note(c.name, "temperature ", c.answer, kDegC), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace dravenhol::test
