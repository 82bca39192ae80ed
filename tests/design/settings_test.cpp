// The tolerance settings as typed and as stored: what each takes and why it refuses the rest.
#include "design/settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace ledcalc::design;

// Checks the tolerance settings along two paths: parse turns typed text into a double or a
// SettingFault, and check judges a number that already exists, returning nullopt when it is
// acceptable. Each row names its Setting because the limits differ: zero is fine for a tolerance
// but refused for the maximum source impedance. The last test ties the faults to their messages
// through textOf.
struct Accepted {
  const char* name;
  Setting setting;
  const char* text;
  double value;
};

class SettingTaken : public ::testing::TestWithParam<Accepted> {};

TEST_P(SettingTaken, GivesTheNumber) {
  const auto& r = GetParam();
  const auto v = parse(r.setting, r.text);
  ASSERT_TRUE(std::holds_alternative<double>(v));
  // Exact comparison works because the expected values, such as 0.5, 2.5 and 20, have exact binary
  // forms.
  EXPECT_EQ(std::get<double>(v), r.value);
}

// 2E1 reads as 20, but 1 E 1 reads as 1 because the blank ends the number before the exponent. A
// tolerance of 100 is taken, so the upper end of the percentage range is not refused here.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingTaken,
    ::testing::Values(Accepted{"ZeroTolerance", Setting::ResistorTolerance, "0", 0},
                      Accepted{"Fraction", Setting::AdcError, "0.5", 0.5},
                      Accepted{"LeadingPoint", Setting::VrefTolerance, ".5", 0.5},
                      Accepted{"CapitalExponent", Setting::MaxSourceImpedance, "2E1", 20},
                      // Taken as the fields take it: the number ends at the blank.
                      Accepted{"BlankBeforeExponent", Setting::MaxSourceImpedance, "1 E 1", 1},
                      Accepted{"PlusSign", Setting::MaxSourceImpedance, "+2.5", 2.5},
                      // A comma is the decimal point, as in every number field.
                      Accepted{"DecimalComma", Setting::ResistorTolerance, "1,5", 1.5},
                      Accepted{"LoneCommaFraction", Setting::AdcError, ",5", 0.5},
                      Accepted{"HundredPercentIsASetting", Setting::ResistorTolerance, "100", 100}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refused {
  const char* name;
  Setting setting;
  const char* text;
  SettingFault fault;
};

class SettingRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(SettingRefused, SaysWhy) {
  const auto& r = GetParam();
  const auto v = parse(r.setting, r.text);
  // The streamed std::get runs only when the assertion fails, and then the variant does hold a
  // double, so it shows the number that was wrongly taken.
  ASSERT_TRUE(std::holds_alternative<SettingFault>(v)) << std::get<double>(v);
  EXPECT_EQ(std::get<SettingFault>(v), r.fault);
}

// The kind of fault matters as much as the refusal. -1e-300 counts as negative however small it
// is, while -0 equals zero and so is NotPositive for the impedance. 1e999 is a well-formed number
// too big for a double, hence TooLarge, whereas the word inf is NoNumber.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingRefused,
    ::testing::Values(
        Refused{"Negative", Setting::ResistorTolerance, "-1", SettingFault::Negative},
        Refused{"TinyNegative", Setting::AdcError, "-1e-300", SettingFault::Negative},
        Refused{"NaN", Setting::VrefTolerance, "nan", SettingFault::NoNumber},
        Refused{"Infinity", Setting::VrefTolerance, "inf", SettingFault::NoNumber},
        Refused{"Text", Setting::AdcError, "one", SettingFault::NoNumber},
        Refused{"Empty", Setting::AdcError, "", SettingFault::NoNumber},
        Refused{"TwoCommas", Setting::ResistorTolerance, "1,5,2", SettingFault::NoNumber},
        Refused{"CommaAndPoint", Setting::AdcError, "1.5,2", SettingFault::NoNumber},
        Refused{"BeingTyped", Setting::ResistorTolerance, "5e", SettingFault::NoNumber},
        Refused{"LeadingBlank", Setting::ResistorTolerance, " 5", SettingFault::NoNumber},
        Refused{"BeyondADouble", Setting::MaxSourceImpedance, "1e999", SettingFault::TooLarge},
        Refused{"ZeroImpedance", Setting::MaxSourceImpedance, "0", SettingFault::NotPositive},
        Refused{"NegativeZeroImpedance", Setting::MaxSourceImpedance, "-0",
                SettingFault::NotPositive}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls check directly with values that typed text cannot deliver. An infinite double is TooLarge
// here, although the typed word inf is NoNumber. NaN needs its own case, since ordered comparisons
// with it are false and range tests alone would not catch it.
TEST(Settings, StoredValuesAreCheckedAlike) {
  EXPECT_EQ(check(Setting::AdcError, std::nan("")), SettingFault::NoNumber);
  EXPECT_EQ(check(Setting::AdcError, std::numeric_limits<double>::infinity()),
            SettingFault::TooLarge);
  EXPECT_EQ(check(Setting::VrefTolerance, -0.1), SettingFault::Negative);
  EXPECT_EQ(check(Setting::MaxSourceImpedance, 0), SettingFault::NotPositive);
  EXPECT_EQ(check(Setting::ResistorTolerance, 0), std::nullopt);
}

TEST(Settings, EveryFaultHasWordsInBothLanguages) {
  // The list is written out by hand, so a new SettingFault must be added here to be covered.
  for (const auto fault : {SettingFault::NoNumber, SettingFault::TooLarge, SettingFault::Negative,
                           SettingFault::NotPositive}) {
    // The returned text object carries its fault along, so a caller can still tell which one it
    // describes.
    EXPECT_EQ(textOf(fault).fault, fault);
    EXPECT_STRNE(textOf(fault).utf8(ledcalc::text::Language::English).data(), "");
    EXPECT_STRNE(textOf(fault).utf8(ledcalc::text::Language::Russian).data(), "");
  }
}

}  // namespace
