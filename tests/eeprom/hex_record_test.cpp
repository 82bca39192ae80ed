/*
 * Feeds one shared hex16 text to four record classes and checks the record line each announces. A
 * test sets the digits and fires a start point; the record then pulls hex16 through the linked
 * source and fires its finished line into a recorder that writes to the harness log. The harness
 * makes its links first and goes live last, and the log has to be cleared before a run whose
 * entries are to be compared.
 */
#include "eeprom/hex_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scheme_harness.h"

namespace ledcalc::eeprom {
namespace {

using testing::Harness;

// All four record classes read the same hex16, each announcing to its own recorder.
class RecordHarness : public Harness {
 public:
  Value hex16;
  VarPoint hex16Var = source("hex16", &hex16);
  WorkPoint out4200 = recorder("4200"), out4210 = recorder("4210"), out4220 = recorder("4220"),
            out4230 = recorder("4230");
  EventPoint start4200, start4210, start4220, start4230;
  HexRecord4200 record4200{*this};
  HexRecord4210 record4210{*this};
  HexRecord4220 record4220{*this};
  HexRecord4230 record4230{*this};

  RecordHarness() {
    link(start4200, record4200.doRecord);
    link(start4210, record4210.doRecord);
    link(start4220, record4220.doRecord);
    link(start4230, record4230.doRecord);
    link(record4200.onRecord, out4200);
    link(record4210.onRecord, out4210);
    link(record4220.onRecord, out4220);
    link(record4230.onRecord, out4230);
    // The four addresses have different pointer types, so a bare braced list would not deduce one
    // element type. Naming HexRecordLine* converts them to the shared base, whose hex16 point is
    // what gets linked.
    for (HexRecordLine* r :
         std::initializer_list<HexRecordLine*>{&record4200, &record4210, &record4220, &record4230})
      link(r->hex16, hex16Var);
    goLive();
  }
  // Runs every class once and keeps only what they announced.
  std::vector<std::string> runAll(const std::string& digits) {
    hex16 = Value::text(digits);
    log.clear();
    // The firing order fixes the order of the result: index 0 is the 4200 line and index 3 the
    // 4230 line.
    for (const EventPoint* e : {&start4200, &start4210, &start4220, &start4230}) e->fire(Value());
    return events();
  }
};

// The pair 64 becomes 6400 and C8 becomes C800, so sixteen digits give 32 characters behind the
// nine-character prefix.
TEST(HexRecordLine, EachClassPutsItsPrefixBeforeTheBytesAndPadBytes) {
  RecordHarness h;
  const std::vector<std::string> expected = {
      "4200 text ':10420000000064000000C80001002C0001009000'",
      "4210 text ':10421000000064000000C80001002C0001009000'",
      "4220 text ':10422000000064000000C80001002C0001009000'",
      "4230 text ':10423000000064000000C80001002C0001009000'",
  };
  EXPECT_EQ(h.runAll("006400C8012C0190"), expected);
}

TEST(HexRecordLine, CopiesPairsVerbatimAndCutsByPosition) {
  struct Row {
    const char* name;
    const char* hex16;
    const char* record;
  };
  // Each record reads as prefix, then every pair followed by its 00 pad byte.
  constexpr Row rows[] = {
      {"lower-case digits reach the record", "00ab00cd12ef3456",
       ":10420000"
       "0000"
       "ab00"
       "0000"
       "cd00"
       "1200"
       "ef00"
       "3400"
       "5600"},
      {"characters after the sixteenth ignored", "0102030405060708FFFF",
       ":10420000"
       "0100"
       "0200"
       "0300"
       "0400"
       "0500"
       "0600"
       "0700"
       "0800"},
      {"twelve digits: empty pairs still get their pad", "006400C8012C",
       ":10420000"
       "0000"
       "6400"
       "0000"
       "C800"
       "0100"
       "2C00"
       "00"
       "00"},
      {"odd length: the last pair has one digit", "123",
       ":10420000"
       "1200"
       "300"
       "00"
       "00"
       "00"
       "00"
       "00"
       "00"},
      {"non-hex content is not checked", "ZZ",
       ":10420000"
       "ZZ00"
       "00"
       "00"
       "00"
       "00"
       "00"
       "00"
       "00"},
  };
  RecordHarness h;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<std::string> fired = h.runAll(r.hex16);
    // Stops the test before fired[0] is read. Even a text as short as "ZZ" must make all four
    // classes announce.
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_EQ(fired[0], std::string("4200 text '") + r.record + "'");
  }
}

// Compares the whole log instead of the announcements, so the pulls show. Eight pulls for eight
// pairs mean that the text is read anew for each pair.
TEST(HexRecordLine, PullsHex16OnceForEachPair) {
  RecordHarness h;
  h.hex16 = Value::text("006400C8012C0190");
  h.log.clear();
  h.start4230.fire(Value());
  std::vector<std::string> expected(8, "pull hex16");
  expected.push_back("4230 text ':10423000000064000000C80001002C0001009000'");
  EXPECT_EQ(h.log, expected);
}

// Empty text is the one input here that yields no record at all; a single digit would already give
// a padded one.
TEST(HexRecordLine, EmptyHex16AnnouncesNothing) {
  RecordHarness h;
  EXPECT_TRUE(h.runAll("").empty());
}

}  // namespace
}  // namespace ledcalc::eeprom
