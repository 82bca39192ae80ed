/*
 * Registers one command that hands over to the window's session, through a reference that must
 * stay valid while the action exists.
 */
#include "gui/firmware_import.h"

#include <QAction>

#include "front/commands.h"
#include "gui/app_window.h"

namespace ledcalc::gui {

QAction* addFirmwareImportAction(AppWindow& window) {
  QAction* action = window.addCommand(front::Command::ImportFirmware,
                                      [&window] { window.session().importFirmware(); });
  action->setObjectName("firmwareImportAction");
  return action;
}

}  // namespace ledcalc::gui
