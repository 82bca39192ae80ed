/*
 * Turns a code in force into the input voltage it stands for and its distance from the typed
 * threshold, then words both for display. The overload taking the form only gathers inputs for the
 * other one, whose empty results become a placeholder or a shorter tip.
 */
#include "shell/switching_voltage.h"

#include <cmath>

namespace ledcalc::shell {

SwitchingVoltage switchingVoltage(std::optional<int> code, const design::Divider& divider,
                                  std::optional<double> threshold) {
  SwitchingVoltage result;
  if (!code || divider.rLower == 0) return result;
  const double volts = switchingVolts(*code, divider.vref, divider.rUpper, divider.rLower);
  if (!std::isfinite(volts)) return result;
  result.volts = volts;
  if (threshold) {
    // At 5.012 V against a threshold of 5 this gives 12 mV. Scaling huge finite values can
    // overflow, which drops the offset but keeps volts.
    const double offset = (volts - static_cast<double>(*threshold)) * 1000;
    if (std::isfinite(offset)) result.offsetMv = offset;
  }
  return result;
}

SwitchingVoltage switchingVoltage(MainForm& form, int led) {
  const InForce& state = form.valuesInForce();
  // LEDs count from 1, codes from 0, so led must not be below 1.
  return switchingVoltage(state.codes ? std::optional<int>((*state.codes)[led - 1]) : std::nullopt,
                          state.divider, design::fieldNumber(form.uinField(led).text()));
}

design::Analysis bandsOf(MainForm& form) {
  return design::analyse(form.valuesInForce().bandInputs(), form.tolerances());
}

std::string voltsText(const SwitchingVoltage& v) {
  return design::voltsText(v.volts);
}

std::string switchingTip(const SwitchingVoltage& v) {
  if (!v.volts) return std::string(text::utf8(text::Text::TipSwitchingUnknown));
  std::string tip = text::filled(text::Text::TipSwitchesAt, {design::fixedText(*v.volts, 3)});
  if (v.offsetMv) {
    // Rounding may leave "-0.0"; a zero offset has no sign.
    std::string mv = design::fixedText(*v.offsetMv, 1);
    if (mv == "-0.0") mv = "0.0";
    // An offset of 12.34 reads "+12.3"; negative ones already carry their sign.
    if (mv.front() != '-' && mv != "0.0") mv.insert(0, "+");
    tip += text::filled(text::Text::TipOffset, {mv});
  }
  return tip;
}

}  // namespace ledcalc::shell
