#include "gui/app.h"

#include <QApplication>
#include <QLibraryInfo>
#include <utility>

#include "gui/app_window.h"
#include "shell/entry.h"

namespace ledcalc::gui {

QTranslator* installRussianQtTexts(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_ru"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

int runCalculator(const std::vector<std::string>& args, QtPlatform& platform,
                  std::string webAddress) {
  return shell::runEntry(
      args, platform,
      [&](shell::TClassMainForm_4BDBE90& form) {
        AppWindow window(form);
        platform.setMainWindow(&window);
        QApplication::exec();
        platform.setMainWindow(nullptr);
        // A start tick still pending must not reach the scheme being torn down.
        platform.cancelTimers();
      },
      std::move(webAddress));
}

}  // namespace ledcalc::gui
