/*
 * Finds the tooltip for a control name, first by exact match in a fixed table, then by a numbered
 * pattern for the threshold fields, and otherwise returns an empty string.
 */
#include "gui/tooltips.h"

#include <string>

namespace ledcalc::gui {

namespace {

struct Tip {
  std::string_view control;
  const char* text;  // UTF-8
};

// The ranges are those the range checks accept; the units those of the labels beside the fields.
constexpr Tip kTips[] = {
    {"rUpperField", "Верхний резистор делителя, кОм"},
    {"rLowerField", "Нижний резистор делителя, кОм"},
    {"vrefField", "Опорное напряжение АЦП: от 0.1 до 5 В"},
    {"peakTimeField", "Время пикового индикатора: от 0 до 3065 мс"},
    {"vrefFrame", "Vref вне диапазона 0.1 … 5 В: значение не принято, расчёт идёт с прежним"},
    {"uadcFrame", "Uadc выше Vref или ниже 0: порог вне диапазона АЦП"},
    {"peakTimeFrame", "Время вне диапазона 0 … 3065 мс: значение не принято"},
};

constexpr std::string_view kThresholdPrefix = "uinField";
constexpr int kThresholds = 12;

}  // namespace

QString toolTipFor(std::string_view control) {
  for (const Tip& tip : kTips) {
    if (tip.control == control) return QString::fromUtf8(tip.text);
  }
  if (control.starts_with(kThresholdPrefix)) {
    const std::string_view number = control.substr(kThresholdPrefix.size());
    // The number is compared as text, so only the plain forms 1 to 12 match: "uinField7" gives the
    // tip for LED 7, while "uinField07", "uinField13" and a bare "uinField" give none.
    for (int led = 1; led <= kThresholds; ++led) {
      if (number == std::to_string(led))
        return QString::fromUtf8("Порог светодиода %1, В").arg(led);
    }
  }
  return {};
}

}  // namespace ledcalc::gui
