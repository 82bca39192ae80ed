// A whole run of the calculator on a running QApplication: the entry's choice, the window and
// its event loop. Returns the exit status.
#pragma once

#include <string>
#include <vector>

#include "gui/qt_platform.h"

namespace ledcalc::gui {

int runCalculator(const std::vector<std::string>& args, QtPlatform& platform,
                  std::string webAddress);

}  // namespace ledcalc::gui
