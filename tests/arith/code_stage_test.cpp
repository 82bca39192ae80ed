/*
 * Checks the stage that turns twelve Uadc values and Vref into codes, uadc * 1023 / vref rounded
 * to an integer and limited to 0 .. 65535. A harness feeds the inputs, fires the stage and logs
 * pulls, firings and message boxes in order, so the tests compare whole sequences and not just
 * results. The cases cover normal runs, rounding and limits, and formulas that fail midway, where
 * the run must stop without firing and leave the later codes as they were.
 */
#include "arith/code_stage.h"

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

using testing::kDefaultCodes;
// The default Uadc column holds the default thresholds (the default divider passes them on).
const auto& kDefaultUadc = testing::kDefaultThresholds;
const auto& kDefaultHex = testing::kDefaultCodeTexts;

// The strings are the names used in the expected log lines and by the bench's lookups of wires,
// inputs and outputs, so renaming one means changing both. The 12 is the number of uadc wires, one
// for each LED.
const testing::StageLinks<CodeStage> kLinks{
    .starts = {{"doCalc", &CodeStage::doCalc}},
    .events = {{"lastCode", &CodeStage::onLastCode},
               {"clear", &CodeStage::onClear},
               {"code", &CodeStage::onCode}},
    .wireEvents = {{"hex", &CodeStage::onHexCode}},
    .inputs = {{"vref", &CodeStage::vref}},
    .wireInputs = {{"uadc", &CodeStage::uadc, 12}},
    .wireOutputs = {{"codes", &CodeStage::codes}},
};

// The references are bound before the constructor body runs, so the body can fill the harness's
// inputs through them. Tests change uadc and vrefIn in place between runs.
struct CodeBench : testing::StageHarness<CodeStage> {
  CodeBench() : StageHarness(kLinks) {
    for (std::size_t k = 0; k < uadc.size(); ++k) uadc[k] = Value::real(kDefaultUadc[k]);
    vrefIn = Value::real(5);
  }
  std::vector<Value>& uadc = wires("uadc");
  Value& vrefIn = in("vref");
  WireDataPoint& codes = wireOutput("codes");
  // The fired value is a text that appears in no expected list: the stage must take its numbers
  // from the inputs, not from what triggers it.
  void run() { fire(Value::text("ignored")); }
};

// The firing order of a successful run: the last LED's code, the clear, a leading 0 on "code", the
// twelve codes, then the hex texts by wire. "code" therefore fires 13 times.
std::vector<std::string> firingsFor(const std::array<int, 12>& codes,
                                    const std::array<std::string, 12>& hex) {
  std::vector<std::string> out;
  out.push_back("lastCode int " + std::to_string(codes[11]));
  out.push_back("clear int 0");
  out.push_back("code int 0");
  for (int c : codes) out.push_back("code int " + std::to_string(c));
  for (int k = 0; k < 12; ++k) out.push_back("hex " + std::to_string(k) + " text '" + hex[k] + "'");
  return out;
}

// Vref is pulled again for each LED, right after its uadc, and the 24 pulls come before the first
// firing. Comparing the whole log proves both.
TEST(CodeStage, DefaultRunPullsThenFiresInOrder) {
  CodeBench b;
  b.run();
  std::vector<std::string> expected;
  for (int k = 0; k < 12; ++k) {
    expected.push_back("pull uadc " + std::to_string(k));
    expected.push_back("pull vref");
  }
  std::array<std::string, 12> hex;
  for (int k = 0; k < 12; ++k) hex[k] = kDefaultHex[k];
  for (const auto& line : firingsFor(kDefaultCodes, hex)) expected.push_back(line);
  EXPECT_EQ(b.log, expected);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(b.codes.pull(k), Value::integer(kDefaultCodes[k])) << k;
  // Wires run from 0 to 11, so 12 is the first one outside and must read as none.
  EXPECT_TRUE(b.codes.pull(12).isNone());
  EXPECT_TRUE(b.platform.boxes.empty());
}

