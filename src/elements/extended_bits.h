// The x87 80-bit extended format as raw fields, the common currency of both implementations of
// Extended (tests and the differential fuzzer compare them bit for bit).
#pragma once

#include <cstdint>

namespace ledcalc::extended {

struct X87Bits {
  std::uint16_t signExponent = 0;  // sign in bit 15, biased exponent (16383) below it
  std::uint64_t significand = 0;   // explicit integer bit in bit 63
  friend bool operator==(const X87Bits&, const X87Bits&) = default;
};

}  // namespace ledcalc::extended
