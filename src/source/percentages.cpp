/*
 * Computes two sets of threshold percentages as chains of arithmetic steps that remember their
 * operands and outcome. A calc pulls thresholds from the cable, feeds each step's result to the
 * next and returns false at the first fault; percent then reads what the steps hold. Call calc
 * first and check its result, since after a fault percent can mix new and earlier values.
 */
#include "source/percentages.h"

#include <bit>
#include <cstdint>

namespace ledcalc::source {

namespace {

constexpr double kHundred = 100.0;

// Threshold wire i as a real operand (none reads 0).
[[gnu::always_inline]] inline double threshold(const WireDataPoint& wires, int i) {
  return wires.pullReal(i);
}

}  // namespace

bool ArithStep::compute(ArithOp op, std::uint64_t aBits, std::uint64_t bBits) {
  ran_ = true;
  lastOp_ = op;
  lastA_ = aBits;
  lastB_ = bBits;
  const std::optional<double> r =
      arithmetic(op, std::bit_cast<double>(aBits), std::bit_cast<double>(bBits), kind_);
  // A fault is kept like a result, so run answers false for the same operands without computing
  // again.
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

// Each step pulls its operands as it runs; a fault stops the chain, and the steps behind it keep
// their earlier results.
bool SpanPercentages::calc(const WireDataPoint& wires) {
  {
    const double last = threshold(wires, 11);
    const double first = threshold(wires, 0);
    if (!rangeDiff.run(ArithOp::Sub, last, first)) return false;
  }
  // Thresholds from 1 to 3 make one percent 0.02, so a threshold of 1.5 gives 0.5 / 0.02 = 25.
  if (!onePercent.run(ArithOp::Div, rangeDiff.real(), kHundred)) return false;
  for (std::size_t i = 1; i <= 10; ++i) {
    const double t = threshold(wires, static_cast<int>(i));
    // The first threshold is pulled anew for each difference, not reused from above.
    const double first = threshold(wires, 0);
    if (!diff[i].run(ArithOp::Sub, t, first)) return false;
  }
  zeroMem = Value::integer(0);
  for (std::size_t i = 1; i <= 10; ++i) {
    // With equal first and last thresholds onePercent is 0, so the first division faults here,
    // after all differences have run.
    if (!pct[i].run(ArithOp::Div, diff[i].real(), onePercent.real())) return false;
  }
  hundredMem = Value::integer(100);
  return true;
}

Value SpanPercentages::percent(int i) const {
  if (i == 0) return zeroMem;
  if (i >= 1 && i <= 10) return pct[static_cast<std::size_t>(i)].result();
  if (i == 11) return hundredMem;
  // A wire outside 0 to 11 reads as an empty Value, with no array access.
  return {};
}

bool FullScalePercentages::calc(const WireDataPoint& wires) {
  if (!onePercent.run(ArithOp::Div, threshold(wires, 11), kHundred)) return false;
  // Wire 0 is computed here, not fixed at 0: thresholds 1 and 4 at the ends give 1 / 0.04 = 25.
  for (std::size_t i = 0; i <= 10; ++i) {
    const double t = threshold(wires, static_cast<int>(i));
    if (!pct[i].run(ArithOp::Div, t, onePercent.real())) return false;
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
