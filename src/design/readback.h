// A firmware HEX file (or the six-line EEPROM text a save writes) in; the 32 EEPROM bytes it holds
// out, and from them the threshold texts, filter item and peak time that make the calculator
// write the same bytes with a given divider and Vref, or the bytes that cannot be reproduced.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "design/bands.h"
#include "design/fault_text.h"
#include "firmware/intel_hex.h"
#include "firmware/messages.h"

namespace ledcalc::design {

inline constexpr int kEepromBytes = 32;
using Eeprom = std::array<std::uint8_t, kEepromBytes>;

// Where the bytes no input sets lie in the EEPROM, and what the calculator writes there.
struct FixedByte {
  int address;
  std::uint8_t value;
};
inline constexpr std::array<FixedByte, 6> kFixedBytes = {
    {{24, 0x00}, {25, 0x00}, {26, 0x00}, {27, 0x00}, {30, 0xFF}, {31, 0xFF}}};
inline constexpr int kFilterByte = 28;
inline constexpr int kPeakTimeByte = 29;
inline constexpr int kPeakMsPerStep = 12;

enum class ReadbackFault {
  Unreadable,   // the text breaks the HEX format: error
  NoEeprom,     // no byte at 0x4200..0x423F
  PartMissing,  // addresses: the HEX addresses of the range the file lacks
  HighByte,     // addresses: HEX addresses of high bytes that are not 00
  FixedBytes,   // addresses: EEPROM bytes that differ from what the calculator writes there
  FilterByte,   // addresses: the filter byte, no power of 2 within the list
  Unreachable,  // addresses: both bytes of each code no threshold gives
};

using ReadbackFaultText = FaultText<ReadbackFault>;

// Each text follows the bytes it names ("EEPROM bytes 24, 25: ...").
inline constexpr std::array<ReadbackFaultText, 7> kReadbackFaultTexts = {{
    {ReadbackFault::Unreadable, text::Text::ReadbackUnreadable},
    {ReadbackFault::NoEeprom, text::Text::ReadbackNoEeprom},
    {ReadbackFault::PartMissing, text::Text::ReadbackPartMissing},
    {ReadbackFault::HighByte, text::Text::ReadbackHighByte},
    {ReadbackFault::FixedBytes, text::Text::ReadbackFixedBytes},
    {ReadbackFault::FilterByte, text::Text::ReadbackFilterByte},
    {ReadbackFault::Unreachable, text::Text::ReadbackUnreachable},
}};

struct ReadbackRefusal {
  ReadbackFault fault = ReadbackFault::NoEeprom;
  std::vector<unsigned> addresses;  // ascending; HEX addresses or EEPROM bytes as fault says
  firmware::ReadError error;        // Unreadable
};

// One line: "HEX bytes 4201, 4203: the high byte of an EEPROM word is not 00", in the language
// asked for.
std::string describe(const ReadbackRefusal& refusal,
                     text::Language language = text::Language::English);

// Strict Intel HEX, or the six-line text whose first line (the header) is no record: then the
// rest must be its five records.
std::variant<Eeprom, ReadbackRefusal> decodeFirmware(std::string_view text);
// Whether decodeFirmware reads text as the six-line text (its first line no record).
bool isSixLineText(std::string_view text);

// The code a threshold text typed into its field gives, by the code stage's own formulas and
// the Uadc field in between; nothing where a formula fails.
std::optional<int> codeOfThreshold(std::string_view text, const Divider& divider);

struct Readback {
  std::array<std::string, kLeds> thresholds;  // field texts
  int filter = 0;                             // item index
  int peakMs = 0;
};

std::variant<Readback, ReadbackRefusal> reconstruct(const Eeprom& eeprom, const Divider& divider,
                                                    int filterItems);

// Codes of LED 1..12 as the EEPROM holds them.
int codeAt(const Eeprom& eeprom, int led);
// The EEPROM the calculator writes for these codes (each 0 to FFFF) and setting bytes.
Eeprom eepromImage(const std::array<int, kLeds>& codes, std::uint8_t filterByte,
                   std::uint8_t peakTimeByte);

}  // namespace ledcalc::design

namespace ledcalc::design {

// One place where a file's EEPROM and the calculator's differ.
struct Difference {
  enum class Kind { Led, Filter, Peak, Byte } kind;
  int index;   // Led 1..12, Byte the EEPROM address
  int inFile;  // code, filter item, peak byte or byte
  int now;
  bool operator==(const Difference&) const = default;
};

// The filter list's item a filter byte names (its single set bit), nothing for another byte.
std::optional<int> filterItem(std::uint8_t byte);

// LEDs in order, then the filter item, the peak byte, then other bytes by address. A filter byte
// that names no item compares as a byte.
std::vector<Difference> compare(const Eeprom& inFile, const Eeprom& now);

// "LED 3: file 0133, now 0134", "filter: file 0, now 2", "peak: file 2A, now 00",
// "byte 26: file 05, now 00".
std::string differenceLine(const Difference& d);

}  // namespace ledcalc::design
