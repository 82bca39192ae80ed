/*
 * Converts text between UTF-8 and Windows-1251 through the one table kHigh, searched to encode and
 * indexed to decode; codes below 0x80 are the same on both sides and skip it. Both encoders step
 * through their input by the length decodeAt reports and look each character up with byteFor. They
 * part only over a character that has no byte: tryCp1251 gives up the whole text, while cp1251
 * puts a '?' and goes on.
 */
#include "elements/cp1251.h"

#include <array>
#include <cstdint>

namespace ledcalc {
namespace {

// Code points of bytes 0x80..0xFF; 0 marks the one unassigned byte.
constexpr std::array<std::uint16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// The byte is 0x80 plus the table index: U+0410 sits at index 64 and gives 0xC0.
std::optional<unsigned char> byteFor(char32_t cp) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] != 0 && kHigh[i] == cp) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

// Three bytes are the longest form written, which is enough because the code points passed in are
// 16-bit table entries or U+FFFD. U+0410 takes the middle branch and becomes D0 90.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

namespace {

// Decodes the UTF-8 character at s[i]; nullopt and len 1 for a malformed sequence.
std::optional<char32_t> decodeAt(std::string_view s, std::size_t i, std::size_t& len) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  char32_t cp;
  len = 1;
  if (b0 < 0x80) return b0;
  if ((b0 & 0xE0) == 0xC0) {
    cp = b0 & 0x1F;
    len = 2;
  } else if ((b0 & 0xF0) == 0xE0) {
    cp = b0 & 0x0F;
    len = 3;
  } else if ((b0 & 0xF8) == 0xF0) {
    cp = b0 & 0x07;
    len = 4;
  } else {
    return std::nullopt;
  }
  // Checked before the loop reads s[i + k], so a character cut off by the end of the text is not
  // read past it.
  if (i + len > s.size()) {
    len = 1;
    return std::nullopt;
  }
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      // Back to one byte, so that the caller resumes right behind the lead: D0 41 gives cp1251 a
      // '?' and then 'A'.
      len = 1;
      return std::nullopt;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  return cp;
}

}  // namespace

std::optional<char> cp1251Byte(char32_t codePoint) {
  if (const auto byte = byteFor(codePoint)) return static_cast<char>(*byte);
  return std::nullopt;
}

std::size_t utf8SequenceLength(std::string_view s) {
  if (s.empty()) return 0;
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  // C0 and C1 are left out because they could only spell codes below 0x80 in two bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    // A smaller second byte would spell a code below 0x800, which fits in two bytes; the F0 limit
    // further down does the same for codes under 0x10000.
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // The size test comes first, so at(1) and the loop stay inside s when the text ends early.
  if (s.size() < n || at(1) < lo || at(1) > hi) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if (at(i) < 0x80 || at(i) > 0xBF) return 0;
  return n;
}

bool isUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = utf8SequenceLength(s.substr(i));
    // The zero must be caught here, since adding it to i would keep the loop in place forever.
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::optional<std::string> tryCp1251(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    std::size_t len;
    const auto cp = decodeAt(s, i, len);
    const auto byte = cp ? byteFor(*cp) : std::nullopt;
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
    i += len;
  }
  return out;
}

// One '?' per character that has no byte (or per malformed byte); the others still convert.
std::string cp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t len;
    const auto cp = decodeAt(utf8, i, len);
    const auto byte = cp ? byteFor(*cp) : std::nullopt;
    out += byte ? static_cast<char>(*byte) : '?';
    i += len;
  }
  return out;
}

std::string utf8FromCp1251(std::string_view bytes) {
  std::string out;
  // Two bytes per character cover the Cyrillic letters; a three-byte character such as U+20AC can
  // still make the string grow.
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80)
      out += c;
    else
      appendUtf8(out, kHigh[b - 0x80] ? char32_t(kHigh[b - 0x80]) : char32_t(0xFFFD));
  }
  return out;
}

}  // namespace ledcalc

namespace ledcalc::text {

std::string cp1251Of(Text id) {
  return cp1251(utf8(id));
}

}  // namespace ledcalc::text
