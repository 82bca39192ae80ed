// The program's top-level window: a menu bar above the calculator's fixed client area. The client
// area (ClientArea) keeps its size and content, scrolled when the screen is too small for it; the
// frame takes over the caption, icon, placement and showing that ClientArea does on its own when
// it stands alone, and asks before unsaved changes to a configuration would be lost.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "front/commands.h"
#include "front/recent.h"
#include "front/session.h"
#include "shell/edit_history.h"

#include "gui/client_area.h"
#include "shell/main_form.h"

#include "gui/qt_platform.h"
#include "gui/tolerance_panel.h"

class QAction;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QHBoxLayout;
class QScrollArea;

namespace ledcalc::gui {

class PlotWidget;

// A command table row's text with its access letter, and its keys as the table has them.
QString commandText(const front::MenuRow& row);
QString commandText(const front::MenuTitle& title);
QList<QKeySequence> commandKeys(const front::MenuRow& row);

// The language the user chose last, kept in the window's settings; nothing before any choice.
std::optional<text::Language> rememberedLanguage();

class AppWindow : public QMainWindow {
 public:
  explicit AppWindow(shell::MainForm& form, QWidget* parent = nullptr);
  ~AppWindow() override;

  ClientArea& client() const { return *client_; }

  QMenu* fileMenu() const { return menu(front::Menu::File); }
  QMenu* editMenu() const { return menu(front::Menu::Edit); }
  QMenu* menu(front::Menu which) const { return menus_[static_cast<std::size_t>(which)]; }

  // Makes the command's item from the command table (text, access letter, keys) in its place
  // among the items made so far, and runs handler when it is chosen (a checkable one when its
  // mark changes). The window makes the items it handles itself; the firmware and design items
  // are added by their own files.
  QAction* addCommand(front::Command command, std::function<void()> handler);
  // The command's item, or null while none was made.
  QAction* action(front::Command command) const {
    return actions_[static_cast<std::size_t>(command)];
  }
  // Each item enabled and checked by the table's rules over the window's state now.
  void refreshCommands();

  // "Вид → Допуски и предупреждения" shows or hides the panel beside the client area;
  // remembered in QSettings.
  TolerancePanel& tolerancePanel();
  // "Вид → Русский / English": every text shown in language at once (the client area, the menus,
  // the title, the panel, Qt's own dialogs), and the choice remembered for the next start.
  void chooseLanguage(text::Language language);

  // The source text the copy action puts on the clipboard, line ends as the platform writes them.
  QString sourceText() const;

  // The session the menus run: the open file, the flows, the whole edits of the inputs for undo
  // and redo. Whatever writes several inputs at once holds history().oneStep() around it, so it
  // is undone in one step.
  front::Session& session() const { return *session_; }
  shell::FormHistory& history() const { return session_->history(); }

  // The start-up inputs and tolerances applied as edits, with no file, after the question about
  // unsaved changes; equal to what the program starts with, it counts as unchanged.
  void newConfiguration();

  // The plot written to path as PNG or SVG by its name; a failure is shown in a box naming the
  // file and reason, and no file is left behind.
  bool savePlotFile(const QString& path);
  PlotWidget* plot() const;

  // Configuration files. Each returns whether it succeeded; a problem is shown in a box and
  // changes no field.
  bool openConfigurationFile(const QString& path);
  bool saveConfigurationFile(const QString& path);
  // The open configuration file (absolute), empty before one is opened or saved.
  QString configurationFile() const;
  // Most recent first, absolute paths; kept in QSettings.
  QStringList recentFiles() const;
  static constexpr int kMaxRecentFiles = front::kMaxRecentFiles;

  // Sizes the frame to fit room (the area inside the window manager's border): the whole client
  // area when it fits, else as much as fits with scroll bars. Showing fits it to the screen.
  void fitInto(const QSize& room);
  QScrollArea* scrollArea() const { return scroll_; }

  // Answer in place of the real file dialogs and boxes when set (tests). The dialog hook gets
  // whether it opens or saves and the name to suggest, and returns the chosen path or nothing.
  enum class FileDialog { Open, Save };
  std::function<std::optional<QString>(FileDialog kind, const QString& suggested)> fileDialogHook;
  std::function<void(const QString& text)> problemHook;
  std::function<SaveChoice(const QString& text)> saveChangesHook;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  class Host;
  // Marks the title while the configuration differs from its file's; after typing, choosing and
  // every step the history records (an import, an undo).
  void updateModified();
  // Whether a focused field keeps an undo or redo key of the table for its own typing (nothing
  // for another key).
  std::optional<bool> fieldTakesUndoKey(const QLineEdit& edit, const QKeyEvent& key) const;
  void buildMenus();
  // Puts made into the menu of table row index, before the next row made so far; a separator
  // that opens the row's group comes first, unless the group would open the menu.
  void place(std::size_t index, QAction* made);
  // The first action made for a row after index in its menu: where index's action goes.
  QAction* nextMade(std::size_t index) const;
  void savePlotChosen();
  // Whether what is about to replace or close the configuration may go ahead: asks first while
  // the title shows unsaved changes, and saves when told to.
  bool mayLeaveConfiguration();
  std::optional<QString> askFile(FileDialog kind, const QString& suggested);
  void showBox(const QString& caption, const QString& text);
  void updateTitle();
  void rebuildRecentMenu();
  void watchInputs();
  void showCentred();
  void fitToScreen();
  void showTolerancePanel(bool shown);
  // Every text the window shows in the language in force, once the session switched it.
  void relabel();
  // Each menu title and item in the language in force.
  void relabelMenus();
  void clickButton(const char* name);

  shell::MainForm& form_;
  ClientArea* client_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  std::array<QMenu*, std::size(front::kMenuTitles)> menus_{};
  std::array<QAction*, front::kCommandCount> actions_{};
  // The action of each row of the command table, separators included; null until made.
  std::array<QAction*, std::size(front::kMenuRows)> rows_{};
  TolerancePanel* panel_ = nullptr;  // see tolerancePanel()
  QHBoxLayout* panelRow_ = nullptr;
  QAction* recentEnd_ = nullptr;
  QList<QAction*> recentActions_;
  std::unique_ptr<Host> host_;
  std::unique_ptr<front::Session> session_;
};

}  // namespace ledcalc::gui
