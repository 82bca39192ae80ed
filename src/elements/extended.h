// The 80-bit extended steps of the Value rules: every real operation that the rules compute with
// an 80-bit intermediate goes through Extended, and only through it. Extended is the processor's
// own x87 format where long double is that format, and the portable implementation everywhere
// else (or everywhere, with the CMake option LEDCALC_PORTABLE_EXTENDED); both give the same
// bits. The steps are templates so that a test or fuzzer can run them through both.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "elements/extended_native.h"
#include "elements/extended_portable.h"
#include "elements/extended_pow10.h"

namespace ledcalc {
namespace extended {

#if defined(LEDCALC_PORTABLE_EXTENDED)
inline constexpr bool kNative = false;
#else
inline constexpr bool kNative = kLongDoubleIsX87;
#endif

}  // namespace extended

using Extended =
    std::conditional_t<extended::kNative, extended::NativeExtended<>, extended::PortableExtended>;

namespace extended {

template <typename E>
double add(double a, double b) {
  return (E::fromDouble(a) + E::fromDouble(b)).toDouble();
}
template <typename E>
double sub(double a, double b) {
  return (E::fromDouble(a) - E::fromDouble(b)).toDouble();
}
template <typename E>
double mul(double a, double b) {
  return (E::fromDouble(a) * E::fromDouble(b)).toDouble();
}
template <typename E>
double div(double a, double b) {
  return (E::fromDouble(a) / E::fromDouble(b)).toDouble();
}

// The step value x 10^n of the text-to-real rule, rounded to double. Both implementations take the
// power from the one table, so the processor's powl never decides a bit.
template <typename E>
double timesPowerOfTen(double value, std::int32_t n) {
  return (E::fromDouble(value) * E::fromBits(powerOfTen(n))).toDouble();
}

// The text-to-real rule; readExponent is the text-to-integer rule.
template <typename E, typename ReadExponent>
double textToReal(std::string_view s, ReadExponent readExponent) {
  double value = 0.0;
  double f = 1.0;
  bool fraction = false;
  const bool negative = !s.empty() && s[0] == '-';
  static const E ten = E::fromInt(10);
  for (std::size_t i = negative ? 1 : 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      const E digit = E::fromInt(c - '0');
      if (fraction) {
        f = (E::fromDouble(f) * E::tenth()).toDouble();
        value = (E::fromDouble(value) + digit * E::fromDouble(f)).toDouble();
      } else {
        value = (E::fromDouble(value) * ten + digit).toDouble();
      }
    } else if (c == '.') {
      if (fraction) break;
      fraction = true;
    } else if (c == 'e' || c == 'E') {
      value = timesPowerOfTen<E>(value, readExponent(s.substr(i + 1)));
      break;
    }
  }
  return negative ? -value : value;
}

// base ^ exponent of the formula language, rounded to double; nullopt when an integral negative
// exponent meets a power that is zero in the extended range (a division by zero).
template <typename E>
std::optional<double> power(double base, double exponent) {
  if (std::isfinite(exponent) && exponent == std::trunc(exponent) &&
      std::fabs(exponent) < 2147483648.0) {
    // Integral exponent: repeated squaring, all in the extended format and rounded to double
    // once, so exact wherever the result is representable.
    auto n = static_cast<std::uint32_t>(std::fabs(exponent));
    E result = E::fromInt(1);
    E b = E::fromDouble(base);
    while (n > 0) {
      if (n & 1u) result = result * b;
      b = b * b;
      n >>= 1;
    }
    if (exponent < 0) {
      if (result.isZero()) return std::nullopt;
      result = E::fromInt(1) / result;
    }
    return result.toDouble();
  }
  if (base == 0.0 && exponent > 0.0) return 0.0;
  return E::exp(E::fromDouble(exponent) * E::log(E::fromDouble(base))).toDouble();
}

}  // namespace extended
}  // namespace ledcalc
