// The whole main scheme without a display: start-up, recalculations, frames, the EEPROM chain, the
// source text and saving, driven as a user drives the window.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "elements/cp1251.h"
#include "shell/configuration.h"
#include "shell/design_edits.h"
#include "shell/main_form.h"
#include "support/defaults.h"
#include "support/recording_platform.h"
#include "support/started_form.h"

namespace ledcalc::shell {
namespace {

using testing::RecordingPlatform;

// These tables are bound by reference from the shared test support, so the tests here compare with
// the same default codes as other tests that use it.
const auto& kDefaultCodes = testing::kDefaultCodeTexts;
// The default Uadc column shows the default thresholds (the default divider passes them on).
const auto& kDefaultThresholds = testing::kDefaultThresholdTexts;
const auto& kDefaultDump = testing::kDefaultDumpLine;
const auto& kDefaultSource = testing::kDefaultSourceLines;
using testing::defaultHexLines;

// The constructor starts the form but does not fire the timer, so a test sees the state before any
// calculation until it calls startTick(). Tests that count recalculations after start-up reset
// recalcs themselves, because the start tick adds three.
class MainScheme : public ::testing::Test {
 protected:
  MainScheme() {
    // Linked before start(), so the runs of the start-up tick are counted too.
    link(form.runtime(), form.recalcHub().out[4], counter);
    form.start();
  }
  void startTick() { platform.fireTimer(); }
  // One edit by a user: the field's whole text replaced, caret at the end.
  void type(FieldControl& f, const std::string& text) {
    // The source literals are converted because the form's texts are in code page 1251, as the
    // expected captions further down show.
    f.edit(cp1251(text), static_cast<int>(text.size()));
  }
  // Reads a whole column through a pointer to the accessor, so one helper serves both uadcField
  // and codeField. The accessors number LEDs from 1, so element 0 of the result is LED 1.
  std::vector<std::string> texts(FieldControl& (MainForm::*field)(int)) {
    std::vector<std::string> v;
    for (int i = 1; i <= 12; ++i) v.push_back((form.*field)(i).text());
    return v;
  }
  std::vector<std::string> memoLines() { return MemoControl::linesOf(form.sourceMemo().text()); }
  bool anyFrame() {
    return form.vrefFrame().visible() || form.uadcFrame().visible() ||
           form.peakTimeFrame().visible();
  }

