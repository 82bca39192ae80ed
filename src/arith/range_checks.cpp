#include "arith/range_checks.h"

namespace ledcalc::arith {

ReferenceCheck::ReferenceCheck(Scheme& parent) : TClassMultiBase(parent) {
  doCheck.fn = [this](Value&) { check(); };
  vref.fn = [this] { return vref_; };
}

// Tested against the upper bound, then the lower one, then read a third time to be kept; the
// flag 0 hides the frame before the recalculation that the new Vref starts.
void ReferenceCheck::check() {
  if (holds(BranchMode::Greater, vrefIn.pull(), Value::real(kVrefMax)) ||
      holds(BranchMode::Less, vrefIn.pull(), Value::real(kVrefMin))) {
    onRangeFlag.fire(Value::integer(1));
    return;
  }
  onRangeFlag.fire(Value::integer(0));
  vref_ = vrefIn.pull();
  onVref.fire(vref_);
}

AdcRangeCheck::AdcRangeCheck(Scheme& parent) : TClassMultiBase(parent) {
  doCheck.fn = [this](Value&) { check(); };
}

bool AdcRangeCheck::outOfRange(const Value& uadc, const Value& vref) {
  // A negative Uadc means a code that the code stage had to limit to 0.
  const bool negative = uadc.toReal() < 0.0;
  return holds(BranchMode::Greater, uadc, vref) || negative;
}

void AdcRangeCheck::check() {
  // Each LED's test pulls both operands anew; the first LED out of range ends the check.
  for (int k = 0; k < kLeds; ++k) {
    const Value u = uadc.pull(k);
    const Value v = vref.pull();
    if (outOfRange(u, v)) {
      onRangeFlag.fire(Value::integer(1));
      return;
    }
  }
  onRangeFlag.fire(Value::integer(0));
}

}  // namespace ledcalc::arith
