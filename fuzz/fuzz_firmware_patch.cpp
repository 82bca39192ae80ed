// The Intel HEX reader and the EEPROM patcher on any file text.
//
// Input: the first byte picks the 64 EEPROM bytes written (bits 0-1: 0 the file's own bytes at
// 0x4200..0x423F, absent ones FF; 1 the same with byte (first >> 2) inverted; 2 the calculator's
// default image; 3 all zero); the rest is the firmware file.
//
// Properties: nothing crashes; a refused file is refused by the reader alone; an accepted file,
// once patched, reads back with its memory image unchanged except 0x4200..0x423F, which holds
// the new bytes; every line that held no byte of the range is in the result, in order, byte for
// byte with its line end; patching the result again finds it up to date.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "firmware/intel_hex.h"
#include "firmware/patcher.h"
#include "fuzz_check.h"

using namespace ledcalc::firmware;

namespace {

constexpr EepromBytes kDefaultImage = {
    0x00, 0x00, 0x66, 0x00, 0x00, 0x00, 0xCD, 0x00, 0x01, 0x00, 0x33, 0x00, 0x01, 0x00, 0x99, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x66, 0x00, 0x02, 0x00, 0xCC, 0x00, 0x03, 0x00, 0x32, 0x00,
    0x03, 0x00, 0x66, 0x00, 0x03, 0x00, 0x99, 0x00, 0x03, 0x00, 0xCC, 0x00, 0x03, 0x00, 0xFF, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x2A, 0x00, 0xFF, 0x00, 0xFF, 0x00};

bool touchesRange(const Line& line) {
  if (!line.isRecord || line.record.type != RecordType::Data || line.record.size == 0) return false;
  const std::uint32_t a = line.record.address();
  return a < kEepromEnd && std::uint64_t{a} + line.record.size > kEepromBegin;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned mode = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const auto read = readHex(text);
  EepromBytes eeprom{};
  Image before;
  if (const auto* file = std::get_if<HexFile>(&read)) {
    before = imageOf(*file);
    for (std::size_t i = 0; i < kEepromSize; ++i) {
      eeprom[i] = before.at(kEepromBegin + static_cast<std::uint32_t>(i)).value_or(0xFF);
    }
  }
  switch (mode & 3) {
    case 1:
      eeprom[(mode >> 2) % kEepromSize] ^= 0xFF;
      break;
    case 2:
      eeprom = kDefaultImage;
      break;
    case 3:
      eeprom = {};
      break;
    default:
      break;
  }

  const PatchOutcome outcome = patch(text, eeprom);
  if (const auto* error = std::get_if<ReadError>(&outcome)) {
    FUZZ_CHECK(std::holds_alternative<ReadError>(read), "the patcher refused what the reader took");
    const std::string message = describe(*error);
    FUZZ_CHECK(message.rfind("line " + std::to_string(error->line) + ": ", 0) == 0, "%s",
               message.c_str());
    FUZZ_CHECK(error->line >= 1, "%s", message.c_str());
    return 0;
  }
  FUZZ_CHECK(std::holds_alternative<HexFile>(read), "the patcher took what the reader refused");
  const HexFile& file = std::get<HexFile>(read);
  const auto* verify = std::get_if<VerifyFailed>(&outcome);
  FUZZ_CHECK(verify == nullptr, "read-back failed: %s", verify->why.c_str());

  Image expected = before;
  for (std::size_t i = 0; i < kEepromSize; ++i)
    expected.set(kEepromBegin + static_cast<std::uint32_t>(i), eeprom[i]);
  if (std::holds_alternative<UpToDate>(outcome)) {
    FUZZ_CHECK(before == expected, "up to date, but the range differs");
    return 0;
  }

  const Patched& done = std::get<Patched>(outcome);
  const auto back = readHex(done.text);
  const auto* backError = std::get_if<ReadError>(&back);
  FUZZ_CHECK(backError == nullptr, "the result does not read: %s", describe(*backError).c_str());
  FUZZ_CHECK(imageOf(std::get<HexFile>(back)) == expected,
             "the result's image is not the original with the new range");
  FUZZ_CHECK(done.summary.bytesChanged >= 1 && done.summary.bytesChanged <= 64, "%d changed",
             done.summary.bytesChanged);

  std::size_t pos = 0;
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    if (touchesRange(file.lines[i])) continue;
    const std::string_view whole = file.wholeOf(i);
    const std::size_t at = done.text.find(whole, pos);
    FUZZ_CHECK(at != std::string::npos, "line %zu is lost or changed", i + 1);
    pos = at + whole.size();
  }

  FUZZ_CHECK(std::holds_alternative<UpToDate>(patch(done.text, eeprom)),
             "patching the result again changes it");
  return 0;
}
