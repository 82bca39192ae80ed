// The EEPROM chain as the main window wires it: dump line, byte string and HEX text assembly
// filling hexLines; the four data records are checked against GNU objcopy's Intel HEX output.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stdlib.h>

#include "eeprom/dump_line.h"
#include "eeprom/eeprom_string.h"
#include "eeprom/hex_text.h"
#include "elements/elements.h"
#include "support/scheme_harness.h"

namespace ledcalc::eeprom {
namespace {

using testing::Harness;

// Inputs as plain numbers, so the expected bytes can be worked out without the hex formatting that
// the chain receives.
struct Config {
  const char* name;
  std::array<int, 12> codes;
  int filter;
  int peak;
};

// Control runs forward and data is pulled back: the changed field starts the dump, which pulls
// codes, filter and peak. Its event starts the byte string, which pulls the dump's image wires,
// and that starts the HEX text, which pulls the built string. The HEX text then clears the list
// and sends line indices, and the list pulls the text of each line as it inserts it.
class ChainHarness : public Harness {
 public:
  std::array<Value, 12> codes;
  Value filter, peak;
  WireVarPoint codesVar = wireSource("code", &codes);
  VarPoint filterVar = source("filter", &filter);
  VarPoint peakVar = source("peak", &peak);
  EventPoint codeField12Changed;
  DataPoint dumpLineText;
  StringListElement hexLines{rt};
  DumpLine dump{*this};
  EepromByteString byteString{*this};
  HexTextAssembly hexText{*this};

