// The fair yardstick for start-up: the calculator's window with the same controls, texts, fonts,
// icon and widgets, built from the same control table, but without the scheme behind them (no
// element is built, nothing is linked or started). Ended after its first paint, as the others.
#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QWidget>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "first_paint.h"
#include "gui/fonts.h"
#include "gui/views.h"
#include "shell/control_table.h"

namespace {

// The window's client size, as the calculator's window model gives it.
constexpr int kClientWidth = 589;
constexpr int kClientHeight = 711;

class NoPlatform : public ledcalc::Platform {
 public:
  void messageBox(const std::string&, const std::string&) override {}
};

}  // namespace

int main(int argc, char** argv) {
  using namespace ledcalc;
  QApplication app(argc, argv);
  QuitAfterFirstPaint quit(QStringLiteral("yardstickWindow"));
  app.installEventFilter(&quit);

  NoPlatform platform;
  Runtime rt(platform);
  std::vector<std::unique_ptr<shell::Control>> controls;

  gui::installFontSubstitutes();
  QWidget window;
  window.setObjectName(QStringLiteral("yardstickWindow"));
  QIcon icon;
  for (const char* file : {":/icon16.png", ":/icon32.png", ":/icon48.png", ":/icon256.png"})
    icon.addFile(QString::fromLatin1(file));
  window.setWindowIcon(icon);
  window.setFont(gui::fontFor(shell::FontId::F3));
  QPalette pal = window.palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Button));
  window.setPalette(pal);
  window.setAutoFillBackground(true);
  window.setFixedSize(kClientWidth, kClientHeight);
  for (const shell::ControlRow& row : shell::controlTable()) {
    shell::Control* c = shell::buildControl(
        row, rt, [&]<class T>(std::type_identity<T>, auto&&... args) -> shell::Control* {
          controls.push_back(std::make_unique<T>(std::forward<decltype(args)>(args)...));
          return controls.back().get();
        });
    gui::createView(*c, &window);
  }
  window.show();
  const int code = QApplication::exec();
  return code;
}
