#include "web/menu.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "elements/cp1251.h"
#include "elements/value.h"
#include "firmware/messages.h"
#include "front/link.h"
#include "front/tolerance_panel.h"
#include "hexrecord/record.h"
#include "shell/config_format.h"
#include "shell/configuration.h"
#include "shell/design_edits.h"
#include "shell/firmware_config.h"
#include "shell/firmware_import.h"
#include "shell/messages.h"
#include "text/texts.h"

namespace ledcalc::web {

namespace {

std::string percentEncoded(std::string_view utf8) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || c == '-' ||
        c == '.' || c == '_' || c == '~' || c == '+') {
      out += c;
    } else {
      out += '%';
      out += kDigits[b >> 4];
      out += kDigits[b & 15];
    }
  }
  return out;
}

std::string fileLine(std::string_view name, std::string_view what) {
  return shell::messageText(shell::Message::PageFileLine, {shell::oneLine(name), what});
}

// What a file holds beside the calculator; a file whose EEPROM bytes cannot be read shows the
// reason in place of what it is.
// imported: the configuration the file gives, when already read back.
FileTable fileTable(shell::MainForm& form, std::string_view name, std::string_view bytes,
                    const shell::Columns& columns, const shell::Configuration* imported = nullptr) {
  const auto decoded = design::decodeFirmware(bytes);
  const auto* eeprom = std::get_if<design::Eeprom>(&decoded);
  // Without a configuration read back from it, the table comes before a write.
  shell::Comparison c = imported && eeprom ? shell::compareWithFile(form, *eeprom, imported)
                                           : shell::compareBeforeWrite(form, eeprom);
  FileTable table;
  table.columns = columns;
  table.about =
      fileLine(name, eeprom ? shell::messageText(shell::Message::PageEepromInFile)
                            : shell::refusalReason(std::get<design::ReadbackRefusal>(decoded)));
  table.rows = std::move(c.rows);
  table.warnings = std::move(c.warnings);
  if (c.equal) table.note = text::utf8(shell::kNoChangeText);
  return table;
}

// The configuration a firmware file gives, or the box saying why it gives none.
std::variant<shell::Configuration, std::string> importOf(shell::MainForm& form,
                                                         std::string_view name,
                                                         std::string_view bytes) {
  const auto refused = [&](const std::string& why) {
    return shell::messageText(shell::Message::ImportRefused, {shell::oneLine(name), why});
  };
  auto config = shell::importedConfiguration(form, bytes);
  if (const auto* r = std::get_if<design::ReadbackRefusal>(&config))
    return refused(shell::refusalReason(*r));
  auto& c = std::get<shell::Configuration>(config);
  if (const auto field = shell::refusalOf(form, c)) return refused(shell::refusalReason(*field));
  return std::move(c);
}

}  // namespace

std::optional<std::string> openState(shell::MainForm& form, std::string_view bytes) {
  auto parsed = shell::parseConfiguration(bytes, form);
  if (auto* fault = std::get_if<shell::ConfigFault>(&parsed)) {
    return shell::fill(text::utf8(text::Text::KeptStateRefused), {shell::describe(*fault)});
  }
  shell::applyConfiguration(form, std::get<shell::Configuration>(parsed));
  return std::nullopt;
}

std::string addressFragment(shell::MainForm& form) {
  const shell::Configuration config = shell::captureConfiguration(form);
  std::string out;
  const auto add = [&](std::string_view key, std::string_view utf8) {
    out += (out.empty() ? "" : "&") + std::string(key) + "=" + percentEncoded(utf8);
  };
  for (std::size_t i = 0; i < shell::kConfigFields.size(); ++i) {
    if (i == shell::kFilterBefore) add(nameOf(shell::kConfigFilter), std::to_string(config.filter));
    add(nameOf(shell::kConfigFields[i]), utf8FromCp1251(config.texts[i]));
  }
  for (const auto& setting : design::kSettings)
    add(setting.key, front::settingText(config.tolerances[setting.setting]));
  return out;
}

FragmentOutcome applyFragment(shell::MainForm& form, const shell::Configuration& defaults,
                              std::string_view fragment) {
  const front::Link link = front::readLink(form, defaults, fragment);
  if (!link.hadKey) return {};
  shell::applyConfiguration(form, link.config);
  return {true, front::linkBox(link)};
}

std::string configurationText(shell::MainForm& form) {
  return shell::formatConfiguration(shell::captureConfiguration(form));
}

std::optional<std::string> openConfiguration(shell::MainForm& form, std::string_view name,
                                             std::string_view bytes) {
  auto parsed = shell::parseConfiguration(bytes, form);
  if (auto* fault = std::get_if<shell::ConfigFault>(&parsed)) {
    return shell::messageText(shell::Message::ConfigProblem,
                              {shell::oneLine(name), shell::describe(*fault)});
  }
  shell::applyConfiguration(form, std::get<shell::Configuration>(parsed));
  return std::nullopt;
}

