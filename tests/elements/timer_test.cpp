// The timer element: armed through the platform, one-shot or repeating.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/elements.h"
#include "support/element_fixture.h"

namespace ledcalc {
namespace {

using testing::ElementsTest;
using testing::Log;

TEST_F(ElementsTest, OneShotTimerTicksOnceThenStaysDisabled) {
  TimerElement timer(rt, 1000, true, true);
  connect(timer.onTick, "tick");
  connect(timer.onStop, "stop");
  EXPECT_EQ(platform.timerInterval, 1000);
  EXPECT_TRUE(timer.enabled());
  platform.fireTimer();
  EXPECT_FALSE(timer.enabled());
  timer.tick();  // a late delivery does nothing
  EXPECT_EQ(log, (Log{"tick=none", "stop=none"}));
}

TEST_F(ElementsTest, DisabledTimerIsNeverArmed) {
  TimerElement timer(rt, 1000, false, true);
  connect(timer.onStop, "stop");
  EXPECT_FALSE(static_cast<bool>(platform.timerTick));
  timer.tick();
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace ledcalc
