/*
 * Turns a threshold rule into the texts of the LED fields in three steps. readSeries splits and
 * checks the rule text and yields a SeriesSpec, seriesValues computes the voltages from it, and
 * seriesTexts formats them. Input faults are found while reading; only overflow can show up later,
 * so seriesTexts checks for it.
 */
#include "design/series.h"

#include <algorithm>
#include <cmath>

namespace ledcalc::design {

namespace {

char lowerLetter(char c) {
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Iterator algorithms: the WebAssembly build's library has no std::ranges ones.
bool sameLetters(std::string_view a, std::string_view b) {
  // Passing both ends makes the lengths count too, so "lin" does not match "linear".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return lowerLetter(x) == lowerLetter(y); });
}

}  // namespace

static_assert(inEnumOrder(kSeriesFaultTexts));

const SeriesFaultText& textOf(SeriesFault fault) {
  return faultText<SeriesFault>(kSeriesFaultTexts, fault);
}

std::variant<SeriesRule, SeriesFault> seriesRuleNamed(std::string_view name) {
  for (const auto& r : kSeriesRules)
    if (sameLetters(name, r.name)) return r.rule;
  return SeriesFault::UnknownRule;
}

std::variant<SeriesSpec, SeriesFault> readSeries(SeriesRule rule, std::string_view first,
                                                 std::string_view second) {
  const auto a = fieldNumber(first);
  if (!a || !std::isfinite(*a)) return SeriesFault::FirstNoNumber;
  const auto b = fieldNumber(second);
  if (!b || !std::isfinite(*b)) return SeriesFault::SecondNoNumber;
  // The log rule divides by the first number and raises the ratio to fractional powers, so both
  // must be positive. Linear takes any finite pair, descending ones included.
  if (rule == SeriesRule::Log && !(*a > 0 && *b > 0)) return SeriesFault::LogNotPositive;
  if (rule == SeriesRule::Db && !(*a > 0)) return SeriesFault::TopNotPositive;
  if (rule == SeriesRule::Db && !(*b > 0)) return SeriesFault::StepNotPositive;
  return SeriesSpec{rule, *a, *b};
}

std::variant<SeriesSpec, SeriesFault> readSeries(std::string_view spec) {
  const auto colon1 = spec.find(':');
  const auto colon2 = colon1 == spec.npos ? spec.npos : spec.find(':', colon1 + 1);
  if (colon2 == spec.npos || spec.find(':', colon2 + 1) != spec.npos)
    return SeriesFault::NotThreeParts;
  const auto rule = seriesRuleNamed(spec.substr(0, colon1));
  if (const auto* bad = std::get_if<SeriesFault>(&rule)) return *bad;
  return readSeries(std::get<SeriesRule>(rule), spec.substr(colon1 + 1, colon2 - colon1 - 1),
                    spec.substr(colon2 + 1));
}

std::array<double, kLeds> seriesValues(const SeriesSpec& spec) {
  std::array<double, kLeds> t{};
  for (int k = 1; k <= kLeds; ++k) {
    switch (spec.rule) {
      case SeriesRule::Linear:
        t[k - 1] = spec.first + (spec.second - spec.first) * (k - 1) / 11;
        break;
      case SeriesRule::Log:
        // The divisor 11.0 keeps the exponent fractional; with integer division it would be 0 up
        // to LED 11. LED 12 gets exponent 1, the second number.
        t[k - 1] = spec.first * std::pow(spec.second / spec.first, (k - 1) / 11.0);
        break;
      case SeriesRule::Db:
        // Counts down from the top LED: for 12 V and 3 dB, LED 12 gets 12 and LED 11 about 8.495.
        t[k - 1] = spec.first * std::pow(10.0, -spec.second * (12 - k) / 20);
        break;
    }
  }
  return t;
}

std::string thresholdText(double volts) {
  std::string text = fixedText(volts, 3);
  // Zeros are cut only behind a point, so a text such as "100" would keep its own.
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

std::variant<std::array<std::string, kLeds>, SeriesFault> seriesTexts(const SeriesSpec& spec) {
  std::array<std::string, kLeds> texts;
  const auto values = seriesValues(spec);
  for (int i = 0; i < kLeds; ++i) {
    // Finite inputs can still overflow: linear ends of -1e308 and 1e308 have an infinite
    // difference. One such value refuses the whole set.
    if (!std::isfinite(values[i])) return SeriesFault::BeyondRange;
    texts[i] = thresholdText(values[i]);
  }
  return texts;
}

}  // namespace ledcalc::design
