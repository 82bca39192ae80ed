// One Intel HEX record line: count, address and type in, the data as bytes or as digit text, the
// line out with its checksum, in upper-case digits. The EEPROM range the calculator writes is
// named here once, for the HEX text and the firmware patcher alike.
//
// The lowest layer (standard library only), so that the elements-based EEPROM chain and the
// firmware layer, which depends on nothing of the calculator, can both use it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ledcalc::hexrecord {

inline constexpr std::uint32_t kEepromBegin = 0x4200;
inline constexpr std::uint32_t kEepromEnd = 0x4240;

// Each character's hex digit value, -1 for no hex digit: a look-up, as every byte of a firmware
// file of megabytes passes through it several times.
inline constexpr std::array<signed char, 256> kHexDigitValue = [] {
  std::array<signed char, 256> table{};
  for (int c = 0; c < 256; ++c) {
    if (c >= '0' && c <= '9')
      table[c] = static_cast<signed char>(c - '0');
    else if (c >= 'A' && c <= 'F')
      table[c] = static_cast<signed char>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f')
      table[c] = static_cast<signed char>(c - 'a' + 10);
    else
      table[c] = -1;
  }
  return table;
}();

// The one reader of hex digits, for every layer: a character's value, -1 for no hex digit.
constexpr int hexDigit(char c) {
  return kHexDigitValue[static_cast<unsigned char>(c)];
}

// The number that one to eight hex digits spell; nothing for any other text.
constexpr std::optional<std::uint32_t> hexNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : digits) {
    const int d = hexDigit(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(d);
  }
  return value;
}

// Appends ':', the count, address and type fields, dataDigits as given and the checksum. The
// checksum sums the 4 + count pairs after the colon as they stand in the line, each read as hex
// up to its first other character, a missing pair as 0: so a line whose digits are not well
// formed still gets the same checksum as the HEX text has always given it.
void appendRecord(std::string& out, std::uint8_t count, std::uint16_t address, std::uint8_t type,
                  std::string_view dataDigits);

// The same from data bytes: count bytes from data.
std::string record(std::uint8_t type, std::uint16_t address, const std::uint8_t* data,
                   std::size_t count);

// Appends to line the two checksum digits of its first `bytes` pairs after the colon (line[0]),
// read as appendRecord reads them.
void appendChecksum(std::string& line, int bytes);

// Appends value in upper-case hex, at least minDigits digits with leading zeros: the one spelling
// of hex numbers for the records and for the reader's messages about them.
void appendHex(std::string& out, std::uint32_t value, int minDigits);
std::string hexText(std::uint32_t value, int minDigits);

}  // namespace ledcalc::hexrecord
