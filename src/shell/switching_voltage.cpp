#include "shell/switching_voltage.h"

#include <charconv>
#include <cmath>

#include "shell/controls.h"

namespace ledcalc::shell {

namespace {

std::optional<double> realOf(std::string_view text) {
  if (!FieldControl::validReal(text)) return std::nullopt;
  return rules::textToReal(text);
}

std::optional<double> codeOf(std::string_view text) {
  if (text.empty() || text.size() > 8) return std::nullopt;
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Fixed-point text independent of the C locale, which the window program sets from the system.
std::string fixed(double x, int decimals) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
  return std::string(buf, r.ptr);
}

}  // namespace

SwitchingVoltage switchingVoltage(std::string_view codeText, std::string_view thresholdText,
                                  std::string_view vrefText, std::string_view rUpperText,
                                  std::string_view rLowerText) {
  const auto code = codeOf(codeText);
  const auto vref = realOf(vrefText);
  const auto upper = realOf(rUpperText);
  const auto lower = realOf(rLowerText);
  SwitchingVoltage result;
  if (!code || !vref || !upper || !lower || *lower == 0) return result;
  const double volts = static_cast<double>(*code * *vref / 1023 * (*upper + *lower) / *lower);
  if (!std::isfinite(volts)) return result;
  result.volts = volts;
  if (const auto threshold = realOf(thresholdText)) {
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

std::string voltsText(const SwitchingVoltage& v) {
  return v.volts ? fixed(*v.volts, 3) : std::string("-");
}

std::string switchingTip(const SwitchingVoltage& v) {
  if (!v.volts)
    return "Напряжение срабатывания не вычислить: нет числа в поле или нижний резистор равен 0";
  std::string tip = "Срабатывает при " + fixed(*v.volts, 3) + " В";
  if (v.offsetMv) {
    // Rounding may leave "-0.0"; a zero offset has no sign.
    std::string mv = fixed(*v.offsetMv, 1);
    if (mv == "-0.0") mv = "0.0";
    if (mv.front() != '-' && mv != "0.0") mv.insert(0, "+");
    tip += ", " + mv + " мВ от порога";
  }
  return tip;
}

}  // namespace ledcalc::shell
