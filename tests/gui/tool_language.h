// The language a developer tool shows the window in: LEDCALC_LANGUAGE=en gives English, anything
// else Russian, as every test starts; the locale is never read, so a tool's output does not
// depend on the developer's machine.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "text/language.h"
#include "text/texts.h"

namespace ledcalc::testing {

inline void useToolLanguage() {
  const QByteArray code = qgetenv("LEDCALC_LANGUAGE");
  text::setLanguage(code == "en" ? text::Language::English : text::Language::Russian);
}

}  // namespace ledcalc::testing
