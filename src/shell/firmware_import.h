// A firmware file's text and the main scheme in; the configuration that makes the scheme write
// the file's EEPROM bytes (the scheme's own with the thresholds, filter and peak time read
// back), or why the file cannot give one, out.
#pragma once

#include <string_view>
#include <variant>

#include "design/readback.h"
#include "shell/configuration.h"
#include "shell/main_form.h"

namespace ledcalc::shell {

// The divider fields' values and the Vref the codes use now.
design::Divider dividerOf(MainForm& form);

// The form's EEPROM bytes as the save writes them; nothing before the first calculation.
std::optional<design::Eeprom> eepromOf(MainForm& form);

std::variant<Configuration, design::ReadbackRefusal> importedConfiguration(
    MainForm& form, std::string_view fileText);

}  // namespace ledcalc::shell
