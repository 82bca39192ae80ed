/*
 * Runs ByteSumLink inside a small parent scheme and checks the sum, the next position and the
 * order in which inputs are pulled. A fired start makes the link read two hex digits of the record
 * text at a position counted from 1, add their byte to the incoming sum and fire onSum. The inputs
 * are values the test sets beforehand, and the shared log records each pull and each fired sum.
 * Sum and next position stay readable afterwards, so the tests also check what a stopped run
 * leaves behind.
 */
#include "eeprom/byte_sum.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/scheme_harness.h"

namespace ledcalc::eeprom {
namespace {

using testing::Harness;

// The sources hold pointers to the three values, so assigning a value changes what the next pull
// returns without linking again. All links are made before goLive.
class LinkHarness : public Harness {
 public:
  Value text = Value::text("");
  Value position = Value::integer(2);
  Value sumIn = Value::integer(0);
  VarPoint textVar = source("text", &text);
  VarPoint positionVar = source("position", &position);
  VarPoint sumInVar = source("sumIn", &sumIn);
  WorkPoint sumOut = recorder("onSum");
  EventPoint start;
  DataPoint textOut, nextPosition, sum;
  ByteSumLink byteSum{*this};

  // Passing false leaves the position input without a link, for the test of the link's own
  // default.
  explicit LinkHarness(bool linkPosition = true) {
    link(start, byteSum.doAdd);
    link(byteSum.onSum, sumOut);
    link(byteSum.recordText, textVar);
    if (linkPosition) link(byteSum.position, positionVar);
    link(byteSum.sumIn, sumInVar);
    link(textOut, byteSum.recordTextOut);
    link(nextPosition, byteSum.nextPosition);
    link(sum, byteSum.sum);
    goLive();
  }
  // The sum onSum fired, or nothing when it stayed silent.
  std::optional<int> run(const char* t, int pos, int in) {
    text = Value::text(t);
    position = Value::integer(pos);
    sumIn = Value::integer(in);
    // Drops entries of earlier runs, so an old onSum line cannot pass for this run's result.
    log.clear();
    start.fire(Value());
    std::optional<int> fired;
    for (const auto& line : log) {
      // The prefix "onSum int " is 10 characters long, so the number starts at index 10.
      if (line.rfind("onSum int ", 0) == 0) fired = std::stoi(line.substr(10));
    }
    return fired;
  }
};

TEST(ByteSumLink, AddsTheByteAtThePositionToTheIncomingSum) {
  struct Row {
    const char* name;
    const char* text;
    int position;
    int sumIn;
    int sum;
  };
  // Position 4 of ":10FF00" is the first F, as the colon is position 1: 255 + 5 = 260. A pair
  // stops at the first character that is not hex, so ":5G" adds 5 and ":G5" adds 0.
  constexpr Row rows[] = {
      {"upper-case pair", ":10FF00", 4, 5, 260},
      {"lower-case pair reads the same", ":10ff00", 4, 5, 260},
      {"first pair after the colon", ":7A", 2, 0, 0x7A},
      {"second digit not hex adds the first alone", ":5G", 2, 10, 15},
      {"first digit not hex adds 0", ":G5", 2, 10, 10},
      {"text ends after the first digit", ":1", 2, 3, 4},
      {"position past the end adds 0", ":10", 4, 77, 77},
      {"position far past the end adds 0", ":10", 40, 77, 77},
      {"colon read as a pair adds 0", ":1", 1, 9, 9},
  };
  // One harness serves all rows, so a result carried over from the previous row would show up.
  LinkHarness h;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(h.run(r.text, r.position, r.sumIn), r.sum);
    EXPECT_EQ(h.sum.pull(), Value::integer(r.sum));
    EXPECT_EQ(h.nextPosition.pull(), Value::integer(r.position + 2));
  }
}

TEST(ByteSumLink, PullsEachInputWhenItsStepRuns) {
  LinkHarness h;
  h.run(":10FF", 4, 1);
  // The position is pulled twice, once to cut the pair and once to work out the next position. The
  // sum is 255 + 1 = 256.
  const std::vector<std::string> expected = {"pull text", "pull position", "pull position",
                                             "pull sumIn", "onSum int 256"};
  EXPECT_EQ(h.log, expected);
}

TEST(ByteSumLink, EmptyTextStopsWithoutSumAndKeepsTheLastResults) {
  LinkHarness h;
  ASSERT_EQ(h.run(":10FF", 4, 1), 256);
  // The position and sum given here must have no effect: a link that went on would leave 8 as the
  // next position instead of 6 from the first run.
  EXPECT_EQ(h.run("", 6, 50), std::nullopt);
  const std::vector<std::string> expected = {"pull text"};
  EXPECT_EQ(h.log, expected);
  EXPECT_EQ(h.sum.pull(), Value::integer(256));
  EXPECT_EQ(h.nextPosition.pull(), Value::integer(6));
}

TEST(ByteSumLink, ResultsReadZeroBeforeTheFirstAddAndTextPassesThroughAnew) {
  LinkHarness h;
  EXPECT_EQ(h.sum.pull(), Value::integer(0));
  EXPECT_EQ(h.nextPosition.pull(), Value::integer(0));
  h.text = Value::text(":AB");
  EXPECT_EQ(h.textOut.pull(), Value::text(":AB"));
  h.text = Value::text(":CD");
  EXPECT_EQ(h.textOut.pull(), Value::text(":CD"));
  // Reading sum and next position logs nothing because they are stored results, while each read of
  // the text goes back to the parent.
  const std::vector<std::string> expected = {"pull text", "pull text"};
  EXPECT_EQ(h.log, expected);
}

// With no position in the parent the cut uses its own position 2, and the position adder, whose
// first operand then has no link, adds 2 to the byte value that starts it.
TEST(ByteSumLink, UnlinkedPositionReadsThePairAfterTheColon) {
  LinkHarness h(false);
  // The 99 is not used, since nothing links it: the pair is 2F, and 0x2F + 1 = 0x30.
  EXPECT_EQ(h.run(":2F10", 99, 1), 0x30);
  EXPECT_EQ(h.nextPosition.pull(), Value::integer(0x2F + 2));
}

}  // namespace
}  // namespace ledcalc::eeprom
