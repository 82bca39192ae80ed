// The divider search: the E tables against values of the standard typed here a second way, the
// product's five best ratios against a plain exhaustive search in exact rationals, the figures of
// a chosen pair, and the queries refused.
#include "design/divider_search.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace {

using namespace ledcalc::design;

// "4.7" as 47/10: the value the user means, not its nearest double.
mpq_class decimal(const char* text) {
  // Removes the point and counts one factor of ten per decimal, so "0.49" becomes 049 over 100. A
  // text without a point keeps the scale 1.
  const char* point = std::strchr(text, '.');
  std::string digits = text;
  mpz_class scale = 1;
  if (point != nullptr) {
    digits.erase(static_cast<std::size_t>(point - text), 1);
    for (const char* p = point + 1; *p != '\0'; ++p) scale *= 10;
  }
  // The base is given because GMP's default takes a leading 0 as octal, and "0.7" has become 07 by
  // now.
  mpq_class q(mpz_class(digits, 10), scale);
  // GMP needs fractions in lowest terms to compare them correctly: "1.00" arrives as 100/100 and
  // has to become 1/1.
  q.canonicalize();
  return q;
}

mpq_class fraction(long num, long den) {
  mpq_class q(num, den);
  q.canonicalize();
  return q;
}

// The table holds hundredths, so "4.7" and "4.70" both match the entry 470. The value is not
// scaled into the decade: "10" is looked up as 1000, which checks that E6 stops before the next
// decade begins.
bool inTable(ESeries series, const char* value) {
  const auto& decade = kESeries[static_cast<std::size_t>(series)].decade;
  const mpq_class v = decimal(value);
  return std::ranges::any_of(decade, [&](int m) { return fraction(m, 100) == v; });
}

struct TableCase {
  const char* name;
  ESeries series;
  std::size_t size;
  const char* present;  // blank-separated
  const char* absent;
};

class ESeriesTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(ESeriesTable, HoldsTheStandardsValues) {
  const auto& c = GetParam();
  const auto& decade = kESeries[static_cast<std::size_t>(c.series)].decade;
  EXPECT_EQ(decade.size(), c.size);
  // Sorted without equal neighbours means strictly ascending, so the size above counts distinct
  // values. The present lists of E6, E12 and E24 are as long as their tables and pin them
  // completely; those of E48 and E96 are samples.
  EXPECT_TRUE(std::ranges::is_sorted(decade) && std::ranges::adjacent_find(decade) == decade.end());
  std::istringstream present(c.present), absent(c.absent);
  for (std::string v; present >> v;) EXPECT_TRUE(inTable(c.series, v.c_str())) << v;
  for (std::string v; absent >> v;) EXPECT_FALSE(inTable(c.series, v.c_str())) << v;
}

