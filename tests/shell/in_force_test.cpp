// The values in force against what the fields show: a Vref refused or being typed, a resistor
// being typed and a calculation error leave one state, from which the codes, switching voltages,
// bands, divider suggestions, firmware bytes, comparison and read-back all come; each agrees
// with a form where the same values were typed cleanly.
#include "shell/in_force.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "firmware/patcher.h"
#include "hexrecord/record.h"
#include "shell/configuration.h"
#include "shell/design_edits.h"
#include "shell/firmware_config.h"
#include "shell/firmware_import.h"
#include "shell/switching_voltage.h"
#include "support/started_form.h"

namespace {

using namespace ledcalc::shell;
namespace design = ledcalc::design;
using Started = ledcalc::testing::StartedForm;

struct Edit {
  const char* field;
  const char* text;
};

void apply(MainForm& form, const std::vector<Edit>& edits) {
  for (const auto& e : edits) userEdit(*static_cast<FieldControl*>(form.find(e.field)), e.text);
}

// Everything worked out from the calculation, as text, to compare two forms.
std::vector<std::string> derived(MainForm& form) {
  std::vector<std::string> all;
  for (int led = 1; led <= ledcalc::kLeds; ++led) {
    all.push_back(switchingTip(switchingVoltage(form, led)));
    for (const auto& volts : design::bandTexts(bandsOf(form).bands[led - 1])) all.push_back(volts);
  }
  for (const auto& w : bandsOf(form).warnings) all.push_back(design::warningLine(w));
  const auto query = dividerQueryOf(form, design::ESeries::E24);
  const auto found = design::suggestDivider(std::get<design::DividerQuery>(query));
  for (const auto& choice : std::get<std::vector<design::DividerChoice>>(found))
    for (const auto& cell : choiceCells(choice)) all.push_back(cell);
  const auto eeprom = eepromOf(form);
  if (!eeprom) return all;
  for (const auto byte : *eeprom) all.push_back(ledcalc::hexrecord::hexText(byte, 2));
  const auto imported = importedConfiguration(form, *eeprom);
  if (const auto* config = std::get_if<Configuration>(&imported))
    for (int led = 0; led < ledcalc::kLeds; ++led) all.push_back(config->texts[led]);
  for (const auto& row : compareWithFile(form, *eeprom).rows)
    all.push_back(row.label + " " + row.inFile + " " + row.now + " " + row.thresholdFile);
  return all;
}

struct Case {
  const char* name;
  std::vector<Edit> edits;
  std::vector<Edit> clean;  // the same values in force, typed without a refusal
  design::Divider divider;  // Rupper, Rlower, Vref in force
  bool vrefRefused;
  bool incomplete;
};

class InForceState : public ::testing::TestWithParam<Case> {};

TEST_P(InForceState, AgreesWithTheFormTypedCleanly) {
  const Case& c = GetParam();
  Started s, clean;
  apply(s.form, c.edits);
  apply(clean.form, c.clean);
  const InForce state = s.form.inForce();
  EXPECT_EQ(state.divider.rUpper, c.divider.rUpper);
  EXPECT_EQ(state.divider.rLower, c.divider.rLower);
  EXPECT_EQ(state.divider.vref, c.divider.vref);
  EXPECT_EQ(state.flags.vrefRefused, c.vrefRefused);
  EXPECT_EQ(state.flags.incompleteField.has_value(), c.incomplete);
  EXPECT_FALSE(state.flags.calculationError);
  EXPECT_FALSE(clean.form.inForce().flags.vrefRefused);
  EXPECT_FALSE(clean.form.inForce().flags.incompleteField);
  EXPECT_EQ(derived(s.form), derived(clean.form));
}

// Defaults: thresholds 0.5 to 5 V, Rupper 0, Rlower 10, Vref 5.
INSTANTIATE_TEST_SUITE_P(
    InForce, InForceState,
    ::testing::Values(
        Case{"Unchanged", {}, {}, {0, 10, 5}, false, false},
        Case{"VrefAccepted",
             {{"vrefField", "3.3"}},
             {{"vrefField", "3.3"}},
             {0, 10, 3.3},
             false,
             false},
        Case{"VrefAboveFive", {{"vrefField", "6"}}, {}, {0, 10, 5}, true, false},
        Case{"VrefBelowATenth", {{"vrefField", "0.05"}}, {}, {0, 10, 5}, true, false},
        Case{"VrefRefusedAfterAnother",
             {{"vrefField", "2.5"}, {"vrefField", "6"}},
             {{"vrefField", "2.5"}},
             {0, 10, 2.5},
             true,
             false},
        Case{"VrefBeingTyped", {{"vrefField", "1e"}}, {}, {0, 10, 5}, false, true},
        // No change runs the divider while the entry holds no number: 10 stays in force.
        Case{"ResistorBeingTyped",
             {{"rUpperField", "10"}, {"rUpperField", "1e"}},
             {{"rUpperField", "10"}},
             {10, 10, 5},
             false,
             true},
        // The next divider run reads the entry as 0, and so does everything after it.
        Case{"ResistorBeingTypedThenAThreshold",
             {{"rUpperField", "10"}, {"rUpperField", "1e"}, {"uinField1", "0.6"}},
             {{"uinField1", "0.6"}},
             {0, 10, 5},
             false,
             true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InForce, CodesAndFirmwareBytesAreTheOnesShown) {
  const struct {
    const char* name;
    std::vector<Edit> edits;
    int filterItem;
  } runs[] = {
      {"Unchanged", {}, 0},
      {"VrefRefused", {{"vrefField", "6"}}, 0},
      {"AnotherBoard", {{"vrefField", "3.3"}, {"rUpperField", "4.7"}}, 3},
      {"PeakTimeRefused", {{"peakTimeField", "3070"}}, 0},  // the byte of 500 ms stays
      {"ResistorBeingTyped", {{"rUpperField", "1e"}, {"uinField12", "5.5"}}, 0},
      {"CalculationError", {{"rLowerField", "0"}}, 0},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    Started s;
    apply(s.form, run.edits);
    if (run.filterItem != 0) s.form.filterCombo().select(run.filterItem);
    const InForce state = s.form.inForce();
    ASSERT_TRUE(state.codes);
    for (int led = 1; led <= ledcalc::kLeds; ++led)
      EXPECT_EQ(ledcalc::hexrecord::hexText((*state.codes)[led - 1], 4),
                s.form.codeField(led).text());
    const auto& lines = s.form.hexLines().lines();
    ASSERT_EQ(lines.size(), 6u);
    // The HEX text's records and end record already hold every byte of the image.
    std::string records;
    for (auto line = lines.begin() + 1; line != lines.end(); ++line) records += *line + "\n";
    const auto image = std::get<ledcalc::firmware::EepromBytes>(eepromBytes(s.form));
    EXPECT_TRUE(std::holds_alternative<ledcalc::firmware::UpToDate>(
        ledcalc::firmware::patch(records, image)));
  }
}

TEST(InForce, ACalculationErrorLeavesTheDividerItRanWith) {
  Started s;
  const auto codesBefore = s.form.inForce().codes;
  userEdit(s.form.rLowerField(), "0");  // Rupper 0 + Rlower 0: the divider divides by 0
  const InForce state = s.form.inForce();
  EXPECT_TRUE(state.flags.calculationError);
  EXPECT_EQ(state.divider.rLower, 0);
  // The codes, and so the firmware bytes, stay those the EEPROM chain last joined.
  EXPECT_EQ(state.codes, codesBefore);
  for (int led = 1; led <= ledcalc::kLeds; ++led) {
    EXPECT_EQ(voltsText(switchingVoltage(s.form, led)), "-") << led;
    EXPECT_FALSE(bandsOf(s.form).bands[led - 1]) << led;
  }
  EXPECT_TRUE(configurationFlags(s.form).calculationError);
}

TEST(InForce, NothingBeforeTheFirstCalculation) {
  ledcalc::testing::RecordingPlatform platform;
  MainForm form(platform);
  form.start();
  EXPECT_FALSE(form.inForce().codes);
  EXPECT_EQ(form.inForce().divider.vref, 5);
  EXPECT_FALSE(eepromOf(form));
  EXPECT_EQ(std::get<ledcalc::firmware::ReadError>(eepromBytes(form)).line, 1);
}

}  // namespace
