#include "source/percentages.h"

namespace ledcalc::source {

bool ArithStep::run(ArithOp op, double a, double b) {
  const std::optional<double> r = arithmetic(op, a, b, kind_);
  failed_ = !r;
  if (r) last_ = *r;
  return r.has_value();
}

Value ArithStep::result() const {
  if (failed_) return {};
  if (kind_ == ResultKind::Integer) return Value::integer(rules::realToInt(last_));
  return Value::real(last_);
}

double PercentStage::threshold(int i, Value& arriving) const {
  if (thresholds.linked()) return thresholds.pull(i).toReal();
  if (!arriving.isNone()) return arriving.take().toReal();
  return 0.0;
}

TClassMultiElement_4B39C60::TClassMultiElement_4B39C60(Scheme& parent) : PercentStage(parent) {
  doCalc.fn = [this](Value& v) { calc(v); };
  percents.fn = [this](int i) -> Value {
    if (i == 0) return zeroMem;
    if (i >= 1 && i <= 10) return pct[static_cast<std::size_t>(i)].result();
    if (i == 11) return hundredMem;
    return {};
  };
}

// Each element is started by the result of the one before it and pulls its operands as it runs;
// a fault stops the chain, and the elements behind it keep their earlier results.
void TClassMultiElement_4B39C60::calc(Value arriving) {
  {
    const double last = threshold(11, arriving);
    const double first = threshold(0, arriving);
    if (!rangeDiff.run(ArithOp::Sub, last, first)) return;
  }
  if (!onePercent.run(ArithOp::Div, rangeDiff.result().toReal(), kHundred)) return;
  arriving = onePercent.result();
  for (std::size_t i = 1; i <= 10; ++i) {
    const double t = threshold(static_cast<int>(i), arriving);
    const double first = threshold(0, arriving);
    if (!diff[i].run(ArithOp::Sub, t, first)) return;
    arriving = diff[i].result();
  }
  zeroMem = Value::integer(0);
  for (std::size_t i = 1; i <= 10; ++i) {
    if (!pct[i].run(ArithOp::Div, diff[i].result().toReal(), onePercent.result().toReal())) return;
  }
  hundredMem = Value::integer(100);
  onDone.fire(hundredMem);
}

TClassMultiElement_4B3A1E0::TClassMultiElement_4B3A1E0(Scheme& parent) : PercentStage(parent) {
  doCalc.fn = [this](Value& v) { calc(v); };
  percents.fn = [this](int i) -> Value {
    if (i >= 0 && i <= 10) return pct[static_cast<std::size_t>(i)].result();
    if (i == 11) return hundredMem;
    return {};
  };
}

void TClassMultiElement_4B3A1E0::calc(Value arriving) {
  if (!onePercent.run(ArithOp::Div, threshold(11, arriving), kHundred)) return;
  arriving = onePercent.result();
  for (std::size_t i = 0; i <= 10; ++i) {
    const double t = threshold(static_cast<int>(i), arriving);
    if (!pct[i].run(ArithOp::Div, t, onePercent.result().toReal())) return;
    arriving = pct[i].result();
  }
  hundredMem = Value::integer(100);
  onDone.fire(hundredMem);
}

}  // namespace ledcalc::source
