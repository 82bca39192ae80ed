/*
 * Checks how the threshold selector turns an incoming index into one of twelve wires. Indexes 2 to
 * 13 choose wires 0 to 11; others are dropped, leaving the earlier selection in place.
 * SelectorHarness feeds the wires, fires indexes through select and collects in fired what the
 * selector passes on, while selected() reads its output.
 */
#include "source/wire_selector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/defaults.h"
#include "support/scheme_harness.h"

namespace ledcalc::source::test {
namespace {

using testing::kDefaultCodes;
using testing::kDefaultThresholds;
using testing::ValueCable;

class SelectorHarness : public testing::Harness {
 public:
  SelectorHarness() {
    // Wire i holds 100 + i, so the selected value tells which wire was chosen.
    for (int i = 0; i < 12; ++i)
      source.values[static_cast<std::size_t>(i)] = Value::integer(100 + i);
    record.fn = [this](Value& v) { fired.push_back(v); };
    link(select, selector.doSelect);
    link(selector.onSelected, record);
    link(selector.wires, source.cable.out);
    rt.setLive(true);
  }
  Value selected() const { return selector.selected.fn(); }

  ValueCable source{rt};
  ThresholdSelector selector{*this};
  EventPoint select;
  WorkPoint record;
  std::vector<Value> fired;
};

struct AcceptedCase {
  const char* name;
  Value index;
  int wire;
};

// The wire is the rounded index minus 2: 3.5 rounds to 4 and selects wire 2, while 2.5 rounds to 2
// and selects wire 0.
TEST(WireSelector, AcceptedIndexSelectsWireAndPassesIndexOn) {
  const AcceptedCase cases[] = {
      {"first", Value::integer(2), 0},
      {"last", Value::integer(13), 11},
      {"middle", Value::integer(7), 5},
      {"real tie rounds down to even", Value::real(2.5), 0},
      {"real tie rounds up to even", Value::real(3.5), 2},
      {"text read as integer", Value::text("+7x"), 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SelectorHarness h;
    h.select.fire(c.index);
    EXPECT_EQ(h.selected(), Value::integer(100 + c.wire));
    // The index is kept and passed on as it arrived, not as the router read it.
    ASSERT_EQ(h.fired.size(), 1u);
    EXPECT_EQ(h.fired[0], c.index);
  }
}

// 1 and 14 are the nearest integers outside the accepted range, and 13.5 leaves it only through
// rounding.
TEST(WireSelector, RejectedIndexFiresNothingAndKeepsSelection) {
  const std::pair<const char*, Value> cases[] = {
      {"0", Value::integer(0)},
      {"1", Value::integer(1)},
      {"14", Value::integer(14)},
      {"negative", Value::integer(-1)},
      {"none reads 0", Value()},
      {"real 13.5 rounds to 14", Value::real(13.5)},
      {"text without digits", Value::text("x3")},
  };
  for (const auto& [name, index] : cases) {
    SCOPED_TRACE(name);
    SelectorHarness h;
    // Index 4 selects wire 2, which holds 102, so a kept selection can be told from none.
    h.select.fire(Value::integer(4));
    // Drops the event of that first selection; whatever is found later comes from the rejected
    // index.
    h.fired.clear();
    h.select.fire(index);
    EXPECT_TRUE(h.fired.empty());
    EXPECT_EQ(h.selected(), Value::integer(102));
  }
}

TEST(WireSelector, SelectedIsNoneBeforeFirstSelection) {
  SelectorHarness h;
  EXPECT_TRUE(h.selected().isNone());
}

TEST(WireSelector, NoneWireIsSelectedAsNoneAndStillFires) {
  SelectorHarness h;
  h.select.fire(Value::integer(3));
  // Wire 3 is the one index 5 selects. The earlier selection of wire 1 makes sure the none
  // replaces a real value.
  h.source.values[3] = Value();
  h.select.fire(Value::integer(5));
  EXPECT_TRUE(h.selected().isNone());
  EXPECT_EQ(h.fired.size(), 2u);
}

// Repeating an index is not skipped as unchanged. The text "5.0" must come back as text, not as
// the real 5.
TEST(WireSelector, SameIndexRereadsTheWireWithoutConvertingIt) {
  SelectorHarness h;
  h.select.fire(Value::integer(13));
  h.source.values[11] = Value::real(4.25);
  h.select.fire(Value::integer(13));
  EXPECT_EQ(h.selected(), Value::real(4.25));
  h.source.values[11] = Value::text("5.0");
  h.select.fire(Value::integer(13));
  EXPECT_EQ(h.selected(), Value::text("5.0"));
}

}  // namespace
}  // namespace ledcalc::source::test
