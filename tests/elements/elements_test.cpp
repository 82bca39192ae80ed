// The element kinds and the read rules. Every scheme relies on the order in which elements pull
// and fire, so the tests record that order and what arrived, not only the final values.
#include "elements/elements.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "elements/cp1251.h"
#include "support/recording_platform.h"

namespace ledcalc {
namespace {

// The prefix keeps kinds apart in the log: integer 1 gives i:1 and the text "1" gives s:1.
std::string describe(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::None:
      return "none";
    case Value::Kind::Int:
      return "i:" + rules::intToText(v.toInt());
    case Value::Kind::Real:
      return "r:" + rules::realToText(v.toReal());
    case Value::Kind::Str:
      return "s:" + v.toText();
  }
  return "?";
}

// A live runtime over a recording platform, with sinks that log what fires into them and sources
// that log when they are pulled.
class ElementsTest : public ::testing::Test {
 protected:
  // Points neither fire nor pull until the runtime is live, so without this the logs would stay
  // empty.
  ElementsTest() { rt.setLive(true); }

  // Returns a reference into the deque. Adding to the end of a deque leaves references to its
  // elements valid, so sinks linked earlier survive later calls.
  const WorkPoint& sink(const std::string& name) {
    sinks.push_back(WorkPoint{[this, name](Value& v) { log.push_back(name + "=" + describe(v)); }});
    return sinks.back();
  }
  void connect(EventPoint& e, const std::string& name) { link(rt, e, sink(name)); }

  // A source answering with whatever *value holds at the moment of the pull.
  const VarPoint& source(const Value* value, const std::string& name = "") {
    sources.push_back(VarPoint{[this, value, name] {
      if (!name.empty()) log.push_back("pull " + name);
      return *value;
    }});
    return sources.back();
  }
  const VarPoint& source(Value value, const std::string& name = "") {
    // Keeps the value alive in a deque and hands its address to the overload above. In a vector, a
    // later push could move the elements and leave the captured pointer dangling.
    held.push_back(std::move(value));
    return source(&held.back(), name);
  }
  // For inputs that stay fixed. A test that changes the value between pulls links source() with a
  // pointer instead.
  void feed(DataPoint& dp, Value value, const std::string& name = "") {
    link(rt, dp, source(std::move(value), name));
  }

  // Calls the handler directly, with no event point in between. The value is a copy, so a handler
  // that uses it up does not change the caller's.
  static void fire(const WorkPoint& w, Value v = {}) { w.fn(v); }

  ::ledcalc::testing::RecordingPlatform platform;
  // Takes a reference to the platform, which is declared first and so is built before the runtime
  // and destroyed after it.
  Runtime rt{platform};
  std::vector<std::string> log;
  std::deque<WorkPoint> sinks;
  std::deque<VarPoint> sources;
  std::deque<Value> held;
};

using Log = std::vector<std::string>;

// ---------------------------------------------------------------------------------------------
// Read rules.

enum class Link { Unlinked, Linked, LinkedThroughUnlinkedOuter };

struct ReadNumberRow {
  const char* name;
  Link link;
  Value pulled;  // what the linked var point yields
  // Zero counts as no setting for a number input, so a real zero cannot be told from an unset one.
  double setting;
  Value arriving;
  double expected;
  std::int32_t expectedInt;
  // True where the read takes the arriving value, which leaves none behind in the caller's
  // variable.
  bool arrivingUsedUp;
};

class ReadNumber : public ElementsTest, public ::testing::WithParamInterface<ReadNumberRow> {};

TEST_P(ReadNumber, RealAndIntegerInputs) {
  const ReadNumberRow& row = GetParam();
  DataPoint outer;  // an outer data point of a sub-scheme, itself left unlinked
  DataPoint dp;
  if (row.link == Link::Linked) feed(dp, row.pulled);
  // A linked point whose far end is unlinked must count as unlinked, or the setting and the
  // arriving value would be passed over in favour of none.
  if (row.link == Link::LinkedThroughUnlinkedOuter) link(rt, dp, outer);

  Value arriving = row.arriving;
  EXPECT_EQ(read::real(dp, row.setting, arriving), row.expected);
  // An arriving value that was none from the start is none afterwards as well, whether or not the
  // read used it; hence the second half of the condition.
  EXPECT_EQ(arriving.isNone(), row.arrivingUsedUp || row.arriving.isNone());

  // The first read may have used the value up, so the integer read starts from a new copy.
  arriving = row.arriving;
  EXPECT_EQ(read::integer(dp, rules::realToInt(row.setting), arriving), row.expectedInt);
  EXPECT_EQ(arriving.isNone(), row.arrivingUsedUp || row.arriving.isNone());
}

// The order is linked value, then non-zero setting, then arriving value. A linked none still wins
// and counts as 0. The text "4,25" reads as 425 for a real input but as 4 for an integer one, so
// an integer input does not simply round the real reading.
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
  // An empty text counts as no setting, as zero does for numbers.
  const char* setting;
  Value arriving;
  const char* expected;
  bool arrivingUsedUp;
};

