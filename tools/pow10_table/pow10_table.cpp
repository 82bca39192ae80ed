// Prints the table of src/elements/extended_pow10.h: the powers of ten that the text-to-real
// rule multiplies by, as x86-64 with glibc computes them in the x87 format (std::pow on long
// double, which is not always the correctly rounded power). Built and run only on such a machine:
//   g++ -std=c++20 -O2 tools/pow10_table/pow10_table.cpp -o /tmp/pow10 && /tmp/pow10
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64, "needs the x87 format");

int main() {
  constexpr int kLimit = 640;  // must match kPowerOfTenLimit in extended_pow10.h
  std::printf("inline constexpr X87Bits kPowersOfTen[] = {\n");
  for (int n = -kLimit; n <= kLimit; ++n) {
    const long double p = std::pow(10.0L, static_cast<long double>(n));
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &p, sizeof p);
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signExponent, bytes + 8, 2);
    std::printf("    {0x%04X, 0x%016llXu},\n", signExponent,
                static_cast<unsigned long long>(significand));
  }
  std::printf("};\n");
}
