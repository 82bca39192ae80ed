// Memory cell and data forwarder: what they keep, pull and fire.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/elements.h"
#include "support/element_fixture.h"

namespace ledcalc {
namespace {

using testing::ElementsTest;
using testing::Log;

// The default can be read before anything is stored, and setting it fires no event: the log starts
// with the first store. Each store replaces the value and then passes it on.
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

// Linked data wins over the arriving Value, so 9 is kept and not 3. When the source yields none,
// the cell falls back neither to the arriving 3 nor to the earlier 9.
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

// Covers the three setups: a fixed Value, a linked point, and neither, which forwards none. The
// arriving text is dropped in each. The source is read at every event, so the change to 0.5 shows
// in the next one.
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

}  // namespace
}  // namespace ledcalc