// Equal values in a row must not be merged: the leading 0 and twelve zero codes are 13 identical
// firings.
TEST(CodeStage, ZeroCodesStillFireThirteenTimes) {
  CodeBench b;
  for (auto& u : b.uadc) u = Value::real(0);
  b.run();
  std::array<int, 12> zeros{};
  std::array<std::string, 12> hex;
  hex.fill("0000");
  EXPECT_EQ(b.events(), firingsFor(zeros, hex));
}

struct CodeCase {
  const char* name;
  Value uadc;  // on every LED
  Value vref;
  int code;
  std::string hex;
  friend void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }
};

class CodeValues : public ::testing::TestWithParam<CodeCase> {};

// Every form the code leaves in must agree: last code, sequence, hex texts and the var point.
TEST_P(CodeValues, AllFormsAgree) {
  const CodeCase& c = GetParam();
  CodeBench b;
  // The same input on each LED, so one expected code and one hex text serve for the twelve wires.
  b.uadc.assign(12, c.uadc);
  b.vrefIn = c.vref;
  b.run();
  std::array<int, 12> codes;
  codes.fill(c.code);
  std::array<std::string, 12> hex;
  hex.fill(c.hex);
  EXPECT_EQ(b.events(), firingsFor(codes, hex));
  for (int k = 0; k < 12; ++k) EXPECT_EQ(b.codes.pull(k), Value::integer(c.code)) << k;
}

