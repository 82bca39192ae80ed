// The fair yardstick for start-up: the calculator's frame and window with the same menu bar,
// translators, controls, texts, fonts, icon and widgets, the controls built from the same control
// table, but without the scheme behind them (no element is built, nothing is linked or started).
// Ended after its first paint, as the others.
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QKeySequence>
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
#include "gui/app.h"
#include "gui/firmware_action.h"
#include "gui/fonts.h"
#include "gui/main_window.h"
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

QList<QKeySequence> keysOr(QKeySequence::StandardKey key, const QKeySequence& otherwise) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(key);
  if (keys.isEmpty()) keys << otherwise;
  return keys;
}

// The calculator's menu bar, item for item, with nothing behind the items; the recent files are
// read from the same settings.
void addMenus(QMainWindow& frame, const QString& saveSource, const QString& saveHex) {
  QMenu* file = frame.menuBar()->addMenu(QStringLiteral("&Файл"));
  file->addAction(QStringLiteral("Открыть конфигурацию…"))->setShortcut(QKeySequence::Open);
  file->addAction(QStringLiteral("Сохранить конфигурацию"))->setShortcut(QKeySequence::Save);
  file->addAction(QStringLiteral("Сохранить конфигурацию как…"))
      ->setShortcuts(keysOr(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  file->addSeparator();
  file->addAction(saveSource + "…");
  file->addAction(saveHex + "…");
  file->addSeparator();
  file->addAction(QString::fromUtf8(ledcalc::gui::kFirmwareActionText));
  const QSettings settings(QSettings::UserScope, QStringLiteral("ledcalc"),
                           QStringLiteral("ledcalc"));
  const QStringList recent = settings.value(QStringLiteral("recentConfigurations")).toStringList();
  for (int i = 0; i < recent.size(); ++i) file->addAction(QStringLiteral("&%1 %2").arg(i + 1));
  file->addSeparator()->setVisible(!recent.isEmpty());
  QAction* quit = file->addAction(QStringLiteral("Выход"));
  quit->setShortcuts(keysOr(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));
  quit->setMenuRole(QAction::QuitRole);

  QMenu* edit = frame.menuBar()->addMenu(QStringLiteral("&Правка"));
  edit->addAction(QStringLiteral("Копировать HEX код"))
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  edit->addAction(QStringLiteral("Копировать исходный код"))
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));

  QMenu* help = frame.menuBar()->addMenu(QStringLiteral("&Справка"));
  help->addAction(QStringLiteral("О программе"))->setMenuRole(QAction::AboutRole);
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
  QString saveSource, saveHex;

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
    if (c->kind() != shell::ControlKind::Button) continue;
    const QString caption = io::fromCp1251(static_cast<shell::ButtonControl*>(c)->caption());
    (c->name() == "saveSourceButton" ? saveSource : saveHex) = caption;
  }
  // The calculator starts with the first threshold focused, so its caret and focus frame show.
  if (auto* first = window->findChild<QWidget*>(QStringLiteral("uinField1")))
    first->setFocus(Qt::OtherFocusReason);
  frame.setCentralWidget(window);
  frame.setWindowIcon(icon);
  frame.setPalette(gui::lightPalette());
  addMenus(frame, saveSource, saveHex);
  frame.layout()->setSizeConstraint(QLayout::SetFixedSize);
  frame.show();
  return QApplication::exec();
}
