// Threshold percentages: doCalc recomputes twelve integer percentages from the 12 thresholds on
// the thresholds cable, offers them on the percents cable and fires onDone with 100 when all
// twelve are ready. The span stage counts the first threshold as 0 and the last as 100, the
// full-scale stage the last as 100.
#pragma once

#include <array>

#include "elements/elements.h"
#include "elements/points.h"

namespace ledcalc::source {

// The kept outcome of one arithmetic element of these chains. The chains are plain code rather
// than ArithElements because a threshold operand comes through a cable, and when the outer cable
// is unlinked the read rules must fall back to the arriving Value, which a var point cannot tell.
class ArithStep {
 public:
  explicit ArithStep(ResultKind kind) : kind_(kind) {}
  // Computes and keeps the result; false on a fault (division by 0, overflow, an integer that
  // does not fit), after which the result reads none.
  bool run(ArithOp op, double a, double b);
  Value result() const;

 private:
  ResultKind kind_;
  double last_ = 0.0;
  bool failed_ = false;
};

// Shared by both stages: the outer points and the threshold operand read.
class PercentStage : public TClassMultiBase {
 public:
  static constexpr int kWires = 12;
  static constexpr double kHundred = 100.0;

  explicit PercentStage(Scheme& parent) : TClassMultiBase(parent) {}

  WorkPoint doCalc;
  EventPoint onDone;
  WireDataPoint thresholds;
  WireVarPoint percents;

 protected:
  // Threshold wire i as the first operand of an element (its setting is 0): the wire when the
  // cable is linked, else the arriving Value (used up), else 0.
  double threshold(int i, Value& arriving) const;
};

// Span stage: wire 0 = 0, wire i = R((t_i − t_0) / ((t_11 − t_0) / 100)), wire 11 = 100.
class TClassMultiElement_4B39C60 final : public PercentStage {
 public:
  explicit TClassMultiElement_4B39C60(Scheme& parent);

 private:
  void calc(Value arriving);
  static ArithStep intStep() { return ArithStep(ResultKind::Integer); }
  static ArithStep realStep() { return ArithStep(ResultKind::Real); }

  // Index 0 of pct and diff is unused; the elements are numbered 1 to 10 as their wires.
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
class TClassMultiElement_4B3A1E0 final : public PercentStage {
 public:
  explicit TClassMultiElement_4B3A1E0(Scheme& parent);

 private:
  void calc(Value arriving);
  static ArithStep intStep() { return ArithStep(ResultKind::Integer); }

  ArithStep onePercent{ResultKind::Real};
  std::array<ArithStep, 11> pct{intStep(), intStep(), intStep(), intStep(), intStep(), intStep(),
                                intStep(), intStep(), intStep(), intStep(), intStep()};
  Value hundredMem;
};

using SpanStage = TClassMultiElement_4B39C60;
using FullScaleStage = TClassMultiElement_4B3A1E0;

}  // namespace ledcalc::source
