/*
 * Drives DividerStage alone and compares what it pulls, emits and shows as boxes for twelve LED
 * thresholds and two resistors. The links bind the stage's members to names, the bench fills the
 * inputs with defaults, and a test overwrites some of them before run(). The harness log then
 * holds pulls, results and boxes in the order they happened. Expected numbers follow Uin * Rlower
 * / (Rupper + Rlower), and an LED whose formula fails gives a box in place of its result while the
 * others carry on.
 */
#include "arith/divider_stage.h"
#include "arith/generated_names.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "elements/cp1251.h"
#include "support/defaults.h"
#include "support/stage_harness.h"

namespace ledcalc::arith {
namespace {

using testing::show;

using testing::kDefaultThresholds;

// These names are the words the log uses: rUpper is logged as "pull rUpper", and a wired input
// adds its zero-based index, as in "pull uin 0". Renaming one breaks the expected lines and the
// lookups in the bench.
const testing::StageLinks<DividerStage> kLinks{
    .starts = {{"doCalc", &DividerStage::doCalc}},
    .wireEvents = {{"uadc", &DividerStage::onUadc}},
    .inputs = {{"rUpper", &DividerStage::rUpper}, {"rLower", &DividerStage::rLower}},
    .wireInputs = {{"uin", &DividerStage::thresholds, 12}},
};

struct DividerBench : testing::StageHarness<DividerStage> {
  DividerBench() : StageHarness(kLinks) {
    for (std::size_t i = 0; i < uin.size(); ++i) uin[i] = Value::real(kDefaultThresholds[i]);
    // The ratio becomes 10 / (0 + 10) = 1, so the default thresholds come out unchanged.
    rUpperIn = Value::real(0);
    rLowerIn = Value::real(10);
  }
  // References into the harness's own slots: assigning to them changes what the next run pulls.
  // They are bound after the base is built with the links and before the constructor body writes
  // through them.
  std::vector<Value>& uin = wires("uin");
  Value& rUpperIn = in("rUpper");
  Value& rLowerIn = in("rLower");
  // The 7 carried by the event appears in no expected line; results come from the pulled inputs.
  void run() { fire(Value::integer(7)); }
  // The results and boxes of the last run, in order.
  std::vector<std::string> outcome() const {
    std::vector<std::string> out;
    // rfind(prefix, 0) == 0 is a starts-with test. Pull lines are dropped, so value tests do not
    // depend on pull order.
    for (const auto& line : log)
      if (line.rfind("uadc ", 0) == 0 || line.rfind("box ", 0) == 0) out.push_back(line);
    return out;
  }
};

std::string uadcLine(int wire, const std::string& real) {
  return "uadc " + std::to_string(wire) + " real " + real;
}

TEST(DividerStage, DefaultInputsPassTheThresholdsThroughInLedOrder) {
  DividerBench b;
  b.run();
  std::vector<std::string> expected;
  for (int i = 0; i < 12; ++i) {
    // Pulls follow the formula's first uses; each LED's result leaves before the next LED starts.
    expected.push_back("pull uin " + std::to_string(i));
    expected.push_back("pull rLower");
    expected.push_back("pull rUpper");
    expected.push_back(uadcLine(i, rules::realToText(kDefaultThresholds[i])));
  }
  EXPECT_EQ(b.log, expected);
  EXPECT_TRUE(b.platform.boxes.empty());
}

struct DividerCase {
  const char* name;
  Value rUpper;
  Value rLower;
  Value threshold;  // of LED 1
  std::string uadc;
  friend void PrintTo(const DividerCase& c, std::ostream* os) { *os << c.name; }
};

class DividerValues : public ::testing::TestWithParam<DividerCase> {};

TEST_P(DividerValues, Led1) {
  const DividerCase& c = GetParam();
  DividerBench b;
  b.rUpperIn = c.rUpper;
  b.rLowerIn = c.rLower;
  b.uin[0] = c.threshold;
  b.run();
  // The eleven other LEDs still compute from their defaults. The size is asserted first because
  // index 0 of an empty outcome would be out of range.
  ASSERT_EQ(b.outcome().size(), 12u);
  EXPECT_EQ(b.outcome()[0], "uadc 0 " + c.uadc);
}

// FiveElevenths is 0.5 * 10 / (1 + 10), printed to 15 significant digits. Inputs become reals
// before the formula: none gives 0, and the text 4,25 loses its comma and gives 425.
INSTANTIATE_TEST_SUITE_P(
    DividerStage, DividerValues,
    ::testing::Values(DividerCase{"FiveElevenths", Value::real(1), Value::real(10),
                                  Value::real(0.5), "real 0.454545454545455"},
                      DividerCase{"TenElevenths", Value::real(1), Value::real(10), Value::real(1),
                                  "real 0.909090909090909"},
                      DividerCase{"EqualResistorsHalve", Value::real(10), Value::real(10),
                                  Value::real(4.25), "real 2.125"},
                      DividerCase{"IntegerInputsTakenAsReal", Value::integer(1), Value::integer(10),
                                  Value::integer(1), "real 0.909090909090909"},
                      DividerCase{"UpperNoneCountsZero", Value(), Value::real(10),
                                  Value::real(4.25), "real 4.25"},
                      DividerCase{"ThresholdNoneCountsZero", Value::real(0), Value::real(10),
                                  Value(), "real 0"},
                      DividerCase{"TextWithPoint", Value::real(0), Value::real(10),
                                  Value::text("4.25"), "real 4.25"},
                      DividerCase{"TextCommaIsSkipped", Value::real(0), Value::real(10),
                                  Value::text("4,25"), "real 425"},
                      DividerCase{"NegativeThresholdPassesOn", Value::real(1), Value::real(1),
                                  Value::real(-3), "real -1.5"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- failures ---------------------------------------------------------------------------------

struct DividerFailure {
  const char* name;
  Value rUpper;
  Value rLower;
  Value threshold3;
  std::vector<std::string> outcome;
  friend void PrintTo(const DividerFailure& c, std::ostream* os) { *os << c.name; }
};

std::vector<std::string> defaultsExceptLed3(const std::string& line3) {
  std::vector<std::string> out;
  // Index 2 is LED 3. The other lines equal the defaults only while Rupper is 0 and Rlower is not,
  // which keeps the ratio at 1.
  for (int i = 0; i < 12; ++i)
    out.push_back(i == 2 ? line3 : uadcLine(i, rules::realToText(kDefaultThresholds[i])));
  return out;
}

class DividerFailures : public ::testing::TestWithParam<DividerFailure> {};

TEST_P(DividerFailures, EachFailingLedShowsItsBoxAndTheRestGoOn) {
  const DividerFailure& c = GetParam();
  DividerBench b;
  b.rUpperIn = c.rUpper;
  b.rLowerIn = c.rLower;
  b.uin[2] = c.threshold3;
  b.run();
  EXPECT_EQ(b.outcome(), c.outcome);
  for (const auto& box : b.platform.boxes) EXPECT_EQ(box.caption, "String-Debug");
}

// A zero divisor is reported at 1:22, whether from 0 + 0 or 5 - 5, and hits all twelve LEDs
// because they share it. 1e308 * 10 exceeds the largest double, about 1.8e308, so LED 3 alone
// fails, at 1:9.
INSTANTIATE_TEST_SUITE_P(
    DividerStage, DividerFailures,
    ::testing::Values(DividerFailure{"BothResistorsZero", Value::real(0), Value::real(0),
                                     Value::real(1.5), std::vector<std::string>(12, "box 1:22")},
                      DividerFailure{"ResistorSumZero", Value::real(5), Value::real(-5),
                                     Value::real(1.5), std::vector<std::string>(12, "box 1:22")},
                      // Uin x Rlower overflows at the "*" before the division is reached.
                      DividerFailure{"ProductOverflowsForOneLed", Value::real(0), Value::real(10),
                                     Value::real(1e308), defaultsExceptLed3("box 1:9")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DividerStage, ErrorBoxTextNamesTheCalculationErrorAndPosition) {
  DividerBench b;
  // Rupper is already 0 in the bench, so this alone makes the divisor zero.
  b.rLowerIn = Value::real(0);
  b.run();
  ASSERT_EQ(b.platform.boxes.size(), 12u);
  EXPECT_EQ(
      b.platform.boxes[0].text,
      cp1251("Ошибка вычисления в элементе MathParser\r\nОбнаружена в строке:позиции - 1:22"));
}

}  // namespace
}  // namespace ledcalc::arith
