#include "source/percentages.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/defaults.h"
#include "support/scheme_harness.h"

namespace ledcalc::source::test {
namespace {

using testing::kDefaultCodes;
using testing::kDefaultThresholds;
using testing::ValueCable;

using Wires = std::array<std::optional<int>, 12>;  // nullopt: the wire reads none

// The percentages over a cable of twelve settable thresholds; done counts the runs that
// completed.
template <class Percentages>
class PercentHarness : public testing::Harness {
 public:
  PercentHarness() {
    thresholds.setReals(kDefaultThresholds);
    link(thresholdsIn, thresholds.cable.out);
    rt.setLive(true);
  }
  void calc() {
    if (stage.calc(thresholdsIn)) ++done;
  }
  Wires wires() const {
    Wires w;
    for (int i = 0; i < 12; ++i) {
      const Value v = stage.percent(i);
      if (!v.isNone()) {
        EXPECT_TRUE(v.isInt()) << "wire " << i;
        w[static_cast<std::size_t>(i)] = v.toInt();
      }
    }
    return w;
  }

  ValueCable thresholds{rt};
  WireDataPoint thresholdsIn;
  Percentages stage;
  int done = 0;
};

Wires ints(std::array<int, 12> a) {
  Wires w;
  for (std::size_t i = 0; i < 12; ++i) w[i] = a[i];
  return w;
}

TEST(Percentages, DefaultThresholds) {
  PercentHarness<SpanPercentages> span;
  span.calc();
  EXPECT_EQ(span.wires(), ints({0, 11, 22, 33, 44, 56, 67, 78, 83, 89, 94, 100}));
  ASSERT_EQ(span.done, 1);

  PercentHarness<FullScalePercentages> full;
  full.calc();
  EXPECT_EQ(full.wires(), ints({10, 20, 30, 40, 50, 60, 70, 80, 85, 90, 95, 100}));
  ASSERT_EQ(full.done, 1);
}

// With the first threshold 0 and the last 100 both stages divide by exactly 1, so the threshold
// itself is the quotient that gets rounded.
TEST(Percentages, HalfwayQuotientsRoundToEven) {
  const std::pair<double, int> cases[] = {{12.5, 12}, {13.5, 14},  {0.5, 0},
                                          {-2.5, -2}, {99.5, 100}, {12.25, 12}};
  for (const auto& [quotient, expected] : cases) {
    SCOPED_TRACE(quotient);
    PercentHarness<SpanPercentages> span;
    PercentHarness<FullScalePercentages> full;
    for (auto* cable : {&span.thresholds, &full.thresholds}) {
      cable->values[0] = Value::real(0.0);
      cable->values[5] = Value::real(quotient);
      cable->values[11] = Value::real(100.0);
    }
    span.calc();
    full.calc();
    EXPECT_EQ(span.wires()[5], expected);
    EXPECT_EQ(full.wires()[5], expected);
  }
}

TEST(Percentages, FallingThresholdsKeepConstantEnds) {
  std::array<double, 12> falling;
  for (std::size_t i = 0; i < 12; ++i) falling[i] = kDefaultThresholds[11 - i];
  PercentHarness<SpanPercentages> span;
  PercentHarness<FullScalePercentages> full;
  span.thresholds.setReals(falling);
  full.thresholds.setReals(falling);
  span.calc();
  full.calc();
  EXPECT_EQ(span.wires(), ints({0, 6, 11, 17, 22, 33, 44, 56, 67, 78, 89, 100}));
  EXPECT_EQ(full.wires(), ints({1000, 950, 900, 850, 800, 700, 600, 500, 400, 300, 200, 100}));
}

TEST(Percentages, ThresholdGivingNoneCountsAsZero) {
  PercentHarness<SpanPercentages> span;
  PercentHarness<FullScalePercentages> full;
  span.thresholds.values[3] = Value();
  full.thresholds.values[3] = Value();
  span.calc();
  full.calc();
  EXPECT_EQ(span.wires()[3], -11);
  EXPECT_EQ(full.wires()[3], 0);

  // A first threshold of none makes the span percentages equal to the full-scale ones.
  span.thresholds.values[3] = Value::real(2);
  span.thresholds.values[0] = Value();
  span.calc();
  EXPECT_EQ(span.wires(), ints({0, 20, 30, 40, 50, 60, 70, 80, 85, 90, 95, 100}));
}

// The thresholds are read at every calculation, not kept.
TEST(Percentages, RecomputedFromThresholdsAsTheyStandNow) {
  PercentHarness<FullScalePercentages> full;
  full.calc();
  full.thresholds.values[11] = Value::real(10.0);
  full.calc();
  EXPECT_EQ(full.wires(), ints({5, 10, 15, 20, 25, 30, 35, 40, 42, 45, 48, 100}));
}

// ---- Division by zero stops the chain ----------------------------------------------------------

TEST(PercentagesFailure, SpanStopsWhenFirstEqualsLast) {
  PercentHarness<SpanPercentages> span;
  span.calc();
  span.done = 0;
  span.thresholds.values[0] = Value::real(5.0);
  span.calc();
  EXPECT_EQ(span.done, 0);
  // pct 1 divides by 0 and reads none; the rest keep the first run's results.
  const Wires expected{0, std::nullopt, 22, 33, 44, 56, 67, 78, 83, 89, 94, 100};
  EXPECT_EQ(span.wires(), expected);
}

TEST(PercentagesFailure, FullScaleStopsWhenLastIsZero) {
  PercentHarness<FullScalePercentages> full;
  full.calc();
  full.done = 0;
  full.thresholds.values[11] = Value::real(0.0);
  full.calc();
  EXPECT_EQ(full.done, 0);
  const Wires expected{std::nullopt, 20, 30, 40, 50, 60, 70, 80, 85, 90, 95, 100};
  EXPECT_EQ(full.wires(), expected);
}

TEST(PercentagesFailure, ConstantsReadNoneUntilFirstStored) {
  PercentHarness<SpanPercentages> span;
  span.thresholds.values[0] = Value::real(5.0);
  span.calc();
  // The 0 is stored before the divisions start; the 100 only after all of them.
  EXPECT_EQ(span.stage.percent(0), Value::integer(0));
  EXPECT_TRUE(span.stage.percent(11).isNone());

  PercentHarness<FullScalePercentages> full;
  full.thresholds.values[11] = Value();
  full.calc();
  EXPECT_EQ(full.done, 0);
  EXPECT_TRUE(full.stage.percent(11).isNone());
}

TEST(PercentagesFailure, FullScaleCompletesWhereSpanStops) {
  PercentHarness<FullScalePercentages> full;
  full.thresholds.values[0] = Value::real(5.0);
  full.calc();
  EXPECT_EQ(full.done, 1);
  EXPECT_EQ(full.wires()[0], 100);
}

}  // namespace
}  // namespace ledcalc::source::test
