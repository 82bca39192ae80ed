// The patched firmware against an independent tool: SRecord's srec_cat reads the patched file to
// the same memory image as it makes itself from the original with the EEPROM range cut out and
// the calculator's records laid in. Fixtures are made here, partly by srec_cat itself.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "firmware/patcher.h"
#include "hex_fixtures.h"

namespace {

using namespace ledcalc::firmware;
using namespace ledcalc::testing;
namespace fs = std::filesystem;

// Patches generated firmware files and has srec_cat judge the result. For each fixture, random
// flash contents from srec_cat are wrapped with EEPROM records in some layout, the text goes
// through patch, and srec_cat then prints two images: the patched file, and the original with the
// EEPROM range replaced by its own means. Both have to print the same. A second check works on the
// text itself and requires the lines before and after the EEPROM records to be unchanged. The test
// is skipped where srec_cat is not installed.
struct Output {
  int status = -1;
  std::string out;
};

// Captures standard output only; a command that wants its error output kept or dropped has to
// redirect it itself. The status stays -1 when the pipe cannot be opened or the command does not
// exit normally, for example when a signal ends it.
Output shell(const std::string& command) {
  Output o;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return o;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) o.out.append(buf, n);
  // pclose waits for the command and returns a wait status, not the exit code, hence the macros on
  // the next line.
  const int status = pclose(p);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

bool haveSrecCat() {
  return shell("command -v srec_cat >/dev/null 2>&1 && echo yes").out == "yes\n";
}

void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// Each piece keeps its line feed, and a carriage return before it, so comparing pieces also
// compares line ends. A last piece without a line feed is kept, and text ending in one adds no
// empty piece.
Lines splitLines(const std::string& s) {
  Lines l;
  std::size_t pos = 0;
  while (pos < s.size()) {
    const std::size_t nl = s.find('\n', pos);
    l.push_back(s.substr(pos, nl == std::string::npos ? std::string::npos : nl + 1 - pos));
    if (nl == std::string::npos) break;
    pos = nl + 1;
  }
  return l;
}

// Whether a line (with its end) is a data record with a byte in 0x4200..0x423F, read under the
// address base the records before it set.
struct Tracker {
  // Carried from call to call, so one Tracker must see every line of one file in order. Skipping
  // an address record would misplace the data after it.
  std::uint32_t base = 0;
  bool touches(const std::string& line) {
    std::string t = line;
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
    // The shortest record, with no data, is a colon and ten digits, 11 characters. Anything
    // shorter holds no complete record to parse.
    if (t.size() < 11 || t[0] != ':') return false;
    const auto byte = [&](int i) { return std::stoul(t.substr(1 + 2 * i, 2), nullptr, 16); };
    const unsigned count = byte(0), type = byte(3);
    const std::uint32_t offset = byte(1) << 8 | byte(2);
    // Bytes 4 and 5 are the first two data bytes. A segment base of 0400 gives 0x4000, so offset
    // 0x0200 after it means 0x4200.
    if (type == 2) base = (byte(4) << 8 | byte(5)) << 4;
    if (type == 4) base = (byte(4) << 8 | byte(5)) << 16;
    const std::uint32_t a = base + offset;
    // Two half-open ranges overlap when each starts before the other ends. Sixteen bytes at 0x41F8
    // end at 0x4208 and so touch the EEPROM; a record starting at 0x4240 does not.
    return type == 0 && count > 0 && a < kEepromEnd && a + count > kEepromBegin;
  }
};

struct Fixture {
  const char* name;
  std::function<Lines(const Lines& flash)> make;  // flash: srec_cat's records, no end record
  std::string eol = "\n";
};

void PrintTo(const Fixture& f, std::ostream* os) {
  *os << f.name;
}

// Two bytes at 0x400E, above the generated flash and below the EEPROM, which a patch has to leave
// alone.
const std::string kConfig = rec(":02400E00723F");

class Oracle : public ::testing::TestWithParam<Fixture> {
 protected:
  void SetUp() override {
    if (!haveSrecCat()) GTEST_SKIP() << "srec_cat not installed (Debian package srecord)";
    // mkdtemp overwrites the six X characters in place with a unique suffix, so it needs a
    // writable string that ends in them.
    std::string pattern = (fs::temp_directory_path() / "ledcalc-oracle-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    // TearDown also runs after a skipped or failed SetUp, when no directory was made and dir is
    // still empty.
    if (!dir.empty()) fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_P(Oracle, SrecCatReadsThePatchedFileAsTheOriginalWithTheNewEeprom) {
  // Fills 0x0000 to 0x07FF with random bytes, different on each run. That is why the comparison
  // below prints both files in full: a failing input could not be generated again.
  const Output flash =
      shell("srec_cat -generate 0x0000 0x0800 -random -o - -intel -output_block_size=16");
  ASSERT_EQ(flash.status, 0);
  Lines flashLines;
  for (std::string l : splitLines(flash.out)) {
    // Removes the line feed splitLines left on, because join adds the fixture's own line end
    // later. The end record is dropped as well: fixtures append more records and then their own
    // end, and a record after the first end would be refused.
    l.pop_back();
    if (l != kEnd) flashLines.push_back(l);
  }
  // With the base set to 0 here, offsets in the fixtures are absolute addresses until a fixture
  // sets another base.
  ASSERT_EQ(flashLines.front(), ":020000040000FA");
  const std::string original = join(GetParam().make(flashLines), GetParam().eol);

  const auto outcome = patch(original, defaultEeprom());
  ASSERT_TRUE(std::holds_alternative<Patched>(outcome)) << outcome.index();
  const std::string patched = std::get<Patched>(outcome).text;

  writeFile(dir / "firmware.hex", original);
  writeFile(dir / "eeprom.hex", join(concat({defaultEepromRecords(), {kEnd}})));
  writeFile(dir / "patched.hex", patched);
  // srec_cat's warnings (records out of address order) go to a file of their own.
  const std::string canonical = " -o - -intel -output_block_size=16 2>>warnings.txt";
  // The exclusion applies to firmware.hex alone and stops before 0x4240. It clears the old bytes
  // at 0x4200 to 0x423F so that eeprom.hex fills them without a conflict. Both commands use the
  // same output options, so the order and size of the records in the patched file do not affect
  // the comparison.
  const Output expected = shell(
      "cd " + dir.string() +
      " && srec_cat firmware.hex -intel -exclude 0x4200 0x4240 eeprom.hex -intel" + canonical);
  const Output got = shell("cd " + dir.string() + " && srec_cat patched.hex -intel" + canonical);
  ASSERT_EQ(expected.status, 0) << expected.out;
  ASSERT_EQ(got.status, 0) << got.out;
  EXPECT_EQ(got.out, expected.out) << "original:\n" << original << "patched:\n" << patched;

  // Every line outside the EEPROM records, with its line end, unchanged and in order: the same
  // lines before the first EEPROM record, the same after the last.
  const Lines in = splitLines(original), out = splitLines(patched);
  // One tracker for each file, since the address records in the two files may differ.
  Tracker tin, tout;
  std::vector<bool> inTouch, outTouch;
  for (const auto& l : in) inTouch.push_back(tin.touches(l));
  for (const auto& l : out) outTouch.push_back(tout.touches(l));
  std::size_t head = 0;
  while (head < in.size() && !inTouch[head]) ++head;
  // Counted from the end and limited to the lines head has not taken, so no line belongs to both
  // parts.
  std::size_t tail = 0;
  while (tail < in.size() - head && !inTouch[in.size() - 1 - tail]) ++tail;
  if (head == in.size()) {
    // No EEPROM records: the new ones go just before the end record.
    while (head > 0 && in[head - 1].substr(0, 11) != kEnd) --head;
    // The search stops one past the end record. This check keeps the step back from wrapping below
    // zero; after it, head points at the end record and tail covers it with whatever follows. The
    // match is case-sensitive, so a fixture without EEPROM records needs its end record in upper
    // case.
    ASSERT_GT(head, 0u);
    --head;
    tail = in.size() - head;
  }
  // Without this, out.size() - tail could wrap round and the loops would index outside the patched
  // lines.
  ASSERT_GE(out.size(), head + tail);
  for (std::size_t i = 0; i < head; ++i) EXPECT_EQ(out[i], in[i]) << "line " << i + 1;
  for (std::size_t i = 0; i < tail; ++i)
    EXPECT_EQ(out[out.size() - 1 - i], in[in.size() - 1 - i]) << "line from end " << i + 1;
  // Between them only EEPROM records, the pieces of split ones and address records.
  for (std::size_t i = head; i < out.size() - tail; ++i)
    EXPECT_TRUE(outTouch[i] || out[i].substr(7, 2) == "02" || out[i].substr(7, 2) == "04" ||
                out[i].substr(3, 2) == "41" || out[i].substr(3, 2) == "42")
        << out[i];
}

INSTANTIATE_TEST_SUITE_P(
    Firmware, Oracle,
    ::testing::Values(
        Fixture{"SixteenByteEepromAndDataBeyond",
                [](const Lines& flash) {
                  return concat({flash,
                                 {kConfig},
                                 eepromRecordsOf("A5"),
                                 {rec(":10424000" + times("5A", 16)), kEnd}});
                }},
        Fixture{"SixteenByteEepromCrLf",
                [](const Lines& flash) {
                  return concat({flash, {kConfig}, eepromRecordsOf("A5"), {kEnd}});
                },
                "\r\n"},
        Fixture{"EightByteEeprom",
                [](const Lines& flash) {
                  Lines l = concat({flash, {kConfig}});
                  for (int k = 0; k < 8; ++k) {
                    char a[5];
                    // Addresses run from 4200 to 4238 in steps of 8. Four digits and the
                    // terminating zero fill the five characters exactly.
                    std::snprintf(a, sizeof a, "%04X", 0x4200 + 8 * k);
                    l.push_back(rec(std::string(":08") + a + "00" + times("0C", 8)));
                  }
                  return concat({l, {rec(":08424000" + times("C0", 8)), kEnd}});
                }},
        Fixture{"NoEeprom",
                [](const Lines& flash) {
                  return concat({flash, {kConfig, kEnd}});
                }},
        Fixture{"RecordsAcrossBothEdges",
                [](const Lines& flash) {
                  // The records sit 8 bytes off the 16-byte grid. The first covers 0x41F8 to
                  // 0x4207 and the last 0x4238 to 0x4247, so half of each has to survive the
                  // patch.
                  return concat(
                      {flash,
                       {kConfig, rec(":1041F800" + times("11", 16)),
                        rec(":10420800" + times("12", 16)), rec(":10421800" + times("13", 16)),
                        rec(":10422800" + times("14", 16)), rec(":10423800" + times("15", 16)),
                        kEnd}});
                }},
        Fixture{"SegmentAddressRecords",
                [](const Lines& flash) {
                  // Segment base 0400 puts offsets 0x0200 to 0x023F on the EEPROM. The record at
                  // offset 0x000E after them still depends on that base, so the patched file has
                  // to have it in force again by then.
                  return concat(
                      {flash,
                       {rec(":020000020400"), rec(":10020000" + times("A5", 16)),
                        rec(":10021000" + times("A5", 16)), rec(":10022000" + times("A5", 16)),
                        rec(":10023000" + times("A5", 16)), rec(":02000E00723F"),
                        rec(":020000020000"), rec(":10100000" + times("77", 16)), kEnd}});
                }},
        Fixture{"LinearBaseAboveZeroAtTheEnd",
                [](const Lines& flash) {
                  // The file ends under base 0x10000 and has no EEPROM records. Those inserted
                  // before the end would land at 0x14200 unless the base is first set back to 0.
                  return concat(
                      {flash,
                       {kConfig, rec(":020000040001"), rec(":10000000" + times("99", 16)), kEnd}});
                }},
        Fixture{"LowerCaseCrLf",
                [](const Lines& flash) {
                  Lines l = concat({flash, {kConfig}, eepromRecordsOf("A5"), {kEnd}});
                  // Lowering the letters leaves the digit values, and so the checksums, as they
                  // were. The cast to unsigned char is needed because std::tolower is undefined
                  // for negative values other than EOF.
                  for (auto& s : l)
                    for (char& c : s)
                      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                  return l;
                },
                "\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
