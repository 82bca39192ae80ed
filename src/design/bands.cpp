#include "design/bands.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "elements/value.h"
#include "text/texts.h"

namespace ledcalc::design {

namespace {

struct WarningLine {
  Warning::Kind kind;
  const char* line;
};

// In the order of Warning::Kind.
constexpr std::array<WarningLine, 5> kWarningLines = {{
    {Warning::Kind::SameCode, "same-code %1 %2"},
    {Warning::Kind::Close, "close %1 %2"},
    {Warning::Kind::SourceImpedance, "source-impedance %4"},
    {Warning::Kind::Order, "order %1 %2"},
    {Warning::Kind::ZeroCode, "zero-code %1"},
}};
constexpr std::array<text::Text, 5> kWarningTexts = {
    text::Text::WarningSameCode, text::Text::WarningClose, text::Text::WarningSourceImpedance,
    text::Text::WarningOrder, text::Text::WarningZeroCode};

}  // namespace

std::string filledWarning(std::string_view words, const Warning& w) {
  return text::fill(words, {std::to_string(w.first), std::to_string(w.second),
                            std::to_string(w.distance), fixedText(w.kohm, 3)});
}

std::string fixedText(double x, int decimals) {
  char buf[400];  // the largest double in full, and its decimals
  // to_chars writes no terminating zero, so the string is built from the end pointer.
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
  return std::string(buf, r.ptr);
}

std::optional<double> fieldNumber(std::string_view typed) {
  const std::string text = rules::withDecimalPoints(typed);
  if (!rules::isRealText(text)) return std::nullopt;
  return rules::textToReal(text);
}

std::optional<Band> bandOf(int code, const Divider& divider, const Settings& settings) {
  const double r = settings[Setting::ResistorTolerance] / 100;
  const double v = settings[Setting::VrefTolerance] / 100;
  const double e = settings[Setting::AdcError];
  const double c = code, V = divider.vref, Ru = divider.rUpper, Rl = divider.rLower;
  if (Rl == 0 || !(r < 1)) return std::nullopt;
  // The lowest and highest corners are where they are only for parts of no negative value; a
  // board has none, and a divider typed with one gives no band rather than a wrong one.
  if (V < 0 || Ru < 0 || Rl < 0) return std::nullopt;
  const Band band{
      switchingVolts(c, V, Ru, Rl),
      std::max(c - e, 0.0) * (V * (1 - v)) / kAdcFullScale * (Ru * (1 - r) + Rl * (1 + r)) /
          (Rl * (1 + r)),
      (c + e) * (V * (1 + v)) / kAdcFullScale * (Ru * (1 + r) + Rl * (1 - r)) / (Rl * (1 - r)),
  };
  if (!std::isfinite(band.nominal) || !std::isfinite(band.lowest) || !std::isfinite(band.highest))
    return std::nullopt;
  return band;
}

Analysis analyse(const Inputs& inputs, const Settings& settings) {
  Analysis a;
  const auto& codes = inputs.codes;
  for (int i = 0; i < kLeds; ++i)
    if (codes[i]) a.bands[i] = bandOf(*codes[i], inputs.divider, settings);
  // Every pair, not only neighbours in the table: the thresholds need not ascend.
  const auto pairs = [&](Warning::Kind kind, auto&& holds) {
    for (int i = 0; i < kLeds; ++i)
      for (int j = i + 1; j < kLeds; ++j)
        if (a.bands[i] && a.bands[j] && holds(i, j))
          a.warnings.push_back(
              {kind, i + 1, j + 1, 0, static_cast<long long>(std::abs(*codes[i] - *codes[j]))});
  };
  pairs(Warning::Kind::SameCode, [&](int i, int j) { return *codes[i] == *codes[j]; });
  // One divider and one reference serve every LED, and the firmware compares one reading with
  // all the codes, so the LEDs light in the order of their codes whatever the parts' tolerances.
  // Only the ADC's error, up to e LSB either way, blurs where each code is passed: two codes
  // within 2e of each other may be passed by the same voltage. Whole codes and a doubled double
  // compare exactly.
  const double reach = 2 * settings[Setting::AdcError];
  pairs(Warning::Kind::Close, [&](int i, int j) {
    return *codes[i] != *codes[j] && std::abs(*codes[i] - *codes[j]) <= reach;
  });
  // From the codes alone, bands or none: what the firmware gets is wrong whatever the board. The
  // firmware lights LED k once the reading reaches its code, so a code below the one before it
  // lights its LED first, and a code 0 lights it at any input.
  for (int i = 0; i + 1 < kLeds; ++i)
    if (codes[i] && codes[i + 1] && *codes[i + 1] < *codes[i])
      a.warnings.push_back({Warning::Kind::Order, i + 1, i + 2});
  for (int i = 0; i < kLeds; ++i)
    if (codes[i] && *codes[i] == 0) a.warnings.push_back({Warning::Kind::ZeroCode, i + 1, 0});
  const double upper = inputs.divider.rUpper, lower = inputs.divider.rLower;
  if (upper + lower > 0) {
    // In this order no product of two large resistors overflows.
    const double kohm = upper / (upper + lower) * lower;
    if (kohm > settings[Setting::MaxSourceImpedance])
      a.warnings.push_back({Warning::Kind::SourceImpedance, 0, 0, kohm});
  }
  return a;
}

std::string warningLine(const Warning& w) {
  return filledWarning(kWarningLines[static_cast<std::size_t>(w.kind)].line, w);
}

std::string warningText(const Warning& w) {
  return filledWarning(text::utf8(kWarningTexts[static_cast<std::size_t>(w.kind)]), w);
}

std::string voltsText(std::optional<double> volts) {
  return volts ? fixedText(*volts, 3) : std::string("-");
}

std::array<std::string, 3> bandTexts(const std::optional<Band>& band) {
  if (!band) return {"-", "-", "-"};
  return {voltsText(band->nominal), voltsText(band->lowest), voltsText(band->highest)};
}

}  // namespace ledcalc::design
