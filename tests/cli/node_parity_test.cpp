// The node build of ledcalc-cli (LEDCALC_NODE_CLI) against the native program, run by run: the
// same arguments in the same folder give the same standard output, standard error, exit status
// and files, byte for byte. Without LEDCALC_NODE_CLI there is nothing to compare.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "cli/cli_process.h"

namespace {

using ledcalc::testing::CliRun;
using ledcalc::testing::runProgram;
namespace fs = std::filesystem;

// Intel HEX: an address record, 16 data bytes at 0000, four records of 16 bytes FF at 4200 to
// 423F, and the end record. The bytes at 0000 lie apart from the block of FF, so a change to them
// would show in the comparison.
const std::string kFirmware =
    ":020000040000FA\n:10000000000102030405060708090A0B0C0D0E0F78\n"
    ":10420000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFBE\n:10421000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFAE\n"
    ":10422000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF9E\n:10423000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF8E\n"
    ":00000001FF\n";

// What a run leaves: its three outputs and every file in its folder with its mode.
struct Outcome {
  CliRun run;
  // Keyed by the path within the folder. Comparing two maps compares the names as well, so a file
  // that just one program leaves is a difference.
  std::map<std::string, std::pair<std::string, unsigned>> files;
};

// Writes the bytes, then sets the mode explicitly, so the umask has no say in it. The stream is a
// temporary and is closed before the mode changes.
void put(const fs::path& p, const std::string& bytes, fs::perms mode = fs::perms(0644)) {
  std::ofstream(p, std::ios::binary) << bytes;
  fs::permissions(p, mode);
}

struct Row {
  const char* name;
  std::vector<std::string> args;  // "@" stands for the run's folder
  // Prepares the folder before the run, once for each program, so both start from the same files.
  // By default it does nothing.
  std::function<void(const fs::path&)> setup = [](const fs::path&) {};
};

// Names must stay distinct after every character but letters and digits has become "_", because
// they name the tests.
const Row kRows[] = {
    {"no arguments", {}},
    {"help", {"--help"}},
    {"version", {"--version"}},
    {"edits and every output",
     {"--threshold", "3=2.7",     "--r-upper", "12",      "--vref",  "4.5",     "--filter",
      "2",           "--peak-ms", "100",       "--print", "inputs",  "--print", "uadc",
      "--print",     "codes",     "--print",   "dump",    "--print", "hex",     "--print",
      "source",      "--print",   "frames",    "--print", "actual"}},
    {"a frame shown", {"--vref", "7", "--print", "frames"}},
    {"an incomplete entry", {"--threshold", "5=-", "--print", "codes", "--print", "actual"}},
    {"a calculation error box", {"--r-lower", "0", "--print", "uadc"}},
    {"unknown option", {"--colour", "red"}},
    {"LED out of range", {"--threshold", "13=1"}},
    {"a text the field puts back", {"--vref", "4,5,1"}},
    {"a decimal comma", {"--vref", "4,5", "--adc-error", "0,5"}},
    {"a character outside Windows-1251", {"--r-upper", "1\u20AC\u2603"}},
    {"missing value", {"--print"}},
    {"saved texts, Cyrillic names",
     {"--hex-file", "@/прошивка.hex", "--source-file", "@/исходник.txt", "--peak-ms", "30"}},
    {"longer old file is cut",
     {"--hex-file", "@/e.hex"},
     [](const fs::path& d) { put(d / "e.hex", std::string(5000, 'x'), fs::perms(0600)); }},
    {"configuration saved", {"--peak-ms", "36", "--save-config", "@/b.ledcalc"}},
    {"report with warnings",
     {"--r-upper", "330", "--r-lower", "47", "--save-config", "@/b.ledcalc", "--report",
      "@/отчёт.html", "--report-date", "3 января"}},
    {"report date with a bad byte and control characters",
     {"--report", "@/r.html", "--report-date", "\xff 3\x01 \x1b[1m"}},
    {"report naming a file with control characters",
     {"--save-config",
      "@/a\x01"
      "b.ledcalc",
      "--report", "@/r.html"}},
    {"configuration with an incomplete entry", {"--vref", "-", "--save-config", "@/b.ledcalc"}},
    {"configuration loaded",
     {"--load-config", "@/b.ledcalc", "--print", "inputs"},
     [](const fs::path& d) {
       // The file to load comes from a run of the program itself, made afresh in the folder of
       // each of the two runs compared.
       ledcalc::testing::runCli({"--vref", "4", "--filter", "3", "--save-config", d / "b.ledcalc"});
     }},
    {"configuration broken",
     {"--load-config", "@/b.ledcalc", "--hex-file", "@/e.hex"},
     [](const fs::path& d) { put(d / "b.ledcalc", "{\"format\": \"ledcalc\", "); }},
    {"configuration missing", {"--load-config", "@/none.ledcalc"}},
    {"firmware patched in place",
     {"--patch-firmware", "@/fw.hex", "--peak-ms", "48"},
     [](const fs::path& d) { put(d / "fw.hex", kFirmware, fs::perms(0640)); }},
    {"firmware to another file",
     {"--patch-firmware", "@/fw.hex", "--firmware-out", "@/out.hex", "--save-config",
      "@/b.ledcalc"},
     [](const fs::path& d) { put(d / "fw.hex", kFirmware); }},
    {"firmware refused for a frame",
     {"--patch-firmware", "@/fw.hex", "--vref", "7", "--hex-file", "@/e.hex"},
     [](const fs::path& d) { put(d / "fw.hex", kFirmware); }},
    {"firmware forced",
     {"--patch-firmware", "@/fw.hex", "--vref", "7", "--force"},
     [](const fs::path& d) { put(d / "fw.hex", kFirmware); }},
    {"firmware up to date, copied",
     {"--patch-firmware", "@/fw.hex", "--firmware-out", "@/out.hex"},
     [](const fs::path& d) {
       put(d / "fw.hex", kFirmware);
       // The first run of the pair patches; the file then already holds the bytes.
       ledcalc::testing::runCli({"--patch-firmware", (d / "fw.hex").string()});
     }},
    {"firmware breaking the format",
     {"--patch-firmware", "@/fw.hex"},
     [](const fs::path& d) { put(d / "fw.hex", ":10420000FF\n"); }},
    {"firmware is a folder",
     {"--patch-firmware", "@/sub"},
     [](const fs::path& d) { fs::create_directory(d / "sub"); }},
    {"target folder missing", {"--hex-file", "@/none/e.hex"}},
    {"target is a folder",
     {"--source-file", "@/sub"},
     [](const fs::path& d) { fs::create_directory(d / "sub"); }},
    {"target is standard output", {"--hex-file", "/dev/stdout"}},
    {"target through a symbolic link",
     {"--hex-file", "@/link.hex"},
     [](const fs::path& d) {
       // The unusual mode 0604 makes a change of the target's mode visible. The link is relative
       // and so points within the run's own folder.
       put(d / "real.hex", "old", fs::perms(0604));
       fs::create_symlink("real.hex", d / "link.hex");
     }},
    {"name too long", {"--hex-file", "@/" + std::string(300, 'n')}},
};

class NodeParity : public ::testing::TestWithParam<Row> {
 protected:
  // Skipping in SetUp keeps the test body from running, so outcomeOf is not called with a null
  // program.
  void SetUp() override {
    node = std::getenv("LEDCALC_NODE_CLI");
    if (node == nullptr || *node == '\0') GTEST_SKIP() << "LEDCALC_NODE_CLI names no node build";
  }

