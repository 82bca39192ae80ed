// The calculator program.
#include <QApplication>
#include <string>
#include <vector>

#include "gui/app.h"
#include "gui/qt_platform.h"

#ifndef LEDCALC_WEB_ADDRESS
#define LEDCALC_WEB_ADDRESS ""
#endif

int main(int argc, char** argv) {
  // The arguments as the system split them, before Qt takes out the options it knows.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  QApplication app(argc, argv);
  ledcalc::gui::startInChosenLanguage();
  ledcalc::gui::QtPlatform platform;
  return ledcalc::gui::runCalculator(args, platform, LEDCALC_WEB_ADDRESS);
}
