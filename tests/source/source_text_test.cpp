/*
 * Runs the source text stage by itself and checks the lines it emits and the order in which it
 * pulls its inputs. A run starts with a reset, which restarts the stage's count, and a leading 0;
 * twelve LED codes follow, each giving one line, and a closing line of bytes comes after the
 * twelfth. Lines and pulls go into one shared log, so their relative order can be compared. The
 * count decides which LED a code belongs to, so codes fired without a reset continue from where
 * the last run ended.
 */
#include "source/source_text.h"
#include "source/generated_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/defaults.h"
#include "support/stage_harness.h"

namespace ledcalc::source::test {
namespace {

using testing::kDefaultCodes;
using testing::kDefaultThresholds;
using testing::ValueCable;

// The names are both lookup keys for start() and in() and the labels of logged pulls, so "byte5"
// here appears as "pull byte5" in the expected logs.
const testing::StageLinks<SourceTextStage> kLinks{
    .starts = {{"doCode", &SourceTextStage::doCode}, {"doReset", &SourceTextStage::doReset}},
    .inputs = {{"byte5", &SourceTextStage::byte5Hex}, {"byte6", &SourceTextStage::byte6Hex}},
};

struct SourceHarness : testing::StageHarness<SourceTextStage> {
  // The base links only the points listed in the table; the line output and the threshold cable
  // are linked here, once the members they refer to exist.
  SourceHarness() : StageHarness(kLinks) {
    thresholds.setReals(kDefaultThresholds);
    byte5Value = Value::text("01");
    byte6Value = Value::text("2A");
    link(stage.onLine, record);
    link(stage.thresholds, thresholds.cable.out);
  }

  // One recalculation as the code stage drives it: reset, the leading 0, then the codes.
  void run(const std::array<int, 12>& codes = kDefaultCodes) {
    // Fired on the points directly, because the harness's own fire() clears the log each time and
    // would keep only the last code's entries.
    reset.fire(Value());
    code.fire(Value::integer(0));
    for (int c : codes) code.fire(Value::integer(c));
  }

