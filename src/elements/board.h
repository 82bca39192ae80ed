// The indicator's fixed numbers, named once for every layer: its twelve LEDs, the full scale of
// its 10-bit ADC, and the input voltage at which a code makes an LED switch.
#pragma once

namespace ledcalc {

inline constexpr int kLeds = 12;
inline constexpr int kAdcFullScale = 1023;

// code × Vref / 1023 × (Rupper + Rlower) / Rlower. Every user gets the same bits only through
// this one order of operations.
constexpr double switchingVolts(double code, double vref, double rUpper, double rLower) {
  return code * vref / kAdcFullScale * (rUpper + rLower) / rLower;
}

}  // namespace ledcalc
