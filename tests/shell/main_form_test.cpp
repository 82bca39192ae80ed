/*
 * Checks the main window's form against a hand-written table of its controls, then its caption,
 * start, teardown and change of language, and the entry function that shows either an information
 * box or the form. Control texts are converted from CP1251 to UTF-8 by contentOf, so they can be
 * compared with plain literals. The tests run on a recording platform, whose lists of boxes,
 * dialogs and files are read back afterwards. A newly built form is at rest; tests that need
 * creation handlers, valid field values or a calculation call start() first, and some then fire
 * the platform's timer by hand.
 */
#include "shell/main_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "elements/cp1251.h"
#include "shell/entry.h"
#include "support/recording_platform.h"

namespace {

using ledcalc::Text;
using ledcalc::Value;
using ledcalc::WorkPoint;
using ledcalc::testing::RecordingPlatform;
using namespace ledcalc::shell;
using FK = FieldControl::Kind;

// One control as the window's layout gives it. content is UTF-8: a label's or button's text, a
// field's text, the picture's resource, a combo's items joined by '|', the memo's text.
struct Expected {
  std::string name;
  ControlKind kind;
  Rect rect;
  FontId font;
  std::string content;
  // Compared for rows of kind Field alone; the defaults let the rows of other controls stop after
  // content.
  FK field = FK::Text;
  bool readOnly = false;
};

// Rows stand in creation order, because the layout test pairs row i with form.controls()[i]. A
// control added to the form needs its row at the same position here, or the rows after it are
// compared with the wrong controls.
std::vector<Expected> windowLayout() {
  using enum ControlKind;
  using enum FontId;
  std::vector<Expected> t;
  const auto field = [&](std::string name, Rect r, std::string text, FK kind, bool ro) {
    t.push_back({std::move(name), Field, r, F1, std::move(text), kind, ro});
  };
  // Leaves field and readOnly at their defaults, which the layout test does not look at for a
  // label.
  const auto label = [&](std::string name, Rect r, std::string text) {
    t.push_back({std::move(name), Label, r, F1, std::move(text)});
  };

  t.push_back({"peakTimeFrame", Frame, {462, 335, 63, 30}, F3, ""});
  t.push_back({"skinPicture", Picture, {5, 5, 485, 325}, F3, "BITMAP0"});
  field("uinField1", {28, 30, 50, 20}, "0.5", FK::Real, false);
  label("uinLabel", {25, 7, 64, 19}, "Uвх, Вольт");
  // Field i takes entry i - 2, so uinField9 starts with "4.25". The step narrows from 0.5 to 0.25
  // after "4", which is why the texts are listed and not computed.
  const char* thresholds[] = {"1", "1.5", "2", "2.5", "3", "3.5", "4", "4.25", "4.5", "4.75", "5"};
  // Tops carry on in steps of 25 from uinField1 at 30: field 2 lies at 55 and field 12 at 305,
  // level with codeField12.
  for (int i = 2; i <= 12; ++i)
    field("uinField" + std::to_string(i), {28, 55 + 25 * (i - 2), 50, 20}, thresholds[i - 2],
          FK::Real, false);
  field("rUpperField", {133, 105, 50, 20}, "0", FK::Real, false);
  field("rLowerField", {133, 205, 50, 20}, "10", FK::Real, false);
  label("kOhmLabelLower", {190, 207, 28, 19}, "кОм");
  label("kOhmLabelUpper", {190, 107, 28, 19}, "кОм");
  label("uadcLabel", {225, 7, 73, 19}, "Uadc, Вольт");
  for (int i = 1; i <= 12; ++i)
    field("codeField" + std::to_string(i), {515, 30 + 25 * (i - 1), 50, 20}, "0", FK::Text, true);
  label("codeLabel", {500, 7, 79, 19}, "Код EEPROM");
  label("vrefLabel", {147, 7, 36, 19}, "Vref,В");
  t.push_back({"vrefFrame", Frame, {132, 25, 63, 30}, F3, ""});
  field("vrefField", {138, 30, 50, 20}, "5", FK::Real, false);
  // The gap is 25 pixels except from 82 to 102 and from 177 to 197, where it is 20, so no single
  // formula gives these tops.
  const int ledTops[] = {32, 57, 82, 102, 127, 152, 177, 197, 222, 247, 272, 297};
  for (int i = 1; i <= 12; ++i) {
    // Two-digit numbers get a wider box that also starts further left: 470 to 488, against 475 to
    // 486 for one digit.
    const bool wide = i >= 10;
    label("ledLabel" + std::to_string(i), {wide ? 470 : 475, ledTops[i - 1], wide ? 18 : 11, 19},
          std::to_string(i));
  }
  t.push_back({"thresholdPlot", Plot, {10, 365, 305, 255}, F3, ""});
  // Twelve lines of "0" parted by CR LF, with no line break after the last one.
  std::string memo = "0";
  for (int i = 0; i < 11; ++i) memo += "\r\n0";
  t.push_back({"sourceMemo", Memo, {350, 400, 220, 220}, F2, memo});
  field("dumpLineField", {10, 650, 560, 20}, "0", FK::Text, true);
  t.push_back({"uadcFrame", Frame, {227, 25, 63, 305}, F3, ""});
  // Created ahead of uadcField1 to uadcField11, so its row comes before their loop. Its top of 305
  // is what the loop's formula would give for i = 12.
  field("uadcField12", {233, 305, 50, 20}, "0", FK::Real, true);
  for (int i = 1; i <= 11; ++i)
    field("uadcField" + std::to_string(i), {233, 30 + 25 * (i - 1), 50, 20}, "0", FK::Real, true);
  // One string covers the whole list, order included, because contentOf joins the items with the
  // same '|'.
  t.push_back({"filterCombo",
               Combo,
               {100, 340, 65, 21},
               F3,
               "12 msec|24 msec|48 msec|0.1 sec|0.2 sec|0.4 sec"});
  label("filterLabel", {27, 342, 68, 19}, "RC-фильтр");
  label("peakTimeLabel", {177, 342, 280, 19}, "Время свечения/убывания пикового индикатора");
  label("msLabel", {527, 342, 32, 19}, "мсек");
  field("peakTimeField", {468, 340, 50, 20}, "500", FK::Integer, false);
  label("dumpLineLabel", {10, 627, 79, 19}, "Код EEPROM");
  t.push_back(
      {"saveHexButton", Button, {300, 680, 270, 20}, F3, "Сохранить HEX код для файла прошивки"});
  label("sourceLabel", {350, 377, 226, 19}, "Исходный код для компилятора Proton");
  t.push_back({"saveSourceButton",
               Button,
               {10, 680, 270, 20},
               F3,
               "Сохранить исходный код для компилятора"});
  return t;
}

// Reduces a control to the string that Expected::content holds. The static casts rely on kind()
// naming the control's real class; if the two disagreed, the cast would be undefined behaviour and
// not just a failed comparison.
std::string contentOf(const Control& c) {
  using ledcalc::utf8FromCp1251;
  switch (c.kind()) {
    case ControlKind::Label:
      return utf8FromCp1251(static_cast<const LabelControl&>(c).text());
    case ControlKind::Field:
      return utf8FromCp1251(static_cast<const FieldControl&>(c).text());
    case ControlKind::Picture:
      return static_cast<const PictureControl&>(c).resource();
    case ControlKind::Combo: {
      std::string joined;
      // The bar is added once something has been joined, so "a" and "b" give "a|b" with none at
      // either end.
      for (const Text& item : static_cast<const ComboControl&>(c).items())
        joined += (joined.empty() ? "" : "|") + utf8FromCp1251(item);
      return joined;
    }
    case ControlKind::Memo:
      return utf8FromCp1251(static_cast<const MemoControl&>(c).text());
    case ControlKind::Button:
      return utf8FromCp1251(static_cast<const ButtonControl&>(c).caption());
    // Neither kind has a text to compare, which matches the empty content in their rows.
    case ControlKind::Frame:
    case ControlKind::Plot:
      return "";
  }
  // The switch has no default, so a compiler that warns about unhandled enumerators can point at a
  // newly added kind. At run time such a kind yields "?", which no row expects.
  return "?";
}

// gtest builds a new fixture for each test, so edits made by one do not reach the next. The form
// is constructed but not started.
class MainFormTest : public ::testing::Test {
 protected:
  // Must stay ahead of form, which is given a reference to it: members are built in declaration
  // order and destroyed in reverse, so the platform outlives the form.
  RecordingPlatform platform;
  MainForm form{platform};
};

TEST_F(MainFormTest, EveryControlInCreationOrderAsLaidOut) {
  const std::vector<Expected> layout = windowLayout();
  const std::span<Control* const> controls = form.controls();
  // Fatal on a mismatch, because the loop below uses the row number to index the controls.
  ASSERT_EQ(controls.size(), layout.size());
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const Expected& e = layout[i];
    const Control& c = *controls[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(c.name(), e.name);
    EXPECT_EQ(c.kind(), e.kind);
    EXPECT_EQ(c.rect().left, e.rect.left);
    EXPECT_EQ(c.rect().top, e.rect.top);
    EXPECT_EQ(c.rect().width, e.rect.width);
    EXPECT_EQ(c.rect().height, e.rect.height);
    EXPECT_EQ(c.font(), e.font);
    EXPECT_EQ(contentOf(c), e.content);
    // The three frames start hidden; the other controls are visible from construction.
    EXPECT_EQ(c.visible(), e.kind != ControlKind::Frame);
    if (e.kind == ControlKind::Field) {
      const auto& f = static_cast<const FieldControl&>(c);
      EXPECT_EQ(f.fieldKind(), e.field);
      EXPECT_EQ(f.readOnly(), e.readOnly);
    }
  }
  // Index 0 is "12 msec", the first of the six items.
  EXPECT_EQ(form.filterCombo().selected(), 0);
}

// Ties an accessor to its control by name and by address, so find() has to return the very object
// the accessor refers to. The numbered accessors count from 1, as the names do.
TEST_F(MainFormTest, AccessorsReachTheNamedControls) {
  struct Row {
    Control& control;
    const char* name;
  };
  const Row rows[] = {
      {form.uinField(1), "uinField1"},         {form.uinField(12), "uinField12"},
      {form.uadcField(1), "uadcField1"},       {form.uadcField(12), "uadcField12"},
      {form.codeField(7), "codeField7"},       {form.rUpperField(), "rUpperField"},
      {form.rLowerField(), "rLowerField"},     {form.vrefField(), "vrefField"},
      {form.peakTimeField(), "peakTimeField"}, {form.dumpLineField(), "dumpLineField"},
      {form.vrefFrame(), "vrefFrame"},         {form.uadcFrame(), "uadcFrame"},
      {form.peakTimeFrame(), "peakTimeFrame"}, {form.filterCombo(), "filterCombo"},
      {form.sourceMemo(), "sourceMemo"},       {form.thresholdPlot(), "thresholdPlot"},
      {form.saveHexButton(), "saveHexButton"}, {form.saveSourceButton(), "saveSourceButton"},
      {form.skinPicture(), "skinPicture"},     {form.label("msLabel"), "msLabel"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.control.name(), row.name);
    EXPECT_EQ(form.find(row.name), &row.control);
  }
  // An unknown name gives a null pointer, whereas label() throws when the name exists but belongs
  // to a control of another kind, here a field.
  EXPECT_EQ(form.find("noSuchControl"), nullptr);
  EXPECT_THROW(form.label("uinField1"), std::logic_error);
}

TEST_F(MainFormTest, WindowCaptionSizesAndIcon) {
  WindowModel& w = form.mainWindow();
  // Without an address the caption keeps its trailing blank. The address is appended right after
  // that blank, as the second form below shows.
  EXPECT_EQ(w.caption(), ledcalc::cp1251("Калькулятор для универсального индикатора "));
  EXPECT_EQ(w.outerSize().width, 605);
  EXPECT_EQ(w.outerSize().height, 750);
  EXPECT_EQ(w.clientSize().width, 589);
  EXPECT_EQ(w.clientSize().height, 711);
  EXPECT_EQ(w.icon(), "ICON0");

  MainForm withAddress(platform, "www.example.org");
  EXPECT_EQ(withAddress.mainWindow().caption(),
            ledcalc::cp1251("Калькулятор для универсального индикатора www.example.org"));
}

// The empty lists show that the constructor by itself opens no box or dialog and writes no file,
// so the tests that count files or boxes can count from zero.
TEST_F(MainFormTest, ConstructionLeavesEverythingAtRest) {
  EXPECT_FALSE(form.runtime().live());
  EXPECT_FALSE(form.runtime().started());
  EXPECT_FALSE(form.mainWindow().shown());
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_TRUE(platform.dialogs.empty());
  EXPECT_TRUE(platform.files.empty());
}

TEST_F(MainFormTest, StartFiresCreationThenShowsOnce) {
  std::vector<std::string> log;
  // Looks at shown() at the moment creation fires, so a wrong order shows in the wording of the
  // entry as well as in its place in the log.
  WorkPoint created{
      [&](Value&) { log.push_back(form.mainWindow().shown() ? "created after show" : "created"); }};
  ledcalc::link(form.runtime(), form.mainWindow().onCreate, created);
  // Both hooks have to be in place before start(), or the events they record could pass unseen.
  form.mainWindow().showRequested = [&] { log.push_back("show"); };

  form.start();
  form.runtime().runStartup();

  // Compared after start() and runStartup() have both run, so a second creation or show from
  // either call would make the log too long.
  EXPECT_EQ(log, (std::vector<std::string>{"created", "show"}));
  EXPECT_TRUE(form.mainWindow().shown());
  EXPECT_TRUE(form.runtime().live());
  EXPECT_TRUE(form.runtime().started());
}

TEST_F(MainFormTest, InitialTextsAreTheFieldsFirstValidTexts) {
  form.start();
  FieldControl& vref = form.vrefField();
  // "5v" is not a real number, so the field goes back to its last valid text. Nothing was typed
  // before, so that is the "5" from the layout.
  vref.edit("5v", 2);
  EXPECT_EQ(vref.text(), "5");
  // The type of the value follows the field's kind: an Integer field gives the integer 500, a Real
  // field the real 4.25.
  EXPECT_EQ(form.peakTimeField().value.fn(), Value::integer(500));
  EXPECT_EQ(form.uinField(9).value.fn(), Value::real(4.25));
}

// The parts die in reverse order of their making and the runtime they report to after them all,
// whatever state the scheme is left in: a formula whose last run failed leaves the runtime's
// count as it dies. A part outliving what it reaches fails here in the sanitizer build.
struct LeftState {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture and get the form and the
  // platform as arguments.
  void (*leave)(MainForm&, RecordingPlatform&);
  std::size_t filesWritten = 0;
};

class MainFormTeardownTest : public ::testing::TestWithParam<LeftState> {};

TEST_P(MainFormTeardownTest, DestroyedCleanly) {
  RecordingPlatform platform;
  // Held by pointer so that reset() destroys the form within the test body while the platform
  // still exists. The files are counted after that, so one written during destruction would count
  // too.
  auto form = std::make_unique<MainForm>(platform);
  GetParam().leave(*form, platform);
  form.reset();
  EXPECT_EQ(platform.files.size(), GetParam().filesWritten);
}

INSTANTIATE_TEST_SUITE_P(
    MainFormTeardown, MainFormTeardownTest,
    ::testing::Values(LeftState{"Built", [](MainForm&, RecordingPlatform&) {}},
                      LeftState{"StartedBeforeTheTick",
                                [](MainForm& f, RecordingPlatform&) { f.start(); }},
                      LeftState{"AfterTheStartTick",
                                [](MainForm& f, RecordingPlatform& p) {
                                  f.start();
                                  // Takes the form past its start tick without waiting for a real
                                  // timer.
                                  p.fireTimer();
                                }},
                      LeftState{"AfterAFailedCalculation",
                                [](MainForm& f, RecordingPlatform& p) {
                                  f.start();
                                  p.fireTimer();
                                  f.rLowerField().edit("0", 1);
                                  // Confirms that 0 in place of the initial 10 did make the
                                  // calculation fail; otherwise this row would tear down an
                                  // ordinary form. A failed ASSERT leaves just the lambda, so the
                                  // form is still destroyed by the test.
                                  ASSERT_TRUE(f.calculationFailed());
                                }},
                      LeftState{"AfterSaving",
                                [](MainForm& f, RecordingPlatform& p) {
                                  f.start();
                                  p.fireTimer();
                                  // Two names for the two saves below, set before the clicks that
                                  // ask for them. They account for the 2 files this row expects.
                                  p.dialogAnswers = {"hex.txt", "source.txt"};
                                  f.saveHexButton().click();
                                  f.saveSourceButton().click();
                                },
                                2}),
    [](const ::testing::TestParamInfo<LeftState>& info) { return std::string(info.param.name); });

// Each form is destroyed at the end of its pass, before the next is built on the same platform, so
// anything a dead form left behind there could disturb a later run.
TEST(MainFormTeardown, ManyRunsOneAfterAnother) {
  RecordingPlatform platform;
  for (int run = 0; run < 25; ++run) {
    MainForm form(platform, "run" + std::to_string(run));
    form.start();
    // A named variable is needed because fn takes its value by non-const reference.
    Value v = Value::real(run);
    form.uadcField(12).setText.fn(v);
  }
}

// ---- Entry
// ----------------------------------------------------------------------------------------

struct EntryRow {
  // Also becomes the last part of the test's name, so it must be unique and hold just letters,
  // digits and underscores.
  const char* name;
  // The program's own name is not included: element 0 is the argument that decides.
  std::vector<std::string> args;
  bool infoBox;
};

class EntryTest : public ::testing::TestWithParam<EntryRow> {};

TEST_P(EntryTest, FirstArgumentDecides) {
  const EntryRow& row = GetParam();
  RecordingPlatform platform;
  int windows = 0;
  // Receives a form that is already live and shown. Counting the calls lets the information-box
  // rows prove that no form was handed over.
  const int status = runEntry(row.args, platform, [&](MainForm& form) {
    ++windows;
    EXPECT_TRUE(form.runtime().live());
    EXPECT_TRUE(form.mainWindow().shown());
  });
  EXPECT_EQ(status, 0);
  if (row.infoBox) {
    EXPECT_EQ(windows, 0);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].caption, "Tessarn Info");
    EXPECT_EQ(platform.boxes[0].text, ledcalc::cp1251("Сделано в Tessarn."));
  } else {
    EXPECT_EQ(windows, 1);
    EXPECT_TRUE(platform.boxes.empty());
  }
}

