// The companion's language: chosen from the locale variables at start, or by --language, it words
// every message and --help; the data it prints and every file it writes stay byte for byte the
// same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_process.h"
#include "cli/private_folder.h"

namespace {

using ledcalc::testing::cliProgram;
using ledcalc::testing::CliRun;
using ledcalc::testing::environmentWith;
using ledcalc::testing::runProgram;
namespace fs = std::filesystem;

// One environment a run is started in. The language follows from variables and options together,
// so a row may set a Russian locale and still ask for English.
struct Locale {
  const char* name;
  std::vector<std::string> variables;  // the locale variables set; the others are unset
  std::vector<std::string> options;    // before the run's own
};

// The environments a script may run in, and --language over each kind.
const std::vector<Locale> kLocales = {
    {"English", {"LANG=en_US.UTF-8"}, {}},
    {"German", {"LANG=de_DE.UTF-8"}, {}},
    {"Russian", {"LANG=ru_RU.UTF-8"}, {}},
    {"C", {"LANG=C"}, {}},
    {"unset", {}, {}},
    {"English asked for over Russian", {"LANG=ru_RU.UTF-8"}, {"--language", "en"}},
    {"Russian asked for over German", {"LANG=de_DE.UTF-8"}, {"--language", "ru"}},
};

// Runs the companion with the locale's own options put before args. The vector is taken by value,
// so the insertion leaves the caller's list alone. A --language within args would come later and
// so win over the locale's, since the last one given counts.
CliRun runIn(const Locale& locale, std::vector<std::string> args) {
  args.insert(args.begin(), locale.options.begin(), locale.options.end());
  return runProgram(cliProgram(), args, environmentWith(locale.variables));
}

class CliLanguage : public ledcalc::testing::InPrivateFolder<> {};

// Runs one long command line, which prints and writes nearly everything at once, in each locale
// and compares the results with those of the first, English one.
TEST_F(CliLanguage, DataAndFilesAreTheSameInEveryLanguage) {
  // A firmware file to patch: the HEX text's records without its header line.
  const CliRun hex = runIn(kLocales[0], {"--print", "hex"});
  // The firmware below is cut from this output, so a failed run ends the test here.
  ASSERT_EQ(hex.status, 0) << hex.err;
  // Keeps what follows the first newline. Without a newline find gives npos, and npos + 1 is 0, so
  // the whole text would stay.
  const std::string firmware = hex.out.substr(hex.out.find('\n') + 1);
  // What must not depend on the language. Standard error is left out on purpose, because its
  // messages are worded in the language chosen.
  struct Outputs {
    int status;
    std::string out;
    std::vector<std::string> files;
  };
  // The files the run writes. Outputs::files keeps this order, so index i stands for the same file
  // in both lists. The input fw.hex is not among them.
  const std::vector<std::string> names = {"h.txt", "s.txt", "c.ledcalc", "fw-out.hex"};
  const auto outputsIn = [&](const Locale& locale) {
    // Files of the run before go first: a run that failed to write one would otherwise be compared
    // by its predecessor's bytes and pass.
    for (const auto& name : names) fs::remove(dir / name);
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the program starts.
    std::ofstream(dir / "fw.hex", std::ios::binary) << firmware;
    const CliRun run = runIn(locale, {"--threshold",
                                      "3=1.25",
                                      "--vref",
                                      "3.3",
                                      "--adc-error",
                                      "4",
                                      "--print",
                                      "inputs",
                                      "--print",
                                      "codes",
                                      "--print",
                                      "hex",
                                      "--print",
                                      "source",
                                      "--print",
                                      "actual",
                                      "--print",
                                      "bands",
                                      "--print",
                                      "warnings",
                                      "--suggest-divider",
                                      "E24",
                                      "--compare-firmware",
                                      (dir / "fw.hex").string(),
                                      "--hex-file",
                                      (dir / "h.txt").string(),
                                      "--source-file",
                                      (dir / "s.txt").string(),
                                      "--save-config",
                                      (dir / "c.ledcalc").string(),
                                      "--patch-firmware",
                                      (dir / "fw.hex").string(),
                                      "--firmware-out",
                                      (dir / "fw-out.hex").string(),
                                      "--force"});
    Outputs o{run.status, run.out, {}};
    // A file that was not written reads as an empty string, which differs from the reference,
    // shown below to be non-empty.
    for (const auto& name : names) o.files.push_back(read(dir / name));
    return o;
  };
  const Outputs reference = outputsIn(kLocales[0]);
  // Two empty outputs would agree and prove nothing, so the reference must hold text in its output
  // and in each of its files.
  ASSERT_FALSE(reference.out.empty());
  for (const auto& file : reference.files) ASSERT_FALSE(file.empty());
  // The first locale is run again too, which shows that the same command repeated gives the same
  // bytes.
  for (const Locale& locale : kLocales) {
    SCOPED_TRACE(locale.name);
    const Outputs o = outputsIn(locale);
    EXPECT_EQ(o.status, reference.status);
    EXPECT_EQ(o.out, reference.out);
    for (std::size_t i = 0; i < names.size(); ++i)
      EXPECT_EQ(o.files[i], reference.files[i]) << names[i];
  }
}

// Which language each environment gives, by the first variable that names one.
TEST(CliLanguageRule, TheEnvironmentChoosesAndTheOptionWins) {
  // One fault, an unknown option, serves for all rows: its wording tells which language was
  // chosen.
  const std::string english = "ledcalc-cli: unknown option '--bogus' (see --help)\n";
  const std::string russian = "ledcalc-cli: неизвестный параметр «--bogus» (см. --help)\n";
  // The variables and arguments of one run, and which of the two messages they must lead to.
  struct Row {
    const char* name;
    std::vector<std::string> variables;
    std::vector<std::string> args;
    bool inEnglish;
  };
  // Russian is the answer for C, C.UTF-8, POSIX and no variables at all, while German gets
  // English. In "LANGUAGE first" the list ru:en gives Russian by its first entry although LANG is
  // English. The last rows show that --language counts wherever it stands, even after the option
  // at fault, and that of two the later one wins.
  const Row rows[] = {
      {"English", {"LANG=en_US.UTF-8"}, {"--bogus"}, true},
      {"German", {"LANG=de_DE.UTF-8"}, {"--bogus"}, true},
      {"Russian", {"LANG=ru_RU.UTF-8"}, {"--bogus"}, false},
      {"Ukrainian", {"LANG=uk_UA.UTF-8"}, {"--bogus"}, false},
      {"Kazakh", {"LC_MESSAGES=kk_KZ.UTF-8"}, {"--bogus"}, false},
      {"C", {"LANG=C"}, {"--bogus"}, false},
      {"C.UTF-8", {"LANG=C.UTF-8"}, {"--bogus"}, false},
      {"POSIX", {"LC_ALL=POSIX"}, {"--bogus"}, false},
      {"unset", {}, {"--bogus"}, false},
      {"LANGUAGE first", {"LANGUAGE=ru:en", "LANG=en_US.UTF-8"}, {"--bogus"}, false},
      {"LANGUAGE empty passes on", {"LANGUAGE=", "LANG=en_US.UTF-8"}, {"--bogus"}, true},
      {"LC_ALL before LANG", {"LC_ALL=en_GB.UTF-8", "LANG=ru_RU.UTF-8"}, {"--bogus"}, true},
      {"option over Russian", {"LANG=ru_RU.UTF-8"}, {"--language", "en", "--bogus"}, true},
      {"option over English", {"LANG=en_US.UTF-8"}, {"--language", "ru", "--bogus"}, false},
      {"option after the fault", {}, {"--bogus", "--language", "en"}, true},
      {"the last option", {}, {"--language", "en", "--bogus", "--language", "ru"}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CliRun run = runProgram(cliProgram(), row.args, environmentWith(row.variables));
    EXPECT_EQ(run.status, 2);
    // The whole of standard error is compared, so a second line in either language would fail too.
    EXPECT_EQ(run.err, row.inEnglish ? english : russian);
  }
}

// Messages of every kind in both languages: usage errors, a refused text, the file reader's and
// the firmware writer's lines.
TEST_F(CliLanguage, EachMessageComesInTheLanguageAskedFor) {
  // The folder "none" is never made, so this one path serves both as a configuration that cannot
  // be found and as a target that cannot be written.
  const std::string missing = (dir / "none" / "b.ledcalc").string();
  struct Row {
    const char* name;
    std::vector<std::string> args;
    int status;
    // Without the final newline, which the comparison adds.
    std::string english, russian;
  };
  const Row rows[] = {
      {"item out of range",
       {"--filter", "6"},
       2,
       "ledcalc-cli: filter item '6' is not 0 to 5 (see --help)",
       "ledcalc-cli: пункт фильтра «6» не от 0 до 5 (см. --help)"},
      {"missing value",
       {"--vref"},
       2,
       "ledcalc-cli: option --vref needs a value (see --help)",
       "ledcalc-cli: параметру --vref нужно значение (см. --help)"},
      {"refused setting",
       {"--adc-error", "-1"},
       2,
       "ledcalc-cli: --adc-error: '-1' is not taken: below 0 (see --help)",
       "ledcalc-cli: --adc-error: «-1» не принято: меньше 0 (см. --help)"},
      {"text the field puts back",
       {"--vref", "3,3,3"},
       2,
       "ledcalc-cli: --vref: '3,3,3' is not taken: not a number",
       "ledcalc-cli: --vref: «3,3,3» не принято: не число"},
      {"configuration not found",
       {"--load-config", missing},
       2,
       "ledcalc-cli: Configuration file “" + missing + "”: the file is not found",
       "ledcalc-cli: Файл конфигурации «" + missing + "»: файл не найден"},
      {"file that cannot be written",
       {"--hex-file", missing},
       2,
       "ledcalc-cli: cannot write " + missing + ": the folder does not exist",
       "ledcalc-cli: не удалось записать " + missing + ": Папка для файла не найдена."},
      {"bad language",
       {"--language", "de"},
       2,
       "ledcalc-cli: --language: 'de' is not ru or en (see --help)",
       "ledcalc-cli: --language: «de» — не ru и не en (см. --help)"},
      // Control characters in an echoed text are spelt out, so each message stays one line.
      {"language with a newline",
       {"--language", "en\n"},
       2,
       "ledcalc-cli: --language: 'en\\u000a' is not ru or en (see --help)",
       "ledcalc-cli: --language: «en\\u000a» — не ru и не en (см. --help)"},
      {"filter item with an escape and a carriage return",
       {"--filter", "\x1b[2J\r"},
       2,
       "ledcalc-cli: filter item '\\u001b[2J\\u000d' is not 0 to 5 (see --help)",
       "ledcalc-cli: пункт фильтра «\\u001b[2J\\u000d» не от 0 до 5 (см. --help)"},
      {"file name with a newline",
       {"--hex-file", missing + "\nx"},
       2,
       "ledcalc-cli: cannot write " + missing + "\\u000ax: the folder does not exist",
       "ledcalc-cli: не удалось записать " + missing + "\\u000ax: Папка для файла не найдена."},
  };
  for (const Row& row : rows) {
    for (const bool english : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (english ? " in English" : " in Russian"));
      // The language comes from LANG here, not from --language, because some rows give --language
      // a bad value and the message about it still needs a language.
      const CliRun run =
          runProgram(cliProgram(), row.args,
                     environmentWith({english ? "LANG=en_US.UTF-8" : "LANG=ru_RU.UTF-8"}));
      EXPECT_EQ(run.status, row.status);
      // A refused command line prints no data, only its message.
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, (english ? row.english : row.russian) + "\n");
    }
  }
}

