#include "gui/firmware_action.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <variant>

#include "design/readback.h"
#include "firmware/messages.h"
#include "front/commands.h"
#include "gui/app_window.h"
#include "gui/comparison_dialog.h"
#include "gui/firmware_import.h"
#include "io/codec.h"
#include "io/config_file.h"
#include "io/file_name.h"
#include "io/firmware_file.h"
#include "shell/firmware_config.h"
#include "shell/firmware_import.h"
#include "shell/messages.h"

namespace ledcalc::gui {

using io::checkFirmwareFile;
using io::FirmwareFileResult;
using io::patchFirmwareFile;
using shell::kFirmwareCaption;

namespace {

shell::FirmwareWrite writeOutcome(FirmwareFileResult::Status status) {
  using Status = FirmwareFileResult::Status;
  using Write = shell::FirmwareWrite;
  switch (status) {
    case Status::Patched:
      return Write::Patched;
    case Status::UpToDate:
      return Write::UpToDate;
    case Status::ReadFailed:
      return Write::Unreadable;
    case Status::ParseFailed:
      return Write::NotHex;
    case Status::VerifyFailed:
      return Write::VerifyFailed;
    case Status::WriteFailed:
      return Write::WriteFailed;
  }
  return Write::WriteFailed;
}

QString writeText() {
  return io::fromCp1251(front::buttonText(front::Button::ComparisonWrite));
}

// The calculator's image, or nothing once a box has said why there is none.
std::optional<firmware::EepromBytes> imageOrBox(shell::MainForm& form, QtPlatform& platform) {
  const auto eeprom = shell::eepromBytes(form);
  if (const auto* bad = std::get_if<firmware::ReadError>(&eeprom)) {
    platform.showBox(textOf(kFirmwareCaption),
                     QString::fromStdString(shell::firmwareNotReadyText(*bad)));
    return std::nullopt;
  }
  return std::get<firmware::EepromBytes>(eeprom);
}

// What the file holds beside what will be written. A file whose EEPROM bytes cannot be read
// (none yet: the write adds them) still may be written; the line above the table says why its
// column is empty.
ComparisonRequest writeComparison(shell::MainForm& form, const std::string& text,
                                  const QString& name) {
  const QString caption = textOf(kFirmwareCaption);
  const QString question = shownText(shell::Message::WriteQuestion);
  const auto decoded = design::decodeFirmware(text);
  if (const auto* eeprom = std::get_if<design::Eeprom>(&decoded))
    return {caption, fileLine(name, false) + "\n" + question, shell::kWriteColumns,
            shell::compareBeforeWrite(form, eeprom), writeText()};
  const std::string why = shell::refusalReason(std::get<design::ReadbackRefusal>(decoded));
  return {caption,
          fileLine(name, false) + "\n" + shownText(shell::Message::WriteWithoutBytes, {why}) +
              "\n" + question,
          shell::kWriteColumns, shell::compareBeforeWrite(form, nullptr), writeText()};
}

// The write into file of the image the form gives now.
bool writeImage(shell::MainForm& form, QtPlatform& platform, const QString& file,
                const firmware::EepromBytes& bytes) {
  const QString caption = textOf(kFirmwareCaption);
  const QString name = QDir::toNativeSeparators(file);

  using Status = FirmwareFileResult::Status;
  // The file is read and checked before the question, so a bad file is named at once; the
  // comparison shows the text read then.
  const std::string path = io::pathBytes(file);
  std::string original;
  FirmwareFileResult r = checkFirmwareFile(path, bytes, nullptr, &original);
  if (r.status == Status::Patched) {
    const auto warning =
        shell::firmwareWarningQuestion(shell::configurationFlags(form), form, name.toStdString());
    if (warning && !platform.question(caption, QString::fromStdString(*warning))) return false;
    if (!platform.confirmComparison(writeComparison(form, original, name))) return false;
    r = patchFirmwareFile(path, path, bytes);
  }

  const std::string reason =
      r.status == Status::ParseFailed ? firmware::describe(r.error, text::language()) : r.reason;
  std::string text =
      shell::firmwareWriteText(writeOutcome(r.status), name.toStdString(), reason, r.summary);
  if (r.otherNames != 0) text += "\n" + shell::firmwareOtherNamesText(r.otherNames);
  platform.showBox(caption, QString::fromStdString(text));
  return r.status == Status::Patched || r.status == Status::UpToDate;
}

}  // namespace

bool writeIntoFirmwareFile(shell::MainForm& form, QtPlatform& platform, const QString& file) {
  const std::optional<firmware::EepromBytes> image = imageOrBox(form, platform);
  return image && writeImage(form, platform, file, *image);
}

std::optional<QString> writeIntoFirmware(shell::MainForm& form, QtPlatform& platform) {
  // No dialog before there is an image to write.
  const std::optional<firmware::EepromBytes> image = imageOrBox(form, platform);
  if (!image) return std::nullopt;
  const SaveDialogSetup setup{
      textOf(kFirmwareCaption), QDir::currentPath(), QString(),
      nameFilter({{text::Text::FileKindFirmware, QStringLiteral("*.hex")}, allFiles()}),
      platform.mainWindow()};
  const std::optional<QString> chosen = platform.openDialog(setup);
  if (!chosen || !writeImage(form, platform, *chosen, *image)) return std::nullopt;
  return chosen;
}

QAction* addFirmwareAction(AppWindow& window, shell::MainForm& form, QtPlatform& platform) {
  using front::Command;
  QAction* action = window.addCommand(Command::WriteFirmware, [&window, &form, &platform] {
    const std::optional<QString> reached = writeIntoFirmware(form, platform);
    if (!reached) return;
    QAction* again = window.action(Command::WriteFirmwareAgain);
    again->setData(*reached);
    again->setStatusTip(
        textOf(text::Text::WriteFirmwareTo).arg(QDir::toNativeSeparators(*reached)));
    window.refreshCommands();
  });
  action->setObjectName("firmwareAction");
  QAction* again = window.addCommand(Command::WriteFirmwareAgain, [&window, &form, &platform] {
    writeIntoFirmwareFile(form, platform,
                          window.action(Command::WriteFirmwareAgain)->data().toString());
  });
  again->setObjectName("firmwareAgainAction");
  return action;
}

}  // namespace ledcalc::gui
