/*
 * Registers two commands whose handlers pass straight on to the window's session; they hold the
 * window by reference, so it must outlive both actions.
 */
#include "gui/firmware_action.h"

#include <QAction>

#include "front/commands.h"
#include "gui/app_window.h"

namespace ledcalc::gui {

QAction* addFirmwareAction(AppWindow& window) {
  using front::Command;
  QAction* action =
      window.addCommand(Command::WriteFirmware, [&window] { window.session().writeFirmware(); });
  action->setObjectName("firmwareAction");
  QAction* again = window.addCommand(Command::WriteFirmwareAgain,
                                     [&window] { window.session().writeFirmwareAgain(); });
  again->setObjectName("firmwareAgainAction");
  return action;
}

}  // namespace ledcalc::gui
