// Writing the EEPROM image into small firmware files: which lines change, which stay byte for
// byte, where the new records go and what the summary says.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "firmware/patcher.h"
#include "hex_fixtures.h"

namespace {

using namespace ledcalc::firmware;
using namespace ledcalc::testing;

// Runs patch on files of a few lines and compares the whole output text, so a changed, moved or
// lost line shows up. The expected text is put together by around, which sets the calculator's
// four records between the lines that should precede and follow them. Further tests cover a file
// that already holds the image, a file the reader refuses, and eepromFromRecords, which turns the
// calculator's record lines into the bytes patch takes. This record is the flash data that has to
// come through unaltered.
const std::string kFlash = rec(":10000000000102030405060708090A0B0C0D0E0F");
const std::string kLinear0 = rec(":020000040000");

// The calculator's four records, between the lines before and after them.
Lines around(Lines before, const Lines& after) {
  // before is a copy made by the call, so it can be extended and returned without touching the
  // caller's lines.
  before.insert(before.end(), defaultEepromRecords().begin(), defaultEepromRecords().end());
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

struct Row {
  const char* name;
  Lines in;
  Lines out;
  PatchSummary summary;
  std::string eol = "\n";
  bool finalEol = true;
};

void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}

class Patch : public ::testing::TestWithParam<Row> {};

TEST_P(Patch, WritesTheRecordsAndLeavesTheRest) {
  const Row& row = GetParam();
  // Input and expected output are joined with the same line end and the same choice for the last
  // line. Inserted records therefore have to take on the file's line end, and a missing final line
  // end has to stay missing.
  const auto outcome = patch(join(row.in, row.eol, row.finalEol), defaultEeprom());
  ASSERT_TRUE(std::holds_alternative<Patched>(outcome)) << outcome.index();
  const Patched& p = std::get<Patched>(outcome);
  EXPECT_EQ(p.text, join(row.out, row.eol, row.finalEol));
  // The summaries are compared as text, so what counts here is what describe writes out.
  EXPECT_EQ(describe(p.summary), describe(row.summary));
}

INSTANTIATE_TEST_SUITE_P(
    Patcher, Patch,
    ::testing::Values(
        Row{"SixteenByteRecords",
            concat({{kLinear0, kFlash}, eepromRecordsOf("FF"), {kEnd}}),
            around({kLinear0, kFlash}, {kEnd}),
            {4, 0, 0, 61}},
        Row{"CrLfWithoutFinalLineEnd",
            concat({{kFlash}, eepromRecordsOf("FF"), {kEnd}}),
            around({kFlash}, {kEnd}),
            {4, 0, 0, 61},
            "\r\n",
            false},
        Row{"OnlyTheLastRecordDiffers",
            concat({eepromRecordsOf("FF", 3), {kEnd}}),
            around({}, {kEnd}),
            {4, 0, 0, 14}},
        // Eight-byte records in lower case, and data beyond the range in lower case, untouched.
        Row{"EightByteRecordsAndDataBeyond",
            concat({{kFlash},
                    {rec(":08420000" + times("00", 8)), rec(":08420800" + times("00", 8)),
                     rec(":08421000" + times("00", 8)), rec(":08421800" + times("00", 8)),
                     rec(":08422000" + times("00", 8)), rec(":08422800" + times("00", 8)),
                     rec(":08423000" + times("00", 8)), rec(":08423800" + times("00", 8))},
                    {rec(":04424000aabbccdd"), kEnd}}),
            around({kFlash}, {rec(":04424000aabbccdd"), kEnd}),
            {8, 0, 0, 25}},
        Row{"NoEepromRecords", {kFlash, kEnd}, around({kFlash}, {kEnd}), {0, 0, 4, 64}},
        // Runs of blank lines, read as one line each, go over byte for byte.
        Row{"RunsOfBlankLinesStay",
            concat({{kFlash, "", "  ", "\t"}, eepromRecordsOf("FF"), {"", "", kEnd}}),
            around({kFlash, "", "  ", "\t"}, {"", "", kEnd}),
            {4, 0, 0, 61}},
        Row{"NewRecordsAfterARunOfBlankLines",
            {kFlash, "", "", "", kEnd},
            around({kFlash, "", "", ""}, {kEnd}),
            {0, 0, 4, 64},
            "\r\n"},
        Row{"RecordsAcrossBothEdges",
            {rec(":1041F800" + times("11", 8) + times("00", 8)), rec(":10420800" + times("00", 16)),
             rec(":10421800" + times("00", 16)), rec(":10422800" + times("00", 16)),
             rec(":10423800" + times("00", 8) + times("22", 8)), kEnd},
            around({rec(":0841F800" + times("11", 8))}, {rec(":08424000" + times("22", 8)), kEnd}),
            {3, 2, 0, 25}},
        Row{"OneRecordOverTheWholeRange",
            {kFlash, rec(":6041F000" + times("33", 16) + times("00", 64) + times("44", 16)), kEnd},
            around({kFlash, rec(":1041F000" + times("33", 16))},
                   {rec(":10424000" + times("44", 16)), kEnd}),
            {0, 1, 4, 25}},
        // Base 0x4000 from a segment record: offsets 0x0200.. are the EEPROM; the base goes to 0
        // for the new records and back for the configuration word after them.
        Row{"SegmentBaseInEffect",
            concat({{kFlash, rec(":020000020400")},
                    {rec(":10020000" + times("FF", 16)), rec(":10021000" + times("FF", 16)),
                     rec(":10022000" + times("FF", 16)), rec(":10023000" + times("FF", 16))},
                    {rec(":02000E00FF3F"), kEnd}}),
            around({kFlash, rec(":020000020400"), rec(":020000020000")},
                   {rec(":020000020400"), rec(":02000E00FF3F"), kEnd}),
            {4, 0, 2, 61}},
        // Inserted before the end under a linear base of 0x10000: nothing after them needs it.
        Row{"LinearBaseAtTheEnd",
            {rec(":020000040001"), kFlash, kEnd},
            around({rec(":020000040001"), kFlash, kLinear0}, {kEnd}),
            {0, 0, 5, 64}}),
    [](const auto& info) { return std::string(info.param.name); });

// The calculator's image as eight-byte records in lower case.
Lines eightByteLowerCase() {
  Lines l;
  for (int k = 0; k < 4; ++k) {
    // Skips the colon and the eight digits of count, address and type, then takes the 32 digits of
    // the 16 data bytes, leaving the checksum behind.
    const std::string data = defaultEepromRecords()[k].substr(9, 32);
    for (int h = 0; h < 2; ++h) {
      // Each 16-byte record becomes two: with k = 1 and h = 1 the address is 4218 and the data are
      // digits 16 to 31. The checksum is worked out anew because count and address differ from the
      // source record.
      std::string r = rec(":0842" + std::string(1, "0123"[k]) + (h ? "8" : "0") + "00" +
                          data.substr(16 * h, 16));
      for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      l.push_back(r);
    }
  }
  return l;
}

TEST(PatchUpToDate, TheSameBytesInAnyLayoutWriteNothing) {
  // The second text differs from the first in record size, letter case, line ends and the absence
  // of flash data. Both have to give UpToDate, so the decision rests on the bytes in the range and
  // not on how they are written.
  const std::string rows[] = {join(around({kFlash}, {kEnd})),
                              join(concat({eightByteLowerCase(), {kEnd}}), "\r\n")};
  for (const auto& text : rows) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(std::holds_alternative<UpToDate>(patch(text, defaultEeprom())));
  }
}

TEST(PatchErrors, ABadFileIsRefusedWithItsLine) {
  // The second record sums to 0E and needs F2. patch returns the reader's fault with the line
  // number of the full file, and no patched text comes with it.
  const auto outcome = patch(join({kFlash, ":0400000001020304FF", kEnd}), defaultEeprom());
  ASSERT_TRUE(std::holds_alternative<ReadError>(outcome));
  EXPECT_EQ(describe(std::get<ReadError>(outcome)), "line 2: checksum is FF, the record needs F2");
}

}  // namespace
