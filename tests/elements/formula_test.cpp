// The formula language and the formula element: values, the order and number of pulls, and the
// error boxes with their positions, which the user sees verbatim.
#include "elements/formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elements/elements.h"
#include "support/recording_platform.h"

namespace ledcalc {
namespace {

// The box texts as Windows-1251 bytes, written out so that they do not depend on the converter.
const std::string kCalcHead =
    "\xCE\xF8\xE8\xE1\xEA\xE0 \xE2\xFB\xF7\xE8\xF1\xEB\xE5\xED\xE8\xFF \xE2 "
    "\xFD\xEB\xE5\xEC\xE5\xED\xF2\xE5 MathParser\r\n"
    "\xCE\xE1\xED\xE0\xF0\xF3\xE6\xE5\xED\xE0 \xE2 \xF1\xF2\xF0\xEE\xEA\xE5:"
    "\xEF\xEE\xE7\xE8\xF6\xE8\xE8 - ";
// Both heads stop just before the position, so a test appends "line:column" to get the whole text,
// for example kCalcHead + "1:22".
const std::string kSyntaxHead =
    "\xCE\xF8\xE8\xE1\xEA\xE0 \xF1\xE8\xED\xF2\xE0\xEA\xF1\xE8\xF1\xE0 \xE2 "
    "\xFD\xEB\xE5\xEC\xE5\xED\xF2\xE5 MathParser\r\n"
    "\xCE\xE1\xED\xE0\xF0\xF3\xE6\xE5\xED\xE0 \xE2 \xF1\xF2\xF0\xEE\xEA\xE5:"
    "\xEF\xEE\xE7\xE8\xF6\xE8\xE8 - ";

// Runs a formula without an element. Placeholders count from 1 while the vector counts from 0,
// hence n - 1. The lookup has no bounds check, so it relies on evaluate() refusing numbers outside
// 1..in.size() before asking for them; the %0 and %9 rows below depend on that.
formula::Outcome eval(const std::string& text, std::vector<double> in = {}) {
  return formula::evaluate(text, static_cast<int>(in.size()),
                           [&in](int n) { return in[static_cast<std::size_t>(n - 1)]; });
}

// ---------------------------------------------------------------------------------------------
// Values.

struct ValueRow {
  // Becomes the last part of the test's name, so it may hold letters, digits and underscores and
  // must be unique within its suite.
  const char* name;
  const char* text;
  std::vector<double> inputs;
  // Compared exactly, so it has to be the very double the formula yields, not a rounded decimal.
  double expected;
};

class FormulaValue : public ::testing::TestWithParam<ValueRow> {};

// The status is asserted first because the value means something only after success; on failure
// the message shows the position where evaluation stopped.
TEST_P(FormulaValue, Evaluates) {
  const formula::Outcome o = eval(GetParam().text, GetParam().inputs);
  ASSERT_EQ(o.status, formula::Status::Ok) << o.line << ":" << o.column;
  EXPECT_EQ(o.value, GetParam().expected);
}

// Operators of one level group to the left, power included: 2^3^2 is (2^3)^2 = 64, not 2^9 = 512.
// A leading sign applies to the whole power, so -2^2 is -(2^2) = -4. Integer powers of two must be
// exact down to the smallest subnormal, 2^-1074. Quotients such as 5.0 / 11.0 are written as
// divisions so that they round just as the formula does: 0.5 * 10 = 5 over 1 + 10 = 11.
INSTANTIATE_TEST_SUITE_P(
    Formula, FormulaValue,
    ::testing::Values(
        ValueRow{"Literal", "7", {}, 7.0}, ValueRow{"DecimalLiteral", "2.25", {}, 2.25},
        ValueRow{"ProductBeforeSum", "1+2*3", {}, 7.0},
        ValueRow{"PowerBeforeProduct", "2*3^2", {}, 18.0},
        ValueRow{"PowerGroupsLeft", "2^3^2", {}, 64.0},
        ValueRow{"DivisionGroupsLeft", "8/4/2", {}, 1.0},
        ValueRow{"SubtractionGroupsLeft", "10-4-3", {}, 3.0},
        ValueRow{"MixedLevelGroupsLeft", "12/3*2", {}, 8.0},
        ValueRow{"LeadingMinus", "-3+5", {}, 2.0},
        ValueRow{"LeadingMinusOnPower", "-2^2", {}, -4.0}, ValueRow{"LeadingPlus", "+3*2", {}, 6.0},
        ValueRow{"LeadingMinusInParentheses", "2*(-3)", {}, -6.0},
        ValueRow{"Parentheses", "2*(3+4)", {}, 14.0},
        ValueRow{"NestedParentheses", "((7))", {}, 7.0},
        ValueRow{"BlanksIgnored", " 1 +\t2 ", {}, 3.0},
        ValueRow{"DividerStage", "%1 * %3 / ( %2 + %3 )", {0.5, 1.0, 10.0}, 5.0 / 11.0},
        ValueRow{"DividerEqualResistors", "%1 * %3 / ( %2 + %3 )", {4.25, 10.0, 10.0}, 2.125},
        ValueRow{"DividerNoUpper", "%1 * %3 / ( %2 + %3 )", {4.75, 0.0, 10.0}, 4.75},
        ValueRow{"CodeStage", "%1 * 1023 / %2", {2.5, 5.0}, 511.5},
        ValueRow{"PowerOfTwo", "2 ^ %1", {5.0}, 32.0}, ValueRow{"PowerZero", "2 ^ %1", {0.0}, 1.0},
        ValueRow{"PowerNegativeExact", "2 ^ %1", {-3.0}, 0.125},
        ValueRow{"PowerLargeExact", "2 ^ %1", {62.0}, 4611686018427387904.0},
        ValueRow{"PowerTinyExact", "2 ^ %1", {-1074.0}, 0x1p-1074},
        ValueRow{"ZeroToZero", "0 ^ 0", {}, 1.0}, ValueRow{"ZeroToFraction", "0 ^ 0.5", {}, 0.0},
        ValueRow{"PeakTime", "%1 / 12", {500.0}, 500.0 / 12.0}),
    [](const auto& info) { return std::string(info.param.name); });

// The square root of 2 has no exact double, so the last bits may depend on the math library. The
// tolerance is a few units in the last place at 1.41.
TEST(FormulaValueFraction, FractionalExponentIsClose) {
  const formula::Outcome o = eval("2 ^ 0.5");
  ASSERT_EQ(o.status, formula::Status::Ok);
  EXPECT_NEAR(o.value, std::sqrt(2.0), 1e-15);
}

// ---------------------------------------------------------------------------------------------
// Errors and their positions.

struct ErrorRow {
  const char* name;
  const char* text;
  // The number of entries is also the highest placeholder the text may use, so it can decide
  // between a value and a syntax error.
  std::vector<double> inputs;
  formula::Status status;
  // Both count from 1. An error noticed at the end of the text has the column one past its last
  // character.
  int line, column;
};

class FormulaError : public ::testing::TestWithParam<ErrorRow> {};

// Checks the position twice: as numbers in the outcome and as part of the text the user sees.
TEST_P(FormulaError, NamesTheTokenReached) {
  const ErrorRow& r = GetParam();
  const formula::Outcome o = eval(r.text, r.inputs);
  EXPECT_EQ(o.status, r.status);
  EXPECT_EQ(o.line, r.line);
  EXPECT_EQ(o.column, r.column);
  // Any status other than CalcError gets the syntax head, so a row must use one of the two error
  // statuses.
  const std::string& head = r.status == formula::Status::CalcError ? kCalcHead : kSyntaxHead;
  EXPECT_EQ(formula::errorText(o), head + std::to_string(r.line) + ":" + std::to_string(r.column));
}

constexpr auto kCalc = formula::Status::CalcError;
constexpr auto kSyntax = formula::Status::SyntaxError;

// A calc error is placed at the token already read when the operation is carried out, not at the
// operator. In "%1 * 1023 / %2" the product 1e306 * 1023 overflows once the "/" in column 11 has
// been read; in "0/0" the three characters are used up, which gives column 4. In SecondLine it is
// the ")" in column 7, and the line break restarts the column count. A syntax error names the
// token that does not fit, such as the x in column 10, or the end of the text.
INSTANTIATE_TEST_SUITE_P(
    Formula, FormulaError,
    ::testing::Values(
        ErrorRow{"DividerZeroSum", "%1 * %3 / ( %2 + %3 )", {1.0, 0.0, 0.0}, kCalc, 1, 22},
        ErrorRow{
            "DividerOppositeResistors", "%1 * %3 / ( %2 + %3 )", {1.0, 5.0, -5.0}, kCalc, 1, 22},
        ErrorRow{"CodeZeroVref", "%1 * 1023 / %2", {5.0, 0.0}, kCalc, 1, 15},
        ErrorRow{"CodeProductOverflows", "%1 * 1023 / %2", {1e306, 5.0}, kCalc, 1, 11},
        ErrorRow{"ZeroOverZero", "0/0", {}, kCalc, 1, 4},
        ErrorRow{"SumOverflows", "%1 + %1", {1e308}, kCalc, 1, 8},
        ErrorRow{"NoExponentInLiterals", "1e0", {}, kSyntax, 1, 2},
        ErrorRow{"PowerOverflows", "2 ^ %1", {2000.0}, kCalc, 1, 7},
        ErrorRow{"ZeroToNegative", "0 ^ (0-1)", {}, kCalc, 1, 10},
        ErrorRow{"SecondLine", "1 +\n(2 / 0)", {}, kCalc, 2, 7},
        ErrorRow{"MissingOperand", "1 +", {}, kSyntax, 1, 4},
        ErrorRow{"UnclosedParenthesis", "(1", {}, kSyntax, 1, 3},
        ErrorRow{"TwoNumbers", "1 2", {}, kSyntax, 1, 3},
        ErrorRow{"BarePercent", "%", {}, kSyntax, 1, 1},
        ErrorRow{"PlaceholderBeyondInputs", "1 + %9", {1.0, 2.0, 3.0}, kSyntax, 1, 5},
        ErrorRow{"PlaceholderZero", "%0", {1.0}, kSyntax, 1, 1},
        ErrorRow{"EmptyText", "", {}, kSyntax, 1, 1},
        ErrorRow{"UnknownCharacter", "1 * (2 + x)", {}, kSyntax, 1, 10},
        ErrorRow{"SignAfterOperator", "1 - -2", {}, kSyntax, 1, 5},
        ErrorRow{"StrayClosing", "1 )", {}, kSyntax, 1, 3},
        ErrorRow{"LonePoint", ". + 1", {}, kSyntax, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The element.

class FormulaElementTest : public ::testing::Test {
 protected:
  // Points neither fire nor pull until the runtime is live, so without this the logs would stay
  // empty.
  FormulaElementTest() { rt.setLive(true); }

  // Links input n (0-based) to a source that logs its pull and yields *value.
  void feed(FormulaElement& fe, std::size_t n, const Value* value) {
    // The pointer is read at each pull, so a test can change its variable between runs; the
    // variable must therefore outlive the last run. The logged number is n + 1, to match the
    // placeholder in the text.
    sources.push_back(VarPoint{[this, n, value] {
      log.push_back("pull %" + std::to_string(n + 1));
      return *value;
    }});
    link(rt, fe.inputs[n], sources.back());
  }
  // Logs each arriving Value with a type prefix, so that an integer 2 ("i:2") and a real 2 ("r:2")
  // cannot be confused. Anything that is neither integer nor real is logged as text.
  void record(EventPoint& e, const std::string& name) {
    sinks.push_back(WorkPoint{[this, name](Value& v) {
      log.push_back(name + "=" +
                    (v.isInt()    ? "i:" + rules::intToText(v.toInt())
                     : v.isReal() ? "r:" + rules::realToText(v.toReal())
                                  : "s:" + v.toText()));
    }});
    link(rt, e, sinks.back());
  }

  ::ledcalc::testing::RecordingPlatform platform;
  // Must stay below platform: members are built in declaration order, and the runtime is
  // constructed on it.
  Runtime rt{platform};
  // Pulls and fired events share one log, so a comparison also proves their order relative to each
  // other.
  std::vector<std::string> log;
  // Links refer to these points where they lie. A deque keeps its elements in place when more are
  // pushed at the end; a vector could move them and leave earlier links dangling.
  std::deque<VarPoint> sources;
  std::deque<WorkPoint> sinks;
};

// The order follows the first use in the text, %1, %3, %2, not the input numbers, and the second
// %3 reuses the value already pulled. The next run pulls all three afresh: 0.5 * 10 / 11 first,
// then 1 * 10 / 11.
TEST_F(FormulaElementTest, PullsEachInputOnceAtFirstUseInEveryRun) {
  FormulaElement fe(rt, "%1 * %3 / ( %2 + %3 )", 3, ResultKind::Real);
  Value uin = Value::real(0.5), upper = Value::real(1.0), lower = Value::real(10.0);
  feed(fe, 0, &uin);
  feed(fe, 1, &upper);
  feed(fe, 2, &lower);
  record(fe.onResult, "result");
  Value none;
  fe.calc.fn(none);
  uin = Value::text("1");  // a string input follows the text-to-real rule
  fe.calc.fn(none);
  EXPECT_EQ(log, (std::vector<std::string>{"pull %1", "pull %3", "pull %2",
                                           "result=r:0.454545454545455", "pull %1", "pull %3",
                                           "pull %2", "result=r:0.909090909090909"}));
  // The log shows 15 significant digits, while the kept result is the full double.
  EXPECT_EQ(fe.result.fn(), Value::real(10.0 / 11.0));
}

// The upper input is linked but yields none and counts as 0, so the result is 425 * 10 / (0 + 10)
// = 425. The second element has no link at all and gives 0 + 1.
TEST_F(FormulaElementTest, UnlinkedOrNoneInputsCountAsZero) {
  FormulaElement fe(rt, "%1 * %3 / ( %2 + %3 )", 3, ResultKind::Real);
  Value uin = Value::text("4,25"), upper;  // the comma is skipped: 425
  feed(fe, 0, &uin);
  feed(fe, 1, &upper);
  Value ten = Value::real(10.0);
  feed(fe, 2, &ten);
  EXPECT_TRUE(fe.run());
  EXPECT_EQ(fe.resultValue(), Value::real(425.0));

  FormulaElement unlinked(rt, "%1 + 1", 1, ResultKind::Real);
  EXPECT_TRUE(unlinked.run());
  EXPECT_EQ(unlinked.resultValue(), Value::real(1.0));
}

// The runtime counts the elements whose last run failed: each once, until it succeeds again or is
// destroyed.
TEST_F(FormulaElementTest, RuntimeCountsFormulasFailedNow) {
  Value divisor = Value::real(0.0);
  // Held by pointer so that it can be destroyed in mid-test while it still counts as failed.
  auto a = std::make_unique<FormulaElement>(rt, "1 / %1", 1, ResultKind::Real);
  FormulaElement b(rt, "1 / %1", 1, ResultKind::Real);
  feed(*a, 0, &divisor);
  feed(b, 0, &divisor);
  std::vector<int> counts{rt.failedFormulas()};
  a->run();
  counts.push_back(rt.failedFormulas());
  a->run();  // failing again is still one
  counts.push_back(rt.failedFormulas());
  b.run();
  counts.push_back(rt.failedFormulas());
  divisor = Value::real(2.0);
  b.run();
  counts.push_back(rt.failedFormulas());
  // This element has not run since its failure, so its destruction alone must take the count from
  // 1 to 0.
  a.reset();
  counts.push_back(rt.failedFormulas());
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 1, 2, 1, 0}));
}

// The divisor is 5 + -5 = 0. All three inputs are pulled before the division fails, so the log
// holds the pulls but no result. Afterwards the result is none, not the default 0.0 given to the
// constructor.
TEST_F(FormulaElementTest, CalcErrorShowsBoxFiresNothingAndResultIsNone) {
  FormulaElement fe(rt, "%1 * %3 / ( %2 + %3 )", 3, ResultKind::Real, 0.0);
  Value uin = Value::real(2.0), upper = Value::real(5.0), lower = Value::real(-5.0);
  feed(fe, 0, &uin);
  feed(fe, 1, &upper);
  feed(fe, 2, &lower);
  record(fe.onResult, "result");
  EXPECT_FALSE(fe.run());
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].caption, "String-Debug");
  EXPECT_EQ(platform.boxes[0].text, kCalcHead + "1:22");
  EXPECT_TRUE(fe.failed());
  EXPECT_TRUE(fe.result.fn().isNone());
  EXPECT_EQ(log, (std::vector<std::string>{"pull %1", "pull %3", "pull %2"}));

