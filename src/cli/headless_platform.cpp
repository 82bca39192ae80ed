/*
 * Runs the form without a window: box texts collect as lines, a prepared path answers the next
 * save dialog, and the timer callback waits until fireTimer calls it.
 */
#include "cli/headless_platform.h"

#include "elements/cp1251.h"
#include "io/file_writer.h"

namespace ledcalc::cli {

std::string boxLine(const std::string& caption, const std::string& text) {
  std::string flat;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // A CR LF pair counts as one break, so "a\r\nb" becomes "a b" with a single blank.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      flat += ' ';
    } else {
      flat += c;
    }
  }
  return utf8FromCp1251(caption) + ": " + utf8FromCp1251(flat);
}

void HeadlessPlatform::messageBox(const std::string& caption, const std::string& text) {
  boxes_.push_back(boxLine(caption, text));
}

std::optional<std::string> HeadlessPlatform::saveDialog(const SaveDialogRequest&) {
  auto a = std::move(answer_);
  answer_.reset();
  return a;
}

WriteResult HeadlessPlatform::writeFile(const std::string& path, const std::string& bytes) {
  return io::writeFileAtomically(path, bytes);
}

void HeadlessPlatform::startTimer(int, std::function<void()> onTick) {
  tick_ = std::move(onTick);
}

void HeadlessPlatform::fireTimer() {
  // Taken out and cleared before the call, so that a callback which starts the timer again keeps
  // its new one.
  auto t = std::move(tick_);
  tick_ = nullptr;
  if (t) t();
}

}  // namespace ledcalc::cli
