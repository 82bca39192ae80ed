// ledcalc-cli writing the configuration into firmware HEX files, run as a process: what is
// written, what is said, and that every refusal leaves every file as it was.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/cli_process.h"
#include "cli/private_folder.h"

namespace {

using ledcalc::testing::CliRun;
using ledcalc::testing::cliUnderEmulator;
using ledcalc::testing::cliUnderNode;
using ledcalc::testing::runCli;
using ledcalc::testing::runCliWithin;
namespace fs = std::filesystem;

// Records with their checksums, so a fixture reads as the file it stands for.
const std::string kLinear0 = ":020000040000FA";
const std::string kFlash = ":10000000000102030405060708090A0B0C0D0E0F78";
const std::string kEnd = ":00000001FF";
const std::vector<std::string> kOldEeprom = {
    ":10420000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFBE", ":10421000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFAE",
    ":10422000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF9E", ":10423000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF8E"};
const std::vector<std::string> kDefaultEeprom = {
    ":10420000000066000000CD000100330001009900AD", ":1042100002000000020066000200CC000300320031",
    ":1042200003006600030099000300CC000300FF00B8", ":10423000000000000000000001002A00FF00FF0055"};

std::string lines(std::vector<std::string> l, const std::string& eol = "\n") {
  std::string s;
  for (const auto& x : l) s += x + eol;
  return s;
}

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::string kFirmware = lines(with(with({kLinear0, kFlash}, kOldEeprom), {kEnd}));

class FirmwareCli : public ledcalc::testing::InPrivateFolder<> {
 protected:
  // A file with a modification time well in the past, so any rewrite shows.
  static void put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
  }
  // The four records of the HEX text printed by the same run (lines 2 to 5).
  static std::vector<std::string> printedRecords(const std::string& out) {
    std::vector<std::string> l;
    std::size_t pos = 0;
    while (pos < out.size()) {
      const std::size_t nl = out.find('\n', pos);
      l.push_back(out.substr(pos, nl - pos));
      pos = nl + 1;
    }
    return l.size() >= 5 ? std::vector<std::string>(l.begin() + 1, l.begin() + 5) : l;
  }
};

TEST_F(FirmwareCli, InPlaceReplacesTheRecordsAndKeepsEverythingElse) {
  struct Row {
    const char* name;
    std::string eol;
    fs::perms mode;
  };
  const Row rows[] = {{"LF, 0640", "\n", fs::perms(0640)},
                      {"CR LF, 0755", "\r\n", fs::perms(0755)}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto fw = dir / "firmware.hex";
    put(fw, lines(with(with({kLinear0, kFlash}, kOldEeprom), {kEnd}), row.eol));
    fs::permissions(fw, row.mode);
    const CliRun run = runCli({"--patch-firmware", fw.string(), "--print", "frames"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "ledcalc-cli: wrote " + fw.string() +
                           ": 4 records replaced, 0 split, 0 added, 61 of 64 bytes changed\n");
    EXPECT_EQ(read(fw), lines(with(with({kLinear0, kFlash}, kDefaultEeprom), {kEnd}), row.eol));
    EXPECT_EQ(fs::status(fw).permissions() & fs::perms::all, row.mode);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1)
        << "a temporary file was left behind";
  }
}

// The records come from the configuration after every action, as the printed HEX text shows it.
// A write replaces the file: its other hard links keep the old firmware, and the line says so,
// in place and for another target alike.
TEST_F(FirmwareCli, OtherHardLinksOfTheTargetAreNamed) {
  const auto fw = dir / "firmware.hex";
  const auto out = dir / "out.hex";
  struct Row {
    const char* name;
    std::vector<std::string> args;
    fs::path target, linked;
    int links;
  };
  const Row rows[] = {
      {"in place, one other name", {"--patch-firmware", fw.string()}, fw, fw, 1},
      {"in place, two other names", {"--patch-firmware", fw.string()}, fw, fw, 2},
      {"another target",
       {"--patch-firmware", fw.string(), "--firmware-out", out.string()},
       out,
       out,
       1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
    put(fw, kFirmware);
    if (row.target != fw) put(row.target, "old target\n");
    const std::string old = read(row.target);
    for (int i = 0; i < row.links; ++i)
      fs::create_hard_link(row.linked, dir / ("link" + std::to_string(i) + ".hex"));
    const CliRun run = runCli(row.args);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.err.ends_with("ledcalc-cli: wrote " + row.target.string() +
                                  ": 4 records replaced, 0 split, 0 added, 61 of 64 bytes "
                                  "changed; the file's other names (hard links: " +
                                  std::to_string(row.links) + ") still hold the old firmware\n"))
        << run.err;
    for (int i = 0; i < row.links; ++i)
      EXPECT_EQ(read(dir / ("link" + std::to_string(i) + ".hex")), old);
  }
}

