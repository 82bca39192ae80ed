// The Value record and its conversion rules: every text shown in the window and every number read
// back from a field goes through these, so each rule is pinned down by its own table.
#include "elements/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace ledcalc {
namespace {

// 2^63 is exact as a double and is the first value above the signed 64-bit range. The
// real-to-integer table uses it with both signs.
constexpr double kTwo63 = 9223372036854775808.0;
// The two 32-bit limits are the results expected where a value just outside the range wraps to the
// opposite end.
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// ---------------------------------------------------------------------------------------------
// The conversion table: every kind to every kind.

struct ConversionRow {
  const char* name;
  Value value;
  std::int32_t asInt;
  double asReal;
  Text asText;
};

class Conversion : public ::testing::TestWithParam<ConversionRow> {};

// toText and textIn must give the same characters for every row. The last check looks at the
// returned text, not at the spare, because a text Value may leave the spare unused.
TEST_P(Conversion, ToEveryKind) {
  const ConversionRow& row = GetParam();
  EXPECT_EQ(row.value.toInt(), row.asInt);
  EXPECT_EQ(row.value.toReal(), row.asReal);
  EXPECT_EQ(row.value.toText(), row.asText);
  Text spare;
  EXPECT_EQ(row.value.textIn(spare), row.asText);
}

// Addresses are compared because equal contents could not tell a copy from a read in place.
// Callers must use the returned reference and not the spare: after reading the text Value the
// spare still holds "untouched", while the integer 26 replaces that old content with "26".
TEST(ValueTextIn, ReadsAStringInPlaceAndConvertsTheOtherKindsIntoTheSpare) {
  const Value text = Value::text("0A1B");
  Text spare = "untouched";
  EXPECT_NE(&text.textIn(spare), &spare);
  EXPECT_EQ(spare, "untouched");
  const Value number = Value::integer(26);
  EXPECT_EQ(&number.textIn(spare), &spare);
  EXPECT_EQ(spare, "26");
}

// Reals round to the nearest integer with ties to even, so 2.5 gives 2 and 3.5 gives 4, and
// 4294967297, which is 2^32 + 1, keeps its low 32 bits and gives 1. Texts follow other rules:
// "12.5" gives 12 because integer reading stops at the point. "4,25" gives 4 as an integer, where
// the comma stops the reading, but 425 as a real, where the comma is skipped.
INSTANTIATE_TEST_SUITE_P(
    Value, Conversion,
    ::testing::Values(
        ConversionRow{"None", Value(), 0, 0.0, ""},
        ConversionRow{"IntPositive", Value::integer(42), 42, 42.0, "42"},
        ConversionRow{"IntNegative", Value::integer(-7), -7, -7.0, "-7"},
        ConversionRow{"IntMin", Value::integer(kIntMin), kIntMin, -2147483648.0, "-2147483648"},
        ConversionRow{"RealTieDown", Value::real(2.5), 2, 2.5, "2.5"},
        ConversionRow{"RealTieUp", Value::real(3.5), 4, 3.5, "3.5"},
        ConversionRow{"RealNegativeTie", Value::real(-2.5), -2, -2.5, "-2.5"},
        ConversionRow{"RealLow32Bits", Value::real(4294967297.0), 1, 4294967297.0, "4294967297"},
        ConversionRow{"RealThird", Value::real(1.0 / 3.0), 0, 1.0 / 3.0, "0.333333333333333"},
        ConversionRow{"TextDecimal", Value::text("12.5"), 12, 12.5, "12.5"},
        ConversionRow{"TextComma", Value::text("4,25"), 4, 425.0, "4,25"},
        ConversionRow{"TextWithUnit", Value::text("2.5 V"), 2, 2.5, "2.5 V"},
        ConversionRow{"TextEmpty", Value::text(""), 0, 0.0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The source must end as none, a defined state that can be tested and reused, and not merely as a
// Value whose text has been moved away.
TEST(ValueTake, UsesUpTheHeadAndLeavesNone) {
  Value v = Value::text("abc");
  const Value taken = v.take();
  EXPECT_EQ(taken, Value::text("abc"));
  EXPECT_TRUE(v.isNone());
}

// Equality does not convert, so integer 1 and real 1.0 differ although both read as the same
// number. An expectation on a Value therefore also checks its kind.
TEST(ValueEquality, KindMatters) {
  EXPECT_NE(Value::integer(1), Value::real(1.0));
  EXPECT_NE(Value::text("1"), Value::integer(1));
  EXPECT_NE(Value(), Value::integer(0));
  EXPECT_EQ(Value(), Value());
}

// ---------------------------------------------------------------------------------------------
// Real-to-integer rule.

struct RealToIntRow {
  const char* name;
  double x;
  // Holds the rounded 64-bit result, or nullopt where the rule gives none. In those rows the
  // 32-bit result is 0.
  std::optional<std::int64_t> wide;
  std::int32_t low32;
};

class RealToInt : public ::testing::TestWithParam<RealToIntRow> {};

// Both functions are checked on the same input, since the 32-bit result is the low half of the
// 64-bit one, read as signed.
TEST_P(RealToInt, NearestTiesToEvenLow32Bits) {
  const RealToIntRow& row = GetParam();
  EXPECT_EQ(rules::realToInt64(row.x), row.wide);
  EXPECT_EQ(rules::realToInt(row.x), row.low32);
}

// The neighbours of 2.5 show that only an exact tie goes to even: the double just above it gives
// 3. Out of 32-bit range the low bits are kept: 2^31 becomes the minimum, and 1e18 leaves
// 2808348672, which read as signed is -1486618624. The largest double below 2^63 is 2^63 - 1024,
// hence -1024. Minus 2^63 yields nullopt although a signed 64-bit integer could hold it, so the
// accepted range is open at both ends.
INSTANTIATE_TEST_SUITE_P(
    Value, RealToInt,
    ::testing::Values(
        RealToIntRow{"TwoPointFive", 2.5, 2, 2}, RealToIntRow{"ThreePointFive", 3.5, 4, 4},
        RealToIntRow{"MinusTwoPointFive", -2.5, -2, -2},
        RealToIntRow{"MinusThreePointFive", -3.5, -4, -4},
        RealToIntRow{"HalfGoesToZero", 0.5, 0, 0}, RealToIntRow{"OnePointFive", 1.5, 2, 2},
        RealToIntRow{"JustBelowTie", 2.4999999999999996, 2, 2},
        RealToIntRow{"JustAboveTie", 2.5000000000000004, 3, 3},
        RealToIntRow{"CodeTie", 1534.5, 1534, 1534},
        RealToIntRow{"TwoPow32PlusOne", 4294967297.0, 4294967297LL, 1},
        RealToIntRow{"TwoPow31WrapsNegative", 2147483648.0, 2147483648LL, kIntMin},
        RealToIntRow{"BelowIntMinWraps", -2147483649.0, -2147483649LL, kIntMax},
        RealToIntRow{"OneE18", 1e18, 1000000000000000000LL, -1486618624},
        RealToIntRow{"LargestBelowTwoPow63", 9223372036854774784.0, 9223372036854774784LL, -1024},
        RealToIntRow{"TwoPow63", kTwo63, std::nullopt, 0},
        RealToIntRow{"MinusTwoPow63", -kTwo63, std::nullopt, 0},
        RealToIntRow{"Infinity", std::numeric_limits<double>::infinity(), std::nullopt, 0},
        RealToIntRow{"NaN", std::numeric_limits<double>::quiet_NaN(), std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Text-to-integer rule.

struct TextToIntRow {
  const char* name;
  const char* text;
  std::int32_t expected;
};

class TextToInt : public ::testing::TestWithParam<TextToIntRow> {};

TEST_P(TextToInt, Reads) {
  EXPECT_EQ(rules::textToInt(GetParam().text), GetParam().expected);
}

// One sign is accepted, and only as the first character. In "--5" the second sign ends the reading
// before any digit, which gives 0, while "5-3" has already read 5. A leading blank also ends it at
// once. Digits beyond the range wrap modulo 2^32 and do not saturate: 4294967297 gives 1 and
// 2147483648 gives the minimum.
INSTANTIATE_TEST_SUITE_P(
    Value, TextToInt,
    ::testing::Values(TextToIntRow{"Plain", "123", 123}, TextToIntRow{"Minus", "-45", -45},
                      TextToIntRow{"Plus", "+7", 7}, TextToIntRow{"DoubleSign", "--5", 0},
                      TextToIntRow{"MixedSigns", "+-5", 0}, TextToIntRow{"SignNotFirst", "5-3", 5},
                      TextToIntRow{"LeadingBlankNotSkipped", " 5", 0},
                      TextToIntRow{"StopsAtLetter", "12ab", 12},
                      TextToIntRow{"StopsAtPoint", "1.9", 1}, TextToIntRow{"Empty", "", 0},
                      TextToIntRow{"SignOnly", "-", 0},
                      TextToIntRow{"WrapsAbove32Bits", "4294967297", 1},
                      TextToIntRow{"TwoPow31Wraps", "2147483648", kIntMin},
                      TextToIntRow{"IntMin", "-2147483648", kIntMin}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Text-to-real rule.

struct TextToRealRow {
  const char* name;
  const char* text;
  double expected;
};

class TextToReal : public ::testing::TestWithParam<TextToRealRow> {};

// The comparison is exact, so "0.1" must produce the same double as the literal 0.1 and not merely
// a close one.
TEST_P(TextToReal, Reads) {
  EXPECT_EQ(rules::textToReal(GetParam().text), GetParam().expected);
}

// Before the exponent, characters that do not fit are skipped and do not end the number: "1-5"
// reads as 15, "4,25" as 425, and "--2" as -2 because only the first minus counts. A second point
// does end it, so "1.2.3" gives 1.2. After the e the reading is strict: the blank in "3e 2" leaves
// the exponent empty, giving 3, and "2e1 5" stops at the blank with 20.
INSTANTIATE_TEST_SUITE_P(
    Value, TextToReal,
    ::testing::Values(
        TextToRealRow{"Empty", "", 0.0}, TextToRealRow{"Integer", "10", 10.0},
        TextToRealRow{"Fraction", "4.25", 4.25}, TextToRealRow{"Half", "0.5", 0.5},
        TextToRealRow{"Tenth", "0.1", 0.1}, TextToRealRow{"LeadingPoint", ".5", 0.5},
        TextToRealRow{"CommaSkipped", "4,25", 425.0}, TextToRealRow{"UnitSkipped", "2.5 V", 2.5},
        TextToRealRow{"MinusFirst", "-1.5", -1.5},
        TextToRealRow{"MinusNotFirstSkipped", "1-5", 15.0},
        TextToRealRow{"SecondMinusSkipped", "--2", -2.0}, TextToRealRow{"PlusSkipped", "+2", 2.0},
        TextToRealRow{"SecondPointEnds", "1.2.3", 1.2}, TextToRealRow{"Exponent", "1.5e3", 1500.0},
        TextToRealRow{"UpperExponent", "25E1", 250.0},
        TextToRealRow{"NegativeExponent", "5e-1", 0.5},
        TextToRealRow{"ExponentPlus", "1e+3", 1000.0}, TextToRealRow{"ExponentEmpty", "7e", 7.0},
        TextToRealRow{"ExponentBlankNotSkipped", "3e 2", 3.0},
        TextToRealRow{"ExponentStopsAtPoint", "1e2.5", 100.0},
        TextToRealRow{"ExponentEndsText", "2e1 5", 20.0},
        TextToRealRow{"NegativeWithExponent", "-2e2", -200.0},
        TextToRealRow{"LettersOnly", "abc", 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Every number the window shows is read back by the text-to-real rule; the shown default
// thresholds must come back as the numbers they name.
TEST(TextToRealReadBack, DisplayedThresholdsComeBackExactly) {
  // Each entry must be spelled as the real-to-text rule writes it, because the loop also compares
  // the text itself. An entry such as "1.0" would fail, since 1 is written without a point.
  constexpr const char* kShown[] = {"0.5", "1", "1.5",  "2",   "2.5",  "3",
                                    "3.5", "4", "4.25", "4.5", "4.75", "5"};
  for (const char* text : kShown) {
    SCOPED_TRACE(text);
    // strtod gives an independent reading of the same text, so the check does not rest on a second
    // hand-written list of numbers.
    EXPECT_EQ(rules::textToReal(text), std::strtod(text, nullptr));
    EXPECT_EQ(rules::realToText(rules::textToReal(text)), text);
  }
}

// ---------------------------------------------------------------------------------------------
// Real-to-text rule.

struct RealToTextRow {
  const char* name;
  double x;
  const char* expected;
};

class RealToText : public ::testing::TestWithParam<RealToTextRow> {};

TEST_P(RealToText, Writes) {
  EXPECT_EQ(rules::realToText(GetParam().x), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Value, RealToText,
    ::testing::Values(
        RealToTextRow{"Zero", 0.0, "0"}, RealToTextRow{"NegativeZero", -0.0, "0"},
        RealToTextRow{"Half", 0.5, "0.5"}, RealToTextRow{"Third", 1.0 / 3.0, "0.333333333333333"},
        RealToTextRow{"TwoThirdsRoundsUp", 2.0 / 3.0, "0.666666666666667"},
        RealToTextRow{"FiveElevenths", 5.0 / 11.0, "0.454545454545455"},
        RealToTextRow{"TenElevenths", 10.0 / 11.0, "0.909090909090909"},
        RealToTextRow{"NotExact", 102.3, "102.3"}, RealToTextRow{"SumOfTenths", 0.1 + 0.2, "0.3"},
        RealToTextRow{"Integer", 1023.0, "1023"},
        RealToTextRow{"NoExponentLarge", 1e20, "100000000000000000000"},
        RealToTextRow{"NoExponentSmall", 0.00001, "0.00001"},
        RealToTextRow{"TinyWithLeadingZeros", 1.5e-20, "0.000000000000000000015"},
        RealToTextRow{"FifteenDigitsThenZeros", 123456789012345678.0, "123456789012346000"},
        RealToTextRow{"CarryIntoNewDigit", 9.999999999999998, "10"},
        RealToTextRow{"SmallFifteenDigits", 0.000123456789012345678, "0.000123456789012346"},
        RealToTextRow{"NegativeFraction", -2.125, "-2.125"},
        RealToTextRow{"NegativeThird", -1.0 / 3.0, "-0.333333333333333"},
        // Integers with sixteen digits are exact doubles, so these are true ties.
        RealToTextRow{"TieToEvenDown", 1000000000000005.0, "1000000000000000"},
        RealToTextRow{"TieToEvenUp", 1000000000000015.0, "1000000000000020"},
        RealToTextRow{"TieToEvenStays", 1000000000000025.0, "1000000000000020"},
        RealToTextRow{"NegativeTie", -1000000000000005.0, "-1000000000000000"}),
    [](const auto& info) { return std::string(info.param.name); });

// The ends of the double range give the longest texts, so a fixed buffer sized for ordinary
// numbers would not do. The largest double has 309 integer digits. The smallest is about
// 4.94e-324, so 323 zeros stand between the point and its first digit.
TEST(RealToTextExtremes, LargestAndSmallestKeepPositionalForm) {
  const Text big = rules::realToText(1e300);
  EXPECT_EQ(big, "1" + std::string(300, '0'));
  const Text huge = rules::realToText(std::numeric_limits<double>::max());
  EXPECT_EQ(huge.size(), 309u);
  EXPECT_EQ(huge.substr(0, 15), "179769313486232");
  const Text tiny = rules::realToText(std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(tiny, "0." + std::string(323, '0') + "494065645841247");
}

// The text must name the double rounded to fifteen significant digits, in plain positional form.
// The C library's conversions serve as the independent reference.
TEST(RealToTextProperty, MatchesCorrectlyRoundedFifteenDigits) {
  // The fixed seed repeats the same engine output on each run. The distributions may map it
  // differently in another standard library, so the tested numbers can vary between platforms.
  std::mt19937_64 gen(20240611);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::bernoulli_distribution negative(0.5);
  int failures = 0;
  // Stopping after ten failures keeps a broken rule from flooding the log with up to 200000
  // messages.
  for (int i = 0; i < 200000 && failures < 10; ++i) {
    double x = mantissa(gen) * std::pow(10.0, exponent(gen));
    if (negative(gen)) x = -x;
    const Text text = rules::realToText(x);

    char ref[64];
    // This format also keeps fifteen significant digits but switches to an exponent for large and
    // small numbers, so the two texts cannot be compared as strings. Both are read back to doubles
    // instead.
    std::snprintf(ref, sizeof ref, "%.15g", x);
    const double expected = std::strtod(ref, nullptr);
    // Decimals of at most fifteen significant digits stay distinct as doubles within this range,
    // so equal read-back values mean that both texts name the same decimal.
    const double back = std::strtod(text.c_str(), nullptr);

    // Plain positional form: optional sign, digits, optional point and digits, no trailing zero
    // after the point, no exponent, at most fifteen significant digits.
    bool wellFormed = text.find_first_of("eE") == Text::npos && !text.empty();
    // Starts past a minus sign, so that any later minus is rejected as a character that is not a
    // digit.
    std::size_t p = text[0] == '-' ? 1 : 0;
    const std::size_t point = text.find('.');
    if (point != Text::npos) wellFormed = wellFormed && text.back() != '0' && text.back() != '.';
    int significant = 0;
    bool leading = true;
    for (; p < text.size(); ++p) {
      const char c = text[p];
      if (c == '.') continue;
      if (c < '0' || c > '9') wellFormed = false;
      // Zeros before the first nonzero digit only place the point and are not counted, so
      // "0.00123" has three significant digits. Zeros after it count, so "102.3" has four.
      if (c != '0') leading = false;
      if (!leading) ++significant;
    }
    // Trailing zeros of an integer part are placeholders, not significant digits.
    if (point == Text::npos) {
      std::size_t z = text.size();
      // In "123456789012346000" the loop above counts eighteen digits, and removing the three end
      // zeros leaves fifteen. The bound on z keeps the first character out of the scan. Texts with
      // a point skip this step, because a zero at their end has already been rejected.
      while (z > 1 && text[z - 1] == '0') {
        --z;
        --significant;
      }
    }
    wellFormed = wellFormed && significant <= 15;

    if (back != expected || !wellFormed) {
      ++failures;
      ADD_FAILURE() << "x=" << ref << " (" << x << ") gave \"" << text << "\"";
    }
  }
  EXPECT_EQ(failures, 0);
}

// ---------------------------------------------------------------------------------------------
// Integer-to-hex and hex-to-integer rules.

struct IntToHexRow {
  const char* name;
  std::int32_t value;
  // A minimum and not a width: shorter results are padded with zeros on the left, longer ones are
  // never cut.
  int minDigits;
  const char* expected;
};

class IntToHex : public ::testing::TestWithParam<IntToHexRow> {};

TEST_P(IntToHex, Writes) {
  EXPECT_EQ(rules::intToHex(GetParam().value, GetParam().minDigits), GetParam().expected);
}

// Negative values are written as their unsigned 32-bit pattern, so -5 gives FFFFFFFB, eight digits
// even when four are asked for. Code that wants only the low byte has to cut it out: -419 gives
// FFFFFE5D, whose last two digits are 5D. Padding may go past the eight digits of a 32-bit value,
// as the rows with a minimum of ten show.
INSTANTIATE_TEST_SUITE_P(
    Value, IntToHex,
    ::testing::Values(
        IntToHexRow{"CodeFourDigits", 1023, 4, "03FF"},
        IntToHexRow{"NegativeIsUnsigned", -5, 4, "FFFFFFFB"},
        IntToHexRow{"ZeroFourDigits", 0, 4, "0000"}, IntToHexRow{"ZeroTwoDigits", 0, 2, "00"},
        IntToHexRow{"ByteTwoDigits", 255, 2, "FF"}, IntToHexRow{"LongerThanMinimum", 256, 2, "100"},
        IntToHexRow{"CodeAbove1023", 51150, 4, "C7CE"},
        IntToHexRow{"NegativeCode", -102, 4, "FFFFFF9A"},
        IntToHexRow{"NegatedSum", -419, 2, "FFFFFE5D"}, IntToHexRow{"ZeroNoMinimum", 0, 0, "0"},
        IntToHexRow{"MinimumBeyondEightDigits", 1, 10, "0000000001"},
        IntToHexRow{"IntMax", kIntMax, 4, "7FFFFFFF"},
        IntToHexRow{"IntMin", kIntMin, 2, "80000000"}, IntToHexRow{"NoMinimum", 10, 0, "A"},
        IntToHexRow{"MinimumAboveEight", 1, 10, "0000000001"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Real arithmetic: one extended-precision operation, rounded once to double.

TEST(RealArithmetic, RoundsEachOperationOnceToDouble) {
  // 1 + 2^-53 is a tie in double; computed wide and rounded once it goes to the even neighbour.
  EXPECT_EQ(rules::add(1.0, 0x1p-53), 1.0);
  // The 80-bit sum is itself rounded to a tie, so the second rounding goes to even: the result
  // differs from a plain double addition, on every platform.
  EXPECT_EQ(rules::add(1.0, 0x1.0000000000001p-53), 1.0);
  // Shows what a single rounding straight to double gives. The second operand is slightly more
  // than half the spacing above 1, so the plain sum goes up to the next double, 1 + 2^-52. In the
  // wide sum that small excess of 2^-105 is lost, which leaves an exact tie.
  EXPECT_EQ(1.0 + 0x1.0000000000001p-53, 1.0 + 0x1p-52);
  EXPECT_EQ(rules::mul(0.5, 10.0), 5.0);
  EXPECT_EQ(rules::div(5.0, 11.0), 5.0 / 11.0);
  EXPECT_EQ(rules::sub(0.0, 419.0), -419.0);
  // The product, 1.023e309, is still finite in extended precision and becomes infinite only when
  // rounded to double. At this level overflow shows up as infinity and not as a missing result, so
  // callers have to test for it.
  EXPECT_TRUE(std::isinf(rules::mul(1e306, 1023.0)));
}

}  // namespace
}  // namespace ledcalc
