// Divider stage: twelve thresholds and the two divider resistors in, the twelve ADC-pin voltages
// out, one wire per LED, in LED order.
#pragma once

#include <array>
#include <memory>

#include "elements/board.h"
#include "elements/elements.h"
#include "elements/points.h"

namespace ledcalc::arith {

class DividerStage : public TClassMultiBase {
 public:
  // %1 threshold, %2 rUpper, %3 rLower; the read-back runs the same text to test a threshold.
  static constexpr const char* kUadcFormula = "%1 * %3 / ( %2 + %3 )";

  explicit DividerStage(Scheme& parent);

  WorkPoint doCalc;
  WireEventPoint onUadc;     // wire i-1: real Uadc of LED i
  WireDataPoint thresholds;  // wire i-1: threshold of LED i
  DataPoint rUpper;
  DataPoint rLower;

 private:
  Hub hubLeds_{1, kLeds};
  // Each formula reads its own threshold wire and fires its own result wire.
  std::array<std::unique_ptr<FormulaElement>, kLeds> fmUadc_;
};

}  // namespace ledcalc::arith
