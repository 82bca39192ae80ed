// Where an LED really switches: the input voltage its code in force stands for with the divider
// and Vref in force, and how far that lies from the threshold the user typed.
#pragma once

#include <optional>
#include <string>

#include "design/bands.h"
#include "shell/main_form.h"

namespace ledcalc::shell {

struct SwitchingVoltage {
  std::optional<double> volts;     // code × Vref / 1023 × (Rupper + Rlower) / Rlower
  std::optional<double> offsetMv;  // volts minus the typed threshold, in millivolts
};

// Nothing without a code, with Rlower 0 or beyond a double's range; no offset without a
// threshold.
SwitchingVoltage switchingVoltage(std::optional<int> code, const design::Divider& divider,
                                  std::optional<double> threshold);
// LED 1..12 of the form: its code and divider in force, its threshold field's number.
SwitchingVoltage switchingVoltage(MainForm& form, int led);

// Every LED's band and the warnings, from the values in force and the form's tolerances.
design::Analysis bandsOf(MainForm& form);

// "1.234", or "-" when it cannot be computed.
std::string voltsText(const SwitchingVoltage& v);
// The tooltip of a code field (UTF-8).
std::string switchingTip(const SwitchingVoltage& v);

}  // namespace ledcalc::shell
