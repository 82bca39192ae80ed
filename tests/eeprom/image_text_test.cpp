// The EEPROM byte string and the dump line: the two texts joined from the code fields and the
// two setting bytes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "eeprom/dump_line.h"
#include "eeprom/eeprom_string.h"
#include "support/stage_harness.h"

namespace ledcalc::eeprom {
namespace {

// Each code has four digits, so the twelve fill the first 48 characters of the image. In decimal
// they run from 100 (0064) to 1500 (05DC).
constexpr std::array<const char*, 12> kWorkedCodes = {
    "0064", "00C8", "012C", "0190", "01F4", "0258", "02BC", "0320", "0384", "044C", "0514", "05DC"};

// ---- EEPROM byte string -----------------------------------------------------------------------

const testing::StageLinks<EepromByteString> kStringLinks{
    .starts = {{"doBuildHex", &EepromByteString::doBuildHex}},
    .events = {{"onHexBuilt", &EepromByteString::onHexBuilt}},
    .wireInputs = {{"wire", &EepromByteString::imageWires, 14}},
    .outputs = {{"eepromHex", &EepromByteString::eepromHex}},
};

// Wires 0 to 11 carry the codes, 12 and 13 the two setting bytes. The reference members below are
// bound before the constructor body runs, so the body can already fill the wires through them.
struct StringHarness : testing::StageHarness<EepromByteString> {
  StringHarness() : StageHarness(kStringLinks) {
    for (std::size_t i = 0; i < 12; ++i) wires[i] = Value::text(kWorkedCodes[i]);
    wires[12] = Value::text("01");
    wires[13] = Value::text("2A");
  }
  // The qualified call is needed because this member has the same name as the base function and
  // hides it.
  std::vector<Value>& wires = StageHarness::wires("wire");
  DataPoint& eepromHex = output("eepromHex");
  std::string run() {
    fire();
    return eepromHex.pull().toText();
  }
};

// 48 code digits, eight fixed zeros, 01, 2A and FFFF add up to 64 characters. run() has already
// pulled eepromHex when the log is compared, so the equality also shows that reading the result
// pulls no wire again.
TEST(EepromByteString, WorkedExampleJoinsPullingEachWireOnceInOrder) {
  StringHarness h;
  const std::string hex = "006400C8012C019001F4025802BC03200384044C051405DC00000000012AFFFF";
  EXPECT_EQ(h.run(), hex);
  std::vector<std::string> expected;
  for (int i = 0; i < 14; ++i) expected.push_back("pull wire " + std::to_string(i));
  expected.push_back("onHexBuilt text '" + hex + "'");
  EXPECT_EQ(h.log, expected);
}

// Nothing is padded or cut to a width: an empty code shortens the text to 60 characters and a
// five-digit one lengthens it to 65, which moves all that follows.
TEST(EepromByteString, JoinsTheTextsAsTheyCome) {
  struct Row {
    const char* name;
    int wire;
    const char* text;
    const char* hex;
  };
  constexpr Row rows[] = {
      {"empty first code moves every byte forward", 0, "",
       "00C8012C019001F4025802BC03200384044C051405DC00000000012AFFFF"},
      {"empty peak time byte", 13, "",
       "006400C8012C019001F4025802BC03200384044C051405DC0000000001FFFF"},
      {"five-digit code lengthens the text", 11, "10000",
       "006400C8012C019001F4025802BC03200384044C0514"
       "10000"
       "00000000012AFFFF"},
      {"lower case passes", 12, "ab",
       "006400C8012C019001F4025802BC03200384044C051405DC00000000ab2AFFFF"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A new harness for each row, because a row overwrites one wire and the next row needs the
    // worked values back.
    StringHarness h;
    h.wires[static_cast<std::size_t>(r.wire)] = Value::text(r.text);
    EXPECT_EQ(h.run(), r.hex);
  }
}

// What remains is the eight zeros between the codes and the setting bytes, and the closing FFFF.
TEST(EepromByteString, AllWiresEmptyLeaveTheFixedBytes) {
  StringHarness h;
  h.wires.assign(14, Value());
  EXPECT_EQ(h.run(), "00000000FFFF");
}

// eepromHex answers with the text stored by the last run. Changing wire 0 without firing
// doBuildHex leaves it as it was.
TEST(EepromByteString, EmptyBeforeTheFirstRunAndKeptAfter) {
  StringHarness h;
  EXPECT_EQ(h.eepromHex.pull(), Value::text(""));
  const std::string first = h.run();
  h.wires[0] = Value::text("03FF");
  EXPECT_EQ(h.eepromHex.pull(), Value::text(first));
}

// ---- EEPROM dump line -------------------------------------------------------------------------

const testing::StageLinks<DumpLine> kDumpLinks{
    .starts = {{"doDump", &DumpLine::doDump}},
    .events = {{"onDumpLine", &DumpLine::onDumpLine}},
    .inputs = {{"filter", &DumpLine::filterByte}, {"peak", &DumpLine::peakTimeByte}},
    .wireInputs = {{"code", &DumpLine::codeWires, 12}},
    .outputs = {{"dumpLine", &DumpLine::dumpLine}},
    .wireOutputs = {{"imageWires", &DumpLine::imageWires}},
};

// Same worked values as the byte string above, but the two setting bytes come in through their own
// inputs and only the codes through wires.
struct DumpHarness : testing::StageHarness<DumpLine> {
  DumpHarness() : StageHarness(kDumpLinks) {
    for (std::size_t i = 0; i < 12; ++i) codes[i] = Value::text(kWorkedCodes[i]);
    filter = Value::text("01");
    peak = Value::text("2A");
  }
  std::vector<Value>& codes = wires("code");
  Value& filter = in("filter");
  Value& peak = in("peak");
  DataPoint& dumpLine = output("dumpLine");
  WireDataPoint& imageWires = wireOutput("imageWires");
  std::string run() {
    fire();
    return dumpLine.pull().toText();
  }
};

TEST(DumpLine, WorkedExamplePullsEachSourceOnceInLineOrder) {
  DumpHarness h;
  const std::string line =
      "0064  00C8  012C  0190  01F4  0258  02BC  0320  0384  044C  0514  05DC  00  00  00  00  01  "
      "2A";
  // Guards the expected literal itself: 18 fields hold 12 * 4 + 6 * 2 = 60 characters, and 17
  // separators of two blanks add 34.
  ASSERT_EQ(line.size(), 94u);
  EXPECT_EQ(h.run(), line);
  std::vector<std::string> expected;
  for (int i = 0; i < 12; ++i) expected.push_back("pull code " + std::to_string(i));
  expected.insert(expected.end(), {"pull filter", "pull peak", "onDumpLine text '" + line + "'"});
  EXPECT_EQ(h.log, expected);
}

// An empty field keeps the separators on both sides, so a gap of four blanks marks its place, as
// between 01F4 and 02BC in the second row.
TEST(DumpLine, EmptySourcesKeepTheBlanksAroundThem) {
  struct Row {
    const char* name;
    int code;  // index of the code emptied, or -1
    bool emptyBytes;
    const char* line;
  };
  constexpr Row rows[] = {
      {"first code empty", 0, false,
       "  00C8  012C  0190  01F4  0258  02BC  0320  0384  044C  0514  05DC  00  00  00  00  01  "
       "2A"},
      {"middle code empty", 5, false,
       "0064  00C8  012C  0190  01F4    02BC  0320  0384  044C  0514  05DC  00  00  00  00  01  "
       "2A"},
      {"both bytes empty", -1, true,
       "0064  00C8  012C  0190  01F4  0258  02BC  0320  0384  044C  0514  05DC  00  00  00  00   "
       " "},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    DumpHarness h;
    if (r.code >= 0) h.codes[static_cast<std::size_t>(r.code)] = Value();
    if (r.emptyBytes) h.filter = h.peak = Value::text("");
    EXPECT_EQ(h.run(), r.line);
  }
}

TEST(DumpLine, AllSourcesEmptyGiveOnlyTheSeparators) {
  DumpHarness h;
  h.codes.assign(12, Value());
  h.filter = h.peak = Value();
  // Eleven separators between twelve empty codes make the 22 blanks. The four fixed 00 fields
  // follow, then two more separators around the empty setting bytes.
  EXPECT_EQ(h.run(), std::string(22, ' ') + "  00  00  00  00    ");
}

// The unset value is an empty text, not none, so a reader gets text from the start.
TEST(DumpLine, DumpLineIsEmptyBeforeTheFirstRun) {
  DumpHarness h;
  EXPECT_EQ(h.dumpLine.pull(), Value::text(""));
}

// Wires 0 to 11 lead to the codes, 12 to the filter byte and 13 to the peak byte, the order that
// the byte string expects on its own fourteen wires. Each pull goes straight to one source.
TEST(DumpLine, ImageWiresReadTheSourcesAnewWithoutADump) {
  DumpHarness h;
  struct Row {
    int wire;
    const char* logged;
  };
  constexpr Row rows[] = {
      {0, "pull code 0"}, {11, "pull code 11"}, {12, "pull filter"}, {13, "pull peak"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.wire);
    h.log.clear();
    EXPECT_EQ(h.imageWires.pull(r.wire).toText().size(), r.wire < 12 ? 4u : 2u);
    EXPECT_EQ(h.log, std::vector<std::string>{r.logged});
  }
  // No doDump has run, yet the new values are seen at once: the wires hold no copy.
  h.codes[3] = Value::text("03FF");
  h.peak = Value::text("53");
  EXPECT_EQ(h.imageWires.pull(3), Value::text("03FF"));
  EXPECT_EQ(h.imageWires.pull(13), Value::text("53"));
  h.log.clear();
  // 14 is the first number past the last wire. It yields none and pulls no source.
  EXPECT_TRUE(h.imageWires.pull(14).isNone());
  EXPECT_TRUE(h.log.empty());
}

}  // namespace
}  // namespace ledcalc::eeprom
