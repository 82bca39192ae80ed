// Prints the table of src/elements/extended_pow10.h: each power of ten 10^n that the text-to-real
// rule multiplies by, rounded once to the x87 format (64-bit significand, to nearest with ties to
// even), as GNU MPFR rounds it. Nothing here depends on the processor or its maths library, so
// any machine prints the same table:
//   g++ -std=c++20 -O2 tools/pow10_table/pow10_table.cpp -lmpfr -lgmp -o /tmp/pow10 && /tmp/pow10
// then paste the rows into the header and run clang-format on it.
#include <gmp.h>
#include <mpfr.h>

#include <cstdint>
#include <cstdio>

int main() {
  constexpr int kLimit = 640;  // must match kPowerOfTenLimit in extended_pow10.h
  // The x87 range: a table entry is never near its ends, but a wider range would hide it if one
  // were.
  mpfr_set_emin(-16444);
  mpfr_set_emax(16384);
  mpfr_t ten, p;
  mpfr_init2(ten, 64);
  mpfr_init2(p, 64);
  mpfr_set_ui(ten, 10, MPFR_RNDN);
  mpz_t m;
  mpz_init(m);
  std::printf("inline constexpr X87Bits kPowersOfTen[] = {\n");
  for (int n = -kLimit; n <= kLimit; ++n) {
    // mpfr_pow_si is correctly rounded: the exact power, rounded once.
    const int t = mpfr_pow_si(p, ten, n, MPFR_RNDN);
    if (mpfr_check_range(p, t, MPFR_RNDN) != t || !mpfr_regular_p(p)) {
      std::fprintf(stderr, "10^%d leaves the normal x87 range\n", n);
      return 1;
    }
    // p = m x 2^e with a 64-bit m whose top bit is set: the x87 significand as it is stored.
    const mpfr_exp_t e = mpfr_get_z_2exp(m, p);
    const auto significand = static_cast<std::uint64_t>(mpz_get_ui(m));
    const auto signExponent = static_cast<unsigned>(e + 63 + 16383);
    std::printf("    {0x%04X, 0x%016llXu},\n", signExponent,
                static_cast<unsigned long long>(significand));
  }
  std::printf("};\n");
  mpz_clear(m);
  mpfr_clear(p);
  mpfr_clear(ten);
}