  // Now 2 * 10 / (5 + 10) = 4/3, and the box count stays at the one from the failed run.
  lower = Value::real(10.0);  // the next good run clears the failure
  EXPECT_TRUE(fe.run());
  EXPECT_EQ(fe.result.fn(), Value::real(4.0 / 3.0));
  EXPECT_EQ(platform.boxes.size(), 1u);
}

// With onError linked, the text that would fill the box travels as the event's Value. The log has
// that single entry, so onResult did not fire.
TEST_F(FormulaElementTest, LinkedErrorEventReplacesTheBox) {
  FormulaElement fe(rt, "1 +", 0, ResultKind::Real);
  record(fe.onResult, "result");
  record(fe.onError, "error");
  Value none;
  fe.calc.fn(none);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(log, (std::vector<std::string>{"error=s:" + kSyntaxHead + "1:4"}));
  EXPECT_TRUE(fe.result.fn().isNone());
}

// Three inputs are declared, so %9 in column 6 is a syntax error even though no input is linked.
TEST_F(FormulaElementTest, SyntaxErrorBoxText) {
  FormulaElement fe(rt, "%1 * %9", 3, ResultKind::Real);
  EXPECT_FALSE(fe.run());
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].caption, "String-Debug");
  EXPECT_EQ(platform.boxes[0].text, kSyntaxHead + "1:6");
}

