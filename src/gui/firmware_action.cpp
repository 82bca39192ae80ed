#include "gui/firmware_action.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <variant>

#include "firmware/messages.h"
#include "gui/app_window.h"
#include "io/config_file.h"
#include "io/file_name.h"
#include "io/firmware_file.h"
#include "shell/firmware_config.h"

namespace ledcalc::gui {

using io::checkFirmwareFile;
using io::FirmwareFileResult;
using io::patchFirmwareFile;

namespace {

QString flagReasons(const shell::ConfigurationFlags& f, shell::MainForm& form) {
  QStringList reasons;
  if (f.vrefRefused) reasons << QStringLiteral("опорное напряжение не принято");
  if (f.codesOutOfRange) reasons << QStringLiteral("код выше 1023 или ограничен");
  if (f.peakTimeRefused) reasons << QStringLiteral("время пика не принято");
  if (f.calculationError) reasons << QStringLiteral("ошибка вычисления");
  if (f.incompleteField)
    reasons << QString::fromStdString(shell::describeNoNumber(form, *f.incompleteField));
  return reasons.join(QStringLiteral(", "));
}

}  // namespace

QString russianDescription(const firmware::ReadError& e) {
  return QString::fromStdString(firmware::describe(e, firmware::Language::Russian));
}

void writeIntoFirmware(shell::MainForm& form, QtPlatform& platform) {
  const QString caption = QString::fromUtf8(kFirmwareCaption);
  const auto eeprom = shell::eepromBytes(form);
  if (const auto* bad = std::get_if<firmware::ReadError>(&eeprom)) {
    platform.showBox(caption, QStringLiteral("Конфигурация ещё не рассчитана: текст HEX не "
                                             "даёт образа EEPROM.\n") +
                                  russianDescription(*bad));
    return;
  }
  const firmware::EepromBytes& bytes = std::get<firmware::EepromBytes>(eeprom);

  const SaveDialogSetup setup{caption, QDir::currentPath(), QString(),
                              QString::fromUtf8(kFirmwareFilter), platform.mainWindow()};
  const std::optional<QString> chosen = platform.openDialog(setup);
  if (!chosen) return;
  const QString name = QDir::toNativeSeparators(*chosen);

  using Status = FirmwareFileResult::Status;
  // The file is read and checked before the question, so a bad file is named at once.
  const std::string path = io::pathBytes(*chosen);
  FirmwareFileResult r = checkFirmwareFile(path, bytes);
  if (r.status == Status::Patched) {
    const shell::ConfigurationFlags flags = shell::configurationFlags(form);
    if (flags.any() &&
        !platform.question(caption, QStringLiteral("Конфигурация с предупреждением: %1.\n"
                                                   "Всё равно записать её в файл прошивки %2?")
                                        .arg(flagReasons(flags, form), name)))
      return;
    r = patchFirmwareFile(path, path, bytes);
  }

  QString text;
  switch (r.status) {
    case Status::Patched:
      text = QStringLiteral(
                 "Конфигурация записана в файл прошивки %1.\n"
                 "Записей заменено: %2, разделено: %3, добавлено: %4.\nИзменено байт: %5 из 64.")
                 .arg(name)
                 .arg(r.summary.replaced)
                 .arg(r.summary.split)
                 .arg(r.summary.added)
                 .arg(r.summary.bytesChanged);
      break;
    case Status::UpToDate:
      text = QStringLiteral("Файл прошивки %1 уже содержит эту конфигурацию. Ничего не записано.")
                 .arg(name);
      break;
    case Status::ReadFailed:
      text = QStringLiteral("Не удалось прочитать файл прошивки %1 (%2). Ничего не записано.")
                 .arg(name, QString::fromStdString(r.reason));
      break;
    case Status::ParseFailed:
      text = QStringLiteral(
                 "Файл %1 не является правильным файлом Intel HEX. Ничего не "
                 "записано.\n%2")
                 .arg(name, russianDescription(r.error));
      break;
    case Status::VerifyFailed:
      text = QStringLiteral("Проверка результата не прошла (%1). Файл %2 не изменён.")
                 .arg(QString::fromStdString(r.reason), name);
      break;
    case Status::WriteFailed:
      text = QStringLiteral("Не удалось записать файл прошивки %1. Он остался прежним.\n%2")
                 .arg(name, QString::fromStdString(r.reason));
      break;
  }
  platform.showBox(caption, text);
}

QAction* addFirmwareAction(AppWindow& window, shell::MainForm& form, QtPlatform& platform) {
  auto* action = new QAction(QString::fromUtf8(kFirmwareActionText), &window);
  action->setObjectName("firmwareAction");
  QObject::connect(action, &QAction::triggered, &window,
                   [&form, &platform] { writeIntoFirmware(form, platform); });
  window.addFileAction(action);
  return action;
}

}  // namespace ledcalc::gui
