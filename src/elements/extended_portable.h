// The x87 80-bit extended arithmetic in portable code, for platforms whose long double is another
// format (64-bit ARM: 128-bit quad; MSVC: plain double). Each operation rounds exactly as the x87
// unit does at its default settings: a 64-bit significand, to nearest with ties to even, the x87
// exponent range with gradual underflow; NaNs are propagated and generated as the x87 unit does.
// GNU MPFR does the rounding.
#pragma once

#include <cstdint>

#include "elements/extended_bits.h"

namespace ledcalc::extended {

class PortableExtended {
 public:
  PortableExtended() = default;  // +0

  static PortableExtended fromDouble(double d);
  static PortableExtended fromInt(std::int32_t i) { return fromDouble(static_cast<double>(i)); }
  static PortableExtended fromBits(X87Bits b);
  // The nearest x87 number to 0.1.
  static PortableExtended tenth();

  // Rounded to nearest double, ties to even (the second rounding of every step).
  double toDouble() const;
  X87Bits bits() const;
  bool isZero() const { return kind_ == Kind::Zero; }

  // Natural logarithm and exponential, correctly rounded to the x87 format. The native
  // implementation uses these as well: the platform's own are not correctly rounded and differ
  // from one library to the next.
  static PortableExtended log(const PortableExtended& x);
  static PortableExtended exp(const PortableExtended& x);

  friend PortableExtended operator+(const PortableExtended& a, const PortableExtended& b);
  friend PortableExtended operator-(const PortableExtended& a, const PortableExtended& b);
  friend PortableExtended operator*(const PortableExtended& a, const PortableExtended& b);
  friend PortableExtended operator/(const PortableExtended& a, const PortableExtended& b);

 private:
  enum class Kind : std::uint8_t { Zero, Number, Infinity, NaN };
  friend struct Mpfr;

  Kind kind_ = Kind::Zero;
  bool negative_ = false;
  // A number is 0.significand x 2^exponent with the top bit of significand set (MPFR's form);
  // a NaN keeps its x87 significand here (payload and quiet bit).
  std::int32_t exponent_ = 0;
  std::uint64_t significand_ = 0;
};

}  // namespace ledcalc::extended
