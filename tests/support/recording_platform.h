// A platform for tests: records every message box, question and file write, answers questions
// with yes and save dialogs from a script, and keeps the start timer for the test to fire.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "elements/platform.h"

namespace ledcalc::testing {

class RecordingPlatform : public Platform {
 public:
  struct Box {
    std::string caption;
    std::string text;
  };
  std::vector<Box> boxes;
  std::vector<Box> questions;
  bool yes = true;  // the answer to every question
  std::vector<SaveDialogRequest> dialogs;
  std::deque<std::optional<std::string>> dialogAnswers;  // front answered first; empty = cancel
  std::map<std::string, std::string> files;              // path -> bytes written
  std::optional<std::string> failWritesWith;             // reason for every write to fail
  int timerInterval = 0;
  std::function<void()> timerTick;

  void messageBox(const std::string& caption, const std::string& text) override {
    boxes.push_back({caption, text});
  }
  bool question(const std::string& caption, const std::string& text) override {
    questions.push_back({caption, text});
    return yes;
  }
  std::optional<std::string> saveDialog(const SaveDialogRequest& r) override {
    dialogs.push_back(r);
    if (dialogAnswers.empty()) return std::nullopt;
    auto a = dialogAnswers.front();
    dialogAnswers.pop_front();
    return a;
  }
  WriteResult writeFile(const std::string& path, const std::string& bytes) override {
    if (failWritesWith) return {false, *failWritesWith};
    files[path] = bytes;
    return {};
  }
  void startTimer(int intervalMs, std::function<void()> onTick) override {
    timerInterval = intervalMs;
    timerTick = std::move(onTick);
  }
  // Delivers the pending timer tick, as the event loop would.
  void fireTimer() {
    auto tick = std::move(timerTick);
    timerTick = nullptr;
    if (tick) tick();
  }
};

}  // namespace ledcalc::testing
