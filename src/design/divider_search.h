// A divider from standard resistor values: the E series, the highest threshold, the headroom left
// below Vref, the resistor range and the ADC's largest source impedance in; the best five
// different ratios, each with its best pair, or the reason there is none, out.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "design/bands.h"
#include "design/fault_text.h"

namespace ledcalc::design {

enum class ESeries { E6, E12, E24, E48, E96 };

// The IEC 60063 values of a decade as three digits (100 = 1.00); typed, since E24's historic
// values (2.7, 3.3, 4.7, 8.2 ...) are not those of 10^(k/24).
inline constexpr std::array<int, 6> kE6 = {100, 150, 220, 330, 470, 680};
inline constexpr std::array<int, 12> kE12 = {100, 120, 150, 180, 220, 270,
                                             330, 390, 470, 560, 680, 820};
inline constexpr std::array<int, 24> kE24 = {100, 110, 120, 130, 150, 160, 180, 200,
                                             220, 240, 270, 300, 330, 360, 390, 430,
                                             470, 510, 560, 620, 680, 750, 820, 910};
inline constexpr std::array<int, 48> kE48 = {
    100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196, 205,
    215, 226, 237, 249, 261, 274, 287, 301, 316, 332, 348, 365, 383, 402, 422, 442,
    464, 487, 511, 536, 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
inline constexpr std::array<int, 96> kE96 = {
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};

struct ESeriesInfo {
  ESeries series;
  const char* name;
  std::span<const int> decade;
};

inline constexpr std::array<ESeriesInfo, 5> kESeries = {{
    {ESeries::E6, "E6", kE6},
    {ESeries::E12, "E12", kE12},
    {ESeries::E24, "E24", kE24},
    {ESeries::E48, "E48", kE48},
    {ESeries::E96, "E96", kE96},
}};

// A name in either case ("e24", "E24").
std::optional<ESeries> eSeriesNamed(std::string_view name);

// The resistors a search may use: 1 Ohm to 1 GOhm.
inline constexpr double kLowestKohm = 0.001;
inline constexpr double kHighestKohm = 1e6;

// How many pairs a search lists at most, the best first.
inline constexpr std::size_t kDividerChoices = 5;

struct DividerQuery {
  ESeries series = ESeries::E24;
  double uTop = 0;         // volts
  double headroomPct = 5;  // 0 <= h < 100
  double vref = 0;         // volts
  double rMinKohm = 1;
  double rMaxKohm = 1000;
  double zMaxKohm = 10;
};

struct DividerChoice {
  std::int64_t upperCentiohm, lowerCentiohm;
  double upperKohm, lowerKohm;
  double ratio;         // Rl / (Ru + Rl)
  double uadc;          // at uTop, volts
  double lsbMv;         // input voltage per code step, Vref / 1023 / ratio
  double currentUa;     // through the divider at uTop
  double parallelKohm;  // Ru·Rl / (Ru + Rl)
};

enum class DividerFault {
  UnknownSeries,
  NoTopThreshold,
  UTopNotPositive,
  HeadroomOutOfRange,
  VrefNotPositive,
  RangeNotPositive,
  RangeReversed,
  RangeBeyondParts,
  ZMaxNotPositive,
  NoFeasiblePair,
};

using DividerFaultText = FaultText<DividerFault>;

inline constexpr std::array<DividerFaultText, 10> kDividerFaultTexts = {{
    {DividerFault::UnknownSeries, text::Text::DividerUnknownSeries},
    {DividerFault::NoTopThreshold, text::Text::DividerNoTopThreshold},
    {DividerFault::UTopNotPositive, text::Text::DividerUTopNotPositive},
    {DividerFault::HeadroomOutOfRange, text::Text::DividerHeadroomOutOfRange},
    {DividerFault::VrefNotPositive, text::Text::DividerVrefNotPositive},
    {DividerFault::RangeNotPositive, text::Text::DividerRangeNotPositive},
    {DividerFault::RangeReversed, text::Text::DividerRangeReversed},
    {DividerFault::RangeBeyondParts, text::Text::DividerRangeBeyondParts},
    {DividerFault::ZMaxNotPositive, text::Text::DividerZMaxNotPositive},
    {DividerFault::NoFeasiblePair, text::Text::DividerNoFeasiblePair},
}};

const DividerFaultText& textOf(DividerFault fault);

// The largest threshold text holding a number (the fields' syntax).
std::optional<double> topThreshold(std::span<const std::string> thresholdTexts);

std::optional<DividerFault> check(const DividerQuery& q);
// Ranked by ratio, largest first; at most five.
std::variant<std::vector<DividerChoice>, DividerFault> suggestDivider(const DividerQuery& q);

}  // namespace ledcalc::design
