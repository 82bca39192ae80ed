// Windows-1251, the single-byte code page of every text in the core, to and from UTF-8: the one
// table every edge converts through (the Qt edge goes via UTF-8, which Qt converts itself).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/texts.h"

namespace ledcalc {

// Length of the well-formed UTF-8 sequence at the start of s, or 0: no overlong forms, no
// surrogates, nothing above U+10FFFF.
std::size_t utf8SequenceLength(std::string_view s);
bool isUtf8(std::string_view s);

// The byte of one character; nullopt when Windows-1251 has none (0x98 stands for no character).
std::optional<char> cp1251Byte(char32_t codePoint);
// UTF-8 to Windows-1251; nullopt when a character has no Windows-1251 byte or the UTF-8 is bad.
std::optional<std::string> tryCp1251(std::string_view utf8);
// The same for texts known to fit (the program's own literals); unmappable characters become '?'.
std::string cp1251(std::string_view utf8);
// Windows-1251 to UTF-8 (byte 0x98, unassigned, becomes U+FFFD).
std::string utf8FromCp1251(std::string_view bytes);

}  // namespace ledcalc

namespace ledcalc::text {

// A text of the catalogue in the core's Windows-1251, in the language the user reads now.
std::string cp1251Of(Text id);

}  // namespace ledcalc::text
