// A whole run of the calculator on a running QApplication: the entry's choice, the window and
// its event loop. Returns the exit status.
#pragma once

#include <QCoreApplication>
#include <QTranslator>
#include <string>
#include <vector>

#include "gui/qt_platform.h"

namespace ledcalc::gui {

// Qt's own texts (save dialog, questions, context menus) in Russian whatever the system's
// language, since the whole window is Russian. The translator is owned by app; nullptr when Qt's
// Russian translation is not installed (the texts then stay English).
QTranslator* installRussianQtTexts(QCoreApplication& app);

int runCalculator(const std::vector<std::string>& args, QtPlatform& platform,
                  std::string webAddress);

}  // namespace ledcalc::gui
