// The page's calculator: the control table out in UTF-8, the user's input in by name through the
// same model methods the window uses, and every refused input named; the tolerance panel's
// settings typed in and its rows and warnings out.
#include "web/calculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "elements/cp1251.h"
#include "shell/configuration.h"
#include "shell/control_table.h"
#include "support/close_codes.h"
#include "support/recording_platform.h"

namespace {

using ledcalc::web::Calculator;
using ledcalc::web::InputResult;
using MainForm = ledcalc::shell::MainForm;

// Checks what the page reads from the calculator and what it gets back for each kind of input.
// Started runs the start-up, including the timer the platform holds, and then records the names of
// controls reported as changed. Tests send input by control name, check the InputResult, and read
// texts, selection, plot, tooltips or panel rows, in places against the model or a second form
// driven directly. Text crosses this boundary as UTF-8, while the model's fields hold
// Windows-1251.
struct Started {
  ledcalc::testing::RecordingPlatform platform;
  // Declared before the calculator, whose callback adds to it and may run as early as the
  // start-up.
  std::vector<std::string> changed;
  // The callback keeps this object's address, so a Started must not be copied or moved.
  Calculator calc{platform, [this](const std::string& name) { changed.push_back(name); }};
  Started() {
    calc.start();
    platform.fireTimer();
    // Drops the reports made while starting, so that a test sees only those its own input caused.
    changed.clear();
  }
  bool saw(const std::string& name) const {
    return std::find(changed.begin(), changed.end(), name) != changed.end();
  }
};

TEST(WebCalculator, ControlsAreTheTableRowsInUtf8) {
  Started s;
  const auto controls = s.calc.controls();
  const auto table = ledcalc::shell::controlTable();
  // The loop indexes both lists by the same number, so a difference in length has to end the test
  // here.
  ASSERT_EQ(controls.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(controls[i].name);
    EXPECT_EQ(controls[i].name, table[i].name);
    EXPECT_EQ(controls[i].left, table[i].rect.left);
    EXPECT_EQ(controls[i].top, table[i].rect.top);
    EXPECT_EQ(controls[i].width, table[i].rect.width);
    EXPECT_EQ(controls[i].height, table[i].rect.height);
    // The page numbers its fonts one higher than the table's enumeration: the value 0 there is
    // font 1 here.
    EXPECT_EQ(controls[i].font, static_cast<int>(table[i].font) + 1);
    EXPECT_EQ(controls[i].readOnly, table[i].readOnly);
  }
  EXPECT_EQ(s.calc.text("uinLabel"), "Uвх, Вольт");
  EXPECT_EQ(s.calc.text("saveHexButton"), "Сохранить HEX код для файла прошивки");
  const auto combo = std::find_if(controls.begin(), controls.end(),
                                  [](const auto& c) { return c.name == "filterCombo"; });
  // Ends the test before the iterator is used, should the combo be missing.
  ASSERT_NE(combo, controls.end());
  EXPECT_EQ(combo->kind, "combo");
  EXPECT_EQ(combo->items, (std::vector<std::string>{"12 msec", "24 msec", "48 msec", "0.1 sec",
                                                    "0.2 sec", "0.4 sec"}));
  EXPECT_EQ(s.calc.clientWidth(), 589);
  EXPECT_EQ(s.calc.clientHeight(), 711);
}

// A phone's keyboard follows what a field takes: the point for volts and kOhm, digits alone for
// the milliseconds, and none for a result, which takes no typing.
TEST(WebCalculator, FieldsAskForTheKeypadOfWhatTheyTake) {
  struct Case {
    const char* control;
    const char* keypad;
  };
  const Case cases[] = {
      {"uinField1", "decimal"},   {"uinField12", "decimal"}, {"rUpperField", "decimal"},
      {"rLowerField", "decimal"}, {"vrefField", "decimal"},  {"peakTimeField", "numeric"},
      {"uadcField1", ""},         {"codeField12", ""},       {"dumpLineField", ""},
      {"sourceMemo", ""},         {"filterCombo", ""},       {"uinLabel", ""},
  };
  Started s;
  const auto controls = s.calc.controls();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [&](const auto& info) { return info.name == c.control; });
    ASSERT_NE(found, controls.end());
    EXPECT_EQ(found->keypad, c.keypad);
  }
}

