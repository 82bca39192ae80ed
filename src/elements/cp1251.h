// Windows-1251, the single-byte code page of every text in the core. The window converts with
// Qt at its boundary; this small table serves the core's own fixed texts and the tests.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ledcalc {

// UTF-8 to Windows-1251; nullopt when a character has no Windows-1251 byte or the UTF-8 is bad.
std::optional<std::string> tryCp1251(std::string_view utf8);
// The same for texts known to fit (the program's own literals); unmappable characters become '?'.
std::string cp1251(std::string_view utf8);
// Windows-1251 to UTF-8 (byte 0x98, unassigned, becomes U+FFFD).
std::string utf8FromCp1251(std::string_view bytes);

}  // namespace ledcalc
