// Range checks behind two warning frames: the reference check accepts Vref only within
// 0.1 .. 5 V and keeps the last accepted one; the ADC range check flags a Uadc outside 0 .. Vref.
//
// Inside both are plain code: each test pulls its operand anew, as a branch would.
#pragma once

#include "elements/board.h"
#include "elements/elements.h"
#include "elements/points.h"

namespace ledcalc::arith {

class ReferenceCheck : public TClassMultiBase {
 public:
  static constexpr double kVrefMax = 5.0;
  static constexpr double kVrefMin = 0.1;

  explicit ReferenceCheck(Scheme& parent);

  WorkPoint doCheck;
  EventPoint onRangeFlag;  // 1 refused, 0 accepted
  EventPoint onVref;       // the accepted Vref
  DataPoint vrefIn;
  VarPoint vref;  // the last accepted Vref, real 5.0 at first

 private:
  void check();

  Value vref_ = Value::real(kVrefMax);
};

class AdcRangeCheck : public TClassMultiBase {
 public:
  explicit AdcRangeCheck(Scheme& parent);

  WorkPoint doCheck;
  EventPoint onRangeFlag;  // 1 when some Uadc lies above Vref or below 0
  DataPoint vref;
  WireDataPoint uadc;  // wire k-1: ADC-pin voltage of LED k

  // Branch k's condition; the first operand's kind decides how the two compare.
  static bool outOfRange(const Value& uadc, const Value& vref);

 private:
  void check();
};

}  // namespace ledcalc::arith
