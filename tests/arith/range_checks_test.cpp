/*
 * Checks two range guards by what they pull and which flag they emit. ReferenceCheck takes an
 * entered Vref from 0.1 to 5 and keeps the last accepted one; AdcRangeCheck looks through twelve
 * Uadc values for one below zero or above Vref. A bench for each holds references into the
 * harness, and a test sets inputs, fires the check and compares the log. Flag 0 means in range and
 * 1 out of range. The pulls in the log show how far a check went before it decided.
 */
#include "arith/range_checks.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "support/defaults.h"
#include "support/stage_harness.h"

namespace ledcalc::arith {
namespace {

const testing::StageLinks<ReferenceCheck> kReferenceLinks{
    .starts = {{"doCheck", &ReferenceCheck::doCheck}},
    .events = {{"flag", &ReferenceCheck::onRangeFlag}, {"vref", &ReferenceCheck::onVref}},
    .inputs = {{"vrefIn", &ReferenceCheck::vrefIn}},
    .outputs = {{"vref", &ReferenceCheck::vref}},
};

struct ReferenceBench : testing::StageHarness<ReferenceCheck> {
  ReferenceBench() : StageHarness(kReferenceLinks) { vrefIn = Value::real(5); }
  Value& vrefIn = in("vrefIn");
  // The point behind the same input. Giving it a function lets a test answer pull by pull instead
  // of from the stored vrefIn.
  VarPoint& vrefVar = inputPoint("vrefIn");
  DataPoint& vref = output("vref");
  void check(Value entered) {
    vrefIn = std::move(entered);
    fire();
  }
};

TEST(ReferenceCheck, KeepsFiveVoltsUntilSomethingIsAccepted) {
  ReferenceBench b;
  EXPECT_EQ(b.vref.pull(), Value::real(5.0));
}

struct VrefCase {
  const char* name;
  Value entered;
  std::vector<std::string> log;
  Value kept;  // after 3.3 was accepted earlier
  friend void PrintTo(const VrefCase& c, std::ostream* os) { *os << c.name; }
};

class VrefEntries : public ::testing::TestWithParam<VrefCase> {};

TEST_P(VrefEntries, FlagThenValue) {
  const VrefCase& c = GetParam();
  ReferenceBench b;
  // Leaves 3.3 as the kept value, so a refusal below shows as 3.3 still being there. The log
  // compared afterwards holds the second check alone.
  b.check(Value::real(3.3));
  b.check(c.entered);
  EXPECT_EQ(b.log, c.log);
  EXPECT_EQ(b.vref.pull(), c.kept);
}

// Accepted: tested twice, then read a third time to be kept; the flag hides the frame first.
std::vector<std::string> accepted(const std::string& shown) {
  return {"pull vrefIn", "pull vrefIn", "flag int 0", "pull vrefIn", "vref " + shown};
}
const std::vector<std::string> kRefusedHigh = {"pull vrefIn", "flag int 1"};
const std::vector<std::string> kRefusedLow = {"pull vrefIn", "pull vrefIn", "flag int 1"};

// Both bounds belong to the range, so 5 and 0.1 are accepted while 5.01 and 0.09 are not. The kept
// value retains its kind: integer 2 is emitted and kept as an integer, not as a real.
INSTANTIATE_TEST_SUITE_P(
    ReferenceCheck, VrefEntries,
    ::testing::Values(
        VrefCase{"UpperBound", Value::real(5), accepted("real 5"), Value::real(5)},
        VrefCase{"LowerBound", Value::real(0.1), accepted("real 0.1"), Value::real(0.1)},
        VrefCase{"Inside", Value::real(4), accepted("real 4"), Value::real(4)},
        VrefCase{"IntegerKeptAsEntered", Value::integer(2), accepted("int 2"), Value::integer(2)},
        VrefCase{"JustAbove", Value::real(5.01), kRefusedHigh, Value::real(3.3)},
        VrefCase{"FarAbove", Value::real(7), kRefusedHigh, Value::real(3.3)},
        VrefCase{"JustBelow", Value::real(0.09), kRefusedLow, Value::real(3.3)},
        VrefCase{"Zero", Value::real(0), kRefusedLow, Value::real(3.3)},
        VrefCase{"Negative", Value::real(-1), kRefusedLow, Value::real(3.3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReferenceCheck, KeepsTheThirdPullNotTheTestedOne) {
  // Each step pulls the edit anew; a source that changes between pulls shows which one is kept.
  ReferenceBench b;
  int pulls = 0;
  // The counter rises before it is compared. Both bound tests see 3.0, which is in range, and the
  // third pull returns 4.5; keeping a tested value would leave 3.0.
  b.vrefVar.fn = [&pulls] { return Value::real(++pulls == 3 ? 4.5 : 3.0); };
  b.check(Value());
  EXPECT_EQ(pulls, 3);
  EXPECT_EQ(b.vref.pull(), Value::real(4.5));
}

// ---- ADC range --------------------------------------------------------------------------------

// The default Uadc column holds the default thresholds (the default divider passes them on).
const auto& kDefaultUadc = testing::kDefaultThresholds;

const testing::StageLinks<AdcRangeCheck> kAdcLinks{
    .starts = {{"doCheck", &AdcRangeCheck::doCheck}},
    .events = {{"flag", &AdcRangeCheck::onRangeFlag}},
    .inputs = {{"vref", &AdcRangeCheck::vref}},
    .wireInputs = {{"uadc", &AdcRangeCheck::uadc, 12}},
};

struct AdcBench : testing::StageHarness<AdcRangeCheck> {
  AdcBench() : StageHarness(kAdcLinks) {
    for (std::size_t k = 0; k < uadc.size(); ++k) uadc[k] = Value::real(kDefaultUadc[k]);
    vrefIn = Value::real(5);
  }
  std::vector<Value>& uadc = wires("uadc");
  Value& vrefIn = in("vref");
  void check() { fire(); }
};

struct AdcCase {
  const char* name;
  double scale;     // applied to the default column
  int negativeLed;  // 1-based, 0 for none
  double vref;
  int examined;  // LEDs pulled before the flag
  int flag;
  friend void PrintTo(const AdcCase& c, std::ostream* os) { *os << c.name; }
};

class AdcRanges : public ::testing::TestWithParam<AdcCase> {};

TEST_P(AdcRanges, StopsAtTheFirstLedOutOfRange) {
  const AdcCase& c = GetParam();
  AdcBench b;
  for (std::size_t k = 0; k < 12; ++k) b.uadc[k] = Value::real(kDefaultUadc[k] * c.scale);
  // Written after the scaling loop, which would otherwise overwrite it. LED 3 is index 2.
  if (c.negativeLed > 0) b.uadc[static_cast<std::size_t>(c.negativeLed - 1)] = Value::real(-0.001);
  b.vrefIn = Value::real(c.vref);
  b.check();
  std::vector<std::string> expected;
  // The LED that fails is itself examined, so a stop at LED 3 means three pairs of pulls, with
  // Uadc before Vref in each pair.
  for (int k = 0; k < c.examined; ++k) {
    expected.push_back("pull uadc " + std::to_string(k));
    expected.push_back("pull vref");
  }
  expected.push_back("flag int " + std::to_string(c.flag));
  EXPECT_EQ(b.log, expected);
}

// Equality is in range: LED 12 is 5 V against Vref 5. At Vref 4, LED 8 with 4 V passes and LED 9
// with 4.25 V ends the check. Halved, LED 12 is 2.5 V, which is above 2.4 but not above 2.5. With
// 12 examined, the flag tells whether the last LED passed.
INSTANTIATE_TEST_SUITE_P(AdcRangeCheck, AdcRanges,
                         ::testing::Values(AdcCase{"DefaultsEqualityInRange", 1.0, 0, 5.0, 12, 0},
                                           AdcCase{"Vref4StopsAtLed9", 1.0, 0, 4.0, 9, 1},
                                           AdcCase{"HalvedVref2_4", 0.5, 0, 2.4, 12, 1},
                                           AdcCase{"HalvedVref2_5", 0.5, 0, 2.5, 12, 0},
                                           AdcCase{"AllZero", 0.0, 0, 5.0, 12, 0},
                                           AdcCase{"NegativeLed3", 1.0, 3, 5.0, 3, 1},
                                           AdcCase{"NegativeLed12", 1.0, 12, 5.0, 12, 1},
                                           AdcCase{"Led1Over", 1.0, 0, 0.4, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdcRangeCheck, ConditionByKindOfUadc) {
  struct Row {
    const char* name;
    Value uadc;
    Value vref;
    bool out;
  };
  // The kind of Uadc picks the comparison. Integer 6 against 5.4 becomes 6 > 5 and is out of
  // range, while 5.5 rounds to 6 and is equal. Negative zero is not less than zero in floating
  // point, so it passes.
  const Row rows[] = {
      {"RealAbove", Value::real(5.0000001), Value::real(5), true},
      {"RealEqual", Value::real(5), Value::real(5), false},
      {"IntegerAbove", Value::integer(6), Value::real(5.4), true},
      // An integer Uadc takes Vref as an integer too: 5.5 becomes 6.
      {"IntegerComparesAsInteger", Value::integer(6), Value::real(5.5), false},
      {"NegativeZeroIsNotBelow", Value::real(-0.0), Value::real(5), false},
      {"NegativeText", Value::text("-1"), Value::real(5), true},
      {"NoneAgainstVref", Value(), Value::real(5), false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(AdcRangeCheck::outOfRange(r.uadc, r.vref), r.out);
  }
}

}  // namespace
}  // namespace ledcalc::arith