  // Its log pointer stays null unless a test sets it, so threshold pulls are normally absent from
  // the log.
  ValueCable thresholds{rt};
  // A reference into the harness's inputs: assigning to it changes what the next pull answers.
  Value& byte5Value = in("byte5");
  Value& byte6Value = in("byte6");
  std::vector<Text> lines;
  EventPoint& code = start("doCode");
  EventPoint& reset = start("doReset");
  WorkPoint record{[this](Value& v) {
    lines.push_back(v.toText());
    log.push_back("line " + v.toText());
  }};
};

// The worked example of the source text is the default inputs' text.
const auto& kWorkedExample = testing::kDefaultSourceLines;

TEST(SourceText, WorkedExampleGivesThirteenLines) {
  SourceHarness h;
  h.run();
  // For LED 2, code 205 is 00CD, giving "$00,$CD"; threshold 1 gives (1 - 0.5) / (5 - 0.5) = 11%
  // of the span and 1 / 5 = 20% of full scale.
  EXPECT_EQ(h.lines, kWorkedExample);
}

TEST(SourceText, ClosingBytesArePulledOnlyAfterTheLastLedLineIsOut) {
  SourceHarness h;
  h.run();
  // Guards end() - 4 below, which needs at least four entries.
  ASSERT_GE(h.log.size(), 4u);
  const std::vector<std::string> tail(h.log.end() - 4, h.log.end());
  const std::vector<std::string> expected = {"line " + kWorkedExample[11], "pull byte5",
                                             "pull byte6", "line " + kWorkedExample[12]};
  EXPECT_EQ(tail, expected);
  EXPECT_EQ(h.log.size(), 15u);  // 13 lines and the two pulls, nothing else
}

// The thresholds are pulled where each element of the two percentage stages and of the threshold
// selector runs: span stage (last, first, then each threshold with the first), full-scale stage
// (last, then each threshold), and for a counted line the selected LED's threshold.
TEST(SourceText, PullsTheThresholdsInTheOrderOfItsElements) {
  SourceHarness h;
  h.thresholds.log = &h.log;
  std::vector<std::string> percentages = {"pull threshold 11", "pull threshold 0"};
  for (int i = 1; i <= 10; ++i) {
    percentages.push_back("pull threshold " + std::to_string(i));
    percentages.push_back("pull threshold 0");
  }
  percentages.push_back("pull threshold 11");
  for (int i = 0; i <= 10; ++i) percentages.push_back("pull threshold " + std::to_string(i));

  h.reset.fire(Value());
  h.code.fire(Value::integer(0));
  EXPECT_EQ(h.log, percentages);  // the leading 0 counts but selects nothing

  h.log.clear();
  h.code.fire(Value::integer(102));
  // Both percentage stages run again for each code, so the same 34 pulls come before the selected
  // LED's own.
  std::vector<std::string> expected = percentages;
  expected.push_back("pull threshold 0");
  expected.push_back("line " + kWorkedExample[0]);
  EXPECT_EQ(h.log, expected);
}

TEST(SourceText, CodeBytes) {
  struct Case {
    const char* name;
    Value code;
    const char* bytes;
  };
  const Case cases[] = {
      {"0", Value::integer(0), "$00,$00"},
      {"255", Value::integer(255), "$00,$FF"},
      {"256", Value::integer(256), "$01,$00"},
      {"1023", Value::integer(1023), "$03,$FF"},
      {"above 65535 keeps characters 1 to 4", Value::integer(65536), "$10,$00"},
      {"negative", Value::integer(-1), "$FF,$FF"},
      {"real tie to even", Value::real(102.5), "$00,$66"},
      {"decimal text", Value::text("255"), "$00,$FF"},
      {"none as 0", Value(), "$00,$00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh harness per case keeps the code on LED 1, so the comment part of the line is the
    // same throughout. 65536 is 10000 in hex: its first four characters give $10 and $00, and the
    // fifth is dropped.
    SourceHarness h;
    h.reset.fire(Value());
    h.code.fire(Value::integer(0));
    h.code.fire(c.code);
    ASSERT_EQ(h.lines.size(), 1u);
    EXPECT_EQ(h.lines[0], std::string(c.bytes) + ",_   ; 0.5v, 0%, 10%");
  }
}

// What the comment shows for the threshold of LED 6, by the Value its wire gives.
TEST(SourceText, ThresholdText) {
  struct Case {
    const char* name;
    Value threshold;
    const char* text;
  };
  const Case cases[] = {
      // A field with "0.50" or "5.0" typed in gives the reals 0.5 and 5.
      {"real without trailing zeros", Value::real(0.5), "0.5"},
      {"whole real", Value::real(5.0), "5"},
      {"fifteen significant digits", Value::real(1.0 / 3.0), "0.333333333333333"},
      {"integer", Value::integer(3), "3"},
      {"text passes unchanged", Value::text("0.50"), "0.50"},
      {"none gives empty text", Value(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SourceHarness h;
    // Index 5 is LED 6, since wires count from 0.
    h.thresholds.values[5] = c.threshold;
    h.run();
    ASSERT_EQ(h.lines.size(), 13u);
    const Text& line = h.lines[5];
    // Cuts out what stands between "; " and "v, ". With a none threshold the two marks touch, so
    // the length is 0 and the text empty.
    const auto from = line.find("; ") + 2;
    EXPECT_EQ(line.substr(from, line.find("v, ") - from), c.text);
  }
}

TEST(SourceText, NoneThresholdCountsAsZeroInPercentages) {
  SourceHarness h;
  h.thresholds.values[3] = Value();
  h.run();
  ASSERT_EQ(h.lines.size(), 13u);
  // With none as 0, the span share is (0 - 0.5) / (5 - 0.5) = -11% and the full-scale share 0 / 5
  // = 0%, while the voltage text stays empty.
  EXPECT_EQ(h.lines[3], "$01,$99,_   ; v, -11%, 0%");
  EXPECT_EQ(h.lines[4], kWorkedExample[4]);
}

TEST(SourceText, SecondRunRestartsTheCount) {
  SourceHarness h;
  h.run();
  h.lines.clear();
  // Changed between the runs to show that thresholds are pulled afresh: 1 / 5 now gives 20% where
  // 0.5 gave 10%.
  h.thresholds.values[0] = Value::real(1.0);
  h.run();
  ASSERT_EQ(h.lines.size(), 13u);
  EXPECT_EQ(h.lines[0], "$00,$66,_   ; 1v, 0%, 20%");
  EXPECT_EQ(h.lines[12], kWorkedExample[12]);
}

TEST(SourceText, CodeWithoutResetAfterARunGivesNoLine) {
  SourceHarness h;
  h.run();
  h.lines.clear();
  // The run left the count at 13, so these two codes are 14 and 15, past the last LED.
  h.code.fire(Value::integer(0));
  h.code.fire(Value::integer(102));
  EXPECT_TRUE(h.lines.empty());
}

TEST(SourceText, CountWrapsAboveHundredToZero) {
  SourceHarness h;
  h.reset.fire(Value());
  // The first code makes the count 1, and LED 1 is at count 2. Counts 2 to 13 give the LED lines
  // and the closing line; 14 to 100 add nothing.
  for (int i = 0; i < 100; ++i) h.code.fire(Value::integer(i));
  EXPECT_EQ(h.lines.size(), 13u);
  h.lines.clear();
  h.code.fire(Value::integer(101));  // wraps to 0
  h.code.fire(Value::integer(102));  // 1
  EXPECT_TRUE(h.lines.empty());
  h.code.fire(Value::integer(255));  // 2: LED 1 again
  ASSERT_EQ(h.lines.size(), 1u);
  EXPECT_EQ(h.lines[0], "$00,$FF,_   ; 0.5v, 0%, 10%");
}

TEST(SourceText, ClosingLineWithByteGivingNone) {
  // A none byte leaves its "$" with nothing after it, and the other byte is unaffected.
  const std::pair<bool, const char*> cases[] = {{true, "$00,$00,$00,$00,$,$2A"},
                                                {false, "$00,$00,$00,$00,$01,$"}};
  for (const auto& [fifth, closing] : cases) {
    SCOPED_TRACE(closing);
    SourceHarness h;
    (fifth ? h.byte5Value : h.byte6Value) = Value();
    h.run();
    ASSERT_EQ(h.lines.size(), 13u);
    EXPECT_EQ(h.lines[12], closing);
  }
}

// ---- A division by zero in a percentage stage: no line at all ----------------------------------

TEST(SourceTextFailure, PercentageStageStopGivesNoLines) {
  struct Case {
    const char* name;
    std::size_t wire;
    Value threshold;
  };
  // The first case makes the span 5 - 5 = 0. In the other two the span is 0 - 0.5, which is not
  // zero, so it is the full-scale division by the last threshold that stops.
  const Case cases[] = {
      {"first threshold equal to the last", 0, Value::real(5.0)},
      {"last threshold 0", 11, Value::real(0.0)},
      {"last threshold none", 11, Value()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SourceHarness h;
    h.thresholds.values[c.wire] = c.threshold;
    h.run();
    EXPECT_TRUE(h.lines.empty());
    // Message boxes are written to this log too, so an empty log also means that none was shown.
    EXPECT_TRUE(h.log.empty());  // the closing bytes are never pulled either
  }
}

}  // namespace
}  // namespace ledcalc::source::test
