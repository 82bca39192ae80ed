// "Записать в файл прошивки…" and "…снова": the calculator's EEPROM image written into a firmware
// HEX file the user picks (or the last one written), with a question first when the configuration
// carries a warning and the table of what changes, and a box saying what was done or which line
// of the file is wrong.
#pragma once

#include <QString>
#include <optional>

#include "firmware/intel_hex.h"
#include "gui/qt_platform.h"
#include "shell/main_form.h"

class QAction;
class QMenu;

namespace ledcalc::gui {

class AppWindow;

// Puts the action and the one that repeats it (found by the name "firmwareAgainAction") into the
// frame's "Файл" menu, as the command table has them; dialogs and boxes go through platform.
// Returns the first.
QAction* addFirmwareAction(AppWindow& window, shell::MainForm& form, QtPlatform& platform);

// The whole action, as the menu item runs it: the file the write reached (written, or already
// holding the bytes), nothing when it did not.
std::optional<QString> writeIntoFirmware(shell::MainForm& form, QtPlatform& platform);

// The same without the dialog, into file; whether the write reached it.
bool writeIntoFirmwareFile(shell::MainForm& form, QtPlatform& platform, const QString& file);

}  // namespace ledcalc::gui
