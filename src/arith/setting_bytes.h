// The two setting bytes: the filter byte (2 to the power of the combo index) and the peak-time
// byte (milliseconds / 12), each kept and handed on as a two-digit hex text.
//
// Inside both are plain code around their formula: the formula pulls the input, and a result
// that has a byte is kept, then announced.
#pragma once

#include "elements/elements.h"
#include "elements/points.h"

namespace ledcalc::arith {

class FilterByteStage : public TClassMultiBase {
 public:
  explicit FilterByteStage(Scheme& parent);

  WorkPoint doCalc;
  WorkPoint doCalc2;
  EventPoint onHex;
  DataPoint filterIndex;
  VarPoint hex;  // none before the first run

 private:
  void calc();

  FormulaElement fmPow2_;
  Value hex_;
};

class PeakTimeByteStage : public TClassMultiBase {
 public:
  static constexpr int kMaxByte = 255;

  explicit PeakTimeByteStage(Scheme& parent);

  WorkPoint doCalc;
  WorkPoint doCalc2;
  EventPoint onHex;
  EventPoint onRangeFlag;  // 1 refused, 0 after a new text was stored
  DataPoint peakMs;
  VarPoint hex;  // the last accepted text; none before the first acceptance

 private:
  void calc();

  FormulaElement fmDiv12_;
  Value hex_;
};

}  // namespace ledcalc::arith
