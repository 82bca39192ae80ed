#include "elements/value.h"

#include "elements/extended.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace ledcalc {

std::int32_t Value::toInt() const {
  switch (kind_) {
    case Kind::None:
      return 0;
    case Kind::Int:
      return n_.i;
    case Kind::Real:
      return rules::realToInt(n_.r);
    case Kind::Str:
      return rules::textToInt(s_);
  }
  return 0;
}

double Value::toRealSlow() const {
  switch (kind_) {
    case Kind::None:
      return 0.0;
    case Kind::Int:
      return static_cast<double>(n_.i);
    case Kind::Real:
      return n_.r;
    case Kind::Str:
      return rules::textToReal(s_);
  }
  return 0.0;
}

Text Value::toText() && {
  if (kind_ == Kind::Str) return std::move(s_);  // the moved-from text stays alive until *this ends
  return std::as_const(*this).toText();
}

Text Value::toText() const& {
  switch (kind_) {
    case Kind::None:
      return {};
    case Kind::Int:
      return rules::intToText(n_.i);
    case Kind::Real:
      return rules::realToText(n_.r);
    case Kind::Str:
      return s_;
  }
  return {};
}

namespace rules {

double add(double a, double b) {
  return extended::add<Extended>(a, b);
}
double sub(double a, double b) {
  return extended::sub<Extended>(a, b);
}
double mul(double a, double b) {
  return extended::mul<Extended>(a, b);
}
double div(double a, double b) {
  return extended::div<Extended>(a, b);
}

std::optional<std::int64_t> realToInt64(double x) {
  if (std::isnan(x)) return std::nullopt;
  // 2^63 as a double is exact; a magnitude at or beyond it is refused on both sides, so -2^63
  // fails like +2^63 even though an int64 could hold it.
  constexpr double kLimit = 9223372036854775808.0;
  const double r = std::nearbyint(x);  // default rounding mode: to nearest, ties to even
  if (!(std::fabs(r) < kLimit)) return std::nullopt;
  return static_cast<std::int64_t>(r);
}

std::int32_t realToInt(double x) {
  const auto v = realToInt64(x);
  if (!v) return 0;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(*v)));
}

std::int32_t textToInt(std::string_view s) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    negative = s[i] == '-';
    ++i;
  }
  std::uint32_t v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = v * 10u + std::uint32_t(s[i] - '0');
  if (negative) v = 0u - v;
  return static_cast<std::int32_t>(v);
}

double textToReal(std::string_view s) {
  return extended::textToReal<Extended>(s, textToInt);
}

