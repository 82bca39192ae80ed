#include "design/divider_search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "elements/board.h"

namespace ledcalc::design {

namespace {

using Wide = unsigned __int128;

int bitLength(Wide x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  return high != 0 ? 128 - std::countl_zero(high)
                   : 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

// The sign of a·x − b·y, exactly, for finite a, b >= 0 and x, y below 2^74: a double's 53-bit
// significand times such an integer still fits 127 bits.
int compareScaled(double a, Wide x, double b, Wide y) {
  int ea = 0, eb = 0;
  Wide pa = static_cast<std::uint64_t>(std::ldexp(std::frexp(a, &ea), 53)) * x;
  Wide pb = static_cast<std::uint64_t>(std::ldexp(std::frexp(b, &eb), 53)) * y;
  if (pa == 0 || pb == 0) return int(pa != 0) - int(pb != 0);
  const int la = bitLength(pa) + ea, lb = bitLength(pb) + eb;
  if (la != lb) return la < lb ? -1 : 1;
  // Equal magnitudes: the shift leaves the shifted one as long as the other.
  if (ea > eb)
    pa <<= ea - eb;
  else
    pb <<= eb - ea;
  return pa < pb ? -1 : int(pa > pb);
}

struct Pair {
  std::int64_t upper, lower;  // centiohms
  Wide sum() const { return Wide(upper) + Wide(lower); }
};

// Larger ratio Rl / (Ru + Rl) first, i.e. smaller Ru / Rl; then the larger sum.
bool ranksBefore(const Pair& a, const Pair& b) {
  const Wide left = Wide(a.upper) * Wide(b.lower), right = Wide(b.upper) * Wide(a.lower);
  if (left != right) return left < right;
  return a.sum() > b.sum();
}

bool sameRatio(const Pair& a, const Pair& b) {
  return Wide(a.upper) * Wide(b.lower) == Wide(b.upper) * Wide(a.lower);
}

double kohmOf(std::int64_t centiohm) {
  return static_cast<double>(centiohm) / 1e5;
}

// The series' values within the range, ascending, in centiohms (1 Ohm = 100 at decade 0).
std::vector<std::int64_t> valuesIn(ESeries series, double rMinKohm, double rMaxKohm) {
  std::vector<std::int64_t> values;
  std::int64_t scale = 1;
  for (int decade = 0; decade <= 9; ++decade, scale *= 10)
    for (const int m : kESeries[static_cast<std::size_t>(series)].decade) {
      const std::int64_t v = m * scale;
      if (kohmOf(v) >= rMinKohm && kohmOf(v) <= rMaxKohm) values.push_back(v);
    }
  return values;
}

bool positiveNumber(double x) {
  return std::isfinite(x) && x > 0;
}

}  // namespace

static_assert(inEnumOrder(kDividerFaultTexts));

const DividerFaultText& textOf(DividerFault fault) {
  return faultText<DividerFault>(kDividerFaultTexts, fault);
}

std::optional<ESeries> eSeriesNamed(std::string_view name) {
  for (const auto& s : kESeries)
    if (name.size() == std::string_view(s.name).size() && (name[0] == 'e' || name[0] == 'E') &&
        name.substr(1) == std::string_view(s.name).substr(1))
      return s.series;
  return std::nullopt;
}

std::optional<double> topThreshold(std::span<const std::string> thresholdTexts) {
  std::optional<double> top;
  for (const auto& text : thresholdTexts)
    if (const auto v = fieldNumber(text); v && !std::isnan(*v) && (!top || *v > *top)) top = v;
  return top;
}

std::optional<DividerFault> check(const DividerQuery& q) {
  if (!positiveNumber(q.uTop)) return DividerFault::UTopNotPositive;
  if (!(q.headroomPct >= 0 && q.headroomPct < 100)) return DividerFault::HeadroomOutOfRange;
  if (!positiveNumber(q.vref)) return DividerFault::VrefNotPositive;
  if (!positiveNumber(q.rMinKohm) || !positiveNumber(q.rMaxKohm))
    return DividerFault::RangeNotPositive;
  if (q.rMinKohm > q.rMaxKohm) return DividerFault::RangeReversed;
  if (q.rMinKohm < kLowestKohm || q.rMaxKohm > kHighestKohm) return DividerFault::RangeBeyondParts;
  if (!positiveNumber(q.zMaxKohm)) return DividerFault::ZMaxNotPositive;
  return std::nullopt;
}

std::variant<std::vector<DividerChoice>, DividerFault> suggestDivider(const DividerQuery& q) {
  if (const auto fault = check(q)) return *fault;
  // A limit beyond a double's range is no limit: it is kept at the largest double.
  const double largest = std::numeric_limits<double>::max();
  const double adcLimit = std::min(q.vref * (100 - q.headroomPct) / 100, largest);
  const double zMaxCentiohm = std::min(q.zMaxKohm * 1e5, largest);
  const auto feasible = [&](const Pair& p) {
    return compareScaled(q.uTop, Wide(p.lower), adcLimit, p.sum()) <= 0 &&
           compareScaled(1, Wide(p.upper) * Wide(p.lower), zMaxCentiohm, p.sum()) <= 0;
  };

  // For one upper resistor both the ratio and the impedance grow with the lower one, so the
  // feasible lower ones are the smallest few, and only the five largest of them can be among the
  // five best ratios.
  constexpr std::size_t kBest = kDividerChoices;
  const auto values = valuesIn(q.series, q.rMinKohm, q.rMaxKohm);
  std::vector<Pair> candidates;
  for (const auto upper : values) {
    // Iterator algorithms: the WebAssembly build's library has no std::ranges ones.
    const auto end = std::partition_point(values.begin(), values.end(), [&](std::int64_t lower) {
      return feasible({upper, lower});
    });
    const auto count = std::min<std::ptrdiff_t>(end - values.begin(), kBest);
    for (auto lower = end - count; lower != end; ++lower) candidates.push_back({upper, *lower});
  }
  if (candidates.empty()) return DividerFault::NoFeasiblePair;
  std::sort(candidates.begin(), candidates.end(), ranksBefore);

  std::vector<DividerChoice> choices;
  const Pair* previous = nullptr;
  for (const auto& p : candidates) {
    if (previous != nullptr && sameRatio(*previous, p)) continue;
    previous = &p;
    const double ru = kohmOf(p.upper), rl = kohmOf(p.lower);
    const double ratio = static_cast<double>(p.lower) / static_cast<double>(p.upper + p.lower);
    choices.push_back({p.upper, p.lower, ru, rl, ratio, q.uTop * ratio,
                       q.vref / kAdcFullScale / ratio * 1000, q.uTop / (ru + rl) * 1000,
                       ru * rl / (ru + rl)});
    if (choices.size() == kBest) break;
  }
  return choices;
}

}  // namespace ledcalc::design
