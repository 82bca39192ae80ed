// The state every scheme of one main scheme shares: the live switch, the start-up list and the
// platform through which elements reach the outside world.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "elements/platform.h"

namespace ledcalc {

class Runtime {
 public:
  explicit Runtime(Platform& platform) : platform_(&platform) {}
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  bool live() const { return live_; }
  void setLive(bool on) { live_ = on; }

  Platform& platform() const { return *platform_; }

  // Registered while a scheme is built; run once at start, in registration order.
  void addStartup(std::function<void()> handler) { startup_.push_back(std::move(handler)); }
  void runStartup() {
    auto list = std::move(startup_);
    startup_.clear();
    for (auto& h : list) h();
    started_ = true;
  }
  bool started() const { return started_; }

  // Formula elements whose last run ended in a calculation error (each showed its box); an
  // element leaves the count when it next succeeds or is destroyed.
  int failedFormulas() const { return failedFormulas_; }
  void countFailedFormula(int delta) { failedFormulas_ += delta; }

 private:
  Platform* platform_;
  bool live_ = false;
  bool started_ = false;
  int failedFormulas_ = 0;
  std::vector<std::function<void()>> startup_;
};

}  // namespace ledcalc
