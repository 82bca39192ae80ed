#include "arith/setting_bytes.h"

namespace ledcalc::arith {

TClassMultiElement_4B3B890::TClassMultiElement_4B3B890(Scheme& parent)
    : TClassMultiBase(parent), fmPow2_(runtime(), "2 ^ %1", 1, ResultKind::Integer, 0.0) {
  link(doCalc, hubFilterIn_.in[0]);
  link(doCalc2, hubFilterIn_.in[1]);
  link(hex, memFilterHex_.value);

  link(hubFilterIn_.out[0], fmPow2_.calc);
  link(fmPow2_.inputs[0], filterIndex);
  link(fmPow2_.onResult, cvFilterHex_.convert);
  link(cvFilterHex_.onResult, memFilterHex_.store);
  link(memFilterHex_.onStored, onHex);
}

TClassMultiElement_4B3BAA0::TClassMultiElement_4B3BAA0(Scheme& parent)
    : TClassMultiBase(parent), fmDiv12_(runtime(), "%1 / 12", 1, ResultKind::Integer, 0.0) {
  link(doCalc, hubPeakIn_.in[0]);
  link(doCalc2, hubPeakIn_.in[1]);
  link(hex, memPeakHex_.value);

  link(hubPeakIn_.out[0], fmDiv12_.calc);
  link(fmDiv12_.inputs[0], peakMs);
  // The branches and the converter read n again from the formula's result.
  link(fmDiv12_.onResult, brOver255_.compare);
  link(brOver255_.first, fmDiv12_.result);
  link(brOver255_.onTrue, mrgPeakRange_.in[1]);
  link(brOver255_.onFalse, brBelow0_.compare);
  link(brBelow0_.first, fmDiv12_.result);
  link(brBelow0_.onTrue, mrgPeakRange_.in[1]);
  link(brBelow0_.onFalse, cvPeakHex_.convert);
  link(cvPeakHex_.data, fmDiv12_.result);
  link(cvPeakHex_.onResult, memPeakHex_.store);
  link(memPeakHex_.onStored, hubPeakOut_.in[0]);
  link(hubPeakOut_.out[0], onHex);
  link(hubPeakOut_.out[1], mrgPeakRange_.in[0]);
  link(mrgPeakRange_.out, onRangeFlag);
}

}  // namespace ledcalc::arith
