// Included before every source of the WebAssembly build: the C++20 library parts the sources use
// that the libc++ of Debian's Emscripten (libc++ 13) lacks, std::bit_cast and the floating-point
// std::to_chars, made with the compiler's builtin and the C library's exact printf and strtod as
// the standard specifies them. Where the library has them this header adds nothing.
#pragma once

#include <version>

#if defined(__cplusplus) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
requires(sizeof(To) == sizeof(From)) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

namespace ledcalc_compat {
inline to_chars_result printed(char* first, char* last, const char* format, int precision,
                               double value) {
  char buf[400];  // %.17f of DBL_MAX has 327 characters
  const int n = std::snprintf(buf, sizeof buf, format, precision, value);
  if (n < 0 || n >= static_cast<int>(sizeof buf) || n > last - first) {
    return {last, errc::value_too_large};
  }
  std::memcpy(first, buf, static_cast<std::size_t>(n));
  return {first + n, errc()};
}
}  // namespace ledcalc_compat

// As printf in the C locale would write it with this precision.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
  const char* spec = format == chars_format::fixed        ? "%.*f"
                     : format == chars_format::scientific ? "%.*e"
                     : format == chars_format::hex        ? "%.*a"
                                                          : "%.*g";
  return ledcalc_compat::printed(first, last, spec, precision, value);
}

// The shortest scientific text that reads back as value: the fewest digits printf's correct
// rounding gives that strtod turns back into the same double.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  if (format != chars_format::scientific) return {last, errc::invalid_argument};
  char buf[40];
  for (int precision = 0; precision < 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision, value);
    if (std::strtod(buf, nullptr) == value) {
      return ledcalc_compat::printed(first, last, "%.*e", precision, value);
    }
  }
  return ledcalc_compat::printed(first, last, "%.*e", 16, value);
}

}  // namespace std
#endif
