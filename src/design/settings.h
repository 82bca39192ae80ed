// The four tolerance settings of a board (resistors, reference, ADC error, the ADC's largest source
// impedance): typed texts or stored numbers in, values or the reason they are refused out.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <variant>

#include "design/fault_text.h"

namespace ledcalc::design {

enum class Setting { ResistorTolerance, VrefTolerance, AdcError, MaxSourceImpedance };

struct SettingInfo {
  Setting setting;
  const char* option;  // the companion's option, after "--"
  const char* key;     // the configuration file's key
  text::Text label;    // the window's label
  double fallback;     // what a board gets until told otherwise
  bool zeroAllowed;
};

inline constexpr std::array<SettingInfo, 4> kSettings = {{
    {Setting::ResistorTolerance, "resistor-tolerance", "resistorTolerance",
     text::Text::SettingResistorTolerance, 1, true},
    {Setting::VrefTolerance, "vref-tolerance", "vrefTolerance", text::Text::SettingVrefTolerance, 1,
     true},
    {Setting::AdcError, "adc-error", "adcError", text::Text::SettingAdcError, 1, true},
    {Setting::MaxSourceImpedance, "max-source-kohm", "maxSourceKohm",
     text::Text::SettingMaxSourceImpedance, 10, false},
}};

constexpr const SettingInfo& infoOf(Setting s) {
  return kSettings[static_cast<std::size_t>(s)];
}

struct Settings {
  std::array<double, kSettings.size()> values = [] {
    std::array<double, kSettings.size()> fallbacks{};
    for (const SettingInfo& info : kSettings)
      fallbacks[static_cast<std::size_t>(info.setting)] = info.fallback;
    return fallbacks;
  }();
  double operator[](Setting s) const { return values[static_cast<std::size_t>(s)]; }
  double& operator[](Setting s) { return values[static_cast<std::size_t>(s)]; }
  bool operator==(const Settings&) const = default;
};

enum class SettingFault { NoNumber, TooLarge, Negative, NotPositive };

using SettingFaultText = FaultText<SettingFault>;

inline constexpr std::array<SettingFaultText, 4> kSettingFaultTexts = {{
    {SettingFault::NoNumber, text::Text::SettingNoNumber},
    {SettingFault::TooLarge, text::Text::SettingTooLarge},
    {SettingFault::Negative, text::Text::SettingNegative},
    {SettingFault::NotPositive, text::Text::SettingNotPositive},
}};

const SettingFaultText& textOf(SettingFault fault);

// A stored value: nothing when the setting takes it.
std::optional<SettingFault> check(Setting s, double value);
// A typed text (Windows-1251), read by the input fields' real-number syntax, a comma as the
// decimal point.
std::variant<double, SettingFault> parse(Setting s, std::string_view typed);

}  // namespace ledcalc::design
