// Developer and test tool: prints, as JSON on stdout, the window's menus as the program makes them,
// read from the real widgets on the offscreen platform, with no recent files, then the plot's
// context menu:
//   {"menus": [{"title": "Файл", "letter": "Ф", "items": [{"text": "Новая конфигурация",
//     "letter": "Н", "shortcuts": ["Ctrl+N"], "checkable": false, "separator": false}, ...]}, ...],
//    "plotMenu": [{"text": "Копировать график", ...}, ...]}
// Texts without their '&', keys in Qt's portable spelling, hidden items left out. The browser page
// test compares its menu bar with this.
#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <cstdio>

#include "gui/app_window.h"
#include "gui/design_dialogs.h"
#include "gui/firmware_action.h"
#include "gui/firmware_import.h"
#include "gui/guide_dialog.h"
#include "gui/qt_platform.h"
#include "gui/report_action.h"
#include "gui/views.h"

namespace {

// The letter after a single '&'; "&&" shows one '&'.
QString accessLetter(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] != QLatin1Char('&')) return text.mid(i + 1, 1);
    ++i;
  }
  return {};
}

QString shownText(QString text) {
  return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
      .remove(QLatin1Char('&'))
      .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

QJsonObject item(const QAction* action) {
  QJsonArray keys;
  for (const QKeySequence& key : action->shortcuts())
    keys.append(key.toString(QKeySequence::PortableText));
  return {{"text", shownText(action->text())},
          {"letter", accessLetter(action->text())},
          {"shortcuts", keys},
          {"checkable", action->isCheckable()},
          {"separator", action->isSeparator()}};
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // A settings folder of its own: no recent files, the panel's default.
  const QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  QApplication app(argc, argv);
  ledcalc::gui::QtPlatform platform;
  ledcalc::shell::MainForm form(platform, "www.example.org");
  ledcalc::gui::AppWindow window(form);
  // As the program adds them.
  ledcalc::gui::addFirmwareImportAction(window);
  ledcalc::gui::addFirmwareAction(window);
  ledcalc::gui::addDesignActions(window, form);
  ledcalc::gui::addReportActions(window, form);
  ledcalc::gui::addGuideAction(window);
  QJsonArray menus;
  for (const QAction* title : window.menuBar()->actions()) {
    QJsonArray items;
    for (const QAction* action : title->menu()->actions())
      if (action->isVisible()) items.append(item(action));
    menus.append(QJsonObject{{"title", shownText(title->text())},
                             {"letter", accessLetter(title->text())},
                             {"items", items}});
  }
  QJsonArray plotMenu;
  if (const QWidget* plot = window.plot())
    for (const QAction* action : plot->actions()) plotMenu.append(item(action));
  const QByteArray json =
      QJsonDocument(QJsonObject{{"menus", menus}, {"plotMenu", plotMenu}}).toJson();
  return std::fwrite(json.constData(), 1, json.size(), stdout) == std::size_t(json.size()) ? 0 : 1;
}
