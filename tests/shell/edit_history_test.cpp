// Whole edits recorded and walked back and forth: the record's merge rules, its bound and its
// steps of many inputs on plain snapshots; then on the real scheme, a seeded random run of
// edits undone to the first outputs and redone to the last.
#include "shell/edit_history.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "shell/configuration.h"
#include "support/started_form.h"

namespace {

using namespace ledcalc::shell;

constexpr std::size_t kFilter = EditHistory::kFilterInput;

// Field 0, field 1 and the filter, as "a/b/0".
std::string shown(const Inputs& inputs) {
  return inputs.texts[0] + "/" + inputs.texts[1] + "/" + std::to_string(inputs.filter);
}

struct Op {
  enum Kind { Edit, Filter, Step, Undo, Redo } kind;
  std::size_t input = 0;  // Edit: the field; Filter: the index
  const char* text = "";  // Edit: the field's text; Step: the text of fields 0 and 1
};
Op edit(std::size_t field, const char* text) {
  return {Op::Edit, field, text};
}
Op filter(std::size_t index) {
  return {Op::Filter, index};
}
Op step(const char* text) {
  return {Op::Step, 0, text};
}
constexpr Op kUndo{Op::Undo};
constexpr Op kRedo{Op::Redo};

struct HistoryCase {
  const char* name;
  std::vector<Op> ops;
  std::size_t limit;
  // What each undo shows from the end of ops until none is left, and whether redo could run then.
  std::vector<std::string> undone;
  bool redoable;
};

class HistoryRules : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(HistoryRules, UndoesStepByStepAndRedoesBack) {
  const HistoryCase& c = GetParam();
  Inputs now;
  now.texts.fill("x");
  now.texts[0] = "a";
  now.texts[1] = "b";
  EditHistory history(now, c.limit);
  for (const Op& op : c.ops) {
    switch (op.kind) {
      case Op::Edit:
        now.texts[op.input] = op.text;
        history.record(op.input, now);
        break;
      case Op::Filter:
        now.filter = static_cast<int>(op.input);
        history.record(kFilter, now);
        break;
      case Op::Step:
        now.texts[0] = now.texts[1] = op.text;
        history.recordStep(now);
        break;
      case Op::Undo:
        now = history.undo().value();
        break;
      case Op::Redo:
        now = history.redo().value();
        break;
    }
  }
  EXPECT_EQ(history.canRedo(), c.redoable);
  const std::string last = shown(history.current());
  EXPECT_EQ(last, shown(now));
  std::vector<std::string> undone;
  while (const auto back = history.undo()) undone.push_back(shown(*back));
  EXPECT_EQ(undone, c.undone);
  EXPECT_FALSE(history.canUndo());
  // Redoing everything walks the same states forward to where the edits ended.
  std::vector<std::string> redone;
  while (const auto forward = history.redo()) redone.push_back(shown(*forward));
  std::vector<std::string> expected;
  if (!c.undone.empty()) {
    expected.assign(c.undone.rbegin() + 1, c.undone.rend());
    expected.push_back(last);
  }
  if (!c.redoable) {
    EXPECT_EQ(redone, expected);
  }
}

const HistoryCase kHistoryCases[] = {
    {"TypingInOneFieldIsOneStep",
     {edit(0, "1"), edit(0, "1."), edit(0, "1.2"), edit(0, "1.25")},
     1000,
     {"a/b/0"},
     false},
    {"AnotherFieldStartsAStep",
     {edit(0, "1"), edit(1, "2"), edit(0, "3")},
     1000,
     {"1/2/0", "1/b/0", "a/b/0"},
     false},
    {"EachFilterChangeIsAStep", {filter(1), filter(2)}, 1000, {"a/b/1", "a/b/0"}, false},
    {"FilterBetweenTypingSplitsIt",
     {edit(0, "1"), filter(1), edit(0, "2")},
     1000,
     {"1/b/1", "1/b/0", "a/b/0"},
     false},
    {"TypedBackLeavesNoStep", {edit(1, "2"), edit(0, "1"), edit(0, "a")}, 1000, {"a/b/0"}, false},
    {"SameTextRecordsNothing", {edit(0, "a"), filter(0)}, 1000, {}, false},
    {"NewEditDropsRedo",
     {edit(0, "1"), edit(1, "2"), kUndo, edit(1, "3")},
     1000,
     {"1/b/0", "a/b/0"},
     false},
    {"UndoLeavesRedoUntilNextEdit", {edit(0, "1"), edit(1, "2"), kUndo}, 1000, {"a/b/0"}, true},
    {"TypingAfterRedoStartsAStep",
     {edit(0, "1"), kUndo, kRedo, edit(0, "12")},
     1000,
     {"1/b/0", "a/b/0"},
     false},
    {"ManyFieldsAreOneStep", {step("y")}, 1000, {"a/b/0"}, false},
    {"TypingAfterAStepStartsAnother",
     {edit(0, "1"), step("y"), edit(0, "2")},
     1000,
     {"y/y/0", "1/b/0", "a/b/0"},
     false},
    {"BoundForgetsTheOldest",
     {edit(0, "1"), edit(1, "2"), filter(3)},
     2,
     {"1/2/0", "1/b/0"},
     false},
};
INSTANTIATE_TEST_SUITE_P(EditHistory, HistoryRules, ::testing::ValuesIn(kHistoryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditHistory, NothingToUndoOrRedoAtTheStart) {
  EditHistory history(Inputs{});
  EXPECT_FALSE(history.undo());
  EXPECT_FALSE(history.redo());
}

// ---- on the scheme -------------------------------------------------------------------------

using Started = ledcalc::testing::StartedForm;
using ledcalc::testing::outputs;
using ledcalc::testing::typeInto;

// Complete entries a user might type into each field; now and then a Vref the check refuses,
// which leaves the codes on the last one it accepted.
std::string numberFor(std::size_t field, std::mt19937& rng) {
  const auto between = [&rng](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(rng);
  };
  char text[32];
  if (field < 12)
    std::snprintf(text, sizeof text, "%.2f", between(0.1, 4.9));
  else if (field == 12)
    std::snprintf(text, sizeof text, "%.1f", between(0, 20));
  else if (field == 13)
    std::snprintf(text, sizeof text, "%.1f", between(5, 50));
  else if (field == 14)
    std::snprintf(
        text, sizeof text, "%.3f",
        std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? between(5.5, 9) : between(3.0, 4.99));
  else
    std::snprintf(text, sizeof text, "%d", std::uniform_int_distribution<int>(10, 2000)(rng));
  return text;
}

TEST(FormHistory, SeededEditsUndoneToTheFirstOutputsAndRedoneToTheLast) {
  constexpr unsigned kSeed = 20261216;
  SCOPED_TRACE("seed " + std::to_string(kSeed));
  std::mt19937 rng(kSeed);
  Started s;
  FormHistory history(s.form);
  const auto first = outputs(s.form);
  const auto filters = static_cast<int>(s.form.filterCombo().items().size());
  for (int action = 0; action < 120; ++action) {
    const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
    if (kind == 0) {
      s.form.filterCombo().select(std::uniform_int_distribution<int>(0, filters - 1)(rng));
    } else if (kind == 1) {
      // Several fields at once, as a dialog or an opened file writes them.
      Configuration config = captureConfiguration(s.form);
      for (std::size_t i = 0; i < config.texts.size(); i += 3) config.texts[i] = numberFor(i, rng);
      const auto step = history.oneStep();
      applyConfiguration(s.form, config);
    } else if (kind == 2 && history.canUndo()) {
      history.undo();
    } else {
      const auto field = std::uniform_int_distribution<std::size_t>(0, 15)(rng);
      typeInto(s.form.at(kConfigFields[field]), numberFor(field, rng));
    }
  }
  const auto last = outputs(s.form);
  ASSERT_NE(last, first);
  while (history.undo()) {
  }
  EXPECT_EQ(outputs(s.form), first);
  while (history.redo()) {
  }
  EXPECT_EQ(outputs(s.form), last);
}

// Undone to a refused Vref, the codes use the Vref that was in force then, not the one now.
TEST(FormHistory, ARefusedVrefComesBackWithTheVrefThenInForce) {
  Started s;
  FormHistory history(s.form);
  typeInto(s.form.vrefField(), "4");
  typeInto(s.form.vrefField(), "7");
  ASSERT_TRUE(s.form.vrefFrame().visible()) << "7 V is refused";
  const auto refused = outputs(s.form);
  typeInto(s.form.uinField(2), "1.3");
  typeInto(s.form.vrefField(), "3");
  typeInto(s.form.uinField(2), "1.4");
  const auto last = outputs(s.form);
  history.undo();
  history.undo();
  history.undo();
  EXPECT_EQ(outputs(s.form), refused);
  while (history.redo()) {
  }
  EXPECT_EQ(outputs(s.form), last);
}

TEST(FormHistory, NothingIsRecordedWhileAnUndoApplies) {
  Started s;
  FormHistory history(s.form);
  typeInto(s.form.uinField(3), "1.6");
  typeInto(s.form.vrefField(), "4.9");
  ASSERT_TRUE(history.undo());
  // Had the undo's own edits been recorded, the redo would be gone.
  EXPECT_TRUE(history.canRedo());
  EXPECT_EQ(s.form.vrefField().text(), "5");
  EXPECT_EQ(s.form.uinField(3).text(), "1.6");
}

TEST(FormHistory, TolerancesStayAsTheyAreOnUndo) {
  Started s;
  FormHistory history(s.form);
  typeInto(s.form.uinField(1), "0.7");
  auto changed = s.form.tolerances();
  changed[ledcalc::design::Setting::VrefTolerance] = 2.5;
  s.form.tolerances() = changed;
  history.undo();
  EXPECT_EQ(s.form.tolerances(), changed);
}

}  // namespace
