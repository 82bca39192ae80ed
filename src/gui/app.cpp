#include "gui/app.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <cstdlib>
#include <utility>

#include "gui/app_window.h"
#include "gui/design_dialogs.h"
#include "gui/firmware_action.h"
#include "gui/firmware_import.h"
#include "gui/guide_dialog.h"
#include "gui/report_action.h"
#include "io/config_file.h"
#include "shell/entry.h"
#include "text/language.h"

namespace ledcalc::gui {

using shell::kConfigSuffix;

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

void setQtTexts(text::Language language) {
  static QTranslator* installed = nullptr;
  if (installed != nullptr) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  if (language == text::Language::Russian)
    installed = installRussianQtTexts(*QCoreApplication::instance());
}

void startInChosenLanguage() {
  const text::Language language = rememberedLanguage().value_or(
      text::languageOfEnvironment([](const char* name) { return std::getenv(name); }));
  text::setLanguage(language);
  setQtTexts(language);
}

int runCalculator(const std::vector<std::string>& args, QtPlatform& platform,
                  std::string webAddress) {
  return shell::runEntry(
      args, platform,
      [&](shell::MainForm& form) {
        AppWindow window(form);
        addFirmwareImportAction(window);
        addFirmwareAction(window);
        addDesignActions(window, form);
        addReportActions(window, form);
        addGuideAction(window);
        platform.setMainWindow(&window);
        // A first argument that names a configuration is opened once the start-up calculation
        // has run, as if the user opened it then. Other arguments are ignored as they always
        // were; a missing file is reported only when its name says it is a configuration.
        if (!args.empty()) {
          const QString path = QString::fromLocal8Bit(args.front());
          const QFileInfo info(path);
          if (info.exists() ||
              info.suffix().compare(QLatin1String(kConfigSuffix), Qt::CaseInsensitive) == 0)
            platform.afterPendingTimers([&window, path] { window.openConfigurationFile(path); });
        }
        QApplication::exec();
        platform.setMainWindow(nullptr);
        // A start tick still pending must not reach the scheme being torn down.
        platform.cancelTimers();
      },
      std::move(webAddress));
}

}  // namespace ledcalc::gui
