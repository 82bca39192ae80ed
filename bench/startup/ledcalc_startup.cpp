// The calculator's own start-up, exactly as its main() runs it, ended after the window's first
// paint.
#include <QApplication>
#include <string>
#include <vector>

#include "first_paint.h"
#include "gui/app.h"
#include "gui/qt_platform.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  QApplication app(argc, argv);
  ledcalc::gui::installRussianQtTexts(app);
  QuitAfterFirstPaint quit(QStringLiteral("appWindow"));
  app.installEventFilter(&quit);
  ledcalc::gui::QtPlatform platform;
  return ledcalc::gui::runCalculator(args, platform, "");
}
