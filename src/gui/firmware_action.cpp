#include "gui/firmware_action.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <variant>

#include "gui/app_window.h"
#include "io/config_file.h"
#include "io/firmware_file.h"
#include "shell/firmware_config.h"

namespace ledcalc::gui {

using io::checkFirmwareFile;
using io::FirmwareFileResult;
using io::noNumberText;
using io::patchFirmwareFile;

namespace {

QString hex(unsigned value, int digits) {
  return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

QString character(unsigned char c) {
  if (c >= 0x21 && c < 0x7F) return QStringLiteral("«%1»").arg(QChar(c));
  return QStringLiteral("байт %1").arg(hex(c, 2));
}

QString flagReasons(const shell::ConfigurationFlags& f, shell::TClassMainForm_4BDBE90& form) {
  QStringList reasons;
  if (f.vrefRefused) reasons << QStringLiteral("опорное напряжение не принято");
  if (f.codesOutOfRange) reasons << QStringLiteral("код выше 1023 или ограничен");
  if (f.peakTimeRefused) reasons << QStringLiteral("время пика не принято");
  if (f.calculationError) reasons << QStringLiteral("ошибка вычисления");
  if (f.incompleteField) reasons << noNumberText(form, *f.incompleteField);
  return reasons.join(QStringLiteral(", "));
}

}  // namespace

QString russianDescription(const firmware::ReadError& e) {
  using firmware::Fault;
  QString what;
  switch (e.fault) {
    case Fault::EmptyFile:
      what = QStringLiteral("файл пуст");
      break;
    case Fault::NoColon:
      what = QStringLiteral("запись должна начинаться с «:», а строка начинается с %1")
                 .arg(character(e.ch));
      break;
    case Fault::NotHex:
      what = QStringLiteral("%1 в позиции %2 не шестнадцатеричная цифра")
                 .arg(character(e.ch))
                 .arg(e.column);
      break;
    case Fault::OddDigits:
      what = QStringLiteral("нечётное число шестнадцатеричных цифр (%1)").arg(e.found);
      break;
    case Fault::TooShort:
      what = QStringLiteral("в записи должно быть не меньше 5 байт, а здесь %1").arg(e.found);
      break;
    case Fault::CountMismatch:
      what = QStringLiteral("счётчик байт %1 (%2), а данных в записи %3")
                 .arg(hex(e.found, 2))
                 .arg(e.found)
                 .arg(e.expected);
      break;
    case Fault::Checksum:
      what = QStringLiteral("контрольная сумма %1, а должна быть %2")
                 .arg(hex(e.found, 2), hex(e.expected, 2));
      break;
    case Fault::UnknownType:
      what = QStringLiteral("неизвестный тип записи %1 (допустимы 00–05)").arg(hex(e.found, 2));
      break;
    case Fault::WrongLength:
      what = QStringLiteral("в записи этого типа должно быть байт данных: %1, а здесь %2")
                 .arg(e.expected)
                 .arg(e.found);
      break;
    case Fault::WrongOffset:
      what = QStringLiteral("у записи этого типа смещение должно быть 0000, а не %1")
                 .arg(hex(e.found, 4));
      break;
    case Fault::PastSegmentEnd:
      what = QStringLiteral("данные выходят за смещение FFFF (смещение %1, байт: %2)")
                 .arg(hex(e.found, 4))
                 .arg(e.expected);
      break;
    case Fault::Overlap:
      what = QStringLiteral("адрес %1 уже занят данными из строки %2")
                 .arg(hex(e.found, 8))
                 .arg(e.expected);
      break;
    case Fault::AfterEnd:
      what = QStringLiteral("запись после записи конца файла (строка %1)").arg(e.expected);
      break;
    case Fault::NoEnd:
      what = QStringLiteral("файл кончается без записи конца файла (:00000001FF)");
      break;
    case Fault::NotEeprom:
      what = QStringLiteral("это не одна из четырёх 16-байтных записей EEPROM 4200..423F");
      break;
  }
  return QStringLiteral("Строка %1: %2.").arg(e.line).arg(what);
}

void writeIntoFirmware(shell::TClassMainForm_4BDBE90& form, QtPlatform& platform) {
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
  FirmwareFileResult r = checkFirmwareFile(*chosen, bytes);
  if (r.status == Status::Patched) {
    const shell::ConfigurationFlags flags = shell::configurationFlags(form);
    if (flags.any() &&
        !platform.question(caption, QStringLiteral("Конфигурация с предупреждением: %1.\n"
                                                   "Всё равно записать её в файл прошивки %2?")
                                        .arg(flagReasons(flags, form), name)))
      return;
    r = patchFirmwareFile(*chosen, *chosen, bytes);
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

QAction* addFirmwareAction(AppWindow& window, shell::TClassMainForm_4BDBE90& form,
                           QtPlatform& platform) {
  auto* action = new QAction(QString::fromUtf8(kFirmwareActionText), &window);
  action->setObjectName("firmwareAction");
  QObject::connect(action, &QAction::triggered, &window,
                   [&form, &platform] { writeIntoFirmware(form, platform); });
  window.addFileAction(action);
  return action;
}

}  // namespace ledcalc::gui