TEST_F(FirmwareCli, WritesTheConfigurationAfterTheActions) {
  const auto fw = dir / "firmware.hex";
  put(fw, lines({kFlash, kEnd}));
  const CliRun run = runCli(
      {"--patch-firmware", fw.string(), "--filter", "3", "--peak-ms", "30", "--print", "hex"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "ledcalc-cli: wrote " + fw.string() +
                         ": 0 records replaced, 0 split, 4 added, 64 of 64 bytes changed\n");
  EXPECT_EQ(read(fw), lines(with(with({kFlash}, printedRecords(run.out)), {kEnd})));
  EXPECT_NE(printedRecords(run.out)[3], kDefaultEeprom[3]);
}

TEST_F(FirmwareCli, FirmwareOutLeavesTheSourceUntouched) {
  const auto fw = dir / "firmware.hex";
  const auto out = dir / "patched.hex";
  put(fw, kFirmware);
  const auto mtime = fs::last_write_time(fw);
  const CliRun run = runCli({"--patch-firmware", fw.string(), "--firmware-out", out.string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.err.ends_with("ledcalc-cli: wrote " + out.string() +
                                ": 4 records replaced, 0 split, 0 added, 61 of 64 bytes changed\n"))
      << run.err;
  EXPECT_EQ(read(fw), kFirmware);
  EXPECT_EQ(fs::last_write_time(fw), mtime);
  EXPECT_EQ(read(out), lines(with(with({kLinear0, kFlash}, kDefaultEeprom), {kEnd})));
}

TEST_F(FirmwareCli, ForceWritesAFlaggedConfiguration) {
  const auto fw = dir / "firmware.hex";
  put(fw, kFirmware);
  const CliRun run =
      runCli({"--patch-firmware", fw.string(), "--vref", "4", "--force", "--print", "hex"});
  EXPECT_EQ(run.status, 1);  // the frame is still shown
  EXPECT_EQ(run.err, "ledcalc-cli: wrote " + fw.string() +
                         ": 4 records replaced, 0 split, 0 added, 59 of 64 bytes changed\n");
  EXPECT_EQ(read(fw), lines(with(with({kLinear0, kFlash}, printedRecords(run.out)), {kEnd})));
}

// With --force the codes go in as shown, those of the value before the incomplete entry.
TEST_F(FirmwareCli, ForceWritesAnIncompleteEntry) {
  const auto fw = dir / "firmware.hex";
  put(fw, kFirmware);
  const CliRun run = runCli({"--patch-firmware", fw.string(), "--threshold", "3=-", "--force"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.err.ends_with("ledcalc-cli: wrote " + fw.string() +
                                ": 4 records replaced, 0 split, 0 added, 61 of 64 bytes changed\n"))
      << run.err;
  EXPECT_EQ(read(fw), lines(with(with({kLinear0, kFlash}, kDefaultEeprom), {kEnd})));
}

// A calculation error counts only while it lasts: the next good calculation clears it.
TEST_F(FirmwareCli, ACalculationErrorPutRightIsWritten) {
  const auto fw = dir / "firmware.hex";
  put(fw, kFirmware);
  const CliRun run = runCli({"--patch-firmware", fw.string(), "--r-lower", "0", "--r-lower", "10"});
  EXPECT_EQ(run.status, 1);  // the boxes did appear
  EXPECT_TRUE(run.err.ends_with("ledcalc-cli: wrote " + fw.string() +
                                ": 4 records replaced, 0 split, 0 added, 61 of 64 bytes changed\n"))
      << run.err;
  EXPECT_EQ(read(fw), lines(with(with({kLinear0, kFlash}, kDefaultEeprom), {kEnd})));
}

// Every refusal: the status, the last line on standard error, and no file written or touched,
// the firmware (bytes and modification time), the output file and the HEX text file alike. A
// firmware already up to date is left alone the same way.
struct RefusalRow {
  const char* name;
  std::string firmware;  // empty: no file there
  std::vector<std::string> args;
  int status;
  std::string lastLine;  // FW stands for the firmware's path, OUT for the output's
  bool withOut = false;
};

void PrintTo(const RefusalRow& row, std::ostream* os) {
  *os << row.name;
}

class FirmwareRefusal : public FirmwareCli, public ::testing::WithParamInterface<RefusalRow> {};

std::string replaced(std::string s, const std::string& what, const std::string& by) {
  for (auto p = s.find(what); p != std::string::npos; p = s.find(what, p + by.size()))
    s.replace(p, what.size(), by);
  return s;
}

TEST_P(FirmwareRefusal, WritesNothing) {
  const RefusalRow& row = GetParam();
  const auto fw = dir / "firmware.hex";
  const auto out = dir / "patched.hex";
  const auto hex = dir / "config.txt";
  if (row.name == std::string("FirmwareIsAFolder")) {
    fs::create_directory(fw);
  } else if (row.name != std::string("NoSuchFile")) {
    put(fw, row.firmware);
  }
  const bool isFile = fs::is_regular_file(fw);
  const auto mtime = isFile ? fs::last_write_time(fw) : fs::file_time_type{};

  std::vector<std::string> args = {"--patch-firmware", fw.string(), "--hex-file", hex.string()};
  if (row.withOut) args.insert(args.end(), {"--firmware-out", out.string()});
  for (const auto& a : row.args) args.push_back(replaced(a, "OUT", out.string()));
  const CliRun run = runCli(args);

  EXPECT_EQ(run.status, row.status);
  const std::string expected =
      replaced(replaced(row.lastLine, "FW", fw.string()), "OUT", out.string()) + "\n";
  EXPECT_TRUE(run.err.ends_with(expected)) << run.err;
  if (row.status == 2) {
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
  }
  if (isFile) {
    EXPECT_EQ(read(fw), row.firmware);
    EXPECT_EQ(fs::last_write_time(fw), mtime);
  }
  EXPECT_FALSE(fs::exists(out));
  // Only a file already up to date lets the other files be written.
  EXPECT_EQ(fs::exists(hex), row.status == 0);
}

INSTANTIATE_TEST_SUITE_P(
    FirmwareCli, FirmwareRefusal,
    ::testing::Values(
        RefusalRow{"BadChecksum",
                   lines({kLinear0, kFlash, ":10420000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFAA", kEnd}),
                   {},
                   2,
                   "ledcalc-cli: FW: line 3: checksum is AA, the record needs BE"},
        RefusalRow{"OddDigitCount",
                   lines({kLinear0, ":0000001FF"}),
                   {},
                   2,
                   "ledcalc-cli: FW: line 2: odd number of hex digits (9)"},
        RefusalRow{"ByteCountMismatch",
                   lines({":0542000001020304EF", kEnd}),
                   {},
                   2,
                   "ledcalc-cli: FW: line 1: byte count is 05 (5 bytes), the record holds 4"},
        RefusalRow{"UnknownType",
                   lines({kFlash, ":00000006FA", kEnd}),
                   {},
                   2,
                   "ledcalc-cli: FW: line 2: record type 06 is unknown (00 to 05)"},
        RefusalRow{"NonHexCharacter",
                   lines({":1000000000010203040506070809OA0B0C0D0E0F78", kEnd}),
                   {},
                   2,
                   "ledcalc-cli: FW: line 1: 'O' at column 30 is not a hex digit"},
        RefusalRow{"NoEndRecord",
                   lines({kLinear0, kFlash}, "\r\n"),
                   {},
                   2,
                   "ledcalc-cli: FW: line 2: the file ends without an end-of-file record "
                   "(:00000001FF)"},
        RefusalRow{"DataAfterEnd",
                   lines({kFlash, kEnd, kFlash}),
                   {},
                   2,
                   "ledcalc-cli: FW: line 3: a record after the end-of-file record of line 2"},
        RefusalRow{"EmptyFile", "", {}, 2, "ledcalc-cli: FW: line 1: the file is empty"},
        RefusalRow{"NoSuchFile", "", {}, 2, "ledcalc-cli: cannot read FW: no such file"},
        RefusalRow{
            "FirmwareIsAFolder", "", {}, 2, "ledcalc-cli: cannot read FW: not a regular file"},
        RefusalRow{"BadFileWithOut",
                   lines({kFlash}),
                   {},
                   2,
                   "ledcalc-cli: FW: line 1: the file ends without an end-of-file record "
                   "(:00000001FF)",
                   true},
        RefusalRow{"OutIntoMissingFolder",
                   kFirmware,
                   {"--firmware-out", "OUT/in/no/folder"},
                   2,
                   "ledcalc-cli: cannot write OUT/in/no/folder: the folder does not exist"},
        RefusalRow{"VrefRefused",
                   kFirmware,
                   {"--vref", "6"},
                   1,
                   "ledcalc-cli: FW not written: the reference voltage is refused (--force "
                   "writes it anyway)"},
        RefusalRow{"CodesAbove1023",
                   kFirmware,
                   {"--vref", "4"},
                   1,
                   "ledcalc-cli: FW not written: a code is above 1023 or limited (--force writes "
                   "it anyway)"},
        RefusalRow{"PeakTimeRefused",
                   kFirmware,
                   {"--peak-ms", "3066"},
                   1,
                   "ledcalc-cli: FW not written: the peak time is refused (--force writes it "
                   "anyway)"},
        RefusalRow{"CalculationError",
                   kFirmware,
                   {"--r-lower", "0"},
                   1,
                   "ledcalc-cli: FW not written: a calculation failed (--force writes it "
                   "anyway)"},
        RefusalRow{"TwoReasons",
                   kFirmware,
                   {"--vref", "4", "--peak-ms", "-500"},
                   1,
                   "ledcalc-cli: OUT not written: a code is above 1023 or limited, the peak time "
                   "is refused (--force writes it anyway)",
                   true},
        // The codes keep the value before the entry, so the firmware would not get what the
        // field shows.
        RefusalRow{"IncompleteThreshold",
                   kFirmware,
                   {"--threshold", "3=-"},
                   1,
                   "ledcalc-cli: FW not written: uinField3 holds no number ('-') (--force writes "
                   "it anyway)"},
        RefusalRow{"IncompleteExponentBesideAFrame",
                   kFirmware,
                   {"--vref", "6", "--vref", "1e"},
                   1,
                   "ledcalc-cli: OUT not written: the reference voltage is refused, vrefField "
                   "holds no number ('1e') (--force writes it anyway)",
                   true},
        RefusalRow{"LoneHexPrefix",
                   kFirmware,
                   {"--peak-ms", "0x"},
                   1,
                   "ledcalc-cli: FW not written: peakTimeField holds no number ('0x') (--force "
                   "writes it anyway)"},
        RefusalRow{"AlreadyUpToDate",
                   lines(with(with({kLinear0, kFlash}, kDefaultEeprom), {kEnd}), "\r\n"),
                   {},
                   0,
                   "ledcalc-cli: FW already holds this configuration; nothing written"}),
    [](const auto& info) { return std::string(info.param.name); });

// A firmware of megabytes: 16-byte records at consecutive addresses, a linear address record
// before each 64 KB.
std::string bigFirmware(std::size_t blocks) {
  const auto record = [](std::string body) {
    unsigned sum = 0;
    for (std::size_t i = 1; i + 1 < body.size(); i += 2)
      sum += std::stoul(body.substr(i, 2), nullptr, 16);
    char cc[3];
    std::snprintf(cc, sizeof cc, "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
    return body + cc + "\n";
  };
  std::string text;
  char head[16];
  for (std::size_t b = 0; b < blocks; ++b) {
    std::snprintf(head, sizeof head, ":02000004%04zX", b);
    text += record(head);
    for (unsigned offset = 0; offset < 0x10000; offset += 16) {
      std::snprintf(head, sizeof head, ":10%04X00", offset);
      text += record(head + std::string(32, "0123456789ABCDEF"[(offset >> 4) & 0xF]));
    }
  }
  return text + kEnd + "\n";
}

// A file too big for the memory the companion may take is a clear failure: nothing written,
// the file as it was.
TEST_F(FirmwareCli, AFileTooBigForTheMemoryLeftIsRefused) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit here";
#endif
  if (cliUnderNode())
    GTEST_SKIP() << "node reserves address space for WebAssembly up front, so under such a limit "
                    "node itself fails to start or stalls; the program's own limit is its heap's";
  if (cliUnderEmulator())
    GTEST_SKIP() << "qemu-user maps the guest program into its own address space, and how much "
                    "of it the emulator needs moves with the machine's load, so the limit found "
                    "here would be the emulator's, not the program's";
  // The smallest limit, in steps of 32 MB, under which the companion patches a small file.
  const auto small = dir / "small.hex";
  long limitKb = 0;
  for (long kb = 128 * 1024; kb <= 2048 * 1024 && limitKb == 0; kb += 32 * 1024) {
    put(small, kFirmware);
    if (runCliWithin(kb, {"--patch-firmware", small.string()}).status == 0) limitKb = kb;
  }
  ASSERT_NE(limitKb, 0) << "the companion did not run under 2 GB";

  // About 40 MB of text: the reading needs well over the 32 MB the limit leaves.
  const auto fw = dir / "big.hex";
  const std::string firmware = bigFirmware(240);
  put(fw, firmware);
  for (const auto& args :
       {std::vector<std::string>{"--patch-firmware", fw.string()},
        {"--patch-firmware", fw.string(), "--firmware-out", (dir / "out.hex").string(),
         "--hex-file", (dir / "eeprom.hex").string()}}) {
    SCOPED_TRACE(args.size());
    const CliRun run = runCliWithin(limitKb, args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "ledcalc-cli: cannot read " + fw.string() +
                           ": not enough memory for a file of this size\n");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(read(fw) == firmware);
    EXPECT_FALSE(fs::exists(dir / "out.hex"));
    EXPECT_FALSE(fs::exists(dir / "eeprom.hex"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 2);
  }
  // Without the limit the same file is patched.
  EXPECT_EQ(runCli({"--patch-firmware", fw.string()}).status, 0);
}

// Every target is checked before anything is written: one that is no regular file, or a name too
// long, ends the run with one line, and the firmware, the other targets and the special file stay
// as they were. The pipes have no reader, so writing to one would hang.
TEST_F(FirmwareCli, TargetsThatCannotBeWrittenAreFoundFirst) {
  const auto fw = dir / "firmware.hex";
  const auto board = dir / "board.ledcalc";
  const auto fifo = dir / "pipe";
  const auto device = dir / "null";
  const std::string tooLong = (dir / std::string(NAME_MAX + 1, 'n')).string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const bool haveDevice = mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  struct Row {
    const char* name;
    std::string option, target, why;
  };
  const std::string notRegular = "it is not a regular file (a device or a pipe)";
  const Row rows[] = {
      {"standard output as the HEX file", "--hex-file", "/dev/stdout",
       "it names an open stream of the program, not a file"},
      {"a pipe as the HEX file", "--hex-file", fifo, notRegular},
      {"a pipe as the source file", "--source-file", fifo, notRegular},
      {"a pipe as the configuration", "--save-config", fifo, notRegular},
      {"a pipe as the firmware output", "--firmware-out", fifo, notRegular},
      {"a device as the firmware output", "--firmware-out", device, notRegular},
      {"a device as the configuration", "--save-config", device, notRegular},
      {"a name too long, after two good targets", "--hex-file", tooLong, "the name is too long"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.target == device.string() && !haveDevice) continue;
    put(fw, kFirmware);
    std::vector<std::string> args{"--patch-firmware", fw, row.option, row.target};
    if (row.option != "--save-config") args.insert(args.end(), {"--save-config", board});
    const CliRun run = runCli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "ledcalc-cli: cannot write " + row.target + ": " + row.why + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(read(fw), kFirmware);
    EXPECT_FALSE(fs::exists(board));
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
    if (haveDevice) {
      EXPECT_EQ(fs::status(device).type(), fs::file_type::character);
    }
  }
}

// Two outputs on one file, or an output on the firmware being read, would keep only the last bytes
// written: a usage error before anything is written, whatever the spelling of the names.
TEST_F(FirmwareCli, OutputsOnOneFileAreAUsageError) {
  const std::string fw = (dir / "firmware.hex").string();
  const std::string out = (dir / "o.hex").string();
  const std::string x = (dir / "x").string();
  const std::string dotted = (dir / "." / "x").string();
  const std::string kept = (dir / "kept.txt").string();
  const std::string hardLink = (dir / "also.txt").string();
  const std::string symbolic = (dir / "fw-link.hex").string();
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string first, second, named;
  };
  const Row rows[] = {
      {"firmware output and HEX file",
       {"--patch-firmware", fw, "--firmware-out", out, "--hex-file", out},
       "--firmware-out",
       "--hex-file",
       out},
      {"HEX file and source file",
       {"--hex-file", x, "--source-file", x},
       "--hex-file",
       "--source-file",
       x},
      {"report and configuration",
       {"--report", x, "--save-config", x},
       "--save-config",
       "--report",
       x},
      {"firmware patched in place and HEX file",
       {"--patch-firmware", fw, "--hex-file", fw},
       "--patch-firmware",
       "--hex-file",
       fw},
      {"HEX file on the firmware read for another output",
       {"--patch-firmware", fw, "--firmware-out", out, "--hex-file", fw},
       "--patch-firmware",
       "--hex-file",
       fw},
      {"one new name spelt two ways",
       {"--hex-file", x, "--source-file", dotted},
       "--hex-file",
       "--source-file",
       dotted},
      {"a hard link of an existing file",
       {"--hex-file", kept, "--report", hardLink},
       "--hex-file",
       "--report",
       hardLink},
      {"a symbolic link to the firmware patched in place",
       {"--patch-firmware", fw, "--save-config", symbolic},
       "--patch-firmware",
       "--save-config",
       symbolic},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    put(fw, kFirmware);
    put(kept, "kept");
    fs::remove(hardLink);
    fs::create_hard_link(kept, hardLink);
    fs::remove(symbolic);
    fs::create_symlink(fw, symbolic);
    const CliRun run = runCli(row.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "ledcalc-cli: " + row.first + " and " + row.second +
                           " name one file: " + row.named + " (see --help)\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(read(fw), kFirmware);
    EXPECT_EQ(read(kept), "kept");
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(x));
  }
}

// A pipe with no writer would hold the run for ever.
TEST_F(FirmwareCli, LoadConfigRefusesAPipe) {
  const auto fifo = dir / "board.ledcalc";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const CliRun run = runCli({"--language", "ru", "--load-config", fifo});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "ledcalc-cli: Файл конфигурации «" + fifo.string() +
                         "»: не обычный файл, а устройство или канал\n");
}

// Names that are no UTF-8 are the file system's bytes, in and out.
TEST_F(FirmwareCli, NamesThatAreNoUtf8AreTheirBytes) {
  if (cliUnderNode()) GTEST_SKIP() << "node names files by Unicode strings, not bytes";
  const auto fw = dir / "fw\xE9.hex";
  const auto board = dir / "conf\xE9.ledcalc";
  put(fw, kFirmware);
  const CliRun saved = runCli({"--patch-firmware", fw, "--save-config", board, "--peak-ms", "30"});
  EXPECT_EQ(saved.status, 0) << saved.err;
  EXPECT_NE(read(fw), kFirmware);
  ASSERT_TRUE(fs::is_regular_file(board));
  const CliRun loaded = runCli({"--load-config", board, "--print", "inputs"});
  EXPECT_EQ(loaded.status, 0) << loaded.err;
  EXPECT_NE(loaded.out.find("peakTimeField 30\n"), std::string::npos) << loaded.out;
}

// Under node a name that is no UTF-8 would reach another file: it is refused with one line and
// nothing is written.
TEST_F(FirmwareCli, NamesThatAreNoUtf8AreRefusedUnderNode) {
  if (!cliUnderNode()) GTEST_SKIP() << "only node cannot name such a file";
  const auto fw = dir / "firmware.hex";
  const std::string name = (dir / "conf\xE9.ledcalc").string();
  const std::string shown = (dir / "conf\uFFFD.ledcalc").string();  // as node hands it over
  const std::string unwritable =
      ": the name is no UTF-8 (node shows such bytes as U+FFFD), so it cannot name the file\n";
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string err;
  };
  const Row rows[] = {
      {"configuration to save",
       {"--save-config", name},
       "ledcalc-cli: cannot write " + shown + unwritable},
      {"firmware output",
       {"--patch-firmware", fw, "--firmware-out", name},
       "ledcalc-cli: cannot write " + shown + unwritable},
      {"firmware to patch",
       {"--patch-firmware", name},
       "ledcalc-cli: cannot read " + shown + ": the name is not in UTF-8\n"},
      {"configuration to load",
       {"--language", "ru", "--load-config", name},
       "ledcalc-cli: Файл конфигурации «" + shown +
           "»: не удалось прочитать: имя файла не в кодировке UTF-8\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    put(fw, kFirmware);
    const CliRun run = runCli(row.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, row.err);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(read(fw), kFirmware);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
  }
}

// The companion under a file size limit it inherits, SIGXFSZ at its default.
CliRun runCliWithSizeLimit(rlim_t limit, const std::vector<std::string>& args) {
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit lowered = old;
  lowered.rlim_cur = limit;
  setrlimit(RLIMIT_FSIZE, &lowered);
  CliRun run = runCli(args);
  setrlimit(RLIMIT_FSIZE, &old);
  return run;
}

// A write cut short by the limit is reported, keeps the old file whole, and names what the run
// had written before and what it did not write.
TEST_F(FirmwareCli, SizeLimitIsReportedAndKeepsTheOldFile) {
  const auto fw = dir / "firmware.hex";
  const auto board = dir / "board.ledcalc";
  const auto hex = dir / "config.txt";
  struct Row {
    const char* name;
    rlim_t limit;
    std::vector<std::string> extra;
    std::string lastWords;  // the end of the one line on standard error
    bool firmwareWritten;
  };
  const Row rows[] = {
      {"the firmware in place", 128, {}, ": the file is larger than the file size limit\n", false},
      {"the configuration after the firmware",
       1536,
       {"--peak-ms", std::string(2000, '0') + "30"},
       "the file is larger than the file size limit; written: " + fw.string() +
           "; not written: " + board.string() + ", " + hex.string() + "\n",
       true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove(board);
    put(fw, kFirmware);
    std::vector<std::string> args{"--patch-firmware", fw,  "--save-config", board,
                                  "--hex-file",       hex, "--force"};
    args.insert(args.end(), row.extra.begin(), row.extra.end());
    const CliRun run = runCliWithSizeLimit(row.limit, args);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.ends_with(row.lastWords)) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(read(fw) != kFirmware, row.firmwareWritten);
    EXPECT_FALSE(fs::exists(board));
    EXPECT_FALSE(fs::exists(hex));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "no temporary file left";
  }
}

// A firmware already holding the bytes still gives OUT, a byte-for-byte copy, so a script that
// flashes OUT next flashes what it asked for; OUT naming PATH itself leaves PATH alone.
TEST_F(FirmwareCli, FirmwareOutOfAnUpToDateFirmwareIsACopy) {
  const std::string upToDate =
      lines(with(with({kLinear0, kFlash}, kDefaultEeprom), {kEnd}), "\r\n");
  struct Row {
    const char* name;
    const char* out;    // relative to the folder
    const char* stale;  // the file at OUT before the run; nullptr: none
    const char* line;   // FW and OUT stand for the paths
  };
  const Row rows[] = {
      {"NoOutYet", "out.hex", nullptr,
       "ledcalc-cli: wrote OUT: FW already held this configuration"},
      {"StaleOut", "out.hex", ":00000001FF\n",
       "ledcalc-cli: wrote OUT: FW already held this configuration"},
      {"OutIsTheFirmwareByAnotherName", "./firmware.hex", nullptr,
       "ledcalc-cli: FW already holds this configuration; nothing written"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto fw = dir / "firmware.hex";
    const auto out = dir / row.out;
    put(fw, upToDate);
    fs::remove(dir / "out.hex");
    if (row.stale) put(out, row.stale);
    const auto mtime = fs::last_write_time(fw);
    const CliRun run = runCli({"--patch-firmware", fw.string(), "--firmware-out", out.string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, replaced(replaced(row.line, "FW", fw.string()), "OUT", out.string()) + "\n");
    EXPECT_EQ(read(out), upToDate);
    EXPECT_EQ(read(fw), upToDate);
    EXPECT_EQ(fs::last_write_time(fw), mtime);
  }
}

}  // namespace
