// Threshold rules: a rule's text ("linear:1:12", "log:0.5:20", "db:12:3") or its name and two
// number texts in; the twelve threshold values and their field texts (LED 1 to 12), or the
// reason the rule is refused, out.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "design/bands.h"
#include "design/fault_text.h"

namespace ledcalc::design {

enum class SeriesRule { Linear, Log, Db };

struct SeriesRuleInfo {
  SeriesRule rule;
  const char* name;   // as the companion's SPEC spells it
  text::Text title;   // the window's list
  text::Text first;   // the window's label of its first number
  text::Text second;  // and of its second
};

inline constexpr std::array<SeriesRuleInfo, 3> kSeriesRules = {{
    {SeriesRule::Linear, "linear", text::Text::SeriesLinear, text::Text::SeriesFrom,
     text::Text::SeriesTo},
    {SeriesRule::Log, "log", text::Text::SeriesLog, text::Text::SeriesFrom, text::Text::SeriesTo},
    {SeriesRule::Db, "db", text::Text::SeriesDb, text::Text::SeriesTop, text::Text::SeriesStep},
}};

struct SeriesSpec {
  SeriesRule rule;
  double first;   // FROM, or TOP for db
  double second;  // TO, or STEP for db
};

enum class SeriesFault {
  NotThreeParts,
  UnknownRule,
  FirstNoNumber,
  SecondNoNumber,
  LogNotPositive,
  TopNotPositive,
  StepNotPositive,
  BeyondRange,
};

using SeriesFaultText = FaultText<SeriesFault>;

inline constexpr std::array<SeriesFaultText, 8> kSeriesFaultTexts = {{
    {SeriesFault::NotThreeParts, text::Text::SeriesNotThreeParts},
    {SeriesFault::UnknownRule, text::Text::SeriesUnknownRule},
    {SeriesFault::FirstNoNumber, text::Text::SeriesFirstNoNumber},
    {SeriesFault::SecondNoNumber, text::Text::SeriesSecondNoNumber},
    {SeriesFault::LogNotPositive, text::Text::SeriesLogNotPositive},
    {SeriesFault::TopNotPositive, text::Text::SeriesTopNotPositive},
    {SeriesFault::StepNotPositive, text::Text::SeriesStepNotPositive},
    {SeriesFault::BeyondRange, text::Text::SeriesBeyondRange},
}};

const SeriesFaultText& textOf(SeriesFault fault);

// A rule's name in either case.
std::variant<SeriesRule, SeriesFault> seriesRuleNamed(std::string_view name);
// The two numbers by the fields' real-number syntax (Windows-1251 text).
std::variant<SeriesSpec, SeriesFault> readSeries(SeriesRule rule, std::string_view first,
                                                 std::string_view second);
// "RULE:FIRST:SECOND".
std::variant<SeriesSpec, SeriesFault> readSeries(std::string_view spec);

// t_k in double, LED 1 first.
std::array<double, kLeds> seriesValues(const SeriesSpec& spec);
// "%.3f" with trailing zeros and then a bare point removed; "-0" is "0".
std::string thresholdText(double volts);
// The texts the twelve threshold fields get; BeyondRange when a value is not finite.
std::variant<std::array<std::string, kLeds>, SeriesFault> seriesTexts(const SeriesSpec& spec);

}  // namespace ledcalc::design