class ReadText : public ElementsTest, public ::testing::WithParamInterface<ReadTextRow> {};

TEST_P(ReadText, TextInputs) {
  const ReadTextRow& row = GetParam();
  DataPoint outer;
  DataPoint dp;
  if (row.link == Link::Linked) feed(dp, row.pulled);
  if (row.link == Link::LinkedThroughUnlinkedOuter) link(rt, dp, outer);
  Value arriving = row.arriving;
  EXPECT_EQ(read::text(dp, row.setting, arriving), row.expected);
  EXPECT_EQ(arriving.isNone(), row.arrivingUsedUp || row.arriving.isNone());
}

// A linked point decides even when it yields none, which then reads as empty text although "set"
// is configured. Numbers become text on the way: the arriving -3 is read as "-3".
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
  // nullopt is the only sign of a missing setting here, because an input of any kind may hold 0 or
  // an empty text on purpose.
  std::optional<Value> setting;
  Value arriving;
  Value expected;
  bool arrivingUsedUp;
};

class ReadAny : public ElementsTest, public ::testing::WithParamInterface<ReadAnyRow> {};

TEST_P(ReadAny, InputsOfAnyKind) {
  const ReadAnyRow& row = GetParam();
  DataPoint dp;
  if (row.link == Link::Linked) feed(dp, row.pulled);
  Value arriving = row.arriving;
  EXPECT_EQ(read::any(dp, row.setting, arriving), row.expected);
  EXPECT_EQ(arriving.isNone(), row.arrivingUsedUp || row.arriving.isNone());
}

