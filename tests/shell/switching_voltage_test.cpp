// The real switching voltage from a code and a divider: when there is one, and its rounding and
// sign in the tooltip.
#include "shell/switching_voltage.h"

#include <gtest/gtest.h>

namespace {

using namespace ledcalc::shell;

struct Row {
  const char* name;
  std::optional<int> code;
  std::optional<double> threshold;
  ledcalc::design::Divider divider;  // Rupper, Rlower, Vref
  const char* volts;                 // voltsText
  const char* tip;                   // switchingTip
};

class SwitchingVoltageOf : public ::testing::TestWithParam<Row> {};

TEST_P(SwitchingVoltageOf, CodeDividerAndThreshold) {
  const Row& r = GetParam();
  const auto v = switchingVoltage(r.code, r.divider, r.threshold);
  EXPECT_EQ(voltsText(v), r.volts);
  EXPECT_EQ(switchingTip(v), r.tip);
}

constexpr const char* kCannot =
    "Напряжение срабатывания не вычислить: нет числа в поле или нижний резистор равен 0";

INSTANTIATE_TEST_SUITE_P(
    SwitchingVoltage, SwitchingVoltageOf,
    ::testing::Values(
        // 102 * 5 / 1023 = 0.49853 V, 1.47 mV below 0.5 V.
        Row{"BelowTheThreshold",
            0x66,
            0.5,
            {0, 10, 5},
            "0.499",
            "Срабатывает при 0.499 В, -1.5 мВ от порога"},
        // 1023 * 5 / 1023 * 2 = 10 V exactly: no sign on a zero offset.
        Row{"ExactlyOnIt",
            0x3FF,
            10,
            {10, 10, 5},
            "10.000",
            "Срабатывает при 10.000 В, 0.0 мВ от порога"},
        Row{"AboveIt",
            0x200,
            2.5,
            {0, 10, 5},
            "2.502",
            "Срабатывает при 2.502 В, +2.4 мВ от порога"},
        // A threshold field without a number still lets the voltage be shown.
        Row{"NoThreshold", 0x66, std::nullopt, {0, 10, 5}, "0.499", "Срабатывает при 0.499 В"},
        Row{"LowerResistorZero", 0x66, 0.5, {10, 0, 5}, "-", kCannot},
        Row{"NoCode", std::nullopt, 0.5, {0, 10, 5}, "-", kCannot},
        Row{"BeyondADouble", 0x3FF, 0.5, {1e308, 1, 5}, "-", kCannot},
        // Rupper + Rlower = 0: the divider gives 0, a number all the same.
        Row{"OppositeResistors",
            0x66,
            0,
            {-10, 10, 5},
            "0.000",
            "Срабатывает при 0.000 В, 0.0 мВ от порога"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
