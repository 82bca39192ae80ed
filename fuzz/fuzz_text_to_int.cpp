// The text-to-integer rule on any bytes, and the read-back of what the integer-to-text and
// integer-to-hex rules write.
#include <charconv>
#include <cstdint>
#include <string>

#include "elements/value.h"
#include "fuzz_check.h"

using namespace ledcalc;

namespace {

// The 32 bits that hexadecimal digits spell (leading zeros as many as they come).
std::int32_t hexValue(const std::string& hex) {
  std::uint32_t v = 0;
  std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
  return static_cast<std::int32_t>(v);
}

// Negation with 32-bit wrap-around, as the rule has it: -(-2147483648) stays -2147483648.
std::int32_t wrappedNegate(std::int32_t v) {
  return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ledcalc::fuzz::Bytes bytes(data, size);
  const auto n = bytes.take<std::int32_t>();
  const auto minDigits = bytes.take<std::int8_t>();
  const std::string_view text = bytes.rest();
  const std::string s(text);

  const std::int32_t asInt = rules::textToInt(s);

  // A sign may only stand first; a second one ends the digits at once.
  if (s.empty() || (s[0] != '-' && s[0] != '+')) {
    FUZZ_CHECK(rules::textToInt("+" + s) == asInt, "text \"%s\"", ledcalc::fuzz::shown(s).c_str());
    FUZZ_CHECK(rules::textToInt("-" + s) == wrappedNegate(asInt), "text \"%s\": %d, negated %d",
               ledcalc::fuzz::shown(s).c_str(), asInt, rules::textToInt("-" + s));
  }
  const Text decimal = rules::intToText(n);
  FUZZ_CHECK(rules::textToInt(decimal) == n, "%d written as \"%s\" reads back as %d", n,
             decimal.c_str(), rules::textToInt(decimal));

  const Text hex = rules::intToHex(n, minDigits);
  // Left-filled to the minimum, longer only when the number needs more digits.
  std::size_t needed = 1;
  for (std::uint32_t u = static_cast<std::uint32_t>(n) >> 4; u != 0; u >>= 4) ++needed;
  const std::size_t wanted = minDigits > 0 && static_cast<std::size_t>(minDigits) > needed
                                 ? static_cast<std::size_t>(minDigits)
                                 : needed;
  FUZZ_CHECK(hex.size() == wanted, "%d with %d digits gives \"%s\"", n, minDigits, hex.c_str());
  FUZZ_CHECK(hex.find_first_not_of("0123456789ABCDEF") == Text::npos,
             "%d with %d digits gives \"%s\"", n, minDigits, hex.c_str());
  FUZZ_CHECK(hexValue(hex) == n, "%d with %d digits written as \"%s\" reads back as %d", n,
             minDigits, hex.c_str(), hexValue(hex));
  return 0;
}
