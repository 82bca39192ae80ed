/*
 * Turns a 64-digit image text into a list of lines: a header, up to four checksummed records and
 * an end record. A run first fires onClear, then announces one line index after another, and at
 * each index the list pulls the text that hexLine holds at that moment. The harness puts logging
 * points between the stage and the list, so the tests can check both the final lines and the order
 * of events. The index and the readable line must therefore stay in step.
 */
#include "eeprom/hex_text.h"
#include "eeprom/generated_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/cp1251.h"
#include "elements/elements.h"
#include "support/stage_harness.h"

namespace ledcalc::eeprom {
namespace {

using testing::show;

// One row for each record: sixteen digits are eight pairs, and four rows make the 64 digits that
// the records consume.
const std::string kWorkedHex =
    "006400C8012C0190"
    "01F4025802BC0320"
    "0384044C051405DC"
    "00000000012AFFFF";

// The last two digits of a record are its checksum. For the first record the bytes sum to 0x23C,
// whose low byte is 0x3C, and 0x100 - 0x3C = 0xC4.
const std::vector<std::string> kWorkedLines = {
    cp1251("Замените эти строки в файле прошивки Kestrano"),
    ":10420000000064000000C80001002C0001009000C4",
    ":104210000100F400020058000200BC00030020006E",
    ":104220000300840004004C00050014000500DC00BD",
    ":10423000000000000000000001002A00FF00FF0055",
    ":00000001FF",
};

// The strings are the keys that in() and output() look up in the harness below, so a key renamed
// here must be renamed there too.
const testing::StageLinks<HexTextAssembly> kLinks{
    .starts = {{"doHex", &HexTextAssembly::doHex}},
    .inputs = {{"eepromHex", &HexTextAssembly::eepromHex}},
    .outputs = {{"hexLine", &HexTextAssembly::hexLine}},
};

// hexLines wired as the main window wires it, with every clear and insert logged on the way.
struct TextHarness : testing::StageHarness<HexTextAssembly> {
  StringListElement hexLines{rt};
  DataPoint& hexLine = output("hexLine");
  WorkPoint clearLogged{[this](Value& v) {
    log.push_back("clear " + show(v));
    hexLines.clear.fn(v);
  }};
  // Pulls hexLine for the log before passing the index on. The list then pulls the same point
  // itself through lineText, so both see the line that belongs to this index.
  WorkPoint insertLogged{[this](Value& v) {
    log.push_back("index " + show(v) + " line " + show(hexLine.pull()));
    hexLines.insert.fn(v);
  }};

