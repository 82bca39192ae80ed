/*
 * Drives the shell's controls without a real window and checks their text, caret, events and saved
 * bytes. User input goes in through calls such as edit, select and click, and scheme input goes in
 * by calling a point's fn directly. Events come out through a link to the harness's recorder,
 * which appends the fired Values to one list, so tests clear that list between steps. Files and
 * message boxes land in a RecordingPlatform, where the memo tests read them back. Events only
 * arrive once the Runtime is live, which the shared rig sees to. The last test checks window
 * placement, which is arithmetic on rectangles.
 */
#include "shell/controls.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "elements/cp1251.h"
#include "elements/points.h"
#include "elements/runtime.h"
#include "support/recording_platform.h"

namespace {

using ledcalc::cp1251;
using ledcalc::Runtime;
using ledcalc::Scheme;
using ledcalc::Text;
using ledcalc::Value;
using ledcalc::VarPoint;
using ledcalc::WorkPoint;
using ledcalc::testing::RecordingPlatform;
using namespace ledcalc::shell;

// Must stay the first base of Harness: bases are built in the order they are listed, so platform
// and rt already exist when Scheme(rt) runs. Inside the rig, platform comes before rt for the same
// reason, because rt is built from it.
struct Rig {
  RecordingPlatform platform;
  Runtime rt{platform};
  // Without this call the recorder would stay empty: FieldNotLive below shows that a change fired
  // before the runtime is live reaches nothing.
  Rig() { rt.setLive(true); }
};

// A live scheme whose recorder work point keeps every Value fired into it, in order.
class Harness : public Rig, public Scheme {
 public:
  Harness() : Scheme(rt) {
    // The lambda holds this harness's address, so a harness has to stay where it was built. The
    // Value is copied into the list, so later changes to the caller's v don't alter what was
    // recorded.
    recorder.fn = [this](Value& v) { fired.push_back(v); };
  }
  // Lets tests and fixtures link points of any type from outside the class. The point that asks
  // comes first and the one that answers second, as in connect(memo.fileName, fileName).
  template <class A, class B>
  void connect(A& a, const B& b) {
    link(a, b);
  }
  // All recorded events share the one fired list, which doesn't say where a Value came from. A
  // test that records two events could tell them apart only by their Values.
  void record(ledcalc::EventPoint& e) { link(e, recorder); }

