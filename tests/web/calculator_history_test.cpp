// The page's calculator as the window's frame keeps it: whole edits undone and redone, a focused
// field's own typing first; the open configuration file, the title with its name and "*", and
// the question before unsaved changes are replaced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front/design_dialogs.h"
#include "support/recording_platform.h"
#include "web/calculator.h"
#include "web/menu.h"

namespace {

using ledcalc::web::Calculator;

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
    for (std::size_t n = 1; n <= text.size(); ++n) calc.edit(field, text.substr(0, n), n);
  }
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
    Started s, expected;
    for (const Act& a : c.acts) {
      switch (a.kind) {
        case Act::Type:
          s.type(a.field, a.text);
          break;
        case Act::Fill: {
          const auto step = s.calc.oneStep();
          ASSERT_FALSE(ledcalc::front::applyFill(s.calc.form(), ledcalc::design::SeriesRule::Linear,
                                                 "1", "4.4"));
          break;
        }
        case Act::Undo:
          EXPECT_TRUE(s.calc.undo(a.field));
          break;
        case Act::Redo:
          EXPECT_TRUE(s.calc.redo(a.field));
          break;
      }
    }
    for (const Act& a : c.standing) expected.type(a.field, a.text);
    for (const char* field : {"uinField1", "uinField3", "uinField4", "vrefField", "uinField12"})
      EXPECT_EQ(s.calc.text(field), expected.calc.text(field)) << field;
    EXPECT_EQ(s.outputs(), expected.outputs());
  }
}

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

  ASSERT_FALSE(s.calc.openConfiguration("board.ledcalc", configurationOf("vrefField", "4.5")));
  EXPECT_EQ(s.calc.title(), "board.ledcalc — " + caption);
  EXPECT_EQ(s.calc.text("vrefField"), "4.5");
  s.type("uinField2", "1.2");
  EXPECT_EQ(s.calc.title(), "board.ledcalc* — " + caption);
  const auto question = s.calc.leaveQuestion();
  ASSERT_TRUE(question);
  EXPECT_NE(question->find("board.ledcalc"), std::string::npos) << *question;
  s.type("uinField2", "1");
  EXPECT_EQ(s.calc.title(), "board.ledcalc — " + caption) << "typed back";

  s.type("uinField2", "1.3");
  s.calc.savedAs("other.ledcalc");
  EXPECT_EQ(s.calc.title(), "other.ledcalc — " + caption);
  EXPECT_FALSE(s.calc.leaveQuestion());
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
  ASSERT_TRUE(s.calc.undo());
  EXPECT_FALSE(s.calc.canUndo()) << "the good file was the only step";
}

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
  EXPECT_EQ(s.calc.suggestedName(), "board.ledcalc");
  s.calc.savedAs("плата.ledcalc");
  EXPECT_EQ(s.calc.suggestedName(), "плата.ledcalc");
}

}  // namespace
