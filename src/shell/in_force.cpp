/*
 * Derives the EEPROM image and band inputs from the noted values; without codes there is no image,
 * and the band inputs keep their default codes.
 */
#include "shell/in_force.h"

namespace ledcalc::shell {

std::optional<design::Eeprom> InForce::eeprom() const {
  if (!codes) return std::nullopt;
  return design::eepromImage(*codes, filterByte, peakTimeByte);
}

design::Inputs InForce::bandInputs() const {
  design::Inputs in;
  if (codes)
    for (int i = 0; i < kLeds; ++i) in.codes[i] = (*codes)[i];
  in.divider = divider;
  return in;
}

}  // namespace ledcalc::shell
