// Reading Intel HEX strictly: what a file holds, and every fault named with its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "firmware/intel_hex.h"
#include "hex_fixtures.h"

namespace {

using namespace ledcalc::firmware;
using ledcalc::testing::join;
using ledcalc::testing::kEnd;
using ledcalc::testing::rec;

// Feeds whole HEX texts to readHex and checks which half of its result comes back. A faulty text
// has to yield a ReadError whose wording from describe matches to the letter, so the line number,
// the column and the kind of fault are pinned together. A sound text has to yield a HexFile, which
// imageOf turns into addresses and bytes for comparison. Rows of two parameterized suites supply
// these texts, while two plain tests at the end check how an Image groups its bytes into runs and
// how a HexFile remembers line ends.
struct BadRow {
  const char* name;
  std::string text;
  std::string message;
};

// GoogleTest finds this overload by argument type and prints a failing parameter with it, so the
// report shows the row's name instead of a dump of the struct.
void PrintTo(const BadRow& row, std::ostream* os) {
  *os << row.name;
}

class BadFile : public ::testing::TestWithParam<BadRow> {};

TEST_P(BadFile, IsRefusedNamingTheLine) {
  // The result is a variant, so the assertion after this has to stop the test before std::get,
  // which would throw if the text had been read as good.
  const auto read = readHex(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<ReadError>(read));
  EXPECT_EQ(describe(std::get<ReadError>(read)), GetParam().message);
}

// Bytes 1, 2, 3, 4 at addresses 0 to 3. The sum is 04+01+02+03+04 = 0E, so the checksum is F2. The
// record is 19 characters long, which is why a stray byte right after it is reported at column 20.
const std::string kGood = rec(":0400000001020304");

INSTANTIATE_TEST_SUITE_P(
    Reader, BadFile,
    ::testing::Values(
        BadRow{"EmptyFile", "", "line 1: the file is empty"},
        BadRow{"OnlyBlankLines", "\n\r\n  \n",
               "line 3: the file ends without an end-of-file "
               "record (:00000001FF)"},
        BadRow{"NoEndRecord", join({rec(":020000040000"), kGood}),
               "line 2: the file ends without an end-of-file record (:00000001FF)"},
        BadRow{"BadChecksum",
               join({kGood, rec(":0400040001020304"), ":10420000000066000000CD000100330001009900AE",
                     kEnd}),
               "line 3: checksum is AE, the record needs AD"},
        BadRow{"BadChecksumCrLfAfterBlankLines",
               join({"", kGood, "", ":0400100001020304E4", kEnd}, "\r\n"),
               "line 4: checksum is E4, the record needs E2"},
        BadRow{"OddDigitCount", join({kGood, ":0000001FF", kEnd}),
               "line 2: odd number of hex digits (9)"},
        BadRow{"ByteCountAboveData", join({":0542000001020304EF", kEnd}),
               "line 1: byte count is 05 (5 bytes), the record holds 4"},
        BadRow{"ByteCountBelowData", join({":0342000001020304EF", kEnd}),
               "line 1: byte count is 03 (3 bytes), the record holds 4"},
        BadRow{"TooShortForARecord", join({":000000", kEnd}),
               "line 1: a record has at least 5 bytes, this one 3"},
        BadRow{"UnknownType", join({kGood, ":00000006FA", kEnd}),
               "line 2: record type 06 is unknown (00 to 05)"},
        BadRow{"NonHexCharacter", join({":1042000G000066000000CD000100330001009900AD", kEnd}),
               "line 1: 'G' at column 9 is not a hex digit"},
        BadRow{"TrailingBlank", join({kGood + " ", kEnd}),
               "line 1: byte 20 at column 20 is not a hex digit"},
        BadRow{"LoneCarriageReturn", join({kGood + "\r" + kEnd, ""}),
               "line 1: byte 0D at column 20 is not a hex digit"},
        BadRow{"NoColon", join({kGood, kGood.substr(1), kEnd}),
               "line 2: a record starts with ':', this line with '0'"},
        BadRow{"LeadingBlank", join({" " + kGood, kEnd}),
               "line 1: a record starts with ':', this line with byte 20"},
        BadRow{"DataAfterEnd", join({kGood, kEnd, "", kGood}),
               "line 4: a record after the end-of-file record of line 2"},
        BadRow{"SecondEndRecord", join({kEnd, kEnd}),
               "line 2: a record after the end-of-file record of line 1"},
        BadRow{"EndRecordWithData", join({rec(":01000001AA")}),
               "line 1: this record type holds 0 data bytes, not 1"},
        BadRow{"LinearAddressOfThreeBytes", join({rec(":03000004000001"), kEnd}),
               "line 1: this record type holds 2 data bytes, not 3"},
        BadRow{"SegmentAddressWithOffset", join({rec(":020010020400"), kEnd}),
               "line 1: this record type has offset 0000, not 0010"},
        BadRow{"StartAddressOfTwoBytes", join({rec(":020000050000"), kEnd}),
               "line 1: this record type holds 4 data bytes, not 2"},
        BadRow{"DataPastTheSegmentEnd", join({rec(":02FFFF000102"), kEnd}),
               "line 1: the data runs past offset FFFF (offset FFFF, 2 bytes)"},
        // The same address twice, once through a segment base: 0x0100:0x0010 is 0x1010.
        BadRow{"OverlapThroughABase",
               join({rec(":04101000AABBCCDD"), rec(":020000020100"), rec(":0100100011"), kEnd}),
               "line 3: address 00001010 already has data from line 1"},
        // Earlier records out of address order: the lowest taken address is named, with the
        // line that gave it, though an earlier line holds higher addresses.
        BadRow{"OverlapIntoAnEarlierRecordBelow",
               join({rec(":0400100001020304"), rec(":0400000001020304"),
                     rec(":10000200" + std::string(32, '0')), kEnd}),
               "line 3: address 00000002 already has data from line 2"},
        BadRow{"OverlapPastAGap",
               join({rec(":0400000001020304"), rec(":0400080001020304"), rec(":050005000102030405"),
                     kEnd}),
               "line 3: address 00000008 already has data from line 2"},
        // Two records that only touch join; a third over their seam is still refused.
        BadRow{"OverlapAcrossAJoin",
               join({rec(":020002000102"), rec(":020000000102"), rec(":0100030001"), kEnd}),
               "line 3: address 00000003 already has data from line 1"},
        // The first fault in the file wins over a later one of another kind.
        BadRow{"OverlapBeforeABadChecksum", join({kGood, kGood, ":0400100001020304E4", kEnd}),
               "line 2: address 00000000 already has data from line 1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct GoodRow {
  const char* name;
  std::string text;
  Image image;
};

void PrintTo(const GoodRow& row, std::ostream* os) {
  *os << row.name;
}

class GoodFile : public ::testing::TestWithParam<GoodRow> {};

TEST_P(GoodFile, ReadsToItsImage) {
  // The text streamed into the assertion below is evaluated only when it fails, so
  // std::get<ReadError> there does not throw for a file that was read.
  const auto read = readHex(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<HexFile>(read)) << describe(std::get<ReadError>(read));
  // The whole image is compared, so a byte too many fails as surely as a missing or wrong one.
  EXPECT_EQ(imageOf(std::get<HexFile>(read)), GetParam().image);
}

// A segment base counts in units of 16: 1000 becomes 0x10000, and offset 5 lands at 0x10005. A
// linear base supplies the upper 16 bits: 0002 becomes 0x20000. A later base record replaces the
// earlier one rather than adding to it, so the second byte of that row lands at 0x5. Start address
// records and a data record of zero bytes are accepted but put nothing in the image.
INSTANTIATE_TEST_SUITE_P(
    Reader, GoodFile,
    ::testing::Values(
        GoodRow{"LowerCaseDigits",
                join({":02420000abcd44", ":00000001ff"}),
                {{0x4200, 0xAB}, {0x4201, 0xCD}}},
        GoodRow{"SegmentBaseShiftsByFour",
                join({rec(":020000021000"), rec(":0100050077"), kEnd}, "\r\n", false),
                {{0x10005, 0x77}}},
        GoodRow{"LinearBaseShiftsBySixteen",
                join({rec(":020000040002"), rec(":0100050077"), rec(":020000040000"),
                      rec(":0100050066"), kEnd}),
                {{0x20005, 0x77}, {0x5, 0x66}}},
        GoodRow{"StartAddressesAndEmptyDataHoldNothing",
                join({rec(":0400000300001234"), rec(":0400000500001234"), rec(":00420000"), kEnd}),
                {}},
        GoodRow{"RecordsOutOfOrderAroundAGap",
                join({rec(":020006006677"), rec(":020000001122"), rec(":020002003344"), kEnd}),
                {{0, 0x11}, {1, 0x22}, {2, 0x33}, {3, 0x44}, {6, 0x66}, {7, 0x77}}},
        GoodRow{"BlankLinesEverywhere",
                join({"", kGood, " \t", kEnd, "", "  "}),
                {{0, 1}, {1, 2}, {2, 3}, {3, 4}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Setting bytes one by one keeps the runs whole: joined where they touch, apart where not.
TEST(ImageRuns, JoinWhereTheyTouch) {
  using Runs = std::vector<Image::Run>;
  struct Row {
    const char* name;
    Image image;
    Runs runs;
  };
  // Runs come out in ascending address order whatever order the bytes were set in. In the first
  // row 0x11 arrives last and closes the gap between 0x10 and 0x12, leaving one run of three
  // bytes. In the last row 0xFFFFFFFF and 0 stay two runs: the address after the highest one must
  // not wrap round and count as touching 0.
  const Row rows[] = {
      {"filling a gap joins two runs", {{0x10, 1}, {0x12, 3}, {0x11, 2}}, Runs{{0x10, {1, 2, 3}}}},
      {"a byte below a run starts it", {{0x11, 2}, {0x10, 1}}, Runs{{0x10, {1, 2}}}},
      {"a byte set again is replaced", {{0x10, 1}, {0x10, 9}}, Runs{{0x10, {9}}}},
      {"the highest address", {{0xFFFFFFFF, 1}, {0, 2}}, Runs{{0, {2}}, {0xFFFFFFFF, {1}}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.image.runs(), row.runs);
  }
  // Looking up an address outside the runs gives nullopt, not zero, both in the gap between two
  // runs and below the first one. A stored 0 can therefore be told from no data.
  const Image image{{0x10, 1}, {0x12, 3}};
  EXPECT_EQ(image.at(0x12), 3);
  EXPECT_EQ(image.at(0x11), std::nullopt);
  EXPECT_EQ(image.at(0x0F), std::nullopt);
}

// A line keeps its own end; new lines take the first line's, CR LF when it has none.
TEST(ReaderLines, KeepTheirEndsAndTheFileItsStyle) {
  struct Row {
    const char* name;
    std::string text;
    std::vector<std::string> ends;
    std::string style;
  };
  const Row rows[] = {
      {"mixed, LF first",
       kGood + "\n" + rec(":0400040001020304") + "\r\n" + kEnd,
       {"\n", "\r\n", ""},
       "\n"},
      {"only the end record, no line end", kEnd, {""}, "\r\n"},
      // Blank lines one after another are one line, ending as the run's last line ends; the
      // style is still the first line's own end.
      {"a run of blank lines", kGood + "\n" + "\n  \r\n\t\n" + kEnd, {"\n", "\n", ""}, "\n"},
      {"blank lines first", "\r\n\n\n" + kGood + "\n" + kEnd, {"\n", "\n", ""}, "\r\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto read = readHex(row.text);
    ASSERT_TRUE(std::holds_alternative<HexFile>(read)) << describe(std::get<ReadError>(read));
    const HexFile& f = std::get<HexFile>(read);
    ASSERT_EQ(f.lines.size(), row.ends.size());
    for (std::size_t i = 0; i < f.lines.size(); ++i) EXPECT_EQ(f.endOf(i), row.ends[i]) << i;
    EXPECT_EQ(f.lineEnd, row.style);
  }
}

}  // namespace
