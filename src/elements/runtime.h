// The state every scheme of one main scheme shares: the live switch, the start-up list and the
// platform through which elements reach the outside world.
#pragma once

#include <functional>
#include <string>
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

  // One action of the user (an edit, a choice from a list, the start-up calculation, an apply of a
  // dialog, a configuration or a link): the twelve divider formulas fail alike when both
  // resistors are 0, and one box says it. An action opened inside another is part of it; a null
  // runtime (an unlinked control) opens none.
  class Action {
   public:
    explicit Action(Runtime* rt) : rt_(rt) {
      if (rt_ != nullptr) ++rt_->actions_;
    }
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;
    ~Action() {
      if (rt_ != nullptr && --rt_->actions_ == 0) rt_->shownInAction_.clear();
    }

   private:
    Runtime* rt_;
  };

  // The platform's modal box, except one of the same caption and text already shown in the action
  // open now (Windows-1251, as the platform takes them).
  void messageBox(const std::string& caption, const std::string& text) {
    if (actions_ > 0) {
      for (const auto& shown : shownInAction_)
        if (shown.first == caption && shown.second == text) return;
      shownInAction_.emplace_back(caption, text);
    }
    platform_->messageBox(caption, text);
  }

 private:
  Platform* platform_;
  bool live_ = false;
  bool started_ = false;
  int failedFormulas_ = 0;
  int actions_ = 0;
  std::vector<std::pair<std::string, std::string>> shownInAction_;
  std::vector<std::function<void()>> startup_;
};

}  // namespace ledcalc
