/*
 * Wires twelve formula elements so that one doCalc signal spreads through the hub and runs the
 * voltage formula of each LED, whose result leaves on that LED's own onUadc wire.
 */
#include "arith/divider_stage.h"

namespace ledcalc::arith {

DividerStage::DividerStage(Scheme& parent) : TClassMultiBase(parent) {
  for (int i = 0; i < kLeds; ++i) {
    // Placeholders are pulled in first-use order: threshold, rLower, rUpper.
    fmUadc_[i] =
        std::make_unique<FormulaElement>(runtime(), kUadcFormula, 3, ResultKind::Real, 0.0);
  }

  link(doCalc, hubLeds_.in[0]);
  for (int i = 0; i < kLeds; ++i) {
    FormulaElement& fm = *fmUadc_[i];
    link(hubLeds_.out[i], fm.calc);
    link(fm.onResult, onUadc, i);
    link(fm.inputs[0], thresholds, i);
    link(fm.inputs[1], rUpper);
    link(fm.inputs[2], rLower);
  }
}

}  // namespace ledcalc::arith
