// Firmware files read back into a configuration: written by the calculator and imported into a
// fresh window with the same divider and Vref, every output comes back byte for byte; files it
// could not have written are refused with the bytes named and nothing applied.
#include "design/readback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/cp1251.h"
#include "firmware/hex_fixtures.h"
#include "firmware/readback_boards.h"
#include "shell/firmware_config.h"
#include "shell/firmware_import.h"
#include "support/recording_platform.h"

namespace {

using namespace ledcalc;
namespace lt = ledcalc::testing;
using lt::join;
using lt::kProgram;
using lt::Lines;
using lt::Outputs;
using lt::outputsOf;
using lt::rec;

struct Started {
  lt::RecordingPlatform platform;
  shell::MainForm form{platform, ""};
  Started() {
    form.start();
    platform.fireTimer();
  }
};

std::string firmwareOf(shell::MainForm& form) {
  const std::string base = join(lt::concat({kProgram, lt::defaultEepromRecords(), {lt::kEnd}}));
  const auto bytes = std::get<firmware::EepromBytes>(shell::eepromBytes(form));
  const auto out = firmware::patch(base, bytes);
  if (const auto* p = std::get_if<firmware::Patched>(&out)) return p->text;
  return base;  // up to date: the defaults
}

class RoundTrip : public ::testing::TestWithParam<lt::Board> {};

TEST_P(RoundTrip, FirmwareAndSixLineFileGiveTheSameBytes) {
  const lt::Board& s = GetParam();
  Started original;
  lt::applyBoard(original.form, s, true, true);
  const Outputs want = outputsOf(original.form);
  const std::string firmwareText = firmwareOf(original.form);
  const std::string sixLines = join(original.form.hexLines().lines(), "\r\n");

  EXPECT_FALSE(design::isSixLineText(firmwareText));
  EXPECT_TRUE(design::isSixLineText(sixLines));
  for (const std::string& text : {firmwareText, sixLines}) {
    Started fresh;
    lt::applyBoard(fresh.form, s, true, false);
    auto config = shell::importedConfiguration(fresh.form, text);
    ASSERT_TRUE(std::holds_alternative<shell::Configuration>(config))
        << design::describe(std::get<design::ReadbackRefusal>(config));
    ASSERT_FALSE(shell::refusalOf(fresh.form, std::get<shell::Configuration>(config)));
    shell::applyConfiguration(fresh.form, std::get<shell::Configuration>(config));
    EXPECT_EQ(outputsOf(fresh.form), want);
  }
}

INSTANTIATE_TEST_SUITE_P(Configurations, RoundTrip, ::testing::ValuesIn(lt::kBoards),
                         [](const auto& info) { return std::string(info.param.name); });

// Thresholds come back as the shortest text, nearest to the code's own voltage.
TEST(Readback, ShortestTextNearestTheCode) {
  const design::Divider d{0, 10, 5};
  design::Eeprom e{};
  const int codes[12] = {102, 205, 307, 409, 512, 614, 716, 818, 870, 921, 972, 1023};
  for (int i = 0; i < 12; ++i) {
    e[2 * i] = static_cast<std::uint8_t>(codes[i] >> 8);
    e[2 * i + 1] = static_cast<std::uint8_t>(codes[i]);
  }
  e[28] = 1;
  e[29] = 0x2A;
  e[30] = e[31] = 0xFF;
  const auto r = std::get<design::Readback>(design::reconstruct(e, d, 8));
  const std::array<std::string, 12> want = {"0.5", "1", "1.5",  "2",   "2.5",  "3",
                                            "3.5", "4", "4.25", "4.5", "4.75", "5"};
  EXPECT_EQ(r.thresholds, want);
  EXPECT_EQ(r.peakMs, 504);
  EXPECT_EQ(r.filter, 0);
}

struct Refused {
  const char* name;
  std::string text;
  std::string message;
};

std::string withRecord4(const std::string& body) {
  Lines l = lt::defaultEepromRecords();
  l[3] = rec(body);
  return join(lt::concat({kProgram, l, {lt::kEnd}}));
}

const std::vector<Refused> kRefused = {
    {"NoEepromRecords", join(lt::concat({kProgram, {lt::kEnd}})),
     "the file holds no EEPROM bytes at 4200..423F"},
    {"PartMissing",
     join(lt::concat({kProgram,
                      {lt::defaultEepromRecords()[0], lt::defaultEepromRecords()[1],
                       lt::defaultEepromRecords()[2]},
                      {lt::kEnd}})),
     "HEX bytes 4230..423F: missing from the EEPROM range"},
    {"HighByte", withRecord4(":10423000000000000000000001002A01FF00FF00"),
     "HEX bytes 423B: the high byte of an EEPROM word is not 00"},
    {"FixedBytes", withRecord4(":10423000000000000500000001002A00FF00FE00"),
     "EEPROM bytes 26, 31: the calculator never writes these values there"},
    {"FilterNotAPowerOf2", withRecord4(":10423000000000000000000003002A00FF00FF00"),
     "EEPROM bytes 28: no item of the filter list has this byte"},
    {"FilterPastTheList", withRecord4(":10423000000000000000000000002A00FF00FF00"),
     "EEPROM bytes 28: no item of the filter list has this byte"},
    {"Unreadable", "garbage\n:00000001FF\n",
     "line 2: not one of four 16-byte data records at 4200..423F"},
    {"BrokenChecksum", ":10420000000066000000CD000100330001009900AE\n",
     "line 1: checksum is AE, the record needs AD"},
};

class Refusals : public ::testing::TestWithParam<Refused> {};

TEST_P(Refusals, NameTheBytesAndApplyNothing) {
  const Refused& c = GetParam();
  Started s;
  const Outputs before = outputsOf(s.form);
  const auto config = shell::importedConfiguration(s.form, c.text);
  ASSERT_TRUE(std::holds_alternative<design::ReadbackRefusal>(config));
  EXPECT_EQ(design::describe(std::get<design::ReadbackRefusal>(config)), c.message);
  EXPECT_FALSE(
      design::describe(std::get<design::ReadbackRefusal>(config), firmware::Language::Russian)
          .empty());
  EXPECT_EQ(outputsOf(s.form), before);
}

INSTANTIATE_TEST_SUITE_P(Files, Refusals, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// A code the divider cannot give: with Rlower 0 every threshold gives code 0.
TEST(Readback, UnreachableCodesNameBothBytes) {
  design::Eeprom e{};
  e[3] = 0x10;
  e[28] = 1;
  e[30] = e[31] = 0xFF;
  const auto r = design::reconstruct(e, design::Divider{10, 0, 5}, 8);
  ASSERT_TRUE(std::holds_alternative<design::ReadbackRefusal>(r));
  EXPECT_EQ(design::describe(std::get<design::ReadbackRefusal>(r)),
            "EEPROM bytes 2, 3: no threshold gives this code with this divider and Vref");
}

// What a front end shows before an import or a write: every LED, the filter and the peak time,
// then only the other bytes that differ; the texts as the table shows them.
struct Compared {
  const char* name;
  void (*change)(design::Eeprom&);
  std::vector<std::string> differing;  // labels of the rows that differ
  std::vector<std::string> extraRow;  // label, in file, now of the last row when not "Время пика"
  bool readsBack;                     // the thresholds from the file are shown
};

const std::vector<Compared> kCompared = {
    {"Equal", [](design::Eeprom&) {}, {}, {}, true},
    {"CodeAndPeak",
     [](design::Eeprom& e) {
       e[9] = 0x02;
       e[design::kPeakTimeByte] = 3;
     },
     {"5", "Время пика"},
     {},
     true},
    {"ForeignFilterByte",
     [](design::Eeprom& e) { e[design::kFilterByte] = 0x03; },
     {"Фильтр"},
     {},
     false},
    {"FixedByte",
     [](design::Eeprom& e) { e[26] = 0x05; },
     {"Байт 26"},
     {"Байт 26", "05", "00"},
     false},
};

class Comparing : public ::testing::TestWithParam<Compared> {};

TEST_P(Comparing, RowsForEveryLedAndWhatDiffers) {
  const Compared& c = GetParam();
  Started s;
  const design::Eeprom now = *shell::eepromOf(s.form);
  design::Eeprom inFile = now;
  c.change(inFile);
  const shell::Comparison table = shell::compareWithFile(s.form, inFile);

  EXPECT_EQ(table.equal, c.differing.empty());
  std::vector<std::string> differing;
  for (const auto& row : table.rows)
    if (row.differs) differing.push_back(row.label);
  EXPECT_EQ(differing, c.differing);
  ASSERT_GE(table.rows.size(), 14u);
  for (int led = 1; led <= 12; ++led) {
    const auto& row = table.rows[led - 1];
    EXPECT_EQ(row.label, std::to_string(led));
    EXPECT_EQ(row.now, s.form.codeField(led).text());
    EXPECT_EQ(row.thresholdNow, s.form.uinField(led).text());
    if (c.readsBack)
      EXPECT_EQ(design::codeOfThreshold(row.thresholdFile, shell::dividerOf(s.form)),
                design::codeAt(inFile, led));
    else
      EXPECT_EQ(row.thresholdFile, shell::kMissingText);
  }
  EXPECT_EQ(table.rows[12].label, "Фильтр");
  EXPECT_EQ(table.rows[13].label, "Время пика");
  if (!c.extraRow.empty()) {
    const auto& last = table.rows.back();
    EXPECT_EQ((std::vector<std::string>{last.label, last.inFile, last.now}), c.extraRow);
  } else {
    EXPECT_EQ(table.rows.size(), 14u);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, Comparing, ::testing::ValuesIn(kCompared),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Comparing, ByteTextsAsTheTableShowsThem) {
  Started s;
  design::Eeprom inFile = *shell::eepromOf(s.form);
  inFile[design::kFilterByte] = 0x03;
  inFile[design::kPeakTimeByte] = 3;
  inFile[2] = 0x01;
  inFile[3] = 0x33;
  const auto rows = shell::compareWithFile(s.form, inFile).rows;
  EXPECT_EQ(rows[1].inFile, "0133");
  EXPECT_EQ(rows[12].inFile, "байт 03");
  EXPECT_EQ(rows[12].now, utf8FromCp1251(s.form.filterCombo().items()[0]));
  EXPECT_EQ(rows[13].inFile, "36 мс");
}

// Before a write into a file whose EEPROM bytes cannot be read: the file's column empty, every
// LED, filter and peak row differing (the write puts them all in), no byte rows to guess.
TEST(Comparing, WithoutTheFilesBytesEveryRowDiffers) {
  Started s;
  const shell::Comparison table = shell::compareWithoutFile(s.form);
  EXPECT_FALSE(table.equal);
  ASSERT_EQ(table.rows.size(), 14u);
  for (const auto& row : table.rows) {
    SCOPED_TRACE(row.label);
    EXPECT_TRUE(row.differs);
    EXPECT_EQ(row.inFile, shell::kMissingText);
    EXPECT_NE(row.now, shell::kMissingText);
  }
  EXPECT_EQ(table.rows[0].thresholdFile, shell::kMissingText);
  // The window's side is what a table with the file's bytes would show.
  const auto withFile = shell::compareWithFile(s.form, *shell::eepromOf(s.form)).rows;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    EXPECT_EQ(table.rows[i].label, withFile[i].label);
    EXPECT_EQ(table.rows[i].now, withFile[i].now);
  }
}

}  // namespace