TEST_F(CliLanguage, TheFirmwareLinesComeInTheLanguageAskedFor) {
  // The records of the default configuration, from which each run's firmware file is made anew.
  const CliRun hex = runIn(kLocales[0], {"--print", "hex"});
  const std::string fw = (dir / "fw.hex").string();
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string english, russian;
  };
  // The first row changes LED 1's threshold, so one byte of 64 differs, yet four records count as
  // replaced. The second asks for the defaults the file already holds. The third has a Vref of 9,
  // which is refused, and without --force nothing is written.
  const Row rows[] = {
      {"patched",
       {"--threshold", "1=0.25", "--patch-firmware", fw},
       "ledcalc-cli: wrote " + fw + ": 4 records replaced, 0 split, 0 added, 1 of 64 bytes changed",
       "ledcalc-cli: записан " + fw +
           ": записей заменено: 4, разделено: 0, добавлено: 0; изменено байт: 1 из 64"},
      {"up to date",
       {"--patch-firmware", fw},
       "ledcalc-cli: " + fw + " already holds this configuration; nothing written",
       "ledcalc-cli: " + fw + " уже содержит эту конфигурацию; ничего не записано"},
      {"refused for a frame",
       {"--vref", "9", "--patch-firmware", fw},
       "ledcalc-cli: " + fw +
           " not written: the reference voltage is refused (--force writes it anyway)",
       "ledcalc-cli: " + fw +
           " не записан: опорное напряжение не принято (--force записывает всё равно)"},
  };
  for (const Row& row : rows) {
    for (const bool english : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (english ? " in English" : " in Russian"));
      // Written anew before each run, since the first row patches the file in place: its second
      // language would otherwise find the file up to date and print another message.
      std::ofstream(fw, std::ios::binary) << hex.out.substr(hex.out.find('\n') + 1);
      // The environment is empty and would give Russian, so the language is asked for by option in
      // both cases.
      std::vector<std::string> args = {"--language", english ? "en" : "ru", "--print", "dump"};
      args.insert(args.end(), row.args.begin(), row.args.end());
      const CliRun run = runProgram(cliProgram(), args, environmentWith({}));
      // Takes the last line with its newline. The search starts at size - 2 to step over the final
      // newline: in "a\nb\n", of size 4, it starts at 2, finds the newline at 1 and leaves "b\n".
      // With a single line rfind gives npos, and npos + 1 is 0, so the whole text is kept.
      const std::string last = run.err.substr(run.err.rfind('\n', run.err.size() - 2) + 1);
      EXPECT_EQ(last, (english ? row.english : row.russian) + "\n") << run.err;
    }
  }
}

