// Threshold rules: the twelve values against each rule's formula, their texts, and the rule texts
// refused with the reason given.
#include "design/series.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ledcalc::design;

// Puts threshold rule texts through readSeries and hands the parsed SeriesSpec to seriesValues for
// the twelve numbers and to seriesTexts for their display strings. readSeries and seriesTexts both
// return a variant that can hold a SeriesFault instead of a result, so a rule can be refused at
// either stage. The accepted rules, the number formatting and the refusals each have their own
// table and parameterized test. A row's name becomes part of the test name, so it must be unique
// in its table and use only letters, digits or underscores.
struct RuleCase {
  const char* name;
  const char* spec;
  // A plain function pointer, so the lambdas in the table must not capture anything.
  double (*formula)(int k);          // LED k, 1 to 12
  std::array<const char*, 3> texts;  // LEDs 1, 6 and 12
};

class SeriesRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(SeriesRuleTest, FollowsItsFormula) {
  const auto& c = GetParam();
  const auto spec = readSeries(c.spec);
  // Stops here on a refusal, because the std::get calls below would throw on a variant holding a
  // fault.
  ASSERT_TRUE(std::holds_alternative<SeriesSpec>(spec));
  const auto values = seriesValues(std::get<SeriesSpec>(spec));
  // k counts from 1 as the formulas do, while the array starts at 0. The tolerance is relative
  // above 1 and absolute below it: 2048 may be off by about 2e-9, 0.1 by 1e-12.
  for (int k = 1; k <= kLeds; ++k)
    EXPECT_NEAR(values[k - 1], c.formula(k), 1e-12 * std::max(1.0, std::abs(c.formula(k))))
        << "LED " << k;
  // A fault here makes std::get throw, which fails the test.
  const auto texts =
      std::get<std::array<std::string, kLeds>>(seriesTexts(std::get<SeriesSpec>(spec)));
  EXPECT_EQ(texts[0], c.texts[0]);
  EXPECT_EQ(texts[5], c.texts[1]);
  EXPECT_EQ(texts[11], c.texts[2]);
}

