// The program's top-level window: a menu bar above the calculator's fixed client area. The client
// area (MainWindow) keeps its size and content; the frame takes over the caption, icon, placement
// and showing that MainWindow does on its own when it stands alone.
#pragma once

#include <QMainWindow>
#include <QString>

#include "gui/main_window.h"
#include "shell/main_form.h"

class QAction;
class QMenu;

namespace ledcalc::gui {

class AppWindow : public QMainWindow {
 public:
  explicit AppWindow(shell::TClassMainForm_4BDBE90& form, QWidget* parent = nullptr);
  ~AppWindow() override;

  MainWindow& client() const { return *client_; }

  QMenu* fileMenu() const { return fileMenu_; }
  QMenu* editMenu() const { return editMenu_; }
  QMenu* helpMenu() const { return helpMenu_; }

  // Puts an action into "Файл" after the save actions, before the recent files and "Выход".
  void addFileAction(QAction* action);
  // The separator addFileAction inserts before; for QMenu::insertAction/insertMenu directly.
  QAction* fileInsertionPoint() const { return fileInsertionPoint_; }

  // The menu's actions, for the keyboard and for tests.
  QAction* openConfigAction() const { return openConfig_; }
  QAction* saveConfigAction() const { return saveConfig_; }
  QAction* saveConfigAsAction() const { return saveConfigAs_; }
  QAction* saveSourceAction() const { return saveSource_; }
  QAction* saveHexAction() const { return saveHex_; }
  QAction* quitAction() const { return quit_; }
  QAction* copyHexAction() const { return copyHex_; }
  QAction* copySourceAction() const { return copySource_; }
  QAction* aboutAction() const { return about_; }

  // The texts the copy actions put on the clipboard, line ends as the platform writes them.
  QString hexText() const;
  QString sourceText() const;
  // The text of the About box.
  QString aboutText() const;

 private:
  void buildMenus();
  void showCentred();
  void clickButton(const char* name);

  shell::TClassMainForm_4BDBE90& form_;
  MainWindow* client_ = nullptr;
  QMenu* fileMenu_ = nullptr;
  QMenu* editMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  QAction* fileInsertionPoint_ = nullptr;
  QAction* openConfig_ = nullptr;
  QAction* saveConfig_ = nullptr;
  QAction* saveConfigAs_ = nullptr;
  QAction* saveSource_ = nullptr;
  QAction* saveHex_ = nullptr;
  QAction* quit_ = nullptr;
  QAction* copyHex_ = nullptr;
  QAction* copySource_ = nullptr;
  QAction* about_ = nullptr;
};

}  // namespace ledcalc::gui