// The second row shows the difference from number inputs: a setting of integer 0 is held and the
// arriving 2 stays untouched. With no setting the arriving value passes through with its kind
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Elements, ReadAny,
    ::testing::Values(ReadAnyRow{"LinkedNoneWins", Link::Linked, Value(), Value::integer(1),
                                 Value::integer(2), Value(), false},
                      ReadAnyRow{"SettingHeld", Link::Unlinked, Value(), Value::integer(0),
                                 Value::integer(2), Value::integer(0), false},
                      ReadAnyRow{"NoSettingTakesArriving", Link::Unlinked, Value(), std::nullopt,
                                 Value::real(2.5), Value::real(2.5), true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Hub, live switch, cables.

TEST_F(ElementsTest, HubFiresOutputsInOrderEachWithItsOwnCopy) {
  // Two inputs and three outputs: either input fires all the outputs, from index 0 upwards.
  Hub hub(2, 3);
  // The first handler changes the Value it got; the next outputs must still see the original.
  sinks.push_back(WorkPoint{[this](Value& v) {
    log.push_back("a=" + describe(v));
    v = Value::integer(99);
  }});
  link(rt, hub.out[0], sinks.back());
  connect(hub.out[1], "b");
  connect(hub.out[2], "c");

  fire(hub.in[0], Value::integer(7));
  fire(hub.in[1], Value::text("t"));
  EXPECT_EQ(log, (Log{"a=i:7", "b=i:7", "c=i:7", "a=s:t", "b=s:t", "c=s:t"}));
}

// The first outer output runs the whole inner hub before the second one fires. Schemes that
// prepare data on one output and use it on the next depend on this.
TEST_F(ElementsTest, NestedHubsRunDepthFirst) {
  Hub outer(1, 2);
  Hub inner(1, 2);
  link(rt, outer.out[0], inner.in[0]);
  connect(inner.out[0], "inner0");
  connect(inner.out[1], "inner1");
  connect(outer.out[1], "outer1");
  fire(outer.in[0], Value::integer(1));
  EXPECT_EQ(log, (Log{"inner0=i:1", "inner1=i:1", "outer1=i:1"}));
}

// While the runtime is not live, a pull leaves the destination variable as it was instead of
// setting it to none. After going live, the same links work without being made again.
TEST_F(ElementsTest, NotLiveFiresNothingAndPullLeavesDestination) {
  Hub hub(1, 1);
  connect(hub.out[0], "out");
  DataPoint dp;
  feed(dp, Value::integer(5), "src");
  rt.setLive(false);

  fire(hub.in[0], Value::integer(1));
  Value dst = Value::text("kept");
  dp.pull(dst);
  EXPECT_EQ(dst, Value::text("kept"));
  EXPECT_TRUE(log.empty());

  rt.setLive(true);
  fire(hub.in[0], Value::integer(1));
  dp.pull(dst);
  EXPECT_EQ(dst, Value::integer(5));
  EXPECT_EQ(log, (Log{"out=i:1", "pull src"}));
}

TEST_F(ElementsTest, DataCablePullsTheLinkedWireAtThatMoment) {
  DataCable cable(12);
  Value live = Value::real(1.5);
  link(rt, cable.wire[3], source(&live, "w3"));
  WireDataPoint receiver;
  link(rt, receiver, cable.out);

  EXPECT_EQ(receiver.pull(3), Value::real(1.5));
  live = Value::real(2.5);  // no copy is held: the next pull sees the change
  EXPECT_EQ(receiver.pull(3), Value::real(2.5));
  // Two receiver pulls gave exactly two source pulls, so the cable neither caches nor reads ahead.
  EXPECT_EQ(log, (Log{"pull w3", "pull w3"}));

  // Wire 0 is inside the bundle but unlinked; -1 and 12 lie outside it. All three read as none.
  for (int wire : {0, -1, 12}) {
    SCOPED_TRACE(wire);
    EXPECT_TRUE(receiver.pull(wire).isNone());
  }
}

TEST_F(ElementsTest, EventCableFiresOnlyWiresInsideTheBundle) {
  EventCable cable(12);
  for (int i = 0; i < 12; ++i) connect(cable.wire[static_cast<std::size_t>(i)], std::to_string(i));
  WireEventPoint sender;
  link(rt, sender, cable.in);
  // 12 is the first number past the last wire. Such events are dropped and do not wrap round or
  // land on an end wire.
  for (int wire : {-1, 12, 100}) sender.fire(wire, Value::integer(wire));
  EXPECT_TRUE(log.empty());
  sender.fire(0, Value::integer(5));
  sender.fire(11, Value::text("x"));
  EXPECT_EQ(log, (Log{"0=i:5", "11=s:x"}));
}

// A formula inside a sub-scheme reads and fires one wire of the sub-scheme's cable ends: the
// crossing pulls that wire of the outer data point when pulled, and counts as linked only when the
// outer point is.
TEST_F(ElementsTest, OneWireCrossingsReachTheirWireOfTheOuterCableEnd) {
  WireDataPoint outerIn;
  DataPoint inner;
  // The extra argument picks wire 4 of the outer end. The link is made before the outer end has a
  // cable, so the linked state has to be worked out on each question, not stored when linking.
  link(rt, inner, outerIn, 4);
  EXPECT_FALSE(inner.linked());
  EXPECT_TRUE(inner.pull().isNone());

  DataCable cable(12);
  Value live = Value::real(0.5);
  link(rt, cable.wire[4], source(&live, "w4"));
  link(rt, outerIn, cable.out);
  EXPECT_TRUE(inner.linked());
  EXPECT_EQ(inner.pull(), Value::real(0.5));
  // The inner point holds no copy either: a changed source is seen by the next pull, here through
  // the form that fills a variable.
  live = Value::integer(3);
  Value dst;
  inner.pull(dst);
  EXPECT_EQ(dst, Value::integer(3));

  WireEventPoint outerOut;
  EventPoint innerOut;
  // The event side works in the same way: the inner event is tied to wire 7 before the outer end
  // is joined to the cable.
  link(rt, innerOut, outerOut, 7);
  EventCable fan(12);
  for (int i = 0; i < 12; ++i) connect(fan.wire[static_cast<std::size_t>(i)], std::to_string(i));
  link(rt, outerOut, fan.in);
  EXPECT_TRUE(innerOut.linked());
  innerOut.fire(Value::text("t"));
  // A const value must be accepted too, so fire cannot demand one that the handlers may change in
  // place.
  const Value kept = Value::integer(9);
  innerOut.fire(kept);
  // Only two pulls are logged, one for each read. Asking linked() does not pull the source.
  EXPECT_EQ(log, (Log{"pull w4", "pull w4", "7=s:t", "7=i:9"}));
}

// ---------------------------------------------------------------------------------------------
// Memory cell and forwarder.

TEST_F(ElementsTest, MemoryCellKeepsAndFires) {
  MemoryCell withDefault(Value::real(5.0));
  MemoryCell empty;
  connect(withDefault.onStored, "stored");
  EXPECT_EQ(withDefault.value.fn(), Value::real(5.0));
  EXPECT_TRUE(empty.value.fn().isNone());

  fire(withDefault.store, Value::text("x"));
  EXPECT_EQ(withDefault.value.fn(), Value::text("x"));
  fire(withDefault.store);  // an arriving none is stored too
  EXPECT_TRUE(withDefault.value.fn().isNone());
  EXPECT_EQ(log, (Log{"stored=s:x", "stored=none"}));
}

// With data linked, the arriving 3 plays no part. When the source yields none, none replaces the
// stored 9; the cell falls back neither to the arriving value nor to its starting 1.
TEST_F(ElementsTest, MemoryCellWithLinkedDataKeepsThePulledValueEvenNone) {
  MemoryCell cell(Value::integer(1));
  connect(cell.onStored, "stored");
  Value src = Value::integer(9);
  link(rt, cell.data, source(&src));
  fire(cell.store, Value::integer(3));
  src = Value();
  fire(cell.store, Value::integer(3));
  EXPECT_EQ(log, (Log{"stored=i:9", "stored=none"}));
  EXPECT_TRUE(cell.value.fn().isNone());
}

// The order is linked data, then the fixed value, then none. The arriving value only triggers the
// forwarder, so "discarded" must not show up in the log.
TEST_F(ElementsTest, DataForwarderFiresFixedOrPulledValue) {
  DataForwarder fixed(Value::integer(0));
  DataForwarder pulled;
  DataForwarder nothing;
  connect(fixed.onForward, "fixed");
  connect(pulled.onForward, "pulled");
  connect(nothing.onForward, "nothing");
  Value src;  // a linked point that yields none still wins over the fixed Value
  link(rt, pulled.data, source(&src));

  fire(fixed.forward, Value::text("discarded"));
  fire(pulled.forward, Value::text("discarded"));
  src = Value::real(0.5);
  fire(pulled.forward, Value::text("discarded"));
  fire(nothing.forward, Value::text("discarded"));
  EXPECT_EQ(log, (Log{"fixed=i:0", "pulled=none", "pulled=r:0.5", "nothing=none"}));
}

// ---------------------------------------------------------------------------------------------
// The arithmetic rule.

struct ArithRow {
  const char* name;
  ArithOp op;
  double a, b;
  ResultKind kind;
  // A fault is reported as a missing result, so a caller has to check for it before using the
  // number.
  std::optional<double> expected;  // nullopt: a fault
};

class Arith : public ::testing::TestWithParam<ArithRow> {};

TEST_P(Arith, ComputesOrFails) {
  const ArithRow& row = GetParam();
  EXPECT_EQ(arithmetic(row.op, row.a, row.b, row.kind), row.expected);
}

// The result kind does not round: 5 / 2 with an integer result stays 2.5. Rounding here would hide
// the exact value from a later read.
INSTANTIATE_TEST_SUITE_P(
    Elements, Arith,
    ::testing::Values(ArithRow{"AddReal", ArithOp::Add, 1.5, 2.25, ResultKind::Real, 3.75},
                      ArithRow{"PositionPlusTwo", ArithOp::Add, 39, 2, ResultKind::Integer, 41},
                      ArithRow{"NoneMinusSum", ArithOp::Sub, 0, 419, ResultKind::Integer, -419},
                      ArithRow{"MultiplyReal", ArithOp::Mul, 2.5, 4, ResultKind::Real, 10},
                      ArithRow{"DivideReal", ArithOp::Div, 5, 4, ResultKind::Real, 1.25},
                      // An integer result keeps its real value; reading it rounds to even.
                      ArithRow{"IntegerKeepsTheQuotient", ArithOp::Div, 5, 2, ResultKind::Integer,
                               2.5}),
    [](const auto& info) { return std::string(info.param.name); });

// A result that is not finite is a fault: 1e308 + 1e308 passes the largest double and 1e300 /
// 1e-300 would be 1e600. An integer result also has to fit 64 bits, and 1e19 is above the limit of
// about 9.22e18.
INSTANTIATE_TEST_SUITE_P(
    ElementsErrors, Arith,
    ::testing::Values(
        ArithRow{"DivideByZero", ArithOp::Div, 1, 0, ResultKind::Real, std::nullopt},
        ArithRow{"ZeroOverZero", ArithOp::Div, 0, 0, ResultKind::Real, std::nullopt},
        ArithRow{"AddOverflow", ArithOp::Add, 1e308, 1e308, ResultKind::Real, std::nullopt},
        ArithRow{"DivideOverflow", ArithOp::Div, 1e300, 1e-300, ResultKind::Real, std::nullopt},
        ArithRow{"IntegerBeyond64Bits", ArithOp::Add, 1e19, 1, ResultKind::Integer, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Convert and the copy rule.

struct ConvertRow {
  const char* name;
  ConvertMode mode;
  // The least width for hex output, filled with leading zeros. Longer results are not cut.
  int digits;
  std::optional<Value> linked;
  Value arriving;
  const char* expected;
};

class Convert : public ElementsTest, public ::testing::WithParamInterface<ConvertRow> {};

// The fired value and the value read later from result must be the same, so the check is made at
// both ends.
TEST_P(Convert, FiresAndKeeps) {
  const ConvertRow& row = GetParam();
  ConvertElement e(row.mode, row.digits);
  connect(e.onResult, "r");
  if (row.linked) feed(e.data, *row.linked);
  fire(e.convert, row.arriving);
  EXPECT_EQ(log, (Log{std::string("r=") + row.expected}));
  EXPECT_EQ(describe(e.result.fn()), row.expected);
}

// 1023 is 3FF and fills up to 03FF at four digits, while -5 gives all eight digits FFFFFFFB
// although only two were asked for. A real is rounded first, with ties going to the even number,
// so 2.5 gives 02. In the other direction an integer is first turned into text: 10 becomes "10",
// which reads as hex 16.
INSTANTIATE_TEST_SUITE_P(
    Elements, Convert,
    ::testing::Values(
        ConvertRow{"ToHexArriving", ConvertMode::IntToHex, 4, {}, Value::integer(1023), "s:03FF"},
        ConvertRow{"ToHexRealTiesEven", ConvertMode::IntToHex, 2, {}, Value::real(2.5), "s:02"},
        ConvertRow{"ToHexText", ConvertMode::IntToHex, 2, {}, Value::text("-5"), "s:FFFFFFFB"},
        ConvertRow{"ToHexNoneIsZero", ConvertMode::IntToHex, 2, {}, Value(), "s:00"},
        ConvertRow{"ToHexLinkedWins", ConvertMode::IntToHex, 4, Value::integer(51150),
                   Value::integer(1), "s:C7CE"},
        ConvertRow{"FromHexArriving", ConvertMode::HexToInt, 2, {}, Value::text("ff"), "i:255"},
        ConvertRow{"FromHexLinkedStopsAtNonHex", ConvertMode::HexToInt, 2, Value::text("5G"),
                   Value::text("FF"), "i:5"},
        ConvertRow{"FromHexNoneIsZero", ConvertMode::HexToInt, 2, {}, Value(), "i:0"},
        ConvertRow{
            "FromHexIntegerAsText", ConvertMode::HexToInt, 2, {}, Value::integer(10), "i:16"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CutRow {
  const char* name;
  const char* text;
  // Positions count from 1, not 0. With fromEnd set, position 1 is the last character.
  int position, count;
  bool fromEnd;
  const char* expected;
};

class SubstrCut : public ::testing::TestWithParam<CutRow> {};

TEST_P(SubstrCut, CopiesFromStartOrEnd) {
  const CutRow& r = GetParam();
  EXPECT_EQ(cut(r.text, r.position, r.count, r.fromEnd), r.expected);
}

// A cut that runs past the end gives what is there, down to an empty text. From the end, the
// position names the last character taken: position 2 with count 2 in ABCDEF ends at E and gives
// DE. FFFFFE5D is -419 in hex, so its last two digits are the checksum byte for a sum of 419.
INSTANTIATE_TEST_SUITE_P(Elements, SubstrCut,
                         ::testing::Values(CutRow{"FirstPair", ":10420000", 2, 2, false, "10"},
                                           CutRow{"LastPair", ":10420000", 8, 2, false, "00"},
                                           CutRow{"OneCharLeft", "ABC", 3, 2, false, "C"},
                                           CutRow{"PastTheEnd", "ABC", 4, 2, false, ""},
                                           CutRow{"ZeroCount", "ABC", 1, 0, false, ""},
                                           CutRow{"LastTwoFromEnd", "FFFFFE5D", 1, 2, true, "5D"},
                                           CutRow{"WholeShortText", "00", 1, 2, true, "00"},
                                           CutRow{"SecondFromEnd", "ABCDEF", 2, 2, true, "DE"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Branch and merger.

struct BranchRow {
  const char* name;
  BranchMode mode;
  Value first, second;
  bool expected;
};

class Branch : public ::testing::TestWithParam<BranchRow> {};

// Tests the comparison rule alone, without links or events; the element itself is driven further
// down.
TEST_P(Branch, ComparesByKindOfFirst) {
  const BranchRow& r = GetParam();
  EXPECT_EQ(BranchElement::holds(r.mode, r.first, r.second), r.expected);
}

// The kind of the first operand decides and the second is converted to it. Against integer 5 a
// real 5.4 rounds to 5 and is equal; as text "10" is less than 9, because the characters are
// compared. Ordering of texts ignores case but equality keeps it, so "abc" is both at most and at
// least "ABC" and still not equal to it. None matches only none, and does so even in the NotEqual
// mode.
INSTANTIATE_TEST_SUITE_P(
    Elements, Branch,
    ::testing::Values(
        BranchRow{"IntEqual", BranchMode::Equal, Value::integer(5), Value::integer(5), true},
        BranchRow{"IntSecondRealRounded", BranchMode::Equal, Value::integer(5), Value::real(5.4),
                  true},
        BranchRow{"IntSecondTextRead", BranchMode::Less, Value::integer(3), Value::text("10"),
                  true},
        BranchRow{"IntSecondNoneIsZero", BranchMode::Equal, Value::integer(0), Value(), true},
        BranchRow{"IntGreater256", BranchMode::Greater, Value::integer(256), Value::integer(255),
                  true},
        BranchRow{"IntGreater255", BranchMode::Greater, Value::integer(255), Value::integer(255),
                  false},
        BranchRow{"IntLessEqual", BranchMode::LessEqual, Value::integer(4), Value::integer(4),
                  true},
        BranchRow{"IntGreaterEqual", BranchMode::GreaterEqual, Value::integer(5), Value::integer(6),
                  false},
        BranchRow{"IntNotEqual", BranchMode::NotEqual, Value::integer(5), Value::integer(6), true},
        BranchRow{"RealGreater", BranchMode::Greater, Value::real(5.01), Value::real(5.0), true},
        BranchRow{"RealEqualNotGreater", BranchMode::Greater, Value::real(5.0), Value::real(5.0),
                  false},
        BranchRow{"RealLess", BranchMode::Less, Value::real(0.09), Value::real(0.1), true},
        BranchRow{"RealSecondInt", BranchMode::Greater, Value::real(2.5), Value::integer(2), true},
        BranchRow{"RealSecondText", BranchMode::Greater, Value::real(2.5), Value::text("2.4"),
                  true},
        BranchRow{"TextOrderIgnoresCase", BranchMode::Less, Value::text("abc"), Value::text("ABD"),
                  true},
        BranchRow{"TextOrderCaseOnlyIsEqual", BranchMode::LessEqual, Value::text("abc"),
                  Value::text("ABC"), true},
        BranchRow{"TextOrderCaseOnlyNotLess", BranchMode::Less, Value::text("abc"),
                  Value::text("ABC"), false},
        BranchRow{"TextGreaterEqualCase", BranchMode::GreaterEqual, Value::text("ABC"),
                  Value::text("abc"), true},
        BranchRow{"TextPrefixIsLess", BranchMode::Less, Value::text("ab"), Value::text("abc"),
                  true},
        BranchRow{"TextEqualityKeepsCase", BranchMode::Equal, Value::text("abc"),
                  Value::text("ABC"), false},
        BranchRow{"TextNotEqualKeepsCase", BranchMode::NotEqual, Value::text("abc"),
                  Value::text("ABC"), true},
        BranchRow{"TextSecondIntAsText", BranchMode::Less, Value::text("10"), Value::integer(9),
                  true},
        BranchRow{"NoneWithNone", BranchMode::Equal, Value(), Value(), true},
        BranchRow{"NoneWithNoneAnyMode", BranchMode::NotEqual, Value(), Value(), true},
        BranchRow{"NoneWithZero", BranchMode::Equal, Value(), Value::integer(0), false},
        BranchRow{"NoneWithEmptyText", BranchMode::Equal, Value(), Value::text(""), false}),
    [](const auto& info) { return std::string(info.param.name); });

// The operands only choose the output. What travels on is the value that arrived, so "arrived" and
// "again" come out unchanged.
TEST_F(ElementsTest, BranchPullsFirstThenSecondAndFiresTheArrivingValue) {
  BranchElement br(BranchMode::Greater, Value(), Value::integer(255));
  connect(br.onTrue, "true");
  connect(br.onFalse, "false");
  Value n = Value::integer(42);
  link(rt, br.first, source(&n, "first"));
  fire(br.compare, Value::text("arrived"));
  n = Value::integer(256);
  fire(br.compare, Value::text("again"));
  EXPECT_EQ(log, (Log{"pull first", "false=s:arrived", "pull first", "true=s:again"}));

  // The setting 9.0 would make the comparison false. The result is true because the linked 0.05
  // replaces it.
  BranchElement both(BranchMode::Less, Value::real(9.0), Value::real(0.1));
  feed(both.first, Value::real(0.05), "a");
  feed(both.second, Value::real(0.1), "b");
  connect(both.onTrue, "lt");
  log.clear();
  fire(both.compare, Value::integer(7));
  EXPECT_EQ(log, (Log{"pull a", "pull b", "lt=i:7"}));
}

// Differs from the read rules above: a missing operand does not fall back to the arriving value.
// If it did, 3 would be compared with none and the false output would fire.
TEST_F(ElementsTest, BranchUnlinkedOperandsUseSettingsNotTheArrivingValue) {
  BranchElement br(BranchMode::Equal, Value(), Value());
  connect(br.onTrue, "true");
  connect(br.onFalse, "false");
  fire(br.compare, Value::integer(3));  // none = none, the arriving 3 plays no part
  EXPECT_EQ(log, (Log{"true=i:3"}));
}

// The output carries the index of the input that fired, as an integer counted from 0. The value
// that came in is dropped.
TEST_F(ElementsTest, ChannelMergerFiresItsInputNumber) {
  ChannelMerger merger(2);
  connect(merger.out, "out");
  fire(merger.in[1], Value::text("ignored"));
  fire(merger.in[0], Value::integer(5));
  EXPECT_EQ(log, (Log{"out=i:1", "out=i:0"}));
}

// ---------------------------------------------------------------------------------------------
// String list.

struct InsertRow {
  const char* name;
  // Arrives with the insert event. When lineText is unlinked, this same value also supplies the
  // text of the line.
  Value index;
  bool lineTextLinked;  // linked: the line text is "x"
  std::vector<Text> expected;
};

class ListInsert : public ElementsTest, public ::testing::WithParamInterface<InsertRow> {};

TEST_P(ListInsert, IndexRules) {
  const InsertRow& row = GetParam();
  StringListElement list(rt);
  connect(list.onChange, "change");
  Value arriving = Value::text("a");
  // lineText is still unlinked here, so the arriving texts become the lines, and since they are
  // not numbers they are appended in order.
  fire(list.insert, arriving);
  fire(list.insert, Value::text("b"));
  ASSERT_EQ(list.lines(), (std::vector<Text>{"a", "b"}));
  log.clear();

  // Linked only after the two starting lines are in, otherwise those would read "x" as well.
  if (row.lineTextLinked) feed(list.lineText, Value::text("x"));
  fire(list.insert, row.index);
  EXPECT_EQ(list.lines(), row.expected);
  // A list that still has two lines means the insert was refused, and a refused insert must not
  // report a change.
  EXPECT_EQ(log.size(), row.expected.size() == 2 ? 0u : 1u) << "change fires only on insert";
}

// Valid indices run from 0 to the line count, and -1 appends. Reals round with ties to even, so
// 0.5 goes to 0 and 1.5 to 2. A text counts as an index only if all of it is a decimal number: "1"
// inserts at 1, while "1x" appends. With lineText unlinked, integer 0 puts the line "0" at the
// front.
INSTANTIATE_TEST_SUITE_P(
    Elements, ListInsert,
    ::testing::Values(InsertRow{"IntZeroFirst", Value::integer(0), true, {"x", "a", "b"}},
                      InsertRow{"IntMiddle", Value::integer(1), true, {"a", "x", "b"}},
                      InsertRow{"IntCountAppends", Value::integer(2), true, {"a", "b", "x"}},
                      InsertRow{"MinusOneAppends", Value::integer(-1), true, {"a", "b", "x"}},
                      InsertRow{"RealTieDownToZero", Value::real(0.5), true, {"x", "a", "b"}},
                      InsertRow{"RealTieUpToTwo", Value::real(1.5), true, {"a", "b", "x"}},
                      InsertRow{"RealRounded", Value::real(0.6), true, {"a", "x", "b"}},
                      InsertRow{"DecimalText", Value::text("1"), true, {"a", "x", "b"}},
                      InsertRow{"DecimalTextMinusOne", Value::text("-1"), true, {"a", "b", "x"}},
                      InsertRow{"OtherTextAppends", Value::text("abc"), true, {"a", "b", "x"}},
                      InsertRow{"TextWithTailAppends", Value::text("1x"), true, {"a", "b", "x"}},
                      InsertRow{"EmptyTextAppends", Value::text(""), true, {"a", "b", "x"}},
                      InsertRow{"NoneAppends", Value(), true, {"a", "b", "x"}},
                      InsertRow{"UnlinkedIntegerAsText", Value::integer(0), false, {"0", "a", "b"}},
                      InsertRow{"UnlinkedRealAsText", Value::real(1.5), false, {"a", "b", "1.5"}},
                      InsertRow{"UnlinkedTextAppended",
                                Value::text(":00000001FF"),
                                false,
                                {"a", "b", ":00000001FF"}},
                      InsertRow{"UnlinkedNoneEmptyLine", Value(), false, {"a", "b", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// With two lines, 3 and -2 are refused, and so is 2.6, which rounds to 3. A decimal text too large
// for an integer still counts as a number, so it is refused too and not appended like other text.
INSTANTIATE_TEST_SUITE_P(
    ElementsOutOfRange, ListInsert,
    ::testing::Values(
        InsertRow{"IntAboveCount", Value::integer(3), true, {"a", "b"}},
        InsertRow{"IntBelowMinusOne", Value::integer(-2), true, {"a", "b"}},
        InsertRow{"RealAboveCount", Value::real(2.6), true, {"a", "b"}},
        InsertRow{"RealHuge", Value::real(1e30), true, {"a", "b"}},
        InsertRow{"DecimalTextAboveCount", Value::text("5"), true, {"a", "b"}},
        InsertRow{"HugeDecimalText", Value::text("99999999999999999999"), true, {"a", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Index 5 is out of range for an empty list, so the first insert ends before the pull. Pulling
// first would run the source for a line that is then thrown away.
TEST_F(ElementsTest, ListLineTextIsPulledOnlyForAnInsertThatHappens) {
  StringListElement list(rt);
  feed(list.lineText, Value::text("line"), "text");
  fire(list.insert, Value::integer(5));
  fire(list.insert, Value::integer(0));
  EXPECT_EQ(log, (Log{"pull text"}));
}

// Clearing reports a change through the same event as inserting, so a listener need not tell the
// two apart.
TEST_F(ElementsTest, ListClearEmptiesAndFiresChange) {
  StringListElement list(rt);
  connect(list.onChange, "change");
  fire(list.insert, Value::text("a"));
  fire(list.clear);
  EXPECT_TRUE(list.lines().empty());
  EXPECT_EQ(log, (Log{"change=s:a", "change=none"}));
}

TEST_F(ElementsTest, ListSaveWritesEachLineWithCrLf) {
  StringListElement list(rt);
  feed(list.fileName, Value::text("C:\\out\\config.txt"));
  const Text cyrillic = cp1251("Замените");  // single bytes pass unchanged
  fire(list.save);
  // Saving with no lines still writes the file, so old content does not survive.
  EXPECT_EQ(platform.files.at("C:\\out\\config.txt"), "") << "an empty list empties the file";
  for (const Text& line : {cyrillic, Text(":00000001FF"), Text()})
    fire(list.insert, Value::text(line));
  fire(list.save);
  // The last line gets its CR LF as well, and an empty line is written as a bare CR LF; hence the
  // two in a row at the end.
  EXPECT_EQ(platform.files.at("C:\\out\\config.txt"), cyrillic + "\r\n:00000001FF\r\n\r\n");
  EXPECT_TRUE(platform.boxes.empty());
}

struct SaveErrorRow {
  const char* name;
  // Two different cases stay quiet: no link at all, and a link that yields none because no name
  // has been chosen yet.
  std::optional<Value> fileName;  // nullopt: file-name point unlinked
  bool writeFails;
  bool expectBox;
};

class ListSaveError : public ElementsTest, public ::testing::WithParamInterface<SaveErrorRow> {};

TEST_P(ListSaveError, NothingWrittenAndBoxOnlyForAFailedWrite) {
  const SaveErrorRow& row = GetParam();
  StringListElement list(rt);
  fire(list.insert, Value::text("a"));
  if (row.fileName) feed(list.fileName, *row.fileName);
  if (row.writeFails) platform.failWritesWith = "denied";
  fire(list.save);
  // Holds for all rows, also for the failed write, which must leave no partial entry behind.
  EXPECT_TRUE(platform.files.empty());
  ASSERT_EQ(platform.boxes.size(), row.expectBox ? 1u : 0u);
  if (row.expectBox) {
    // The message has to carry both the file name and the platform's reason, so the user can see
    // what failed and why.
    EXPECT_NE(platform.boxes[0].text.find("Z:\\locked.txt"), std::string::npos);
    EXPECT_NE(platform.boxes[0].text.find("denied"), std::string::npos);
  }
}

// Only a write that was tried and failed opens a box. Without a file name, save ends silently.
INSTANTIATE_TEST_SUITE_P(
    ElementsErrors, ListSaveError,
    ::testing::Values(SaveErrorRow{"WriteFails", Value::text("Z:\\locked.txt"), true, true},
                      SaveErrorRow{"NoNameYet", Value(), false, false},
                      SaveErrorRow{"FileNameUnlinked", std::nullopt, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Timer.

TEST_F(ElementsTest, OneShotTimerTicksOnceThenStaysDisabled) {
  // The arguments after the runtime are the interval, the enabled state and the one-shot flag.
  TimerElement timer(rt, 1000, true, true);
  connect(timer.onTick, "tick");
  connect(timer.onStop, "stop");
  EXPECT_EQ(platform.timerInterval, 1000);
  EXPECT_TRUE(timer.enabled());
  platform.fireTimer();
  // A one-shot timer switches itself off with its first tick. The log below also fixes the order:
  // onTick comes before onStop.
  EXPECT_FALSE(timer.enabled());
  timer.tick();  // a late delivery does nothing
  EXPECT_EQ(log, (Log{"tick=none", "stop=none"}));
}

// A disabled timer hands the platform no callback, so nothing can be delivered later. Calling
// tick() directly is ignored too, and onStop does not fire for a timer that never ran.
TEST_F(ElementsTest, DisabledTimerIsNeverArmed) {
  TimerElement timer(rt, 1000, false, true);
  connect(timer.onStop, "stop");
  EXPECT_FALSE(static_cast<bool>(platform.timerTick));
  timer.tick();
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace ledcalc
