#include "eeprom/record_checksum.h"

#include "eeprom/pairs.h"

namespace ledcalc::eeprom {

namespace {
constexpr std::string_view kPadByte = "00";
constexpr int kFirstBytePosition = 2;  // just after the colon
// prefix, eight pairs and eight pad bytes
constexpr std::size_t kRecordLength = 9 + 2 * 2 * kRecordPairs;
}  // namespace

Text recordText(std::string_view prefix, std::string_view hex16) {
  Text text;
  text.reserve(kRecordLength);
  text = prefix;
  for (int k = 1; k <= kRecordPairs; ++k) {
    text += pairAt(hex16, 2 * k - 1);
    text += kPadByte;
  }
  return text;
}

Text checksumDigits(std::int32_t sum) {
  // Written with at least two digits, unsigned, so a positive sum gives eight: the low byte counts.
  const Text hex = rules::intToHex(-sum, 2);
  return hex.substr(hex.size() - 2);
}

Text completeRecord(std::string_view text) {
  std::int32_t sum = 0;
  for (int k = 0; k < kRecordBytes; ++k)
    sum += rules::hexToInt(pairAt(text, kFirstBytePosition + 2 * k));
  Text line(text);
  line += checksumDigits(sum);
  return line;
}

}  // namespace ledcalc::eeprom
