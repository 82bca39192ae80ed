#include "web/menu.h"

#include <string>

#include "elements/cp1251.h"
#include "firmware/messages.h"
#include "shell/config_format.h"
#include "shell/configuration.h"
#include "shell/firmware_config.h"

namespace ledcalc::web {

namespace {

std::string flagReasons(const shell::ConfigurationFlags& f, shell::MainForm& form) {
  std::string reasons;
  const auto add = [&](const std::string& reason) {
    reasons += (reasons.empty() ? "" : ", ") + reason;
  };
  if (f.vrefRefused) add("опорное напряжение не принято");
  if (f.codesOutOfRange) add("код выше 1023 или ограничен");
  if (f.peakTimeRefused) add("время пика не принято");
  if (f.calculationError) add("ошибка вычисления");
  if (f.incompleteField) add(shell::describeNoNumber(form, *f.incompleteField));
  return reasons;
}

}  // namespace

std::string configurationText(shell::MainForm& form) {
  return shell::formatConfiguration(shell::captureConfiguration(form));
}

std::optional<std::string> openConfiguration(shell::MainForm& form, std::string_view name,
                                             std::string_view bytes) {
  auto parsed = shell::parseConfiguration(bytes, form);
  if (auto* fault = std::get_if<shell::ConfigFault>(&parsed)) {
    return "Файл конфигурации «" + shell::oneLine(name) + "»: " + shell::describe(*fault);
  }
  shell::applyConfiguration(form, std::get<shell::Configuration>(parsed));
  return std::nullopt;
}

std::optional<std::string> saveQuestion(shell::MainForm& form, std::string_view name) {
  const auto incomplete = shell::firstIncomplete(form);
  if (!incomplete) return std::nullopt;
  return "Конфигурация с незаконченным вводом: " + shell::describeNoNumber(form, *incomplete) +
         ".\nВсё равно сохранить её в файл " + std::string(name) + "?";
}

std::string hexText(shell::MainForm& form) {
  std::string text;
  for (const Text& line : form.hexLines().lines()) {
    text += (text.empty() ? "" : "\n") + utf8FromCp1251(line);
  }
  return text;
}

std::optional<std::string> firmwareNotReady(shell::MainForm& form) {
  const auto eeprom = shell::eepromBytes(form);
  const auto* bad = std::get_if<firmware::ReadError>(&eeprom);
  if (bad == nullptr) return std::nullopt;
  return "Конфигурация ещё не рассчитана: текст HEX не даёт образа EEPROM.\n" +
         firmware::describe(*bad, firmware::Language::Russian);
}

FirmwarePlan planFirmware(shell::MainForm& form, std::string_view name, std::string_view bytes) {
  FirmwarePlan plan;
  const std::string file(name);
  if (auto notReady = firmwareNotReady(form)) {
    plan.box = *notReady;
    return plan;
  }
  const auto eeprom = std::get<firmware::EepromBytes>(shell::eepromBytes(form));
  const firmware::PatchOutcome outcome = firmware::patch(bytes, eeprom);
  if (const auto* p = std::get_if<firmware::Patched>(&outcome)) {
    plan.patched = p->text;
    const shell::ConfigurationFlags flags = shell::configurationFlags(form);
    if (flags.any()) {
      plan.question = "Конфигурация с предупреждением: " + flagReasons(flags, form) +
                      ".\nВсё равно записать её в файл прошивки " + file + "?";
    }
    plan.box = "Конфигурация записана в файл прошивки " + file +
               ".\nЗаписей заменено: " + std::to_string(p->summary.replaced) +
               ", разделено: " + std::to_string(p->summary.split) +
               ", добавлено: " + std::to_string(p->summary.added) +
               ".\nИзменено байт: " + std::to_string(p->summary.bytesChanged) + " из 64.";
  } else if (std::holds_alternative<firmware::UpToDate>(outcome)) {
    plan.box = "Файл прошивки " + file + " уже содержит эту конфигурацию. Ничего не записано.";
  } else if (const auto* e = std::get_if<firmware::ReadError>(&outcome)) {
    plan.box = "Файл " + file + " не является правильным файлом Intel HEX. Ничего не записано.\n" +
               firmware::describe(*e, firmware::Language::Russian);
  } else {
    plan.box = "Проверка результата не прошла (" + std::get<firmware::VerifyFailed>(outcome).why +
               "). Файл " + file + " не изменён.";
  }
  return plan;
}

std::string firmwareWriteFailed(std::string_view name, std::string_view reason) {
  return "Не удалось записать файл прошивки " + std::string(name) + ". Он остался прежним.\n" +
         std::string(reason);
}

}  // namespace ledcalc::web
