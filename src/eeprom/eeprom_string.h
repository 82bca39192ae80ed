// EEPROM byte string: the fourteen texts of imageWires (twelve codes, filter byte, peak time
// byte) come in; doBuildHex joins them with the fixed bytes into the 64 hex digits of the
// 32-byte EEPROM image, keeps them for eepromHex and announces them on onHexBuilt.
#pragma once

#include <array>

#include "elements/elements.h"
#include "elements/points.h"

namespace ledcalc::eeprom {

class TClassMultiElement_4B3D830 : public TClassMultiBase {
 public:
  static constexpr int kWires = 14;
  static constexpr int kSteps = 15;

  explicit TClassMultiElement_4B3D830(Scheme& parent);

  WorkPoint doBuildHex;
  EventPoint onHexBuilt;     // the joined text
  WireDataPoint imageWires;  // 0..11 codes of LEDs 1..12, 12 filter byte, 13 peak time byte
  VarPoint eepromHex;        // empty before the first run

 private:
  // The receiving end of the cable: wire i is pulled from imageWires when a join asks for it.
  std::array<VarPoint, kWires> imageIn_;
  // The joins in firing order; each appends to the result of the one before.
  std::array<ConcatElement, kSteps> joins_;
  WorkPoint toOnHexBuilt_;
};

using EepromByteString = TClassMultiElement_4B3D830;

}  // namespace ledcalc::eeprom
