// "Записать в файл прошивки…" and "…снова" in the frame's "Файл" menu, as the command table places
// them; the session writes the calculator's EEPROM image into the firmware file the user picks (or
// the last one written), asking the window's dialogs and boxes.
#pragma once

class QAction;

namespace ledcalc::gui {

class AppWindow;

// Puts the action and the one that repeats it (found by the name "firmwareAgainAction") into the
// frame's "Файл" menu. Returns the first.
QAction* addFirmwareAction(AppWindow& window);

}  // namespace ledcalc::gui
