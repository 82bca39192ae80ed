// The platform of the command-line companion: message boxes are kept as one line each for the
// program to write to standard error, the save dialog answers with the path it was given, files
// go through the window's own writer, and the start timer waits until the program fires it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "elements/platform.h"

namespace ledcalc::cli {

class HeadlessPlatform : public Platform {
 public:
  void messageBox(const std::string& caption, const std::string& text) override;
  std::optional<std::string> saveDialog(const SaveDialogRequest& request) override;
  WriteResult writeFile(const std::string& path, const std::string& bytes) override;
  void startTimer(int intervalMs, std::function<void()> onTick) override;

  void fireTimer();
  void answerNextDialog(std::string path) { answer_ = std::move(path); }
  // Every box so far, in order, as boxLine gives it. They are kept rather than written at once,
  // so that a run which ends in a usage error writes nothing but its one line.
  const std::vector<std::string>& boxLines() const { return boxes_; }

 private:
  std::function<void()> tick_;
  std::optional<std::string> answer_;
  std::vector<std::string> boxes_;
};

// The box as one UTF-8 line: caption, ": ", the text with each line break written as a space.
std::string boxLine(const std::string& caption, const std::string& text);

}  // namespace ledcalc::cli
