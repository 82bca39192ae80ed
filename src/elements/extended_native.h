// The x87 80-bit extended arithmetic done by the processor itself: long double where it is
// exactly that format (x86 and x86-64 with GCC or Clang).
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

#include "elements/extended_bits.h"
#include "elements/extended_portable.h"

namespace ledcalc::extended {

inline constexpr bool kLongDoubleIsX87 = std::numeric_limits<long double>::digits == 64 &&
                                         std::numeric_limits<long double>::max_exponent == 16384 &&
                                         std::numeric_limits<long double>::min_exponent == -16381;

// A template only so that naming it on another platform compiles; using it there does not.
template <typename L = long double>
class NativeExtended {
  static_assert(std::numeric_limits<L>::digits == 64 &&
                    std::numeric_limits<L>::max_exponent == 16384 &&
                    std::numeric_limits<L>::min_exponent == -16381,
                "the native implementation needs long double in the x87 80-bit format");

 public:
  NativeExtended() = default;

  static NativeExtended fromDouble(double d) { return NativeExtended(static_cast<L>(d)); }
  static NativeExtended fromInt(std::int32_t i) { return NativeExtended(static_cast<L>(i)); }
  static NativeExtended fromBits(X87Bits b) {
    unsigned char bytes[sizeof(L)] = {};
    // x86 keeps the significand in the low eight bytes and sign with exponent in the next two; the
    // rest is padding, left zero.
    std::memcpy(bytes, &b.significand, 8);
    std::memcpy(bytes + 8, &b.signExponent, 2);
    L v;
    std::memcpy(&v, bytes, sizeof v);
    return NativeExtended(v);
  }
  // Without the L suffix the constant would first round to 53 bits and miss the portable
  // 0xCCCCCCCCCCCCCCCD.
  static NativeExtended tenth() { return NativeExtended(0.1L); }

  double toDouble() const { return static_cast<double>(v_); }
  X87Bits bits() const {
    unsigned char bytes[sizeof(L)];
    std::memcpy(bytes, &v_, sizeof v_);
    X87Bits b;
    // Copies just the ten value bytes, as padding may differ between equal numbers.
    std::memcpy(&b.significand, bytes, 8);
    std::memcpy(&b.signExponent, bytes + 8, 2);
    return b;
  }
  // True for -0 as well, false for a NaN.
  bool isZero() const { return v_ == 0; }

  static NativeExtended log(const NativeExtended& x) {
    // Passing bits keeps all 64 significand bits; a double would drop 11.
    return fromBits(PortableExtended::log(PortableExtended::fromBits(x.bits())).bits());
  }
  static NativeExtended exp(const NativeExtended& x) {
    return fromBits(PortableExtended::exp(PortableExtended::fromBits(x.bits())).bits());
  }

  friend NativeExtended operator+(NativeExtended a, NativeExtended b) {
    return NativeExtended(a.v_ + b.v_);
  }
  friend NativeExtended operator-(NativeExtended a, NativeExtended b) {
    return NativeExtended(a.v_ - b.v_);
  }
  friend NativeExtended operator*(NativeExtended a, NativeExtended b) {
    return NativeExtended(a.v_ * b.v_);
  }
  friend NativeExtended operator/(NativeExtended a, NativeExtended b) {
    return NativeExtended(a.v_ / b.v_);
  }

 private:
  explicit NativeExtended(L v) : v_(v) {}
  L v_ = 0;
};

}  // namespace ledcalc::extended
