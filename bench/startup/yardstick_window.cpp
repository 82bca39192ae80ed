// The fair yardstick for start-up: the calculator's frame and window with the same menu bar,
// translators, controls, texts, fonts, icon and widgets, the controls built from the same control
// table, but without the scheme behind them (no element is built, nothing is linked or started).
// Ended after its first paint, as the others.
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QWidget>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "first_paint.h"
#include "front/commands.h"
#include "gui/app.h"
#include "gui/app_window.h"
#include "gui/fonts.h"
#include "gui/client_area.h"
#include "gui/views.h"
#include "io/codec.h"
#include "shell/control_table.h"

namespace {

// The window's client size, as the calculator's window model gives it.
constexpr int kClientWidth = 589;
constexpr int kClientHeight = 711;

class NoPlatform : public ledcalc::Platform {
 public:
  void messageBox(const std::string&, const std::string&) override {}
};

// The calculator's menu bar, item for item from the same command table, with nothing behind the
// items; the recent files are read from the same settings.
void addMenus(QMainWindow& frame) {
  std::vector<QMenu*> menus;
  for (const ledcalc::front::MenuTitle& title : ledcalc::front::kMenuTitles)
    menus.push_back(frame.menuBar()->addMenu(ledcalc::gui::commandText(title)));
  const QSettings settings(QSettings::UserScope, QStringLiteral("ledcalc"),
                           QStringLiteral("ledcalc"));
  const QStringList recent = settings.value(QStringLiteral("recentConfigurations")).toStringList();
  for (const ledcalc::front::MenuRow& row : ledcalc::front::kMenuRows) {
    QMenu* menu = menus[static_cast<std::size_t>(row.menu)];
    switch (row.kind) {
      case ledcalc::front::RowKind::Item:
        menu->addAction(ledcalc::gui::commandText(row))
            ->setShortcuts(ledcalc::gui::commandKeys(row));
        break;
      case ledcalc::front::RowKind::Separator:
        menu->addSeparator();
        break;
      case ledcalc::front::RowKind::RecentFiles:
        for (int i = 0; i < recent.size(); ++i)
          menu->addAction(QStringLiteral("&%1 %2").arg(i + 1));
        break;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace ledcalc;
  QApplication app(argc, argv);
  gui::installRussianQtTexts(app);
  QuitAfterFirstPaint quit(QStringLiteral("yardstickWindow"));
  app.installEventFilter(&quit);

  NoPlatform platform;
  Runtime rt(platform);
  std::vector<std::unique_ptr<shell::Control>> controls;

  gui::installFontSubstitutes();
  QMainWindow frame;
  frame.setObjectName(QStringLiteral("yardstickWindow"));
  auto* window = new QWidget(&frame);
  QIcon icon;
  for (const char* file : {":/icon16.png", ":/icon32.png", ":/icon48.png", ":/icon256.png"})
    icon.addFile(QString::fromLatin1(file));
  window->setWindowIcon(icon);
  window->setFont(gui::fontFor(shell::FontId::F3));
  window->setPalette(gui::lightPalette());
  window->setAutoFillBackground(true);
  window->setFixedSize(kClientWidth, kClientHeight);
  for (const shell::ControlRow& row : shell::controlTable()) {
    shell::Control* c = shell::buildControl(
        row, rt, [&]<class T>(std::type_identity<T>, auto&&... args) -> shell::Control* {
          controls.push_back(std::make_unique<T>(std::forward<decltype(args)>(args)...));
          return controls.back().get();
        });
    gui::createView(*c, window);
  }
  // The calculator starts with the first threshold focused, so its caret and focus frame show.
  if (auto* first = window->findChild<QWidget*>(QStringLiteral("uinField1")))
    first->setFocus(Qt::OtherFocusReason);
  frame.setCentralWidget(window);
  frame.setWindowIcon(icon);
  frame.setPalette(gui::lightPalette());
  addMenus(frame);
  frame.layout()->setSizeConstraint(QLayout::SetFixedSize);
  frame.show();
  return QApplication::exec();
}
