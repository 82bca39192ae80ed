// HEX record text and checksum: sixteen hex digits (eight EEPROM bytes) and a record prefix in,
// the record line with its pad bytes and its Intel HEX checksum out, as the HEX text assembly
// builds each of its four data records.
#pragma once

#include <cstdint>
#include <string_view>

#include "elements/value.h"

namespace ledcalc::eeprom {

inline constexpr int kRecordPairs = 8;
// The twenty bytes summed: count, address, type and the sixteen data and pad bytes.
inline constexpr int kRecordBytes = 20;

// The prefix followed by each pair of hex16 and a 00 pad byte, still without its checksum. Pairs
// are cut by position, so a short hex16 gives short or empty pairs that still get their pad.
Text recordText(std::string_view prefix, std::string_view hex16);

// The two checksum digits for a byte sum: the last two hex digits of 0 − sum.
Text checksumDigits(std::int32_t sum);

// The record text with its checksum appended: the twenty pairs after the colon are summed, each
// read as hex up to its first other character, a missing pair as 0.
Text completeRecord(std::string_view text);

}  // namespace ledcalc::eeprom
