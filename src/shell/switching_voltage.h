// Where an LED really switches: the input voltage its rounded code stands for, worked out from
// the texts the window's fields show.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "design/bands.h"
#include "shell/main_form.h"

namespace ledcalc::shell {

struct SwitchingVoltage {
  std::optional<double> volts;     // code × Vref / 1023 × (Rupper + Rlower) / Rlower
  std::optional<double> offsetMv;  // volts minus the typed threshold, in millivolts
};

// codeText is a code field's hexadecimal text; the others are the fields' texts. Nothing when a
// text holds no number or Rlower is 0.
SwitchingVoltage switchingVoltage(std::string_view codeText, std::string_view thresholdText,
                                  std::string_view vrefText, std::string_view rUpperText,
                                  std::string_view rLowerText);
SwitchingVoltage switchingVoltage(MainForm& form, int led);

// Every LED's band and the warnings, from the same field texts and the form's tolerances.
design::Analysis bandsOf(MainForm& form);

// "1.234", or "-" when it cannot be computed.
std::string voltsText(const SwitchingVoltage& v);
// The tooltip of a code field (UTF-8).
std::string switchingTip(const SwitchingVoltage& v);

}  // namespace ledcalc::shell
