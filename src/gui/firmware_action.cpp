#include "gui/firmware_action.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QStringList>
#include <variant>

#include "design/readback.h"
#include "firmware/messages.h"
#include "gui/app_window.h"
#include "gui/comparison_dialog.h"
#include "gui/firmware_import.h"
#include "io/config_file.h"
#include "io/file_name.h"
#include "io/firmware_file.h"
#include "shell/firmware_config.h"
#include "shell/firmware_import.h"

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

namespace {

// The calculator's image, or nothing once a box has said why there is none.
std::optional<firmware::EepromBytes> imageOrBox(shell::MainForm& form, QtPlatform& platform) {
  const auto eeprom = shell::eepromBytes(form);
  if (const auto* bad = std::get_if<firmware::ReadError>(&eeprom)) {
    platform.showBox(QString::fromUtf8(kFirmwareCaption),
                     QStringLiteral("Конфигурация ещё не рассчитана: текст HEX не "
                                    "даёт образа EEPROM.\n") +
                         russianDescription(*bad));
    return std::nullopt;
  }
  return std::get<firmware::EepromBytes>(eeprom);
}

// What the file holds beside what will be written. A file whose EEPROM bytes cannot be read
// (none yet: the write adds them) still may be written; the line above the table says why its
// column is empty.
ComparisonRequest writeComparison(shell::MainForm& form, const std::string& path,
                                  const QString& name) {
  const QString caption = QString::fromUtf8(kFirmwareCaption);
  const QString question = QStringLiteral("Записать конфигурацию из окна в этот файл?");
  const auto read = io::readFirmwareText(path);
  const std::string* text = std::get_if<std::string>(&read);
  const auto decoded = design::decodeFirmware(text != nullptr ? *text : std::string());
  if (const auto* eeprom = std::get_if<design::Eeprom>(&decoded))
    return {caption, fileLine(name, false) + "\n" + question, shell::kWriteColumns,
            shell::compareWithFile(form, *eeprom), QString::fromUtf8(kWriteText)};
  const QString why = text != nullptr
                          ? QString::fromStdString(
                                design::describe(std::get<design::ReadbackRefusal>(decoded), true))
                          : QString::fromStdString(std::get<io::FirmwareFileResult>(read).reason);
  return {caption,
          fileLine(name, false) +
              QStringLiteral("\nБайты EEPROM из файла не прочитать (%1); запись впишет все 32 "
                             "байта.\n")
                  .arg(why) +
              question,
          shell::kWriteColumns, shell::compareWithoutFile(form), QString::fromUtf8(kWriteText)};
}

}  // namespace

bool writeIntoFirmwareFile(shell::MainForm& form, QtPlatform& platform, const QString& file) {
  const QString caption = QString::fromUtf8(kFirmwareCaption);
  const std::optional<firmware::EepromBytes> image = imageOrBox(form, platform);
  if (!image) return false;
  const firmware::EepromBytes& bytes = *image;
  const QString name = QDir::toNativeSeparators(file);

  using Status = FirmwareFileResult::Status;
  // The file is read and checked before the question, so a bad file is named at once.
  const std::string path = io::pathBytes(file);
  FirmwareFileResult r = checkFirmwareFile(path, bytes);
  if (r.status == Status::Patched) {
    const shell::ConfigurationFlags flags = shell::configurationFlags(form);
    if (flags.any() &&
        !platform.question(caption, QStringLiteral("Конфигурация с предупреждением: %1.\n"
                                                   "Всё равно записать её в файл прошивки %2?")
                                        .arg(flagReasons(flags, form), name)))
      return false;
    if (!platform.confirmComparison(writeComparison(form, path, name))) return false;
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
  return r.status == Status::Patched || r.status == Status::UpToDate;
}

std::optional<QString> writeIntoFirmware(shell::MainForm& form, QtPlatform& platform) {
  // No dialog before there is an image to write.
  if (!imageOrBox(form, platform)) return std::nullopt;
  const SaveDialogSetup setup{QString::fromUtf8(kFirmwareCaption), QDir::currentPath(), QString(),
                              QString::fromUtf8(kFirmwareFilter), platform.mainWindow()};
  const std::optional<QString> chosen = platform.openDialog(setup);
  if (!chosen || !writeIntoFirmwareFile(form, platform, *chosen)) return std::nullopt;
  return chosen;
}

QAction* addFirmwareAction(AppWindow& window, shell::MainForm& form, QtPlatform& platform) {
  auto* action = new QAction(QString::fromUtf8(kFirmwareActionText), &window);
  action->setObjectName("firmwareAction");
  auto* again = new QAction(QString::fromUtf8(kFirmwareAgainText), &window);
  again->setObjectName("firmwareAgainAction");
  again->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
  again->setEnabled(false);
  QObject::connect(action, &QAction::triggered, &window, [&form, &platform, again] {
    const std::optional<QString> reached = writeIntoFirmware(form, platform);
    if (!reached) return;
    again->setData(*reached);
    again->setStatusTip(
        QStringLiteral("Записать в файл прошивки %1").arg(QDir::toNativeSeparators(*reached)));
    again->setEnabled(true);
  });
  QObject::connect(again, &QAction::triggered, &window, [&form, &platform, again] {
    writeIntoFirmwareFile(form, platform, again->data().toString());
  });
  window.addFileAction(action);
  window.addFileAction(again);
  return action;
}

}  // namespace ledcalc::gui
