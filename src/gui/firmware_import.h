// "Открыть из файла прошивки…": a firmware HEX file (or the six-line text the save button writes)
// the user picks in; the configuration that writes its EEPROM bytes applied to the window after
// the comparison table, or a box naming the file and the bytes that cannot be read back out.
#pragma once

#include <QString>
#include <initializer_list>
#include <string_view>

#include "gui/qt_platform.h"
#include "shell/configuration.h"
#include "shell/main_form.h"
#include "shell/messages.h"

class QAction;

namespace ledcalc::gui {

class AppWindow;

// Puts the action into the frame's "Файл" menu; dialogs and boxes go through platform.
QAction* addFirmwareImportAction(AppWindow& window, shell::MainForm& form, QtPlatform& platform);

// The whole action, as the menu item runs it; whether a configuration was applied.
bool importFromFirmware(shell::MainForm& form, QtPlatform& platform);

// A core message as the window's boxes show it.
QString shownText(shell::Message message, std::initializer_list<std::string_view> args = {});

}  // namespace ledcalc::gui
