// A threshold rule and a chosen divider applied to the main scheme: the same outputs as typing
// the texts key by key, a preview that matches the applied rule and leaves the form alone, and the
// search's defaults taken from the fields.
#include "shell/design_edits.h"

#include <gtest/gtest.h>

#include "design/series.h"
#include "shell/configuration.h"
#include "shell/switching_voltage.h"
#include "support/recording_platform.h"
#include "support/started_form.h"

namespace {

using namespace ledcalc::shell;
namespace design = ledcalc::design;

using ledcalc::testing::RecordingPlatform;
using Started = ledcalc::testing::StartedForm;
using ledcalc::testing::outputs;
using ledcalc::testing::typeInto;

// Both std::get calls throw if the spec is refused or the twelve texts can't be made from it, so a
// bad spec in a test ends that test instead of passing on empty texts.
std::array<std::string, 12> textsOf(const char* spec) {
  return std::get<std::array<std::string, 12>>(
      design::seriesTexts(std::get<design::SeriesSpec>(design::readSeries(spec))));
}

class AppliedSeries : public ::testing::TestWithParam<const char*> {};

TEST_P(AppliedSeries, GivesWhatTypingTheTextsGives) {
  const auto texts = textsOf(GetParam());
  // Each form has its own recording platform, so the message boxes of one way of entry can't mix
  // with those of the other.
  Started applied, typed;
  applyThresholds(applied.form, texts);
  // Fields are numbered from 1 and the array from 0, so field 12 takes texts[11].
  for (int led = 1; led <= 12; ++led) typeInto(typed.form.uinField(led), texts[led - 1]);
  EXPECT_EQ(outputs(applied.form), outputs(typed.form));
  const auto boxTexts = [](const RecordingPlatform& p) {
    std::vector<std::string> texts;
    for (const auto& box : p.boxes) texts.push_back(box.caption + ": " + box.text);
    return texts;
  };
  // The vectors must agree in length and order too: a box raised once more, or earlier, in one of
  // the two ways fails here.
  EXPECT_EQ(boxTexts(applied.platform), boxTexts(typed.platform));
}

INSTANTIATE_TEST_SUITE_P(DesignEdits, AppliedSeries,
                         ::testing::Values("linear:0.4:4.8", "log:0.1:5", "db:5:3",
                                           // Codes above 1023 show the range frame.
                                           "linear:1:12", "linear:2:-2"));

TEST(DesignEdits, PreviewMatchesTheAppliedRuleAndLeavesTheFormAlone) {
  Started s;
  userEdit(s.form.rUpperField(), "10");
  const auto texts = textsOf("linear:4.9:5");  // neighbours a few codes apart
  // Taken after the resistor edit, so that only the preview can make a difference to the outputs.
  const auto before = outputs(s.form);
  const auto preview = previewThresholds(s.form, texts);
  EXPECT_EQ(outputs(s.form), before);
  // Without this the last comparison could hold between two empty lists and prove nothing about
  // the warnings.
  EXPECT_FALSE(preview.warnings.empty());
  applyThresholds(s.form, texts);
  EXPECT_EQ(preview.warnings, bandsOf(s.form).warnings);
}

// What the rule's preview shows is what applying it shows, from the values in force: a Vref
// refused after another keeps that other, a resistor being typed is read as 0 by the next divider
// run, and an emptied one as the 0 it shows.
TEST(DesignEdits, PreviewStartsFromTheValuesInForce) {
  const auto shown = [](const design::Analysis& a) {
    std::vector<std::string> all;
    for (const auto& band : a.bands)
      for (const auto& volts : design::bandTexts(band)) all.push_back(volts);
    for (const auto& w : a.warnings) all.push_back(design::warningLine(w));
    return all;
  };
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> edits;
  } rows[] = {
      {"VrefRefusedAfterAnother", {{"vrefField", "2.5"}, {"vrefField", "6"}}},
      {"VrefBeingTyped", {{"vrefField", "4"}, {"vrefField", "1e"}}},
      {"ResistorBeingTyped", {{"rUpperField", "10"}, {"rUpperField", "1e"}}},
      {"ResistorEmptied", {{"rUpperField", "10"}, {"rLowerField", ""}}},
  };
  const auto texts = textsOf("linear:0.5:2.4");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Started s;
    for (const auto& [field, text] : row.edits)
      userEdit(*static_cast<FieldControl*>(s.form.find(field)), text);
    const auto preview = previewThresholds(s.form, texts);
    applyThresholds(s.form, texts);
    EXPECT_EQ(shown(preview), shown(bandsOf(s.form)));
  }
}

TEST(DesignEdits, QueryTakesTheFieldsAndTheTolerance) {
  Started s;
  // 13.5 stands in the middle of the row, above the 5 that the layout gives field 12, so uTop has
  // to be the largest threshold and not the last one. The "-" in field 7 is no number and must be
  // passed over without refusing the query.
  userEdit(s.form.uinField(3), "13.5");
  userEdit(s.form.uinField(7), "-");
  userEdit(s.form.vrefField(), "2.56");
  s.form.tolerances()[design::Setting::MaxSourceImpedance] = 2.5;
  const auto q = std::get<design::DividerQuery>(dividerQueryOf(s.form, design::ESeries::E12));
  EXPECT_EQ(q.series, design::ESeries::E12);
  EXPECT_EQ(q.uTop, 13.5);
  EXPECT_EQ(q.vref, 2.56);
  EXPECT_EQ(q.zMaxKohm, 2.5);
  // Nothing in this test sets these three, so they pin the defaults.
  EXPECT_EQ(q.headroomPct, 5);
  EXPECT_EQ(q.rMinKohm, 1);
  EXPECT_EQ(q.rMaxKohm, 1000);
}

TEST(DesignEdits, QueryRefusedWithoutAThreshold) {
  Started s;
  // A Vref being typed leaves the one in force: the query is not refused for it.
  userEdit(s.form.vrefField(), "-");
  EXPECT_EQ(std::get<design::DividerQuery>(dividerQueryOf(s.form, design::ESeries::E24)).vref, 5);
  for (int led = 1; led <= 12; ++led) userEdit(s.form.uinField(led), "-");
  EXPECT_EQ(std::get<design::DividerFault>(dividerQueryOf(s.form, design::ESeries::E24)),
            design::DividerFault::NoTopThreshold);
}

TEST(DesignEdits, AppliedDividerIsTypedInKiloohms) {
  Started s;
  design::DividerChoice choice{};
  choice.upperKohm = 47;
  // The text must stay in kiloohms, unrounded and without an exponent.
  choice.lowerKohm = 0.0221;  // 22.1 Ohm
  applyDivider(s.form, choice);
  EXPECT_EQ(s.form.rUpperField().text(), "47");
  EXPECT_EQ(s.form.rLowerField().text(), "0.0221");
}

}  // namespace
