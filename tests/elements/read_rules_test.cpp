// The read rules of an element input: which of a linked point, a setting and the arriving Value
// an element reads, and when the arriving Value is used up.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "elements/elements.h"
#include "support/element_fixture.h"

namespace ledcalc {
namespace {

using testing::ElementsTest;

// Runs tables of rows against read::real, read::integer, read::text and read::any, which choose
// one source for an element's input. For each row, input() prepares the point, the test hands the
// read a fresh copy of the arriving Value, and it then checks both the result and whether that
// copy was emptied. Taken together, the rows fix an order: a linked point wins even when it yields
// none, then a setting that counts as given, then the arriving Value. Only the last case uses the
// arriving Value up.
enum class Link { Unlinked, Linked, LinkedThroughUnlinkedOuter };

// The input point an element reads, linked as a row says.
class ReadRulesTest : public ElementsTest {
 protected:
  // Returns the fixture's own point, so the reference is good for the whole test. Unlinked takes
  // neither branch, and pulled matters for Linked alone. In the third case dp_ is linked, but to a
  // point that leads nowhere, and the rows expect the same result as for no link.
  DataPoint& input(Link how, const Value& pulled) {
    if (how == Link::Linked) feed(dp_, pulled);
    if (how == Link::LinkedThroughUnlinkedOuter) link(rt, dp_, outer_);
    return dp_;
  }

