// One data record line of the HEX text: the record's number (1..4) and its sixteen hex digits
// (eight EEPROM bytes) in, the line with its pad bytes, its address in the EEPROM range and its
// checksum out, written by the one Intel HEX record writer (hexrecord/record.h).
#pragma once

#include <string_view>

#include "elements/value.h"

namespace ledcalc::eeprom {

inline constexpr int kRecordPairs = 8;

// Each pair of hex16 followed by a 00 pad byte, behind the record's count (16), address and type.
// Pairs are cut by position and copied as they are, so a short hex16 gives short or empty pairs
// that still get their pad; the checksum reads the line's pairs as the record writer does.
Text recordLine(int record, std::string_view hex16);

}  // namespace ledcalc::eeprom
