// The tolerance panel's view-model over a table of form states (its rows, marks, warnings and the
// list's lines), the typed settings taken or refused, and the warnings' words.
#include "front/tolerance_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "elements/cp1251.h"
#include "support/started_form.h"

namespace ledcalc::front {
namespace {

using design::Setting;
using testing::StartedForm;

struct Edit {
  const char* field;
  const char* text;
};

struct Tolerance {
  Setting setting;
  const char* text;
};

std::vector<std::string> utf8Lines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) out.push_back(utf8FromCp1251(line));
  return out;
}

// Each state: the fields typed key by key and the tolerances taken; out the rows shown, the
// warnings as the companion prints them with the list's words, and the LEDs marked.
TEST(PanelView, FollowsTheValuesInForceAndMarksTheLedsWarnedAbout) {
  struct Row {
    const char* name;
    std::vector<Edit> edits;
    std::vector<Tolerance> tolerances;
    int led;                            // the row checked
    std::array<const char*, 5> cells;   // its texts
    std::vector<std::string> warnings;  // their companion's lines
    std::vector<std::string> lines;     // the list as shown (UTF-8)
    std::vector<int> marked;
  };
  const Row rows[] = {
      {"Defaults",
       {},
       {},
       1,
       {"1", "0066", "0.499", "0.489", "0.508"},
       {},
       {"Предупреждений нет"},
       {}},
      {"SameCode",
       {{"uinField2", "0.5"}},
       {},
       2,
       {"2", "0066", "0.499", "0.489", "0.508"},
       {"same-code 1 2"},
       {"Светодиоды 1 и 2 загораются вместе"},
       {1, 2}},
      // Code 0x201 with half an LSB off and 1 % parts: 512.5 x 4.95 / 1023 to 513.5 x 5.05 / 1023.
      {"CloseWithHalfAnLsb",
       {{"uinField6", "2.505"}},
       {{Setting::AdcError, "0.5"}},
       6,
       {"6", "0201", "2.507", "2.480", "2.535"},
       {"close 5 6"},
       {"Светодиоды 5 и 6 могут загораться вместе: их коды различаются на 1, в пределах ошибки "
        "АЦП"},
       {5, 6}},
      // 100k / 100k: a 50 kOhm source, above the 10 allowed; it names no LED.
      {"CloseAndHighImpedance",
       {{"rUpperField", "100"}, {"rLowerField", "100"}, {"uinField6", "2.51"}},
       {},
       6,
       {"6", "0101", "2.512", "2.453", "2.573"},
       {"close 5 6", "source-impedance 50.000"},
       {"Светодиоды 5 и 6 могут загораться вместе: их коды различаются на 1, в пределах ошибки "
        "АЦП",
        "Делитель слишком высокоомный для АЦП: 50.000 кОм"},
       {5, 6}},
      // Without a lower resistor no LED has a band, yet every code is 0: each LED is lit at any
      // input, and each is warned about and marked.
      {"NoLowerResistor",
       {{"rUpperField", "10"}, {"rLowerField", "0"}},
       {},
       12,
       {"12", "0000", "-", "-", "-"},
       {"zero-code 1", "zero-code 2", "zero-code 3", "zero-code 4", "zero-code 5", "zero-code 6",
        "zero-code 7", "zero-code 8", "zero-code 9", "zero-code 10", "zero-code 11",
        "zero-code 12"},
       {"Светодиод 1 горит при любом напряжении: его код 0",
        "Светодиод 2 горит при любом напряжении: его код 0",
        "Светодиод 3 горит при любом напряжении: его код 0",
        "Светодиод 4 горит при любом напряжении: его код 0",
        "Светодиод 5 горит при любом напряжении: его код 0",
        "Светодиод 6 горит при любом напряжении: его код 0",
        "Светодиод 7 горит при любом напряжении: его код 0",
        "Светодиод 8 горит при любом напряжении: его код 0",
        "Светодиод 9 горит при любом напряжении: его код 0",
        "Светодиод 10 горит при любом напряжении: его код 0",
        "Светодиод 11 горит при любом напряжении: его код 0",
        "Светодиод 12 горит при любом напряжении: его код 0"},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      // Two thresholds typed the wrong way round: the bar lights LED 5 before LED 4.
      {"ReversedPair",
       {{"uinField4", "2.6"}},
       {},
       4,
       {"4", "0214", "2.600", "2.569", "2.631"},
       {"order 4 5"},
       {"Светодиод 5 загорается раньше светодиода 4: его код меньше"},
       {4, 5}},
      // A refused Vref leaves the one in force: the rows stay those of the codes shown.
      {"VrefRefused",
       {{"vrefField", "6"}},
       {},
       1,
       {"1", "0066", "0.499", "0.489", "0.508"},
       {},
       {"Предупреждений нет"},
       {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    StartedForm s;
    for (const Edit& e : r.edits)
      testing::typeInto(dynamic_cast<shell::FieldControl&>(*s.form.find(e.field)), e.text);
    for (const Tolerance& t : r.tolerances)
      ASSERT_EQ(editSetting(s.form, t.setting, t.text), std::nullopt);

    const PanelView view = panelView(s.form);
    const auto& shown = view.rows[r.led - 1].cells;
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.end()),
              std::vector<std::string>(r.cells.begin(), r.cells.end()));
    std::vector<std::string> lines, texts;
    for (const PanelWarning& w : view.warnings) {
      lines.push_back(w.line);
      texts.push_back(w.text);
    }
    EXPECT_EQ(lines, r.warnings);
    EXPECT_EQ(utf8Lines(view.lines), r.lines);
    // The list shows the warnings' own texts first.
    EXPECT_EQ(texts,
              std::vector<std::string>(view.lines.begin(), view.lines.begin() + std::ssize(texts)));
    std::vector<int> marked;
    for (int led = 1; led <= design::kLeds; ++led)
      if (view.rows[led - 1].marked) marked.push_back(led);
    EXPECT_EQ(marked, r.marked);
    // The rows marked are the LEDs the warnings name.
    std::vector<int> named;
    for (const PanelWarning& w : view.warnings)
      for (const int led : w.leds)
        if (led != 0 && std::find(named.begin(), named.end(), led) == named.end())
          named.push_back(led);
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, r.marked);
    for (int led = 1; led <= design::kLeds; ++led)
      EXPECT_EQ(view.rows[led - 1].cells[1], s.form.codeField(led).text()) << led;
  }
}

