// Text ids in; the words the user reads out (UTF-8), one catalogue for the window, the page and
// the companion's lines that repeat a box. A front end names a text by its id (C++) or its key
// (the page's markup: data-text="fill.title"), never by a literal of its own. The texts of the
// files ledcalc writes stay with their formats.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ledcalc::front {

enum class Text : std::uint16_t {
  AboutCaption,
  FillTitle,
  FillRule,
  FillLed,
  FillThreshold,
  DividerTitle,
  DividerSeries,
  DividerUTop,
  DividerHeadroom,
  DividerRMin,
  DividerRMax,
  DividerRUpperColumn,
  DividerRLowerColumn,
  DividerRatioColumn,
  DividerUadcColumn,
  DividerStepColumn,
  DividerCurrentColumn,
  DividerParallelColumn,
  // The tolerance panel.
  PanelLedColumn,
  PanelCodeColumn,
  PanelNominalColumn,
  PanelLowestColumn,
  PanelHighestColumn,
  PanelNoWarnings,
  WarningSameCode,
  WarningClose,
  WarningSourceImpedance,
};

struct TextRow {
  Text id;
  std::string_view key;
  std::string_view russian;
};

// In the order of Text, so an id is its row's index.
inline constexpr auto kTexts = std::to_array<TextRow>({
    {Text::AboutCaption, "about.caption", "О программе"},
    {Text::FillTitle, "fill.title", "Заполнить пороги"},
    {Text::FillRule, "fill.rule", "Правило"},
    {Text::FillLed, "fill.led", "LED"},
    {Text::FillThreshold, "fill.threshold", "Порог, В"},
    {Text::DividerTitle, "divider.title", "Подобрать делитель"},
    {Text::DividerSeries, "divider.series", "Ряд"},
    {Text::DividerUTop, "divider.uTop", "Верхнее напряжение, В"},
    {Text::DividerHeadroom, "divider.headroom", "Запас до Vref, %"},
    {Text::DividerRMin, "divider.rMin", "Мин. резистор, кОм"},
    {Text::DividerRMax, "divider.rMax", "Макс. резистор, кОм"},
    {Text::DividerRUpperColumn, "divider.column.rUpper", "Rв, кОм"},
    {Text::DividerRLowerColumn, "divider.column.rLower", "Rн, кОм"},
    {Text::DividerRatioColumn, "divider.column.ratio", "Rн/(Rв+Rн)"},
    {Text::DividerUadcColumn, "divider.column.uadc", "Uацп, В"},
    {Text::DividerStepColumn, "divider.column.step", "мВ на ед."},
    {Text::DividerCurrentColumn, "divider.column.current", "Ток, мкА"},
    {Text::DividerParallelColumn, "divider.column.parallel", "Rв∥Rн, кОм"},
    // The tolerance panel; a warning's "{1}" and "{2}" take its LEDs, "{n}" the codes' distance,
    // "{z}" the divider's impedance.
    {Text::PanelLedColumn, "panel.column.led", "LED"},
    {Text::PanelCodeColumn, "panel.column.code", "Код"},
    {Text::PanelNominalColumn, "panel.column.nominal", "Номинал, В"},
    {Text::PanelLowestColumn, "panel.column.lowest", "Мин., В"},
    {Text::PanelHighestColumn, "panel.column.highest", "Макс., В"},
    {Text::PanelNoWarnings, "panel.noWarnings", "Предупреждений нет"},
    {Text::WarningSameCode, "warning.sameCode", "Светодиоды {1} и {2} загораются вместе"},
    {Text::WarningClose, "warning.close",
     "Светодиоды {1} и {2} могут загораться вместе: их коды различаются на {n}, в пределах "
     "ошибки АЦП"},
    {Text::WarningSourceImpedance, "warning.sourceImpedance",
     "Делитель слишком высокоомный для АЦП: {z} кОм"},
});

constexpr bool inIdOrder() {
  for (std::size_t i = 0; i < kTexts.size(); ++i)
    if (static_cast<std::size_t>(kTexts[i].id) != i) return false;
  return true;
}
static_assert(inIdOrder(), "kTexts must list the texts in the order of Text");

constexpr std::string_view utf8(Text id) {
  return kTexts[static_cast<std::size_t>(id)].russian;
}
// The same text in the core's Windows-1251.
std::string cp1251Of(Text id);
// The text a key names; nothing for a key the catalogue does not hold.
std::optional<Text> textOfKey(std::string_view key);

}  // namespace ledcalc::front
