// Cutting two-digit pairs out of hex texts, as the byte-sum links and the record lines do it:
// characters past the end of the text are simply missing, so a pair may be short or empty.
#pragma once

#include <string_view>

namespace ledcalc::eeprom {

// Characters position and position + 1 (1-based) of text; a position before the text counts from
// its first character.
inline std::string_view pairAt(std::string_view text, int position) {
  const long long len = static_cast<long long>(text.size());
  const long long start = position < 1 ? 1 : position;
  if (start > len) return {};
  const long long n = start + 1 > len ? 1 : 2;
  return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(n));
}

}  // namespace ledcalc::eeprom