  ChainHarness() {
    link(codeField12Changed, dump.doDump);
    link(dump.codeWires, codesVar);
    link(dump.filterByte, filterVar);
    link(dump.peakTimeByte, peakVar);
    link(dumpLineText, dump.dumpLine);
    link(dump.onDumpLine, byteString.doBuildHex);
    link(byteString.imageWires, dump.imageWires);
    link(byteString.onHexBuilt, hexText.doHex);
    link(hexText.eepromHex, byteString.eepromHex);
    link(hexText.onClear, hexLines.clear);
    link(hexText.onLineIndex, hexLines.insert);
    link(hexLines.lineText, hexText.hexLine);
    goLive();
  }
  // All inputs must be set before the event, because the chain pulls them while it fires. Codes
  // are four hex digits wide and the other two values two, as the dump line shows them.
  void run(const Config& c) {
    for (std::size_t i = 0; i < 12; ++i) codes[i] = Value::text(rules::intToHex(c.codes[i], 4));
    filter = Value::text(rules::intToHex(c.filter, 2));
    peak = Value::text(rules::intToHex(c.peak, 2));
    codeField12Changed.fire(Value::text(codes[11].toText()));
  }
};

// The 32 EEPROM bytes laid out from the inputs directly.
std::array<int, 32> eepromBytes(const Config& c) {
  std::array<int, 32> b{};
  for (std::size_t i = 0; i < 12; ++i) {
    // High byte first: 0x012C gives 01 and then 2C. Bytes 24 to 27 are not assigned and stay 0.
    b[2 * i] = c.codes[i] >> 8;
    b[2 * i + 1] = c.codes[i] & 0xFF;
  }
  b[28] = c.filter;
  b[29] = c.peak;
  b[30] = b[31] = 0xFF;
  return b;
}

// The worked example goes up to 0x5DC, beyond the 0x3FF of the full-scale row, so the chain must
// pass such codes on unchanged.
const Config kConfigs[] = {
    {"worked example",
     {0x64, 0xC8, 0x12C, 0x190, 0x1F4, 0x258, 0x2BC, 0x320, 0x384, 0x44C, 0x514, 0x5DC},
     0x01,
     0x2A},
    {"all codes zero", {}, 0x20, 0xFF},
    {"all codes full scale",
     {0x3FF, 0x3FF, 0x3FF, 0x3FF, 0x3FF, 0x3FF, 0x3FF, 0x3FF, 0x3FF, 0x3FF, 0x3FF, 0x3FF},
     0x80,
     0x00},
    {"rising codes",
     {0x66, 0xCC, 0x133, 0x199, 0x200, 0x266, 0x2CC, 0x333, 0x399, 0x3D0, 0x3E8, 0x3FF},
     0x04,
     0x53},
};

TEST(EepromChain, DumpLineAndHexLinesAgreeWithTheInputs) {
  ChainHarness h;
  h.run(kConfigs[0]);
  // The line ends with bytes 24 to 29; the two closing FF bytes appear only in the HEX records.
  EXPECT_EQ(h.dumpLineText.pull(),
            Value::text("0064  00C8  012C  0190  01F4  0258  02BC  0320  0384  044C  0514  05DC"
                        "  00  00  00  00  01  2A"));
  // Each EEPROM byte is followed by a 00, so 32 bytes fill four records of 16. The last two digits
  // bring the sum of a record's bytes to 0 modulo 256: the first record adds up to 0x23C, and 0x3C
  // + 0xC4 = 0x100.
  const std::vector<Text> expected = {
      HexTextAssembly::headerText(),
      ":10420000000064000000C80001002C0001009000C4",
      ":104210000100F400020058000200BC00030020006E",
      ":104220000300840004004C00050014000500DC00BD",
      ":10423000000000000000000001002A00FF00FF0055",
      ":00000001FF",
  };
  EXPECT_EQ(h.hexLines.lines(), expected);
  // A second run clears the list before refilling it.
  h.run(kConfigs[0]);
  EXPECT_EQ(h.hexLines.lines(), expected);
}

std::string upper(std::string s) {
  // The cast to unsigned char is required because toupper is undefined for negative values other
  // than EOF.
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

TEST(EepromChain, DataRecordsMatchObjcopyForTheSameWordImage) {
  if (std::system("command -v objcopy >/dev/null 2>&1") != 0) GTEST_SKIP() << "no objcopy";
  // mkdtemp replaces the six X characters in this very string, so the path must be taken from it
  // after the call.
  std::string dirName = (std::filesystem::temp_directory_path() / "ledcalc_eeprom_XXXXXX").string();
  ASSERT_NE(mkdtemp(dirName.data()), nullptr);
  const std::filesystem::path dir = dirName;
  // Removes the directory in its destructor, so it also goes when an ASSERT leaves the test early.
  struct RemoveDir {
    std::filesystem::path path;
    ~RemoveDir() { std::filesystem::remove_all(path); }
  } removeDir{dir};
  const auto bin = dir / "image.bin";
  const auto hex = dir / "image.hex";

  for (const Config& c : kConfigs) {
    SCOPED_TRACE(c.name);
    {
      // The inner block closes the stream, so the whole image is on disk before objcopy opens it.
      std::ofstream out(bin, std::ios::binary | std::ios::trunc);
      for (int byte : eepromBytes(c)) {
        out.put(static_cast<char>(byte));
        out.put('\0');
      }
    }
    // A raw binary has no addresses of its own, so the option moves its start from 0 to 0x4200.
    const std::string cmd = "objcopy -I binary -O ihex --change-addresses 0x4200 '" + bin.string() +
                            "' '" + hex.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    std::vector<std::string> records;
    std::ifstream in(hex);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // The record type stands at index 7, after the colon, two count digits and four address
      // digits. Keeping only type 00 drops the end record and other records without data.
      if (line.size() >= 9 && line.substr(7, 2) == "00") records.push_back(upper(line));
    }
    ASSERT_EQ(records.size(), 4u);
    const char* const addresses[] = {"4200", "4210", "4220", "4230"};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(records[i].substr(3, 4), addresses[i]);

    ChainHarness h;
    h.run(c);
    const auto& lines = h.hexLines.lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 5), records);
  }
}

}  // namespace
}  // namespace ledcalc::eeprom
