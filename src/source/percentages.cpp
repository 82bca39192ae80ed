#include "source/percentages.h"

#include <bit>
#include <cstdint>

namespace ledcalc::source {

namespace {

constexpr double kHundred = 100.0;

// Threshold wire i as the first operand of an element (its setting is 0): the wire when the
// cable is linked, else the arriving Value (used up), else 0.
double threshold(const WireDataPoint& thresholds, int i, Value& arriving) {
  if (thresholds.linked()) return thresholds.pull(i).toReal();
  if (!arriving.isNone()) return arriving.take().toReal();
  return 0.0;
}

}  // namespace

bool ArithStep::run(ArithOp op, double a, double b) {
  // Every code of a recalculation runs the chains again with the same thresholds; the outcome
  // depends on the operands alone, so operands equal to the last ones (bit for bit) keep it.
  const std::uint64_t aBits = std::bit_cast<std::uint64_t>(a);
  const std::uint64_t bBits = std::bit_cast<std::uint64_t>(b);
  if (ran_ && op == lastOp_ && aBits == lastA_ && bBits == lastB_) return !failed_;
  ran_ = true;
  lastOp_ = op;
  lastA_ = aBits;
  lastB_ = bBits;
  const std::optional<double> r = arithmetic(op, a, b, kind_);
  failed_ = !r;
  if (r) {
    last_ = *r;
    lastInt_ = kind_ == ResultKind::Integer ? rules::realToInt(last_) : 0;
  }
  return r.has_value();
}

Value ArithStep::result() const {
  if (failed_) return {};
  if (kind_ == ResultKind::Integer) return Value::integer(lastInt_);
  return Value::real(last_);
}

double ArithStep::real() const {
  if (failed_) return 0.0;
  if (kind_ == ResultKind::Integer) return static_cast<double>(lastInt_);
  return last_;
}

// Each element is started by the result of the one before it and pulls its operands as it runs;
// a fault stops the chain, and the elements behind it keep their earlier results.
bool SpanPercentages::calc(const WireDataPoint& thresholds, Value arriving) {
  {
    const double last = threshold(thresholds, 11, arriving);
    const double first = threshold(thresholds, 0, arriving);
    if (!rangeDiff.run(ArithOp::Sub, last, first)) return false;
  }
  if (!onePercent.run(ArithOp::Div, rangeDiff.real(), kHundred)) return false;
  arriving = onePercent.result();
  for (std::size_t i = 1; i <= 10; ++i) {
    const double t = threshold(thresholds, static_cast<int>(i), arriving);
    const double first = threshold(thresholds, 0, arriving);
    if (!diff[i].run(ArithOp::Sub, t, first)) return false;
    arriving = diff[i].result();
  }
  zeroMem = Value::integer(0);
  for (std::size_t i = 1; i <= 10; ++i) {
    if (!pct[i].run(ArithOp::Div, diff[i].real(), onePercent.real())) return false;
  }
  hundredMem = Value::integer(100);
  return true;
}

Value SpanPercentages::percent(int i) const {
  if (i == 0) return zeroMem;
  if (i >= 1 && i <= 10) return pct[static_cast<std::size_t>(i)].result();
  if (i == 11) return hundredMem;
  return {};
}

bool FullScalePercentages::calc(const WireDataPoint& thresholds, Value arriving) {
  if (!onePercent.run(ArithOp::Div, threshold(thresholds, 11, arriving), kHundred)) return false;
  arriving = onePercent.result();
  for (std::size_t i = 0; i <= 10; ++i) {
    const double t = threshold(thresholds, static_cast<int>(i), arriving);
    if (!pct[i].run(ArithOp::Div, t, onePercent.real())) return false;
    arriving = pct[i].result();
  }
  hundredMem = Value::integer(100);
  return true;
}

Value FullScalePercentages::percent(int i) const {
  if (i >= 0 && i <= 10) return pct[static_cast<std::size_t>(i)].result();
  if (i == 11) return hundredMem;
  return {};
}

}  // namespace ledcalc::source