 private:
  // Declared before dp_ and so destroyed after it: the point that dp_ may be linked to outlives
  // dp_.
  DataPoint outer_;  // an outer data point of a sub-scheme, itself left unlinked
  DataPoint dp_;
};

struct ReadNumberRow {
  const char* name;
  Link link;
  Value pulled;  // what the linked var point yields
  // Zero means "not set" for a number: with 7 arriving, a setting of 3.0 is read as 3, but a
  // setting of 0.0 lets the 7 through.
  double setting;
  Value arriving;
  double expected;
  std::int32_t expectedInt;
  bool arrivingUsedUp;
};

class ReadNumber : public ReadRulesTest, public ::testing::WithParamInterface<ReadNumberRow> {};

TEST_P(ReadNumber, RealAndIntegerInputs) {
  const ReadNumberRow& row = GetParam();
  DataPoint& dp = input(row.link, row.pulled);

  Value arriving = row.arriving;
  EXPECT_EQ(read::real(dp, row.setting, arriving), row.expected);
  // A Value that was none from the start is still none, so the flag alone is not enough:
  // ZeroSettingNothingArrived has false here and yet expects isNone().
  EXPECT_EQ(arriving.isNone(), row.arrivingUsedUp || row.arriving.isNone());

  // The first read may have emptied the copy, so the integer read needs a new one.
  arriving = row.arriving;
  EXPECT_EQ(read::integer(dp, rules::realToInt(row.setting), arriving), row.expectedInt);
  EXPECT_EQ(arriving.isNone(), row.arrivingUsedUp || row.arriving.isNone());
}

// The same text can give unlike numbers by kind: "4,25" is 425.0 as a real, where the comma is
// skipped, but 4 as an integer, where reading stops at the comma. "12.5" gives 12.5 and 12.
INSTANTIATE_TEST_SUITE_P(
    Elements, ReadNumber,
    ::testing::Values(ReadNumberRow{"LinkedWins", Link::Linked, Value::real(2.0), 5.0,
                                    Value::integer(7), 2.0, 2, false},
                      ReadNumberRow{"LinkedNoneCountsZero", Link::Linked, Value(), 5.0,
                                    Value::integer(7), 0.0, 0, false},
                      ReadNumberRow{"LinkedTextByRule", Link::Linked, Value::text("4,25"), 0.0,
                                    Value(), 425.0, 4, false},
                      ReadNumberRow{"NonZeroSetting", Link::Unlinked, Value(), 3.0,
                                    Value::integer(7), 3.0, 3, false},
                      ReadNumberRow{"ZeroSettingTakesArriving", Link::Unlinked, Value(), 0.0,
                                    Value::integer(7), 7.0, 7, true},
                      ReadNumberRow{"ZeroSettingNothingArrived", Link::Unlinked, Value(), 0.0,
                                    Value(), 0.0, 0, false},
                      ReadNumberRow{"ArrivingTextByRule", Link::Unlinked, Value(), 0.0,
                                    Value::text("12.5"), 12.5, 12, true},
                      ReadNumberRow{"UnlinkedOuterCountsUnlinked", Link::LinkedThroughUnlinkedOuter,
                                    Value(), 0.0, Value::integer(9), 9.0, 9, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReadTextRow {
  const char* name;
  Link link;
  Value pulled;
  // The empty string means "not set", as zero does for numbers.
  const char* setting;
  Value arriving;
  const char* expected;
  bool arrivingUsedUp;
};

class ReadText : public ReadRulesTest, public ::testing::WithParamInterface<ReadTextRow> {};

TEST_P(ReadText, TextInputs) {
  const ReadTextRow& row = GetParam();
  DataPoint& dp = input(row.link, row.pulled);
  Value arriving = row.arriving;
  EXPECT_EQ(read::text(dp, row.setting, arriving), row.expected);
  EXPECT_EQ(arriving.isNone(), row.arrivingUsedUp || row.arriving.isNone());
}

// A linked none gives "" and does not fall back to "set". Other kinds are converted to text on the
// way, so an arriving integer -3 is read as "-3".
INSTANTIATE_TEST_SUITE_P(
    Elements, ReadText,
    ::testing::Values(
        ReadTextRow{"LinkedWins", Link::Linked, Value::text("x"), "set", Value::text("a"), "x",
                    false},
        ReadTextRow{"LinkedNoneIsEmpty", Link::Linked, Value(), "set", Value::text("a"), "", false},
        ReadTextRow{"LinkedRealByRule", Link::Linked, Value::real(0.5), "", Value(), "0.5", false},
        ReadTextRow{"NonEmptySetting", Link::Unlinked, Value(), "%, ", Value::text("a"), "%, ",
                    false},
        ReadTextRow{"EmptySettingNothingArrived", Link::Unlinked, Value(), "", Value(), "", false},
        ReadTextRow{"EmptySettingTakesArriving", Link::Unlinked, Value(), "", Value::integer(-3),
                    "-3", true},
        ReadTextRow{"UnlinkedOuterCountsUnlinked", Link::LinkedThroughUnlinkedOuter, Value(), "",
                    Value::text("a"), "a", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReadAnyRow {
  const char* name;
  Link link;
  Value pulled;
  // No value can stand for "not set" here, so the optional does: an integer 0 is a real setting
  // and beats the arriving 2, and only nullopt lets the arriving Value be taken.
  std::optional<Value> setting;
  Value arriving;
  Value expected;
  bool arrivingUsedUp;
};

class ReadAny : public ReadRulesTest, public ::testing::WithParamInterface<ReadAnyRow> {};

TEST_P(ReadAny, InputsOfAnyKind) {
  const ReadAnyRow& row = GetParam();
  DataPoint& dp = input(row.link, row.pulled);
  Value arriving = row.arriving;
  EXPECT_EQ(read::any(dp, row.setting, arriving), row.expected);
  EXPECT_EQ(arriving.isNone(), row.arrivingUsedUp || row.arriving.isNone());
}

INSTANTIATE_TEST_SUITE_P(
    Elements, ReadAny,
    ::testing::Values(ReadAnyRow{"LinkedNoneWins", Link::Linked, Value(), Value::integer(1),
                                 Value::integer(2), Value(), false},
                      ReadAnyRow{"SettingHeld", Link::Unlinked, Value(), Value::integer(0),
                                 Value::integer(2), Value::integer(0), false},
                      ReadAnyRow{"NoSettingTakesArriving", Link::Unlinked, Value(), std::nullopt,
                                 Value::real(2.5), Value::real(2.5), true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ledcalc
