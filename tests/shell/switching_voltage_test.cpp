// The real switching voltage from the fields' texts: which texts give a number, and its rounding
// and sign in the tooltip.
#include "shell/switching_voltage.h"

#include <gtest/gtest.h>

namespace {

using namespace ledcalc::shell;

struct Row {
  const char* name;
  const char* code;
  const char* threshold;
  const char* vref;
  const char* rUpper;
  const char* rLower;
  const char* volts;  // voltsText
  const char* tip;    // switchingTip
};

class SwitchingVoltageText : public ::testing::TestWithParam<Row> {};

TEST_P(SwitchingVoltageText, FromTheFieldTexts) {
  const Row& r = GetParam();
  const auto v = switchingVoltage(r.code, r.threshold, r.vref, r.rUpper, r.rLower);
  EXPECT_EQ(voltsText(v), r.volts);
  EXPECT_EQ(switchingTip(v), r.tip);
}

constexpr const char* kCannot =
    "Напряжение срабатывания не вычислить: нет числа в поле или нижний резистор равен 0";

INSTANTIATE_TEST_SUITE_P(SwitchingVoltage, SwitchingVoltageText,
                         ::testing::Values(
                             // 102 * 5 / 1023 = 0.49853 V, 1.47 mV below 0.5 V.
                             Row{"BelowTheThreshold", "0066", "0.5", "5", "0", "10", "0.499",
                                 "Срабатывает при 0.499 В, -1.5 мВ от порога"},
                             // 1023 * 5 / 1023 * 2 = 10 V exactly: no sign on a zero offset.
                             Row{"ExactlyOnIt", "03FF", "10", "5", "10", "10", "10.000",
                                 "Срабатывает при 10.000 В, 0.0 мВ от порога"},
                             Row{"AboveIt", "0200", "2.5", "5", "0", "10", "2.502",
                                 "Срабатывает при 2.502 В, +2.4 мВ от порога"},
                             // An incomplete threshold still lets the voltage be shown.
                             Row{"ThresholdBeingTyped", "0066", "5e", "5", "0", "10", "0.499",
                                 "Срабатывает при 0.499 В"},
                             Row{"LowerResistorZero", "0066", "0.5", "5", "10", "0", "-", kCannot},
                             Row{"VrefBeingTyped", "0066", "0.5", "-", "0", "10", "-", kCannot},
                             Row{"CodeNotHex", "00G6", "0.5", "5", "0", "10", "-", kCannot},
                             Row{"CodeEmpty", "", "0.5", "5", "0", "10", "-", kCannot},
                             Row{"CodeTooLong", "123456789", "0.5", "5", "0", "10", "-", kCannot},
                             // Rupper + Rlower = 0: the divider gives 0, a number all the same.
                             Row{"OppositeResistors", "0066", "0", "5", "-10", "10", "0.000",
                                 "Срабатывает при 0.000 В, 0.0 мВ от порога"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
