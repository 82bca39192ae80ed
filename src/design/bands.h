// Where each LED switches on a real board: the codes, the divider and the Vref in force and the
// tolerance settings in; each LED's nominal, lowest and highest switching voltage and the
// warnings about LEDs that light together, codes the ADC's error may not tell apart, codes that
// light the bar out of order or at any input, and a divider the ADC reads low, out.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/settings.h"
#include "elements/board.h"

namespace ledcalc::design {

using ledcalc::kLeds;

// The number a field's text, or a number typed for one, holds by the fields' real-number syntax
// (Windows-1251 text), a comma as the decimal point.
std::optional<double> fieldNumber(std::string_view typed);
// The numbers the calculation uses: the divider of its last run and the Vref the codes were
// worked out with (the last accepted one).
struct Divider {
  double rUpper = 0;
  double rLower = 0;
  double vref = 0;
};

// The codes the firmware gets (none for an LED without one) and the divider they were worked out
// with.
struct Inputs {
  std::array<std::optional<int>, kLeds> codes;
  Divider divider;
};

struct Band {
  double nominal;  // code · Vref / 1023 · (Rupper + Rlower) / Rlower
  double lowest;
  double highest;
};

// Nothing with Rlower 0, a negative Vref or resistor, a resistor tolerance of 100 % or more, or
// a voltage beyond a double's range.
std::optional<Band> bandOf(int code, const Divider& divider, const Settings& settings);

struct Warning {
  enum class Kind { SameCode, Close, SourceImpedance, Order, ZeroCode } kind;
  int first = 0, second = 0;  // LEDs 1 to 12, first < second; ZeroCode: first alone, second 0
  double kohm = 0;            // SourceImpedance: Rupper · Rlower / (Rupper + Rlower)
  long long distance = 0;     // Close: |code first − code second|
  bool operator==(const Warning&) const = default;
};

struct Analysis {
  std::array<std::optional<Band>, kLeds> bands;  // bandOf of each LED's code; none without one
  // Same codes, then close codes, pairs ascending; then each neighbour whose code is below the one
  // before it (the bar lights out of order), each code 0 (lit at any input), LEDs ascending; then
  // the impedance.
  std::vector<Warning> warnings;
};

Analysis analyse(const Inputs& inputs, const Settings& settings);

// "same-code 5 6", "close 5 6", "source-impedance 12.345", "order 3 4", "zero-code 1".
std::string warningLine(const Warning& w);
// The warning in the user's words, in the language in force (UTF-8): what the tolerance panel
// lists and the firmware write's confirmation shows.
std::string warningText(const Warning& w);
// words with its places filled from w: %1 and %2 the LEDs, %3 the codes' distance, %4 the
// impedance as warningLine writes it. The user's words are the front ends' catalogue's.
std::string filledWarning(std::string_view words, const Warning& w);
// Fixed-point text independent of the C locale, which the window program sets from the system.
std::string fixedText(double x, int decimals);
// "1.234", or "-" for a band that is not there.
std::string voltsText(std::optional<double> volts);
// Nominal, lowest and highest as voltsText writes them.
std::array<std::string, 3> bandTexts(const std::optional<Band>& band);

}  // namespace ledcalc::design
