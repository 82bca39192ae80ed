// What the calculator hands to a firmware file: the 64 EEPROM bytes of the values in force, and
// the reasons the user should look again before they go into a device.
#pragma once

#include <cstddef>
#include <optional>
#include <variant>

#include "firmware/intel_hex.h"
#include "firmware/patcher.h"
#include "shell/configuration.h"
#include "shell/in_force.h"
#include "shell/main_form.h"

namespace ledcalc::shell {

// The flags of the values in force.
ConfigurationFlags configurationFlags(MainForm& form);

// The 64 bytes of the EEPROM range in a firmware file (each EEPROM byte with a high byte 00) for
// the values in force, the very bytes of the HEX text's four data records. Before the first
// calculation there are none: the error then names line 1, the HEX text's first.
std::variant<firmware::EepromBytes, firmware::ReadError> eepromBytes(MainForm& form);

}  // namespace ledcalc::shell
