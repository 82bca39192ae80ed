// File names, reasons, counts and flags in; the texts (UTF-8, in the language the user reads at the
// time) of the boxes and questions about configuration and firmware files out, one copy for the
// window and the page alike.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "design/readback.h"
#include "firmware/intel_hex.h"
#include "firmware/patcher.h"
#include "shell/configuration.h"
#include "shell/firmware_config.h"
#include "shell/main_form.h"
#include "text/texts.h"

namespace ledcalc::shell {

inline constexpr text::Text kConfigCaption = text::Text::CaptionConfig;
inline constexpr text::Text kFirmwareCaption = text::Text::CaptionFirmware;
inline constexpr text::Text kImportCaption = text::Text::CaptionImport;

// What writing into a firmware file came to.
// Downloaded: the page could not write the picked file and the browser downloaded the patched copy.
enum class FirmwareWrite {
  Patched,
  UpToDate,
  Unreadable,
  NotHex,
  VerifyFailed,
  WriteFailed,
  Downloaded
};

// %1 the file, %2 the reason, %3..%6 the summary's replaced, split, added and bytesChanged.
inline constexpr std::array<text::Text, 7> kFirmwareWriteTexts = {
    text::Text::FirmwarePatched,      text::Text::FirmwareUpToDate,
    text::Text::FirmwareUnreadable,   text::Text::FirmwareNotHex,
    text::Text::FirmwareVerifyFailed, text::Text::FirmwareWriteFailed,
    text::Text::FirmwareDownloaded,
};

std::string firmwareWriteText(FirmwareWrite outcome, std::string_view file,
                              std::string_view reason = {},
                              const firmware::PatchSummary& summary = {});

// After a write that replaced a file with hard links: how many other names keep the old
// firmware; nothing when there are none. A sentence for the box, a phrase for the companion's line.
std::string firmwareOtherNamesText(std::size_t otherNames);
std::string firmwareOtherNamesPhrase(std::size_t otherNames);

// The other boxes and questions, one wording each for the window and the page.
enum class Message {
  ConfigProblem,       // %1 the file as one line, %2 what is wrong with it
  ConfigModified,      // %1 the file
  SaveIncomplete,      // %1 the field with the unfinished entry, %2 the file
  FirmwareNotReady,    // %1 why the HEX text gives no EEPROM image
  FirmwareWarning,     // %1 warningReasons, %2 the file
  FirmwareFileLine,    // %1 the file, above the comparison table
  EepromTextFileLine,  // the same for the six-line text the save button writes
  WriteWithoutBytes,   // %1 why the file's EEPROM bytes cannot be read
  WriteQuestion,
  ApplyQuestion,
  ImportUnreadable,   // %1 the file, %2 the reason (only where a read of the file can fail)
  ImportRefused,      // %1 the file, %2 why it gives no configuration
  SaveHexWarning,     // %1 warningReasons
  SaveSourceWarning,  // %1 warningReasons
};

inline constexpr std::array<text::Text, 14> kMessageTexts = {
    text::Text::MessageConfigProblem,      text::Text::MessageConfigModified,
    text::Text::MessageSaveIncomplete,     text::Text::MessageFirmwareNotReady,
    text::Text::MessageFirmwareWarning,    text::Text::MessageFirmwareFileLine,
    text::Text::MessageEepromTextFileLine, text::Text::MessageWriteWithoutBytes,
    text::Text::MessageWriteQuestion,      text::Text::MessageApplyQuestion,
    text::Text::MessageImportUnreadable,   text::Text::MessageImportRefused,
    text::Text::MessageSaveHexWarning,     text::Text::MessageSaveSourceWarning,
};

using text::fill;
std::string messageText(Message message, std::initializer_list<std::string_view> args = {});

// The warnings a configuration carries, joined by ", ": "опорное напряжение не принято, …".
struct WarningReason {
  bool ConfigurationFlags::*flag;
  text::Text text;
};
inline constexpr std::array<WarningReason, 4> kWarningReasons = {{
    {&ConfigurationFlags::vrefRefused, text::Text::ReasonVrefRefused},
    {&ConfigurationFlags::codesOutOfRange, text::Text::ReasonCodesOutOfRange},
    {&ConfigurationFlags::peakTimeRefused, text::Text::ReasonPeakTimeRefused},
    {&ConfigurationFlags::calculationError, text::Text::ReasonCalculationError},
}};
std::string warningReasons(const ConfigurationFlags& flags, MainForm& form);
// The same with the first incomplete field (its index in kConfigFields) named by noNumber.
std::string warningReasons(const ConfigurationFlags& flags,
                           const std::function<std::string(std::size_t)>& noNumber);

// The question before a configuration with warnings is written into file; nothing without any.
std::optional<std::string> firmwareWarningQuestion(const ConfigurationFlags& flags, MainForm& form,
                                                   std::string_view file);
// The question a save button asks before its dialog when the configuration has warnings, in
// Windows-1251 as the platform's boxes take it; nothing without any.
enum class SavedText { Hex, Source };
std::optional<std::string> savedTextQuestion(MainForm& form, SavedText text);
// The same for a click on the control named name; nothing for a control that is no save button.
std::optional<std::string> clickQuestion(MainForm& form, std::string_view name);

// The question before a configuration with an unfinished entry is saved as file; nothing
// without one.
std::optional<std::string> saveIncompleteQuestion(MainForm& form, std::string_view file);
std::string firmwareNotReadyText(const firmware::ReadError& error);

// The text above the comparison table before a firmware write: the file, why its EEPROM bytes
// cannot be read when they cannot (the write then puts them all in), and the question.
std::string writeComparisonText(std::string_view file, std::string_view fileText);
// The same before an import: the file as what it is (a firmware file, or the six-line text a save
// button writes), the divider and Vref its thresholds were found with, and the question.
std::string importComparisonText(MainForm& form, std::string_view file, std::string_view fileText);

// Why a firmware file gives no configuration, as the import's box names it after the file.
std::string refusalReason(const design::ReadbackRefusal& refusal);
std::string refusalReason(const ConfigRefusal& refusal);

}  // namespace ledcalc::shell
