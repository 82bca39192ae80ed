// The whole calculator end to end through ledcalc-cli run as a process: what a user's edits in
// the window lead to, as texts, files, message lines and exit statuses.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/cli_process.h"
#include "cli/private_folder.h"
#include "elements/cp1251.h"
#include "support/close_codes.h"
#include "support/defaults.h"

namespace {

using ledcalc::testing::CliRun;
using ledcalc::testing::runCli;

using Lines = std::initializer_list<std::string_view>;

// Each line gets its own '\n', the last one too, because the rows compare whole outputs byte for
// byte and the companion ends every printed line. An empty list gives an empty string. Blocks
// built this way can therefore be chained with + in the order of the --print options, with no
// separator between them.
std::string join(Lines lines) {
  std::string s;
  for (auto l : lines) {
    s += l;
    s += '\n';
  }
  return s;
}

// The same rule as join for lines already held as strings, such as the shared default tables. It
// keeps the order of the vector and ends the last line as well, so its result can stand before or
// after a block from join or frames.
std::string joinAll(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + '\n';
  return s;
}

// Used where one message line must appear several times in standard error. A count of 0 or less
// gives an empty string, which is what a run without messages is expected to write.
std::string repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// The arguments follow the printed order, and 1 means the frame is shown. The rows pin when that
// happens: with Vref 2.5 a largest Uadc of 2.5 V gives frames(0, 0, 0), while Vref 2.4 gives
// frames(0, 1, 0), so equality is still in range. The first frame marks a refused Vref and the
// third a refused peak time, and several can be shown together.
std::string frames(int vref, int uadc, int peak) {
  return "vrefFrame " + std::to_string(vref) + "\nuadcFrame " + std::to_string(uadc) +
         "\npeakTimeFrame " + std::to_string(peak) + "\n";
}

// The sixteen input fields and the combo, with some fields' texts replaced.
std::string inputs(std::vector<std::pair<std::string, std::string>> changed = {}) {
  // The order here is the order of the printed lines, so a row moved here breaks each expectation
  // built on it. The values are the texts of the fields, not numbers: "5.0" and "5" are different
  // expectations even though they calculate alike.
  std::vector<std::pair<std::string, std::string>> rows = {
      {"uinField1", "0.5"},     {"uinField2", "1"},     {"uinField3", "1.5"},
      {"uinField4", "2"},       {"uinField5", "2.5"},   {"uinField6", "3"},
      {"uinField7", "3.5"},     {"uinField8", "4"},     {"uinField9", "4.25"},
      {"uinField10", "4.5"},    {"uinField11", "4.75"}, {"uinField12", "5"},
      {"rUpperField", "0"},     {"rLowerField", "10"},  {"vrefField", "5"},
      {"peakTimeField", "500"}, {"filterCombo", "0"}};
  // Each replacement is looked up by its exact field name. A name that matches no row is passed
  // over without a message and leaves the defaults as they were, so a misspelt name shows up only
  // as a failed comparison. When a name is given twice, the later text wins.
  for (const auto& [name, text] : changed)
    for (auto& row : rows)
      if (row.first == name) row.second = text;
  std::string s;
  for (const auto& [name, text] : rows) s += name + " " + text + "\n";
  return s;
}

// The default divider has 0 above and 10 below, a ratio of 10 / (0 + 10) = 1, so each Uadc equals
// its threshold and the threshold texts serve as the expected Uadc lines too.
const std::string kDefaultUadc = joinAll(ledcalc::testing::kDefaultThresholdTexts);
// A code is Uadc * 1023 / Vref rounded to a whole number, a tie going to the even neighbour, and
// printed as four hexadecimal digits. With Vref 5, 0.5 V gives 102.3, so 0066, and 2.5 V gives
// 511.5, so 0200 (512) and not 01FF.
const std::string kDefaultCodes = joinAll(ledcalc::testing::kDefaultCodeTexts);
// The default thresholds against Vref 4: 0.5 V gives 127.875, so 0080, and 5 V gives 1278.75, so
// 04FF. The last codes lie above 03FF because a code is not cut to the converter's 1023. The range
// frame reports that case, and the codes are printed as calculated.
const std::string kCodesAtVref4 = join({"0080", "0100", "0180", "0200", "027F", "02FF", "037F",
                                        "03FF", "043F", "047F", "04BF", "04FF"});
// With Vref 3.3 the factor 1023 / 3.3 is 310, so 0.5 V gives 155, which is 009B, and 5 V gives
// 1550, which is 060E. The two halves show the tie rule from both sides: 4.25 V gives 1317.5 and
// goes up to 0526 (1318), 4.75 V gives 1472.5 and goes down to 05C0 (1472).
const std::string kCodesAtVref33 = join({"009B", "0136", "01D1", "026C", "0307", "03A2", "043D",
                                         "04D8", "0526", "0573", "05C0", "060E"});

// Only the last two bytes vary, so a row that changes the filter or the peak time states just
// those. The filter byte is 1 shifted left by the item's number: item 3 gives 08 and item 5 gives
// 20. The peak byte is the milliseconds divided by 12, ties to even: 500 gives 41.67, so 2A, while
// 30 and 18 both give 02. The largest result that fits is FF, so 3065 (255.4) is taken and 3066
// (255.5) is refused.
std::string dumpWith(std::string_view filterByte, std::string_view peakByte) {
  return "0066  00CD  0133  0199  0200  0266  02CC  0332  0366  0399  03CC  03FF  00  00  00  00 "
         " " +
         std::string(filterByte) + "  " + std::string(peakByte) + "\n";
}
// Filter item 0 gives 01 and a peak time of 500 ms gives 2A. Rows where a refused edit must leave
// the bytes alone compare with this same text.
const std::string kDefaultDump = dumpWith("01", "2A");

// Only the record with the filter and peak bytes is replaced, the other lines staying the default
// ones. An Intel HEX checksum is the two's complement of the byte sum, so a new record needs a new
// last byte: with filter byte 08 the bytes add up to 2B2 and the record ends in 4E, with 01 they
// add up to 2AB and it ends in 55.
std::string hexWith(const std::string& record4) {
  std::vector<std::string> lines = ledcalc::testing::defaultHexLines(record4);
  // Only the first line holds Cyrillic text. The shared table keeps it in Windows-1251, and
  // without this conversion each comparison with printed HEX text would fail on that line alone.
  lines.front() = ledcalc::utf8FromCp1251(lines.front());  // the companion prints UTF-8
  return joinAll(lines);
}
// This text serves both as printed output and, passed through SavedFiles::asFile, as the expected
// bytes of a saved file.
const std::string kDefaultHex = hexWith(ledcalc::testing::kDefaultRecord4);

// The twelve LED lines of the source text, without its closing line.
const std::string kSourceLedLines = joinAll({ledcalc::testing::kDefaultSourceLines.begin(),
                                             ledcalc::testing::kDefaultSourceLines.end() - 1});
// Unlike kSourceLedLines this keeps the closing line, which carries the filter and peak bytes. A
// row that changes the filter takes the LED lines alone and adds its own closing line.
const std::string kDefaultSource = joinAll(ledcalc::testing::kDefaultSourceLines);

// The harness runs the companion in English: the formula's box comes in English too.
const std::string kMathBox =
    "String-Debug: Calculation error in the MathParser element Found at line:position - 1:22\n";

// One run of the companion and all it must leave behind. The arguments are applied from left to
// right, so their order is part of the case: a later edit may clear a frame that an earlier one
// raised. Both output texts are compared whole, so an empty err demands that nothing at all was
// written there.
struct Row {
  const char* name;
  std::vector<std::string> args;
  std::string out;
  std::string err;
  int status;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Row.
// Without it a failing parameter would be printed as raw bytes, or not usefully at all.
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}

// Needs no state of its own, as each run is a fresh process. The tables that follow instantiate
// this one test with their rows, so a new case is a new row and no new code.
class Acceptance : public ::testing::TestWithParam<Row> {};

// All three results are checked with EXPECT, so one failing row shows its output, its messages and
// its status together. A companion that could not be started or was ended by a signal leaves the
// status at -1, which no row expects.
TEST_P(Acceptance, PrintsWhatTheWindowShows) {
  const Row& row = GetParam();
  const CliRun run = runCli(row.args);
  EXPECT_EQ(run.out, row.out);
  EXPECT_EQ(run.err, row.err);
  EXPECT_EQ(run.status, row.status);
}

// The name becomes the last part of the test's full name, so it must be unique within its table
// and made of letters, digits and underscores only. That is why a row for 3.3 V is written
// Vref3_3.
std::string rowName(const ::testing::TestParamInfo<Row>& info) {
  return info.param.name;
}

// Turns each output name into the pair "--print", name. The order is kept and repeats are allowed,
// since the companion prints the outputs as often and in the order they are asked for. An empty
// list gives no arguments, and the companion then falls back to its default outputs.
std::vector<std::string> printAll(std::initializer_list<const char*> what) {
  std::vector<std::string> args;
  for (const char* w : what) {
    args.push_back("--print");
    args.push_back(w);
  }
  return args;
}

// Takes the left operand by value and appends to that copy, so chains such as edits + outputs
// leave the named vectors unchanged. A braced list cannot be an operand, which is why the rows
// spell out std::vector<std::string> before their first arguments.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Status 1 goes with a frame still shown at the end or a message box during the run.
// PeakRefusedThenAccepted therefore ends with 0, while a box counts even when no frame is shown. A
// failed or refused calculation keeps the last good results. In ResistorSumZero the upper 5 first
// gives the ratio 10 / 15, so 0.5 V becomes 0.333333333333333; the lower -5 then makes the sum 0,
// a box appears, and those Uadc values stay.
INSTANTIATE_TEST_SUITE_P(
    CliRecalculation, Acceptance,
    ::testing::Values(
        Row{"DefaultInputs",
            printAll({"hex", "source", "codes", "dump", "frames", "uadc", "inputs"}),
            kDefaultHex + kDefaultSource + kDefaultCodes + kDefaultDump + frames(0, 0, 0) +
                kDefaultUadc + inputs(),
            "", 0},
        Row{"NoPrintGivesHexThenSource", {}, kDefaultHex + kDefaultSource, "", 0},
        Row{"OutputsInTheOrderAskedEvenTwice", printAll({"frames", "dump", "frames"}),
            frames(0, 0, 0) + kDefaultDump + frames(0, 0, 0), "", 0},
        Row{"UpperResistor1",
            std::vector<std::string>{"--r-upper", "1"} + printAll({"uadc", "codes"}),
            join({"0.454545454545455", "0.909090909090909", "1.36363636363636", "1.81818181818182",
                  "2.27272727272727", "2.72727272727273", "3.18181818181818", "3.63636363636364",
                  "3.86363636363636", "4.09090909090909", "4.31818181818182", "4.54545454545455"}) +
                join({"005D", "00BA", "0117", "0174", "01D1", "022E", "028B", "02E8", "0316",
                      "0345", "0374", "03A2"}),
            "", 0},
        Row{"EqualResistorsHalveEveryUadc",
            std::vector<std::string>{"--r-upper", "10"} + printAll({"uadc", "codes", "frames"}),
            join({"0.25", "0.5", "0.75", "1", "1.25", "1.5", "1.75", "2", "2.125", "2.25", "2.375",
                  "2.5"}) +
                join({"0033", "0066", "0099", "00CD", "0100", "0133", "0166", "0199", "01B3",
                      "01CC", "01E6", "0200"}) +
                frames(0, 0, 0),
            "", 0},
        Row{"HalvedUadcAboveVref2_4",
            std::vector<std::string>{"--r-upper", "10", "--vref", "2.4"} + printAll({"frames"}),
            frames(0, 1, 0), "", 1},
        Row{"HalvedUadcWithinVref2_5",
            std::vector<std::string>{"--r-upper", "10", "--vref", "2.5"} + printAll({"frames"}),
            frames(0, 0, 0), "", 0},
        Row{"BothResistorsZero",
            std::vector<std::string>{"--r-lower", "0"} + printAll({"uadc", "codes", "frames"}),
            kDefaultUadc + kDefaultCodes + frames(0, 0, 0), kMathBox, 1},
        // The twelve divider formulas fail alike: one line for each option that makes them fail.
        Row{"BothResistorsZeroThenAThreshold",
            std::vector<std::string>{"--r-lower", "0", "--threshold", "3=1.6"} +
                printAll({"frames"}),
            frames(0, 0, 0), repeat(kMathBox, 2), 1},
        Row{"ResistorSumZero",
            std::vector<std::string>{"--r-upper", "5", "--r-lower", "-5"} + printAll({"uadc"}),
            join({"0.333333333333333", "0.666666666666667", "1", "1.33333333333333",
                  "1.66666666666667", "2", "2.33333333333333", "2.66666666666667",
                  "2.83333333333333", "3", "3.16666666666667", "3.33333333333333"}),
            kMathBox, 1},
        Row{"Vref6Refused",
            std::vector<std::string>{"--vref", "6"} + printAll({"frames", "codes", "inputs"}),
            frames(1, 0, 0) + kDefaultCodes + inputs({{"vrefField", "6"}}), "", 1},
        Row{"Vref6Then4",
            std::vector<std::string>{"--vref", "6", "--vref", "4"} + printAll({"frames", "codes"}),
            frames(0, 1, 0) + kCodesAtVref4, "", 1},
        Row{"Vref4ThresholdsAbove",
            std::vector<std::string>{"--vref", "4"} + printAll({"codes", "frames"}),
            kCodesAtVref4 + frames(0, 1, 0), "", 1},
        Row{"Vref3_3Then7KeepsCodesFor3_3",
            std::vector<std::string>{"--vref", "3.3", "--vref", "7"} +
                printAll({"codes", "frames"}),
            kCodesAtVref33 + frames(1, 1, 0), "", 1},
        Row{"Vref3_3Then7Then4",
            std::vector<std::string>{"--vref", "3.3", "--vref", "7", "--vref", "4"} +
                printAll({"codes", "frames"}),
            kCodesAtVref4 + frames(0, 1, 0), "", 1},
        Row{"Vref0_1Accepted",
            std::vector<std::string>{"--vref", "0.1"} + printAll({"codes", "frames"}),
            join({"13FB", "27F6", "3BF1", "4FEC", "63E7", "77E2", "8BDD", "9FD8", "A9D6", "B3D3",
                  "BDD0", "C7CE"}) +
                frames(0, 1, 0),
            "", 1},
        Row{"Vref5_01Refused",
            std::vector<std::string>{"--vref", "5.01"} + printAll({"codes", "frames"}),
            kDefaultCodes + frames(1, 0, 0), "", 1},
        Row{"Vref0_09Refused",
            std::vector<std::string>{"--vref", "0.09"} + printAll({"codes", "frames"}),
            kDefaultCodes + frames(1, 0, 0), "", 1},
        Row{"Vref0Refused", std::vector<std::string>{"--vref", "0"} + printAll({"codes", "frames"}),
            kDefaultCodes + frames(1, 0, 0), "", 1},
        Row{"VrefMinus1Refused",
            std::vector<std::string>{"--vref", "-1"} + printAll({"codes", "frames"}),
            kDefaultCodes + frames(1, 0, 0), "", 1},
        Row{"CodeTiesGoToEvenNeighbour",
            std::vector<std::string>{"--vref", "2"} + printAll({"codes"}),
            join({"0100", "0200", "02FF", "03FF", "04FF", "05FE", "06FE", "07FE", "087E", "08FE",
                  "097E", "09FE"}),
            "", 1},
        Row{"Filter0_1Sec",
            std::vector<std::string>{"--filter", "3"} + printAll({"dump", "hex", "source"}),
            dumpWith("08", "2A") + hexWith(":10423000000000000000000008002A00FF00FF004E") +
                kSourceLedLines + "$00,$00,$00,$00,$08,$2A\n",
            "", 0},
        Row{"Filter0_4Sec", std::vector<std::string>{"--filter", "5"} + printAll({"dump"}),
            dumpWith("20", "2A"), "", 0},
        Row{"Peak30TieToEven",
            std::vector<std::string>{"--peak-ms", "30"} + printAll({"dump", "frames"}),
            dumpWith("01", "02") + frames(0, 0, 0), "", 0},
        Row{"Peak18TieToEven",
            std::vector<std::string>{"--peak-ms", "18"} + printAll({"dump", "frames"}),
            dumpWith("01", "02") + frames(0, 0, 0), "", 0},
        Row{"Peak6TieToZero",
            std::vector<std::string>{"--peak-ms", "6"} + printAll({"dump", "frames"}),
            dumpWith("01", "00") + frames(0, 0, 0), "", 0},
        Row{"Peak3060Largest",
            std::vector<std::string>{"--peak-ms", "3060"} + printAll({"dump", "frames"}),
            dumpWith("01", "FF") + frames(0, 0, 0), "", 0},
        Row{"Peak3065StillFF",
            std::vector<std::string>{"--peak-ms", "3065"} + printAll({"dump", "frames"}),
            dumpWith("01", "FF") + frames(0, 0, 0), "", 0},
        Row{"Peak3066Refused",
            std::vector<std::string>{"--peak-ms", "3066"} + printAll({"dump", "frames", "source"}),
            kDefaultDump + frames(0, 0, 1) + kDefaultSource, "", 1},
        Row{"PeakNegativeRefused",
            std::vector<std::string>{"--peak-ms", "-500"} + printAll({"dump", "frames"}),
            kDefaultDump + frames(0, 0, 1), "", 1},
        Row{"PeakRefusedKeepsThePreviousByte",
            std::vector<std::string>{"--peak-ms", "3060", "--peak-ms", "3066"} +
                printAll({"dump", "frames"}),
            dumpWith("01", "FF") + frames(0, 0, 1), "", 1},
        Row{"PeakRefusedThenAccepted",
            std::vector<std::string>{"--peak-ms", "3066", "--peak-ms", "30"} +
                printAll({"dump", "frames"}),
            dumpWith("01", "02") + frames(0, 0, 0), "", 0},
        Row{"FirstThresholdEqualsLastGivesNoSource",
            std::vector<std::string>{"--threshold", "1=5"} + printAll({"source", "codes"}),
            join({"03FF", "00CD", "0133", "0199", "0200", "0266", "02CC", "0332", "0366", "0399",
                  "03CC", "03FF"}),
            "", 0},
        Row{"TrailingZerosLeaveTheComment",
            std::vector<std::string>{"--threshold", "1=0.70", "--threshold", "12=5.0"} +
                printAll({"source", "inputs"}),
            join({"$00,$8F,_   ; 0.7v, 0%, 14%", "$00,$CD,_   ; 1v, 7%, 20%",
                  "$01,$33,_   ; 1.5v, 19%, 30%", "$01,$99,_   ; 2v, 30%, 40%",
                  "$02,$00,_   ; 2.5v, 42%, 50%", "$02,$66,_   ; 3v, 53%, 60%",
                  "$02,$CC,_   ; 3.5v, 65%, 70%", "$03,$32,_   ; 4v, 77%, 80%",
                  "$03,$66,_   ; 4.25v, 83%, 85%", "$03,$99,_   ; 4.5v, 88%, 90%",
                  "$03,$CC,_   ; 4.75v, 94%, 95%", "$03,$FF,_   ; 5v, 100%, 100%",
                  "$00,$00,$00,$00,$01,$2A"}) +
                inputs({{"uinField1", "0.70"}, {"uinField12", "5.0"}}),
            "", 0},
        Row{"CodesLimitedToFourHexDigits",
            std::vector<std::string>{"--threshold", "1=-1", "--threshold", "12=1000"} +
                printAll({"codes", "frames", "dump", "hex"}),
            join({"0000", "00CD", "0133", "0199", "0200", "0266", "02CC", "0332", "0366", "0399",
                  "03CC", "FFFF"}) +
                frames(0, 1, 0) +
                "0000  00CD  0133  0199  0200  0266  02CC  0332  0366  0399  03CC  FFFF  00  00  "
                "00  00  01  2A\n" +
                join({"Замените эти строки в файле прошивки Kestrano",
                      ":10420000000000000000CD00010033000100990013",
                      ":1042100002000000020066000200CC000300320031",
                      ":1042200003006600030099000300CC00FF00FF00BC",
                      ":10423000000000000000000001002A00FF00FF0055", ":00000001FF"}),
            "", 1}),
    rowName);

// Edits as the window's check handles them: kept while incomplete, or ignored. Texts the window
// would put back are usage errors (FieldRefusal below).
INSTANTIATE_TEST_SUITE_P(
    CliEdits, Acceptance,
    ::testing::Values(
        Row{"IncompleteTextsStayWithoutRecalculating",
            std::vector<std::string>{"--threshold", "2=5e", "--threshold", "4=-"} +
                printAll({"inputs", "uadc"}),
            inputs({{"uinField2", "5e"}, {"uinField4", "-"}}) + kDefaultUadc, "", 0},
        Row{"IncompleteTextsCountAsNoValue",
            std::vector<std::string>{"--threshold", "2=5e", "--threshold", "4=-", "--threshold",
                                     "1=0.6"} +
                printAll({"uadc", "codes"}),
            join({"0.6", "0", "1.5", "0", "2.5", "3", "3.5", "4", "4.25", "4.5", "4.75", "5"}) +
                join({"007B", "0000", "0133", "0000", "0200", "0266", "02CC", "0332", "0366",
                      "0399", "03CC", "03FF"}),
            "", 0},
        Row{"EmptiedFieldShowsZeroWithoutRecalculating",
            std::vector<std::string>{"--threshold", "3="} + printAll({"inputs", "uadc"}),
            inputs({{"uinField3", "0"}}) + kDefaultUadc, "", 0},
        Row{"EmptiedFieldCountsAsZeroInTheNextRun",
            std::vector<std::string>{"--threshold", "3=", "--r-upper", "10"} + printAll({"uadc"}),
            join({"0.25", "0.5", "0", "1", "1.25", "1.5", "1.75", "2", "2.125", "2.25", "2.375",
                  "2.5"}),
            "", 0},
        Row{"EqualTextChangesNothing",
            std::vector<std::string>{"--r-lower", "0", "--r-lower", "0", "--r-upper", "0"} +
                printAll({"frames"}),
            frames(0, 0, 0), kMathBox, 1},
        Row{"SameFilterItemAgainKeepsEverything",
            std::vector<std::string>{"--filter", "0"} + printAll({"dump", "frames"}),
            kDefaultDump + frames(0, 0, 0), "", 0}),
    rowName);

// Bands and warnings. With the defaults (±1 % parts, ±1 % Vref, ±1 LSB) LED 1's code 0x66 switches
// between 101 * 4.95 / 1023 = 0.4887 V and 103 * 5.05 / 1023 = 0.5085 V.
const std::string kDefaultBands =
    join({"1 0066 0.499 0.489 0.508", "2 00CD 1.002 0.987 1.017", "3 0133 1.500 1.481 1.520",
          "4 0199 1.999 1.974 2.024", "5 0200 2.502 2.473 2.532", "6 0266 3.001 2.966 3.036",
          "7 02CC 3.500 3.460 3.539", "8 0332 3.998 3.953 4.043", "9 0366 4.252 4.205 4.300",
          "10 0399 4.501 4.452 4.551", "11 03CC 4.751 4.698 4.803", "12 03FF 5.000 4.945 5.055"});

// The default codes, each LED without a band.
std::string noDefaultBands() {
  // The codes are taken from the text already expected elsewhere, so the two expectations cannot
  // drift apart. The first line made is "1 0066 - - -": the code is still printed for an LED
  // without a band, and a dash stands in each of the three voltage columns.
  std::istringstream codes(kDefaultCodes);
  std::string s, code;
  // The loop ends when no line is left, so the LED count follows from the table of codes. The
  // number starts at 1, as in the printed lines.
  for (int led = 1; std::getline(codes, code); ++led)
    s += std::to_string(led) + " " + code + " - - -\n";
  return s;
}

// None of these rows raises the status, because warnings are advice and not failures. A limit is
// still allowed when it is met exactly: a divider of 50 kOhm is silent with --max-source-kohm 50.
// LEDs sharing a code are named pair by pair, so three on one code give 5 6, 5 7 and 6 7, with no
// "close" line beside them. Twelve codes of 0 give only the zero-code lines and no pairs.
INSTANTIATE_TEST_SUITE_P(
    CliBands, Acceptance,
    ::testing::Values(
        Row{"DefaultsWarnNothing", printAll({"bands", "warnings"}), kDefaultBands, "", 0},
        // Bands that meet on loose parts are no warning: one divider and Vref serve every LED.
        Row{"LoosePartsWarnNothing",
            std::vector<std::string>{"--resistor-tolerance", "5", "--vref-tolerance", "5"} +
                printAll({"warnings"}),
            "", "", 0},
        // 100k || 100k = 50 kOhm; codes 0x100 and 0x101 one LSB apart. Warnings leave the status.
        Row{"CloseCodesAndAHighImpedanceDivider",
            std::vector<std::string>{"--r-upper", "100", "--r-lower", "100", "--threshold",
                                     "6=2.51"} +
                printAll({"warnings"}),
            join({"close 5 6", "source-impedance 50.000"}), "", 0},
        Row{"ThreeOnOneCode",
            std::vector<std::string>{"--threshold", "6=2.5", "--threshold", "7=2.5"} +
                printAll({"warnings"}),
            join({"same-code 5 6", "same-code 5 7", "same-code 6 7"}), "", 0},
        Row{"ALargerLimitSilencesTheDivider",
            std::vector<std::string>{"--r-upper", "100", "--r-lower", "100", "--max-source-kohm",
                                     "50"} +
                printAll({"warnings"}),
            "", "", 0},
        // The Vref in force stays 5 V while another is being typed.
        Row{"VrefBeingTypedKeepsTheBandsInForce",
            std::vector<std::string>{"--vref", "5e"} + printAll({"bands", "warnings"}),
            kDefaultBands, "", 0},
        // From the codes alone: no lower resistor gives twelve codes 0, each lit at any input,
        // though no LED has a band; the status stays 0.
        Row{"NoLowerResistorZeroCodes",
            std::vector<std::string>{"--r-upper", "10", "--r-lower", "0"} +
                printAll({"warnings"}),
            join({"zero-code 1", "zero-code 2", "zero-code 3", "zero-code 4", "zero-code 5",
                  "zero-code 6", "zero-code 7", "zero-code 8", "zero-code 9", "zero-code 10",
                  "zero-code 11", "zero-code 12"}),
            "", 0},
        // The comma trap of old: 2,6 read as 26 would have reversed LEDs 4 and 5 unseen.
        Row{"ReversedNeighboursAndAZero",
            std::vector<std::string>{"--threshold", "4=2.6", "--threshold", "9=0"} +
                printAll({"warnings"}),
            join({"order 4 5", "order 8 9", "zero-code 9"}), "", 0},
        Row{"HundredPercentResistorsGiveNoBands",
            std::vector<std::string>{"--resistor-tolerance", "100"} + printAll({"bands"}),
            noDefaultBands(), "", 0}),
    rowName);

// Close codes through --adc-error and --print warnings.
std::vector<Row> closeCodesRows() {
  std::vector<Row> rows;
  // LED 5 keeps its default 2.5 V and the table moves LED 6 towards it, so 5 6 is the only pair
  // that can be reported. Where the table says the codes are far enough apart, the output must be
  // empty rather than merely lack the word. Row keeps just a pointer to the name, so the table has
  // to outlive the tests.
  for (const auto& r : ledcalc::testing::kCloseCodesRows)
    rows.push_back(
        {r.name,
         std::vector<std::string>{"--adc-error", r.adcError, "--threshold",
                                  std::string("6=") + r.threshold6, "--print", "warnings"},
         r.close ? join({"close 5 6"}) : "", "", 0});
  return rows;
}

// ValuesIn copies the rows out of the vector, so the temporary that closeCodesRows returns may end
// with this statement.
INSTANTIATE_TEST_SUITE_P(CliCloseCodes, Acceptance, ::testing::ValuesIn(closeCodesRows()), rowName);

// Threshold rules as an action in its place, and the suggested dividers as an output.
// E24 for 12 V under 5 V less 5 %: 20k over 13k is 13/33 of it, 12 / 33k = 363.636 uA.
INSTANTIATE_TEST_SUITE_P(
    CliDesign, Acceptance,
    ::testing::Values(
        Row{"FillThresholdsInItsPlaceAmongTheEdits",
            std::vector<std::string>{"--threshold", "3=7", "--fill-thresholds", "linear:0.4:4.8",
                                     "--threshold", "12=4.9"} +
                printAll({"uadc"}),
            join({"0.4", "0.8", "1.2", "1.6", "2", "2.4", "2.8", "3.2", "3.6", "4", "4.4", "4.9"}),
            "", 0},
        Row{"SuggestedDividersReplaceTheDefaultBlock",
            {"--suggest-divider", "e24", "--u-top", "12"},
            join({"20 13 0.393939 4.7273 12.407 363.636", "5.1 3.3 0.392857 4.7143 12.441 1428.571",
                  "5.6 3.6 0.391304 4.6957 12.490 1304.348",
                  "4.7 3 0.389610 4.6753 12.545 1558.442",
                  "6.8 4.3 0.387387 4.6486 12.617 1081.081"}),
            "",
            0},
        Row{"SuggestedDividersInTheOrderOfTheOutputs",
            std::vector<std::string>{"--suggest-divider", "E6", "--u-top", "12", "--r-max-kohm",
                                     "100"} +
                printAll({"frames"}),
            join({"6.8 3.3 0.326733 3.9208 14.959 1188.119",
                  "10 4.7 0.319728 3.8367 15.287 816.327",
                  "4.7 2.2 0.318841 3.8261 15.329 1739.130", "22 10 0.312500 3.7500 15.640 375.000",
                  "15 6.8 0.311927 3.7431 15.669 550.459"}) +
                frames(0, 0, 0),
            "", 0},
        // The largest threshold is the top voltage; an action after the output still counts.
        // Only 1k over 1k keeps 0.5 kOhm, and 9.5 V gives exactly 4.75 V. With no divider typed
        // in yet, 9.5 V at the ADC shows the range frame: status 1.
        Row{"TopThresholdAndSourceLimitFromTheActions",
            {"--threshold", "12=9.5", "--suggest-divider", "E24", "--max-source-kohm", "0.5"},
            "1 1 0.500000 4.7500 9.775 4750.000\n",
            "",
            1}),
    rowName);

// Without tolerances every band is the voltage --print actual gives, in all three columns.
TEST(CliBands, ZeroTolerancesGiveTheActualVoltages) {
  // A divider and a reference away from the defaults, so that rounding to a code moves the
  // voltages. LED 1: 0.5 V * 10 / 43 gives 29.04, so code 29, which stands for 29 * 4.096 / 1023 *
  // 4.3 = 0.4993 V at the input and not 0.5.
  const std::vector<std::string> edits = {"--r-upper", "33", "--vref", "4.096"};
  const CliRun actual = runCli(edits + printAll({"actual"}));
  // Each of the three sources of spread is set to 0 by name, since each has a default that would
  // widen the band. Resistor tolerance, Vref tolerance and converter error must all go for the
  // three columns to agree.
  const CliRun bands =
      runCli(edits +
             std::vector<std::string>{"--resistor-tolerance", "0", "--vref-tolerance", "0",
                                      "--adc-error", "0"} +
             printAll({"bands"}));
  // A failed run would print no bands and make the loop below compare nothing, so the test stops
  // here and shows the message.
  ASSERT_EQ(bands.status, 0) << bands.err;
  std::istringstream a(actual.out), b(bands.out);
  std::string volts, led, code, nominal, lowest, highest;
  int lines = 0;
  // One line of the first output is matched with five words of the second: LED number, code,
  // nominal, lowest and highest voltage. The loop ends as soon as either side runs out. The
  // voltages are compared as text, so the two outputs must also round to the same number of
  // decimals.
  while (std::getline(a, volts) && (b >> led >> code >> nominal >> lowest >> highest)) {
    SCOPED_TRACE(led);
    // The LED number is checked against a count kept here, which also proves the order of the
    // lines. EXPECT_EQ evaluates its arguments once, so the increment inside it is sound.
    EXPECT_EQ(led, std::to_string(++lines));
    EXPECT_EQ(nominal, volts);
    EXPECT_EQ(lowest, volts);
    EXPECT_EQ(highest, volts);
  }
  // Without this count, two empty outputs would pass, as the loop would never have run.
  EXPECT_EQ(lines, 12);
}

// Usage errors: one line on standard error, nothing on standard output, status 2.
struct UsageRow {
  const char* name;
  std::vector<std::string> args;
  std::string says;  // part of the message
};

// The same service as for Row: failures name the case instead of dumping its memory. Each
// parameter type needs its own overload.
void PrintTo(const UsageRow& row, std::ostream* os) {
  *os << row.name;
}

// Kept apart from Acceptance because the message is matched only in part here. The rows can then
// state the telling words without repeating the whole line.
class UsageError : public ::testing::TestWithParam<UsageRow> {};

// Pins the form that every usage error shares, so that a script can tell it from a calculation
// problem. Status 2 is a call that was not carried out, while status 1 is a run that was carried
// out and found something.
TEST_P(UsageError, OneLineAndNothingElse) {
  const UsageRow& row = GetParam();
  const CliRun run = runCli(row.args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with("ledcalc-cli: ")) << run.err;
  // Together with the check that the text ends in '\n', exactly one line break means exactly one
  // complete line. Either check alone would let through a second, unfinished line or a missing end
  // of line.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_TRUE(run.err.ends_with("\n"));
  EXPECT_NE(run.err.find(row.says), std::string::npos) << run.err;
}

// Numeric rows sit just outside a limit where there is one: LED numbers 0 and 13 around 1 to 12,
// filter item 6 after the last item 5, a headroom of 100 where the range stops below it. Paths
// under a folder that does not exist are absolute, so the result does not depend on where the
// tests are started. Options that only modify another one, such as --force or --headroom, are
// refused when given alone.
INSTANTIATE_TEST_SUITE_P(
    Cli, UsageError,
    ::testing::Values(
        UsageRow{"UnknownOption", {"--print", "codes", "--bogus"}, "unknown option '--bogus'"},
        UsageRow{"LedThirteen", {"--threshold", "13=1"}, "LED number '13'"},
        UsageRow{"LedZero", {"--threshold", "0=1"}, "LED number '0'"},
        UsageRow{"ThresholdWithoutEquals", {"--threshold", "5"}, "N=TEXT"},
        UsageRow{"FilterSix", {"--filter", "6"}, "filter item '6'"},
        UsageRow{"FilterNotANumber", {"--filter", "0.4 sec"}, "filter item"},
        UsageRow{"MissingValue", {"--print", "codes", "--vref"}, "--vref needs a value"},
        UsageRow{"UnknownOutput", {"--print", "everything"}, "unknown output 'everything'"},
        // Even a run that would show boxes writes only the one line.
        UsageRow{"MissingFolder",
                 {"--r-lower", "0", "--hex-file", "/nonexistent-ledcalc-folder/config.txt"},
                 "folder does not exist"},
        UsageRow{"FileIsAFolder", {"--source-file", "/"}, "is a folder"},
        UsageRow{"FileNameOutsideTheCodePage", {"--hex-file", "/tmp/日.txt"}, "Windows-1251"},
        // The configuration reader's words, asked for in Russian.
        UsageRow{"ConfigurationNotFound",
                 {"--language", "ru", "--load-config", "/nonexistent-ledcalc-folder/b.ledcalc"},
                 "«/nonexistent-ledcalc-folder/b.ledcalc»: файл не найден"},
        UsageRow{"ConfigurationIsAFolder",
                 {"--language", "ru", "--load-config", "/"},
                 "«/»: на этом месте папка"},
        // An empty regular file is refused as "файл пуст" by the reader's own tests.
        UsageRow{"ConfigurationIsADevice",
                 {"--language", "ru", "--load-config", "/dev/null"},
                 "«/dev/null»: не обычный файл, а устройство или канал"},
        UsageRow{"ConfigurationCannotBeWritten",
                 {"--save-config", "/nonexistent-ledcalc-folder/b.ledcalc"},
                 "folder does not exist"},
        UsageRow{"ReportCannotBeWritten",
                 {"--report", "/nonexistent-ledcalc-folder/r.html"},
                 "folder does not exist"},
        UsageRow{"ReportIsStandardOutput", {"--report", "/dev/stdout"}, "cannot write /dev/stdout"},
        UsageRow{
            "ReportDateWithoutReport", {"--report-date", "today"}, "--report-date needs --report"},
        UsageRow{"FirmwareOutWithoutFirmware",
                 {"--firmware-out", "/tmp/out.hex"},
                 "--firmware-out needs --patch-firmware"},
        UsageRow{"ForceWithoutFirmware", {"--force"}, "--force needs --patch-firmware"},
        UsageRow{"ToleranceNegative",
                 {"--resistor-tolerance", "-1"},
                 "--resistor-tolerance: '-1' is not taken: below 0"},
        UsageRow{"ToleranceNotANumber", {"--vref-tolerance", "nan"}, "'nan' is not taken"},
        UsageRow{"ToleranceWithTwoCommas", {"--adc-error", "0,5,1"}, "'0,5,1' is not taken"},
        UsageRow{"ToleranceBeyondADouble", {"--adc-error", "1e999"}, "too large"},
        UsageRow{"SourceImpedanceZero", {"--max-source-kohm", "0"}, "not above 0"},
        UsageRow{"ToleranceTwice",
                 {"--adc-error", "1", "--adc-error", "2"},
                 "--adc-error is given more than once"},
        UsageRow{"ToleranceWithoutValue", {"--max-source-kohm"}, "--max-source-kohm needs a value"},
        UsageRow{"FillWithOneNumber", {"--fill-thresholds", "linear:1"}, "RULE:NUMBER:NUMBER"},
        UsageRow{"FillUnknownRule", {"--fill-thresholds", "cubic:1:2"}, "not linear, log or db"},
        UsageRow{"FillLogThroughZero",
                 {"--fill-thresholds", "log:0:5"},
                 "'log:0:5' is not taken: log needs FROM and TO above 0"},
        UsageRow{"FillWithTwoCommas", {"--fill-thresholds", "db:12:1,5,1"}, "second number"},
        UsageRow{"SeriesUnknown", {"--suggest-divider", "E192"}, "'E192' is not taken"},
        UsageRow{"SeriesTwice",
                 {"--suggest-divider", "E6", "--suggest-divider", "E12"},
                 "--suggest-divider is given more than once"},
        UsageRow{"DividerOptionAlone", {"--headroom", "10"}, "--headroom needs --suggest-divider"},
        UsageRow{"DividerOptionTwice",
                 {"--suggest-divider", "E6", "--u-top", "1", "--u-top", "2"},
                 "--u-top is given more than once"},
        UsageRow{"DividerOptionNotANumber",
                 {"--suggest-divider", "E6", "--r-min-kohm", "4,7,1"},
                 "--r-min-kohm: '4,7,1' is not a number"},
        // Refusals of the search end the run before any file is written.
        UsageRow{"NoFeasiblePair",
                 {"--suggest-divider", "E96", "--max-source-kohm", "0.1", "--hex-file",
                  "/tmp/ledcalc-divider-never.txt"},
                 "--suggest-divider E96: no pair of the series"},
        UsageRow{"HeadroomOfAHundred",
                 {"--suggest-divider", "E6", "--headroom", "100"},
                 "headroom is not a number from 0 to below 100"},
        UsageRow{"RangeReversed",
                 {"--suggest-divider", "E6", "--r-min-kohm", "10", "--r-max-kohm", "1"},
                 "lowest resistor is above the highest"},
        UsageRow{"RangeBeyondStandardParts",
                 {"--suggest-divider", "E6", "--r-max-kohm", "1e7"},
                 "outside 0.001 to 1000000 kOhm"},
        UsageRow{"TopVoltageBeyondADouble",
                 {"--suggest-divider", "E6", "--u-top", "1e999"},
                 "top voltage is not a finite number above 0"}),
    [](const ::testing::TestParamInfo<UsageRow>& info) { return std::string(info.param.name); });

// A text the field would put back: one line naming the option, the text and why, status 2, and
// nothing written, not even by outputs asked before it or a firmware it would have changed.
struct RefusedRow {
  // Becomes the last part of the test's name, so the rules given at rowName hold here as well.
  const char* name;
  // Only the actions under test. The test itself appends the output and firmware options, so a row
  // must not name files of its own.
  std::vector<std::string> actions;
  std::string line;  // the whole of standard error
};

// Prints the case's name in place of the bytes of the vector and the strings.
void PrintTo(const RefusedRow& row, std::ostream* os) {
  *os << row.name;
}

// Puts the private folder underneath a parameterized test, so each row gets the member dir as well
// as GetParam. The files one row would leave behind cannot then be mistaken for those of another.
class FieldRefusal
    : public ledcalc::testing::InPrivateFolder<::testing::TestWithParam<RefusedRow>> {};

// Asks for each kind of file the refusal must prevent, so that a check made too late, after some
// output was already written, is caught whichever output came first.
TEST_P(FieldRefusal, IsAUsageErrorThatWritesNothing) {
  const RefusedRow& row = GetParam();
  const auto firmware = dir / "firmware.hex";
  // A well-formed Intel HEX file, so the refusal cannot be put down to the firmware. Its 16 data
  // bytes 00 to 0F add up to 78, with the length 10 that makes 88, and the two's complement of 88
  // is the final 78.
  const std::string firmwareBytes = ":10000000000102030405060708090A0B0C0D0E0F78\n:00000001FF\n";
  // The stream is a temporary and closes at the end of the statement, so the bytes are on disk
  // before the companion starts. Binary mode keeps the line ends as written, which the comparison
  // at the end of the test relies on.
  std::ofstream(firmware, std::ios::binary) << firmwareBytes;
  const std::vector<std::filesystem::path> outputs = {dir / "h.txt", dir / "s.txt",
                                                      dir / "c.ledcalc", dir / "out.hex"};
  // The row's edits come first and the outputs after them. The actions run in order, so without a
  // check made ahead of time each of these files would be due once the edits were handled.
  const CliRun run = runCli(
      row.actions + std::vector<std::string>{
                        "--hex-file", outputs[0].string(), "--source-file", outputs[1].string(),
                        "--save-config", outputs[2].string(), "--patch-firmware", firmware.string(),
                        "--firmware-out", outputs[3].string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // The whole of standard error is compared, unlike in UsageError, because the line must name the
  // option, repeat the text as typed and give the reason. For a threshold the option is followed
  // by the LED number, as in "--threshold 9:".
  EXPECT_EQ(run.err, row.line + "\n");
  for (const auto& p : outputs) EXPECT_FALSE(std::filesystem::exists(p)) << p;
  // The firmware is read again after the run to show that it was not rewritten in place. The empty
  // braces stand for the end-of-stream iterator.
  std::ifstream f(firmware, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), firmwareBytes);
}

// These texts can never become a number by typing on, unlike "5e" or "-", which the field keeps as
// incomplete. The peak time takes whole numbers only, so "1,5" is refused although a comma is
// accepted elsewhere. $100000000 is 2 to the power of 32, one more than 32 bits hold. A whole
// number that is merely too long a time, such as 3066, is a different case: it is accepted as text
// and then shows the peak frame with status 1.
INSTANTIATE_TEST_SUITE_P(
    Cli, FieldRefusal,
    ::testing::Values(
        RefusedRow{"VrefTwoCommas",
                   {"--vref", "3,3,3"},
                   "ledcalc-cli: --vref: '3,3,3' is not taken: not a number"},
        RefusedRow{"ThresholdCommaAfterAPoint",
                   {"--threshold", "9=4.2,5"},
                   "ledcalc-cli: --threshold 9: '4.2,5' is not taken: not a number"},
        RefusedRow{"CommaInAWholeNumberIsNoFraction",
                   {"--peak-ms", "1,5"},
                   "ledcalc-cli: --peak-ms: '1,5' is not taken: not a whole number"},
        RefusedRow{"VrefWithUnit",
                   {"--vref", "3.3V"},
                   "ledcalc-cli: --vref: '3.3V' is not taken: not a number"},
        RefusedRow{"VrefLeadingBlank",
                   {"--vref", " 3.3"},
                   "ledcalc-cli: --vref: ' 3.3' is not taken: not a number"},
        RefusedRow{
            "VrefNan", {"--vref", "nan"}, "ledcalc-cli: --vref: 'nan' is not taken: not a number"},
        RefusedRow{"ResistorWithSuffix",
                   {"--r-upper", "10k"},
                   "ledcalc-cli: --r-upper: '10k' is not taken: not a number"},
        RefusedRow{"ResistorFraction",
                   {"--r-lower", "1/2"},
                   "ledcalc-cli: --r-lower: '1/2' is not taken: not a number"},
        RefusedRow{"PeakBeyond32Bits",
                   {"--peak-ms", "99999999999"},
                   "ledcalc-cli: --peak-ms: '99999999999' is not taken: outside the whole-number "
                   "range"},
        RefusedRow{"PeakHexBeyond32Bits",
                   {"--peak-ms", "$100000000"},
                   "ledcalc-cli: --peak-ms: '$100000000' is not taken: outside the whole-number "
                   "range"},
        RefusedRow{"PeakFraction",
                   {"--peak-ms", "3.5"},
                   "ledcalc-cli: --peak-ms: '3.5' is not taken: not a whole number"},
        RefusedRow{"PeakLetters",
                   {"--peak-ms", "abc"},
                   "ledcalc-cli: --peak-ms: 'abc' is not taken: not a whole number"},
        RefusedRow{"CharacterOutsideTheCodePage",
                   {"--threshold", "1=日"},
                   "ledcalc-cli: --threshold 1: '日' is not taken: it holds characters outside "
                   "Windows-1251"},
        // A good edit before it and a flagged one after it change nothing: the refusal comes
        // before anything runs.
        RefusedRow{"AmongOtherEdits",
                   {"--vref", "3.3", "--threshold", "3=-", "--r-upper", "4,7,1", "--vref", "6"},
                   "ledcalc-cli: --r-upper: '4,7,1' is not taken: not a number"}),
    [](const ::testing::TestParamInfo<RefusedRow>& info) { return std::string(info.param.name); });

// A decimal comma is the point in every option that takes a number: the run is the run with points,
// byte for byte, and the fields hold the points ("--print inputs").
struct CommaRow {
  // Names the option or the form of number tried, not the values.
  const char* name;
  // Both lists must hold the same options in the same order and differ in the decimal sign alone.
  // Otherwise the two runs would differ for another reason.
  std::vector<std::string> withCommas;
  std::vector<std::string> withPoints;
};

// Shows the case's name in a failure, as for the other row types.
void PrintTo(const CommaRow& row, std::ostream* os) {
  *os << row.name;
}

// Compares two runs with each other instead of with a fixed text, so a row needs no expected
// output and stays valid when the calculation's results change.
class DecimalComma : public ::testing::TestWithParam<CommaRow> {};

// Status, messages and output must agree between the two runs, so an option that took the comma in
// a different way would show up in the fields, the codes, the bands or the warnings.
TEST_P(DecimalComma, RunsAsWithPoints) {
  const CommaRow& row = GetParam();
  // Outputs without commas of their own, which the last check of the test needs. The source text
  // could not be added here, as its lines hold commas by nature ("$00,$8F,_").
  const std::vector<std::string> prints = {"--print", "inputs", "--print", "codes",
                                           "--print", "bands",  "--print", "warnings"};
  const CliRun commas = runCli(row.withCommas + prints);
  const CliRun points = runCli(row.withPoints + prints);
  EXPECT_EQ(commas.status, points.status);
  EXPECT_EQ(commas.err, points.err);
  EXPECT_EQ(commas.out, points.out);
  // Equal outputs alone would also fit a companion that printed commas in both runs. This demands
  // that the fields themselves hold points.
  EXPECT_EQ(commas.out.find(','), std::string::npos) << commas.out;
}

// "1=,7" is paired with ".7" and not "0.7", because the comma is exchanged for a point and nothing
// is added to the text. The tolerance row also sets an upper resistor, since with the default 0
// there the source impedance is 0 and the limit would have nothing to act on.
INSTANTIATE_TEST_SUITE_P(
    Cli, DecimalComma,
    ::testing::Values(
        CommaRow{"Threshold", {"--threshold", "3=1,6"}, {"--threshold", "3=1.6"}},
        CommaRow{"LeadingComma", {"--threshold", "1=,7"}, {"--threshold", "1=.7"}},
        CommaRow{"WithExponent", {"--threshold", "12=5,5e0"}, {"--threshold", "12=5.5e0"}},
        CommaRow{"Divider",
                 {"--r-upper", "4,7", "--r-lower", "1,5"},
                 {"--r-upper", "4.7", "--r-lower", "1.5"}},
        CommaRow{"Reference", {"--vref", "4,096"}, {"--vref", "4.096"}},
        CommaRow{"Tolerances",
                 {"--resistor-tolerance", "0,5", "--vref-tolerance", "0,1", "--adc-error", "1,5",
                  "--max-source-kohm", "2,2", "--r-upper", "10"},
                 {"--resistor-tolerance", "0.5", "--vref-tolerance", "0.1", "--adc-error", "1.5",
                  "--max-source-kohm", "2.2", "--r-upper", "10"}},
        CommaRow{"FillThresholds",
                 {"--fill-thresholds", "linear:0,5:5,5"},
                 {"--fill-thresholds", "linear:0.5:5.5"}},
        CommaRow{"SuggestDivider",
                 {"--suggest-divider", "E12", "--u-top", "12,5", "--headroom", "2,5"},
                 {"--suggest-divider", "E12", "--u-top", "12.5", "--headroom", "2.5"}}),
    [](const ::testing::TestParamInfo<CommaRow>& info) { return std::string(info.param.name); });

// Saving through the window's own writer into a private folder.
class SavedFiles : public ledcalc::testing::InPrivateFolder<> {
 protected:
  // What the file must hold: the printed UTF-8 lines as Windows-1251, each ended by CR LF.
  static std::string asFile(const std::string& printed) {
    // Line ends are exchanged first, while the text is still UTF-8. This is sound byte by byte,
    // because '\n' never occurs inside a multibyte character. The conversion comes last and is
    // applied to the whole text at once.
    std::string crlf;
    for (char c : printed) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return ledcalc::cp1251(crlf);
  }
};

// Takes its expectation from the same run's output instead of a stored text, so it proves that the
// files and the printed texts agree. With an upper resistor of 1, LED 1 has 0.4545 V at the
// converter and code 93, so the source text starts with "$00,$5D".
TEST_F(SavedFiles, HoldExactlyTheShownTextsInWindows1251WithCrLf) {
  const auto hex = dir / "Config_EEPROM_Kestrano.txt";
  const auto source = dir / "Source_code_Kestrano.txt";
  const CliRun run =
      runCli({"--hex-file", hex.string(), "--source-file", source.string(), "--r-upper", "1"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // Saving does not replace the default outputs.
  const std::string::size_type split = run.out.find("$00,$5D");
  // The first "$" marks where the HEX text ends and the source text begins. Should it be missing,
  // the substr calls below would throw, so the test stops here with the output shown.
  ASSERT_NE(split, std::string::npos) << run.out;
  EXPECT_EQ(read(hex), asFile(run.out.substr(0, split)));
  EXPECT_EQ(read(source), asFile(run.out.substr(split)));
  // Checks the ends of the file against fixed bytes, independently of asFile. A mistake shared by
  // the printed text and the helper would otherwise go unseen.
  EXPECT_TRUE(read(hex).starts_with(ledcalc::cp1251("Замените эти строки")));
  EXPECT_TRUE(read(hex).ends_with(":00000001FF\r\n"));
}

// A configuration file whose texts hold decimal commas opens with points in the fields, and the
// configuration saved after it holds no comma.
TEST_F(SavedFiles, AConfigurationsCommasAreOpenedAsPoints) {
  // The file is made by the companion itself and then edited, so it stays a valid configuration
  // whatever other keys the format holds.
  const auto written = dir / "points.ledcalc";
  ASSERT_EQ(runCli({"--save-config", written.string(), "--print", "frames"}).status, 0);
  std::string text = read(written);
  // The quotes belong to the search text: they make sure that a whole field value is replaced and
  // not a part of a longer number. "1.5" is the default of uinField3 and "4.25" that of uinField9,
  // and the second replacement also tries a comma with no digit before it.
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"\"1.5\"", "\"1,6\""}, {"\"4.25\"", "\",5\""}}) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }
  const auto commas = dir / "commas.ledcalc";
  std::ofstream(commas, std::ios::binary) << text;
  const auto saved = dir / "saved.ledcalc";
  const CliRun run = runCli(
      {"--load-config", commas.string(), "--save-config", saved.string(), "--print", "inputs"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The fields show "1.6" and ".5": the comma has become a point, and no leading zero was added.
  EXPECT_EQ(run.out, inputs({{"uinField3", "1.6"}, {"uinField9", ".5"}}));
  const std::string kept = read(saved);
  EXPECT_NE(kept.find("\"uinField3\": \"1.6\""), std::string::npos) << kept;
  EXPECT_NE(kept.find("\"uinField9\": \".5\""), std::string::npos) << kept;
  // The commas left in the saved file must be JSON separators, each standing at the end of its
  // line. A comma inside a field's text would be followed by a digit or a quote and be caught
  // here.
  for (std::size_t at = kept.find(','); at != std::string::npos; at = kept.find(',', at + 1))
    EXPECT_EQ(kept.substr(at, 2), ",\n") << "a comma in a text at " << at;
}

// The plain case without edits, compared with the fixed default text. Asking for the frames keeps
// the two default texts out of the printed output.
TEST_F(SavedFiles, DefaultHexBytes) {
  const auto hex = dir / "h.txt";
  ASSERT_EQ(runCli({"--hex-file", hex.string(), "--print", "frames"}).status, 0);
  EXPECT_EQ(read(hex), asFile(kDefaultHex));
}

// The old file holds 5000 bytes, far more than the source text. If the writer did not cut the file
// first, the rest of the x's would follow the new text.
TEST_F(SavedFiles, LongerOldFileLeavesNoTail) {
  const auto source = dir / "s.txt";
  std::ofstream(source, std::ios::binary) << std::string(5000, 'x');
  ASSERT_EQ(runCli({"--source-file", source.string(), "--print", "frames"}).status, 0);
  EXPECT_EQ(read(source), asFile(kDefaultSource));
}

// The first path could be written and only the second names a missing folder. The first file must
// still not appear, so all the paths have to be checked before any of them is opened for writing.
TEST_F(SavedFiles, UsageErrorWritesNoFile) {
  const auto hex = dir / "h.txt";
  const CliRun run =
      runCli({"--hex-file", hex.string(), "--source-file", (dir / "no" / "s.txt").string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_FALSE(std::filesystem::exists(hex));
}

TEST_F(SavedFiles, ConfigurationRoundTripAndItsPlaceAmongTheActions) {
  // A Cyrillic file name, so the round trip also covers a path that is not plain ASCII.
  const std::string config = (dir / "плата.ledcalc").string();
  // One edit of each kind: a threshold, a resistor, the filter and the peak time. $1F4 is
  // hexadecimal for 500, the default, so the peak byte stays 2A while the way the field is filled
  // in changes.
  const std::vector<std::string> edits = {"--threshold", "3=1.6", "--r-upper", "4.7",
                                          "--filter",    "2",     "--peak-ms", "$1F4"};
  const CliRun saved = runCli(edits + std::vector<std::string>{"--save-config", config} +
                              printAll({"inputs", "hex"}));
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_TRUE(read(config).starts_with("{")) << "JSON";

  // A new process starts from the defaults, so equal outputs can come only from the file. The
  // fields show that the texts were restored, and the HEX text shows that they were calculated
  // with.
  const CliRun opened = runCli({"--load-config", config, "--print", "inputs", "--print", "hex"});
  EXPECT_EQ(opened.status, 0) << opened.err;
  EXPECT_EQ(opened.out, saved.out);

  // Applied in its place: an edit after it wins, one before it is replaced.
  const auto threshold3 = [](const CliRun& run) {
    // Finds the field by its name with the space after it and returns the line without its '\n'.
    // If the field were missing, substr would throw and fail the test.
    const auto at = run.out.find("uinField3 ");
    return run.out.substr(at, run.out.find('\n', at) - at);
  };
  EXPECT_EQ(
      threshold3(runCli({"--load-config", config, "--threshold", "3=1.7", "--print", "inputs"})),
      "uinField3 1.7");
  EXPECT_EQ(
      threshold3(runCli({"--threshold", "3=1.7", "--load-config", config, "--print", "inputs"})),
      "uinField3 1.6");
}

TEST_F(SavedFiles, TolerancesTravelWithTheConfiguration) {
  const std::string config = (dir / "допуски.ledcalc").string();
  const std::vector<std::string> bands = printAll({"bands"});
  const CliRun saved = runCli(std::vector<std::string>{"--adc-error", "2.5", "--vref-tolerance",
                                                       "0", "--save-config", config} +
                              bands);
  ASSERT_EQ(saved.status, 0) << saved.err;
  // Proves that the two settings do change the bands. If they did not, the equality that follows
  // would hold even for a file that lost them.
  EXPECT_NE(saved.out, kDefaultBands);
  // The file holds 2.5 LSB and a Vref tolerance of 0. Loaded alone it must give the saved bands
  // again, and with both put back to 1 after it the default ones. With an --adc-error of 1 placed
  // before it, the file's 2.5 wins.
  EXPECT_EQ(runCli(std::vector<std::string>{"--load-config", config} + bands).out, saved.out);
  // In their place among the actions, as the fields' edits are.
  EXPECT_EQ(runCli(std::vector<std::string>{"--load-config", config, "--adc-error", "1",
                                            "--vref-tolerance", "1"} +
                   bands)
                .out,
            kDefaultBands);
  EXPECT_EQ(
      runCli(std::vector<std::string>{"--adc-error", "1", "--load-config", config} + bands).out,
      saved.out);
}

// The file keeps the field's text as asked, as the window's "save anyway" does, but the run says
// which field holds no number and ends with 1.
TEST_F(SavedFiles, ConfigurationWithAnIncompleteEntryIsSavedAndNamed) {
  const auto config = dir / "b.ledcalc";
  const auto hex = dir / "h.txt";
  // Both "-" and "$" are texts a number could still begin with, so they are kept and do not stop
  // the run. The single line expected names uinField3, and both texts are then looked for in the
  // file.
  const CliRun run = runCli({"--threshold", "3=-", "--peak-ms", "$", "--save-config",
                             config.string(), "--hex-file", hex.string(), "--print", "frames"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, frames(0, 0, 0));
  EXPECT_EQ(run.err,
            "ledcalc-cli: saved " + config.string() + ", but uinField3 holds no number ('-')\n");
  EXPECT_NE(read(config).find(R"("uinField3": "-")"), std::string::npos) << read(config);
  EXPECT_NE(read(config).find(R"("peakTimeField": "$")"), std::string::npos) << read(config);
  // Incomplete texts start no calculation, so the HEX file still holds the default codes and
  // bytes.
  EXPECT_EQ(read(hex), asFile(kDefaultHex)) << "the other outputs are written too";

  // What counts is the text a field holds when the configuration is saved. The "-" is replaced by
  // 1.6 before that, so the run is silent and ends with 0.
  const CliRun complete = runCli({"--threshold", "3=-", "--threshold", "3=1.6", "--save-config",
                                  config.string(), "--print", "frames"});
  EXPECT_EQ(complete.status, 0);
  EXPECT_EQ(complete.err, "");
}

// A name or a date from the command line may carry any bytes; the report holds valid UTF-8
// (each ill-formed sequence one U+FFFD, as node reads the same argument) and no control character.
TEST_F(SavedFiles, TheReportShowsOutsideBytesAsText) {
  // A type of this test alone, which hides the outer Row inside it. The first three members go
  // into the run, the last two are what the report must show.
  struct Row {
    const char* name;
    std::string file;  // the configuration saved, which the report names
    std::string date;
    std::string shownName;
    std::string shownDate;
  };
  // The literals are split after \x01 because a hexadecimal escape takes in as many hexadecimal
  // digits as follow it: "\x01b" would be the one character 1B. Control characters are dropped
  // from the report and not replaced, so "a", 01, "b", 1B is shown as "ab", and a line break in
  // the date disappears the same way.
  const Row rows[] = {
      {"a lone byte in the date", "d.ledcalc", "\xff", "d.ledcalc", "\uFFFD"},
      // Under node a name must be Unicode to reach the file system at all.
      {"a lone byte in the name", "\xff.ledcalc", "1", "\uFFFD.ledcalc", "1"},
      {"control characters",
       "a\x01"
       "b\x1b.ledcalc",
       "a\x01"
       "b\x1b",
       "ab.ledcalc", "ab"},
      {"a line break", "x.ledcalc", "3\nянваря\r", "x.ledcalc", "3января"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    if (ledcalc::testing::cliUnderNode() && r.file.starts_with('\xff')) continue;
    const auto report = dir / "r.html";
    const CliRun run = runCli({"--language", "ru", "--save-config", (dir / r.file).string(),
                               "--report", report.string(), "--report-date", r.date});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string html = read(report);
    EXPECT_NE(html.find("<b>" + r.shownName + "</b>"), std::string::npos);
    EXPECT_NE(html.find("Дата: " + r.shownDate + "</p>"), std::string::npos);
    // Looks at every byte of the report, not just at the two places filled from the command line.
    // The cast is needed because plain char may be signed: the bytes of Cyrillic letters would
    // then be negative and count as below 0x20.
    for (const char c : html)
      EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
  }
}

// The report is written in the language in force; every other file is the same bytes in both.
TEST_F(SavedFiles, OnlyTheReportFollowsTheLanguage) {
  std::map<std::string, std::string> files[2];
  const char* languages[] = {"ru", "en"};
  // The two runs differ in the language and the folder alone. The file names are the same, so a
  // name repeated inside a file cannot be the cause of a difference.
  for (int i = 0; i < 2; ++i) {
    const auto in = dir / languages[i];
    std::filesystem::create_directory(in);
    ASSERT_EQ(
        runCli({"--language", languages[i], "--r-upper", "12", "--hex-file",
                (in / "h.txt").string(), "--source-file", (in / "s.txt").string(), "--save-config",
                (in / "c.ledcalc").string(), "--report", (in / "r.html").string()})
            .status,
        0);
    for (const char* name : {"h.txt", "s.txt", "c.ledcalc", "r.html"})
      files[i][name] = read(in / name);
  }
  for (const char* name : {"h.txt", "s.txt", "c.ledcalc"})
    EXPECT_EQ(files[0][name], files[1][name]) << name;
  EXPECT_NE(files[0]["r.html"].find("<html lang=\"ru\">"), std::string::npos);
  EXPECT_NE(files[1]["r.html"].find("<html lang=\"en\">"), std::string::npos);
  for (const char* language : languages) {
    const CliRun help = runCli({"--language", language, "--help"});
    // Compared as a string_view, since == on two const char pointers would compare addresses and
    // not the letters.
    const char* says = std::string_view(language) == "ru" ? "Отчёт (--report) пишется на этом языке"
                                                          : "The report (--report)";
    EXPECT_NE(help.out.find(says), std::string::npos) << help.out;
  }
}

TEST_F(SavedFiles, BadConfigurationWritesNothing) {
  const auto bad = dir / "bad.ledcalc";
  // Valid JSON with the right format and version but no fields, so it passes the first checks and
  // fails at the contents. The message is expected to name the first missing field, uinField1.
  std::ofstream(bad, std::ios::binary) << R"({"format": "ledcalc-configuration", "version": 1})";
  const auto hex = dir / "h.txt";
  const auto saved = dir / "saved.ledcalc";
  const CliRun run = runCli({"--language", "ru", "--load-config", bad.string(), "--hex-file",
                             hex.string(), "--save-config", saved.string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("bad.ledcalc"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("uinField1: нет поля"), std::string::npos) << run.err;
  // Neither output may exist, although both paths could be written. A configuration that is
  // refused ends the run before any file is touched, including a new configuration holding the
  // defaults.
  EXPECT_FALSE(std::filesystem::exists(hex));
  EXPECT_FALSE(std::filesystem::exists(saved));
}

// Help that was asked for is a result and not an error: it goes to standard output, with status 0
// and nothing on standard error. A new option or output should be added to this list too, with the
// placeholder of its value where it has one, so that the text cannot lose it unnoticed.
TEST(CliInfo, HelpNamesEveryOptionAndOutput) {
  const CliRun run = runCli({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  for (const char* word : {"--threshold N=TEXT",
                           "--r-upper",
                           "--r-lower",
                           "--vref",
                           "--peak-ms",
                           "--filter N",
                           "--print",
                           "inputs",
                           "uadc",
                           "codes",
                           "dump",
                           "hex",
                           "source",
                           "frames",
                           "--hex-file",
                           "--source-file",
                           "--load-config PATH",
                           "--save-config PATH",
                           "actual",
                           "bands",
                           "warnings",
                           "--resistor-tolerance PCT",
                           "--vref-tolerance PCT",
                           "--adc-error LSB",
                           "--max-source-kohm K",
                           "--patch-firmware PATH",
                           "--firmware-out OUT",
                           "--force",
                           "--fill-thresholds SPEC",
                           "--suggest-divider SERIES",
                           "--u-top V",
                           "--headroom PCT",
                           "--r-min-kohm K",
                           "--r-max-kohm K",
                           "--help",
                           "--version",
                           "Exit status",
                           "standard error"}) {
    // Puts the word being looked for into the failure message, as the check itself only compares a
    // position with npos.
    SCOPED_TRACE(word);
    EXPECT_NE(run.out.find(word), std::string::npos);
  }
}

// The version number is left open, so a release does not break the test. Only the form is fixed:
// the program's name, a space and a single line end, which a script can rely on.
TEST(CliInfo, VersionIsOneLine) {
  const CliRun run = runCli({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.starts_with("ledcalc-cli ")) << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
}

}  // namespace