// The switch has to be the whole first argument, in lower case: "/ih2", "/IH" and " /ih" open the
// window, and so does "/ih" in second place. Arguments after a matching first one change nothing.
INSTANTIATE_TEST_SUITE_P(MainFormEntry, EntryTest,
                         ::testing::Values(EntryRow{"Exact", {"/ih"}, true},
                                           EntryRow{"FollowedByMore", {"/ih", "extra", "/x"}, true},
                                           EntryRow{"NoArgument", {}, false},
                                           EntryRow{"EmptyArgument", {""}, false},
                                           EntryRow{"UpperCase", {"/IH"}, false},
                                           EntryRow{"LongerArgument", {"/ih2"}, false},
                                           EntryRow{"OtherSwitchCharacter", {"-ih"}, false},
                                           EntryRow{"NoSwitchCharacter", {"ih"}, false},
                                           EntryRow{"LeadingBlank", {" /ih"}, false},
                                           EntryRow{"SecondArgument", {"x", "/ih"}, false}),
                         [](const ::testing::TestParamInfo<EntryRow>& info) {
                           return std::string(info.param.name);
                         });

// Choosing English re-labels the captions the table names and the window's caption, keeps the
// address and every other text (numbers, resources, the filter's items); Russian again gives the
// start-up texts byte for byte.
TEST(MainFormRelabel, CaptionsFollowTheLanguageAndComeBackByteForByte) {
  using ledcalc::text::Language;
  RecordingPlatform platform;
  MainForm form(platform, "example.org");
  std::vector<std::string> russian;
  // Taken before any language is chosen, so the return to Russian is measured against the start-up
  // texts and not against relabelled ones.
  for (const Control* c : form.controls()) russian.push_back(contentOf(*c));
  const Text russianCaption = form.mainWindow().caption();

  int changes = 0;
  // Counts the button's view changes; relabel() must report its new caption exactly once.
  form.at(control::saveHexButton).viewChanged = [&] { ++changes; };
  ledcalc::text::setLanguage(Language::English);
  form.relabel();
  struct Row {
    const char* name;
    const char* english;
  };
  // The last three rows hold texts that must survive the change: a number label, the filter's
  // items and a field's value.
  const Row english[] = {
      {"uinLabel", "Uin, V"},
      {"kOhmLabelUpper", "kOhm"},
      {"uadcLabel", "Uadc, V"},
      {"codeLabel", "EEPROM code"},
      {"dumpLineLabel", "EEPROM code"},
      {"vrefLabel", "Vref,V"},
      {"filterLabel", "RC filter"},
      {"msLabel", "ms"},
      {"sourceLabel", "Source code for the Proton compiler"},
      {"saveHexButton", "Save HEX code for the firmware file"},
      {"saveSourceButton", "Save source code for the compiler"},
      {"ledLabel10", "10"},
      {"filterCombo", "12 msec|24 msec|48 msec|0.1 sec|0.2 sec|0.4 sec"},
      {"vrefField", "5"},
  };
  for (const Row& row : english)
    EXPECT_EQ(contentOf(*form.find(row.name)), row.english) << row.name;
  // Read before the return to Russian, which changes this button's caption again.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(ledcalc::utf8FromCp1251(form.mainWindow().caption()),
            "Calculator for the universal indicator example.org");

  // The language is set outside any form, so this also restores it for tests that run later. The
  // checks above are EXPECTs, so a failed one still lets the test get here.
  ledcalc::text::setLanguage(Language::Russian);
  form.relabel();
  for (std::size_t i = 0; i < russian.size(); ++i)
    EXPECT_EQ(contentOf(*form.controls()[i]), russian[i]) << form.controls()[i]->name();
  EXPECT_EQ(form.mainWindow().caption(), russianCaption);
}

TEST(EntryCaption, WebAddressEndsTheCaption) {
  RecordingPlatform platform;
  Text caption;
  // The caption is copied out within the callback, where the form is at hand, and compared once
  // runEntry has returned.
  runEntry(
      {}, platform, [&](MainForm& form) { caption = form.mainWindow().caption(); }, "example.org");
  EXPECT_EQ(caption, ledcalc::cp1251("Калькулятор для универсального индикатора example.org"));
}

}  // namespace
