// The real-to-text rule on any double: positional form, fifteen significant digits at most, and
// the same number as the correctly rounded fifteen-digit form of the C library.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "elements/value.h"
#include "fuzz_check.h"

using namespace ledcalc;

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ledcalc::fuzz::Bytes bytes(data, size);
  const double x = bytes.take<double>();
  const Text t = rules::realToText(x);
  if (!std::isfinite(x)) return 0;  // no field ever holds one; only the absence of a crash counts

  FUZZ_CHECK(!t.empty(), "x %.17g", x);
  if (x == 0.0) {
    FUZZ_CHECK(t == "0", "x %.17g gives \"%s\"", x, t.c_str());
    return 0;
  }

  // "-" before negatives, then digits with at most one point, and nothing else.
  const bool negative = t[0] == '-';
  FUZZ_CHECK(negative == (x < 0), "x %.17g gives \"%s\"", x, t.c_str());
  const std::string_view body = std::string_view(t).substr(negative ? 1 : 0);
  FUZZ_CHECK(!body.empty() && isDigit(body.front()) && isDigit(body.back()), "x %.17g gives \"%s\"",
             x, t.c_str());
  const std::size_t point = body.find('.');
  for (std::size_t i = 0; i < body.size(); ++i)
    FUZZ_CHECK(isDigit(body[i]) || i == point, "x %.17g gives \"%s\"", x, t.c_str());

  // The correctly rounded fifteen-digit number, which may reach 1 from below.
  char reference[40];
  std::snprintf(reference, sizeof reference, "%.14e", x);
  const double rounded = std::strtod(reference, nullptr);

  // Below 1 it starts "0.", above it has no leading zero; after the point no trailing zero.
  if (std::fabs(rounded) < 1.0)
    FUZZ_CHECK(body.starts_with("0."), "x %.17g gives \"%s\"", x, t.c_str());
  else
    FUZZ_CHECK(body[0] != '0', "x %.17g gives \"%s\"", x, t.c_str());
  if (point != std::string_view::npos)
    FUZZ_CHECK(body.back() != '0', "x %.17g gives \"%s\"", x, t.c_str());

  // Significant digits: from the first non-zero digit to the last one; the zeros after it in a
  // large integer are place holders.
  std::string digits;
  for (char c : body)
    if (isDigit(c)) digits += c;
  const std::size_t first = digits.find_first_not_of('0');
  const std::size_t last = digits.find_last_not_of('0');
  FUZZ_CHECK(first != std::string::npos && last - first + 1 <= 15, "x %.17g gives \"%s\"", x,
             t.c_str());

  // The number written is exactly the correctly rounded fifteen-digit one.
  const double ours = std::strtod(t.c_str(), nullptr);
  FUZZ_CHECK(ours == rounded, "x %.17g gives \"%s\", C library %s", x, t.c_str(), reference);
  return 0;
}