Text withDecimalPoints(std::string_view typed) {
  Text text(typed);
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

bool isRealText(std::string_view text) {
  // Read in place: the only letter the syntax knows is the exponent's, taken in either case.
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  const std::string_view s = text;
  std::size_t i = 0;
  const auto at = [&](std::size_t k) {
    const char c = k < s.size() ? s[k] : '\0';
    return c == 'E' ? 'e' : c;
  };

  if (at(i) == '+' || at(i) == '-') ++i;
  const std::size_t mantissa = i;
  if (!isDigit(at(i)) && at(i) != '.') return false;
  ++i;
  while (isDigit(at(i))) ++i;
  if (at(i) == '.') {
    ++i;
    while (isDigit(at(i))) ++i;
  }
  if (i - mantissa == 1 && s[mantissa] == '.') return false;
  while (isBlank(at(i))) ++i;
  if (at(i) == 'e') {
    ++i;
    while (isBlank(at(i))) ++i;
    if (at(i) == '+' || at(i) == '-') ++i;
    while (isBlank(at(i))) ++i;
    if (!isDigit(at(i))) return false;
    while (isDigit(at(i))) ++i;
  }
  return i == s.size();
}

namespace {

// The rule itself, for a finite non-zero x.
Text positionalText(double x) {
  // Fifteen significant digits, correctly rounded (ties to even) as printf's %.14e would give
  // them; to_chars is specified to match printf and spares its locale and stream machinery.
  //
  // The shortest text that reads back as x is found several times faster, and when it has at
  // most fifteen digits they are the fifteen-digit rounding too: it lies within half a unit in
  // the last place of a normal x (at most 2^-53 of x), while half a unit of the fifteenth digit
  // is more than 5e-16 of x, so no other fifteen-digit decimal is as near to x. A subnormal has
  // fewer bits, and takes the direct way.
  const bool normal = std::isnormal(x);
  char buf[40];
  auto res =
      normal ? std::to_chars(buf, buf + sizeof buf - 1, std::fabs(x), std::chars_format::scientific)
             : std::to_chars(buf, buf + sizeof buf - 1, std::fabs(x), std::chars_format::scientific,
                             14);
  *res.ptr = '\0';
  char digits[17];
  int n = 0;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9' && n < 17) digits[n++] = *p;
  if (n > 15) {
    res = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(x), std::chars_format::scientific, 14);
    *res.ptr = '\0';
    n = 0;
    for (p = buf; *p && *p != 'e'; ++p)
      if (*p >= '0' && *p <= '9') digits[n++] = *p;
  }
  int exponent = 0;
  if (*p == 'e') {
    const bool negative = p[1] == '-';
    for (p += 2; *p >= '0' && *p <= '9'; ++p) exponent = exponent * 10 + (*p - '0');
    if (negative) exponent = -exponent;
  }
  while (n > 1 && digits[n - 1] == '0') --n;

  // Built in place and copied once. The longest texts: 1.8e308 with 309 digits, and the
  // smallest subnormal, "-0." then 323 zeros and up to fifteen digits (341 characters).
  char text[352];
  char* o = text;
  if (x < 0) *o++ = '-';
  if (exponent < 0) {
    *o++ = '0';
    *o++ = '.';
    for (int k = exponent + 1; k < 0; ++k) *o++ = '0';
    for (int k = 0; k < n; ++k) *o++ = digits[k];
    return Text(text, o);
  }
  const int intDigits = exponent + 1;
  for (int k = 0; k < intDigits; ++k) *o++ = k < n ? digits[k] : '0';
  if (n > intDigits) {
    *o++ = '.';
    for (int k = intDigits; k < n; ++k) *o++ = digits[k];
  }
  return Text(text, o);
}

// A recalculation turns the same numbers into text again and again (the thresholds once per
// source line, the unchanged ADC-pin voltages on every edit), so the last texts are kept by the
// bits of their number. A short text fits the string's own buffer, so a hit allocates nothing.
struct RecentText {
  std::uint64_t bits = 0;
  bool used = false;
  Text text;
};
constexpr int kRecentBits = 6;  // 64 texts: a window's numbers with room to spare

}  // namespace

Text realToText(double x) {
  if (x == 0.0) return "0";
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  thread_local std::array<RecentText, std::size_t{1} << kRecentBits> recent;
  const auto bits = std::bit_cast<std::uint64_t>(x);
  RecentText& slot = recent[(bits * 0x9E3779B97F4A7C15u) >> (64 - kRecentBits)];
  if (!slot.used || slot.bits != bits) {
    slot.text = positionalText(x);
    slot.bits = bits;
    slot.used = true;
  }
  return slot.text;
}

Text intToHex(std::int32_t v, int minDigits) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  // The digits are written from the end of the buffer and appended in one piece: the codes and
  // bytes of every recalculation pass through here.
  char buf[8];
  int n = 0;
  for (auto u = static_cast<std::uint32_t>(v); u != 0 || n == 0; u >>= 4)
    buf[7 - n++] = kDigits[u & 15u];
  Text out(static_cast<std::size_t>(std::max(minDigits - n, 0)), '0');
  out.append(buf + 8 - n, static_cast<std::size_t>(n));
  return out;
}

Text intToText(std::int32_t v) {
  return std::to_string(v);
}

}  // namespace rules
}  // namespace ledcalc