  WorkPoint recorder;
  std::vector<Value> fired;
};

// The order is left, top, width, height, as the label test reads them back. The tests that use
// this rectangle don't look at its numbers.
constexpr Rect kRect{1, 2, 50, 20};

// ---- Typing into real and integer fields --------------------------------------------------------

struct TypingRow {
  // Becomes part of the test's name through rowName, so it must be unique within its table and
  // hold no blanks or punctuation.
  const char* name;
  Text typed;
  // Caret position passed along with the typed text. In some rows it lies inside the text, such as
  // 5 in the ten characters of 2147483648, to show that a put-back restores the stored caret and
  // does not reuse this one.
  int caret;
  Text shown;                  // text after the check
  int shownCaret;              // caret after the check
  std::optional<Value> fired;  // the change event's Value, if one fires
};

std::string rowName(const ::testing::TestParamInfo<TypingRow>& info) {
  return info.param.name;
}

// Each row starts from a field whose last valid text is `start` with the caret at its end.
class TypingTest : public ::testing::TestWithParam<TypingRow> {
 protected:
  // The first edit makes start the last valid text, with the caret at its end, and that is the
  // state a put-back returns to. It also fires a change of its own, so the recorder is cleared
  // afterwards, and viewChanged is attached only then so that it counts the tested edit alone.
  void typeRow(FieldControl::Kind kind, const Text& start) {
    const TypingRow& row = GetParam();
    FieldControl field("f", kRect, FontId::F1, kind, false, "0");
    h.record(field.onChange);
    field.edit(start, static_cast<int>(start.size()));
    h.fired.clear();
    int views = 0;
    field.viewChanged = [&] { ++views; };

    field.edit(row.typed, row.caret);

    EXPECT_EQ(field.text(), row.shown);
    EXPECT_EQ(field.caret(), row.shownCaret);
    // Asked of put-back rows too: the view has to be told even when the control ends with the text
    // it had before. The exact number of reports is left open.
    EXPECT_GE(views, 1);
    // An absent Value means that no event at all may fire, not that an event with none is
    // expected. The size is asserted first because the next line indexes the list.
    if (row.fired) {
      ASSERT_EQ(h.fired.size(), 1u);
      EXPECT_EQ(h.fired[0], *row.fired);
    } else {
      EXPECT_TRUE(h.fired.empty());
    }
  }
  Harness h;
};

Value real(double d) {
  return Value::real(d);
}
Value integer(int i) {
  return Value::integer(i);
}

// A class of its own for each kind ties the tables to the right syntax: the same text can pass in
// one and fail in the other, as 5.0 does.
class RealTyping : public TypingTest {};
TEST_P(RealTyping, ChecksAsTheRealSyntaxSays) {
  typeRow(FieldControl::Kind::Real, "4.25");
}

// The text stays exactly as typed while the event carries the number read from it: +500 stays +500
// and fires 500, and 1E5 fires 100000. A trailing blank or tab is accepted here, whereas a leading
// one is in the put-back table.
INSTANTIATE_TEST_SUITE_P(
    FieldValid, RealTyping,
    ::testing::Values(TypingRow{"Plain", "5", 1, "5", 1, real(5)},
                      TypingRow{"TrailingPoint", "5.", 2, "5.", 2, real(5)},
                      TypingRow{"LeadingPoint", ".5", 2, ".5", 2, real(0.5)},
                      TypingRow{"Negative", "-1.5", 1, "-1.5", 1, real(-1.5)},
                      TypingRow{"PlusSign", "+500", 4, "+500", 4, real(500)},
                      TypingRow{"Exponent", "1e5", 3, "1e5", 3, real(100000)},
                      TypingRow{"UpperExponent", "1E5", 3, "1E5", 3, real(100000)},
                      TypingRow{"NegativeExponent", "1e-3", 4, "1e-3", 4, real(0.001)},
                      TypingRow{"SignedExponent", "2e+3", 4, "2e+3", 4, real(2000)},
                      // Blanks around the letter pass the syntax, but the text-to-real rule reads
                      // the exponent from " 5", which gives 0.
                      TypingRow{"BlanksAroundExponent", "1 e 5", 5, "1 e 5", 5, real(1)},
                      TypingRow{"TrailingBlank", "5 ", 2, "5 ", 2, real(5)},
                      TypingRow{"TrailingTab", "5\t", 2, "5\t", 2, real(5)},
                      // The syntax lets a second point through when the first part had one.
                      TypingRow{"SecondPointAfterFraction", ".5.", 3, ".5.", 3, real(0.5)},
                      TypingRow{"TwoPoints", "..", 2, "..", 2, real(0)}),
    rowName);

// The start of a number is left alone so that the user can finish it, but no event fires because
// there is no value yet. The emptied field is the exception: it shows 0 at once with the caret
// before it, also without an event.
INSTANTIATE_TEST_SUITE_P(
    FieldIncomplete, RealTyping,
    ::testing::Values(TypingRow{"Emptied", "", 0, "0", 0, std::nullopt},
                      TypingRow{"LoneMinus", "-", 1, "-", 1, std::nullopt},
                      TypingRow{"LonePlus", "+", 1, "+", 1, std::nullopt},
                      TypingRow{"LonePoint", ".", 1, ".", 1, std::nullopt},
                      TypingRow{"MinusPoint", "-.", 2, "-.", 2, std::nullopt},
                      TypingRow{"ExponentLetter", "5e", 2, "5e", 2, std::nullopt},
                      TypingRow{"ExponentSign", "5e+", 3, "5e+", 3, std::nullopt},
                      TypingRow{"ExponentMinus", "5E-", 3, "5E-", 3, std::nullopt},
                      TypingRow{"ExponentBlank", "5e ", 3, "5e ", 3, std::nullopt}),
    rowName);

// Text and caret come back together, so these rows end at 4.25 with caret 4 wherever the typing
// caret was. The syntax is uneven about points: 5.. is refused here although .5. and a lone pair
// of points pass in the valid table.
INSTANTIATE_TEST_SUITE_P(
    FieldPutBack, RealTyping,
    ::testing::Values(TypingRow{"Unit", "2.5 V", 5, "4.25", 4, std::nullopt},
                      TypingRow{"LeadingBlank", " 5", 1, "4.25", 4, std::nullopt},
                      TypingRow{"LeadingTab", "\t5", 1, "4.25", 4, std::nullopt},
                      TypingRow{"OnlyBlank", " ", 1, "4.25", 4, std::nullopt},
                      TypingRow{"PointAfterPlainPoint", "5..", 3, "4.25", 4, std::nullopt},
                      TypingRow{"ThreeParts", "1.2.3", 5, "4.25", 4, std::nullopt},
                      TypingRow{"LetterFirst", "e5", 2, "4.25", 4, std::nullopt},
                      TypingRow{"FractionalExponent", "5e5.5", 5, "4.25", 4, std::nullopt},
                      TypingRow{"TwoSigns", "--5", 2, "4.25", 4, std::nullopt},
                      TypingRow{"SignAfter", "5-", 2, "4.25", 4, std::nullopt},
                      TypingRow{"Hex", "$5", 2, "4.25", 4, std::nullopt}),
    rowName);

// A comma is the decimal point: the field holds the point, the caret where the user typed it.
INSTANTIATE_TEST_SUITE_P(
    FieldDecimalComma, RealTyping,
    ::testing::Values(TypingRow{"TypedAfterDigit", "3,", 2, "3.", 2, real(3)},
                      TypingRow{"Pasted", "3,3", 3, "3.3", 3, real(3.3)},
                      TypingRow{"CaretBeforeComma", "1,5", 1, "1.5", 1, real(1.5)},
                      TypingRow{"Negative", "-,5", 2, "-.5", 2, real(-0.5)},
                      TypingRow{"WithExponent", "1,5e3", 5, "1.5e3", 5, real(1500)},
                      TypingRow{"Lone", ",", 1, ".", 1, std::nullopt},
                      // Still no number with points: put back as before.
                      TypingRow{"TwoCommas", "1,5,2", 5, "4.25", 4, std::nullopt},
                      TypingRow{"CommaAfterPoint", "1.5,2", 5, "4.25", 4, std::nullopt},
                      TypingRow{"AmongLetters", "a,b", 3, "4.25", 4, std::nullopt}),
    rowName);

// Starts from 42, so a refused text shows up as 42 with caret 2.
class IntegerTyping : public TypingTest {};
TEST_P(IntegerTyping, ChecksAsTheIntegerSyntaxSays) {
  typeRow(FieldControl::Kind::Integer, "42");
}

// Both $ and 0x introduce hexadecimal digits of either case: $1F4 is 1*256 + 15*16 + 4 = 500. The
// range ends are those of a signed 32-bit number, and hexadecimal does not wrap to negative:
// $7FFFFFFF passes, while $80000000 is in the put-back table. The smallest value is written as
// -2147483647 - 1 because the literal 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    FieldValid, IntegerTyping,
    ::testing::Values(TypingRow{"Decimal", "500", 3, "500", 3, integer(500)},
                      TypingRow{"DollarUpper", "$1F4", 4, "$1F4", 4, integer(500)},
                      TypingRow{"DollarLower", "$1f4", 4, "$1f4", 4, integer(500)},
                      TypingRow{"PrefixLower", "0x1f4", 5, "0x1f4", 5, integer(500)},
                      TypingRow{"PrefixUpper", "0X1F4", 5, "0X1F4", 5, integer(500)},
                      TypingRow{"Plus", "+500", 4, "+500", 4, integer(500)},
                      TypingRow{"Minus", "-500", 4, "-500", 4, integer(-500)},
                      TypingRow{"LeadingZeros", "0007", 4, "0007", 4, integer(7)},
                      TypingRow{"Largest", "2147483647", 10, "2147483647", 10, integer(2147483647)},
                      TypingRow{"Smallest", "-2147483648", 11, "-2147483648", 11,
                                integer(-2147483647 - 1)},
                      TypingRow{"LargestHex", "$7FFFFFFF", 9, "$7FFFFFFF", 9, integer(2147483647)}),
    rowName);

