#include "gui/app.h"

#include <QApplication>
#include <utility>

#include "gui/app_window.h"
#include "gui/firmware_action.h"
#include "shell/entry.h"

namespace ledcalc::gui {

int runCalculator(const std::vector<std::string>& args, QtPlatform& platform,
                  std::string webAddress) {
  return shell::runEntry(
      args, platform,
      [&](shell::TClassMainForm_4BDBE90& form) {
        AppWindow window(form);
        addFirmwareAction(window, form, platform);
        platform.setMainWindow(&window);
        QApplication::exec();
        platform.setMainWindow(nullptr);
        // A start tick still pending must not reach the scheme being torn down.
        platform.cancelTimers();
      },
      std::move(webAddress));
}

}  // namespace ledcalc::gui
