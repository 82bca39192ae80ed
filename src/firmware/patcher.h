// The EEPROM image written into a firmware HEX file: the 64 bytes at 0x4200..0x423F replaced,
// every other line left byte for byte as it was, and the result read back before it is handed
// out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "firmware/intel_hex.h"
#include "hexrecord/record.h"
#include "text/texts.h"

namespace ledcalc::firmware {

using hexrecord::kEepromBegin;
using hexrecord::kEepromEnd;
inline constexpr std::size_t kEepromSize = kEepromEnd - kEepromBegin;

using EepromBytes = std::array<std::uint8_t, kEepromSize>;

struct PatchSummary {
  int replaced = 0;      // old records wholly inside the range, dropped for the new ones
  int split = 0;         // records reaching across an edge, cut so their outside bytes stay
  int added = 0;         // new records where no old one stood: the four when none was
                         // replaced, and every extended address record
  int bytesChanged = 0;  // of the 64; a byte the file did not hold counts as changed
};

struct Patched {
  std::string text;  // the whole new file
  PatchSummary summary;
};
struct UpToDate {};
// The result read back did not give the expected image: a fault of the patcher, never written.
struct VerifyFailed {
  std::string why;
};

using PatchOutcome = std::variant<Patched, UpToDate, ReadError, VerifyFailed>;

PatchOutcome patch(std::string_view firmware, const EepromBytes& eeprom);

// "4 records replaced, 0 split, 0 added, 12 of 64 bytes changed" (English without a language).
std::string describe(const PatchSummary& summary, text::Language language);
std::string describe(const PatchSummary& summary);

}  // namespace ledcalc::firmware
