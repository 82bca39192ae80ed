/*
 * Turns the texts shown in the form's fields into an LED's switching voltage and the wording built
 * on it. The form overload reads the fields at the moment of the call and passes them to the text
 * overload, which does the arithmetic; bandsOf gathers the same kind of texts for design::analyse.
 * Nothing is kept between calls.
 */
#include "shell/switching_voltage.h"

#include <charconv>
#include <cmath>

namespace ledcalc::shell {

SwitchingVoltage switchingVoltage(std::string_view codeText, std::string_view thresholdText,
                                  std::string_view vrefText, std::string_view rUpperText,
                                  std::string_view rLowerText) {
  const auto code = design::codeNumber(codeText);
  const auto vref = design::fieldNumber(vrefText);
  const auto upper = design::fieldNumber(rUpperText);
  const auto lower = design::fieldNumber(rLowerText);
  SwitchingVoltage result;
  // The zero test must precede the division by the lower resistor; both members stay unset on this
  // exit.
  if (!code || !vref || !upper || !lower || *lower == 0) return result;
  // Code 512, Vref 5 and two resistors of 10 give 512 × 5 / 1023 × 20 / 10 ≈ 5.005 V.
  const double volts = static_cast<double>(*code * *vref / 1023 * (*upper + *lower) / *lower);
  if (!std::isfinite(volts)) return result;
  result.volts = volts;
  // A missing threshold costs only the offset; volts remains usable.
  if (const auto threshold = design::fieldNumber(thresholdText)) {
    const double offset = (volts - static_cast<double>(*threshold)) * 1000;
    if (std::isfinite(offset)) result.offsetMv = offset;
  }
  return result;
}

SwitchingVoltage switchingVoltage(MainForm& form, int led) {
  return switchingVoltage(form.codeField(led).text(), form.uinField(led).text(),
                          form.vrefField().text(), form.rUpperField().text(),
                          form.rLowerField().text());
}

design::Analysis bandsOf(MainForm& form) {
  design::Inputs in;
  // LEDs count from 1, the codes array from 0.
  for (int led = 1; led <= design::kLeds; ++led) in.codes[led - 1] = form.codeField(led).text();
  in.vref = form.vrefField().text();
  in.rUpper = form.rUpperField().text();
  in.rLower = form.rLowerField().text();
  return design::analyse(in, form.tolerances());
}

std::string voltsText(const SwitchingVoltage& v) {
  return design::voltsText(v.volts);
}

std::string switchingTip(const SwitchingVoltage& v) {
  if (!v.volts)
    return "Напряжение срабатывания не вычислить: нет числа в поле или нижний резистор равен 0";
  std::string tip = "Срабатывает при " + design::fixedText(*v.volts, 3) + " В";
  if (v.offsetMv) {
    // Rounding may leave "-0.0"; a zero offset has no sign.
    std::string mv = design::fixedText(*v.offsetMv, 1);
    if (mv == "-0.0") mv = "0.0";
    // This runs after the zero is normalised, so 4.9 becomes "+4.9" while "0.0" and "-4.9" stay
    // unchanged.
    if (mv.front() != '-' && mv != "0.0") mv.insert(0, "+");
    tip += ", " + mv + " мВ от порога";
  }
  return tip;
}

}  // namespace ledcalc::shell
