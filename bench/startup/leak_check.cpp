// Builds the real window offscreen, runs the start tick, closes it and tears everything down, for
// valgrind's leak check (docs/performance.md, "Memory").
#include <QApplication>
#include <memory>

#include "gui/client_area.h"
#include "gui/qt_platform.h"
#include "shell/main_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ledcalc::gui::QtPlatform platform;
  {
    ledcalc::shell::MainForm form(platform);
    form.start();
    auto window = std::make_unique<ledcalc::gui::ClientArea>(form);
    platform.setMainWindow(window.get());
    QApplication::processEvents();
    form.startTimer().tick();
    QApplication::processEvents();
    window->close();
    platform.setMainWindow(nullptr);
    platform.cancelTimers();
  }
  return 0;
}