// The expected texts are the formula's values at three decimals. For db:12:6, LED 1 lies 11 steps
// below the top: 12 * 10^-3.3 is about 0.00601, shown as 0.006. In the falling linear rule LED 6
// gives 1.1 - 2.2 * 5 / 11 = 0.1.
INSTANTIATE_TEST_SUITE_P(
    Series, SeriesRuleTest,
    ::testing::Values(
        RuleCase{"LinearRising", "linear:1:12", [](int k) { return double(k); }, {"1", "6", "12"}},
        RuleCase{"LinearFallingThroughZero",
                 "linear:1.1:-1.1",
                 [](int k) { return 1.1 - 2.2 * (k - 1) / 11; },
                 {"1.1", "0.1", "-1.1"}},
        RuleCase{"LinearFlat", "linear:2.5:2.5", [](int) { return 2.5; }, {"2.5", "2.5", "2.5"}},
        RuleCase{"LinearInTheFieldsSyntax",
                 "LINEAR:5 E-1:+5",
                 [](int k) { return 0.5 + 4.5 * (k - 1) / 11; },
                 {"0.5", "2.545", "5"}},
        // Equal ratios: doubling from 1 to 2048.
        // A comma is the decimal point, as in the fields.
        RuleCase{"LinearWithCommas",
                 "linear:0,5:5,5",
                 [](int k) { return 0.5 + 5.0 * (k - 1) / 11; },
                 {"0.5", "2.773", "5.5"}},
        RuleCase{"LogDoubling",
                 "log:1:2048",
                 [](int k) { return std::ldexp(1.0, k - 1); },
                 {"1", "32", "2048"}},
        RuleCase{"LogFalling",
                 "Log:10:0.1",
                 [](int k) { return 10 * std::pow(10.0, -2.0 * (k - 1) / 11); },
                 {"10", "1.233", "0.1"}},
        RuleCase{"DbSixPerStep",
                 "db:12:6",
                 [](int k) { return 12 * std::pow(10.0, -0.3 * (12 - k)); },
                 {"0.006", "0.19", "12"}},
        RuleCase{"DbTinyLowestIsZero",
                 "db:1:20",
                 [](int k) { return std::pow(10.0, -1.0 * (12 - k)); },
                 {"0", "0", "1"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
  const char* name;
  double volts;
  const char* text;
};

class ThresholdTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ThresholdTextTest, ThreeDecimalsWithoutTrailingZeros) {
  EXPECT_EQ(thresholdText(GetParam().volts), GetParam().text);
}

// Rounding comes before trimming, so 2.9999 becomes 3.000 and then 3. Zeros are dropped only after
// the point, which keeps 100 whole, and a value that rounds to zero loses its minus sign.
INSTANTIATE_TEST_SUITE_P(
    Series, ThresholdTextTest,
    ::testing::Values(TextCase{"Whole", 7, "7"}, TextCase{"ZerosBeforeThePointStay", 100, "100"},
                      TextCase{"Half", 1.5, "1.5"}, TextCase{"Rounded", 1234.5678, "1234.568"},
                      TextCase{"RoundedUpToWhole", 2.9999, "3"},
                      TextCase{"Negative", -1.25, "-1.25"},
                      TextCase{"TinyNegativeIsZero", -0.0004, "0"},
                      TextCase{"NegativeZero", -0.0, "0"}, TextCase{"TinyIsZero", 0.0004, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  const char* spec;
  SeriesFault fault;
};

class SeriesRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// Accepts the refusal from either stage, so moving a check between readSeries and seriesTexts does
// not break the test as long as the fault stays the same.
TEST_P(SeriesRefusedTest, SaysWhy) {
  const auto& c = GetParam();
  auto spec = readSeries(c.spec);
  if (const auto* read = std::get_if<SeriesSpec>(&spec)) {
    const auto texts = seriesTexts(*read);
    // Reached when the rule text was parsed; the refusal must then come from seriesTexts. If texts
    // came out instead, the message names the rule that was taken.
    ASSERT_TRUE(std::holds_alternative<SeriesFault>(texts)) << "taken: " << c.spec;
    EXPECT_EQ(std::get<SeriesFault>(texts), c.fault);
  } else {
    EXPECT_EQ(std::get<SeriesFault>(spec), c.fault);
  }
  // The wording is not pinned, so it can be edited without touching this test.
  EXPECT_STRNE(textOf(c.fault).utf8(ledcalc::text::Language::English).data(), "");
  EXPECT_STRNE(textOf(c.fault).utf8(ledcalc::text::Language::Russian).data(), "");
}

// Splitting is judged before the numbers: linear::2 has its three parts, so the fault is the blank
// first number and not the part count. In the last row the span is 2e308, above the largest double
// of about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Series, SeriesRefusedTest,
    ::testing::Values(RefusedCase{"Empty", "", SeriesFault::NotThreeParts},
                      RefusedCase{"OneNumber", "linear:1", SeriesFault::NotThreeParts},
                      RefusedCase{"ThreeNumbers", "linear:1:2:3", SeriesFault::NotThreeParts},
                      RefusedCase{"UnknownRule", "cubic:1:2", SeriesFault::UnknownRule},
                      RefusedCase{"EmptyFirst", "linear::2", SeriesFault::FirstNoNumber},
                      RefusedCase{"Letters", "linear:a:2", SeriesFault::FirstNoNumber},
                      RefusedCase{"TwoCommas", "linear:1:2,5,1", SeriesFault::SecondNoNumber},
                      RefusedCase{"BeyondADouble", "linear:1e999:1", SeriesFault::FirstNoNumber},
                      RefusedCase{"LogFromZero", "log:0:5", SeriesFault::LogNotPositive},
                      RefusedCase{"LogToNegative", "log:1:-5", SeriesFault::LogNotPositive},
                      RefusedCase{"DbTopZero", "db:0:3", SeriesFault::TopNotPositive},
                      RefusedCase{"DbStepZero", "db:12:0", SeriesFault::StepNotPositive},
                      RefusedCase{"DbStepNegative", "db:12:-3", SeriesFault::StepNotPositive},
                      // Each number fits a double; their difference does not.
                      RefusedCase{"SpanBeyondADouble", "linear:-1e308:1e308",
                                  SeriesFault::BeyondRange}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