  TextHarness() : StageHarness(kLinks) {
    link(stage.onClear, clearLogged);
    link(stage.onLineIndex, insertLogged);
    link(hexLines.lineText, stage.hexLine);
  }
  // The arriving value goes in with the start event and comes out at onClear, which is how a test
  // can tell that it was passed through.
  const std::vector<Text>& run(const std::string& hex, Value arriving = Value()) {
    in("eepromHex") = Value::text(hex);
    fire(std::move(arriving));
    return hexLines.lines();
  }
};

TEST(HexTextAssembly, WorkedExampleGivesTheSixLines) {
  TextHarness h;
  EXPECT_EQ(h.run(kWorkedHex), kWorkedLines);
}

// The clear must come before index 0, and each index must fire while its own line is readable.
// Announcing all the indices after building all the lines would log the end record six times.
TEST(HexTextAssembly, ClearsThenAnnouncesEachLineWhileItIsReadable) {
  TextHarness h;
  h.run(kWorkedHex, Value::text("go"));
  std::vector<std::string> expected = {"clear text 'go'"};
  for (std::size_t i = 0; i < kWorkedLines.size(); ++i) {
    expected.push_back("index int " + std::to_string(i) + " line text '" + kWorkedLines[i] + "'");
  }
  EXPECT_EQ(h.events(), expected);
}

// The last line of a run stays in hexLine, so a pull afterwards gives the end record and not none.
TEST(HexTextAssembly, HexLineIsNoneBeforeTheFirstRunAndKeepsTheEndRecordAfter) {
  TextHarness h;
  EXPECT_TRUE(h.hexLine.pull().isNone());
  h.run(kWorkedHex);
  EXPECT_EQ(h.hexLine.pull(), Value::text(":00000001FF"));
}

// The first run leaves six other lines behind. Without the clear, the new indices 0 to 5 would put
// the new lines ahead of the old ones and the list would grow to twelve.
TEST(HexTextAssembly, SecondRunRefillsTheClearedList) {
  TextHarness h;
  h.run(std::string(64, 'F'));
  EXPECT_EQ(h.run(kWorkedHex), kWorkedLines);
  EXPECT_EQ(h.run(kWorkedHex), kWorkedLines);
}

// A record with no digits ends the list, and the end record appears only after a fourth record.
// That is why 48 digits give no end record while a single 49th digit is enough for one.
TEST(HexTextAssembly, ShortOrLongImageTextsEndTheListEarlyOrAreCut) {
  const std::string header = kWorkedLines[0];
  struct Row {
    const char* name;
    std::string hex;
    std::vector<std::string> lines;
  };
  const Row rows[] = {
      {"empty: only the header", "", {header}},
      {"sixteen digits: record 1 only", kWorkedHex.substr(0, 16), {header, kWorkedLines[1]}},
      {"48 digits: no record 4 and no end record",
       kWorkedHex.substr(0, 48),
       {header, kWorkedLines[1], kWorkedLines[2], kWorkedLines[3]}},
      // Record 3 sums 0x10 + 0x42 + 0x20 + 0x03 + 0x84 = 0xF9; record 4 sums 0x10 + 0x42 + 0x30.
      {"36 digits: record 3 short",
       kWorkedHex.substr(0, 36),
       {header, kWorkedLines[1], kWorkedLines[2],
        ":10422000"
        "0300"
        "8400"
        "00"
        "00"
        "00"
        "00"
        "00"
        "00"
        "07"}},
      {"49 digits: record 4 carries one digit",
       kWorkedHex.substr(0, 49),
       {header, kWorkedLines[1], kWorkedLines[2], kWorkedLines[3],
        ":10423000"
        "000"
        "00"
        "00"
        "00"
        "00"
        "00"
        "00"
        "00"
        "7E",
        ":00000001FF"}},
      {"digits after the 64th never reach a record", kWorkedHex + "ABCD", kWorkedLines},
  };
  TextHarness h;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(h.run(r.hex), r.lines);
  }
}

// Each record copies its pairs verbatim behind the prefix, each followed by a 00 pad byte, and
// its checksum sums the twenty pairs after the colon, each read as hex up to its first other
// character.
TEST(HexTextAssembly, RecordsCopyTheirPairsAndSumTheBytesTheyCarry) {
  const std::string header = kWorkedLines[0];
  struct Row {
    const char* name;
    std::string hex;
    std::string record1;
  };
  // In the row "123" the lone 3 and its pad form 300, so the checksum reads 12, 00, 30, 00 and on.
  // 0x10 + 0x42 + 0x12 + 0x30 = 0x94, and 0x100 - 0x94 = 0x6C.
  const Row rows[] = {
      {"lower-case digits pass unchanged and sum as upper-case", "00ab00cd12ef3456",
       ":104200000000ab000000cd001200ef0034005600AB"},
      {"sum past 255 keeps its low byte", std::string(16, 'F'),
       ":10420000FF00FF00FF00FF00FF00FF00FF00FF00B6"},
      {"non-hex second digit: the first digit alone counts", "5G" + std::string(14, '0'),
       ":104200005G000000000000000000000000000000A9"},
      {"non-hex first digit: the pair counts 0", "G5" + std::string(14, '0'),
       ":10420000G5000000000000000000000000000000AE"},
      {"non-hex content is not checked", "ZZ", ":10420000ZZ0000000000000000AE"},
      {"twelve digits: empty pairs still get their pad", "006400C8012C",
       ":10420000000064000000C80001002C00000055"},
      // The one-digit pair shifts the pairs the checksum reads behind it.
      {"odd length: the last pair has one digit", "123", ":1042000012003000000000000006C"},
  };
  TextHarness h;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // No text here is longer than sixteen digits, so the second record gets nothing and the list
    // stops after the first.
    EXPECT_EQ(h.run(r.hex), (std::vector<std::string>{header, r.record1}));
  }
}

TEST(HexTextAssembly, FileBytesAreTheLinesEachEndedByCrLf) {
  TextHarness h;
  const std::string bytes = StringListElement::fileBytes(h.run(kWorkedHex));
  EXPECT_EQ(bytes.substr(0, 8), "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5");  // Замените
  EXPECT_EQ(bytes.substr(bytes.size() - 13), ":00000001FF\r\n");
  // The header has 45 characters of one byte each, a record is 9 + 32 + 2 = 43, the end record is
  // 11, and six lines add two bytes each: 240 in all.
  EXPECT_EQ(bytes.size(), 45u + 4 * 43u + 11u + 6 * 2u);
}

}  // namespace
}  // namespace ledcalc::eeprom
