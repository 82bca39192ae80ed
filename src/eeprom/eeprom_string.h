// EEPROM byte string: the fourteen texts of imageWires (twelve codes, filter byte, peak time
// byte) come in; doBuildHex joins them with the fixed bytes into the 64 hex digits of the
// 32-byte EEPROM image, keeps them for eepromHex and announces them on onHexBuilt.
//
// Inside it is plain code: the fifteen joins are one table, run in order, each pulling its wire
// at the moment that join would.
#pragma once

#include "elements/elements.h"
#include "elements/points.h"

namespace ledcalc::eeprom {

class EepromByteString : public TClassMultiBase {
 public:
  static constexpr int kWires = 14;
  static constexpr int kSteps = 15;

  explicit EepromByteString(Scheme& parent);

  WorkPoint doBuildHex;
  EventPoint onHexBuilt;     // the joined text
  WireDataPoint imageWires;  // 0..11 codes of LEDs 1..12, 12 filter byte, 13 peak time byte
  VarPoint eepromHex;        // empty before the first run

 private:
  void build();
  // Step 1 joins wires 0 and 1; every later step appends its wire or its fixed bytes.
  void joinStep(Text& text, int step) const;

  Value eepromHex_ = Value::text({});  // what eepromHex answers, kept on it
};

}  // namespace ledcalc::eeprom
