/*
 * Appends a two-digit checksum to a record text, then keeps the line and announces it. doChecksum
 * pulls recordText and sums twenty digit pairs after the colon through a chain of links, while
 * doStore takes an arriving line as it is; both end in the same stored recordLine and the same
 * onRecordLine event. The harness links both starts, so each test can tell the stored line from
 * the announced one.
 */
#include "eeprom/record_checksum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scheme_harness.h"

namespace ledcalc::eeprom {
namespace {

using testing::Harness;

// 32 digits stand for the sixteen bytes behind the eight digits of a record's prefix.
const std::string kZeros32(32, '0');

class ChecksumHarness : public Harness {
 public:
  Value text;
  VarPoint textVar = source("recordText", &text);
  WorkPoint lineOut = recorder("onRecordLine");
  EventPoint checksumStart, storeStart;
  DataPoint line;
  RecordChecksum checksum{*this};

  ChecksumHarness() {
    link(checksumStart, checksum.doChecksum);
    link(storeStart, checksum.doStore);
    link(checksum.onRecordLine, lineOut);
    link(checksum.recordText, textVar);
    link(line, checksum.recordLine);
    goLive();
  }
  // The lines onRecordLine announced during one doChecksum.
  std::vector<std::string> run(const std::string& t) {
    text = Value::text(t);
    log.clear();
    checksumStart.fire(Value());
    std::vector<std::string> fired;
    for (const auto& l : log) {
      // rfind with position 0 can match only at the start, so this is a prefix test. It drops the
      // pull entries that the run also logs.
      if (l.rfind("onRecordLine", 0) == 0) fired.push_back(l);
    }
    return fired;
  }
};

std::string announced(const std::string& line) {
  return "onRecordLine text '" + line + "'";
}

// The checksum is 0x100 minus the low byte of the sum, again cut to one byte. Twenty FF bytes sum
// to 5100 = 0x13EC, so EC gives 14; sums 0 and 256 both give 00.
TEST(RecordChecksum, AppendsTheTwosComplementOfTheByteSum) {
  struct Row {
    const char* name;
    std::string text;
    const char* checksum;
  };
  const Row rows[] = {
      {"first data record of the worked example", ":10420000000064000000C80001002C0001009000",
       "C4"},
      {"sum 0", ":" + std::string(40, '0'), "00"},
      {"sum 256", ":FF01" + std::string(36, '0'), "00"},
      {"sum 1", ":01" + std::string(38, '0'), "FF"},
      {"count, address and type count like data", ":10420000" + kZeros32, "AE"},
      {"sum of twenty FF bytes", ":" + std::string(40, 'F'), "14"},
      {"lower-case digits pass unchanged", ":10420000ff" + std::string(30, '0'), "AF"},
      {"short text: missing pairs count 0", ":1042", "AE"},
      {"text ending inside a pair", ":1", "FF"},
      {"characters after 41 stay but are not summed", ":10420000" + kZeros32 + "77", "AE"},
      {"non-hex second digit adds the first digit", ":5G" + std::string(38, '0'), "FB"},
  };
  ChecksumHarness h;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string line = r.text + r.checksum;
    EXPECT_EQ(h.run(r.text), std::vector<std::string>{announced(line)});
    EXPECT_EQ(h.line.pull(), Value::text(line));
  }
}

// An empty text leaves the stored line alone, so after an earlier run the old line is still
// readable although nothing was announced.
TEST(RecordChecksum, EmptyRecordTextStoresAndAnnouncesNothing) {
  ChecksumHarness h;
  EXPECT_TRUE(h.run("").empty());
  EXPECT_TRUE(h.line.pull().isNone());

  h.run(":1042");
  EXPECT_TRUE(h.run("").empty());
  EXPECT_EQ(h.line.pull(), Value::text(":1042AE"));
}

// The first run ends with a sum of 5100. Anything left over from it would change the C4 of the
// next two runs.
TEST(RecordChecksum, EveryRunStartsFromPositionTwoAndSumZero) {
  ChecksumHarness h;
  const std::string record = ":10420000000064000000C80001002C0001009000";
  h.run(":" + std::string(40, 'F'));
  EXPECT_EQ(h.run(record), std::vector<std::string>{announced(record + "C4")});
  EXPECT_EQ(h.run(record), std::vector<std::string>{announced(record + "C4")});
}

// The chain is twenty real links: each hands its running sum and the next position on.
TEST(RecordChecksum, EachLinkKeepsItsRunningSumAndNextPosition) {
  ChecksumHarness h;
  std::string record = ":";
  // Byte k has the value k, so each link's sum is different and a skipped or repeated pair shows.
  for (int k = 1; k <= RecordChecksum::kLinks; ++k) record += rules::intToHex(k, 2);
  h.run(record);
  for (int k = 1; k <= RecordChecksum::kLinks; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(h.checksum.byteLink(k).sum, Value::integer(k * (k + 1) / 2));
    // Positions count from 1 with the colon first: link 1 reads at 2 and hands on 4, link 20 hands
    // on 42.
    EXPECT_EQ(h.checksum.byteLink(k).nextPosition, Value::integer(2 * k + 2));
  }
  // 210 = 0xD2; 0x100 - 0xD2 = 0x2E.
  EXPECT_EQ(h.line.pull(), Value::text(record + "2E"));
}

// The source holds a usable text, so a read would add a pull entry to the log. The single
// announcement shows that none happened, and even none replaces the stored line.
TEST(RecordChecksum, StoreKeepsTheArrivingValueUnchangedWithoutReadingTheText) {
  struct Row {
    const char* name;
    Value arriving;
  };
  const Row rows[] = {
      {"end-of-file record", Value::text(":00000001FF")},
      {"header text", Value::text("header")},
      {"record without checksum", Value::text(":1042")},
      {"none", Value()},
  };
  ChecksumHarness h;
  h.text = Value::text(":10420000");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    h.log.clear();
    h.storeStart.fire(r.arriving);
    EXPECT_EQ(h.log, std::vector<std::string>{"onRecordLine " + testing::show(r.arriving)});
    EXPECT_EQ(h.line.pull(), r.arriving);
  }
}

}  // namespace
}  // namespace ledcalc::eeprom
