/*
 * Checks two stages that turn a setting into a two-digit hexadecimal byte: filter index n becomes
 * 2 to the power n, and a peak time in milliseconds becomes its twelfth, rounded to the nearest
 * integer with ties to even. Both read one input when a work point fires, emit the text and keep
 * it for later pulls. The peak stage also emits a flag, and refuses a result outside 0 to 255
 * while leaving the kept text as it was. Tests set the input through a bench, fire, and compare
 * the log and the kept text.
 */
#include "arith/setting_bytes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/stage_harness.h"

namespace ledcalc::arith {
namespace {

const testing::StageLinks<FilterByteStage> kFilterLinks{
    .starts = {{"doCalc", &FilterByteStage::doCalc}, {"doCalc2", &FilterByteStage::doCalc2}},
    .events = {{"hex", &FilterByteStage::onHex}},
    .inputs = {{"index", &FilterByteStage::filterIndex}},
    .outputs = {{"hex", &FilterByteStage::hex}},
};

struct FilterBench : testing::StageHarness<FilterByteStage> {
  FilterBench() : StageHarness(kFilterLinks) { index = Value::integer(0); }
  Value& index = in("index");
  DataPoint& hex = output("hex");
  // The event carries 99, but the expected text depends on the pulled index, so a stage that used
  // the event's value would fail.
  void run(const char* via) { fire(via, Value::integer(99)); }
};

TEST(FilterByteStage, IndexGivesPowerOfTwoAsTwoHexDigits) {
  struct Row {
    int index;
    const char* hex;
  };
  // Index 5 gives 1 << 5 = 32, which is 20 in hexadecimal.
  constexpr Row rows[] = {{0, "01"}, {1, "02"}, {2, "04"}, {3, "08"}, {4, "10"}, {5, "20"}};
  FilterBench b;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    b.index = Value::integer(r.index);
    b.run("doCalc");
    const std::vector<std::string> expected = {"pull index",
                                               "hex text '" + std::string(r.hex) + "'"};
    // One bench serves all rows, and the log compared here holds the latest run alone.
    EXPECT_EQ(b.log, expected);
    EXPECT_EQ(b.hex.pull(), Value::text(r.hex));
  }
}

TEST(FilterByteStage, BothWorkPointsRunTheStage) {
  FilterBench b;
  b.index = Value::integer(3);
  b.run("doCalc2");
  const std::vector<std::string> expected = {"pull index", "hex text '08'"};
  EXPECT_EQ(b.log, expected);
}

TEST(FilterByteStage, HexIsNoneBeforeTheFirstRunAndNoIndexCountsZero) {
  FilterBench b;
  EXPECT_TRUE(b.hex.pull().isNone());
  // An empty value counts as index 0, and 1 << 0 gives 01.
  b.index = Value();
  b.run("doCalc");
  EXPECT_EQ(b.hex.pull(), Value::text("01"));
}

// ---- peak time --------------------------------------------------------------------------------

const testing::StageLinks<PeakTimeByteStage> kPeakLinks{
    .starts = {{"doCalc", &PeakTimeByteStage::doCalc}, {"doCalc2", &PeakTimeByteStage::doCalc2}},
    .events = {{"hex", &PeakTimeByteStage::onHex}, {"flag", &PeakTimeByteStage::onRangeFlag}},
    .inputs = {{"peakMs", &PeakTimeByteStage::peakMs}},
    .outputs = {{"hex", &PeakTimeByteStage::hex}},
};

struct PeakBench : testing::StageHarness<PeakTimeByteStage> {
  PeakBench() : StageHarness(kPeakLinks) { ms = Value::integer(500); }
  Value& ms = in("peakMs");
  DataPoint& hex = output("hex");
  void run(Value time) {
    ms = std::move(time);
    fire();
  }
};

struct PeakCase {
  const char* name;
  Value ms;
  const char* hex;  // nullptr: refused
  friend void PrintTo(const PeakCase& c, std::ostream* os) { *os << c.name; }
};

class PeakTimes : public ::testing::TestWithParam<PeakCase> {};

TEST_P(PeakTimes, AcceptedOrRefused) {
  const PeakCase& c = GetParam();
  PeakBench b;
  b.run(Value::integer(24));  // an earlier accepted text, "02"
  b.run(c.ms);
  if (c.hex != nullptr) {
    // The time is pulled once; the text leaves before the flag that hides the frame.
    const std::vector<std::string> expected = {
        "pull peakMs", "hex text '" + std::string(c.hex) + "'", "flag int 0"};
    EXPECT_EQ(b.log, expected);
    EXPECT_EQ(b.hex.pull(), Value::text(c.hex));
  } else {
    // A refused time sends the flag alone, without a hex event, and a later pull still gives the
    // 02 of the first run.
    const std::vector<std::string> expected = {"pull peakMs", "flag int 1"};
    EXPECT_EQ(b.log, expected);
    EXPECT_EQ(b.hex.pull(), Value::text("02"));
  }
}

// 500 / 12 = 41.67 rounds to 42, which is 2A. Ties go to the even neighbour: 2.5 and 1.5 both give
// 2. The range is tested after rounding: 3065 / 12 = 255.4 gives 255 and is accepted, 3066 / 12 =
// 255.5 gives 256 and is refused, and -7 / 12 = -0.58 gives -1 and is refused.
INSTANTIATE_TEST_SUITE_P(
    PeakTimeByteStage, PeakTimes,
    ::testing::Values(PeakCase{"Default500", Value::integer(500), "2A"},
                      PeakCase{"TieDownTo2", Value::integer(30), "02"},
                      PeakCase{"TieUpTo2", Value::integer(18), "02"},
                      PeakCase{"TieDownTo0", Value::integer(6), "00"},
                      PeakCase{"Zero", Value::integer(0), "00"},
                      PeakCase{"NoneCountsZero", Value(), "00"},
                      PeakCase{"RealTime", Value::real(3059.9), "FF"},
                      PeakCase{"Exactly255", Value::integer(3060), "FF"},
                      PeakCase{"StillRoundsTo255", Value::integer(3065), "FF"},
                      PeakCase{"TieUpTo256", Value::integer(3066), nullptr},
                      PeakCase{"FarAbove", Value::integer(1000000), nullptr},
                      // -6 / 12 is -0.5, which rounds to the even 0 and has a byte.
                      PeakCase{"SmallNegativeRoundsToZero", Value::integer(-6), "00"},
                      PeakCase{"NegativeRefused", Value::integer(-500), nullptr},
                      PeakCase{"JustNegativeRefused", Value::integer(-7), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PeakTimeByteStage, RefusedThenAcceptedHidesTheFrameAfterTheText) {
  PeakBench b;
  b.run(Value::integer(3066));
  // No time was accepted earlier, so there is no text to fall back on.
  EXPECT_TRUE(b.hex.pull().isNone());
  b.run(Value::integer(500));
  const std::vector<std::string> expected = {"pull peakMs", "hex text '2A'", "flag int 0"};
  EXPECT_EQ(b.log, expected);
}

TEST(PeakTimeByteStage, SecondWorkPointRunsTheStage) {
  PeakBench b;
  b.ms = Value::integer(120);
  // run() names no work point, so this one is picked by name. 120 / 12 = 10 gives 0A.
  b.start("doCalc2").fire(Value());
  const std::vector<std::string> expected = {"pull peakMs", "hex text '0A'", "flag int 0"};
  EXPECT_EQ(b.log, expected);
}

}  // namespace
}  // namespace ledcalc::arith
