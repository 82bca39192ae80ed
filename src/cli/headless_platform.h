// The platform of the command-line companion: message boxes go to standard error as one line each,
// the save dialog answers with the path it was given, files go through the window's own writer,
// and the start timer waits until the program fires it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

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
  // While quiet, boxes are counted and kept but not written to standard error.
  void setQuiet(bool quiet) { quiet_ = quiet; }
  std::size_t boxCount() const { return boxes_; }
  const std::string& lastBoxText() const { return lastBox_; }  // UTF-8, one line

 private:
  std::function<void()> tick_;
  std::optional<std::string> answer_;
  std::size_t boxes_ = 0;
  std::string lastBox_;
  bool quiet_ = false;
};

// The box as one UTF-8 line: caption, ": ", the text with each line break written as a space.
std::string boxLine(const std::string& caption, const std::string& text);

}  // namespace ledcalc::cli