// The Russian help is the English one translated: every option and output it names is there.
TEST(CliLanguageHelp, BothLanguagesNameEveryOption) {
  const CliRun english =
      runProgram(cliProgram(), {"--help", "--language", "en"}, environmentWith({}));
  // No --language here: with no locale variables set, Russian is what the program chooses by
  // itself.
  const CliRun russian = runProgram(cliProgram(), {"--help"}, environmentWith({}));
  ASSERT_EQ(english.status, 0);
  ASSERT_EQ(russian.status, 0);
  EXPECT_TRUE(english.out.starts_with("Usage: ledcalc-cli ")) << english.out;
  EXPECT_TRUE(russian.out.starts_with("Запуск: ledcalc-cli ")) << russian.out;
  std::istringstream words(english.out);
  std::string word;
  int options = 0;
  while (words >> word) {
    // Passes over ordinary words and a bare "--", which names no option.
    if (!word.starts_with("--") || word.size() < 3) continue;
    // Cuts off what follows the name, such as a comma or bracket: "--vref," becomes "--vref". The
    // search starts at 2, past the leading hyphens. If nothing follows, npos keeps the whole word.
    word = word.substr(0, word.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", 2));
    ++options;
    EXPECT_NE(russian.out.find(word), std::string::npos) << word;
  }
  // Guards the loop itself: had the help text held no options, no comparison would have run and
  // the test would pass. Repeated names are counted each time.
  EXPECT_GT(options, 30);
}

}  // namespace
