// The one Intel HEX record writer: bytes or digit texts in, record lines out.
#include "hexrecord/record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ledcalc::hexrecord {
namespace {

TEST(HexRecord, BytesGiveUpperCaseLinesWithTheirChecksum) {
  struct Row {
    const char* name;
    std::uint8_t type;
    std::uint16_t address;
    std::vector<std::uint8_t> data;
    std::string line;
  };
  const Row rows[] = {
      {"end record: no data", 0x01, 0x0000, {}, ":00000001FF"},
      {"extended linear address", 0x04, 0x0000, {0x00, 0x01}, ":020000040001F9"},
      {"data: address bytes both counted", 0x00, 0x4230, {0xAB, 0xcd}, ":02423000ABCD14"},
      {"sum of exactly 0x100 gives 00", 0x00, 0x0000, {0xFD, 0x01}, ":02000000FD0100"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(record(r.type, r.address, r.data.data(), r.data.size()), r.line);
  }
}

// Numbers in messages about records keep every digit; the width is only a minimum.
TEST(HexRecord, HexNumbersHaveAtLeastTheirWidth) {
  struct Row {
    const char* name;
    std::uint32_t value;
    int minDigits;
    std::string text;
  };
  const Row rows[] = {
      {"zero padded", 0x0, 2, "00"},
      {"zero without a width", 0x0, 0, "0"},
      {"upper case", 0xab, 2, "AB"},
      {"an address", 0x4200, 4, "4200"},
      {"wider than asked", 0x12345, 4, "12345"},
      {"every bit", 0xFFFFFFFF, 2, "FFFFFFFF"},
      {"more width than bits", 0x1, 10, "0000000001"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string out = "x";
    appendHex(out, r.value, r.minDigits);
    EXPECT_EQ(out, "x" + r.text);
  }
}

// The HEX text's records carry whatever digits their text had: the checksum reads the pairs of
// the line as they stand.
TEST(HexRecord, DigitTextsAreCopiedAndSummedAsTheyStand) {
  struct Row {
    const char* name;
    std::string digits;
    std::string line;
  };
  const Row rows[] = {
      {"lower case copied, summed as upper case", "ab", ":01420000ab12"},
      {"missing pairs count 0", "", ":01420000BD"},
      {"a pair counts up to its first non-hex digit", "5G", ":014200005GB8"},
      {"a non-hex first digit counts 0", "G5", ":01420000G5BD"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string out = "kept ";
    appendRecord(out, 1, kEepromBegin, 0x00, r.digits);
    EXPECT_EQ(out, "kept " + r.line);
  }
}

}  // namespace
}  // namespace ledcalc::hexrecord
