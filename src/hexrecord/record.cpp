#include "hexrecord/record.h"

#include <algorithm>

namespace ledcalc::hexrecord {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
constexpr int kHeadBytes = 4;  // count, address (2), type

void appendByte(std::string& out, unsigned byte) {
  out += kDigits[(byte >> 4) & 0xF];
  out += kDigits[byte & 0xF];
}

// The checksum of the pairs of digits from `from`, which may run past the end of text; each pair
// is read as hex up to its first other character.
unsigned checksumOf(std::string_view text, std::size_t from, int bytes) {
  unsigned sum = 0;
  const std::size_t end = std::min(text.size(), from + 2 * static_cast<std::size_t>(bytes));
  for (std::size_t at = from; at < end; at += 2) {
    const int high = hexDigit(text[at]);
    if (high < 0) continue;
    const int low = at + 1 < end ? hexDigit(text[at + 1]) : -1;
    sum += low < 0 ? static_cast<unsigned>(high) : static_cast<unsigned>(high * 16 + low);
  }
  return (0x100 - (sum & 0xFF)) & 0xFF;
}

}  // namespace

void appendHex(std::string& out, std::uint32_t value, int minDigits) {
  int digits = 1;
  while (digits < 8 && (value >> (4 * digits)) != 0) ++digits;
  // 0x1A with minDigits 4 starts at shift 12 and gives "001A". Shifting by 32 or more is
  // undefined, so those places get a plain '0'.
  for (int shift = 4 * (std::max(digits, minDigits) - 1); shift >= 0; shift -= 4)
    out += shift < 32 ? kDigits[(value >> shift) & 0xF] : '0';
}

std::string hexText(std::uint32_t value, int minDigits) {
  std::string out;
  appendHex(out, value, minDigits);
  return out;
}

// Skips the line's first character; bytes counts head and data together.
void appendChecksum(std::string& line, int bytes) {
  appendByte(line, checksumOf(line, 1, bytes));
}

void appendRecord(std::string& out, std::uint8_t count, std::uint16_t address, std::uint8_t type,
                  std::string_view dataDigits) {
  const std::size_t begin = out.size();
  out.reserve(begin + 1 + 2 * (kHeadBytes + 1) + dataDigits.size());
  out += ':';
  appendByte(out, count);
  appendByte(out, address >> 8);
  appendByte(out, address & 0xFF);
  appendByte(out, type);
  out += dataDigits;
  // Coverage follows count, not the length of dataDigits.
  appendByte(out, checksumOf(out, begin + 1, kHeadBytes + count));
}

std::string record(std::uint8_t type, std::uint16_t address, const std::uint8_t* data,
                   std::size_t count) {
  std::string digits;
  digits.reserve(2 * count);
  for (std::size_t i = 0; i < count; ++i) appendByte(digits, data[i]);
  std::string line;
  appendRecord(line, static_cast<std::uint8_t>(count), address, type, digits);
  return line;
}

}  // namespace ledcalc::hexrecord
