#include "gui/firmware_import.h"

#include <QAction>
#include <QDir>
#include <variant>

#include "design/readback.h"
#include "front/commands.h"
#include "gui/app_window.h"
#include "gui/comparison_dialog.h"
#include "io/codec.h"
#include "io/file_name.h"
#include "io/firmware_file.h"
#include "shell/firmware_import.h"
#include "shell/messages.h"

namespace ledcalc::gui {

using shell::kImportCaption;

QString shownText(shell::Message message, std::initializer_list<std::string_view> args) {
  return QString::fromStdString(shell::messageText(message, args));
}

bool importFromFirmware(shell::MainForm& form, QtPlatform& platform) {
  const QString caption = textOf(kImportCaption);
  const FileDialogSetup setup{caption, QDir::currentPath(), QString(),
                              nameFilter({{text::Text::FileKindFirmware, QStringLiteral("*.hex")},
                                          {text::Text::FileKindEepromText, QStringLiteral("*.txt")},
                                          allFiles()}),
                              platform.mainWindow()};
  const std::optional<QString> chosen = platform.openDialog(setup);
  if (!chosen) return false;
  const QString name = QDir::toNativeSeparators(*chosen);
  const auto refuse = [&](const std::string& why) {
    platform.showBox(caption, shownText(shell::Message::ImportRefused, {name.toStdString(), why}));
    return false;
  };

  const auto read = io::readFirmwareText(io::pathBytes(*chosen));
  if (const auto* failed = std::get_if<io::FirmwareFileResult>(&read)) {
    platform.showBox(
        caption, shownText(shell::Message::ImportUnreadable, {name.toStdString(), failed->reason}));
    return false;
  }
  const std::string& text = std::get<std::string>(read);
  const auto decoded = design::decodeFirmware(text);
  if (const auto* refusal = std::get_if<design::ReadbackRefusal>(&decoded))
    return refuse(shell::refusalReason(*refusal));
  const design::Eeprom& eeprom = std::get<design::Eeprom>(decoded);
  const auto imported = shell::importedConfiguration(form, eeprom);
  if (const auto* refusal = std::get_if<design::ReadbackRefusal>(&imported))
    return refuse(shell::refusalReason(*refusal));
  const shell::Configuration& config = std::get<shell::Configuration>(imported);
  if (const auto refused = shell::refusalOf(form, config))
    return refuse(shell::refusalReason(*refused));

  const ComparisonRequest request{
      caption, QString::fromStdString(shell::importComparisonText(form, name.toStdString(), text)),
      shell::kImportColumns, shell::compareWithFile(form, eeprom, &config),
      io::fromCp1251(front::buttonText(front::Button::ComparisonApply))};
  if (!platform.confirmComparison(request)) return false;
  shell::applyConfiguration(form, config);
  return true;
}

QAction* addFirmwareImportAction(AppWindow& window, shell::MainForm& form, QtPlatform& platform) {
  QAction* action = window.addCommand(front::Command::ImportFirmware, [&window, &form, &platform] {
    // The import is undone as one edit; the step's end marks the title.
    const auto step = window.history().oneStep();
    importFromFirmware(form, platform);
  });
  action->setObjectName("firmwareImportAction");
  return action;
}

}  // namespace ledcalc::gui
