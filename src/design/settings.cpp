/*
 * Parsing turns a typed text into a number and then puts it through the same check as stored
 * values, so both follow the same limits.
 */
#include "design/settings.h"

#include <cmath>

#include "elements/value.h"

namespace ledcalc::design {

const SettingFaultText& textOf(SettingFault fault) {
  for (const auto& t : kSettingFaultTexts)
    if (t.fault == fault) return t;
  // A fault absent from the table gets the NoNumber entry.
  return kSettingFaultTexts.front();
}

std::optional<SettingFault> check(Setting s, double value) {
  // NaN also fails the finite test below, which would report it as TooLarge.
  if (std::isnan(value)) return SettingFault::NoNumber;
  if (!std::isfinite(value)) return SettingFault::TooLarge;
  if (value < 0) return SettingFault::Negative;
  // Zero, -0.0 included, is refused only for MaxSourceImpedance.
  if (value == 0 && !infoOf(s).zeroAllowed) return SettingFault::NotPositive;
  return std::nullopt;
}

std::variant<double, SettingFault> parse(Setting s, std::string_view typed) {
  const std::string text = rules::withDecimalPoints(typed);
  if (!rules::isRealText(text)) return SettingFault::NoNumber;
  const double value = rules::textToReal(text);
  if (const auto fault = check(s, value)) return *fault;
  return value;
}

}  // namespace ledcalc::design
