// The 80-bit steps pinned bit for bit on the cases where rounding is hardest, through the build's
// Extended and through both implementations by name (the native one only where it exists), and
// a random comparison of the two.
#include <gmp.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "elements/extended.h"
#include "elements/extended_pow10.h"
#include "elements/value.h"

namespace ledcalc {
namespace {

using extended::PortableExtended;

double fromBits(std::uint64_t u) {
  return std::bit_cast<double>(u);
}
std::uint64_t bitsOf(double d) {
  return std::bit_cast<std::uint64_t>(d);
}
double quieted(double d) {
  return std::isnan(d) ? fromBits(bitsOf(d) | (std::uint64_t{1} << 51)) : d;
}

// Runs f with each implementation available here: the build's own, the portable one, and the
// native one on x87 machines.
template <typename F>
void forEachImplementation(F f) {
  f.template operator()<Extended>("selected");
  f.template operator()<PortableExtended>("portable");
  if constexpr (extended::kLongDoubleIsX87)
    f.template operator()<extended::NativeExtended<>>("native");
}

// ---------------------------------------------------------------------------------------------
// One operation on two doubles, rounded to 64 bits and then to double.

struct StepRow {
  const char* name;
  char op;
  std::uint64_t a;
  std::uint64_t b;
  std::uint64_t expected;
};

template <typename E>
double step(char op, double a, double b) {
  switch (op) {
    case '+':
      return extended::add<E>(a, b);
    case '-':
      return extended::sub<E>(a, b);
    case '*':
      return extended::mul<E>(a, b);
    default:
      return extended::div<E>(a, b);
  }
}

class ExtendedStep : public ::testing::TestWithParam<StepRow> {};

TEST_P(ExtendedStep, GivesTheX87Bits) {
  const StepRow& r = GetParam();
  forEachImplementation([&]<typename E>(const char* which) {
    EXPECT_EQ(bitsOf(step<E>(r.op, fromBits(r.a), fromBits(r.b))), r.expected) << which;
  });
}

// Ties after the 64th bit, results that a single rounding to double would give differently
// (normal and subnormal), overflow, signed zeros, invalid operations and NaN propagation. A
// signalling NaN meets only a number here: against a quiet NaN the x87 result depends on whether
// the compiler loads it into a register first, and no step of the rules makes one anyway.
INSTANTIATE_TEST_SUITE_P(
    Extended, ExtendedStep,
    ::testing::Values(
        StepRow{"AddTieAfter64thBit", '+', 0x3FF0000000000000, 0x3BF0000000000000,
                0x3FF0000000000000},
        StepRow{"AddTieInDouble", '+', 0x3FF0000000000000, 0x3CA0000000000000, 0x3FF0000000000000},
        StepRow{"AddRoundsTwiceToEven", '+', 0x3FF0000000000000, 0x3CA0000000000001,
                0x3FF0000000000000},
        StepRow{"MulRoundsTwice", '*', 0x3FF7BD510FFB6DEF, 0x3FF6831C76B912EC, 0x4000B36BDC909E4C},
        StepRow{"DivRoundsTwice", '/', 0x3FFBAE9903AD049D, 0x3FC377791BE98C0E, 0x4026C097E683F5B0},
        StepRow{"MulSubnormalRoundsTwiceDown", '*', 0x1A7B7FB157FD40D9, 0x24C91170A9D6AC91,
                0x00000158ABF33D42},
        StepRow{"MulSubnormalRoundsTwiceUp", '*', 0x1A946511596DAF4F, 0x251AACB7A21EF512,
                0x0000880192F9C332},
        StepRow{"HalfSmallestSubnormalToZero", '*', 0x0000000000000001, 0x3FE0000000000000,
                0x0000000000000000},
        StepRow{"ThreeQuartersSmallestSubnormal", '*', 0x0000000000000001, 0x3FE8000000000000,
                0x0000000000000001},
        StepRow{"SubnormalSum", '+', 0x0000000000000001, 0x0000000000000010, 0x0000000000000011},
        StepRow{"OverflowByTie", '+', 0x7FEFFFFFFFFFFFFF, 0x7C90000000000000, 0x7FF0000000000000},
        StepRow{"BelowOverflowTie", '+', 0x7FEFFFFFFFFFFFFF, 0x7C8FFFFFFFFFFFFF,
                0x7FF0000000000000},
        StepRow{"ProductOverflows", '*', 0x7F76C8E5CA239029, 0x408FF80000000000,
                0x7FF0000000000000},
        StepRow{"NegativeOverflow", '*', 0xFE37E43C8800759C, 0x7E37E43C8800759C,
                0xFFF0000000000000},
        StepRow{"QuotientUnderflows", '/', 0x01A56E1FC2F8F359, 0x7E37E43C8800759C,
                0x0000000000000000},
        StepRow{"EqualOperandsGivePositiveZero", '-', 0x3FF0000000000000, 0x3FF0000000000000,
                0x0000000000000000},
        StepRow{"NegativeZeros", '+', 0x8000000000000000, 0x8000000000000000, 0x8000000000000000},
        StepRow{"DivisionByZero", '/', 0x3FF0000000000000, 0x0000000000000000, 0x7FF0000000000000},
        StepRow{"NegativeByZero", '/', 0xBFF0000000000000, 0x0000000000000000, 0xFFF0000000000000},
        StepRow{"ZeroByZero", '/', 0x0000000000000000, 0x0000000000000000, 0xFFF8000000000000},
        StepRow{"InfinityMinusInfinity", '-', 0x7FF0000000000000, 0x7FF0000000000000,
                0xFFF8000000000000},
        StepRow{"ZeroTimesInfinity", '*', 0x0000000000000000, 0xFFF0000000000000,
                0xFFF8000000000000},
        StepRow{"QuietNaNKept", '+', 0x7FF8000000000001, 0x3FF0000000000000, 0x7FF8000000000001},
        StepRow{"NegativeNaNKeptBySub", '-', 0x3FF0000000000000, 0xFFF8000000000001,
                0xFFF8000000000001},
        StepRow{"SignallingNaNQuieted", '*', 0x7FF0000000000005, 0x4000000000000000,
                0x7FF8000000000005},
        StepRow{"LargerPayloadWins", '+', 0x7FF8000000000001, 0xFFF8000000000002,
                0xFFF8000000000002},
        StepRow{"LargerPayloadWinsSecond", '/', 0xFFF8000000000002, 0x7FF8000000000001,
                0xFFF8000000000002},
        StepRow{"EqualPayloadsPositiveWins", '*', 0xFFF8000000000003, 0x7FF8000000000003,
                0x7FF8000000000003}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The text-to-real rule.

struct TextRow {
  const char* name;
  const char* text;
  std::uint64_t expected;
};

class ExtendedText : public ::testing::TestWithParam<TextRow> {};

TEST_P(ExtendedText, GivesTheX87Bits) {
  const TextRow& r = GetParam();
  forEachImplementation([&]<typename E>(const char* which) {
    EXPECT_EQ(bitsOf(extended::textToReal<E>(r.text, rules::textToInt)), r.expected) << which;
  });
  EXPECT_EQ(bitsOf(rules::textToReal(r.text)), r.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Extended, ExtendedText,
    ::testing::Values(
        TextRow{"Tenth", "0.1", 0x3FB999999999999A},
        TextRow{"Seventenths", "0.7", 0x3FE6666666666667},
        TextRow{"TwentyOneDigits", "123456789012345678901", 0x441AC53A7E04BCDA},
        TextRow{"HundredthByExponent", "1e-2", 0x3F847AE147AE147B},
        TextRow{"TenToThe22", "1e22", 0x4480F0CF064DD592},
        TextRow{"TenToThe23", "1e23", 0x44B52D02C7E14AF6},
        TextRow{"SmallestSubnormal", "4.9e-324", 0x0000000000000001},
        TextRow{"HalfSmallestSubnormal", "2.4703282292062328e-324", 0x0000000000000001},
        TextRow{"LargestDouble", "1.7976931348623157e308", 0x7FEFFFFFFFFFFFFF},
        TextRow{"JustAboveLargest", "1.7976931348623159e308", 0x7FF0000000000000},
        TextRow{"ExponentOverflows", "1e309", 0x7FF0000000000000},
        TextRow{"ExponentUnderflows", "1e-400", 0x0000000000000000},
        TextRow{"ZeroTimesInfinitePower", "0e5000", 0xFFF8000000000000},
        TextRow{"NegatedNaN", "-0e5000", 0x7FF8000000000000},
        TextRow{"LargestFinitePower", "1e4932", 0x7FF0000000000000},
        TextRow{"FirstInfinitePower", "0e4933", 0xFFF8000000000000},
        TextRow{"SmallestNonzeroPower", "1e-4950", 0x0000000000000000},
        TextRow{"FirstZeroPower", "1e-4951", 0x0000000000000000},
        // The exactly rounded power decides these; a power one unit off in its last bit (as
        // glibc's powl gives for 10^-37, 10^-48, 10^-20 and 10^185 on some x86-64 processors)
        // reads them one unit off.
        TextRow{"PowerLastBitBelow", "85e-37", 0x38A698CCDC600159},
        TextRow{"PowerLastBitBelowNamedExponent", "8021e-48", 0x36C6E55A316A4848},
        TextRow{"PowerLastBitAbove", "1303e-20", 0x3C6E0B8DEDBF1BA9},
        TextRow{"PowerLastBitLargeExponent", "443e185", 0x66E45CDD2013B548},
        TextRow{"TableEdgeHigh", "1e640", 0x7FF0000000000000},
        TextRow{"TableEdgeLow", "9e-640", 0x0000000000000000},
        TextRow{"LargestTextExponent", "1e2147483647", 0x7FF0000000000000},
        TextRow{"SmallestTextExponent", "1e-2147483648", 0x0000000000000000},
        TextRow{"ExponentWrapsNegative", "1e4294967295", 0x3FB999999999999A},
        TextRow{"NearLargestWithFraction",
                "1797693134862315700000000000000000000000000000000000000000000000000000000000000000"
                "0000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                "0000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                "000000000000000000000000000000000000000000000000000000000.5",
                0x7EB0C6F7A0B5ED8A},
        TextRow{"LongFraction", "0.1234567890123456789012345678901234567890", 0x3FBF9ADD3746F65F},
        TextRow{"InfinityTimesZeroPower",
                "1000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                "0000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                "0000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                "0000000000000000000000000000000000000000000000000000000000000000000000e-5000",
                0xFFF8000000000000}),
    [](const auto& info) { return std::string(info.param.name); });

// value x 10^n beyond the table of powers: the stand-in power must round the product as the true
// one does.
struct PowerOfTenRow {
  const char* name;
  double value;
  std::int32_t n;
  std::uint64_t expected;
};

class ExtendedPowerOfTen : public ::testing::TestWithParam<PowerOfTenRow> {};

TEST_P(ExtendedPowerOfTen, GivesTheX87Bits) {
  const PowerOfTenRow& r = GetParam();
  forEachImplementation([&]<typename E>(const char* which) {
    EXPECT_EQ(bitsOf(extended::timesPowerOfTen<E>(r.value, r.n)), r.expected) << which;
  });
}

constexpr std::uint64_t kInf = 0x7FF0000000000000;
constexpr std::uint64_t kIndefinite = 0xFFF8000000000000;

INSTANTIATE_TEST_SUITE_P(
    Extended, ExtendedPowerOfTen,
    ::testing::Values(PowerOfTenRow{"SmallestJustAboveTable", 0x1p-1074, 641, kInf},
                      PowerOfTenRow{"LargestJustBelowTable", 0x1.fffffffffffffp1023, -641, 0},
                      PowerOfTenRow{"LargestFinitePower", 1.0, 4932, kInf},
                      PowerOfTenRow{"ZeroTimesLargestFinitePower", 0.0, 4932, 0},
                      PowerOfTenRow{"ZeroTimesInfinitePower", 0.0, 4933, kIndefinite},
                      PowerOfTenRow{"InfinityTimesSmallestPower", HUGE_VAL, -4950, kInf},
                      PowerOfTenRow{"InfinityTimesZeroPower", HUGE_VAL, -4951, kIndefinite},
                      PowerOfTenRow{"TableEdge", 0x1p-1074, 640, kInf},
                      PowerOfTenRow{"InsideTable", 1.0, -2, 0x3F847AE147AE147B}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The formula's power: repeated squaring kept in the extended format, the reciprocal, and the
// fractional exponent through the correctly rounded logarithm and exponential.

struct PowerRow {
  const char* name;
  double base;
  double exponent;
  std::optional<std::uint64_t> expected;  // nullopt: the reciprocal of a power that is zero
};

class ExtendedPower : public ::testing::TestWithParam<PowerRow> {};

TEST_P(ExtendedPower, GivesTheX87Bits) {
  const PowerRow& r = GetParam();
  forEachImplementation([&]<typename E>(const char* which) {
    const std::optional<double> got = extended::power<E>(r.base, r.exponent);
    ASSERT_EQ(got.has_value(), r.expected.has_value()) << which;
    if (got) {
      EXPECT_EQ(bitsOf(*got), *r.expected) << which;
    }
  });
}

INSTANTIATE_TEST_SUITE_P(
    Extended, ExtendedPower,
    ::testing::Values(
        PowerRow{"ExactSquareOfLarge", 0x1.4e718d7d7625ap+664, 0x1p+1, 0x7FF0000000000000},
        PowerRow{"ReciprocalOfExtendedTiny", 0x1.87e92154ef7acp-665, -0x1p+1, 0x7FF0000000000000},
        PowerRow{"ThroughX87Subnormal", 0x1.8p-1000, 0x1.1p+4, 0x0000000000000000},
        PowerRow{"SubnormalDouble", 0x1p+1, -0x1.0c8p+10, 0x0000000000000001},
        PowerRow{"TenToMinusTwo", 0x1.4p+3, -0x1p+1, 0x3F847AE147AE147B},
        PowerRow{"ThirdPowerRoundsOnce", 0x1.0000000000001p+0, 0x1.8p+1, 0x3FF0000000000003},
        PowerRow{"SquareRoot", 0x1p+1, 0x1p-1, 0x3FF6A09E667F3BCD},
        PowerRow{"FractionOfTen", 0x1.4p+3, 0x1.3333333333333p-2, 0x3FFFEC982D5BB8AF},
        PowerRow{"NegativeBaseFraction", -0x1p+1, 0x1p-1, 0xFFF8000000000000},
        PowerRow{"ReciprocalOfZeroPower", 0x1p-1000, -0x1.4p+4, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The x87 encoding read and written by the portable implementation.

TEST(PortableExtendedBits, SubnormalAndSpecialEncodingsRoundTrip) {
  const extended::X87Bits cases[] = {
      {0x0000, 0x0000000000000001},  // smallest subnormal
      {0x0000, 0x7FFFFFFFFFFFFFFF},  // largest subnormal
      {0x0001, 0x8000000000000000},  // smallest normal
      {0x7FFE, 0xFFFFFFFFFFFFFFFF},  // largest finite
      {0xFFFF, 0x8000000000000000},  // -infinity
      {0xFFFF, 0xC000000000000000},  // the invalid-operation NaN
      {0x8000, 0x0000000000000000},  // -0
      {0x3FFF, 0x8000000000000000},  // 1
  };
  for (const auto& b : cases) {
    const extended::X87Bits back = PortableExtended::fromBits(b).bits();
    EXPECT_EQ(back.signExponent, b.signExponent);
    EXPECT_EQ(back.significand, b.significand);
  }
}

TEST(PortableExtendedBits, GradualUnderflowInTheX87Range) {
  // Half the smallest x87 subnormal is a tie and goes to the even neighbour, zero; three
  // quarters of it rounds up to it.
  const auto smallest = PortableExtended::fromBits({0x0000, 1});
  const auto half = PortableExtended::fromDouble(0.5);
  const auto threeQuarters = PortableExtended::fromDouble(0.75);
  EXPECT_TRUE((smallest * half).isZero());
  EXPECT_EQ((smallest * threeQuarters).bits(), (extended::X87Bits{0x0000, 1}));
  // The largest subnormal plus the smallest is the smallest normal.
  const auto largestSubnormal = PortableExtended::fromBits({0x0000, 0x7FFFFFFFFFFFFFFF});
  EXPECT_EQ((largestSubnormal + smallest).bits(), (extended::X87Bits{0x0001, 0x8000000000000000}));
}

// ---------------------------------------------------------------------------------------------
// The table of powers of ten against exact integer arithmetic: each entry must be 10^n rounded
// once to the x87 format, whatever processor runs the test.

struct Mpz {
  Mpz() { mpz_init(v); }
  ~Mpz() { mpz_clear(v); }
  Mpz(const Mpz&) = delete;
  Mpz& operator=(const Mpz&) = delete;
  mpz_t v;
};

// 10^n rounded to nearest x87 number, ties to even, gradual underflow and overflow included.
extended::X87Bits exactPowerOfTen(int n) {
  constexpr long kSmallestScale = -16445;  // the smallest subnormal is 2^-16445
  Mpz num, den, q, r;
  mpz_ui_pow_ui(n >= 0 ? num.v : den.v, 10, static_cast<unsigned long>(n >= 0 ? n : -n));
  mpz_set_ui(n >= 0 ? den.v : num.v, 1);
  // 10^n = num / den; find the scale s with 2^63 <= 10^n / 2^s < 2^64.
  long s = static_cast<long>(mpz_sizeinbase(num.v, 2)) -
           static_cast<long>(mpz_sizeinbase(den.v, 2)) - 64;
  const auto quotientAt = [&](long scale) {
    Mpz a, b;
    mpz_set(a.v, num.v);
    mpz_set(b.v, den.v);
    if (scale >= 0) {
      mpz_mul_2exp(b.v, b.v, static_cast<mp_bitcnt_t>(scale));
    } else {
      mpz_mul_2exp(a.v, a.v, static_cast<mp_bitcnt_t>(-scale));
    }
    mpz_fdiv_qr(q.v, r.v, a.v, b.v);
    mpz_mul_2exp(r.v, r.v, 1);  // twice the remainder, against the divisor: above half or a tie
    return mpz_cmp(r.v, b.v);
  };
  while (quotientAt(s), mpz_sizeinbase(q.v, 2) > 64) ++s;
  if (s < kSmallestScale) s = kSmallestScale;  // subnormal: fewer significant bits
  const int half = quotientAt(s);
  if (half > 0 || (half == 0 && mpz_odd_p(q.v))) mpz_add_ui(q.v, q.v, 1);
  if (mpz_sizeinbase(q.v, 2) > 64) {  // rounded up to 2^64
    mpz_fdiv_q_2exp(q.v, q.v, 1);
    ++s;
  }
  // mpz_get_ui gives an unsigned long, 32 bits under WebAssembly: the 64 bits are exported.
  std::uint64_t significand = 0;
  mpz_export(&significand, nullptr, -1, sizeof significand, 0, 0, q.v);
  const long biased = significand >> 63 ? s + 63 + 16383 : 0;
  if (biased >= 0x7FFF) return {0x7FFF, std::uint64_t{1} << 63};
  return {static_cast<std::uint16_t>(biased), significand};
}

TEST(PowersOfTen, ExactRoundingGivesKnownPowers) {
  struct Row {
    const char* name;
    int n;
    extended::X87Bits expected;
  };
  const Row rows[] = {
      {"One", 0, {0x3FFF, 0x8000000000000000}},
      {"Ten", 1, {0x4002, 0xA000000000000000}},
      {"TenthRoundsUp", -1, {0x3FFB, 0xCCCCCCCCCCCCCCCD}},
      {"HundredthRoundsDown", -2, {0x3FF8, 0xA3D70A3D70A3D70A}},
      {"FirstInexact", 28, {0x405C, 0x813F3978F8940984}},
      {"SmallestNonzero", -4950, {0x0000, 0x0000000000000003}},
      {"Zero", -4951, {0x0000, 0x0000000000000000}},
      {"LargestFinite", 4932, {0x7FFE, 0xD72CB2A95C7EF6CD}},
      {"Infinite", 4933, {0x7FFF, 0x8000000000000000}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(exactPowerOfTen(r.n), r.expected) << r.name;
  }
}

TEST(PowersOfTen, TableHoldsTheExactlyRoundedPowers) {
  for (int n = -extended::kPowerOfTenLimit; n <= extended::kPowerOfTenLimit; ++n) {
    const extended::X87Bits want = exactPowerOfTen(n);
    const extended::X87Bits& table = extended::kPowersOfTen[n + extended::kPowerOfTenLimit];
    EXPECT_EQ(table.signExponent, want.signExponent) << "10^" << n;
    EXPECT_EQ(table.significand, want.significand) << "10^" << n;
  }
}

TEST(PowersOfTen, StandInsBeyondTheTableKeepTheClassOfTheExactPower) {
  using extended::kPowerOfTenOverflow, extended::kPowerOfTenUnderflow;
  const auto isInfinite = [](extended::X87Bits b) { return b.signExponent == 0x7FFF; };
  const auto isZero = [](extended::X87Bits b) { return b.significand == 0; };
  EXPECT_FALSE(isInfinite(exactPowerOfTen(kPowerOfTenOverflow - 1)));
  EXPECT_TRUE(isInfinite(exactPowerOfTen(kPowerOfTenOverflow)));
  EXPECT_FALSE(isZero(exactPowerOfTen(kPowerOfTenUnderflow + 1)));
  EXPECT_TRUE(isZero(exactPowerOfTen(kPowerOfTenUnderflow)));
  // What the text-to-real step multiplies by at and beyond those exponents.
  EXPECT_TRUE(isInfinite(extended::powerOfTen(kPowerOfTenOverflow)));
  EXPECT_TRUE(isInfinite(extended::powerOfTen(std::numeric_limits<std::int32_t>::max())));
  EXPECT_FALSE(isInfinite(extended::powerOfTen(kPowerOfTenOverflow - 1)));
  EXPECT_TRUE(isZero(extended::powerOfTen(kPowerOfTenUnderflow)));
  EXPECT_TRUE(isZero(extended::powerOfTen(std::numeric_limits<std::int32_t>::min())));
  EXPECT_FALSE(isZero(extended::powerOfTen(kPowerOfTenUnderflow + 1)));
}

// ---------------------------------------------------------------------------------------------
// Where the native format exists: the two implementations agree on random operations,
// intermediate bits included.

// A template so that the native branch is not instantiated where the native format is missing.
template <bool kNative = extended::kLongDoubleIsX87, typename N = extended::NativeExtended<>>
void checkRandomOperations() {
  if constexpr (!kNative) {
    GTEST_SKIP() << "no x87 long double here";
  } else {
    std::mt19937_64 rng(13);
    // Random bit patterns cover NaN payloads, infinities and subnormals; a second operand near
    // the first makes cancellations and ties likelier.
    for (int k = 0; k < 200000; ++k) {
      // Quiet NaNs only: against a signalling one the x87 result depends on the instructions
      // the compiler picks, and no step of the rules makes one.
      const double a = quieted(fromBits(rng()));
      const double b = (k & 1) ? quieted(fromBits(rng())) : std::nextafter(a, 0.0) * 0.5;
      const char op = "+-*/"[k & 3];
      ASSERT_EQ(bitsOf(step<N>(op, a, b)), bitsOf(step<PortableExtended>(op, a, b)))
          << op << ' ' << std::hexfloat << a << ' ' << b;
    }
    // Chains kept in the extended format, as the formula's power keeps them.
    for (int k = 0; k < 20000; ++k) {
      N n = N::fromDouble(1.0);
      PortableExtended p = PortableExtended::fromDouble(1.0);
      for (int i = 0; i < 8; ++i) {
        const double x = std::ldexp(static_cast<double>(rng() >> 11),
                                    static_cast<int>(rng() % 4000) - 2000 - 53);
        switch (rng() % 4) {
          case 0:
            n = n + N::fromDouble(x);
            p = p + PortableExtended::fromDouble(x);
            break;
          case 1:
            n = n - N::fromDouble(x);
            p = p - PortableExtended::fromDouble(x);
            break;
          case 2:
            n = n * N::fromDouble(x);
            p = p * PortableExtended::fromDouble(x);
            break;
          default:
            n = n / N::fromDouble(x);
            p = p / PortableExtended::fromDouble(x);
            break;
        }
        ASSERT_EQ(n.bits(), p.bits()) << "chain " << k << " step " << i;
      }
    }
  }
}

TEST(NativeExtendedAgreement, RandomOperationsGiveTheSameBits) {
  checkRandomOperations();
}

}  // namespace
}  // namespace ledcalc
