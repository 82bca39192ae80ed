// Where each LED switches on a real board: the code fields' texts, the divider and reference
// fields' texts and the tolerance settings in; each LED's nominal, lowest and highest switching
// voltage and the warnings about LEDs that light together, codes the ADC's error may not tell
// apart, and a divider the ADC reads low, out.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/settings.h"

namespace ledcalc::design {

inline constexpr int kLeds = 12;

// The number a field's text holds by the fields' real-number syntax (Windows-1251 text).
std::optional<double> fieldNumber(std::string_view text);
// The value of a code field's hexadecimal text.
std::optional<double> codeNumber(std::string_view text);

// The texts as the fields hold them; Vref's even while its frame refuses it.
struct Inputs {
  std::array<std::string, kLeds> codes;
  std::string vref, rUpper, rLower;
};

struct Band {
  double nominal;  // code · Vref / 1023 · (Rupper + Rlower) / Rlower
  double lowest;
  double highest;
};

// Nothing without a code or numbers, with Rlower 0, a negative Vref or resistor, a resistor
// tolerance of 100 % or more, or a voltage beyond a double's range.
std::optional<Band> bandOf(std::string_view codeText, std::string_view vrefText,
                           std::string_view rUpperText, std::string_view rLowerText,
                           const Settings& settings);

struct Warning {
  enum class Kind { SameCode, Close, SourceImpedance } kind;
  int first = 0, second = 0;  // LEDs 1 to 12, first < second
  double kohm = 0;            // SourceImpedance: Rupper · Rlower / (Rupper + Rlower)
  long long distance = 0;     // Close: |code first − code second|
  bool operator==(const Warning&) const = default;
};

struct Analysis {
  std::array<std::optional<double>, kLeds> codes;
  std::array<std::optional<Band>, kLeds> bands;
  // Same codes, then close codes, pairs ascending; then the impedance.
  std::vector<Warning> warnings;
};

Analysis analyse(const Inputs& inputs, const Settings& settings);

// "same-code 5 6", "close 5 6", "source-impedance 12.345".
std::string warningLine(const Warning& w);
// The window's words (UTF-8).
std::string warningText(const Warning& w);
// Fixed-point text independent of the C locale, which the window program sets from the system.
std::string fixedText(double x, int decimals);
// "1.234", or "-" for a band that is not there.
std::string voltsText(std::optional<double> volts);
// Nominal, lowest and highest as voltsText writes them.
std::array<std::string, 3> bandTexts(const std::optional<Band>& band);

}  // namespace ledcalc::design
