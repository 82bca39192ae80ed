#include "arith/code_stage.h"

#include <algorithm>

namespace ledcalc::arith {

CodeStage::CodeStage(Scheme& parent) : TClassMultiBase(parent) {
  for (int k = 0; k < kLeds; ++k) {
    fmCode_[k] =
        std::make_unique<FormulaElement>(runtime(), kCodeFormula, 2, ResultKind::Integer, 0.0);
  }
  done_.fn = [this](Value&) { afterLastFormula(); };
  codes.fn = [this](int k) { return (k >= 0 && k < kLeds) ? code(k) : Value(); };

  // Each formula starts the next one only when it succeeded, so a failure ends the run there.
  link(doCalc, fmCode_[0]->calc);
  for (int k = 0; k < kLeds; ++k) {
    FormulaElement& fm = *fmCode_[k];
    link(fm.inputs[0], uadc, k);
    link(fm.inputs[1], vref);
    if (k + 1 < kLeds)
      link(fm.onResult, fmCode_[k + 1]->calc);
    else
      link(fm.onResult, done_);
  }
}

std::int32_t CodeStage::limitCode(double quotient) {
  // An integer formula that succeeded always has a 64-bit result; limiting that one (not its low
  // 32 bits) keeps a huge quotient from wrapping back into range.
  const std::int64_t n = rules::realToInt64(quotient).value_or(0);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, kMaxCode));
}

Value CodeStage::code(int k) const {
  const FormulaElement& fm = *fmCode_[k];
  if (fm.failed()) return {};
  return Value::integer(limitCode(fm.lastReal()));
}

void CodeStage::afterLastFormula() {
  onLastCode.fire(code(kLeds - 1));
  const Value zero = Value::integer(0);
  onClear.fire(zero);
  onCode.fire(zero);
  for (int k = 0; k < kLeds; ++k) onCode.fire(code(k));
  for (int k = 0; k < kLeds; ++k)
    onHexCode.fire(k, Value::text(rules::intToHex(code(k).toInt(), 4)));
}

}  // namespace ledcalc::arith