TEST(PanelView, HeadingsAndLabelsAreTheWindowsWords) {
  StartedForm s;
  const PanelView view = panelView(s.form);
  EXPECT_EQ(utf8Lines({view.headings.begin(), view.headings.end()}),
            (std::vector<std::string>{"LED", "Код", "Номинал, В", "Мин., В", "Макс., В"}));
  std::vector<std::string> labels;
  for (const PanelSetting& setting : view.settings) labels.push_back(setting.label);
  EXPECT_EQ(utf8Lines(labels),
            (std::vector<std::string>{"Допуск резисторов, %", "Допуск Vref, %",
                                      "Ошибка АЦП, ед. мл. разряда",
                                      "Макс. сопротивление источника для АЦП, кОм"}));
}

// A field showing the value in force, one typed and taken, and one refused: the refused text
// stays as typed (a comma shown as the point) in a red frame whose tooltip gives the reason and
// the value still in force, which the form keeps.
TEST(PanelSettings, TypedTextsAreTakenOrRefusedWithTheValueInForce) {
  struct Row {
    const char* name;
    Setting setting;
    const char* typed;
    bool taken;
    const char* tip;              // UTF-8; empty when taken
    double inForce;               // the form's value afterwards
    const char* shown = nullptr;  // what the field shows, when not the typed text
  };
  const Row rows[] = {
      {"Fraction", Setting::AdcError, "0.25", true, "", 0.25},
      {"ZeroTolerance", Setting::ResistorTolerance, "0", true, "", 0},
      {"Exponent", Setting::MaxSourceImpedance, "1e1", true, "", 10},
      {"Negative", Setting::VrefTolerance, "-1", false, "Не принято: меньше 0; действует 1", 1},
      {"ZeroImpedance", Setting::MaxSourceImpedance, "0", false,
       "Не принято: должно быть больше 0; действует 10", 10},
      {"Unfinished", Setting::AdcError, "1e", false, "Не принято: не число; действует 1", 1},
      {"DecimalComma", Setting::ResistorTolerance, "0,5", true, "", 0.5, "0.5"},
      {"TwoCommas", Setting::VrefTolerance, "0,5,1", false, "Не принято: не число; действует 1", 1,
       "0.5.1"},
      {"Empty", Setting::AdcError, "", false, "Не принято: не число; действует 1", 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    StartedForm s;
    const auto i = static_cast<std::size_t>(r.setting);
    EXPECT_EQ(!editSetting(s.form, r.setting, r.typed), r.taken);
    EXPECT_EQ(s.form.tolerances()[r.setting], r.inForce);

    TypedSettings typed;
    typed[i] = r.typed;
    const PanelView view = panelView(s.form, typed);
    EXPECT_EQ(view.settings[i].text, r.shown ? r.shown : r.typed) << "kept as typed";
    EXPECT_EQ(view.settings[i].refused, !r.taken);
    EXPECT_EQ(utf8FromCp1251(view.settings[i].tip), r.tip);
    // The other fields show the values in force.
    for (std::size_t other = 0; other < view.settings.size(); ++other) {
      if (other == i) continue;
      EXPECT_FALSE(view.settings[other].refused) << other;
      EXPECT_EQ(view.settings[other].text, settingText(s.form.tolerances().values[other]));
    }
    // As after opening a configuration: every field the value in force, none refused.
    EXPECT_EQ(panelView(s.form).settings[i].text, settingText(r.inForce));
    EXPECT_FALSE(panelView(s.form).settings[i].refused);
  }
}

TEST(PanelSettings, ValuesInForceAreShownInUpToFifteenDigits) {
  const struct {
    double value;
    const char* text;
  } rows[] = {{1, "1"},
              {0.25, "0.25"},
              {0.1 + 0.2, "0.3"},
              {1e-5, "1e-05"},
              {123456789012345678.0, "1.23456789012346e+17"}};
  for (const auto& r : rows) EXPECT_EQ(settingText(r.value), r.text) << r.text;
}

TEST(Warnings, WordsFillTheirSlots) {
  using Kind = design::Warning::Kind;
  const struct {
    design::Warning warning;
    const char* words;
  } rows[] = {
      {{Kind::SameCode, 5, 6}, "Светодиоды 5 и 6 загораются вместе"},
      {{Kind::Close, 11, 12, 0, 2},
       "Светодиоды 11 и 12 могут загораться вместе: их коды различаются на 2, в пределах ошибки "
       "АЦП"},
      {{Kind::SourceImpedance, 0, 0, 12.3456}, "Делитель слишком высокоомный для АЦП: 12.346 кОм"},
  };
  for (const auto& r : rows) EXPECT_EQ(warningText(r.warning), r.words);
}

}  // namespace
}  // namespace ledcalc::front