struct IntegerRow {
  const char* name;
  const char* text;
  double input;
  std::optional<std::int32_t> expected;  // nullopt: calc error at the end of the text
};

// Joins the element fixture, with its runtime, log and boxes, to the parameter interface that
// TEST_P needs.
class FormulaInteger : public FormulaElementTest,
                       public ::testing::WithParamInterface<IntegerRow> {};

// The formula is computed as a real and converted afterwards. A result that cannot be converted is
// a calc error placed after the last character: "2 ^ %1" has 6, so the box ends in "1:7".
TEST_P(FormulaInteger, RoundsTiesToEvenOrFailsAtTheEnd) {
  const IntegerRow& r = GetParam();
  FormulaElement fe(rt, r.text, 1, ResultKind::Integer);
  Value in = Value::real(r.input);
  feed(fe, 0, &in);
  record(fe.onResult, "result");
  fe.run();
  if (r.expected) {
    // The pull is logged first, so the result is the last entry.
    EXPECT_EQ(log.back(), "result=i:" + std::to_string(*r.expected));
    EXPECT_EQ(fe.result.fn(), Value::integer(*r.expected));
    EXPECT_TRUE(platform.boxes.empty());
  } else {
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text,
              kCalcHead + "1:" + std::to_string(std::string(r.text).size() + 1));
    EXPECT_TRUE(fe.result.fn().isNone());
    EXPECT_EQ(log.size(), 1u) << "only the pull, no result";
  }
}