// Each edit by name ends as the same edit made on the model directly: same texts everywhere.
TEST(WebCalculator, FieldEditsMatchTheModelsOwn) {
  struct Case {
    const char* label;
    std::string field;
    std::string typed;     // UTF-8, as the page has it
    int caret;             // as the page reports it
    std::string expected;  // the field's text afterwards, UTF-8
  };
  // The caret counts characters, not UTF-8 bytes: the last text has three characters and a caret
  // of 3. The euro sign exists in Windows-1251 but the snowman does not, so the whole edit is
  // refused and the field's earlier 1 returns.
  const Case cases[] = {
      {"threshold", "uinField1", "0.7", 3, "0.7"},
      {"incomplete number stays", "vrefField", "5e", 2, "5e"},
      {"emptied field shows 0", "rUpperField", "", 0, "0"},
      {"caret past the end is clamped", "peakTimeField", "400", 99, "400"},
      {"character outside Windows-1251 puts the text back", "uinField2", "1\u20ac\u2603", 3, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Started s;
    ASSERT_EQ(s.calc.edit(c.field, c.typed, c.caret), InputResult::Done);
    EXPECT_EQ(s.calc.text(c.field), c.expected);

    // The same edit made on a form without the page's layer, on a platform of its own so that the
    // two cannot affect each other.
    ledcalc::testing::RecordingPlatform platform;
    MainForm direct(platform);
    direct.start();
    platform.fireTimer();
    auto& f = static_cast<ledcalc::shell::FieldControl&>(*direct.find(c.field));
    // The field takes Windows-1251 bytes; the second conversion is used only for text the first
    // one cannot represent.
    const std::string bytes = ledcalc::tryCp1251(c.typed).value_or(ledcalc::cp1251(c.typed));
    // The clamp is done here by hand because the page's layer is expected to do it itself: a caret
    // of 99 in "400" becomes 3.
    f.edit(bytes, std::min<int>(c.caret, static_cast<int>(bytes.size())));
    EXPECT_EQ(s.calc.text("dumpLineField"), ledcalc::utf8FromCp1251(direct.dumpLineField().text()));
    for (int led = 1; led <= 12; ++led) {
      EXPECT_EQ(s.calc.text("codeField" + std::to_string(led)),
                ledcalc::utf8FromCp1251(direct.codeField(led).text()));
    }
  }
}

TEST(WebCalculator, OutputsTellThePageWhatChanged) {
  Started s;
  // Kept to show that the code really moved; a report about an unchanged field would prove little.
  const std::string before = s.calc.text("codeField1");
  ASSERT_EQ(s.calc.edit("uinField1", "0.7", 3), InputResult::Done);
  EXPECT_NE(s.calc.text("codeField1"), before);
  EXPECT_TRUE(s.saw("codeField1"));
  EXPECT_TRUE(s.saw("dumpLineField"));
  EXPECT_TRUE(s.saw("sourceMemo"));
}

// A recalculation sets every field of a column; the page hears only of those whose text moved,
// and always of the field typed into, which holds the typed text even when the field put it back.
TEST(WebCalculator, OnlyFieldsWhoseTextMovedAreRepainted) {
  struct Row {
    const char* name;
    const char* field;
    const char* typed;
    std::vector<const char*> told, untold;
  };
  // A new threshold moves its own row and the texts built from all the codes. A new Vref moves the
  // codes but not the ADC voltages, which do not depend on it. In the row TextPutBack, 1.5x is
  // refused and the field ends as it began, yet it is still reported.
  const Row rows[] = {
      {"OneThreshold",
       "uinField3",
       "1.6",
       {"uinField3", "uadcField3", "codeField3", "dumpLineField", "sourceMemo"},
       {"uadcField1", "codeField1", "uadcField12", "codeField12"}},
      {"TextPutBack", "uinField3", "1.5x", {"uinField3"}, {"uadcField3", "codeField3"}},
      {"TheReference",
       "vrefField",
       "4",
       {"vrefField", "codeField1", "codeField12", "dumpLineField"},
       {"uadcField1", "uadcField12"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Started s;
    ASSERT_EQ(s.calc.edit(row.field, row.typed, static_cast<int>(std::strlen(row.typed))),
              InputResult::Done);
    for (const char* name : row.told) EXPECT_TRUE(s.saw(name)) << name;
    for (const char* name : row.untold) EXPECT_FALSE(s.saw(name)) << name;
  }
}

// Items count from 0, so 3 selects "0.2 sec". The frame is hidden until the Vref field holds a
// value that is refused, here 0, below the lowest allowed 0.1 V.
TEST(WebCalculator, ComboAndFramesFollowTheModels) {
  Started s;
  ASSERT_EQ(s.calc.select("filterCombo", 3), InputResult::Done);
  EXPECT_EQ(s.calc.selected("filterCombo"), 3);
  EXPECT_FALSE(s.calc.visible("vrefFrame"));
  ASSERT_EQ(s.calc.edit("vrefField", "0", 1), InputResult::Done);
  EXPECT_TRUE(s.calc.visible("vrefFrame"));
}

TEST(WebCalculator, MemoLinesCrossAsNewlines) {
  Started s;
  ASSERT_EQ(s.calc.edit("sourceMemo", "a\nб\n", 0), InputResult::Done);
  auto& memo = s.calc.form().sourceMemo();
  // The page ends lines with a newline alone, the model with a carriage return and newline, and
  // reading the text back must undo the change.
  EXPECT_EQ(memo.text(), ledcalc::cp1251("a\r\nб\r\n"));
  EXPECT_FALSE(memo.unencodable());
  EXPECT_EQ(s.calc.text("sourceMemo"), "a\nб\n");
  // A character outside Windows-1251 does not make the memo's edit fail: the result is still Done,
  // and the memo's flag tells that its text cannot be encoded.
  ASSERT_EQ(s.calc.edit("sourceMemo", "\u2603", 0), InputResult::Done);
  EXPECT_TRUE(memo.unencodable());
}

// The page paints the very steps the window paints, measured by the page's own font.
TEST(WebCalculator, PlotGivesTheModelsStepsWithTheLabelsInUtf8) {
  Started s;
  ASSERT_EQ(s.calc.edit("uinField12", "9", 1), InputResult::Done);
  // A simple measure in place of a font: 5 for each byte, so a label of four bytes is 20 wide.
  // Both calls must get the same measure and height, or the steps would differ for that reason
  // alone.
  const auto width = [](const std::string& label) { return static_cast<int>(label.size()) * 5; };
  const auto& model = s.calc.form().at(ledcalc::shell::control::thresholdPlot);
  const auto want = model.draw(width, 11);
  const auto got = s.calc.plot("thresholdPlot", width, 11);
  EXPECT_EQ(got, want);
  // Makes sure the compared steps include at least one dot, so that the equality above covers that
  // kind of step too.
  EXPECT_NE(std::count_if(got.begin(), got.end(),
                          [](const auto& step) { return step.op == decltype(step.op)::Dot; }),
            0);
  // A control that is no plot, or a name that does not exist, gives an empty list and not an
  // error.
  EXPECT_TRUE(s.calc.plot("uinField1", width, 11).empty());
  EXPECT_TRUE(s.calc.plot("noSuchControl", width, 11).empty());
}

// The page takes the tooltips from the core, in UTF-8.
TEST(WebCalculator, TooltipsCrossInUtf8) {
  Started s;
  const auto tips = s.calc.toolTips(true);
  // A control without a tooltip gives "(none)", so that the comparison fails with a readable text
  // and the end iterator is never dereferenced.
  const auto tipOf = [&](std::string_view name) {
    const auto at = std::find_if(tips.begin(), tips.end(),
                                 [&](const auto& tip) { return tip.control == name; });
    return at == tips.end() ? std::string("(none)") : at->text;
  };
  EXPECT_EQ(tipOf("vrefField"), "Опорное напряжение АЦП: от 0.1 до 5 В");
  // The threshold is 0.5 V and the step lies 1.5 mV below it, at about 0.4985 V, shown with three
  // decimals as 0.499.
  EXPECT_EQ(tipOf("codeField1"),
            "Срабатывает при 0.499 В, -1.5 мВ от порога\nС допусками: от 0.489 до 0.508 В");
}

// The page hands each key's text over as the input holds it and paints back what the field
// holds: a comma typed into a real-number field comes back as the point, the caret after it.
TEST(WebCalculator, ACommaTypedKeyByKeyComesBackAsThePoint) {
  struct Row {
    const char* name;
    const char* field;
    const char* keys;  // typed at the caret, one edit each, after the field's text is selected
    const char* text;
    int caret;
  };
  const Row rows[] = {
      {"Threshold", "uinField3", "1,5", "1.5", 3},
      {"Reference", "vrefField", "4,096", "4.096", 5},
      {"CommaAlone", "rLowerField", ",", ".", 1},
      {"SecondComma", "vrefField", "3,3,", "3.3", 3},
      {"PeakTimeTakesNoComma", "peakTimeField", "5,", "5", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Started s;
    // Starts empty whatever the field holds, as when its selected text is replaced by the first
    // key.
    std::string text;
    int caret = 0;
    for (const char key : std::string(row.keys)) {
      // Puts the key at the caret the field last reported. For "1,5" the field is sent "1", then
      // "1,", which comes back as "1." with the caret at 2, then "1.5". The next key has to build
      // on the corrected text, as it would in the page.
      text.insert(static_cast<std::size_t>(caret), 1, key);
      ASSERT_EQ(s.calc.edit(row.field, text, caret + 1), InputResult::Done);
      // Text and caret are both read back, since a refused key changes both: the second comma of
      // "3,3," leaves "3.3" and the caret at 3.
      text = s.calc.text(row.field);
      caret = s.calc.caret(row.field);
    }
    EXPECT_EQ(text, row.text);
    EXPECT_EQ(caret, row.caret);
  }
}

TEST(WebCalculator, RefusedInputsChangeNothingAndSayWhy) {
  struct Case {
    const char* label;
    std::function<InputResult(Calculator&)> input;
    InputResult expected;
  };
  // A name that does not exist and a control that does not take the input give different results.
  // The combo has six items, numbered 0 to 5, so 6 and -1 are the nearest numbers outside the
  // list.
  const Case cases[] = {
      {"edit of an unknown name", [](Calculator& c) { return c.edit("noSuchField", "1", 1); },
       InputResult::NoSuchControl},
      {"edit of a read-only field", [](Calculator& c) { return c.edit("codeField1", "7", 1); },
       InputResult::NotEditable},
      {"edit of a label", [](Calculator& c) { return c.edit("uinLabel", "x", 1); },
       InputResult::NotEditable},
      {"select on a field", [](Calculator& c) { return c.select("uinField1", 0); },
       InputResult::NotEditable},
      {"select past the last item", [](Calculator& c) { return c.select("filterCombo", 6); },
       InputResult::NoSuchItem},
      {"select before the first item", [](Calculator& c) { return c.select("filterCombo", -1); },
       InputResult::NoSuchItem},
      {"click on a field", [](Calculator& c) { return c.click("vrefField"); },
       InputResult::NotEditable},
      {"click on an unknown name", [](Calculator& c) { return c.click(""); },
       InputResult::NoSuchControl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Started s;
    const std::string dump = s.calc.text("dumpLineField");
    const std::string code = s.calc.text("codeField1");
    EXPECT_EQ(c.input(s.calc), c.expected);
    // Each refusal has a text to show to the user.
    EXPECT_FALSE(ledcalc::web::messageOf(c.expected).empty());
    EXPECT_EQ(s.calc.text("dumpLineField"), dump);
    EXPECT_EQ(s.calc.text("codeField1"), code);
    EXPECT_EQ(s.calc.selected("filterCombo"), 0);
    // A refused input sends no report and opens no message box, so the returned result is the only
    // sign of it.
    EXPECT_TRUE(s.changed.empty());
    EXPECT_TRUE(s.platform.boxes.empty());
  }
}

// The rows carry the code fields' texts and the core's band texts; a warning marks both its LEDs.
TEST(WebCalculator, BandRowsFollowEditsAndMarkTheLedsAWarningNames) {
  Started s;
  // The first threshold is 0.5 V as well, so LEDs 1 and 2 get the same code.
  ASSERT_EQ(s.calc.edit("uinField2", "0.5", 3), InputResult::Done);
  const ledcalc::front::PanelView view = s.calc.panel();
  ASSERT_EQ(view.warnings.size(), 1u);
  EXPECT_EQ(view.warnings[0].line, "same-code 1 2");
  EXPECT_FALSE(view.warnings[0].text.empty());
  EXPECT_EQ(view.rows[0].cells[1], s.calc.text("codeField1"));
  EXPECT_EQ(view.rows[1].cells[1], view.rows[0].cells[1]);
  EXPECT_EQ(view.rows[11].cells[0], "12");
  EXPECT_EQ(view.rows[0].cells[2], "0.499");
  // Rows count from 0 and LEDs from 1, so the LEDs 1 and 2 of the warning are rows 0 and 1.
  for (int i = 0; i < ledcalc::design::kLeds; ++i) EXPECT_EQ(view.rows[i].marked, i < 2) << i;

  // Rupper 10 and Rlower 0: every code 0 and no LED has a band, yet each is lit at any input:
  // warned about and marked.
  ASSERT_EQ(s.calc.edit("rUpperField", "10", 2), InputResult::Done);
  ASSERT_EQ(s.calc.edit("rLowerField", "0", 1), InputResult::Done);
  const ledcalc::front::PanelView zero = s.calc.panel();
  for (const auto& row : zero.rows) {
    EXPECT_EQ(row.cells[1], "0000");
    EXPECT_EQ(row.cells[2], "-");
    EXPECT_EQ(row.cells[4], "-");
    EXPECT_TRUE(row.marked);
  }
  // One warning for each LED and nothing else: although the twelve codes are now equal, no
  // same-code warning is added to those about code 0.
  ASSERT_EQ(zero.warnings.size(), 12u);
  EXPECT_EQ(zero.warnings[11].line, "zero-code 12");
  EXPECT_EQ(zero.warnings[11].text, "Светодиод 12 горит при любом напряжении: его код 0");
}

TEST(WebCalculator, CloseCodesAreWarnedAboutWithinTwiceTheAdcError) {
  using ledcalc::design::Setting;
  using ledcalc::design::Warning;
  // One calculator serves all the rows. This works because each row sets both the ADC error and
  // the sixth threshold, so nothing of the row before remains.
  Started s;
  for (const auto& r : ledcalc::testing::kCloseCodesRows) {
    SCOPED_TRACE(r.name);
    ASSERT_EQ(s.calc.editSetting(Setting::AdcError, r.adcError), std::nullopt);
    ASSERT_EQ(s.calc.edit("uinField6", r.threshold6, static_cast<int>(std::strlen(r.threshold6))),
              InputResult::Done);
    const ledcalc::front::PanelView view = s.calc.panel();
    // Four hexadecimal digits and the terminating zero. LED 5 stays at code 0200, so a distance of
    // 3 would make the sixth code 0203.
    char code[5];
    std::snprintf(code, sizeof code, "%04X", 0x200 + r.distance);
    EXPECT_EQ(view.rows[5].cells[1], code);
    if (r.close) {
      ASSERT_EQ(view.warnings.size(), 1u);
      EXPECT_EQ(view.warnings[0].line, "close 5 6");
      EXPECT_EQ(view.warnings[0].text,
                ledcalc::front::warningText({Warning::Kind::Close, 5, 6, 0, r.distance}));
    } else {
      EXPECT_TRUE(view.warnings.empty());
    }
    // The marked rows 4 and 5 are LEDs 5 and 6, and no row is marked when the codes are far enough
    // apart.
    for (int i = 0; i < ledcalc::design::kLeds; ++i)
      EXPECT_EQ(view.rows[i].marked, r.close && (i == 4 || i == 5)) << i;
  }
}

TEST(WebCalculator, TypedSettingsAreTakenOrRefusedWithTheValueInForce) {
  using ledcalc::design::Setting;
  using ledcalc::design::SettingFault;
  struct Case {
    const char* label;
    Setting setting;
    const char* typed;
    std::optional<SettingFault> fault;
    const char* shown;  // the setting's text afterwards
  };
  // A refused text leaves the value in force, here the default. Zero is allowed for a tolerance
  // but not for the source impedance, which has to be positive. An accepted number is shown in
  // plain form, 1e1 as 10.
  const Case cases[] = {
      {"fraction", Setting::AdcError, "0.25", std::nullopt, "0.25"},
      {"zero", Setting::ResistorTolerance, "0", std::nullopt, "0"},
      {"exponent", Setting::MaxSourceImpedance, "1e1", std::nullopt, "10"},
      {"negative", Setting::VrefTolerance, "-1", SettingFault::Negative, "1"},
      {"zero impedance", Setting::MaxSourceImpedance, "0", SettingFault::NotPositive, "10"},
      {"unfinished", Setting::AdcError, "1e", SettingFault::NoNumber, "1"},
      {"empty", Setting::AdcError, "", SettingFault::NoNumber, "1"},
      {"outside Windows-1251", Setting::AdcError, "\u2603", SettingFault::NoNumber, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Started s;
    EXPECT_EQ(s.calc.editSetting(c.setting, c.typed), c.fault);
    // A setting's enumeration value is also its place in the panel's list and in the typed texts.
    const auto i = static_cast<std::size_t>(c.setting);
    EXPECT_EQ(s.calc.panel().settings[i].text, c.shown);
    ledcalc::front::TypedSettings typed;
    typed[i] = c.typed;
    // Without typed texts the panel shows the values in force; with them it shows what the user
    // typed, even when refused. The setting is copied because the panel it comes from is a
    // temporary.
    const ledcalc::front::PanelSetting shown = s.calc.panel(typed).settings[i];
    EXPECT_EQ(shown.text, c.typed) << "kept as typed";
    EXPECT_EQ(shown.refused, c.fault.has_value());
    // A refused text is explained by the fault and the value still in force: for a Vref tolerance
    // of -1 the tip ends in "действует 1". An accepted one has an empty tip.
    EXPECT_EQ(
        shown.tip,
        c.fault
            ? std::string("Не принято: ") +
                  ledcalc::design::textOf(*c.fault).utf8(ledcalc::text::Language::Russian).data() +
                  "; действует " + c.shown
            : std::string());
  }
}

}  // namespace