// A sign or a prefix alone may still become a number, so it stays without an event. The two don't
// combine: -$5 is refused in the table below.
INSTANTIATE_TEST_SUITE_P(FieldIncomplete, IntegerTyping,
                         ::testing::Values(TypingRow{"Emptied", "", 0, "0", 0, std::nullopt},
                                           TypingRow{"LoneMinus", "-", 1, "-", 1, std::nullopt},
                                           TypingRow{"LonePlus", "+", 1, "+", 1, std::nullopt},
                                           TypingRow{"LoneDollar", "$", 1, "$", 1, std::nullopt},
                                           TypingRow{"LonePrefix", "0x", 2, "0x", 2, std::nullopt},
                                           TypingRow{"LoneUpperPrefix", "0X", 2, "0X", 2,
                                                     std::nullopt}),
                         rowName);

// A number that does not fit 32 bits is treated like any other bad text.
INSTANTIATE_TEST_SUITE_P(
    FieldPutBack, IntegerTyping,
    ::testing::Values(TypingRow{"TooLarge", "2147483648", 5, "42", 2, std::nullopt},
                      TypingRow{"TooSmall", "-2147483649", 5, "42", 2, std::nullopt},
                      TypingRow{"HexTooLarge", "$80000000", 5, "42", 2, std::nullopt},
                      TypingRow{"Real", "5.0", 3, "42", 2, std::nullopt},
                      TypingRow{"Exponent", "1e3", 3, "42", 2, std::nullopt},
                      TypingRow{"BadHexDigit", "$1g", 3, "42", 2, std::nullopt},
                      TypingRow{"BadPrefixedDigit", "0x1g", 4, "42", 2, std::nullopt},
                      TypingRow{"LeadingBlank", " 500", 1, "42", 2, std::nullopt},
                      TypingRow{"TrailingBlank", "500 ", 4, "42", 2, std::nullopt},
                      TypingRow{"PrefixWithoutZero", "x1f4", 4, "42", 2, std::nullopt},
                      TypingRow{"SignedHex", "-$5", 3, "42", 2, std::nullopt},
                      TypingRow{"TwoSigns", "+-5", 3, "42", 2, std::nullopt},
                      TypingRow{"Comma", "5,0", 2, "42", 2, std::nullopt}),
    rowName);

