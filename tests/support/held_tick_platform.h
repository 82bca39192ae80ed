// The window program's platform, except that the start timer waits for the test to deliver it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "gui/qt_platform.h"

namespace ledcalc::testing {

class HeldTickPlatform : public gui::QtPlatform {
 public:
  void startTimer(int, std::function<void()> onTick) override { tick_ = std::move(onTick); }
  void deliverStartTick() {
    auto tick = std::move(tick_);
    tick_ = nullptr;
    ASSERT_TRUE(tick) << "no start timer pending";
    tick();
  }

 private:
  std::function<void()> tick_;
};

}  // namespace ledcalc::testing