INSTANTIATE_TEST_SUITE_P(
    DividerSearch, ESeriesTable,
    ::testing::Values(
        TableCase{"E6", ESeries::E6, 6, "1.0 1.5 2.2 3.3 4.7 6.8", "1.2 2.0 3.2 4.6 6.0 10"},
        TableCase{"E12", ESeries::E12, 12, "1.0 1.2 1.5 1.8 2.2 2.7 3.3 3.9 4.7 5.6 6.8 8.2",
                  "1.1 2.6 3.2 3.8 4.6 8.3"},
        // The historic values, where 10^(k/24) rounds to 2.6, 2.9, 3.2, 3.5, 3.8, 4.2, 4.6, 5.0,
        // 6.1 and 8.3.
        TableCase{"E24", ESeries::E24, 24,
                  "1.0 1.1 1.2 1.3 1.5 1.6 1.8 2.0 2.2 2.4 2.7 3.0 3.3 3.6 3.9 4.3 4.7 5.1 5.6 "
                  "6.2 6.8 7.5 8.2 9.1",
                  "2.6 2.9 3.2 3.5 3.8 4.2 4.6 5.0 6.1 8.3 9.0"},
        TableCase{"E48", ESeries::E48, 48,
                  "1.00 1.05 1.10 1.15 1.21 1.27 1.33 1.40 1.47 1.54 1.62 1.69 1.78 1.87 1.96 "
                  "2.05 2.15 2.26 2.37 2.49 2.61 2.74 2.87 3.01 3.16 3.32 3.48 3.65 3.83 4.02 "
                  "4.64 5.11 6.19 7.50 8.25 9.09 9.53",
                  "1.02 1.20 1.50 2.20 2.70 3.30 4.70 5.60 6.80 8.20 9.76"},
        TableCase{"E96", ESeries::E96, 96,
                  "1.02 1.07 1.13 1.18 1.24 1.37 1.43 1.58 1.65 1.74 1.82 1.91 2.10 2.21 2.32 "
                  "2.43 2.55 2.67 2.80 2.94 3.09 3.24 3.40 3.57 3.74 3.92 4.12 4.32 4.53 4.75 "
                  "4.99 5.23 5.49 5.76 6.04 6.34 6.65 6.98 7.32 7.68 8.06 8.45 8.87 9.31 9.76 "
                  "1.00 4.64 9.53",
                  "1.01 1.20 2.20 2.70 3.30 4.70 5.60 6.80 8.20 9.10 9.99"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DividerSearch, FinerSeriesHoldTheCoarser) {
  // E24 is not paired with E48 because the standard does not nest them: 1.2 is in E24, yet 1.20
  // stands in the absent list of E48.
  const std::pair<ESeries, ESeries> nested[] = {
      {ESeries::E6, ESeries::E12}, {ESeries::E12, ESeries::E24}, {ESeries::E48, ESeries::E96}};
  for (const auto& [coarse, fine] : nested)
    for (const int m : kESeries[static_cast<std::size_t>(coarse)].decade)
      EXPECT_TRUE(std::ranges::count(kESeries[static_cast<std::size_t>(fine)].decade, m)) << m;
}

TEST(DividerSearch, SeriesNamesInEitherCase) {
  EXPECT_EQ(eSeriesNamed("e24"), ESeries::E24);
  EXPECT_EQ(eSeriesNamed("E96"), ESeries::E96);
  EXPECT_EQ(eSeriesNamed("e6"), ESeries::E6);
  // Only the letter's case may vary. A missing prefix, a doubled or wrong letter, a trailing blank
  // and a number without a table must all give no series.
  for (const char* bad : {"", "E", "E3", "E192", "E24 ", "24", "EE24", "x24"})
    EXPECT_FALSE(eSeriesNamed(bad)) << bad;
}

// Numbers stay as text so that each side reads them its own way: the exhaustive search takes "4.7"
// as 47/10, the product gets the nearest double. Resistances are in kOhm, voltages in volts,
// headroom in percent.
struct SearchCase {
  const char* name;
  ESeries series;
  const char *uTop, *headroom, *vref, *rMin, *rMax, *zMax;
  bool none;  // no pair is feasible
};

DividerQuery queryOf(const SearchCase& c) {
  // Filled by position, so the order has to follow the fields of DividerQuery; two swapped doubles
  // would still compile.
  return {c.series,          std::stod(c.uTop), std::stod(c.headroom), std::stod(c.vref),
          std::stod(c.rMin), std::stod(c.rMax), std::stod(c.zMax)};
}

struct ExactPair {
  mpq_class ru, rl;  // kOhm
};

// Plain loops over every pair of the series' values in the range, judged in exact rationals.
std::vector<ExactPair> exhaustive(const SearchCase& c, const mpq_class& zMax) {
  std::vector<mpq_class> values;
  const mpq_class rMin = decimal(c.rMin), rMax = decimal(c.rMax);
  mpq_class decadeKohm = fraction(1, 1000);  // 1 Ohm
  // Ten decades starting at 1 Ohm. The last one starts at 1000000 kOhm, the upper end of the
  // EveryDecade case, so one pass fewer would lose that value.
  for (int d = 0; d < 10; ++d, decadeKohm *= 10)
    for (const int m : kESeries[static_cast<std::size_t>(c.series)].decade) {
      const mpq_class v = decadeKohm * fraction(m, 100);
      if (v >= rMin && v <= rMax) values.push_back(v);
    }
  // The highest voltage allowed at the ADC: 5 V with 5 % headroom gives 5 * 95 / 100 = 4.75 V.
  const mpq_class limit = decimal(c.vref) * (100 - decimal(c.headroom)) / 100;
  const mpq_class uTop = decimal(c.uTop);
  std::vector<ExactPair> feasible;
  for (const auto& ru : values)
    for (const auto& rl : values) {
      const mpq_class k = rl / (ru + rl);
      // Both limits are inclusive, and exact fractions make a pair that lies right on a limit
      // count as feasible without any tolerance.
      if (uTop * k <= limit && ru * rl / (ru + rl) <= zMax) feasible.push_back({ru, rl});
    }
  // Naming mpq_class as the result evaluates the quotient here; without it the lambda would return
  // GMP's unevaluated expression.
  const auto ratio = [](const ExactPair& p) { return mpq_class(p.rl / (p.ru + p.rl)); };
  // Largest ratio first, and among equal ratios the largest total resistance, so 10k/10k precedes
  // 1k/1k. Equal ratio and equal sum mean the same pair, which leaves no ties to an unstable sort.
  std::ranges::sort(feasible, [&](const ExactPair& a, const ExactPair& b) {
    if (ratio(a) != ratio(b)) return ratio(a) > ratio(b);
    return a.ru + a.rl > b.ru + b.rl;
  });
  std::vector<ExactPair> best;
  // Equal ratios are neighbours after the sort, so comparing with the last kept pair is enough to
  // keep one pair per ratio, the one of highest resistance. Fewer than five remain when the range
  // is narrow: a single value gives one pair.
  for (const auto& p : feasible)
    if (best.size() < 5 && (best.empty() || ratio(best.back()) != ratio(p))) best.push_back(p);
  return best;
}

class DividerAgainstExhaustive : public ::testing::TestWithParam<SearchCase> {};

TEST_P(DividerAgainstExhaustive, SameFiveRatiosAndPairs) {
  const auto& c = GetParam();
  const auto expected = exhaustive(c, decimal(c.zMax));
  const auto found = suggestDivider(queryOf(c));
  // Holds the case's own flag against the exhaustive search first, so a mistyped case fails here
  // and is not blamed on the product.
  ASSERT_EQ(expected.empty(), c.none) << "the case does not test what it says";
  if (c.none) {
    ASSERT_TRUE(std::holds_alternative<DividerFault>(found));
    EXPECT_EQ(std::get<DividerFault>(found), DividerFault::NoFeasiblePair);
    return;
  }
  ASSERT_TRUE(std::holds_alternative<std::vector<DividerChoice>>(found))
      << textOf(std::get<DividerFault>(found)).utf8(ledcalc::text::Language::English).data();
  const auto& choices = std::get<std::vector<DividerChoice>>(found);
  ASSERT_EQ(choices.size(), expected.size());
  for (std::size_t i = 0; i < choices.size(); ++i) {
    // 100000 centiohms make 1 kOhm. Whole centiohms hold even 1.02 Ohm exactly, as 102, so the
    // resistors can be compared without rounding.
    EXPECT_EQ(fraction(choices[i].upperCentiohm, 100000), expected[i].ru) << "rank " << i;
    EXPECT_EQ(fraction(choices[i].lowerCentiohm, 100000), expected[i].rl) << "rank " << i;
    // get_d truncates instead of rounding to nearest, so the last bit may differ; EXPECT_DOUBLE_EQ
    // allows four units in the last place.
    EXPECT_DOUBLE_EQ(choices[i].ratio,
                     mpq_class(expected[i].rl / (expected[i].ru + expected[i].rl)).get_d());
  }
}

TEST(DividerSearch, ASmallZMaxExcludesTheOtherwiseBestRatio) {
  const SearchCase c{"", ESeries::E24, "12", "5", "5", "1", "1000", "0.7", false};
  const auto limited = exhaustive(c, decimal(c.zMax));
  // Values up to 1000 kOhm give at most 500 kOhm in parallel, so this limit excludes nothing.
  const auto unlimited = exhaustive(c, mpq_class(1000000));
  ASSERT_FALSE(limited.empty());
  // Proves that 0.7 kOhm really changes the winner. If both searches agreed, a product that
  // ignored zMax would pass the checks below.
  EXPECT_NE(limited[0].rl / (limited[0].ru + limited[0].rl),
            unlimited[0].rl / (unlimited[0].ru + unlimited[0].rl));
  const auto found = std::get<std::vector<DividerChoice>>(suggestDivider(queryOf(c)));
  EXPECT_EQ(fraction(found[0].lowerCentiohm, 100000), limited[0].rl);
  EXPECT_EQ(fraction(found[0].upperCentiohm, 100000), limited[0].ru);
}

INSTANTIATE_TEST_SUITE_P(
    DividerSearch, DividerAgainstExhaustive,
    ::testing::Values(
        SearchCase{"E6", ESeries::E6, "12", "5", "5", "1", "1000", "10", false},
        SearchCase{"E12", ESeries::E12, "12", "5", "5", "1", "1000", "10", false},
        SearchCase{"E24", ESeries::E24, "12", "5", "5", "1", "1000", "10", false},
        SearchCase{"E48", ESeries::E48, "12", "5", "5", "1", "1000", "10", false},
        SearchCase{"E96", ESeries::E96, "12", "5", "5", "1", "1000", "10", false},
        SearchCase{"E24HeadroomZero", ESeries::E24, "14.4", "0", "2.56", "1", "1000", "10", false},
        SearchCase{"E96HeadroomZero", ESeries::E96, "30", "0", "5", "1", "1000", "10", false},
        SearchCase{"E12HeadroomTwenty", ESeries::E12, "12", "20", "5", "1", "1000", "10", false},
        SearchCase{"E48HeadroomTwenty", ESeries::E48, "4.2", "20", "1.1", "1", "1000", "10", false},
        SearchCase{"ZMaxLimitsTheChoice", ESeries::E24, "12", "5", "5", "1", "1000", "0.7", false},
        // Below Vref less the headroom already: the smallest upper and largest lower resistor.
        SearchCase{"RatioNearOne", ESeries::E24, "3", "5", "5", "1", "1000", "10", false},
        // 1k and 1k: Uadc 4.75 V is Vref less 5 % and Ru∥Rl 0.5 kOhm is the limit, both kept.
        SearchCase{"BothLimitsMetExactly", ESeries::E24, "9.5", "5", "5", "1", "1000", "0.5",
                   false},
        SearchCase{"RangeOfOneValue", ESeries::E24, "9", "5", "5", "4.7", "4.7", "10", false},
        SearchCase{"EveryDecade", ESeries::E6, "12", "5", "5", "0.001", "1000000", "1000000",
                   false},
        SearchCase{"NoValueInTheRange", ESeries::E12, "12", "5", "5", "1.3", "1.4", "10", true},
        SearchCase{"ZMaxBelowEveryPair", ESeries::E96, "12", "5", "5", "1", "1000", "0.49", true},
        SearchCase{"HeadroomLeavesNoRatio", ESeries::E24, "12", "99.9", "5", "1", "1000", "10",
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DividerSearch, FiguresOfAChosenPair) {
  // With no resistor under 1 kOhm and at most 0.5 kOhm in parallel, 1k/1k is the only feasible
  // pair, so the figures below do not depend on the ranking.
  const auto found = suggestDivider({ESeries::E24, 9.5, 5, 5, 1, 1000, 0.5});
  const auto& best = std::get<std::vector<DividerChoice>>(found).at(0);
  EXPECT_EQ(best.upperKohm, 1);
  EXPECT_EQ(best.lowerKohm, 1);
  EXPECT_EQ(best.ratio, 0.5);
  EXPECT_DOUBLE_EQ(best.uadc, 4.75);
  // One ADC step is 5 V / 1023, about 4.89 mV; dividing by the ratio 0.5 refers it to the
  // divider's input, about 9.78 mV.
  EXPECT_DOUBLE_EQ(best.lsbMv, 5.0 / 1023 / 0.5 * 1000);
  EXPECT_DOUBLE_EQ(best.currentUa, 4750);  // 9.5 V over 2 kOhm
  EXPECT_DOUBLE_EQ(best.parallelKohm, 0.5);
}

TEST(DividerSearch, TopThresholdIsTheLargestNumber) {
  // The largest number is neither first nor last, so taking either end would fail. Texts that are
  // not whole numbers in form, such as "-" or "5e", are passed over.
  const std::string texts[] = {"1", "-", "7.5", "", "5e", "-20", "7.25"};
  EXPECT_EQ(topThreshold(texts), 7.5);
  // "1e" must not count as 1: accepting a leading part of a text would give a result here.
  const std::string none[] = {"-", "", "1e"};
  EXPECT_FALSE(topThreshold(none));
}

struct RefusedQuery {
  const char* name;
  DividerQuery query;
  DividerFault fault;
};

class DividerRefused : public ::testing::TestWithParam<RefusedQuery> {};

TEST_P(DividerRefused, SaysWhy) {
  const auto& c = GetParam();
  const auto found = suggestDivider(c.query);
  ASSERT_TRUE(std::holds_alternative<DividerFault>(found));
  EXPECT_EQ(std::get<DividerFault>(found), c.fault);
  // Each fault needs a message in both languages, since an empty one would leave the refusal
  // unexplained.
  EXPECT_STRNE(textOf(c.fault).utf8(ledcalc::text::Language::English).data(), "");
  EXPECT_STRNE(textOf(c.fault).utf8(ledcalc::text::Language::Russian).data(), "");
}

constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN compares false with everything, so a check written only as "not above zero is refused" and
// one written as "zero or less is refused" differ on it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr auto E24 = ESeries::E24;

// Each row spoils one condition of an otherwise plain query, so the expected fault does not depend
// on the order of the checks. The range is in kOhm: 0.0005 is half an Ohm and 2e6 is two gigaohms.
// A headroom of 100 is refused here, while 99.9 above is accepted and merely finds no pair.
INSTANTIATE_TEST_SUITE_P(
    DividerSearch, DividerRefused,
    ::testing::Values(
        RefusedQuery{"UTopZero", {E24, 0, 5, 5, 1, 1000, 10}, DividerFault::UTopNotPositive},
        RefusedQuery{"UTopNegative", {E24, -3, 5, 5, 1, 1000, 10}, DividerFault::UTopNotPositive},
        RefusedQuery{"UTopInfinite", {E24, kInf, 5, 5, 1, 1000, 10}, DividerFault::UTopNotPositive},
        RefusedQuery{"UTopNaN", {E24, kNaN, 5, 5, 1, 1000, 10}, DividerFault::UTopNotPositive},
        RefusedQuery{
            "HeadroomNegative", {E24, 12, -1, 5, 1, 1000, 10}, DividerFault::HeadroomOutOfRange},
        RefusedQuery{
            "HeadroomHundred", {E24, 12, 100, 5, 1, 1000, 10}, DividerFault::HeadroomOutOfRange},
        RefusedQuery{"VrefZero", {E24, 12, 5, 0, 1, 1000, 10}, DividerFault::VrefNotPositive},
        RefusedQuery{"RMinZero", {E24, 12, 5, 5, 0, 1000, 10}, DividerFault::RangeNotPositive},
        RefusedQuery{"RMaxInfinite", {E24, 12, 5, 5, 1, kInf, 10}, DividerFault::RangeNotPositive},
        RefusedQuery{"RangeReversed", {E24, 12, 5, 5, 10, 1, 10}, DividerFault::RangeReversed},
        RefusedQuery{"BelowAnOhm", {E24, 12, 5, 5, 0.0005, 1, 10}, DividerFault::RangeBeyondParts},
        RefusedQuery{"AboveAGigaohm", {E24, 12, 5, 5, 1, 2e6, 10}, DividerFault::RangeBeyondParts},
        RefusedQuery{"ZMaxZero", {E24, 12, 5, 5, 1, 1000, 0}, DividerFault::ZMaxNotPositive}),
    [](const auto& info) { return std::string(info.param.name); });

// Limits beyond a double's products are no limits, not a crash or a refusal.
TEST(DividerSearch, HugeLimitsTakeTheLargestRatio) {
  // Vref over uTop would be 1e608, past the largest double. With neither limit binding, the best
  // ratio is the smallest upper resistor with the largest lower one, 1000/1001.
  const auto found = suggestDivider({E24, 1e-300, 0, 1e308, 1, 1000, 1e308});
  const auto& best = std::get<std::vector<DividerChoice>>(found).at(0);
  EXPECT_EQ(best.upperKohm, 1);
  EXPECT_EQ(best.lowerKohm, 1000);
}

}  // namespace
