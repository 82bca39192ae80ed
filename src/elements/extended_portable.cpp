#include "elements/extended_portable.h"

#include <mpfr.h>

#include <bit>
#include <limits>

namespace ledcalc::extended {

// A 64-bit significand fills one limb where limbs are 64 bits wide and two where they are 32 (as
// in WebAssembly), least significant first as GMP orders them.
static_assert((GMP_NUMB_BITS == 64 || GMP_NUMB_BITS == 32) && GMP_NAIL_BITS == 0,
              "a 64-bit significand is kept in whole MPFR limbs");
constexpr int kLimbs = 64 / GMP_NUMB_BITS;
using Limbs = mp_limb_t[kLimbs];

namespace {

// The x87 range in MPFR's terms (0.5 <= significand < 1): the largest finite number is just
// below 2^16384 and the smallest subnormal is 2^-16445 = 0.5 x 2^-16444.
constexpr mpfr_exp_t kEmin = -16444;
constexpr mpfr_exp_t kEmax = 16384;
constexpr mpfr_prec_t kPrecision = 64;
// Below this MPFR exponent an x87 number is subnormal (biased exponent 0).
constexpr std::int32_t kSmallestNormalExponent = -16381;
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
// What the x87 unit gives for an invalid operation such as 0/0 or inf - inf: the negative quiet
// NaN with an empty payload ("real indefinite").
constexpr std::uint64_t kIndefinite = kTopBit | kQuietBit;

// MPFR's exponent range is per thread; each operation sets the x87 one and puts the caller's
// back, so other users of MPFR in the process see no change.
class X87Range {
 public:
  X87Range() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(kEmin);
    mpfr_set_emax(kEmax);
  }
  ~X87Range() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  X87Range(const X87Range&) = delete;
  X87Range& operator=(const X87Range&) = delete;

 private:
  mpfr_exp_t emin_;
  mpfr_exp_t emax_;
};

}  // namespace

// Views of PortableExtended numbers as MPFR numbers on the stack (MPFR's custom interface: no
// allocation), and the way back.
struct Mpfr {
  using E = PortableExtended;

  static void store(std::uint64_t significand, mp_limb_t* limb) {
    for (int i = 0; i < kLimbs; ++i) {
      limb[i] = static_cast<mp_limb_t>(significand >> (i * GMP_NUMB_BITS));
    }
  }

  static std::uint64_t load(const mp_limb_t* limb) {
    std::uint64_t significand = 0;
    for (int i = 0; i < kLimbs; ++i) {
      significand |= static_cast<std::uint64_t>(limb[i]) << (i * GMP_NUMB_BITS);
    }
    return significand;
  }

  static void view(mpfr_ptr x, const E& e, mp_limb_t* limb) {
    store(e.significand_, limb);
    const int sign = e.negative_ ? -1 : 1;
    switch (e.kind_) {
      case E::Kind::Zero:
        mpfr_custom_init_set(x, sign * MPFR_ZERO_KIND, 0, kPrecision, limb);
        break;
      case E::Kind::Infinity:
        mpfr_custom_init_set(x, sign * MPFR_INF_KIND, 0, kPrecision, limb);
        break;
      case E::Kind::Number:
        mpfr_custom_init_set(x, sign * MPFR_REGULAR_KIND, e.exponent_, kPrecision, limb);
        break;
      case E::Kind::NaN:
        mpfr_custom_init_set(x, MPFR_NAN_KIND, 0, kPrecision, limb);
        break;
    }
  }

