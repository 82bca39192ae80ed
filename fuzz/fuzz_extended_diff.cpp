// The two implementations of the 80-bit steps side by side: the processor's x87 format and the
// portable one must give the same bits for every input. The first byte picks what the rest is:
//   0: a number text through the text-to-real rule;
//   1: a sequence of operations, each an operation byte and a double: every step rounded to
//      double as the rules do, and a chain kept in the extended format as the formula's power
//      keeps it, compared after every step (intermediate bits included);
//   2: base and exponent of the formula's power;
//   3: a double and a power of ten (the exponent step of the text-to-real rule).
#include <bit>
#include <cstdint>
#include <optional>

#include "elements/extended.h"
#include "elements/value.h"
#include "fuzz_check.h"

using namespace ledcalc;
using Native = extended::NativeExtended<>;
using Portable = extended::PortableExtended;

namespace {

std::uint64_t bitsOf(double d) {
  return std::bit_cast<std::uint64_t>(d);
}

// No step of the rules makes a signalling NaN, and what the x87 unit gives for one depends on the
// instructions the compiler picks (loaded into a register it is quieted first; used straight from
// memory it loses against a quiet NaN), so inputs get the quiet bit.
double quieted(double d) {
  return std::bit_cast<double>(bitsOf(d) | (d != d ? std::uint64_t{1} << 51 : 0));
}

void checkSame(double n, double p, const char* what, double a, double b) {
  FUZZ_CHECK(bitsOf(n) == bitsOf(p), "%s(%a, %a): native %016llx, portable %016llx", what, a, b,
             static_cast<unsigned long long>(bitsOf(n)),
             static_cast<unsigned long long>(bitsOf(p)));
}

void text(std::string_view s) {
  const double n = extended::textToReal<Native>(s, rules::textToInt);
  const double p = extended::textToReal<Portable>(s, rules::textToInt);
  FUZZ_CHECK(bitsOf(n) == bitsOf(p), "text \"%s\": native %016llx, portable %016llx",
             fuzz::shown(s).c_str(), static_cast<unsigned long long>(bitsOf(n)),
             static_cast<unsigned long long>(bitsOf(p)));
}

void operations(fuzz::Bytes& in) {
  double acc = quieted(in.take<double>());
  Native n = Native::fromDouble(acc);
  Portable p = Portable::fromDouble(acc);
  while (in.left() > 0) {
    const auto op = in.take<std::uint8_t>();
    const double x = quieted(in.take<double>());
    const Native nx = Native::fromDouble(x);
    const Portable px = Portable::fromDouble(x);
    double rn, rp;
    switch (op & 3u) {
      case 0:
        rn = extended::add<Native>(acc, x), rp = extended::add<Portable>(acc, x);
        n = n + nx, p = p + px;
        break;
      case 1:
        rn = extended::sub<Native>(acc, x), rp = extended::sub<Portable>(acc, x);
        n = n - nx, p = p - px;
        break;
      case 2:
        rn = extended::mul<Native>(acc, x), rp = extended::mul<Portable>(acc, x);
        n = n * nx, p = p * px;
        break;
      default:
        rn = extended::div<Native>(acc, x), rp = extended::div<Portable>(acc, x);
        n = n / nx, p = p / px;
        break;
    }
    checkSame(rn, rp, "step", acc, x);
    const extended::X87Bits bn = n.bits(), bp = p.bits();
    FUZZ_CHECK(bn == bp, "chain op %u by %a: native %04x:%016llx, portable %04x:%016llx", op & 3u,
               x, bn.signExponent, static_cast<unsigned long long>(bn.significand), bp.signExponent,
               static_cast<unsigned long long>(bp.significand));
    checkSame(n.toDouble(), p.toDouble(), "chain to double", acc, x);
    acc = rn;
    // Now and then the chain restarts from the rounded value, as the next rule step would.
    if (op & 4u) {
      n = Native::fromDouble(acc);
      p = Portable::fromDouble(acc);
    }
  }
}

void power(fuzz::Bytes& in) {
  const double base = quieted(in.take<double>());
  // A small integral exponent most of the time: that is where repeated squaring works.
  const auto kind = in.take<std::uint8_t>();
  const double exponent = (kind & 1u) ? quieted(in.take<double>()) : in.take<std::int16_t>();
  const std::optional<double> n = extended::power<Native>(base, exponent);
  const std::optional<double> p = extended::power<Portable>(base, exponent);
  FUZZ_CHECK(n.has_value() == p.has_value(), "power(%a, %a): native %s, portable %s", base,
             exponent, n ? "a value" : "none", p ? "a value" : "none");
  if (n) checkSame(*n, *p, "power", base, exponent);
}

void powerOfTen(fuzz::Bytes& in) {
  const double value = quieted(in.take<double>());
  const auto n = in.take<std::int32_t>();
  checkSame(extended::timesPowerOfTen<Native>(value, n),
            extended::timesPowerOfTen<Portable>(value, n), "timesPowerOfTen", value, n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  switch (in.take<std::uint8_t>() & 3u) {
    case 0:
      text(in.rest());
      break;
    case 1:
      operations(in);
      break;
    case 2:
      power(in);
      break;
    default:
      powerOfTen(in);
      break;
  }
  return 0;
}
