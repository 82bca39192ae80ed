#include "hexrecord/record.h"

namespace ledcalc::hexrecord {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
constexpr int kHeadBytes = 4;  // count, address (2), type

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void appendByte(std::string& out, unsigned byte) {
  out += kDigits[(byte >> 4) & 0xF];
  out += kDigits[byte & 0xF];
}

// A pair read as hex up to its first other character.
unsigned pairValue(std::string_view pair) {
  unsigned v = 0;
  for (char c : pair) {
    const int d = digitValue(c);
    if (d < 0) break;
    v = v * 16 + static_cast<unsigned>(d);
  }
  return v;
}

// The checksum of the pairs of digits from `from`, which may run past the end of text.
unsigned checksumOf(std::string_view text, std::size_t from, int bytes) {
  unsigned sum = 0;
  for (int k = 0; k < bytes; ++k) {
    const std::size_t at = from + 2 * static_cast<std::size_t>(k);
    if (at >= text.size()) break;
    sum += pairValue(text.substr(at, 2));
  }
  return (0x100 - (sum & 0xFF)) & 0xFF;
}

}  // namespace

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
