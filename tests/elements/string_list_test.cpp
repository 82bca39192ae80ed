// The string list: inserts by index, clearing, and saving as Windows-1251 lines ended by CR LF.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "elements/cp1251.h"
#include "elements/elements.h"
#include "support/element_fixture.h"

namespace ledcalc {
namespace {

using testing::ElementsTest;
using testing::Log;

// Drives a StringListElement through its insert, clear and save inputs and watches its lines, its
// change event and the files and message boxes of the fixture's platform. The Value fired at
// insert serves as the index, and also as the line itself when lineText is unlinked. An index out
// of range leaves the list alone, pulls no line text and fires no change. Saving needs a file name
// from a linked point, and only a failed write shows a box.
struct InsertRow {
  const char* name;
  Value index;
  bool lineTextLinked;  // linked: the line text is "x"
  // Two lines mean that the insert was refused, which the check on the log relies on.
  std::vector<Text> expected;
};

class ListInsert : public ElementsTest, public ::testing::WithParamInterface<InsertRow> {};

TEST_P(ListInsert, IndexRules) {
  const InsertRow& row = GetParam();
  StringListElement list(rt);
  connect(list.onChange, "change");
  // lineText is not linked yet, so each text is its own line. Neither reads as a number, so both
  // are appended and the list starts as a, b.
  Value arriving = Value::text("a");
  fire(list.insert, arriving);
  fire(list.insert, Value::text("b"));
  ASSERT_EQ(list.lines(), (std::vector<Text>{"a", "b"}));
  // Drops the change entries of the two set-up inserts, so that the log counts the row's insert
  // alone.
  log.clear();

  // Linked only now: with the link in place earlier, the set-up inserts would have added "x"
  // instead of "a" and "b".
  if (row.lineTextLinked) feed(list.lineText, Value::text("x"));
  fire(list.insert, row.index);
  EXPECT_EQ(list.lines(), row.expected);
  EXPECT_EQ(log.size(), row.expected.size() == 2 ? 0u : 1u) << "change fires only on insert";
}

// The list holds two lines, so -1 to 2 are valid, and both -1 and 2 append. Reals round to the
// nearest integer with ties to even: 0.5 goes to 0, 0.6 to 1 and 1.5 to 2. A text is an index only
// if all of it is a decimal number, so "1x" appends rather than inserting at 1. Unlinked, an
// integer 0 puts the line "0" first.
INSTANTIATE_TEST_SUITE_P(
    Elements, ListInsert,
    ::testing::Values(InsertRow{"IntZeroFirst", Value::integer(0), true, {"x", "a", "b"}},
                      InsertRow{"IntMiddle", Value::integer(1), true, {"a", "x", "b"}},
                      InsertRow{"IntCountAppends", Value::integer(2), true, {"a", "b", "x"}},
                      InsertRow{"MinusOneAppends", Value::integer(-1), true, {"a", "b", "x"}},
                      InsertRow{"RealTieDownToZero", Value::real(0.5), true, {"x", "a", "b"}},
                      InsertRow{"RealTieUpToTwo", Value::real(1.5), true, {"a", "b", "x"}},
                      InsertRow{"RealRounded", Value::real(0.6), true, {"a", "x", "b"}},
                      InsertRow{"DecimalText", Value::text("1"), true, {"a", "x", "b"}},
                      InsertRow{"DecimalTextMinusOne", Value::text("-1"), true, {"a", "b", "x"}},
                      InsertRow{"OtherTextAppends", Value::text("abc"), true, {"a", "b", "x"}},
                      InsertRow{"TextWithTailAppends", Value::text("1x"), true, {"a", "b", "x"}},
                      InsertRow{"EmptyTextAppends", Value::text(""), true, {"a", "b", "x"}},
                      InsertRow{"NoneAppends", Value(), true, {"a", "b", "x"}},
                      InsertRow{"UnlinkedIntegerAsText", Value::integer(0), false, {"0", "a", "b"}},
                      InsertRow{"UnlinkedRealAsText", Value::real(1.5), false, {"a", "b", "1.5"}},
                      InsertRow{"UnlinkedTextAppended",
                                Value::text(":00000001FF"),
                                false,
                                {"a", "b", ":00000001FF"}},
                      InsertRow{"UnlinkedNoneEmptyLine", Value(), false, {"a", "b", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the number is readable but out of range, and the insert is refused instead of falling back
// to appending. 2.6 rounds to 3, one above the count, and a decimal text too long for an integer
// is refused too, unlike "abc".
INSTANTIATE_TEST_SUITE_P(
    ElementsOutOfRange, ListInsert,
    ::testing::Values(
        InsertRow{"IntAboveCount", Value::integer(3), true, {"a", "b"}},
        InsertRow{"IntBelowMinusOne", Value::integer(-2), true, {"a", "b"}},
        InsertRow{"RealAboveCount", Value::real(2.6), true, {"a", "b"}},
        InsertRow{"RealHuge", Value::real(1e30), true, {"a", "b"}},
        InsertRow{"DecimalTextAboveCount", Value::text("5"), true, {"a", "b"}},
        InsertRow{"HugeDecimalText", Value::text("99999999999999999999"), true, {"a", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ElementsTest, ListLineTextIsPulledOnlyForAnInsertThatHappens) {
  StringListElement list(rt);
  feed(list.lineText, Value::text("line"), "text");
  fire(list.insert, Value::integer(5));
  fire(list.insert, Value::integer(0));
  // The list is empty, so index 5 is refused and 0 is accepted. A single pull shows that the
  // refused insert never asked for its text.
  EXPECT_EQ(log, (Log{"pull text"}));
}

TEST_F(ElementsTest, ListClearEmptiesAndFiresChange) {
  StringListElement list(rt);
  connect(list.onChange, "change");
  fire(list.insert, Value::text("a"));
  fire(list.clear);
  EXPECT_TRUE(list.lines().empty());
  EXPECT_EQ(log, (Log{"change=s:a", "change=none"}));
}

TEST_F(ElementsTest, ListSaveWritesEachLineWithCrLf) {
  StringListElement list(rt);
  feed(list.fileName, Value::text("C:\\out\\config.txt"));
  const Text cyrillic = cp1251("Замените");  // single bytes pass unchanged
  fire(list.save);
  // at() throws if there is no such entry, so this also shows that saving an empty list creates
  // the file.
  EXPECT_EQ(platform.files.at("C:\\out\\config.txt"), "") << "an empty list empties the file";
  for (const Text& line : {cyrillic, Text(":00000001FF"), Text()})
    fire(list.insert, Value::text(line));
  fire(list.save);
  // The new content replaces the old. Every line gets its own CR LF, the last one too, so the
  // empty third line shows up as a second CR LF at the end.
  EXPECT_EQ(platform.files.at("C:\\out\\config.txt"), cyrillic + "\r\n:00000001FF\r\n\r\n");
  EXPECT_TRUE(platform.boxes.empty());
}

struct SaveErrorRow {
  const char* name;
  // A Value() is a third state: the point is linked but yields none.
  std::optional<Value> fileName;  // nullopt: file-name point unlinked
  bool writeFails;
  bool expectBox;
};

class ListSaveError : public ElementsTest, public ::testing::WithParamInterface<SaveErrorRow> {};

TEST_P(ListSaveError, NothingWrittenAndBoxOnlyForAFailedWrite) {
  const SaveErrorRow& row = GetParam();
  StringListElement list(rt);
  fire(list.insert, Value::text("a"));
  if (row.fileName) feed(list.fileName, *row.fileName);
  if (row.writeFails) platform.failWritesWith = "denied";
  fire(list.save);
  EXPECT_TRUE(platform.files.empty());
  // An ASSERT, since boxes[0] is read below and must exist.
  ASSERT_EQ(platform.boxes.size(), row.expectBox ? 1u : 0u);
  if (row.expectBox) {
    EXPECT_NE(platform.boxes[0].text.find("Z:\\locked.txt"), std::string::npos);
    EXPECT_NE(platform.boxes[0].text.find("denied"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ElementsErrors, ListSaveError,
    ::testing::Values(SaveErrorRow{"WriteFails", Value::text("Z:\\locked.txt"), true, true},
                      SaveErrorRow{"NoNameYet", Value(), false, false},
                      SaveErrorRow{"FileNameUnlinked", std::nullopt, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ledcalc
