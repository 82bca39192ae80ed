// The page's menu functions on a started form: address fragments read and written (tolerance
// settings among them), a kept state refused without a change, firmware files planned through the
// core's patcher.
#include "web/menu.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/configuration.h"
#include "support/recording_platform.h"
#include "web/calculator.h"

namespace {

using ledcalc::design::Setting;
using ledcalc::shell::captureConfiguration;
using ledcalc::shell::Configuration;

struct Started {
  ledcalc::testing::RecordingPlatform platform;
  ledcalc::web::Calculator calc{platform, nullptr};
  Configuration defaults;
  Started() {
    calc.start();
    platform.fireTimer();
    defaults = captureConfiguration(calc.form());
  }
};

// The decoding rules a hand-written address can break.
TEST(WebFragment, ValuesAreDecodedOnlyWherePercentNamesAByte) {
  struct Case {
    const char* label;
    const char* fragment;
    const char* field;
    const char* shown;  // the field's text afterwards, UTF-8
    bool refused;
  };
  const Case cases[] = {
      {"lower-case digits", "uinField1=0%2e7", "uinField1", "0.7", false},
      {"plus is no space", "uinField1=+1", "uinField1", "+1", false},
      {"stray percent stays and is refused", "uinField1=1%", "uinField1", "0.5", true},
      {"cut escape stays and is refused", "uinField1=1%4", "uinField1", "0.5", true},
      {"no equals sign: an empty text, refused", "uinField1", "uinField1", "0.5", true},
      {"key case matters", "UINFIELD1=0.7", "uinField1", "0.5", false},
      {"filter item beyond the list", "filterCombo=6", "filterCombo", "", true},
      {"filter item not a number", "filterCombo=1.0", "filterCombo", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Started s;
    const auto outcome = ledcalc::web::applyFragment(s.calc.form(), s.defaults, c.fragment);
    EXPECT_EQ(outcome.box.has_value(), c.refused);
    if (std::string(c.field) == "filterCombo") {
      EXPECT_EQ(s.calc.selected("filterCombo"), 0);
    } else {
      EXPECT_EQ(s.calc.text(c.field), c.shown);
    }
  }
}

TEST(WebFragment, TheAddressOfAFormOpensTheSameConfiguration) {
  Started edited;
  ASSERT_EQ(edited.calc.edit("uinField4", "2.25", 4), ledcalc::web::InputResult::Done);
  ASSERT_EQ(edited.calc.edit("vrefField", "5e", 2), ledcalc::web::InputResult::Done);
  ASSERT_EQ(edited.calc.select("filterCombo", 5), ledcalc::web::InputResult::Done);
  // A value whose shortest text needs all fifteen digits, and one written with an exponent.
  ASSERT_FALSE(edited.calc.editSetting(Setting::ResistorTolerance, "0.123456789012345"));
  ASSERT_FALSE(edited.calc.editSetting(Setting::MaxSourceImpedance, "2.5e-7"));
  const std::string address = ledcalc::web::addressFragment(edited.calc.form());
  Started other;
  const auto outcome = ledcalc::web::applyFragment(other.calc.form(), other.defaults, address);
  EXPECT_TRUE(outcome.hadKey);
  EXPECT_FALSE(outcome.box.has_value()) << *outcome.box;
  EXPECT_EQ(captureConfiguration(other.calc.form()), captureConfiguration(edited.calc.form()));
}

TEST(WebFragment, TheSettingsFollowTheSeventeenKeys) {
  Started s;
  const std::string address = ledcalc::web::addressFragment(s.calc.form());
  EXPECT_NE(address.find("&peakTimeField=500&resistorTolerance=1&vrefTolerance=1&adcError=1&"
                         "maxSourceKohm=10"),
            std::string::npos)
      << address;
}

TEST(WebFragment, SettingsAreReadAsThePanelReadsThem) {
  struct Case {
    const char* label;
    const char* fragment;
    Setting setting;
    double value;
  };
  const Case cases[] = {
      {"fraction", "adcError=0.5", Setting::AdcError, 0.5},
      {"zero tolerance", "vrefTolerance=0", Setting::VrefTolerance, 0},
      {"exponent, percent-encoded", "maxSourceKohm=1e%2B2", Setting::MaxSourceImpedance, 100},
      {"the last of a repeated key", "resistorTolerance=2&resistorTolerance=5",
       Setting::ResistorTolerance, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Started s;
    const auto outcome = ledcalc::web::applyFragment(s.calc.form(), s.defaults, c.fragment);
    EXPECT_TRUE(outcome.hadKey);
    EXPECT_FALSE(outcome.box.has_value()) << *outcome.box;
    EXPECT_EQ(s.calc.form().tolerances()[c.setting], c.value);
  }
}

TEST(WebFragment, RefusedSettingsAreNamedAndKeepTheirDefaults) {
  struct Case {
    const char* label;
    const char* fragment;
    const char* line;  // the box's line naming it
  };
  const Case cases[] = {
      {"negative", "adcError=-1", "adcError=-1: меньше 0"},
      {"zero where it must be above", "maxSourceKohm=0", "maxSourceKohm=0: должно быть больше 0"},
      {"text", "vrefTolerance=abc", "vrefTolerance=abc: не число"},
      {"empty", "resistorTolerance=", "resistorTolerance=: не число"},
      {"infinity", "vrefTolerance=1e999", "vrefTolerance=1e999: слишком большое число"},
      {"outside Windows-1251", "adcError=%E2%98%83", "adcError=\u2603: не число"},
      {"no UTF-8", "adcError=%FF", "adcError=%FF: не число"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Started s;
    // A good value beside the refused one is still taken.
    const auto outcome = ledcalc::web::applyFragment(s.calc.form(), s.defaults,
                                                     std::string(c.fragment) + "&uinField1=0.7");
    ASSERT_TRUE(outcome.box.has_value());
    EXPECT_NE(outcome.box->find(std::string("\n") + c.line), std::string::npos) << *outcome.box;
    EXPECT_EQ(s.calc.form().tolerances(), s.defaults.tolerances);
    EXPECT_EQ(s.calc.text("uinField1"), "0.7");
  }
}

TEST(WebState, ARefusedStateChangesNothing) {
  Started s;
  ASSERT_EQ(s.calc.edit("uinField1", "0.7", 3), ledcalc::web::InputResult::Done);
  const Configuration before = captureConfiguration(s.calc.form());
  const std::string good = ledcalc::web::configurationText(s.calc.form());
  const std::string broken[] = {"", "{", good.substr(0, good.size() / 2), "[]"};
  for (const std::string& state : broken) {
    SCOPED_TRACE(state);
    EXPECT_TRUE(ledcalc::web::openState(s.calc.form(), state).has_value());
    EXPECT_EQ(captureConfiguration(s.calc.form()), before);
  }
}

TEST(WebFirmware, FilesThatCannotBePatchedWriteNothing) {
  struct Case {
    const char* label;
    std::string file;
    const char* boxStart;
  };
  const Case cases[] = {
      {"empty file", "", "Файл fw.hex не является правильным файлом Intel HEX"},
      {"no end record", ":020000040000FA\n", "Файл fw.hex не является правильным файлом Intel HEX"},
      {"bad checksum", ":0100000000FE\n:00000001FF\n",
       "Файл fw.hex не является правильным файлом Intel HEX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Started s;
    const auto plan = ledcalc::web::planFirmware(s.calc.form(), "fw.hex", c.file);
    EXPECT_FALSE(plan.patched.has_value());
    EXPECT_TRUE(plan.question.empty());
    EXPECT_EQ(plan.box.rfind(c.boxStart, 0), 0u) << plan.box;
  }
}

TEST(WebFirmware, BeforeTheFirstCalculationNoFileIsRead) {
  ledcalc::testing::RecordingPlatform platform;
  ledcalc::web::Calculator calc{platform, nullptr};
  EXPECT_TRUE(ledcalc::web::firmwareNotReady(calc.form()).has_value());
  const auto plan = ledcalc::web::planFirmware(calc.form(), "fw.hex", ":00000001FF\n");
  EXPECT_FALSE(plan.patched.has_value());
  EXPECT_EQ(plan.box, *ledcalc::web::firmwareNotReady(calc.form()));
}

}  // namespace