  // program run with the row's arguments in a fresh folder of the same name each time.
  Outcome outcomeOf(const char* program) {
    // The process number keeps test processes running side by side apart, while both runs of a
    // pair get the same path. They must, because messages echo it and are compared byte for byte.
    const fs::path dir = fs::temp_directory_path() / ("ledcalc-parity-" + std::to_string(getpid()));
    // Clears what an interrupted process of the same number may have left.
    fs::remove_all(dir);
    fs::create_directory(dir);
    GetParam().setup(dir);
    std::vector<std::string> args = GetParam().args;
    // Just a leading "@" is replaced: "@/e.hex" becomes the folder's path followed by "/e.hex".
    for (auto& a : args)
      if (a.starts_with('@')) a = dir.string() + a.substr(1);
    Outcome o{runProgram(program, args), {}};
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      struct stat st {};
      // lstat, not stat, so that a symbolic link is recorded with its own type and mode. If one
      // program replaced the link with a regular file and the other wrote through it, the modes
      // would differ.
      lstat(e.path().c_str(), &st);
      std::string bytes;
      // is_regular_file follows links, hence the second condition. Folders and links are recorded
      // with empty bytes, and a link's target in the folder has its own entry.
      if (e.is_regular_file() && !e.is_symlink()) {
        std::ifstream f(e.path(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(f), {});
      }
      // st_mode holds the file type along with the permissions, so a folder and an empty file do
      // not compare equal.
      o.files[e.path().lexically_relative(dir).string()] = {bytes, st.st_mode};
    }
    // Removed before the second program runs, so it cannot find the first one's files.
    fs::remove_all(dir);
    return o;
  }

  // Points into the environment and is not owned here. It stays null until SetUp has run.
  const char* node = nullptr;
};

// The two programs run one after the other, since they share the folder's path.
TEST_P(NodeParity, SameOutputsFilesAndStatus) {
  const Outcome native = outcomeOf(LEDCALC_CLI);
  const Outcome underNode = outcomeOf(node);
  EXPECT_EQ(underNode.run.status, native.run.status);
  EXPECT_EQ(underNode.run.out, native.run.out);
  EXPECT_EQ(underNode.run.err, native.run.err);
  EXPECT_EQ(underNode.files, native.files);
}

// Test names may hold just letters, digits and underscores, so "firmware up to date, copied"
// becomes "firmware_up_to_date__copied". The cast is needed because isalnum is undefined for
// negative char values.
INSTANTIATE_TEST_SUITE_P(Runs, NodeParity, ::testing::ValuesIn(kRows), [](const auto& info) {
  std::string name;
  for (const char c : std::string(info.param.name))
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

}  // namespace