std::string configurationFileName(std::string_view typed) {
  while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
  while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
  if (typed.empty()) return {};
  const std::size_t dot = typed.rfind('.');
  if (dot != std::string_view::npos && dot + 1 < typed.size()) return std::string(typed);
  return std::string(typed) + "." + shell::kConfigSuffix;
}

namespace {

std::string configurationFault(std::string_view name, shell::ConfigFault::Kind kind,
                               std::string_view detail) {
  const shell::ConfigFault fault{kind, {}, std::string(detail)};
  return shell::messageText(shell::Message::ConfigProblem,
                            {shell::oneLine(name), shell::describe(fault)});
}

// Why the browser could not read a file, by its error's name: the browser's own message is in its
// language, not the page's.
struct BrowserReadError {
  std::string_view name;
  text::Text reason;
};
constexpr BrowserReadError kBrowserReadErrors[] = {
    {"NotFoundError", text::Text::ReadMissing},
    {"NotAllowedError", text::Text::ReadDenied},
    {"SecurityError", text::Text::ReadDenied},
    {"NotReadableError", text::Text::ReadIoError},
    {"TypeMismatchError", text::Text::ReadNotRegular},
};

std::string browserReadReason(std::string_view errorName) {
  for (const auto& row : kBrowserReadErrors)
    if (row.name == errorName) return std::string(text::utf8(row.reason));
  return text::filled(text::Text::ReadOtherError, {shell::oneLine(errorName)});
}

}  // namespace

std::string configurationWriteFailed(std::string_view name, std::string_view reason) {
  return configurationFault(name, shell::ConfigFault::Kind::Unwritable, reason);
}

std::string configurationReadFailed(std::string_view name, bool gone, std::string_view errorName) {
  return gone ? configurationFault(name, shell::ConfigFault::Kind::Missing, {})
              : configurationFault(name, shell::ConfigFault::Kind::Unreadable,
                                   browserReadReason(errorName));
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
  return shell::firmwareNotReadyText(*bad);
}

FirmwarePlan planFirmware(shell::MainForm& form, std::string_view name, std::string_view bytes,
                          Delivery delivery) {
  using Write = shell::FirmwareWrite;
  FirmwarePlan plan;
  if (auto notReady = firmwareNotReady(form)) {
    plan.box = *notReady;
    return plan;
  }
  const auto eeprom = std::get<firmware::EepromBytes>(shell::eepromBytes(form));
  const firmware::PatchOutcome outcome = firmware::patch(bytes, eeprom);
  if (const auto* p = std::get_if<firmware::Patched>(&outcome)) {
    plan.patched = p->text;
    plan.table = fileTable(form, name, bytes, shell::kWriteColumns);
    plan.question =
        shell::firmwareWarningQuestion(shell::configurationFlags(form), form, name).value_or("");
    plan.box = shell::firmwareWriteText(
        delivery == Delivery::InPlace ? Write::Patched : Write::Downloaded, name, {}, p->summary);
  } else if (std::holds_alternative<firmware::UpToDate>(outcome)) {
    plan.box = shell::firmwareWriteText(Write::UpToDate, name);
  } else if (const auto* e = std::get_if<firmware::ReadError>(&outcome)) {
    plan.box =
        shell::firmwareWriteText(Write::NotHex, name, firmware::describe(*e, text::language()));
  } else {
    plan.box = shell::firmwareWriteText(Write::VerifyFailed, name,
                                        std::get<firmware::VerifyFailed>(outcome).why);
  }
  return plan;
}

std::string firmwareWriteFailed(std::string_view name, std::string_view reason) {
  return shell::firmwareWriteText(shell::FirmwareWrite::WriteFailed, name, reason);
}

ImportPlan planImport(shell::MainForm& form, std::string_view name, std::string_view bytes) {
  ImportPlan plan;
  const auto config = importOf(form, name, bytes);
  if (const auto* box = std::get_if<std::string>(&config)) {
    plan.box = *box;
  } else {
    plan.table = fileTable(form, name, bytes, shell::kImportColumns,
                           &std::get<shell::Configuration>(config));
    plan.table.basis = shell::readbackBasis(form);
  }
  return plan;
}

std::optional<std::string> applyImport(shell::MainForm& form, std::string_view name,
                                       std::string_view bytes) {
  const auto config = importOf(form, name, bytes);
  if (const auto* box = std::get_if<std::string>(&config)) return *box;
  shell::applyConfiguration(form, std::get<shell::Configuration>(config));
  return std::nullopt;
}

}  // namespace ledcalc::web
