// The companion's outputs from the values in force: a Vref refused or being typed, a resistor
// being typed and a calculation error print the codes' own switching voltages, bands, warnings
// and divider suggestions, compare with a file as the codes do, and write the firmware bytes
// shown, all as a run where the same values in force were typed cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_process.h"
#include "cli/private_folder.h"

namespace {

using ledcalc::testing::CliRun;
using ledcalc::testing::runCli;
using Args = std::vector<std::string>;

Args operator+(Args a, const Args& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Case {
  const char* name;
  Args edits;
  Args clean;  // the same values in force
  int status;  // of the run with the edits
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class InForceRuns : public ledcalc::testing::InPrivateFolder<::testing::TestWithParam<Case>> {};

const Args kDerived = {"--print", "codes",    "--print",           "actual", "--print", "bands",
                       "--print", "warnings", "--suggest-divider", "E24",    "--u-top", "5"};

TEST_P(InForceRuns, AgreeWithTheCleanRun) {
  const Case& c = GetParam();
  const CliRun edited = runCli(c.edits + kDerived);
  const CliRun clean = runCli(c.clean + kDerived);
  ASSERT_EQ(clean.status, 0) << clean.err;
  EXPECT_EQ(edited.out, clean.out);
  EXPECT_EQ(edited.status, c.status) << edited.err;

  // The clean run's HEX text holds what the edited run's codes give: no difference.
  const auto hex = dir / "clean.txt";
  ASSERT_EQ(runCli(c.clean + Args{"--hex-file", hex.string()}).status, 0);
  const CliRun compared = runCli(c.edits + Args{"--compare-firmware", hex.string()});
  EXPECT_EQ(compared.out, "");

  // Written with --force, the firmware gets the very bytes of the clean run.
  const auto firmware = dir / "firmware.hex";
  std::ofstream(firmware, std::ios::binary) << ":00000001FF\r\n";
  const auto editedOut = dir / "edited.hex", cleanOut = dir / "clean.hex";
  runCli(c.edits + Args{"--patch-firmware", firmware.string(), "--firmware-out", editedOut.string(),
                        "--force"});
  ASSERT_EQ(runCli(c.clean +
                   Args{"--patch-firmware", firmware.string(), "--firmware-out", cleanOut.string()})
                .status,
            0);
  EXPECT_EQ(read(editedOut), read(cleanOut));
  EXPECT_FALSE(read(cleanOut).empty());
}

// Defaults: thresholds 0.5 to 5 V, Rupper 0, Rlower 10, Vref 5. A refused Vref shows its frame
// (status 1); an entry being typed shows none.
INSTANTIATE_TEST_SUITE_P(
    InForce, InForceRuns,
    ::testing::Values(
        // The codes stay those of 5 V: LED 1 switches at 0.499 V, not 0.598 V.
        Case{"VrefAboveFive", {"--vref", "6"}, {}, 1},
        Case{"VrefBelowATenth", {"--vref", "0.05"}, {}, 1},
        Case{"VrefRefusedAfterAnother",
             {"--r-upper", "10", "--vref", "2.5", "--vref", "6"},
             {"--r-upper", "10", "--vref", "2.5"},
             1},
        Case{"VrefBeingTyped", {"--vref", "1e"}, {}, 0},
        Case{"ResistorBeingTyped", {"--r-upper", "10", "--r-upper", "1e"}, {"--r-upper", "10"}, 0},
        Case{"ResistorBeingTypedThenAThreshold",
             {"--r-upper", "10", "--r-upper", "1e", "--threshold", "1=0.6"},
             {"--threshold", "1=0.6"},
             0}),
    [](const auto& info) { return std::string(info.param.name); });

// Rupper 0 and Rlower 0 divide by 0: the codes stay, and nothing else can be worked out from a
// divider of 0 and 0.
TEST(InForceRun, ACalculationErrorShowsNoVoltageAndNoBand) {
  const CliRun run =
      runCli({"--r-lower", "0", "--print", "codes", "--print", "actual", "--print", "bands"});
  const CliRun defaults = runCli({"--print", "codes"});
  std::string expected = defaults.out;
  for (int led = 1; led <= 12; ++led) expected += "-\n";
  std::istringstream codes(defaults.out);
  int led = 0;
  for (std::string code; std::getline(codes, code);)
    expected += std::to_string(++led) + " " + code + " - - -\n";
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.status, 1);
}

}  // namespace