// Ties go to the even neighbour: 30 / 12 = 2.5 gives 2, 18 / 12 = 1.5 also gives 2, and 3 * 1023 /
// 2 = 1534.5 gives 1534. Larger results keep their low 32 bits: 2^32 gives 0, and 2^31 turns into
// the lowest int, written as a subtraction because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(Formula, FormulaInteger,
                         ::testing::Values(IntegerRow{"TieDown", "%1 / 12", 30.0, 2},
                                           IntegerRow{"TieUp", "%1 / 12", 18.0, 2},
                                           IntegerRow{"HalfToZero", "%1 / 12", 6.0, 0},
                                           IntegerRow{"Nearest", "%1 / 12", 500.0, 42},
                                           IntegerRow{"NegativeTie", "%1 / 2", -5.0, -2},
                                           IntegerRow{"CodeTie", "%1 * 1023 / 2", 3.0, 1534},
                                           IntegerRow{"FilterByte", "2 ^ %1", 5.0, 32},
                                           IntegerRow{"Low32Bits", "2 ^ %1", 32.0, 0},
                                           IntegerRow{"TwoPow31Wraps", "2 ^ %1", 31.0,
                                                      -2147483647 - 1}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    FormulaErrors, FormulaInteger,
    ::testing::Values(IntegerRow{"TwoPow63", "2 ^ %1", 63.0, std::nullopt},
                      IntegerRow{"MinusTwoPow63", "0 - 2 ^ %1", 63.0, std::nullopt},
                      IntegerRow{"HugeQuotient", "%1 * 1023 / 5", 4.6e16, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The default goes through the integer conversion as well: 7.5 lies between 7 and 8 and rounds to
// the even 8. Not having run yet does not count as a failure.
TEST_F(FormulaElementTest, ResultBeforeFirstRunIsTheDefault) {
  FormulaElement real(rt, "1", 0, ResultKind::Real, 0.0);
  FormulaElement integer(rt, "1", 0, ResultKind::Integer, 7.5);
  EXPECT_EQ(real.result.fn(), Value::real(0.0));
  EXPECT_EQ(integer.result.fn(), Value::integer(8));
  EXPECT_FALSE(real.failed());
}

}  // namespace
}  // namespace ledcalc
