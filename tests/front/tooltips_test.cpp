// The tooltips both front ends show: the fixed ones by control name, the code fields' over a
// table of form states with the tolerance panel hidden and shown, and the hint at a field whose
// edit was put back.
#include "front/tooltips.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "elements/cp1251.h"
#include "support/started_form.h"
#include "text/texts.h"

namespace ledcalc::front {
namespace {

using testing::StartedForm;
using testing::typeInto;

TEST(FixedTip, NamesMeaningRangeAndUnit) {
  struct Row {
    const char* control;
    const char* tip;  // UTF-8; empty: none
  };
  const Row rows[] = {
      {"uinField1", "Порог светодиода 1, В"},
      {"uinField12", "Порог светодиода 12, В"},
      {"rUpperField", "Верхний резистор делителя, кОм"},
      {"vrefField", "Опорное напряжение АЦП: от 0.1 до 5 В"},
      {"peakTimeField", "Время пикового индикатора: от 0 до 3065 мс"},
      {"vrefFrame", "Vref вне диапазона 0.1 … 5 В: значение не принято, расчёт идёт с прежним"},
      {"uadcFrame", "Uadc выше Vref или ниже 0: порог вне диапазона АЦП"},
      {"peakTimeFrame", "Время вне диапазона 0 … 3065 мс: значение не принято"},
      // Names that only look like a threshold field's, and controls without a fixed tooltip.
      {"uinField0", ""},
      {"uinField13", ""},
      {"uinField01", ""},
      {"uinField", ""},
      {"codeField1", ""},
      {"dumpLineField", ""},
      {"", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control);
    EXPECT_EQ(fixedTip(row.control), cp1251(row.tip));
  }
}

// The code field's tooltip follows the fields and the panel. The bands worked out by hand: code
// 104 of 0.51 V with Vref 1 % and 1 LSB off gives 103 x 4.95 / 1023 to 105 x 5.05 / 1023.
TEST(CodeTip, FollowsTheFormAndThePanel) {
  struct Edit {
    const char* field;
    const char* text;
  };
  struct Row {
    const char* name;
    std::vector<Edit> edits;
    int led;
    const char* hidden;  // UTF-8, the panel hidden
    const char* band;    // the line the shown panel adds
  };
  const Row rows[] = {
      {"StartUp",
       {},
       1,
       "Срабатывает при 0.499 В, -1.5 мВ от порога",
       "С допусками: от 0.489 до 0.508 В"},
      {"ThresholdEditedOnly",
       {{"uinField1", "0.51"}},
       1,
       "Срабатывает при 0.508 В, -1.7 мВ от порога",
       "С допусками: от 0.498 до 0.518 В"},
      {"HalvingDivider",
       {{"rUpperField", "10"}},
       12,
       "Срабатывает при 5.005 В, +4.9 мВ от порога",
       "С допусками: от 4.896 до 5.116 В"},
      {"LowerResistorZero",
       {{"rLowerField", "0"}},
       5,
       "Напряжение срабатывания не вычислить: нет числа в поле или нижний резистор равен 0",
       "С допусками: не вычислить"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StartedForm s;
    for (const Edit& e : row.edits)
      typeInto(*static_cast<shell::FieldControl*>(s.form.find(e.field)), e.text);
    const std::string code = "codeField" + std::to_string(row.led);
    EXPECT_EQ(toolTip(s.form, code, false), cp1251(row.hidden));
    EXPECT_EQ(toolTip(s.form, code, true), cp1251(std::string(row.hidden) + "\n" + row.band));
  }
}

// The list the page sets after every change is the same text, control by control, as the window
// asks one at a time; every control with a fixed or a code tooltip is in it, in table order.
TEST(ToolTips, EveryControlWithATipInTableOrder) {
  StartedForm s;
  for (const bool panel : {false, true}) {
    SCOPED_TRACE(panel ? "panel shown" : "panel hidden");
    const auto tips = toolTips(s.form, panel);
    auto at = tips.begin();
    for (const shell::Control* c : s.form.controls()) {
      const std::string want = toolTip(s.form, c->name(), panel);
      if (want.empty()) continue;
      ASSERT_NE(at, tips.end()) << c->name() << " missing";
      EXPECT_EQ(at->control, c->name());
      EXPECT_EQ(at->text, want);
      ++at;
    }
    EXPECT_EQ(at, tips.end());
  }
}

// Steps on one form in order: each hands out exactly the tooltips whose text moved (all of them
// the first time and after a change of language), and what was handed out so far is always the
// whole list as it stands.
TEST(TipChanges, HandsOutOnlyWhatMoved) {
  struct Edit {
    const char* field;
    const char* text;
  };
  struct Step {
    const char* name;
    std::vector<Edit> edits;
    bool panel;
    text::Language language;
    std::set<std::string> changed;  // empty with all: every control with a tooltip
    bool all = false;
  };
  std::set<std::string> codes;
  for (int led = 1; led <= 12; ++led) codes.insert("codeField" + std::to_string(led));
  using text::Language;
  const Step steps[] = {
      {"FirstCall", {}, false, Language::Russian, {}, true},
      {"NothingChanged", {}, false, Language::Russian, {}},
      {"OneThreshold", {{"uinField4", "2.05"}}, false, Language::Russian, {"codeField4"}},
      {"TheSameTextAgain", {{"uinField4", "2.05"}}, false, Language::Russian, {}},
      {"TheReference", {{"vrefField", "4.096"}}, false, Language::Russian, codes},
      {"PanelShown", {}, true, Language::Russian, codes},
      {"OneThresholdPanelShown", {{"uinField1", "0.6"}}, true, Language::Russian, {"codeField1"}},
      {"PanelHidden", {}, false, Language::Russian, codes},
      {"English", {}, false, Language::English, {}, true},
  };
  StartedForm s;
  TipChanges changes;
  std::map<std::string, std::string> shown;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    text::setLanguage(step.language);
    for (const Edit& e : step.edits)
      typeInto(*static_cast<shell::FieldControl*>(s.form.find(e.field)), e.text);
    std::map<std::string, std::string> whole;
    for (ControlTip& tip : toolTips(s.form, step.panel)) whole[tip.control] = tip.text;
    std::set<std::string> handedOut;
    for (ControlTip& tip : changes.take(s.form, step.panel)) {
      handedOut.insert(tip.control);
      shown[tip.control] = tip.text;
    }
    std::set<std::string> want = step.changed;
    if (step.all)
      for (const auto& [control, text] : whole) want.insert(control);
    EXPECT_EQ(handedOut, want);
    EXPECT_EQ(shown, whole);
  }
  text::setLanguage(text::Language::Russian);
}

}  // namespace
}  // namespace ledcalc::front
