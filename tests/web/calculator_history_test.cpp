// The page's calculator as the window's frame keeps it: whole edits undone and redone, a focused
// field's own typing first; the open configuration file, the title with its name and "*", and
// the question before unsaved changes are replaced, which a link asks too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front/design_dialogs.h"
#include "front/title.h"
#include "support/recording_platform.h"
#include "web/calculator.h"
#include "web/menu.h"

namespace {

using ledcalc::web::Calculator;

// Drives the calculator through its edits, undo, redo, files and links, and compares the resulting
// texts, titles and questions with those expected. Started brings a calculator to its resting
// state: start, then the timer the platform holds, then keepDefaults, after which there is nothing
// to undo. Tests type through it key by key and read the results back by control name. Expected
// values often come from a second Started that made just the edits meant to remain, so the two
// must begin alike.
struct Started {
  ledcalc::testing::RecordingPlatform platform;
  Calculator calc{platform, nullptr};
  Started() {
    calc.start();
    platform.fireTimer();
    calc.keepDefaults();
  }
  // Key by key, as the page reports each keystroke.
  void type(const std::string& field, const std::string& text) {
    // "0.75" arrives as four edits, "0", "0.", "0.7" and "0.75", each with the caret at its end.
    // The text is cut by bytes, so it has to be ASCII; an empty text makes no edit at all.
    for (std::size_t n = 1; n <= text.size(); ++n) calc.edit(field, text.substr(0, n), n);
  }
  // Joins the dump line and the twelve codes into one string, so that a single comparison covers
  // them and a failure prints them together.
  std::string outputs() {
    std::string out = calc.text("dumpLineField");
    for (int led = 1; led <= 12; ++led) out += " " + calc.text("codeField" + std::to_string(led));
    return out;
  }
};

// One step of a sequence: typing into a field, a threshold rule applied as the dialog does, or
// the undo and redo keys with a field focused ("" for none).
struct Act {
  enum Kind { Type, Fill, Undo, Redo } kind;
  // For Undo and Redo this is the focused field, not a field to change; Fill reads neither this
  // nor the text.
  std::string field;
  std::string text;
};

// Each sequence ends with the fields, and every output, of the edits it leaves standing.
TEST(PageHistory, UndoAndRedoLeaveTheOutputsOfTheEditsStanding) {
  struct Case {
    const char* label;
    std::vector<Act> acts;
    std::vector<Act> standing;  // the same result made by edits alone
  };
  const Act fill{Act::Fill, "", ""};
  // An empty standing list means the defaults. In the row that undoes twice with uinField4
  // focused, the first undo takes back that field's own 2.2; the field then has no typing left, so
  // the second takes back the whole edit of uinField3 and nothing stands.
  const Case cases[] = {
      {"a number typed key by key is one edit",
       {{Act::Type, "uinField1", "0.75"}, {Act::Undo, "", ""}},
       {}},
      {"redo types it again",
       {{Act::Type, "uinField1", "0.75"}, {Act::Undo, "", ""}, {Act::Redo, "", ""}},
       {{Act::Type, "uinField1", "0.75"}}},
      {"a threshold rule is one edit",
       {{Act::Type, "vrefField", "4.5"}, fill, {Act::Undo, "", ""}},
       {{Act::Type, "vrefField", "4.5"}}},
      {"a refused Vref comes back with the codes of the one in force",
       {{Act::Type, "vrefField", "7"}, {Act::Type, "uinField1", "0.7"}, {Act::Undo, "", ""}},
       {{Act::Type, "vrefField", "7"}}},
      {"a focused field undoes its own typing first",
       {{Act::Type, "uinField3", "1.6"},
        {Act::Type, "uinField4", "2.2"},
        {Act::Undo, "uinField4", ""}},
       {{Act::Type, "uinField3", "1.6"}}},
      {"then the whole edit before it",
       {{Act::Type, "uinField3", "1.6"},
        {Act::Type, "uinField4", "2.2"},
        {Act::Undo, "uinField4", ""},
        {Act::Undo, "uinField4", ""}},
       {}},
      {"the focused field redoes its own typing",
       {{Act::Type, "uinField3", "1.6"},
        {Act::Type, "uinField4", "2.2"},
        {Act::Undo, "uinField4", ""},
        {Act::Redo, "uinField4", ""}},
       {{Act::Type, "uinField3", "1.6"}, {Act::Type, "uinField4", "2.2"}}},
      {"after a whole edit is undone, redo brings that edit back first",
       {{Act::Type, "uinField3", "1.6"},
        {Act::Type, "uinField4", "2.2"},
        {Act::Undo, "uinField4", ""},
        {Act::Undo, "uinField4", ""},
        {Act::Redo, "uinField4", ""}},
       {{Act::Type, "uinField3", "1.6"}}},
      {"a field changed by an undo holds no typing of its own",
       {{Act::Type, "uinField3", "1.6"},
        {Act::Type, "uinField4", "2.2"},
        {Act::Undo, "", ""},
        {Act::Undo, "uinField4", ""}},
       {}},
      {"a field without typing of its own leaves the keys to the whole edits",
       {{Act::Type, "uinField3", "1.6"}, {Act::Undo, "uinField4", ""}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // One calculator goes through the acts, the other only types what should stand. Both are new
    // for each case, so no history carries over.
    Started s, expected;
    for (const Act& a : c.acts) {
      switch (a.kind) {
        case Act::Type:
          s.type(a.field, a.text);
          break;
        case Act::Fill: {
          // Held until the closing brace of this case, so that the threshold changes applyFill
          // makes count as one step. Without it the single undo in the threshold rule row could
          // not be relied on to take back the whole fill.
          const auto step = s.calc.oneStep();
          // False means the rule was applied.
          ASSERT_FALSE(ledcalc::front::applyFill(s.calc.form(), ledcalc::design::SeriesRule::Linear,
                                                 "1", "4.4"));
          break;
        }
        case Act::Undo:
          // The result tells whether anything was undone, so a key press that did nothing fails
          // here and not just in the final comparison.
          EXPECT_TRUE(s.calc.undo(a.field));
          break;
        case Act::Redo:
          EXPECT_TRUE(s.calc.redo(a.field));
          break;
      }
    }
    for (const Act& a : c.standing) expected.type(a.field, a.text);
    // No case types into uinField12, so a difference there points to a fill that was not fully
    // undone.
    for (const char* field : {"uinField1", "uinField3", "uinField4", "vrefField", "uinField12"})
      EXPECT_EQ(s.calc.text(field), expected.calc.text(field)) << field;
    // Field texts alone are not enough: a refused Vref of 7 stays in its field while the codes
    // follow the value in force, and only the outputs show which one that is.
    EXPECT_EQ(s.outputs(), expected.outputs());
  }
}

// Starting up must leave no step behind, and undo and redo answer false when there is nothing for
// them. After an edit there is something to undo but still nothing to redo, whether or not the
// field typed into has the focus.
TEST(PageHistory, NothingToUndoOrRedoChangesNothing) {
  Started s;
  EXPECT_FALSE(s.calc.canUndo());
  EXPECT_FALSE(s.calc.undo());
  EXPECT_FALSE(s.calc.redo("uinField1"));
  s.type("uinField1", "0.7");
  EXPECT_TRUE(s.calc.canUndo());
  EXPECT_FALSE(s.calc.canRedo());
  EXPECT_FALSE(s.calc.redo("uinField1")) << "typing of its own has nothing to redo yet";
  EXPECT_EQ(s.calc.text("uinField1"), "0.7");
}

// Makes a file's contents with the page's own writer from a second calculator, so the text always
// fits the current format. Fields other than the one typed into hold their defaults.
std::string configurationOf(const std::string& field, const std::string& text) {
  Started other;
  other.type(field, text);
  return ledcalc::web::configurationText(other.calc.form());
}

TEST(PageFile, TitleNamesTheFileAndMarksUnsavedChanges) {
  Started s;
  const std::string caption = s.calc.caption();
  EXPECT_EQ(s.calc.title(), caption);
  s.type("uinField1", "0.7");
  EXPECT_EQ(s.calc.title(), caption) << "without a file nothing counts as unsaved";
  EXPECT_FALSE(s.calc.leaveQuestion());

  // openConfiguration returns a problem to show, or nothing on success, hence the ASSERT_FALSE.
  ASSERT_FALSE(s.calc.openConfiguration("board.ledcalc", configurationOf("vrefField", "4.5")));
  EXPECT_EQ(s.calc.title(), "board.ledcalc — " + caption);
  EXPECT_EQ(s.calc.text("vrefField"), "4.5");
  s.type("uinField2", "1.2");
  EXPECT_EQ(s.calc.title(), "board.ledcalc* — " + caption);
  const auto question = s.calc.leaveQuestion();
  ASSERT_TRUE(question);
  EXPECT_NE(question->find("board.ledcalc"), std::string::npos) << *question;
  // The file holds 1 for uinField2, so typing 1 again clears the mark: the contents are compared
  // with the file, and edits are not merely counted.
  s.type("uinField2", "1");
  EXPECT_EQ(s.calc.title(), "board.ledcalc — " + caption) << "typed back";

  s.type("uinField2", "1.3");
  // Takes the new name and makes the present contents the ones later edits are compared with.
  s.calc.savedAs("other.ledcalc");
  EXPECT_EQ(s.calc.title(), "other.ledcalc — " + caption);
  EXPECT_FALSE(s.calc.leaveQuestion());
}

// One notion of changed: after each sequence the title's mark and the question before
// "Новая конфигурация" or another file say whether a file's edits are unsaved, and the question
// before a link whether anything it would replace was edited, file or not.
TEST(PageFile, TheTitleAndEveryQuestionAgreeOnUnsavedEdits) {
  struct Step {
    enum Kind { Type, Undo, Open, Save, Link, Kept, New } kind;
    // The meaning depends on the kind: field and text for Type, file name and contents for Open,
    // the name for Save, the link's text for Link, the configuration text for Kept. Undo and New
    // use neither.
    std::string arg, text;
  };
  struct Row {
    const char* name;
    std::vector<Step> steps;
    // Stays false without a file, however much was edited.
    bool unsaved;
    bool linkAsks;
  };
  const Step open{Step::Open, "board.ledcalc", configurationOf("vrefField", "4.5")};
  const Step edit{Step::Type, "uinField2", "1.2"};
  // A different field from the first edit, so undoing it leaves uinField2 at the saved 1.2.
  const Step editAgain{Step::Type, "uinField5", "2.2"};
  const Step undo{Step::Undo, "", ""};
  const Step save{Step::Save, "other.ledcalc", ""};
  const Step link{Step::Link, "uinField4=1.9", ""};
  const Step kept{Step::Kept, configurationOf("uinField3", "1.7"), ""};
  const Step fresh{Step::New, "", ""};
  // What counts is the contents last opened or saved. In "undone past the save", 1.2 is saved and
  // the undo brings back the file's earlier text, so the page differs from the saved file and both
  // answers are true. A link alone is no edit to lose, but over an open file it makes the page
  // differ from it.
  const Row rows[] = {
      {"as started", {}, false, false},
      {"edited without a file", {edit}, false, true},
      {"a link without a file", {link}, false, false},
      {"a link without a file, then edited", {link, edit}, false, true},
      {"the kept state without a file", {kept}, false, true},
      {"the kept state, then a file", {kept, open}, false, false},
      {"a file opened", {open}, false, false},
      {"a file opened, then edited", {open, edit}, true, true},
      {"edited and undone back to the file", {open, edit, undo}, false, false},
      {"edited, then saved", {open, edit, save}, false, false},
      {"saved, then edited again", {open, edit, save, editAgain}, true, true},
      {"saved, edited, undone to what was saved",
       {open, edit, save, editAgain, undo},
       false,
       false},
      {"undone past the save", {open, edit, save, undo}, true, true},
      {"a link over the open file", {open, link}, true, true},
      {"a link over the open file, undone", {open, link, undo}, false, false},
      {"edited without a file, then saved under a name", {edit, save}, false, false},
      {"a file edited, then a new configuration", {open, edit, fresh}, false, false},
  };
  // A link other than the one applied, so that it would replace what the page holds.
  constexpr const char* kAsked = "uinField6=2.6";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Started s;
    for (const Step& step : row.steps) {
      switch (step.kind) {
        case Step::Type:
          s.type(step.arg, step.text);
          break;
        case Step::Undo:
          ASSERT_TRUE(s.calc.undo());
          break;
        case Step::Open:
          ASSERT_FALSE(s.calc.openConfiguration(step.arg, step.text));
          break;
        case Step::Save:
          s.calc.savedAs(step.arg);
          break;
        case Step::Link:
          // A link that was not taken would leave the page as started, which is just what the row
          // "a link without a file" expects, so this has to be checked here.
          ASSERT_TRUE(s.calc.applyLink(step.arg).hadKey);
          break;
        case Step::Kept:
          ASSERT_FALSE(s.calc.openState(step.arg));
          break;
        case Step::New:
          s.calc.newConfiguration();
          break;
      }
    }
    EXPECT_EQ(s.calc.modified(), row.unsaved);
    // The whole title is searched, so neither the caption nor a file name used here may contain
    // the mark.
    EXPECT_EQ(s.calc.title().find(ledcalc::front::kModifiedMark) != std::string::npos, row.unsaved);
    EXPECT_EQ(s.calc.leaveQuestion().has_value(), row.unsaved);
    EXPECT_EQ(s.calc.edited(), row.linkAsks);
    EXPECT_EQ(s.calc.linkQuestion(kAsked).has_value(), row.linkAsks);
  }
}

TEST(PageFile, AnOpenedFileAndNewAreOneStepEach) {
  Started s, fresh;
  const std::string caption = s.calc.caption();
  s.type("uinField1", "0.7");
  ASSERT_FALSE(s.calc.openConfiguration("board.ledcalc", configurationOf("vrefField", "4.5")));
  s.calc.newConfiguration();
  EXPECT_EQ(s.calc.fileName(), "");
  EXPECT_EQ(s.calc.title(), caption);
  EXPECT_EQ(s.outputs(), fresh.outputs());
  // The first undo takes back the new configuration and shows the opened file again; the second
  // takes back the opening and returns to the typed 0.7 with the default Vref of 5.
  ASSERT_TRUE(s.calc.undo());
  EXPECT_EQ(s.calc.text("vrefField"), "4.5");
  EXPECT_EQ(s.calc.text("uinField1"), "0.5") << "the opened file holds its own first threshold";
  ASSERT_TRUE(s.calc.undo());
  EXPECT_EQ(s.calc.text("vrefField"), "5");
  EXPECT_EQ(s.calc.text("uinField1"), "0.7");
}

TEST(PageFile, AFileThatFailsChangesNeitherFieldsNorFileNorHistory) {
  Started s;
  ASSERT_FALSE(s.calc.openConfiguration("good.ledcalc", configurationOf("vrefField", "4.5")));
  const auto problem = s.calc.openConfiguration("bad.ledcalc", "{");
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find("bad.ledcalc"), std::string::npos) << *problem;
  EXPECT_EQ(s.calc.fileName(), "good.ledcalc");
  EXPECT_EQ(s.calc.text("vrefField"), "4.5");
  // Opening the good file made one step. Had the failed one added another, canUndo would still be
  // true after this undo.
  ASSERT_TRUE(s.calc.undo());
  EXPECT_FALSE(s.calc.canUndo()) << "the good file was the only step";
}

// Outer spaces go first, then the suffix is added unless the name already has a dot with something
// after it. A name of spaces alone gives an empty result, not a bare suffix.
TEST(PageFile, ANameTypedForSaveAsGetsTheConfigurationSuffix) {
  struct Row {
    const char* name;
    const char* typed;
    const char* saved;
  };
  const Row rows[] = {
      {"no suffix", "плата", "плата.ledcalc"},
      {"its own suffix", "board.json", "board.json"},
      {"a dot and nothing after it", "board.", "board..ledcalc"},
      {"spaces round it", "  board  ", "board.ledcalc"},
      {"nothing typed", "   ", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ledcalc::web::configurationFileName(row.typed), row.saved);
  }
  Started s;
  // With no file open a default name is offered; after a save, the name saved under.
  EXPECT_EQ(s.calc.suggestedName(), "board.ledcalc");
  s.calc.savedAs("плата.ledcalc");
  EXPECT_EQ(s.calc.suggestedName(), "плата.ledcalc");
}

}  // namespace
