// "Записать в файл прошивки…": the calculator's EEPROM image written into a firmware HEX file the
// user picks, with a question first when the configuration carries a warning, and a box saying
// what was done or which line of the file is wrong.
#pragma once

#include <QString>

#include "firmware/intel_hex.h"
#include "gui/qt_platform.h"
#include "shell/main_form.h"

class QAction;
class QMenu;

namespace ledcalc::gui {

class AppWindow;

// "&" marks the menu item's access letter.
inline constexpr const char* kFirmwareActionText = "&Записать в файл прошивки…";
inline constexpr const char* kFirmwareCaption = "Запись в файл прошивки";
// The open dialog's name filters.
inline constexpr const char* kFirmwareFilter = "Файлы прошивки (*.hex);;Все файлы (*)";

// Puts the action into the frame's "Файл" menu; dialogs and boxes go through platform.
QAction* addFirmwareAction(AppWindow& window, shell::MainForm& form, QtPlatform& platform);

// The whole action, as the menu item runs it.
void writeIntoFirmware(shell::MainForm& form, QtPlatform& platform);

// "Строка 12: контрольная сумма 3A, а должна быть 3B."
QString russianDescription(const firmware::ReadError& error);

}  // namespace ledcalc::gui
