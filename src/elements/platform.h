// What the core needs from the outside world. The window program implements it with Qt; the
// command-line companion and the tests have their own implementations.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ledcalc {

struct SaveDialogRequest {
  std::string title;       // Windows-1251
  std::string filter;      // display|pattern pairs, e.g. "All|*.*"
  std::string initialDir;  // "." is the process's current folder
  std::string fileName;    // default name shown every time
};

struct WriteResult {
  bool ok = true;
  std::string error;  // Windows-1251 reason, empty on success
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Modal message box with one OK button; caption and text are Windows-1251.
  virtual void messageBox(const std::string& caption, const std::string& text) = 0;

  // Modal Yes/No question, caption and text Windows-1251; true for Yes. Where no one is there to
  // ask (the companion, a quiet copy of the scheme) the answer is Yes: it does what it was told.
  virtual bool question(const std::string& caption, const std::string& text) {
    (void)caption;
    (void)text;
    return true;
  }

  // Modal save dialog; the chosen full path (Windows-1251) or nothing on cancel.
  virtual std::optional<std::string> saveDialog(const SaveDialogRequest&) { return std::nullopt; }

  // Writes bytes to a file, replacing any earlier content, or leaves the old file untouched.
  virtual WriteResult writeFile(const std::string& path, const std::string& bytes) {
    (void)path;
    (void)bytes;
    return {false, "no file system"};
  }

  // One-shot timer delivered through the event loop.
  virtual void startTimer(int intervalMs, std::function<void()> onTick) {
    (void)intervalMs;
    (void)onTick;
  }
};

}  // namespace ledcalc
