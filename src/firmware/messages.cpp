// A read fault and a language in; its line of words out, from the catalogue, with the numbers and
// the character at fault filled in as that language writes them.
#include "firmware/messages.h"

#include "hexrecord/record.h"

#include <array>
#include <string>

namespace ledcalc::firmware {

namespace {

using text::Text;

// In the order of Fault.
constexpr std::array kFaultTexts = {
    Text::FirmwareFaultEmptyFile,      Text::FirmwareFaultNoColon,
    Text::FirmwareFaultNotHex,         Text::FirmwareFaultOddDigits,
    Text::FirmwareFaultTooShort,       Text::FirmwareFaultCountMismatch,
    Text::FirmwareFaultChecksum,       Text::FirmwareFaultUnknownType,
    Text::FirmwareFaultWrongLength,    Text::FirmwareFaultWrongOffset,
    Text::FirmwareFaultPastSegmentEnd, Text::FirmwareFaultOverlap,
    Text::FirmwareFaultAfterEnd,       Text::FirmwareFaultNoEnd,
    Text::FirmwareFaultNotEeprom,
};
static_assert(kFaultTexts.size() == static_cast<std::size_t>(Fault::NotEeprom) + 1);

std::string hex(unsigned value, int digits) {
  std::string out;
  hexrecord::appendHex(out, value, digits);
  return out;
}

// A printable character in the language's quotes; any other byte by its code.
std::string character(unsigned char c, Language language) {
  if (c >= 0x21 && c < 0x7F)
    return text::fill(text::utf8(Text::FirmwareCharacter, language),
                      {std::string_view(reinterpret_cast<const char*>(&c), 1)});
  return text::fill(text::utf8(Text::FirmwareByte, language), {hex(c, 2)});
}

}  // namespace

std::string describe(const ReadError& error, Language language) {
  const auto index = static_cast<std::size_t>(error.fault);
  const Text fault = index < kFaultTexts.size() ? kFaultTexts[index] : Text::FirmwareFaultUnknown;
  // Every fault's words take the same places, each filling the ones it names.
  const std::string what =
      text::fill(text::utf8(fault, language),
                 {character(error.ch, language), std::to_string(error.column),
                  std::to_string(error.found), std::to_string(error.expected), hex(error.found, 2),
                  hex(error.expected, 2), hex(error.found, 4), hex(error.found, 8)});
  return text::fill(text::utf8(Text::FirmwareFaultLine, language),
                    {std::to_string(error.line), what});
}

std::string describe(const ReadError& error) {
  return describe(error, Language::English);
}

}  // namespace ledcalc::firmware
