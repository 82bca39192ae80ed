/*
 * Reads a form's present state without starting a calculation: the warning flags come from the
 * frames and the runtime's error count, the bytes from the HEX lines already built. Both therefore
 * describe the last recalculation.
 */
#include "shell/firmware_config.h"

#include <string>
#include <vector>

namespace ledcalc::shell {

ConfigurationFlags configurationFlags(MainForm& form) {
  ConfigurationFlags f;
  f.vrefRefused = form.vrefFrame().visible();
  f.codesOutOfRange = form.uadcFrame().visible();
  f.peakTimeRefused = form.peakTimeFrame().visible();
  f.calculationError = form.calculationFailed();
  f.incompleteField = firstIncomplete(form);
  return f;
}

std::variant<firmware::EepromBytes, firmware::ReadError> eepromBytes(MainForm& form) {
  const auto& lines = form.hexLines().lines();
  // Line 1 is the header, line 6 the end record.
  if (lines.size() != 6) return firmware::ReadError{1, firmware::Fault::NotEeprom};
  // The end iterator is exclusive: indexes 1 to 4 go in, without the header at 0 and the end
  // record at 5.
  return firmware::eepromFromRecords(
      std::vector<std::string>(lines.begin() + 1, lines.begin() + 5));
}

}  // namespace ledcalc::shell
