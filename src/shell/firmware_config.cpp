#include "shell/firmware_config.h"

namespace ledcalc::shell {

ConfigurationFlags configurationFlags(MainForm& form) {
  return form.inForce().flags;
}

std::variant<firmware::EepromBytes, firmware::ReadError> eepromBytes(MainForm& form) {
  const auto eeprom = form.valuesInForce().eeprom();
  if (!eeprom) return firmware::ReadError{1, firmware::Fault::NotEeprom};
  firmware::EepromBytes words{};
  for (int i = 0; i < design::kEepromBytes; ++i) words[2 * i] = (*eeprom)[i];
  return words;
}

}  // namespace ledcalc::shell
