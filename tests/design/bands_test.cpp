// Bands and warnings from the codes and divider in force: which LEDs get no band, which pairs are
// warned about and in what order and words, and a random run of real boards whose every switching
// voltage lies inside its band.
#include "design/bands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "hexrecord/record.h"

namespace {

using namespace ledcalc::design;
using Kind = Warning::Kind;

struct NoBand {
  const char* name;
  Divider divider;
  double resistorPct;
};

class BandAbsent : public ::testing::TestWithParam<NoBand> {};

TEST_P(BandAbsent, WhenTheInputsGiveNone) {
  const auto& r = GetParam();
  Settings s;
  s[Setting::ResistorTolerance] = r.resistorPct;
  EXPECT_FALSE(bandOf(0x200, r.divider, s));
}

// Divider: Rupper, Rlower, Vref.
INSTANTIATE_TEST_SUITE_P(
    Bands, BandAbsent,
    ::testing::Values(
        NoBand{"RlowerZero", {10, 0, 5}, 1}, NoBand{"ToleranceOfAHundredPercent", {10, 10, 5}, 100},
        NoBand{"ToleranceAboveAHundred", {10, 10, 5}, 250},
        // Lowest above highest otherwise: no band rather than a wrong one.
        NoBand{"NegativeVref", {10, 10, -5}, 1}, NoBand{"NegativeRupper", {-10, 10, 5}, 1},
        NoBand{"NegativeRlower", {10, -10, 5}, 1}, NoBand{"BeyondADouble", {1e308, 1, 1e308}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Codes as the code fields show them ("-" for none), Vref 5 V.
Inputs board(std::array<const char*, kLeds> codes, double rUpper = 10, double rLower = 10) {
  Inputs in;
  for (int i = 0; i < kLeds; ++i)
    if (const auto code = ledcalc::hexrecord::hexNumber(codes[i]))
      in.codes[i] = static_cast<int>(*code);
  in.divider = {rUpper, rLower, 5};
  return in;
}

// Codes far apart: none within the ADC's error of another.
constexpr std::array<const char*, kLeds> kSpread = {"0040", "0080", "00C0", "0100", "0140", "0180",
                                                    "01C0", "0200", "0240", "0280", "02C0", "0300"};

struct WarningCase {
  const char* name;
  Inputs inputs;
  std::vector<Warning> expected;
};

class Warnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(Warnings, InTheirOrder) {
  EXPECT_EQ(analyse(GetParam().inputs, Settings{}).warnings, GetParam().expected);
}

std::array<const char*, kLeds> with(std::initializer_list<std::pair<int, const char*>> changes) {
  auto codes = kSpread;
  for (const auto& [led, code] : changes) codes[led - 1] = code;
  return codes;
}

Warning close(int first, int second, long long distance) {
  return {Kind::Close, first, second, 0, distance};
}
Warning order(int first) {
  return {Kind::Order, first, first + 1};
}
Warning zero(int led) {
  return {Kind::ZeroCode, led, 0};
}

// With the default ±1 LSB, codes up to 2 apart are close.
INSTANTIATE_TEST_SUITE_P(
    Bands, Warnings,
    ::testing::Values(
        WarningCase{"None", board(kSpread), {}},
        WarningCase{"EqualCodes", board(with({{6, "0140"}})), {{Kind::SameCode, 5, 6}}},
        // Three on one code and one beside them: every pair, in ascending order; same codes
        // first, LED 2's code above LED 3's after them.
        WarningCase{"SameCodesFirstThenCloseOnes",
                    board(with({{2, "0142"}, {5, "0140"}, {6, "0140"}, {7, "0140"}})),
                    {{Kind::SameCode, 5, 6},
                     {Kind::SameCode, 5, 7},
                     {Kind::SameCode, 6, 7},
                     close(2, 5, 2),
                     close(2, 6, 2),
                     close(2, 7, 2),
                     order(2)}},
        // Far apart in the table, and the higher code on the lower LED: above its neighbour too.
        WarningCase{
            "AnyPairNotOnlyNeighbours", board(with({{3, "0281"}})), {close(3, 10, 1), order(3)}},
        // LEDs 5 and 6 are 4 apart, beyond 2 LSB; each is close to LED 4 between them.
        WarningCase{"ChainOfCloseCodes",
                    board(with({{4, "0142"}, {5, "0140"}, {6, "0144"}})),
                    {close(4, 5, 2), close(4, 6, 2), order(4)}},
        // Bands that meet are no warning of their own: one reading serves every LED.
        WarningCase{"MeetingBandsApartCodes", board(with({{6, "0143"}})), {}},
        // An LED without a code has no band and so meets nothing.
        WarningCase{"NoBandNoWarning", board(with({{5, "-"}, {6, "-"}})), {}},
        // 100k || 100k = 50 kOhm against 10 kOhm, after the pairs.
        WarningCase{"HighImpedanceLast",
                    board(with({{6, "0140"}}), 100, 100),
                    {{Kind::SameCode, 5, 6}, {Kind::SourceImpedance, 0, 0, 50}}},
        // No divider at all: nothing to judge, and no division by 0.
        WarningCase{"NoDivider", board(kSpread, 0, 0), {}},
        // From the codes alone: a lower resistor of 0 gives no band, yet twelve codes 0 each light
        // their LED at any input.
        WarningCase{"TwelveZeroCodesWithoutBands",
                    board({"0000", "0000", "0000", "0000", "0000", "0000", "0000", "0000", "0000",
                           "0000", "0000", "0000"},
                          10, 0),
                    {zero(1), zero(2), zero(3), zero(4), zero(5), zero(6), zero(7), zero(8),
                     zero(9), zero(10), zero(11), zero(12)}},
        // Thresholds typed falling: every neighbour out of order, each pair apart.
        WarningCase{"FallingCodes",
                    board({"0300", "02C0", "0280", "0240", "0200", "01C0", "0180", "0140", "0100",
                           "00C0", "0080", "0040"}),
                    {order(1), order(2), order(3), order(4), order(5), order(6), order(7), order(8),
                     order(9), order(10), order(11)}},
        // Only neighbours count, a missing code breaks the chain, equal codes are no order.
        WarningCase{
            "OneReversedPairAmongOthers",
            board(with({{7, "0100"}, {9, "-"}, {10, "0200"}, {12, "02C0"}})),
            {{Kind::SameCode, 4, 7}, {Kind::SameCode, 8, 10}, {Kind::SameCode, 11, 12}, order(6)}},
        WarningCase{"ZeroCodeAtTheBottomAfterTheImpedance",
                    board(with({{1, "0000"}}), 100, 100),
                    {zero(1), {Kind::SourceImpedance, 0, 0, 50}}},
        WarningCase{"ImpedanceAtTheLimitIsFine", board(kSpread, 20, 20), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two codes are close when they differ by at most twice the ADC's error, exactly.
struct CloseCase {
  const char* name;
  double adcError;
  const char* code6;  // LED 5 holds 0140
  bool close;
};

class CloseCodes : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseCodes, WithinTwiceTheAdcError) {
  const auto& c = GetParam();
  Settings s;
  s[Setting::AdcError] = c.adcError;
  auto warnings = analyse(board(with({{6, c.code6}})), s).warnings;
  std::erase_if(warnings, [](const Warning& w) { return w.kind != Kind::Close; });
  const auto distance =
      std::llabs(static_cast<long long>(*ledcalc::hexrecord::hexNumber(c.code6)) - 0x140);
  EXPECT_EQ(warnings, c.close ? std::vector{close(5, 6, distance)} : std::vector<Warning>{});
}

INSTANTIATE_TEST_SUITE_P(
    Bands, CloseCodes,
    ::testing::Values(CloseCase{"NoErrorNeighbourCode", 0, "0141", false},
                      CloseCase{"HalfLsbOneApart", 0.5, "0141", true},
                      CloseCase{"HalfLsbTwoApart", 0.5, "0142", false},
                      // Just below half an LSB: twice it is below 1, and no slack rounds it up.
                      CloseCase{"BelowHalfLsbOneApart", 0.49999999999999994, "0141", false},
                      CloseCase{"OneLsbTwoApart", 1, "0142", true},
                      CloseCase{"OneLsbThreeApart", 1, "0143", false},
                      CloseCase{"TwoLsbFourApart", 2, "0144", true},
                      CloseCase{"TwoLsbFiveApart", 2, "0145", false},
                      // Below the other code: the distance is never negative.
                      CloseCase{"TwoLsbFourBelow", 2, "013C", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Warnings, Lines) {
  const Warning same{Kind::SameCode, 5, 6}, near = close(11, 12, 2),
                                            z{Kind::SourceImpedance, 0, 0, 12.3456};
  EXPECT_EQ(warningLine(same), "same-code 5 6");
  EXPECT_EQ(warningLine(near), "close 11 12");
  EXPECT_EQ(warningLine(z), "source-impedance 12.346");
  EXPECT_EQ(warningLine(order(3)), "order 3 4");
  EXPECT_EQ(warningLine(zero(12)), "zero-code 12");
}

// Random codes, some missing: an order warning for exactly each pair of neighbours with both codes
// where the second is below the first, a zero-code warning for exactly each code 0, whatever the
// divider (with or without bands), in LED order.
TEST(Warnings, OrderAndZeroCodesFollowTheCodesOfRandomDesigns) {
  std::mt19937_64 rng(0x0de2);
  for (int design = 0; design < 2000; ++design) {
    Inputs in;
    for (auto& code : in.codes) {
      const int draw = std::uniform_int_distribution<int>(-1, 40)(rng);
      // Small codes, so equal, zero and falling neighbours are common; -1 for none.
      if (draw >= 0) code = draw < 4 ? 0 : draw * 25;
    }
    const double rLower = std::uniform_int_distribution<int>(0, 1)(rng) * 10.0;
    in.divider = {10, rLower, 5};
    std::vector<Warning> want;
    for (int i = 0; i + 1 < kLeds; ++i)
      if (in.codes[i] && in.codes[i + 1] && *in.codes[i + 1] < *in.codes[i])
        want.push_back(order(i + 1));
    for (int i = 0; i < kLeds; ++i)
      if (in.codes[i] == 0) want.push_back(zero(i + 1));
    std::vector<Warning> got = analyse(in, Settings{}).warnings;
    std::erase_if(
        got, [](const Warning& w) { return w.kind != Kind::Order && w.kind != Kind::ZeroCode; });
    ASSERT_EQ(got, want) << "design " << design;
  }
}

// Parts drawn uniformly within their tolerance, the ADC's reading within its error: each board's
// real switching voltage must lie inside the band.
TEST(Bands, RandomBoardsSwitchInsideTheirBands) {
  std::mt19937_64 rng(0x1edca1c);
  const auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  };
  const auto text = [](double x) { return fixedText(x, 6); };
  for (int boardNo = 0; boardNo < 500; ++boardNo) {
    Settings s;
    s[Setting::ResistorTolerance] = uniform(0, 20);
    s[Setting::VrefTolerance] = uniform(0, 5);
    s[Setting::AdcError] = uniform(0, 3);
    const int code = std::uniform_int_distribution<int>(0, 1023)(rng);
    const double V = *fieldNumber(text(uniform(0.1, 5))), Ru = *fieldNumber(text(uniform(0, 1000))),
                 Rl = *fieldNumber(text(uniform(0.1, 1000)));
    const auto band = bandOf(code, {Ru, Rl, V}, s);
    ASSERT_TRUE(band) << code << " " << V << " " << Ru << " " << Rl;
    const double r = s[Setting::ResistorTolerance] / 100, v = s[Setting::VrefTolerance] / 100,
                 e = s[Setting::AdcError];
    const double c = code;
    for (int sample = 0; sample < 200; ++sample) {
      const double reading = std::max(c + uniform(-e, e), 0.0);
      const double vs = V * (1 + uniform(-v, v)), rus = Ru * (1 + uniform(-r, r)),
                   rls = Rl * (1 + uniform(-r, r));
      const double u = reading * vs / 1023 * (rus + rls) / rls;
      // Only the roundings of the two ways of computing may differ.
      ASSERT_GE(u, band->lowest * (1 - 1e-12)) << "board " << boardNo << " sample " << sample;
      ASSERT_LE(u, band->highest * (1 + 1e-12)) << "board " << boardNo << " sample " << sample;
    }
  }
}

}  // namespace