// Why a text is put back, as the companion reports it, and whether what stays after the edit is
// an entry still being typed, which holds back a firmware write.
TEST(FieldPutBackReason, AndTheIncompleteEntryThatStays) {
  using K = FieldControl::Kind;
  using W = FieldControl::PutBack;
  // Joins two separate questions about one text: the reason the static putBack gives for it, and
  // the state a real field is left in after the edit.
  struct Row {
    const char* name;
    K kind;
    Text text;
    W why;
    bool incomplete;
  };
  // A too large number and a malformed one get different reasons in an integer field: 99999999999
  // is OutOfRange, but 3.5 and 5,0 are NotAWholeNumber. A comma alone is no fault in a real field,
  // so 3,3 is Kept while 1,5,2 is NotANumber.
  const Row rows[] = {
      {"RealComplete", K::Real, "4.25", W::Kept, false},
      {"RealEmptiedShowsZero", K::Real, "", W::Kept, false},
      {"RealLoneMinus", K::Real, "-", W::Kept, true},
      {"RealLonePoint", K::Real, ".", W::Kept, true},
      {"RealExponentLetter", K::Real, "1e", W::Kept, true},
      {"RealComma", K::Real, "3,3", W::Kept, false},
      {"RealLoneComma", K::Real, ",", W::Kept, true},
      {"RealTwoCommas", K::Real, "1,5,2", W::NotANumber, false},
      {"RealCommaAmongLetters", K::Real, "a,b", W::NotANumber, false},
      {"RealUnit", K::Real, "3.3V", W::NotANumber, false},
      {"RealLeadingBlank", K::Real, " 3.3", W::NotANumber, false},
      {"RealNan", K::Real, "nan", W::NotANumber, false},
      {"IntegerComplete", K::Integer, "$1F4", W::Kept, false},
      {"IntegerLoneDollar", K::Integer, "$", W::Kept, true},
      {"IntegerLonePrefix", K::Integer, "0x", W::Kept, true},
      {"IntegerLoneMinus", K::Integer, "-", W::Kept, true},
      {"IntegerTooLarge", K::Integer, "99999999999", W::OutOfRange, false},
      {"IntegerTooSmall", K::Integer, "-2147483649", W::OutOfRange, false},
      {"IntegerHexTooLarge", K::Integer, "0x100000000", W::OutOfRange, false},
      {"IntegerFraction", K::Integer, "3.5", W::NotAWholeNumber, false},
      {"IntegerComma", K::Integer, "5,0", W::NotAWholeNumber, false},
      {"IntegerBadHexDigit", K::Integer, "$1g", W::NotAWholeNumber, false},
      {"IntegerSignedHex", K::Integer, "-$5", W::NotAWholeNumber, false},
      {"TextAnything", K::Text, "abc,", W::Kept, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FieldControl::putBack(row.kind, row.text), row.why);
    // A new field per row, so no earlier text leaks in. It starts from 0, so a refused text leaves
    // the complete entry 0 behind; that is why the refused rows expect incomplete to be false.
    FieldControl field("f", kRect, FontId::F1, row.kind, false, "0");
    field.edit(row.text, static_cast<int>(row.text.size()));
    EXPECT_EQ(field.incomplete(), row.incomplete) << field.text();
  }
}

// ---- Field behaviour beyond a single edit
// ---------------------------------------------------------

class FieldTest : public ::testing::Test {
 protected:
  // The fifth argument makes a field read-only: this one takes typing, while the two below ignore
  // edit and change only through setText.
  FieldControl real{"real", kRect, FontId::F1, FieldControl::Kind::Real, false, "4.25"};
  FieldControl shownOnly{"shown", kRect, FontId::F1, FieldControl::Kind::Real, true, "0"};
  FieldControl text{"text", kRect, FontId::F1, FieldControl::Kind::Text, true, "0"};
  Harness h;
};

// The constructor's text counts as valid without any edit, and its stored caret is 0, so the first
// refused edit returns to 4.25 with the caret at the start.
TEST_F(FieldTest, InitialTextIsTheFirstValidText) {
  h.record(real.onChange);
  real.edit("4v25", 1);
  EXPECT_EQ(real.text(), "4.25");
  EXPECT_EQ(real.caret(), 0);
  EXPECT_TRUE(h.fired.empty());
}

TEST_F(FieldTest, EmptiedFieldRemembersZero) {
  real.edit("", 0);
  real.edit("4v", 2);
  EXPECT_EQ(real.text(), "0");
}

// Only a complete number replaces the remembered text. 7 is stored with caret 1, 7e is shown but
// not stored, and 7e, is refused as no number, so the field goes back to 7 and not to 7e.
TEST_F(FieldTest, IncompleteEntryKeepsTheEarlierValidText) {
  real.edit("7", 1);
  real.edit("7e", 2);
  real.edit("7e,", 3);
  EXPECT_EQ(real.text(), "7");
  EXPECT_EQ(real.caret(), 1);
}

// Setting is an event even when nothing changes, so whatever is linked to onChange runs again. The
// Value is assigned anew before the second call because fn takes it by reference.
TEST_F(FieldTest, SettingTheSameTextTwiceFiresTwice) {
  h.record(shownOnly.onChange);
  Value v = Value::real(1.25);
  shownOnly.setText.fn(v);
  v = Value::real(1.25);
  shownOnly.setText.fn(v);
  ASSERT_EQ(h.fired.size(), 2u);
  EXPECT_EQ(h.fired[0], Value::real(1.25));
  EXPECT_EQ(h.fired[1], Value::real(1.25));
}

