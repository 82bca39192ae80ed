#include "eeprom/record_line.h"

#include <array>

#include "eeprom/pairs.h"
#include "hexrecord/record.h"

namespace ledcalc::eeprom {

namespace {
constexpr std::string_view kPadByte = "00";
constexpr std::uint8_t kRecordBytes = 2 * kRecordPairs;  // each pair with its pad
constexpr std::uint8_t kDataType = 0x00;
}  // namespace

Text recordLine(int record, std::string_view hex16) {
  // At most two digits per pair and its pad: built on the stack, the line is the one allocation.
  std::array<char, 2 * 2 * kRecordPairs> digits;
  std::size_t n = 0;
  const auto put = [&](std::string_view s) {
    for (char c : s) digits[n++] = c;
  };
  for (int k = 1; k <= kRecordPairs; ++k) {
    put(pairAt(hex16, 2 * k - 1));
    put(kPadByte);
  }
  const auto address =
      static_cast<std::uint16_t>(hexrecord::kEepromBegin + kRecordBytes * (record - 1));
  Text line;
  hexrecord::appendRecord(line, kRecordBytes, address, kDataType,
                          std::string_view(digits.data(), n));
  return line;
}

}  // namespace ledcalc::eeprom
