#include "shell/firmware_import.h"

#include "shell/firmware_config.h"

namespace ledcalc::shell {

design::Divider dividerOf(MainForm& form) {
  return {design::fieldNumber(form.rUpperField().text()).value_or(0),
          design::fieldNumber(form.rLowerField().text()).value_or(0), form.acceptedVref()};
}

std::optional<design::Eeprom> eepromOf(MainForm& form) {
  const auto bytes = eepromBytes(form);
  const auto* image = std::get_if<firmware::EepromBytes>(&bytes);
  if (image == nullptr) return std::nullopt;
  design::Eeprom eeprom{};
  for (int i = 0; i < design::kEepromBytes; ++i) eeprom[i] = (*image)[2 * i];
  return eeprom;
}

std::variant<Configuration, design::ReadbackRefusal> importedConfiguration(
    MainForm& form, std::string_view fileText) {
  auto decoded = design::decodeFirmware(fileText);
  if (auto* refusal = std::get_if<design::ReadbackRefusal>(&decoded)) return std::move(*refusal);
  auto read = design::reconstruct(std::get<design::Eeprom>(decoded), dividerOf(form),
                                  static_cast<int>(form.filterCombo().items().size()));
  if (auto* refusal = std::get_if<design::ReadbackRefusal>(&read)) return std::move(*refusal);
  const auto& r = std::get<design::Readback>(read);
  Configuration config = captureConfiguration(form);
  for (int led = 0; led < design::kLeds; ++led) config.texts[led] = r.thresholds[led];
  config.filter = r.filter;
  config.texts[kFilterBefore] = std::to_string(r.peakMs);
  return config;
}

}  // namespace ledcalc::shell