TEST_F(FieldTest, SetTextShowsEachValueKind) {
  struct Row {
    const char* name;
    Value in;
    Text shown;
  };
  // Reals are written with up to 15 significant digits, so a third ends after fifteen 3s, and 1e20
  // is written out in full without an exponent. A text field fires the shown text whatever kind
  // arrived: integer -5 comes out as the text -5.
  const Row rows[] = {
      {"none", Value(), ""},
      {"integer", Value::integer(-5), "-5"},
      {"real", Value::real(102.3), "102.3"},
      {"third", Value::real(1.0 / 3.0), "0.333333333333333"},
      {"large real", Value::real(1e20), "100000000000000000000"},
      {"string", Value::text(cp1251("кОм 1")), cp1251("кОм 1")},
  };
  h.record(text.onChange);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    h.fired.clear();
    Value v = row.in;
    text.setText.fn(v);
    EXPECT_EQ(text.text(), row.shown);
    ASSERT_EQ(h.fired.size(), 1u);
    EXPECT_EQ(h.fired[0], Value::text(row.shown));
  }
}

TEST_F(FieldTest, SetTextRunsTheCheckOfTheKind) {
  struct Row {
    const char* name;
    Value in;
    Text shown;
    std::optional<Value> fired;
  };
  // The rows share one field, so their order matters. Integer 3 fires as real 3 because the
  // event's Value is read back from the text by the field's own kind. The none row then makes 0
  // the last valid text, and that is why abc is put back to 0 and not to 3.
  const Row rows[] = {
      {"real", Value::real(2.5), "2.5", Value::real(2.5)},
      {"integer", Value::integer(3), "3", Value::real(3)},
      {"none empties to zero", Value(), "0", std::nullopt},
      {"bad text put back", Value::text("abc"), "0", std::nullopt},
      {"incomplete text kept", Value::text("5e"), "5e", std::nullopt},
  };
  h.record(shownOnly.onChange);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    h.fired.clear();
    Value v = row.in;
    shownOnly.setText.fn(v);
    EXPECT_EQ(shownOnly.text(), row.shown);
    if (row.fired) {
      ASSERT_EQ(h.fired.size(), 1u);
      EXPECT_EQ(h.fired[0], *row.fired);
    } else {
      EXPECT_TRUE(h.fired.empty());
    }
  }
}

// The caret keeps its position when the new text is long enough and otherwise moves to the end: 3
// stays 3 in 102.3 and becomes 1 in 7.
TEST_F(FieldTest, SetTextKeepsTheCaretWithinTheText) {
  real.edit("4.255", 3);
  Value v = Value::real(102.3);
  real.setText.fn(v);
  EXPECT_EQ(real.caret(), 3);
  v = Value::integer(7);
  real.setText.fn(v);
  EXPECT_EQ(real.caret(), 1);
}

// With a source linked, the arriving Value only triggers the update; both the shown text and the
// event come from the source.
TEST_F(FieldTest, LinkedTextSourceReplacesTheArrivingValue) {
  VarPoint source{[] { return Value::text("0A1B"); }};
  h.connect(text.textSource, source);
  h.record(text.onChange);
  Value v = Value::text("ignored");
  text.setText.fn(v);
  EXPECT_EQ(text.text(), "0A1B");
  ASSERT_EQ(h.fired.size(), 1u);
  EXPECT_EQ(h.fired[0], Value::text("0A1B"));
}

