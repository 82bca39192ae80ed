#include "shell/entry.h"

#include <utility>

#include "elements/cp1251.h"
#include "text/texts.h"

namespace ledcalc::shell {

std::string infoText() {
  return text::cp1251Of(text::Text::InfoText);
}

int runEntry(const std::vector<std::string>& args, Platform& platform,
             const std::function<void(MainForm&)>& runWindow, std::string webAddress) {
  const std::string first = args.empty() ? std::string() : args.front();
  if (first == "/ih") {
    platform.messageBox(kInfoCaption, infoText());
    return 0;
  }
  MainForm form(platform, std::move(webAddress));
  form.start();
  // An empty runWindow is accepted: the form is then started and destroyed with no window loop.
  if (runWindow) runWindow(form);
  return 0;
}

}  // namespace ledcalc::shell
