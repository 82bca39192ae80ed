#include "gui/firmware_import.h"

#include <QAction>
#include <QDir>
#include <variant>

#include "design/readback.h"
#include "gui/app_window.h"
#include "gui/comparison_dialog.h"
#include "io/file_name.h"
#include "io/firmware_file.h"
#include "shell/firmware_import.h"

namespace ledcalc::gui {

QString fileLine(const QString& nativeName, bool sixLineText) {
  return (sixLineText ? QStringLiteral("Текст HEX кода EEPROM: %1")
                      : QStringLiteral("Файл прошивки: %1"))
      .arg(nativeName);
}

void applyImported(shell::MainForm& form, const shell::Configuration& config) {
  shell::applyConfiguration(form, config);
}

bool importFromFirmware(shell::MainForm& form, QtPlatform& platform) {
  const QString caption = QString::fromUtf8(kImportCaption);
  const SaveDialogSetup setup{caption, QDir::currentPath(), QString(),
                              QString::fromUtf8(kImportFilter), platform.mainWindow()};
  const std::optional<QString> chosen = platform.openDialog(setup);
  if (!chosen) return false;
  const QString name = QDir::toNativeSeparators(*chosen);
  const auto refuse = [&](const QString& why) {
    platform.showBox(caption, QStringLiteral("Файл %1 не даёт конфигурации калькулятора. Ничего "
                                             "не изменено.\n%2")
                                  .arg(name, why));
    return false;
  };

  const auto read = io::readFirmwareText(io::pathBytes(*chosen));
  if (const auto* failed = std::get_if<io::FirmwareFileResult>(&read)) {
    platform.showBox(caption, QStringLiteral("Не удалось прочитать файл %1 (%2). Ничего не "
                                             "изменено.")
                                  .arg(name, QString::fromStdString(failed->reason)));
    return false;
  }
  const std::string& text = std::get<std::string>(read);
  const auto decoded = design::decodeFirmware(text);
  if (const auto* refusal = std::get_if<design::ReadbackRefusal>(&decoded))
    return refuse(QString::fromStdString(design::describe(*refusal, true)));
  const design::Eeprom& eeprom = std::get<design::Eeprom>(decoded);
  const auto imported = shell::importedConfiguration(form, eeprom);
  if (const auto* refusal = std::get_if<design::ReadbackRefusal>(&imported))
    return refuse(QString::fromStdString(design::describe(*refusal, true)));
  const shell::Configuration& config = std::get<shell::Configuration>(imported);
  if (const auto refused = shell::refusalOf(form, config))
    return refuse(QString::fromStdString(refused->field + ": " + refused->reason));

  const ComparisonRequest request{caption,
                                  fileLine(name, design::isSixLineText(text)) +
                                      QStringLiteral("\nПрименить конфигурацию из файла к окну?"),
                                  shell::kImportColumns, shell::compareWithFile(form, eeprom),
                                  QString::fromUtf8(kApplyText)};
  if (!platform.confirmComparison(request)) return false;
  applyImported(form, config);
  return true;
}

QAction* addFirmwareImportAction(AppWindow& window, shell::MainForm& form, QtPlatform& platform) {
  auto* action = new QAction(QString::fromUtf8(kImportActionText), &window);
  action->setObjectName("firmwareImportAction");
  QObject::connect(action, &QAction::triggered, &window, [&window, &form, &platform] {
    bool imported = false;
    {
      const auto step = window.history().oneStep();  // the import is undone as one edit
      imported = importFromFirmware(form, platform);
    }
    if (imported) window.updateModified();
  });
  window.addFileAction(action);
  return action;
}

}  // namespace ledcalc::gui
