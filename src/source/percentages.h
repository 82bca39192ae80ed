// Threshold percentages: the twelve thresholds of a cable in, twelve integer percentages out,
// computed anew on each calc and kept for percent(). The span percentages count the first
// threshold as 0 and the last as 100, the full-scale percentages the last as 100. The source text
// stage runs both for every code, each threshold pulled where its step runs.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "elements/board.h"
#include "elements/elements.h"
#include "elements/points.h"

namespace ledcalc::source {

// The kept outcome of one arithmetic step of these chains.
class ArithStep {
 public:
  explicit ArithStep(ResultKind kind) : kind_(kind) {}
  // Computes and keeps the result; false on a fault (division by 0, overflow, an integer that
  // does not fit), after which the result reads none.
  bool run(ArithOp op, double a, double b) {
    // Every code of a recalculation runs the chains again with the same thresholds; the outcome
    // depends on the operands alone, so operands equal to the last ones (bit for bit) keep it.
    const auto aBits = std::bit_cast<std::uint64_t>(a);
    const auto bBits = std::bit_cast<std::uint64_t>(b);
    if (ran_ && op == lastOp_ && aBits == lastA_ && bBits == lastB_) return !failed_;
    return compute(op, aBits, bBits);
  }
  Value result() const;
  // The kept result as the next element's real operand reads it (none reads 0.0).
  double real() const;

 private:
  bool compute(ArithOp op, std::uint64_t aBits, std::uint64_t bBits);

  ResultKind kind_;
  double last_ = 0.0;
  std::int32_t lastInt_ = 0;  // last_ as an integer result reads, for the Integer kind
  bool failed_ = false;
  // The operands of the last run.
  bool ran_ = false;
  ArithOp lastOp_ = ArithOp::Add;
  std::uint64_t lastA_ = 0, lastB_ = 0;
};

// One wire per LED.
inline constexpr int kPercentWires = kLeds;

// Span stage: wire 0 = 0, wire i = R((t_i − t_0) / ((t_11 − t_0) / 100)), wire 11 = 100.
class SpanPercentages {
 public:
  // Runs the chain with the thresholds as they stand now; false where a division stops it.
  bool calc(const WireDataPoint& thresholds);
  Value percent(int wire) const;

 private:
  static ArithStep intStep() { return ArithStep(ResultKind::Integer); }
  static ArithStep realStep() { return ArithStep(ResultKind::Real); }

  // Index 0 of pct and diff is unused; the steps are numbered 1 to 10 as their wires.
  ArithStep rangeDiff{ResultKind::Real};
  ArithStep onePercent{ResultKind::Real};
  std::array<ArithStep, 11> pct{intStep(), intStep(), intStep(), intStep(), intStep(), intStep(),
                                intStep(), intStep(), intStep(), intStep(), intStep()};
  std::array<ArithStep, 11> diff{realStep(), realStep(), realStep(), realStep(),
                                 realStep(), realStep(), realStep(), realStep(),
                                 realStep(), realStep(), realStep()};
  Value zeroMem;
  Value hundredMem;
};

// Full-scale stage: wire i = R(t_i / (t_11 / 100)) for i = 0 to 10, wire 11 = 100.
class FullScalePercentages {
 public:
  bool calc(const WireDataPoint& thresholds);
  Value percent(int wire) const;

 private:
  static ArithStep intStep() { return ArithStep(ResultKind::Integer); }

  ArithStep onePercent{ResultKind::Real};
  std::array<ArithStep, 11> pct{intStep(), intStep(), intStep(), intStep(), intStep(), intStep(),
                                intStep(), intStep(), intStep(), intStep(), intStep()};
  Value hundredMem;
};

}  // namespace ledcalc::source
