// Range checks behind two warning frames: the reference check accepts Vref only within
// 0.1 .. 5 V and keeps the last accepted one; the ADC range check flags a Uadc outside 0 .. Vref.
#pragma once

#include <array>

#include "elements/elements.h"
#include "elements/points.h"

namespace ledcalc::arith {

class TClassMultiElement_4B3B050 : public TClassMultiBase {
 public:
  static constexpr double kVrefMax = 5.0;
  static constexpr double kVrefMin = 0.1;

  explicit TClassMultiElement_4B3B050(Scheme& parent);

  WorkPoint doCheck;
  EventPoint onRangeFlag;  // 1 refused, 0 accepted
  EventPoint onVref;       // the accepted Vref
  DataPoint vrefIn;
  VarPoint vref;  // the last accepted Vref, real 5.0 at first

 private:
  BranchElement brVrefHigh_{BranchMode::Greater, Value(), Value::real(kVrefMax)};
  BranchElement brVrefLow_{BranchMode::Less, Value(), Value::real(kVrefMin)};
  Hub hubVrefBad_{2, 1};
  Hub hubVrefOk_{1, 2};
  DataForwarder fwdVref_;
  MemoryCell memVref_{Value::real(kVrefMax)};
  ChannelMerger mrgVrefRange_{2};
};

using ReferenceCheck = TClassMultiElement_4B3B050;

class TClassMultiElement_4B3B310 : public TClassMultiBase {
 public:
  static constexpr int kLeds = 12;

  explicit TClassMultiElement_4B3B310(Scheme& parent);

  WorkPoint doCheck;
  EventPoint onRangeFlag;  // 1 when some Uadc lies above Vref or below 0
  DataPoint vref;
  WireDataPoint uadc;  // wire k-1: ADC-pin voltage of LED k

  // Branch k's condition; the first operand's kind decides how the two compare.
  static bool outOfRange(const Value& uadc, const Value& vref);

 private:
  void check();
};

using AdcRangeCheck = TClassMultiElement_4B3B310;

}  // namespace ledcalc::arith