  // The x87 result of an MPFR operation that returned the ternary value t for r.
  static E result(mpfr_ptr r, int t, const mp_limb_t* limb) {
    t = mpfr_check_range(r, t, MPFR_RNDN);
    mpfr_subnormalize(r, t, MPFR_RNDN);
    E e;
    const int kind = mpfr_custom_get_kind(r);
    e.negative_ = kind < 0;
    switch (kind < 0 ? -kind : kind) {
      case MPFR_NAN_KIND:
        e.kind_ = E::Kind::NaN;
        e.negative_ = true;
        e.significand_ = kIndefinite;
        return e;
      case MPFR_INF_KIND:
        e.kind_ = E::Kind::Infinity;
        return e;
      case MPFR_ZERO_KIND:
        e.kind_ = E::Kind::Zero;
        return e;
      default:
        e.kind_ = E::Kind::Number;
        e.exponent_ = static_cast<std::int32_t>(mpfr_custom_get_exp(r));
        e.significand_ = load(limb);
        return e;
    }
  }

  // The x87 rules for NaN operands: a NaN operand is the result; of two, the one with the larger
  // significand, and of two with equal significands the positive one. Operands are always quiet
  // here (a signalling NaN is quieted when a double becomes extended).
  static const E* nanOperand(const E& a, const E& b) {
    const bool an = a.kind_ == E::Kind::NaN;
    const bool bn = b.kind_ == E::Kind::NaN;
    if (an && bn) {
      if (a.significand_ != b.significand_) return a.significand_ > b.significand_ ? &a : &b;
      return a.negative_ ? &b : &a;
    }
    if (an) return &a;
    if (bn) return &b;
    return nullptr;
  }

  template <typename Op>
  static E binary(Op op, const E& a, const E& b) {
    if (const E* n = nanOperand(a, b)) return *n;
    X87Range range;
    Limbs la, lb, lr = {};
    mpfr_t x, y, r;
    view(x, a, la);
    view(y, b, lb);
    mpfr_custom_init(lr, kPrecision);
    mpfr_custom_init_set(r, MPFR_ZERO_KIND, 0, kPrecision, lr);
    const int t = op(r, x, y, MPFR_RNDN);
    return result(r, t, lr);
  }

  template <typename Op>
  static E unary(Op op, const E& a) {
    if (a.kind_ == E::Kind::NaN) return a;
    X87Range range;
    Limbs la, lr = {};
    mpfr_t x, r;
    view(x, a, la);
    mpfr_custom_init(lr, kPrecision);
    mpfr_custom_init_set(r, MPFR_ZERO_KIND, 0, kPrecision, lr);
    const int t = op(r, x, MPFR_RNDN);
    return result(r, t, lr);
  }
};

PortableExtended PortableExtended::fromDouble(double d) {
  const auto u = std::bit_cast<std::uint64_t>(d);
  const auto biased = static_cast<std::int32_t>((u >> 52) & 0x7FF);
  const std::uint64_t fraction = u & ((std::uint64_t{1} << 52) - 1);
  PortableExtended e;
  e.negative_ = (u >> 63) != 0;
  if (biased == 0x7FF) {
    if (fraction == 0) {
      e.kind_ = Kind::Infinity;
    } else {
      // The x87 unit loads a signalling NaN as the quiet one with the same payload.
      e.kind_ = Kind::NaN;
      e.significand_ = kTopBit | kQuietBit | (fraction << 11);
    }
  } else if (biased == 0) {
    if (fraction != 0) {
      // Subnormal double: fraction x 2^-1074, normalised (exact: the x87 range is far wider).
      const int shift = std::countl_zero(fraction);
      e.kind_ = Kind::Number;
      e.significand_ = fraction << shift;
      e.exponent_ = -1010 - shift;
    }
  } else {
    e.kind_ = Kind::Number;
    e.significand_ = ((std::uint64_t{1} << 52) | fraction) << 11;
    e.exponent_ = biased - 1022;
  }
  return e;
}