// The source's text is copied into the field whether the source keeps it (read in place, its
// function not called) or answers another kind (converted).
TEST_F(FieldTest, LinkedTextSourceIsReadInPlaceOrConverted) {
  struct Row {
    const char* name;
    Value answer;
    bool keptOnSource;
    Text shown;
  };
  const Row rows[] = {
      {"KeptText", Value::text("00112233"), true, "00112233"},
      {"AnsweredText", Value::text("4455"), false, "4455"},
      {"AnsweredInteger", Value::integer(26), false, "26"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int calls = 0;
    VarPoint source{[&] {
      ++calls;
      return row.answer;
    }};
    // kept points at the row's own Value, which outlives the source. With it set the field must
    // read the text there and leave the function uncalled, hence the expected count of 0.
    if (row.keptOnSource) source.kept = &row.answer;
    // Links a new source on each pass to the same textSource, and the checks expect the newest
    // link to be the one read.
    h.connect(text.textSource, source);
    Value v = Value::text("ignored");
    text.setText.fn(v);
    EXPECT_EQ(text.text(), row.shown);
    EXPECT_EQ(calls, row.keptOnSource ? 0 : 1);
  }
}

// Reading the value is a query: it fires no change and leaves the text alone. An incomplete 5e
// answers none rather than the earlier 4.25, and a text field answers its text, not a number.
TEST_F(FieldTest, ValuePullChecksWithoutFiring) {
  h.record(real.onChange);
  EXPECT_EQ(real.value.fn(), Value::real(4.25));

  real.edit("5e", 2);
  EXPECT_EQ(real.value.fn(), Value());
  EXPECT_EQ(real.text(), "5e");

  EXPECT_EQ(text.value.fn(), Value::text("0"));
  EXPECT_TRUE(h.fired.empty());
}

TEST_F(FieldTest, ReadOnlyFieldIgnoresTyping) {
  h.record(shownOnly.onChange);
  shownOnly.edit("12", 2);
  EXPECT_EQ(shownOnly.text(), "0");
  EXPECT_TRUE(h.fired.empty());
}

// Links by hand because Harness goes live in its constructor. The count is 1 and not 2 at the end,
// so a change made too early is dropped, not kept for later.
TEST(FieldNotLive, ChangeReachesNothingBeforeTheRuntimeIsLive) {
  RecordingPlatform platform;
  Runtime rt(platform);
  FieldControl field("f", kRect, FontId::F1, FieldControl::Kind::Real, false, "1");
  int calls = 0;
  WorkPoint counter{[&](Value&) { ++calls; }};
  ledcalc::link(rt, field.onChange, counter);
  field.edit("2", 1);
  EXPECT_EQ(calls, 0);
  rt.setLive(true);
  field.edit("3", 1);
  EXPECT_EQ(calls, 1);
}

// ---- Frame, combo, button, label ----------------------------------------------------------------

TEST(FrameControlTest, StartsHiddenAndHidesOnlyOnIntegerZero) {
  struct Row {
    const char* name;
    Value in;
    bool visible;
  };
  const Row rows[] = {
      {"integer 0", Value::integer(0), false},
      {"integer 1", Value::integer(1), true},
      {"integer -1", Value::integer(-1), true},
      {"real 0", Value::real(0.0), true},
      {"none", Value(), true},
      {"text 0", Value::text("0"), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FrameControl frame("frame", kRect, FontId::F3);
    EXPECT_FALSE(frame.visible());
    // Frames start hidden, so each is shown first; otherwise the integer 0 row would pass without
    // the frame having done anything. The counter is attached after this and expects one report
    // even when the frame was already visible.
    Value shown = Value::integer(1);
    frame.show.fn(shown);
    int views = 0;
    frame.viewChanged = [&] { ++views; };
    Value v = row.in;
    frame.show.fn(v);
    EXPECT_EQ(frame.visible(), row.visible);
    EXPECT_EQ(views, 1);
  }
}

// Choosing the item that is already selected fires again, so two equal selections give two events.
TEST(ComboControlTest, UserSelectionFiresTheIndex) {
  Harness h;
  ComboControl combo("combo", kRect, FontId::F3, {"a", "b", "c"}, 0);
  h.record(combo.onChange);
  EXPECT_EQ(combo.index.fn(), Value::integer(0));

  combo.select(2);
  combo.select(2);
  EXPECT_EQ(combo.selected(), 2);
  EXPECT_EQ(combo.index.fn(), Value::integer(2));
  ASSERT_EQ(h.fired.size(), 2u);
  EXPECT_EQ(h.fired[0], Value::integer(2));

  // The nearest indexes on either side of the three items. They are ignored: the selection stays
  // at 2 and nothing more fires.
  for (int outside : {-1, 3}) {
    SCOPED_TRACE(outside);
    combo.select(outside);
    EXPECT_EQ(combo.selected(), 2);
    EXPECT_EQ(h.fired.size(), 2u);
  }
}

TEST(ButtonControlTest, ClickFiresNone) {
  Harness h;
  ButtonControl button("button", kRect, FontId::F3, "Save");
  h.record(button.onClick);
  button.click();
  ASSERT_EQ(h.fired.size(), 1u);
  EXPECT_TRUE(h.fired[0].isNone());
}

// The measured text decides the size, 60 x 15 giving 61 x 16, and the original 64 x 19 is dropped.
// The corner stays where it was.
TEST(LabelControlTest, SizesItselfOnePixelBeyondItsText) {
  LabelControl label("label", {25, 7, 64, 19}, FontId::F1, "x");
  int views = 0;
  label.viewChanged = [&] { ++views; };
  label.sizeToText(60, 15);
  EXPECT_EQ(label.rect().left, 25);
  EXPECT_EQ(label.rect().top, 7);
  EXPECT_EQ(label.rect().width, 61);
  EXPECT_EQ(label.rect().height, 16);
  EXPECT_EQ(views, 1);
}

// ---- Memo ---------------------------------------------------------------------------------------

class MemoTest : public ::testing::Test {
 protected:
  // Must be declared before memo, which is built with h.rt.
  Harness h;
  MemoControl memo{h.rt, "memo", kRect, FontId::F2, ""};
};

TEST_F(MemoTest, AddLineBreaksOnlyAfterANonEmptyLastLine) {
  struct Row {
    const char* name;
    Text before;
    Value line;
    Text after;
  };
  // A break is put in front only when the last line has something in it, and an added empty text
  // itself becomes a break. So x plus an empty text gives two breaks, one to end x and one for the
  // empty line. Only CR ends a line here: after x and CR the new text follows directly, but after
  // x and LF a CR LF is still inserted.
  const Row rows[] = {
      {"empty memo", "", Value::text("abc"), "abc"},
      {"empty memo, empty text", "", Value::text(""), "\r\n"},
      {"last line filled", "x", Value::text("abc"), "x\r\nabc"},
      {"last line empty", "x\r\n", Value::text("abc"), "x\r\nabc"},
      {"empty text after filled line", "x", Value::text(""), "x\r\n\r\n"},
      {"empty text after empty line", "x\r\n", Value::text(""), "x\r\n\r\n"},
      {"none is an empty text", "x", Value(), "x\r\n\r\n"},
      {"integer", "x", Value::integer(12), "x\r\n12"},
      {"real", "x", Value::real(0.5), "x\r\n0.5"},
      {"LF alone is no break", "x\n", Value::text("a"), "x\n\r\na"},
      {"CR alone is a break", "x\r", Value::text("a"), "x\ra"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    memo.edit(row.before);
    Value v = row.line;
    memo.addLine.fn(v);
    EXPECT_EQ(memo.text(), row.after);
  }
}

// The first line after clear gets no break in front because the memo is empty. The four view
// reports are one for clear and one for each of the three lines.
TEST_F(MemoTest, ClearThenLinesBuildCrLfSeparatedText) {
  memo.edit("old\r\ntext");
  int views = 0;
  memo.viewChanged = [&] { ++views; };
  Value none;
  memo.clear.fn(none);
  EXPECT_EQ(memo.text(), "");
  for (const char* line : {"a", "b", "c"}) {
    Value v = Value::text(line);
    memo.addLine.fn(v);
  }
  EXPECT_EQ(memo.text(), "a\r\nb\r\nc");
  EXPECT_EQ(views, 4);
}

TEST(MemoLines, SplitAtEachCarriageReturn) {
  struct Row {
    const char* name;
    Text text;
    std::vector<Text> lines;
  };
  // The split is at CR, and one LF directly behind it is swallowed; an LF anywhere else stays in
  // its line. With a, CR, CR, LF, b the first CR ends a, the second ends an empty line and takes
  // the LF, and b is left. A break at the very end adds no further line, so a lone break gives one
  // empty line.
  const Row rows[] = {
      {"empty", "", {}},
      {"one line", "a", {"a"}},
      {"CR LF", "a\r\nb", {"a", "b"}},
      {"trailing CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"CR alone", "a\rb", {"a", "b"}},
      {"LF alone", "a\nb", {"a\nb"}},
      {"LF before CR", "a\n\rb", {"a\n", "b"}},
      {"empty line between", "a\r\n\r\nb", {"a", "", "b"}},
      {"CR then CR LF", "a\r\r\nb", {"a", "", "b"}},
      {"only a break", "\r\n", {""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(MemoControl::linesOf(row.text), row.lines);
  }
}

class MemoSaveTest : public MemoTest {
 protected:
  // Sets name before firing save, because the linked source reads name at the moment of saving.
  void saveTo(Text path) {
    name = std::move(path);
    Value none;
    memo.save.fn(none);
  }
  void SetUp() override { h.connect(memo.fileName, fileName); }
  Text name;
  // Reads name afresh on each call, so one link made in SetUp serves all the paths a test uses.
  VarPoint fileName{[this] { return Value::text(name); }};
};

TEST_F(MemoSaveTest, WritesEveryLineEndedByCrLf) {
  struct Row {
    const char* name;
    Text text;
    std::string bytes;
  };
  // The last line gets its CR LF whether or not the memo's text ended with one, so the first two
  // rows give the same bytes. Cyrillic is expected in Windows-1251 bytes, not UTF-8.
  const Row rows[] = {
      {"no break after last line", "a\r\nb", "a\r\nb\r\n"},
      {"break after last line", "a\r\nb\r\n", "a\r\nb\r\n"},
      {"empty memo", "", ""},
      {"Cyrillic", cp1251("Код\r\nx"), cp1251("Код") + "\r\nx\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    memo.edit(row.text);
    saveTo("/out/source.txt");
    ASSERT_EQ(h.platform.files.count("/out/source.txt"), 1u);
    EXPECT_EQ(h.platform.files["/out/source.txt"], row.bytes);
  }
  EXPECT_TRUE(h.platform.boxes.empty());
}

TEST_F(MemoSaveTest, FailedOrRefusedSavesWriteNothing) {
  const Text caption = cp1251("Сохранение конфигурации");
  struct Row {
    const char* name;
    Text path;
    bool unencodable;
    bool writesFail;
    // Tells a quiet refusal from a reported one: the row with no file name writes nothing and
    // shows nothing, while the other two must show exactly one box.
    std::optional<Text> boxTextStart;  // no box when absent
  };
  const Row rows[] = {
      {"empty name", "", false, false, std::nullopt},
      {"write failure", "/ro/source.txt", false, true,
       cp1251("Не удалось сохранить файл ") + "/ro/source.txt"},
      {"unencodable text", "/out/source.txt", true, false, cp1251("Текст содержит символы")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    h.platform.boxes.clear();
    h.platform.files.clear();
    // Assigned on every pass, not just for the failing row, so that the failure doesn't carry over
    // to the row after it.
    h.platform.failWritesWith =
        row.writesFail ? std::optional<std::string>("denied") : std::nullopt;
    // Lossy marks the text as having lost characters. The save is then refused with a message,
    // although the path is good and writes would succeed.
    memo.edit("a\r\nb",
              row.unencodable ? MemoControl::Encoding::Lossy : MemoControl::Encoding::Exact);
    saveTo(row.path);
    EXPECT_TRUE(h.platform.files.empty());
    if (!row.boxTextStart) {
      EXPECT_TRUE(h.platform.boxes.empty());
      continue;
    }
    ASSERT_EQ(h.platform.boxes.size(), 1u);
    EXPECT_EQ(h.platform.boxes[0].caption, caption);
    // rfind with position 0 can match only at the start, so this is a prefix check; the rest of
    // the message is left open.
    EXPECT_EQ(h.platform.boxes[0].text.rfind(*row.boxTextStart, 0), 0u) << h.platform.boxes[0].text;
  }
}

// Uses a plain Harness because MemoSaveTest would link a file name. A save with nothing to ask for
// a name ends quietly, without a box.
TEST(MemoSaveUnlinked, NoFileNameSavesNothing) {
  Harness h;
  MemoControl memo(h.rt, "memo", kRect, FontId::F2, "a");
  Value none;
  memo.save.fn(none);
  EXPECT_TRUE(h.platform.files.empty());
  EXPECT_TRUE(h.platform.boxes.empty());
}

// Screens as a desktop reports them in device-independent pixels: at a scale factor of 1.5 or 2
// a 1280 x 1024 screen is 853 x 682 or 640 x 512. A menu bar above the client area makes the real
// frame taller than the outer size (605 x 772): the centre stays the outer size's, the frame as a
// whole is kept inside.
TEST(WindowModelTest, PlacedInsideTheAvailableAreaCentredWhenItFits) {
  constexpr Size kOuter{605, 750};
  constexpr Size kWithMenu{605, 772};
  struct Row {
    const char* name;
    // screen gives the centre and available gives the limits. In the first row left is (1920 -
    // 605) / 2, cut to 657, and top is (1080 - 750) / 2 = 165, so the panel does not shift the
    // centre.
    Rect screen, available;
    Size frame;
    int left, top;
  };
  // Where the centred frame crosses the right or bottom limit it moves back just enough: with the
  // menu, top would be 25, but 790 - 772 leaves 18. The left and top limits win when the frame
  // does not fit: with the left panel the centre gives 7, and the result is 48 although 48 + 605
  // passes the right edge at 620. Offsets of a second screen are added: 1920 + 337 = 2257.
  const Row rows[] = {
      {"full HD, panel at the bottom", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, kOuter, 657, 165},
      {"odd remainder, centred fits", {0, 0, 1366, 768}, {0, 0, 1366, 768}, kOuter, 380, 9},
      {"centred frame would cross a bottom panel",
       {0, 0, 1366, 768},
       {0, 0, 1366, 740},
       kOuter,
       380,
       0},
      {"centred frame would cross a top panel",
       {0, 0, 1024, 800},
       {0, 40, 1024, 760},
       kOuter,
       209,
       40},
      {"exact fit", {0, 0, 605, 750}, {0, 0, 605, 750}, kOuter, 0, 0},
      {"scale 1.5 on 1280 x 1024", {0, 0, 853, 682}, {0, 0, 853, 654}, kOuter, 124, 0},
      {"scale 2 on 1280 x 1024, top panel", {0, 0, 640, 512}, {0, 24, 640, 488}, kOuter, 17, 24},
      {"narrower and lower than the frame", {0, 0, 600, 700}, {0, 0, 600, 700}, kOuter, 0, 0},
      {"second screen right of the first",
       {1920, 0, 1280, 1024},
       {1920, 0, 1280, 1024},
       kOuter,
       2257,
       137},
      {"second screen at scale 2", {1920, 0, 640, 512}, {1920, 0, 640, 512}, kOuter, 1937, 0},
      {"left panel on a small screen", {0, 0, 620, 760}, {48, 0, 572, 760}, kOuter, 48, 5},
      {"with menu, room to spare", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, kWithMenu, 657, 165},
      {"with menu, fits at the centre", {0, 0, 1366, 800}, {0, 0, 1366, 800}, kWithMenu, 380, 25},
      {"with menu, moved up just enough", {0, 0, 1366, 800}, {0, 0, 1366, 790}, kWithMenu, 380, 18},
      {"with menu, taller than the screen", {0, 0, 853, 682}, {0, 0, 853, 682}, kWithMenu, 124, 0},
  };
  RecordingPlatform platform;
  Runtime rt(platform);
  // One window serves all the rows, so a placement must not depend on where the window was before.
  WindowModel window(rt, "w", kOuter, {589, 711});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    window.placeOn(row.screen, row.available, row.frame);
    EXPECT_EQ(window.left(), row.left);
    EXPECT_EQ(window.top(), row.top);
  }
  // Same screen and panel as the bottom-panel row, now without a frame size. The centred top of 9
  // would end at 759, past 740, so the result is 0 again.
  window.placeOn({0, 0, 1366, 768}, {0, 0, 1366, 740});
  EXPECT_EQ(window.top(), 0) << "the outer size is the frame when none is given";
}

}  // namespace
