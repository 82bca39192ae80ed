// Code stage: the twelve ADC-pin voltages and Vref in; the twelve EEPROM codes out, first as one
// integer sequence (0, then LED 1..12) and then as four-digit hex texts, one wire per LED.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "elements/board.h"
#include "elements/elements.h"
#include "elements/points.h"

namespace ledcalc::arith {

class CodeStage : public TClassMultiBase {
 public:
  // Every code handed on fits the four hex digits per LED of the EEPROM image.
  static constexpr std::int64_t kMaxCode = 0xFFFF;
  // %1 the Uadc field's value, %2 the last accepted Vref.
  static constexpr const char* kCodeFormula = "%1 * 1023 / %2";

  explicit CodeStage(Scheme& parent);

  WorkPoint doCalc;
  EventPoint onLastCode;
  EventPoint onClear;
  EventPoint onCode;
  WireEventPoint onHexCode;  // wire k-1: hex text of LED k's code
  WireDataPoint uadc;        // wire k-1: ADC-pin voltage of LED k
  DataPoint vref;
  WireVarPoint codes;  // wire k-1: LED k's last code, none after its formula failed

  // The nearest integer to a quotient, limited to 0 .. kMaxCode.
  static std::int32_t limitCode(double quotient);

 private:
  // The limited last code of LED k+1, read anew from its formula element.
  Value code(int k) const;
  void afterLastFormula();

  std::array<std::unique_ptr<FormulaElement>, kLeds> fmCode_;
  WorkPoint done_;
};

}  // namespace ledcalc::arith
