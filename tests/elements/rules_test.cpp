// The plain rules the stages compute with: arithmetic, the copy of a text part, comparison.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "elements/elements.h"

namespace ledcalc {
namespace {

// The operands are doubles for both result kinds, because the kind affects only how the result is
// judged. The name becomes the test name suffix, so it must be unique within its table and hold
// only letters, digits and underscores.
struct ArithRow {
  const char* name;
  ArithOp op;
  double a, b;
  ResultKind kind;
  std::optional<double> expected;  // nullopt: a fault
};

class Arith : public ::testing::TestWithParam<ArithRow> {};

// Two optionals are compared, so a fault matches only nullopt and a computed number must match
// exactly, with no tolerance. New rows need an expected value equal to the rounded double result.
TEST_P(Arith, ComputesOrFails) {
  const ArithRow& row = GetParam();
  EXPECT_EQ(arithmetic(row.op, row.a, row.b, row.kind), row.expected);
}

// The integer rows show that the kind does not round here: 5 / 2 with an integer kind stays 2.5,
// and 0 - 419 stays -419.
INSTANTIATE_TEST_SUITE_P(
    Elements, Arith,
    ::testing::Values(ArithRow{"AddReal", ArithOp::Add, 1.5, 2.25, ResultKind::Real, 3.75},
                      ArithRow{"PositionPlusTwo", ArithOp::Add, 39, 2, ResultKind::Integer, 41},
                      ArithRow{"NoneMinusSum", ArithOp::Sub, 0, 419, ResultKind::Integer, -419},
                      ArithRow{"MultiplyReal", ArithOp::Mul, 2.5, 4, ResultKind::Real, 10},
                      ArithRow{"DivideReal", ArithOp::Div, 5, 4, ResultKind::Real, 1.25},
                      // An integer result keeps its real value; reading it rounds to even.
                      ArithRow{"IntegerKeepsTheQuotient", ArithOp::Div, 5, 2, ResultKind::Integer,
                               2.5}),
    [](const auto& info) { return std::string(info.param.name); });

// Faults come from the divisor or from the size of the result. 1e308 + 1e308 and 1e300 / 1e-300
// both exceed the largest double, about 1.8e308. The last row is a finite double, but 1e19 lies
// above 2^63, about 9.22e18, so it faults as an integer result.
INSTANTIATE_TEST_SUITE_P(
    ElementsErrors, Arith,
    ::testing::Values(
        ArithRow{"DivideByZero", ArithOp::Div, 1, 0, ResultKind::Real, std::nullopt},
        ArithRow{"ZeroOverZero", ArithOp::Div, 0, 0, ResultKind::Real, std::nullopt},
        ArithRow{"AddOverflow", ArithOp::Add, 1e308, 1e308, ResultKind::Real, std::nullopt},
        ArithRow{"DivideOverflow", ArithOp::Div, 1e300, 1e-300, ResultKind::Real, std::nullopt},
        ArithRow{"IntegerBeyond64Bits", ArithOp::Add, 1e19, 1, ResultKind::Integer, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct CutRow {
  const char* name;
  const char* text;
  // Position counts from 1, not 0, at whichever end the cut starts from.
  int position, count;
  CutFrom from;
  const char* expected;
};

class SubstrCut : public ::testing::TestWithParam<CutRow> {};

TEST_P(SubstrCut, CopiesFromStartOrEnd) {
  const CutRow& r = GetParam();
  EXPECT_EQ(cut(r.text, r.position, r.count, r.from), r.expected);
}

// From the start, position 2 and count 2 skip the colon of ":10420000" and give "10". A count that
// runs past the end is clipped, so position 3 of "ABC" gives just "C", and position 4 gives an
// empty text instead of failing. From the end, position names the last character copied and the
// text keeps its reading order: in "ABCDEF" position 2 is E, so two characters ending there give
// "DE".
INSTANTIATE_TEST_SUITE_P(
    Elements, SubstrCut,
    ::testing::Values(CutRow{"FirstPair", ":10420000", 2, 2, CutFrom::Start, "10"},
                      CutRow{"LastPair", ":10420000", 8, 2, CutFrom::Start, "00"},
                      CutRow{"OneCharLeft", "ABC", 3, 2, CutFrom::Start, "C"},
                      CutRow{"PastTheEnd", "ABC", 4, 2, CutFrom::Start, ""},
                      CutRow{"ZeroCount", "ABC", 1, 0, CutFrom::Start, ""},
                      CutRow{"LastTwoFromEnd", "FFFFFE5D", 1, 2, CutFrom::End, "5D"},
                      CutRow{"WholeShortText", "00", 1, 2, CutFrom::End, "00"},
                      CutRow{"SecondFromEnd", "ABCDEF", 2, 2, CutFrom::End, "DE"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BranchRow {
  const char* name;
  BranchMode mode;
  // The order of the operands matters: the kind of the first one selects the comparison, so
  // swapping them can change the answer.
  Value first, second;
  bool expected;
};

class Branch : public ::testing::TestWithParam<BranchRow> {};

TEST_P(Branch, ComparesByKindOfFirst) {
  const BranchRow& r = GetParam();
  EXPECT_EQ(holds(r.mode, r.first, r.second), r.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Elements, Branch,
    ::testing::Values(
        BranchRow{"IntEqual", BranchMode::Equal, Value::integer(5), Value::integer(5), true},
        BranchRow{"IntSecondRealRounded", BranchMode::Equal, Value::integer(5), Value::real(5.4),
                  true},
        BranchRow{"IntSecondTextRead", BranchMode::Less, Value::integer(3), Value::text("10"),
                  true},
        BranchRow{"IntSecondNoneIsZero", BranchMode::Equal, Value::integer(0), Value(), true},
        BranchRow{"IntGreater256", BranchMode::Greater, Value::integer(256), Value::integer(255),
                  true},
        BranchRow{"IntGreater255", BranchMode::Greater, Value::integer(255), Value::integer(255),
                  false},
        BranchRow{"IntLessEqual", BranchMode::LessEqual, Value::integer(4), Value::integer(4),
                  true},
        BranchRow{"IntGreaterEqual", BranchMode::GreaterEqual, Value::integer(5), Value::integer(6),
                  false},
        BranchRow{"IntNotEqual", BranchMode::NotEqual, Value::integer(5), Value::integer(6), true},
        BranchRow{"RealGreater", BranchMode::Greater, Value::real(5.01), Value::real(5.0), true},
        BranchRow{"RealEqualNotGreater", BranchMode::Greater, Value::real(5.0), Value::real(5.0),
                  false},
        BranchRow{"RealLess", BranchMode::Less, Value::real(0.09), Value::real(0.1), true},
        BranchRow{"RealSecondInt", BranchMode::Greater, Value::real(2.5), Value::integer(2), true},
        BranchRow{"RealSecondText", BranchMode::Greater, Value::real(2.5), Value::text("2.4"),
                  true},
        BranchRow{"TextOrderIgnoresCase", BranchMode::Less, Value::text("abc"), Value::text("ABD"),
                  true},
        BranchRow{"TextOrderCaseOnlyIsEqual", BranchMode::LessEqual, Value::text("abc"),
                  Value::text("ABC"), true},
        BranchRow{"TextOrderCaseOnlyNotLess", BranchMode::Less, Value::text("abc"),
                  Value::text("ABC"), false},
        BranchRow{"TextGreaterEqualCase", BranchMode::GreaterEqual, Value::text("ABC"),
                  Value::text("abc"), true},
        BranchRow{"TextPrefixIsLess", BranchMode::Less, Value::text("ab"), Value::text("abc"),
                  true},
        BranchRow{"TextEqualityKeepsCase", BranchMode::Equal, Value::text("abc"),
                  Value::text("ABC"), false},
        BranchRow{"TextNotEqualKeepsCase", BranchMode::NotEqual, Value::text("abc"),
                  Value::text("ABC"), true},
        BranchRow{"TextSecondIntAsText", BranchMode::Less, Value::text("10"), Value::integer(9),
                  true},
        BranchRow{"NoneWithNone", BranchMode::Equal, Value(), Value(), true},
        BranchRow{"NoneWithNoneAnyMode", BranchMode::NotEqual, Value(), Value(), true},
        BranchRow{"NoneWithZero", BranchMode::Equal, Value(), Value::integer(0), false},
        BranchRow{"NoneWithEmptyText", BranchMode::Equal, Value(), Value::text(""), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ledcalc
