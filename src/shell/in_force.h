// The values in force: what the main scheme's stages last used and produced, noted as their
// results pass and read through MainForm::inForce(). Everything worked out from the calculation
// (switching voltages, bands, the divider search, the firmware bytes, the comparison and the
// read-back) reads this state, never a field's text; the fields, the configuration and the
// address go on holding what the user typed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "design/bands.h"
#include "design/readback.h"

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

struct InForce {
  // Rupper and Rlower as the last divider run used them (an entry without a number counts as 0
  // there), and the Vref the code stage used: the last one the reference check accepted.
  design::Divider divider;
  // The twelve codes as the code fields got them, and the setting bytes the EEPROM chain joined
  // with them; nothing before the first calculation.
  std::optional<std::array<int, kLeds>> codes;
  std::uint8_t filterByte = 0;
  std::uint8_t peakTimeByte = 0;
  // Which frames are red, a calculation error, the first field without a number.
  ConfigurationFlags flags;

  // The 32 EEPROM bytes these give, as the HEX text holds them.
  std::optional<design::Eeprom> eeprom() const;
  // What the bands and warnings are worked out from.
  design::Inputs bandInputs() const;
};

}  // namespace ledcalc::shell
