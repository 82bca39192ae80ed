// Close codes on the default board, for every front end: an ADC error and LED 6's threshold in,
// LED 6's code distance from LED 5's 0x200 and whether the pair is warned about out.
#pragma once

#include <array>

namespace ledcalc::testing {

struct CloseCodesRow {
  const char* name;
  const char* adcError;    // as typed into the setting
  const char* threshold6;  // LED 6's threshold; LED 5 keeps 2.5 V, code 0x200
  int distance;            // LED 6's code less 0x200
  bool close;              // distance <= 2 * adcError
};

inline constexpr std::array<CloseCodesRow, 7> kCloseCodesRows = {{
    {"NoErrorOneApart", "0", "2.505", 1, false},
    {"HalfLsbOneApart", "0.5", "2.505", 1, true},
    {"HalfLsbTwoApart", "0.5", "2.51", 2, false},
    {"OneLsbTwoApart", "1", "2.51", 2, true},
    {"OneLsbThreeApart", "1", "2.515", 3, false},
    {"TwoLsbFourApart", "2", "2.52", 4, true},
    {"TwoLsbFiveApart", "2", "2.525", 5, false},
}};

}  // namespace ledcalc::testing
