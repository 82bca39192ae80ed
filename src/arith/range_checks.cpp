#include "arith/range_checks.h"

namespace ledcalc::arith {

TClassMultiElement_4B3B050::TClassMultiElement_4B3B050(Scheme& parent) : TClassMultiBase(parent) {
  link(doCheck, brVrefHigh_.compare);
  link(vref, memVref_.value);

  // Each test pulls vrefIn anew, and so does the forwarder that stores the accepted value.
  link(brVrefHigh_.first, vrefIn);
  link(brVrefHigh_.onTrue, hubVrefBad_.in[0]);
  link(brVrefHigh_.onFalse, brVrefLow_.compare);
  link(brVrefLow_.first, vrefIn);
  link(brVrefLow_.onTrue, hubVrefBad_.in[1]);
  link(brVrefLow_.onFalse, hubVrefOk_.in[0]);
  link(hubVrefBad_.out[0], mrgVrefRange_.in[1]);
  // The flag 0 hides the frame before the recalculation that the new Vref starts.
  link(hubVrefOk_.out[0], mrgVrefRange_.in[0]);
  link(hubVrefOk_.out[1], fwdVref_.forward);
  link(fwdVref_.data, vrefIn);
  link(fwdVref_.onForward, memVref_.store);
  link(memVref_.onStored, onVref);
  link(mrgVrefRange_.out, onRangeFlag);
}

TClassMultiElement_4B3B310::TClassMultiElement_4B3B310(Scheme& parent) : TClassMultiBase(parent) {
  doCheck.fn = [this](Value&) { check(); };
}

bool TClassMultiElement_4B3B310::outOfRange(const Value& uadc, const Value& vref) {
  // A negative Uadc means a code that the code stage had to limit to 0.
  const bool negative = uadc.toReal() < 0.0;
  return BranchElement::holds(BranchMode::Greater, uadc, vref) || negative;
}

void TClassMultiElement_4B3B310::check() {
  // An unlinked operand takes the branch's empty setting, as a BranchElement would.
  for (int k = 0; k < kLeds; ++k) {
    const Value u = uadc.linked() ? uadc.pull(k) : Value();
    const Value v = vref.linked() ? vref.pull() : Value();
    if (outOfRange(u, v)) {
      onRangeFlag.fire(Value::integer(1));
      return;
    }
  }
  onRangeFlag.fire(Value::integer(0));
}

}  // namespace ledcalc::arith