  // Declared before form, which is constructed with it; members are initialised in declaration
  // order.
  RecordingPlatform platform;
  MainForm form{platform};
  int recalcs = 0;
  // Counts a run when the signal reaches the hub's out[4]. A run that stops on a formula error
  // never gets there and leaves recalcs unchanged, which the divider tests rely on.
  WorkPoint counter{[this](Value&) { ++recalcs; }};
};

TEST_F(MainScheme, NothingIsCalculatedBeforeTheStartTick) {
  EXPECT_EQ(platform.timerInterval, 1000);
  EXPECT_EQ(recalcs, 0);
  EXPECT_EQ(texts(&MainForm::uadcField), std::vector<std::string>(12, "0"));
  EXPECT_TRUE(form.hexLines().lines().empty());
  EXPECT_EQ(form.dumpLineField().text(), "0");
}

TEST_F(MainScheme, StartTickRunsThreeRecalculationsEndingWithTheDefaults) {
  startTick();
  EXPECT_EQ(recalcs, 3);
  EXPECT_EQ(texts(&MainForm::uadcField), kDefaultThresholds);
  EXPECT_EQ(texts(&MainForm::codeField), kDefaultCodes);
  EXPECT_EQ(form.dumpLineField().text(), kDefaultDump);
  EXPECT_EQ(form.hexLines().lines(), defaultHexLines());
  EXPECT_EQ(memoLines(), kDefaultSource);
  EXPECT_FALSE(anyFrame());
  EXPECT_TRUE(platform.boxes.empty());
  // The plot holds (0, 0) and the twelve codes, in both series.
  const auto& pts = form.thresholdPlot().plotPoints.points();
  ASSERT_EQ(pts.size(), 13u);
  EXPECT_EQ(pts[0].x, 0.0);
  EXPECT_EQ(pts[0].y, 0.0);
  EXPECT_EQ(pts[12].x, 12.0);
  // LED 12 is 5 V by default, and with Vref at 5 V its code is 5 * 1023 / 5 = 1023.
  EXPECT_EQ(pts[12].y, 1023.0);
  EXPECT_EQ(form.thresholdPlot().plotLine.points().size(), 13u);
  // A second tick never comes.
  startTick();
  EXPECT_EQ(recalcs, 3);
}

// One edit and the number of recalculations it must cause. The name becomes part of the test's
// name, so it has to be unique and made of letters and digits.
struct EditRow {
  const char* name;
  const char* field;
  const char* text;
  int recalcs;
};

class OneRecalculationPerChange : public MainScheme,
                                  public ::testing::WithParamInterface<EditRow> {};

TEST_P(OneRecalculationPerChange, Counts) {
  startTick();
  // Drops the three runs of the start-up tick, leaving those caused by the edit.
  recalcs = 0;
  const EditRow& row = GetParam();
  // The cast is unchecked, so a row's field must be the name of an existing FieldControl.
  type(*static_cast<FieldControl*>(form.find(row.field)), row.text);
  EXPECT_EQ(recalcs, row.recalcs);
  EXPECT_TRUE(platform.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(MainSchemeEdits, OneRecalculationPerChange,
                         ::testing::Values(EditRow{"Threshold", "uinField3", "1.6", 1},
                                           EditRow{"SameNumberOtherText", "uinField3", "1.50", 1},
                                           EditRow{"UpperResistor", "rUpperField", "1", 1},
                                           EditRow{"LowerResistor", "rLowerField", "20", 1},
                                           EditRow{"AcceptedVref", "vrefField", "4", 1},
                                           EditRow{"PeakTime", "peakTimeField", "600", 1},
                                           EditRow{"DecimalComma", "uinField3", "1,6", 1},
                                           EditRow{"TwoCommasPutBack", "uinField3", "1,5,2", 0},
                                           EditRow{"IncompleteExponent", "uinField3", "5e", 0},
                                           EditRow{"LoneSign", "rUpperField", "-", 0},
                                           EditRow{"EmptiedField", "uinField3", "", 0},
                                           EditRow{"RefusedVref", "vrefField", "6", 0},
                                           EditRow{"RefusedPeakTime", "peakTimeField", "3066", 0},
                                           EditRow{"HexPeakTime", "peakTimeField", "$1F4", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainScheme, FilterSelectionRunsOneRecalculationAndChangesTheByte) {
  startTick();
  recalcs = 0;
  form.filterCombo().select(5);
  EXPECT_EQ(recalcs, 1);
  // Twelve codes of four digits and two spaces take 72 characters and the four 00 bytes another
  // 16, so the filter byte starts at 88 and the peak time byte at 92. Item 5 sets bit 5, which is
  // 20 in hexadecimal.
  EXPECT_EQ(form.dumpLineField().text().substr(88), "20  2A");
  // The changed byte also changes the record's checksum: the bytes before it sum to 2CA in
  // hexadecimal, and 36 brings the low byte to 0.
  EXPECT_EQ(form.hexLines().lines(),
            defaultHexLines(":10423000000000000000000020002A00FF00FF0036"));
  EXPECT_EQ(memoLines().back(), "$00,$00,$00,$00,$20,$2A");
}

// The divider passes on Uin * Rlower / (Rupper + Rlower). With 1 over the default 10, LED 1 gets
// 0.5 * 10 / 11 = 0.4545..., shown with 15 digits, and its code is 0.4545... * 1023 / 5 = 93, or
// 5D. With 10 over 10, LED 9 gets 4.25 / 2 = 2.125.
TEST_F(MainScheme, DividerResultsAreShownAndReadBack) {
  startTick();
  type(form.rUpperField(), "1");
  EXPECT_EQ(form.uadcField(1).text(), "0.454545454545455");
  EXPECT_EQ(form.uadcField(2).text(), "0.909090909090909");
  EXPECT_EQ(form.codeField(1).text(), "005D");
  type(form.rUpperField(), "10");
  EXPECT_EQ(form.uadcField(9).text(), "2.125");
}

// The twelve divider formulas fail alike: one box for the edit.
TEST_F(MainScheme, ResistorsSummingToZeroShowOneBoxAndChangeNothing) {
  startTick();
  type(form.rLowerField(), "0");
  type(form.rUpperField(), "5");
  // The lower 0 was typed while the upper resistor was still 0, which already failed and showed a
  // box. Forgetting it leaves the edit to -5, where 5 + (-5) = 0, as the one under test.
  platform.boxes.clear();
  recalcs = 0;
  type(form.rLowerField(), "-5");
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].caption, "String-Debug");
  EXPECT_EQ(
      platform.boxes[0].text,
      cp1251("Ошибка вычисления в элементе MathParser\r\nОбнаружена в строке:позиции - 1:22"));
  // The failed divider stops the chain before it reaches the counter.
  EXPECT_EQ(recalcs, 0);
}

TEST_F(MainScheme, BothResistorsZeroLeaveTheUadcColumnUnchanged) {
  startTick();
  type(form.rUpperField(), "0");  // already 0: an edit that changes nothing
  const auto before = texts(&MainForm::uadcField);
  recalcs = 0;
  type(form.rLowerField(), "0");
  EXPECT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(texts(&MainForm::uadcField), before);
  EXPECT_EQ(recalcs, 0);
}

// With both resistors at 0 every divider formula fails with the same text: each action of the user
// shows it once, however many formulas and runs it makes, and the next action shows it again.
TEST(CalculationErrorBoxes, EachDistinctTextOncePerAction) {
  using Form = MainForm;
  // One user action and the boxes it may show. An empty before means the action starts from the
  // defaults.
  struct Row {
    const char* name;
    std::function<void(Form&)> before;  // after the start-up calculation, boxes then forgotten
    std::function<void(Form&)> action;
    std::size_t boxes;
  };
  const auto bothZero = [](Form& f) { testing::typeInto(f.rLowerField(), "0"); };
  // Replaces the whole text in a single edit, unlike typeInto, which makes one edit per key. The
  // lambda keeps the pointer, so the text must outlive it, as a literal does.
  const auto typed = [](const char* text) {
    return [text](Form& f) { f.uinField(3).edit(text, static_cast<int>(std::strlen(text))); };
  };
  // The count follows actions, not formulas or runs. Typing 1.25 is four edits (1, 1., 1.2, 1.25),
  // hence four boxes, while a configuration or a dialog's twelve thresholds count as one action.
  // Choosing a filter or clicking save shows no box, although the divider error still stands.
  const Row rows[] = {
      {"an edit", nullptr, bothZero, 1},
      {"another edit after it", bothZero, typed("1.6"), 1},
      {"an edit typed key by key, one box a key", bothZero,
       [](Form& f) { testing::typeInto(f.uinField(3), "1.25"); }, 4},
      {"a choice from the list", bothZero, [](Form& f) { f.filterCombo().select(3); }, 0},
      {"a configuration applied, two thresholds in it", bothZero,
       [](Form& f) {
         // Starting from the captured state keeps both resistors at 0, so applying it meets the
         // same divider failure.
         Configuration c = captureConfiguration(f);
         c.texts[2] = "1.6";
         c.texts[3] = "2.1";
         applyConfiguration(f, c);
       },
       1},
      {"a dialog's twelve thresholds", bothZero,
       [](Form& f) {
         std::array<std::string, 12> texts;
         for (int i = 0; i < 12; ++i) texts[i] = std::to_string(i + 1);
         applyThresholds(f, texts);
       },
       1},
      {"a dialog's divider", nullptr,
       [](Form& f) {
         // Both resistors become 0 through the dialog itself, so this row needs no preparation.
         applyDivider(f, design::DividerChoice{0, 0});
       },
       1},
      {"a save click", bothZero, [](Form& f) { f.saveHexButton().click(); }, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh form for each row, so that no text or remembered error carries over from the row
    // before.
    testing::StartedForm s;
    if (row.before) row.before(s.form);
    // Forgets the box that the preparation itself showed.
    s.platform.boxes.clear();
    row.action(s.form);
    ASSERT_EQ(s.platform.boxes.size(), row.boxes);
    for (const auto& box : s.platform.boxes) EXPECT_EQ(box.caption, "String-Debug");
  }
}

// The start-up calculation runs three times: one action, one box.
TEST(CalculationErrorBoxes, TheStartUpCalculationShowsEachOnce) {
  // Built by hand rather than with StartedForm, because the resistor has to be changed before
  // start().
  RecordingPlatform platform;
  MainForm form(platform);
  form.rLowerField().edit("0", 1);  // before the scheme is live: the text only
  form.start();
  platform.fireTimer();
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].caption, "String-Debug");
}

TEST_F(MainScheme, RefusedVrefKeepsResultsThenAnAcceptedOneRecomputes) {
  startTick();
  type(form.vrefField(), "6");
  EXPECT_TRUE(form.vrefFrame().visible());
  // A refused Vref is not used: the codes still belong to 5 V.
  EXPECT_EQ(texts(&MainForm::codeField), kDefaultCodes);
  type(form.vrefField(), "4");
  EXPECT_FALSE(form.vrefFrame().visible());
  EXPECT_TRUE(form.uadcFrame().visible());      // 4.25 .. 5 V exceed 4 V
  EXPECT_EQ(form.codeField(9).text(), "043F");  // 4.25 V at 4 V gives 1087
  // 5 V at 4 V gives 1278.75, rounded to 1279, or 4FF; codes above 1023 are shown as they are.
  EXPECT_EQ(form.codeField(12).text(), "04FF");
}

TEST_F(MainScheme, VrefSequenceKeepsTheLastAcceptedValue) {
  startTick();
  type(form.vrefField(), "3.3");
  const auto at33 = texts(&MainForm::codeField);
  EXPECT_EQ(at33[0], "009B");  // 0.5 * 1023 / 3.3 = 155
  type(form.vrefField(), "7");
  EXPECT_TRUE(form.vrefFrame().visible());
  // Compared with the codes at 3.3 V, not the defaults: a refusal keeps the last accepted Vref and
  // does not fall back to the initial one.
  EXPECT_EQ(texts(&MainForm::codeField), at33);
  type(form.vrefField(), "4");
  EXPECT_FALSE(form.vrefFrame().visible());
  // 127.875 rounds to 128, or 80 in hexadecimal.
  EXPECT_EQ(form.codeField(1).text(), "0080");  // 0.5 * 1023 / 4 = 127.875
}

TEST_F(MainScheme, VrefTieRoundsToEven) {
  startTick();
  type(form.vrefField(), "2");
  type(form.uinField(6), "3");                  // unchanged text: nothing happens
  // The tie goes to the even 1534, or 5FE; rounding halves up would give 05FF.
  EXPECT_EQ(form.codeField(6).text(), "05FE");  // 3 * 1023 / 2 = 1534.5
}

// The text typed as peak time, the byte expected from it and whether the red frame shows.
struct PeakRow {
  const char* name;
  const char* text;
  const char* byte;
  bool frame;
};

class PeakTime : public MainScheme, public ::testing::WithParamInterface<PeakRow> {};

TEST_P(PeakTime, ByteAndFrame) {
  startTick();
  const PeakRow& row = GetParam();
  type(form.peakTimeField(), row.text);
  EXPECT_EQ(form.dumpLineField().text().substr(92), row.byte);
  EXPECT_EQ(form.peakTimeFrame().visible(), row.frame);
  // In the last source line the four "$00," take 16 characters and the filter byte with its comma
  // 4 more, so after the $ the peak time digits start at 21. They must match the dump.
  EXPECT_EQ(memoLines().back().substr(21), row.byte);
}

INSTANTIATE_TEST_SUITE_P(MainSchemePeakTimes, PeakTime,
                         ::testing::Values(PeakRow{"Tie30", "30", "02", false},
                                           PeakRow{"Tie18", "18", "02", false},
                                           PeakRow{"Tie6", "6", "00", false},
                                           PeakRow{"Max3060", "3060", "FF", false},
                                           PeakRow{"Max3065", "3065", "FF", false},
                                           PeakRow{"Refused3066", "3066", "2A", true},
                                           PeakRow{"RefusedNegative", "-500", "2A", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainScheme, RefusedPeakTimeThenAcceptedHidesTheFrame) {
  startTick();
  type(form.peakTimeField(), "4000");
  EXPECT_TRUE(form.peakTimeFrame().visible());
  type(form.peakTimeField(), "120");
  EXPECT_FALSE(form.peakTimeFrame().visible());
  // 120 / 12 = 10, or 0A.
  EXPECT_EQ(form.dumpLineField().text().substr(92), "0A");
}

// At 5 V, -1 gives about -205 and 1000 gives 204600. The code is clamped to 0 and FFFF instead of
// wrapping, and dump, HEX and source carry the clamped value.
TEST_F(MainScheme, CodesOutsideTheSixteenBitWordAreLimitedAndFlagged) {
  startTick();
  type(form.uinField(1), "-1");
  EXPECT_EQ(form.codeField(1).text(), "0000");
  EXPECT_TRUE(form.uadcFrame().visible());
  EXPECT_EQ(form.dumpLineField().text().substr(0, 4), "0000");
  type(form.uinField(1), "1000");
  EXPECT_EQ(form.codeField(1).text(), "FFFF");
  // Each data byte is followed by 00 in the records, so the code FFFF appears as FF00FF00 after
  // the nine characters of the record header.
  EXPECT_EQ(form.hexLines().lines()[1].substr(0, 17), ":10420000FF00FF00");
  EXPECT_EQ(memoLines()[0].substr(0, 7), "$FF,$FF");
}

TEST_F(MainScheme, UserEditsOfTheMemoLastUntilTheNextRecalculation) {
  startTick();
  form.sourceMemo().edit(cp1251("my own notes"));
  EXPECT_EQ(form.sourceMemo().text(), "my own notes");
  type(form.uinField(1), "0.6");
  EXPECT_EQ(memoLines().size(), 13u);
  // 0.6 * 1023 / 5 = 122.76 rounds to 123, or 7B. The two percentages are relative to the span
  // from first to last threshold (0) and to the last threshold (0.6 / 5 = 12).
  EXPECT_EQ(memoLines()[0], "$00,$7B,_   ; 0.6v, 0%, 12%");
}

// The span percentages divide by last minus first, here 5 - 5 = 0, so no source text is produced.
// The plot does not depend on them and still gets its 13 points.
TEST_F(MainScheme, FirstThresholdEqualToTheLastLeavesTheMemoEmpty) {
  startTick();
  type(form.uinField(1), "5");
  EXPECT_EQ(form.sourceMemo().text(), "");
  EXPECT_EQ(form.thresholdPlot().plotPoints.points().size(), 13u);
}

TEST_F(MainScheme, SavesWriteTheSixHexLinesAndTheMemo) {
  startTick();
  // Answers are used up in order, so the HEX save takes the first path and the source save the
  // second.
  platform.dialogAnswers = {std::string("/out/config.txt"), std::string("/out/source.txt")};
  form.saveHexButton().click();
  form.saveSourceButton().click();
  ASSERT_EQ(platform.dialogs.size(), 2u);
  EXPECT_EQ(platform.dialogs[0].fileName, "Config_EEPROM_Kestrano.txt");
  EXPECT_EQ(platform.dialogs[1].fileName, "Source_code_Kestrano.txt");
  EXPECT_EQ(platform.dialogs[0].title, cp1251("Сохранение конфигурации"));
  EXPECT_EQ(platform.dialogs[0].initialDir, ".");
  std::string hex;
  // The last line ends with CR LF as well.
  for (const auto& l : defaultHexLines()) hex += l + "\r\n";
  EXPECT_EQ(platform.files["/out/config.txt"], hex);
  std::string source;
  for (const auto& l : kDefaultSource) source += l + "\r\n";
  EXPECT_EQ(platform.files["/out/source.txt"], source);
}

// While a frame is red, a calculation error stands or a field holds an unfinished entry, a save
// button asks the firmware write's question before its dialog, and No saves nothing; a clean
// configuration goes straight to the dialog, as ever.
TEST(MainSchemeSaving, SaveButtonsAskFirstWhileAWarningStands) {
  struct Row {
    const char* name;
    FieldControl* (*field)(MainForm&);  // typed into key by key; none: the defaults
    const char* text;
    const char* reasons;  // none: no question
  };
  // Keys are typed one by one, so 3070 passes through the accepted 3, 30 and 307 before the
  // refusal: 3070 / 12 = 255.8 rounds to 256.
  const Row rows[] = {
      {"clean", nullptr, nullptr, nullptr},
      {"peak time beyond its range", [](MainForm& f) { return &f.peakTimeField(); }, "3070",
       "время пика не принято"},
      {"Vref refused", [](MainForm& f) { return &f.vrefField(); }, "6",
       "опорное напряжение не принято"},
      {"unfinished threshold", [](MainForm& f) { return &f.uinField(3); }, "-",
       "поле «Uвх, Вольт» светодиода 3 не содержит числа («-»)"},
  };
  struct Button {
    ButtonControl& (MainForm::*control)();
    const char* what;
  };
  const Button buttons[] = {{&MainForm::saveHexButton, "HEX код"},
                            {&MainForm::saveSourceButton, "исходный код"}};
  for (const auto& row : rows) {
    for (const auto& button : buttons) {
      // The clean row runs with both answers too; as no question is asked, No must not prevent its
      // save.
      for (const bool yes : {true, false}) {
        SCOPED_TRACE(std::string(row.name) + ", " + button.what + (yes ? ", yes" : ", no"));
        testing::StartedForm s;
        if (row.field != nullptr) testing::typeInto(*row.field(s.form), row.text);
        s.platform.yes = yes;
        s.platform.dialogAnswers = {std::string("/out/file.txt")};
        (s.form.*button.control)().click();
        if (row.reasons == nullptr) {
          EXPECT_TRUE(s.platform.questions.empty());
        } else {
          ASSERT_EQ(s.platform.questions.size(), 1u);
          EXPECT_EQ(s.platform.questions[0].caption, cp1251("Сохранение конфигурации"));
          EXPECT_EQ(s.platform.questions[0].text,
                    cp1251(std::string("Конфигурация с предупреждением: ") + row.reasons +
                           ".\nВсё равно сохранить " + button.what + "?"));
        }
        // Answering No ends the save before the file dialog opens, so both the dialog and the file
        // are missing.
        const bool saved = row.reasons == nullptr || yes;
        EXPECT_EQ(s.platform.dialogs.size(), saved ? 1u : 0u);
        EXPECT_EQ(s.platform.files.count("/out/file.txt"), saved ? 1u : 0u);
      }
    }
  }
}

// Without the start tick the list of HEX lines is still empty, so there is no text to save.
TEST_F(MainScheme, HexSavedBeforeTheFirstCalculationIsEmpty) {
  platform.dialogAnswers = {std::string("/out/early.txt")};
  form.saveHexButton().click();
  EXPECT_EQ(platform.files["/out/early.txt"], "");
}

TEST_F(MainScheme, CancelledDialogWritesNothing) {
  startTick();
  form.saveHexButton().click();  // no answer scripted: cancel
  EXPECT_TRUE(platform.files.empty());
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(MainScheme, FailedWriteIsReportedWithTheFileName) {
  startTick();
  platform.failWritesWith = "disk full";
  platform.dialogAnswers = {std::string("/out/config.txt")};
  form.saveHexButton().click();
  ASSERT_EQ(platform.boxes.size(), 1u);
  // Looks for the path and the cause separately, leaving the wording around them free.
  EXPECT_NE(platform.boxes[0].text.find("/out/config.txt"), std::string::npos);
  EXPECT_NE(platform.boxes[0].text.find("disk full"), std::string::npos);
}

}  // namespace
}  // namespace ledcalc::shell
