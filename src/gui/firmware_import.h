// "Открыть из файла прошивки…" in the frame's "Файл" menu: the session reads a firmware HEX file
// (or the six-line text the save button writes) back into a configuration, applied after the
// comparison table, or names the file and the bytes that cannot be read back out.
#pragma once

class QAction;

namespace ledcalc::gui {

class AppWindow;

QAction* addFirmwareImportAction(AppWindow& window);

}  // namespace ledcalc::gui
