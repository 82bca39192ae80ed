// The two setting bytes: the filter byte (2 to the power of the combo index) and the peak-time
// byte (milliseconds / 12), each kept and handed on as a two-digit hex text.
#pragma once

#include "elements/elements.h"
#include "elements/points.h"

namespace ledcalc::arith {

class TClassMultiElement_4B3B890 : public TClassMultiBase {
 public:
  explicit TClassMultiElement_4B3B890(Scheme& parent);

  WorkPoint doCalc;
  WorkPoint doCalc2;
  EventPoint onHex;
  DataPoint filterIndex;
  VarPoint hex;  // none before the first run

 private:
  Hub hubFilterIn_{2, 1};
  FormulaElement fmPow2_;
  ConvertElement cvFilterHex_{ConvertMode::IntToHex, 2};
  MemoryCell memFilterHex_;
};

using FilterByteStage = TClassMultiElement_4B3B890;

class TClassMultiElement_4B3BAA0 : public TClassMultiBase {
 public:
  static constexpr int kMaxByte = 255;

  explicit TClassMultiElement_4B3BAA0(Scheme& parent);

  WorkPoint doCalc;
  WorkPoint doCalc2;
  EventPoint onHex;
  EventPoint onRangeFlag;  // 1 refused, 0 after a new text was stored
  DataPoint peakMs;
  VarPoint hex;  // the last accepted text; none before the first acceptance

 private:
  Hub hubPeakIn_{2, 1};
  FormulaElement fmDiv12_;
  BranchElement brOver255_{BranchMode::Greater, Value(), Value::integer(kMaxByte)};
  // A negative time has no byte either; refused like one above 255.
  BranchElement brBelow0_{BranchMode::Less, Value(), Value::integer(0)};
  ConvertElement cvPeakHex_{ConvertMode::IntToHex, 2};
  MemoryCell memPeakHex_;
  Hub hubPeakOut_{1, 2};
  ChannelMerger mrgPeakRange_{2};
};

using PeakTimeByteStage = TClassMultiElement_4B3BAA0;

}  // namespace ledcalc::arith
