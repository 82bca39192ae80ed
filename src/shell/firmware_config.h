// What the calculator hands to a firmware file: the 64 EEPROM bytes of its HEX text, and the
// reasons the user should look again before they go into a device.
#pragma once

#include <cstddef>
#include <optional>
#include <variant>

#include "firmware/intel_hex.h"
#include "firmware/patcher.h"
#include "shell/configuration.h"
#include "shell/main_form.h"

namespace ledcalc::shell {

struct ConfigurationFlags {
  bool vrefRefused = false;       // the Vref warning frame is shown
  bool codesOutOfRange = false;   // the Uadc frame: a code above 1023, or one limited
  bool peakTimeRefused = false;   // the peak time frame is shown
  bool calculationError = false;  // a formula's last run ended in an error box
  // A field shows an entry still being typed, which the codes read as no value: the index in
  // kConfigFields of the first one.
  std::optional<std::size_t> incompleteField;
  bool any() const {
    return vrefRefused || codesOutOfRange || peakTimeRefused || calculationError ||
           incompleteField.has_value();
  }
};

ConfigurationFlags configurationFlags(MainForm& form);

// The bytes of the four data records of the HEX text (its lines 2 to 5), read as any HEX file
// is. Before the first calculation there are none: the error then names line 1.
std::variant<firmware::EepromBytes, firmware::ReadError> eepromBytes(MainForm& form);

}  // namespace ledcalc::shell