// Ties go to the even integer: 2.5 * 1023 / 5 = 511.5 gives 512, and 3 * 1023 / 2 = 1534.5 gives
// 1534. 400 V gives 81840, limited to 65535. 20992100 gives 4294983660, whose low 32 bits are
// 16364, so a narrowing before the limit would show as a plausible code; the negative case would
// wrap to 20464 instead of 0.
INSTANTIATE_TEST_SUITE_P(
    CodeStage, CodeValues,
    ::testing::Values(
        CodeCase{"TieUpToEven", Value::real(2.5), Value::real(5), 512, "0200"},
        CodeCase{"TieDownToEven", Value::real(3), Value::real(2), 1534, "05FE"},
        // The divider's 5/11 as shown in the Uadc field, read back from its text.
        CodeCase{"ShownFiveElevenths", Value::text("0.454545454545455"), Value::real(5), 93,
                 "005D"},
        CodeCase{"SmallVrefAbove1023", Value::real(5), Value::real(0.1), 51150, "C7CE"},
        CodeCase{"Zero", Value::real(0), Value::real(5), 0, "0000"},
        CodeCase{"UadcNoneCountsZero", Value(), Value::real(5), 0, "0000"},
        CodeCase{"IntegerInputs", Value::integer(5), Value::integer(5), 1023, "03FF"},
        CodeCase{"LargestCodeKept", Value::real(65535.0 * 5 / 1023), Value::real(5), 65535, "FFFF"},
        CodeCase{"NegativeLimitedToZero", Value::real(-0.5), Value::real(5), 0, "0000"},
        CodeCase{"AboveFourDigitsLimited", Value::real(400), Value::real(5), 65535, "FFFF"},
        // Quotients whose low 32 bits would land back inside 0 .. 65535.
        CodeCase{"HugeDoesNotWrapIntoRange", Value::real(20992100), Value::real(5), 65535, "FFFF"},
        CodeCase{"HugeNegativeDoesNotWrapIntoRange", Value::real(-20991920), Value::real(5), 0,
                 "0000"}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls the limit directly, without a bench. 65535.5 rounds to 65536 and is cut back, 65534.5 goes
// to the even 65534, and -0.51 rounds to -1 and becomes 0. The last two rows differ from 5 by 2 to
// the 32nd, so a wrapped conversion would give 5.
TEST(CodeStage, LimitCodeBounds) {
  struct Row {
    double quotient;
    int code;
  };
  constexpr Row rows[] = {{-0.5, 0},
                          {-0.51, 0},
                          {65535.5, 65535},
                          {65534.5, 65534},
                          {65536.0, 65535},
                          {4294967296.0 + 5, 65535},
                          {-4294967296.0 + 5, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.quotient);
    EXPECT_EQ(CodeStage::limitCode(r.quotient), r.code);
  }
}

// Before a run the codes are integer 0, not none; none is what a failed formula leaves.
TEST(CodeStage, CodesReadZeroBeforeTheFirstRun) {
  CodeBench b;
  for (int k = 0; k < 12; ++k) EXPECT_EQ(b.codes.pull(k), Value::integer(0)) << k;
}

// ---- failures ---------------------------------------------------------------------------------

struct CodeFailure {
  const char* name;
  int led;  // 1-based LED whose formula fails
  Value uadc;
  Value vref;
  // The "line:column" that ends the box's text.
  std::string position;
  // Whether the failing LED got as far as pulling vref; false when the product before it already
  // fails.
  bool vrefPulled;
  friend void PrintTo(const CodeFailure& c, std::ostream* os) { *os << c.name; }
};

class CodeFailures : public ::testing::TestWithParam<CodeFailure> {};

TEST_P(CodeFailures, StopTheRunAtThatLed) {
  const CodeFailure& c = GetParam();
  CodeBench b;
  b.run();  // the default codes stay in the formulas after LED k
  // 1.5 * 1023 / 5 = 306.9 rounds to 307, the code expected on the LEDs before the failing one. It
  // tells new results from those of the first run.
  b.uadc.assign(12, Value::real(1.5));
  b.uadc[static_cast<std::size_t>(c.led - 1)] = c.uadc;
  b.vrefIn = c.vref;
  b.run();

  // Lists the second run only: pulls up to the failing LED, then the box. No firing is expected,
  // even when earlier LEDs were calculated.
  std::vector<std::string> expected;
  for (int k = 0; k < c.led; ++k) {
    expected.push_back("pull uadc " + std::to_string(k));
    if (k + 1 < c.led || c.vrefPulled) expected.push_back("pull vref");
  }
  expected.push_back("box " + c.position);
  EXPECT_EQ(b.log, expected);
  ASSERT_EQ(b.platform.boxes.size(), 1u);
  EXPECT_EQ(b.platform.boxes[0].caption, "String-Debug");
  EXPECT_EQ(b.platform.boxes[0].text,
            cp1251("Ошибка вычисления в элементе MathParser\r\nОбнаружена в строке:позиции - ") +
                c.position);

  // Three zones: LEDs before the failure hold the new code, the failing one reads none, and those
  // after it keep the default codes of the first run.
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    if (k < c.led - 1)
      EXPECT_EQ(b.codes.pull(k), Value::integer(307));
    else if (k == c.led - 1)
      EXPECT_TRUE(b.codes.pull(k).isNone());
    else
      EXPECT_EQ(b.codes.pull(k), Value::integer(kDefaultCodes[static_cast<std::size_t>(k)]));
  }
}

// 1e306 * 1023 exceeds the largest double, so that case fails before vref is needed. 1e17 * 1023 /
// 5 is about 2.05e19, above the 64-bit limit of about 9.22e18; placed on LED 12, it shows that
// eleven good codes still fire nothing.
INSTANTIATE_TEST_SUITE_P(
    CodeStage, CodeFailures,
    ::testing::Values(
        CodeFailure{"ProductOverflow", 5, Value::real(1e306), Value::real(5), "1:11", false},
        CodeFailure{"VrefZero", 1, Value::real(1.5), Value::real(0), "1:15", true},
        CodeFailure{"VrefNone", 1, Value::real(1.5), Value(), "1:15", true},
        // No 64-bit integer holds the quotient: an error at the end of the formula.
        CodeFailure{"QuotientBeyondInt64", 12, Value::real(1e17), Value::real(5), "1:15", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A failure must not block the stage: with vref restored, the next run fires the full sequence,
// and LED 1 has a code again in place of none.
TEST(CodeStage, RunAfterAFailureFiresAgain) {
  CodeBench b;
  b.vrefIn = Value::real(0);
  b.run();
  b.vrefIn = Value::real(5);
  b.run();
  std::array<std::string, 12> hex;
  for (int k = 0; k < 12; ++k) hex[k] = kDefaultHex[k];
  EXPECT_EQ(b.events(), firingsFor(kDefaultCodes, hex));
  EXPECT_EQ(b.codes.pull(0), Value::integer(102));
}

}  // namespace
}  // namespace ledcalc::arith
