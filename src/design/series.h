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
  const char* name;    // as the companion's SPEC spells it
  const char* title;   // the window's list (UTF-8)
  const char* first;   // the window's label of its first number (UTF-8)
  const char* second;  // and of its second
};

inline constexpr std::array<SeriesRuleInfo, 3> kSeriesRules = {{
    {SeriesRule::Linear, "linear", "Равные шаги (linear)", "От, В", "До, В"},
    {SeriesRule::Log, "log", "Равные отношения (log)", "От, В", "До, В"},
    {SeriesRule::Db, "db", "Шкала в дБ (db)", "Верхний, В", "Шаг, дБ"},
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
    {SeriesFault::NotThreeParts, "expected RULE:NUMBER:NUMBER, RULE linear, log or db",
     "ожидается правило и два числа"},
    {SeriesFault::UnknownRule, "the rule is not linear, log or db",
     "правило должно быть linear, log или db"},
    {SeriesFault::FirstNoNumber, "the first number is not a number", "первое значение не число"},
    {SeriesFault::SecondNoNumber, "the second number is not a number", "второе значение не число"},
    {SeriesFault::LogNotPositive, "log needs FROM and TO above 0",
     "для логарифмической шкалы оба значения должны быть больше 0"},
    {SeriesFault::TopNotPositive, "db needs TOP above 0", "верхний порог должен быть больше 0"},
    {SeriesFault::StepNotPositive, "db needs STEP above 0", "шаг должен быть больше 0"},
    {SeriesFault::BeyondRange, "a threshold lies beyond the numbers a field holds",
     "порог выходит за пределы чисел поля"},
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
