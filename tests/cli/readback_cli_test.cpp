// ledcalc-cli reading a configuration back from a firmware file and comparing one with the
// configuration now, run as a process: the lines printed and the exit statuses.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/cli_process.h"
#include "cli/private_folder.h"

namespace {

using ledcalc::testing::runCli;
namespace fs = std::filesystem;

// One row drives both parameterised tests: ComparesInOrder uses every expected field,
// ImportAppliesInItsPlace only the written actions. In the rows, status 0 goes with empty output
// and 1 with differences printed.
struct CompareRow {
  const char* name;
  std::vector<std::string> written;  // the actions whose HEX text is the file
  std::vector<std::string> now;      // the actions of the comparing run
  std::string out;
  int status;
};

void PrintTo(const CompareRow& row, std::ostream* os) {
  *os << row.name;
}

class InTempDir : public ledcalc::testing::InPrivateFolder<> {
 protected:
  // The six-line text the given actions save.
  std::string saved(std::vector<std::string> actions) {
    // The vector is the function's own copy, so appending here leaves the row's list as it was for
    // later use. The file name is fixed, so a test has one saved file at a time.
    const std::string path = (dir / "config.txt").string();
    actions.insert(actions.end(), {"--hex-file", path, "--print", "dump"});
    // ASSERT_EQ cannot stand in a function that returns a value, so after a failed run the path is
    // still returned and the caller goes on.
    EXPECT_EQ(runCli(actions).status, 0);
    return path;
  }
};

class ReadbackCli : public InTempDir, public ::testing::WithParamInterface<CompareRow> {};

TEST_P(ReadbackCli, ComparesInOrder) {
  const CompareRow& row = GetParam();
  const std::string file = saved(row.written);
  auto args = row.now;
  // The rows are built before SetUp makes the folder, so they carry @FILE in place of a path not
  // yet known. Only an argument equal to it as a whole is replaced.
  for (auto& a : args)
    if (a == "@FILE") a = file;
  // The comparison goes last so that it sees the configuration the row's own actions have left, an
  // import among them.
  args.insert(args.end(), {"--compare-firmware", file});
  const auto run = runCli(args);
  EXPECT_EQ(run.out, row.out);
  EXPECT_EQ(run.status, row.status);
}

// LEDs without a difference get no line, and the file's value comes before the present one. In
// AllKinds 0147 is 327, which is 1.6 * 1023 / 5 = 327.36 rounded.
INSTANTIATE_TEST_SUITE_P(
    Differences, ReadbackCli,
    ::testing::Values(CompareRow{"Equal", {}, {}, "", 0},
                      CompareRow{"AllKinds",
                                 {"--threshold", "3=1.6", "--threshold", "12=4.9", "--filter", "2",
                                  "--peak-ms", "120"},
                                 {},
                                 "LED 3: file 0147, now 0133\nLED 12: file 03EB, now 03FF\n"
                                 "filter: file 2, now 0\npeak: file 0A, now 2A\n",
                                 1},
                      CompareRow{"ImportedIsEqual",
                                 {"--threshold", "1=0.777", "--filter", "5", "--peak-ms", "3060"},
                                 {"--import-firmware", "@FILE"},
                                 "",
                                 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Every written file imports back; an action after the import still applies on top of it.
TEST_P(ReadbackCli, ImportAppliesInItsPlace) {
  const CompareRow& row = GetParam();
  const std::string file = saved(row.written);
  // Both runs end with these same actions. AllKinds saves a peak of 120, so the two outputs agree
  // only if the later 0 wins over the imported value; an import applied last would bring 120 back.
  const std::vector<std::string> after = {"--peak-ms", "0", "--print", "dump", "--print", "hex"};
  auto wantArgs = row.written;
  wantArgs.insert(wantArgs.end(), after.begin(), after.end());
  std::vector<std::string> gotArgs = {"--import-firmware", file};
  gotArgs.insert(gotArgs.end(), after.begin(), after.end());
  const auto want = runCli(wantArgs);
  const auto got = runCli(gotArgs);
  EXPECT_EQ(got.out, want.out);
  EXPECT_EQ(got.status, 0);
}

struct ErrorRow {
  const char* name;
  std::string text;  // the file; none when it is not there
  std::string option;
  std::string err;
  bool folder = false;  // a folder stands at the path
};

TEST_F(InTempDir, ReadbackErrorsExitTwoAndPrintNothing) {
  // All rows share one folder and use their names as file names, so the names must differ.
  const std::vector<ErrorRow> rows = {
      {"NoEeprom", ":00000001FF\n", "--import-firmware",
       "FILE: the file holds no EEPROM bytes at 4200..423F"},
      {"NoEepromCompare", ":00000001FF\n", "--compare-firmware",
       "FILE: the file holds no EEPROM bytes at 4200..423F"},
      {"ForeignFilter",
       ":10420000000066000000CD000100330001009900AD\n:1042100002000000020066000200CC000300320031\n"
       ":1042200003006600030099000300CC000300FF00B8\n:10423000000000000000000003002A00FF00FF0053\n"
       ":00000001FF\n",
       "--import-firmware", "FILE: EEPROM bytes 28: no item of the filter list has this byte"},
      {"Missing", "", "--import-firmware", "cannot read FILE"},
      {"Folder", "", "--compare-firmware", "cannot read FILE", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = (dir / row.name).string();
    // Empty text means that no file is made, so a row cannot stand for a file that exists but is
    // empty.
    if (!row.text.empty()) std::ofstream(path, std::ios::binary) << row.text;
    if (row.folder) fs::create_directory(path);
    // No row may create this file. It is shared, so if one row did, the check would fail for the
    // rows after it too.
    const std::string hex = (dir / "out.txt").string();
    const auto run = runCli({row.option, path, "--hex-file", hex});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    std::string err = row.err;
    // Each expected message must contain FILE: without it find gives npos and replace throws. Only
    // the first occurrence is replaced.
    err.replace(err.find("FILE"), 4, path);
    EXPECT_EQ(run.err, "ledcalc-cli: " + err + "\n");
    EXPECT_FALSE(fs::exists(hex));
  }
}

}  // namespace
