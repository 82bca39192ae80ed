// The text-to-real rule on any bytes, and its read-back of what the real-to-text rule writes.
#include <cmath>
#include <cstdint>
#include <string>

#include "elements/value.h"
#include "fuzz_check.h"

using namespace ledcalc;

namespace {

bool sameReal(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || a == b;
}

// A shown text has at most fifteen significant digits, so showing costs at most half a unit of
// the fifteenth digit: 5e-15 relative. Reading back then rounds to double once or twice per
// character (value x 10 + digit in the integer part; f x 0.1 and value + digit x f in the
// fraction), each rounding at most 2^-53 relative, and the errors of f carry into every later
// digit. Texts near 1e300 or 1e-300 run to some 300 characters, which this bound covers.
double readBackTolerance(const Text& shownText) {
  return 5e-15 + 2.0 * static_cast<double>(shownText.size() + 1) * std::ldexp(1.0, -53);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // Any bytes read without undefined behaviour; inf and nan are possible results (an exponent
  // such as e999 overflows, and inf times 0 is nan).
  const double r = rules::textToReal(text);

  // The leading "-" only flips the sign of what the rest reads as.
  if (text.empty() || text[0] != '-') {
    const double negated = rules::textToReal("-" + std::string(text));
    FUZZ_CHECK(sameReal(negated, -r), "text \"%s\": %.17g, with a leading - %.17g",
               ledcalc::fuzz::shown(text).c_str(), r, negated);
  }

  ledcalc::fuzz::Bytes bytes(data, size);
  const double x = bytes.take<double>();
  const double mag = std::fabs(x);
  const Text shownText = rules::realToText(x);
  const double back = rules::textToReal(shownText);
  if (std::isfinite(x) && mag > 1e-300 && mag < 1e300) {
    const double tol = readBackTolerance(shownText);
    FUZZ_CHECK(std::fabs(back - x) <= tol * mag, "x %.17g shown as \"%s\" reads back as %.17g", x,
               shownText.c_str(), back);
  }
  return 0;
}
