// File names, reasons, counts and flags in; the Russian texts (UTF-8) of the boxes and questions
// about configuration and firmware files out, one copy for the window and the page alike.
#pragma once

#include <array>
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

namespace ledcalc::shell {

inline constexpr char kConfigCaption[] = "Конфигурация";
inline constexpr char kFirmwareCaption[] = "Запись в файл прошивки";
inline constexpr char kImportCaption[] = "Открытие из файла прошивки";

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
inline constexpr std::array<std::string_view, 7> kFirmwareWriteTexts = {
    "Конфигурация записана в файл прошивки %1.\n"
    "Записей заменено: %3, разделено: %4, добавлено: %5.\nИзменено байт: %6 из 64.",
    "Файл прошивки %1 уже содержит эту конфигурацию. Ничего не записано.",
    "Не удалось прочитать файл прошивки %1 (%2). Ничего не записано.",
    "Файл %1 не является правильным файлом Intel HEX. Ничего не записано.\n%2",
    "Проверка результата не прошла (%2). Файл %1 не изменён.",
    "Не удалось записать файл прошивки %1. Он остался прежним.\n%2",
    "Браузер не даёт странице записать выбранный файл, поэтому исправленная прошивка загружена "
    "как новый файл под именем %1. Выбранный файл %1 не изменён: замените его загруженным, "
    "прежде чем прошивать устройство.\n"
    "Записей заменено: %3, разделено: %4, добавлено: %5.\nИзменено байт: %6 из 64.",
};

std::string firmwareWriteText(FirmwareWrite outcome, std::string_view file,
                              std::string_view reason = {},
                              const firmware::PatchSummary& summary = {});

// The other boxes and questions. Where the window and the page word one differently, each keeps
// its own row.
enum class Message {
  ConfigProblem,       // %1 the file as one line, %2 what is wrong with it
  ConfigModified,      // %1 the file
  SaveIncomplete,      // %1 the field with the unfinished entry, %2 the file
  FirmwareNotReady,    // %1 why the HEX text gives no EEPROM image
  FirmwareWarning,     // %1 warningReasons, %2 the file
  FirmwareFileLine,    // window: %1 the file, above the comparison table
  EepromTextFileLine,  // window: the same for the six-line text the save button writes
  WriteWithoutBytes,   // window: %1 why the file's EEPROM bytes cannot be read
  WriteQuestion,       // window
  ApplyQuestion,       // window
  ImportUnreadable,    // window: %1 the file, %2 the reason
  ImportRefused,       // %1 the file, %2 why it gives no configuration
  PageFileLine,        // page: %1 the file as one line, %2 what it holds
  PageEepromInFile,    // page: what a readable file holds
  SaveHexWarning,      // %1 warningReasons
  SaveSourceWarning,   // %1 warningReasons
};

inline constexpr std::array<std::string_view, 16> kMessageTexts = {
    "Файл конфигурации «%1»: %2",
    "Конфигурация %1 изменена.\nСохранить изменения?",
    "Конфигурация с незаконченным вводом: %1.\nВсё равно сохранить её в файл %2?",
    "Конфигурация ещё не рассчитана: текст HEX не даёт образа EEPROM.\n%1",
    "Конфигурация с предупреждением: %1.\nВсё равно записать её в файл прошивки %2?",
    "Файл прошивки: %1",
    "Текст HEX кода EEPROM: %1",
    "Байты EEPROM из файла не прочитать (%1); запись впишет все 32 байта.",
    "Записать конфигурацию из окна в этот файл?",
    "Применить конфигурацию из файла к окну?",
    "Не удалось прочитать файл %1 (%2). Ничего не изменено.",
    "Файл %1 не даёт конфигурации калькулятора. Ничего не изменено.\n%2",
    "Файл «%1»: %2",
    "32 байта EEPROM по адресам 4200..423F; пороги из файла — при делителе и Vref, заданных "
    "сейчас.",
    "Конфигурация с предупреждением: %1.\nВсё равно сохранить HEX код?",
    "Конфигурация с предупреждением: %1.\nВсё равно сохранить исходный код?",
};

// A message's text with %1, %2… replaced by args in one pass: a placeholder inside an argument (a
// file named "a%2.hex") stays as it is, one without its argument too.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args);
std::string messageText(Message message, std::initializer_list<std::string_view> args = {});

// The warnings a configuration carries, joined by ", ": "опорное напряжение не принято, …".
struct WarningReason {
  bool ConfigurationFlags::*flag;
  std::string_view text;
};
inline constexpr std::array<WarningReason, 4> kWarningReasons = {{
    {&ConfigurationFlags::vrefRefused, "опорное напряжение не принято"},
    {&ConfigurationFlags::codesOutOfRange, "код выше 1023 или ограничен"},
    {&ConfigurationFlags::peakTimeRefused, "время пика не принято"},
    {&ConfigurationFlags::calculationError, "ошибка вычисления"},
}};
std::string warningReasons(const ConfigurationFlags& flags, MainForm& form);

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

// Why a firmware file gives no configuration, as the import's box names it after the file.
std::string refusalReason(const design::ReadbackRefusal& refusal);
std::string refusalReason(const ConfigRefusal& refusal);

}  // namespace ledcalc::shell
