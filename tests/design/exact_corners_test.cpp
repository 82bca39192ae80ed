// Each band against the sixteen corners of its parts (either resistor at either end, Vref at either
// end, the code at c - e and c + e), worked out in exact rational arithmetic.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "design/bands.h"

namespace {

using namespace ledcalc::design;

struct Case {
  const char* name;
  int code;
  const char* vref;
  const char* rUpper;
  const char* rLower;
  double resistorPct, vrefPct, adcLsb;
};

// The texts must parse, since the results are dereferenced unchecked. The exact side reads them
// through fieldNumber too, so a difference between the two comes from the band's arithmetic and
// not from parsing.
Divider dividerOf(const Case& c) {
  return {*fieldNumber(c.rUpper), *fieldNumber(c.rLower), *fieldNumber(c.vref)};
}

Settings settingsOf(const Case& c) {
  Settings s;
  s[Setting::ResistorTolerance] = c.resistorPct;
  s[Setting::VrefTolerance] = c.vrefPct;
  s[Setting::AdcError] = c.adcLsb;
  return s;
}

struct Extremes {
  mpq_class lowest, highest;
};

Extremes corners(const Case& c) {
  const mpq_class code = c.code, vref = *fieldNumber(c.vref), upper = *fieldNumber(c.rUpper),
                  lower = *fieldNumber(c.rLower);
  // A double converts to mpq_class without rounding, so 0.1 enters as the very binary value that
  // the settings receive.
  const mpq_class r = mpq_class(c.resistorPct) / 100, v = mpq_class(c.vrefPct) / 100,
                  e = mpq_class(c.adcLsb);
  bool first = true;
  Extremes x;
  // The voltage rises with the reading, Vref and the upper resistor and falls with the lower one,
  // so its extremes lie at corners and no inner point needs trying.
  for (const int sc : {-1, 1})
    for (const int sv : {-1, 1})
      for (const int su : {-1, 1})
        for (const int sl : {-1, 1}) {
          // Code 1 with an error of 2.5 gives -1.5, raised to 0, and 3.5. The top is not cut: 1023
          // with an error of 1 gives 1024.
          mpq_class reading = code + sc * e;
          if (reading < 0) reading = 0;  // an ADC reads no code below 0
          const mpq_class ru = upper * (1 + su * r), rl = lower * (1 + sl * r);
          const mpq_class u = reading * vref * (1 + sv * v) / 1023 * (ru + rl) / rl;
          // The fields start at 0, so without the flag the lowest would stay 0 for every positive
          // voltage.
          if (first || u < x.lowest) x.lowest = u;
          if (first || u > x.highest) x.highest = u;
          first = false;
        }
  return x;
}

// The double band is the exact value rounded a few times: within a few units in its last place.
void expectNear(double computed, const mpq_class& exact) {
  const double e = exact.get_d();
  // The tolerance is relative, so an exact 0, as for code 0, must be met exactly.
  EXPECT_NEAR(computed, e, std::abs(e) * 1e-14) << "exact " << exact.get_str();
}

class ExactCorners : public ::testing::TestWithParam<Case> {};

TEST_P(ExactCorners, BandIsTheLowestAndHighestCorner) {
  const Case& c = GetParam();
  const auto band = bandOf(c.code, dividerOf(c), settingsOf(c));
  ASSERT_TRUE(band);
  const Extremes x = corners(c);
  expectNear(band->lowest, x.lowest);
  expectNear(band->highest, x.highest);
  EXPECT_LE(band->lowest, band->nominal);
  EXPECT_LE(band->nominal, band->highest);
}

// With an upper resistor of 0 the factor (ru + rl) / rl is 1, so the 10 % tolerance there must not
// widen the band.
INSTANTIATE_TEST_SUITE_P(
    Bands, ExactCorners,
    ::testing::Values(Case{"Defaults", 0x0200, "5", "10", "10", 1, 1, 1},
                      Case{"CodeZeroStaysAtZero", 0x0000, "5", "10", "10", 1, 1, 1},
                      Case{"CodeBelowTheError", 0x0001, "5", "10", "10", 1, 1, 2.5},
                      Case{"Code1023", 0x03FF, "5", "10", "10", 1, 1, 1},
                      Case{"VrefLowest", 0x0155, "0.1", "4.7", "1", 5, 2, 1},
                      Case{"VrefHighest", 0x0155, "5", "4.7", "1", 5, 2, 1},
                      Case{"FractionOfALsb", 0x0123, "2.56", "33", "10", 0.1, 0.5, 0.25},
                      Case{"NoUpperResistor", 0x0123, "2.56", "0", "10", 10, 0.5, 1},
                      Case{"WideTolerances", 0x02AA, "3.3", "2000", "1000", 50, 20, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExactCorners, WithoutTolerancesTheBandIsTheNominalVoltage) {
  const Case c{"", 0x0200, "5", "10", "10", 0, 0, 0};
  const auto band = bandOf(c.code, dividerOf(c), settingsOf(c));
  ASSERT_TRUE(band);
  // Compared without tolerance: zero settings must leave the very same double at both ends.
  EXPECT_EQ(band->lowest, band->nominal);
  EXPECT_EQ(band->highest, band->nominal);
  expectNear(band->nominal, corners(c).lowest);
}

}  // namespace
