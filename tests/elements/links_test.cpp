// Hubs, the live switch, cables and the crossings of a sub-scheme's wall: every scheme relies on
// the order in which they fire and pull, so the tests record that order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/elements.h"
#include "support/element_fixture.h"

namespace ledcalc {
namespace {

using testing::describe;
using testing::ElementsTest;
using testing::Log;

TEST_F(ElementsTest, HubFiresOutputsInOrderEachWithItsOwnCopy) {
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
  EXPECT_EQ(log, (Log{"pull w3", "pull w3"}));

  for (int wire : {0, -1, 12}) {
    SCOPED_TRACE(wire);
    EXPECT_TRUE(receiver.pull(wire).isNone());
  }
}

// A var point with a kept Value answers cable pulls from it, as a Value and as a real, without
// calling its function; once the owner lets it go the function answers again.
TEST_F(ElementsTest, CableWiresAnswerFromAKeptValueWhileItIsSet) {
  DataCable cable(12);
  Value fromFn = Value::real(1.5);
  VarPoint field = source(&fromFn, "w3");
  link(rt, cable.wire[3], field);
  WireDataPoint receiver;
  link(rt, receiver, cable.out);

  const Value kept = Value::real(4.25);
  field.kept = &kept;
  EXPECT_EQ(receiver.pull(3), Value::real(4.25));
  EXPECT_EQ(receiver.pullReal(3), 4.25);
  EXPECT_TRUE(log.empty());

  field.kept = nullptr;
  EXPECT_EQ(receiver.pull(3), Value::real(1.5));
  EXPECT_EQ(receiver.pullReal(3), 1.5);
  EXPECT_EQ(receiver.pullReal(12), 0.0);  // outside the bundle: none reads 0
  EXPECT_EQ(log, (Log{"pull w3", "pull w3"}));

  field.kept = &kept;
  rt.setLive(false);
  EXPECT_EQ(receiver.pullReal(3), 0.0);
}

// A long text kept on its var point is read where it is kept; without one, or before the runtime
// is live, the pull answers as any pull does, into the caller's scratch Value.
TEST_F(ElementsTest, PullInPlaceReadsAKeptValueWhereItIsKept) {
  Value fromFn = Value::text("from fn");
  VarPoint owner = source(&fromFn, "owner");
  DataPoint reader;
  link(rt, reader, owner);
  const Value kept = Value::text("kept text");
  Value scratch;

  owner.kept = &kept;
  EXPECT_EQ(&reader.pullInPlace(scratch), &kept);
  EXPECT_TRUE(log.empty());

  owner.kept = nullptr;
  EXPECT_EQ(&reader.pullInPlace(scratch), &scratch);
  EXPECT_EQ(scratch, Value::text("from fn"));
  EXPECT_EQ(log, (Log{"pull owner"}));

  owner.kept = &kept;
  rt.setLive(false);
  EXPECT_TRUE(reader.pullInPlace(scratch).isNone());
}

TEST_F(ElementsTest, EventCableFiresOnlyWiresInsideTheBundle) {
  EventCable cable(12);
  for (int i = 0; i < 12; ++i) connect(cable.wire[static_cast<std::size_t>(i)], std::to_string(i));
  WireEventPoint sender;
  link(rt, sender, cable.in);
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
  link(rt, inner, outerIn, 4);
  EXPECT_FALSE(inner.linked());
  EXPECT_TRUE(inner.pull().isNone());

  DataCable cable(12);
  Value live = Value::real(0.5);
  link(rt, cable.wire[4], source(&live, "w4"));
  link(rt, outerIn, cable.out);
  EXPECT_TRUE(inner.linked());
  EXPECT_EQ(inner.pull(), Value::real(0.5));
  live = Value::integer(3);
  Value dst;
  inner.pull(dst);
  EXPECT_EQ(dst, Value::integer(3));

  WireEventPoint outerOut;
  EventPoint innerOut;
  link(rt, innerOut, outerOut, 7);
  EventCable fan(12);
  for (int i = 0; i < 12; ++i) connect(fan.wire[static_cast<std::size_t>(i)], std::to_string(i));
  link(rt, outerOut, fan.in);
  EXPECT_TRUE(innerOut.linked());
  innerOut.fire(Value::text("t"));
  const Value kept = Value::integer(9);
  innerOut.fire(kept);
  EXPECT_EQ(log, (Log{"pull w4", "pull w4", "7=s:t", "7=i:9"}));
}

}  // namespace
}  // namespace ledcalc