PortableExtended PortableExtended::fromBits(X87Bits b) {
  PortableExtended e;
  e.negative_ = (b.signExponent & 0x8000u) != 0;
  const int biased = b.signExponent & 0x7FFF;
  if (biased == 0x7FFF) {
    // The top bit clear here is a pseudo-NaN or pseudo-infinity, which the x87 unit takes for
    // the invalid-operation NaN; nothing here makes one.
    if ((b.significand & ~kTopBit) == 0 && (b.significand & kTopBit)) {
      e.kind_ = Kind::Infinity;
    } else {
      e.kind_ = Kind::NaN;
      e.significand_ = (b.significand & kTopBit) ? (b.significand | kQuietBit) : kIndefinite;
      if (!(b.significand & kTopBit)) e.negative_ = true;
    }
    return e;
  }
  if (b.significand == 0) return e;  // zero of either sign (e.kind_ is Zero)
  // Value = significand x 2^(max(biased, 1) - 16383 - 63); normalise to MPFR's form.
  const int shift = std::countl_zero(b.significand);
  e.kind_ = Kind::Number;
  e.significand_ = b.significand << shift;
  e.exponent_ = (biased == 0 ? 1 : biased) - 16382 - shift;
  return e;
}

X87Bits PortableExtended::bits() const {
  X87Bits b;
  const std::uint16_t sign = negative_ ? 0x8000u : 0u;
  switch (kind_) {
    case Kind::Zero:
      b.signExponent = sign;
      break;
    case Kind::Infinity:
      b.signExponent = sign | 0x7FFFu;
      b.significand = kTopBit;
      break;
    case Kind::NaN:
      b.signExponent = sign | 0x7FFFu;
      b.significand = significand_;
      break;
    case Kind::Number:
      if (exponent_ < kSmallestNormalExponent) {
        // Subnormal: the bits below the x87 precision are zero after subnormalisation.
        b.signExponent = sign;
        b.significand = significand_ >> (kSmallestNormalExponent - exponent_);
      } else {
        b.signExponent = static_cast<std::uint16_t>(sign | (exponent_ + 16382));
        b.significand = significand_;
      }
      break;
  }
  return b;
}

PortableExtended PortableExtended::tenth() {
  // 0xCCCCCCCCCCCCCCCD x 2^-67, the nearest x87 number to 0.1.
  PortableExtended e;
  e.kind_ = Kind::Number;
  e.significand_ = 0xCCCCCCCCCCCCCCCDu;
  e.exponent_ = -3;
  return e;
}

double PortableExtended::toDouble() const {
  switch (kind_) {
    case Kind::Zero:
      return negative_ ? -0.0 : 0.0;
    case Kind::Infinity:
      return negative_ ? -std::numeric_limits<double>::infinity()
                       : std::numeric_limits<double>::infinity();
    case Kind::NaN: {
      // The x87 unit keeps the sign and the top 52 payload bits (the quiet bit among them).
      const std::uint64_t u = (negative_ ? std::uint64_t{1} << 63 : 0) |
                              (std::uint64_t{0x7FF} << 52) |
                              ((significand_ >> 11) & ((std::uint64_t{1} << 52) - 1));
      return std::bit_cast<double>(u);
    }
    case Kind::Number:
      break;
  }
  Limbs limb;
  mpfr_t x;
  Mpfr::view(x, *this, limb);
  // mpfr_get_d rounds to nearest double, ties to even, subnormal doubles and overflow included,
  // whatever the exponent range.
  return mpfr_get_d(x, MPFR_RNDN);
}

PortableExtended PortableExtended::log(const PortableExtended& x) {
  return Mpfr::unary(mpfr_log, x);
}
PortableExtended PortableExtended::exp(const PortableExtended& x) {
  return Mpfr::unary(mpfr_exp, x);
}

PortableExtended operator+(const PortableExtended& a, const PortableExtended& b) {
  return Mpfr::binary(mpfr_add, a, b);
}
PortableExtended operator-(const PortableExtended& a, const PortableExtended& b) {
  return Mpfr::binary(mpfr_sub, a, b);
}
PortableExtended operator*(const PortableExtended& a, const PortableExtended& b) {
  return Mpfr::binary(mpfr_mul, a, b);
}
PortableExtended operator/(const PortableExtended& a, const PortableExtended& b) {
  return Mpfr::binary(mpfr_div, a, b);
}

}  // namespace ledcalc::extended
