// The version box: the program's name and version, the toolkit the front end runs on, then the
// scheme's own info text.
#include "front/about.h"

#include "shell/entry.h"
#include "elements/cp1251.h"
#include "text/texts.h"

namespace ledcalc::front {

std::string_view programVersion() {
  return LEDCALC_VERSION;
}

std::string aboutCaption() {
  return text::cp1251Of(text::Text::AboutCaption);
}

std::string aboutText(std::string_view toolkitLine) {
  std::string text = "ledcalc " LEDCALC_VERSION "\n";
  if (!toolkitLine.empty()) (text += toolkitLine) += '\n';
  return text + '\n' + shell::infoText();
}

}  // namespace ledcalc::front
