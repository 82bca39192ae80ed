// ledcalc-cli: the calculator's main scheme without a window. It applies edits as a user would
// type them into the window and prints what the window would show.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/headless_platform.h"
#include "design/bands.h"
#include "design/divider_search.h"
#include "design/readback.h"
#include "design/series.h"
#include "design/settings.h"
#include "elements/cp1251.h"
#include "front/report.h"
#include "io/config_file.h"
#include "io/file_writer.h"
#include "io/firmware_file.h"
#include "io/native_file.h"
#include "shell/config_format.h"
#include "shell/configuration.h"
#include "shell/design_edits.h"
#include "shell/firmware_config.h"
#include "shell/firmware_import.h"
#include "shell/main_form.h"
#include "shell/messages.h"
#include "shell/switching_voltage.h"
#include "text/language.h"
#include "text/texts.h"

#ifndef LEDCALC_VERSION
// Used when the build defines no version; --version then prints "ledcalc-cli unknown".
#define LEDCALC_VERSION "unknown"
#endif
#ifndef LEDCALC_WEB_ADDRESS
#define LEDCALC_WEB_ADDRESS ""
#endif

namespace {

using ledcalc::shell::ControlRef;
using ledcalc::shell::FieldControl;
namespace control = ledcalc::shell::control;
using ledcalc::shell::MainForm;
// Named apart: "text" is a common local name here.
namespace catalogue = ledcalc::text;
using catalogue::Text;

// A message in the language chosen at start.
std::string say(Text id, std::initializer_list<std::string_view> args = {}) {
  return catalogue::filled(id, args);
}

// One step of the run, kept in command-line order and carried out by main's action loop. The kind
// decides which members hold something. parse fills them by position in braces, so the order of
// the members matters: "--filter 3" becomes kind Filter, an empty field reference, text "3", index
// 3 and option "--filter".
struct Action {
  enum class Kind { Field, Filter, LoadConfig, Tolerance, ImportFirmware, Thresholds } kind;
  ControlRef<FieldControl> field;  // Field
  std::string text;                // UTF-8 as given: the field's text or the file's path
  int index = 0;                   // Filter; Tolerance: the setting
  std::string option;              // as a message names it: "--vref", "--threshold 3"
  double value = 0;                // Tolerance
  std::array<std::string, ledcalc::design::kLeds> thresholds = {};  // Thresholds
};

// The divider options and where each goes; at most once each.
struct DividerOption {
  const char* option;
  // A pointer to a member, so that dividerLines can write a given value into the query by
  // position, without a branch per option.
  double ledcalc::design::DividerQuery::*field;
};
// The position in this table is also the position in Options::dividerValues. Entry 0 has to stay
// --u-top, because dividerLines hands dividerValues[0] to dividerQueryOf as the top voltage.
constexpr std::array<DividerOption, 4> kDividerOptions = {{
    {"--u-top", &ledcalc::design::DividerQuery::uTop},
    {"--headroom", &ledcalc::design::DividerQuery::headroomPct},
    {"--r-min-kohm", &ledcalc::design::DividerQuery::rMinKohm},
    {"--r-max-kohm", &ledcalc::design::DividerQuery::rMaxKohm},
}};

struct Options {
  std::vector<Action> actions;
  std::vector<std::string> prints;        // "divider" for --suggest-divider
  std::vector<std::string> comparePaths;  // one per "compare" in prints
  std::optional<ledcalc::design::ESeries> dividerSeries;
  std::array<std::optional<double>, kDividerOptions.size()> dividerValues;
  std::optional<std::string> hexFile, sourceFile, saveConfig, report, reportDate;
  std::string configName;  // the last configuration file loaded or saved, for the report
  std::optional<std::string> firmware, firmwareOut;
  bool force = false;
  std::optional<catalogue::Language> language;
};

// The first reading of the arguments looks only for --language, so that every message, the
// first usage error included, comes in the language asked for: an error skips the argument.
struct SkipArgument {};
bool scanningForLanguage = false;

// Every error is one line, whatever the text it echoes holds (a newline in an option's value).
[[noreturn]] void fail(const std::string& message) {
  std::cerr << "ledcalc-cli: " << ledcalc::shell::oneLine(message) << '\n';
  std::exit(2);
}

[[noreturn]] void usageError(const std::string& message) {
  if (scanningForLanguage) throw SkipArgument{};
  fail(say(Text::CliSeeHelp, {message}));
}

// Reads plain decimal digits, so a sign, a blank or an empty text gives nullopt. The limit of
// three characters keeps n at 999 or less, which rules out an overflow. Leading zeros are taken:
// "012" gives 12, while "13" fails a range of 1 to 12.
std::optional<int> parseIndex(const std::string& s, int lo, int hi) {
  if (s.empty() || s.size() > 3) return std::nullopt;
  int n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < lo || n > hi) return std::nullopt;
  return n;
}

// A tolerance option, or nothing when a is none.
const ledcalc::design::SettingInfo* toleranceOption(const std::string& a) {
  // The table holds the names without their dashes. The pointer returned leads into kSettings
  // itself, so the same option yields the same pointer each time, and parse uses that to notice a
  // repeat.
  for (const auto& s : ledcalc::design::kSettings)
    if (a == std::string("--") + s.option) return &s;
  return nullptr;
}

Options parse(const std::vector<std::string>& args) {
  Options o;
  std::vector<const ledcalc::design::SettingInfo*> tolerancesGiven;
  for (std::size_t i = 0; i < args.size(); ++i) try {
      const std::string& a = args[i];
      auto value = [&]() -> const std::string& {
        if (i + 1 >= args.size()) usageError(say(Text::CliNeedsValue, {a}));
        return args[++i];
      };
      if (const auto* setting = toleranceOption(a)) {
        if (std::find(tolerancesGiven.begin(), tolerancesGiven.end(), setting) !=
            tolerancesGiven.end())
          usageError(say(Text::CliGivenTwice, {a}));
        tolerancesGiven.push_back(setting);
        const std::string& v = value();
        const auto parsed = ledcalc::design::parse(setting->setting, v);
        if (const auto* bad = std::get_if<ledcalc::design::SettingFault>(&parsed))
          usageError(say(Text::CliNotTaken, {a, v, ledcalc::design::textOf(*bad).utf8()}));
        o.actions.push_back({Action::Kind::Tolerance,
                             {},
                             v,
                             static_cast<int>(setting->setting),
                             a,
                             std::get<double>(parsed)});
      } else if (const auto* d =
                     std::find_if(kDividerOptions.begin(), kDividerOptions.end(),
                                  [&](const DividerOption& known) { return a == known.option; });
                 d != kDividerOptions.end()) {
        auto& slot = o.dividerValues[static_cast<std::size_t>(d - kDividerOptions.begin())];
        if (slot) usageError(say(Text::CliGivenTwice, {a}));
        const std::string& v = value();
        slot = ledcalc::design::fieldNumber(v);
        if (!slot) usageError(say(Text::CliNotANumber, {a, v}));
      } else if (a == "--suggest-divider") {
        if (o.dividerSeries) usageError(say(Text::CliGivenTwice, {a}));
        const std::string& v = value();
        o.dividerSeries = ledcalc::design::eSeriesNamed(v);
        if (!o.dividerSeries)
          usageError(
              say(Text::CliNotTaken,
                  {a, v,
                   ledcalc::design::textOf(ledcalc::design::DividerFault::UnknownSeries).utf8()}));
        o.prints.push_back("divider");
      } else if (a == "--fill-thresholds") {
        const std::string& v = value();
        const auto spec = ledcalc::design::readSeries(v);
        const auto texts = std::holds_alternative<ledcalc::design::SeriesSpec>(spec)
                               ? ledcalc::design::seriesTexts(std::get<0>(spec))
                               : std::get<ledcalc::design::SeriesFault>(spec);
        if (const auto* bad = std::get_if<ledcalc::design::SeriesFault>(&texts))
          usageError(say(Text::CliNotTaken, {a, v, ledcalc::design::textOf(*bad).utf8()}));
        Action fill{Action::Kind::Thresholds, {}, v, 0, a};
        fill.thresholds = std::get<0>(texts);
        o.actions.push_back(std::move(fill));
      } else if (a == "--language") {
        const std::string& v = value();
        if (v == "ru")
          o.language = catalogue::Language::Russian;
        else if (v == "en")
          o.language = catalogue::Language::English;
        else
          usageError(say(Text::CliBadLanguage, {v}));
      } else if (a == "--help") {
        if (scanningForLanguage) continue;
        std::cout << catalogue::utf8(Text::CliUsage);
        std::exit(0);
      } else if (a == "--version") {
        if (scanningForLanguage) continue;
        std::cout << "ledcalc-cli " << LEDCALC_VERSION << "\n";
        std::exit(0);
      } else if (a == "--threshold") {
        const std::string& v = value();
        const auto eq = v.find('=');
        if (eq == std::string::npos) usageError(say(Text::CliThresholdForm));
        const auto n = parseIndex(v.substr(0, eq), 1, 12);
        if (!n) usageError(say(Text::CliLedNumber, {v.substr(0, eq)}));
        o.actions.push_back({Action::Kind::Field, control::uinField.at(*n - 1), v.substr(eq + 1), 0,
                             a + " " + std::to_string(*n)});
      } else if (a == "--r-upper") {
        o.actions.push_back({Action::Kind::Field, control::rUpperField, value(), 0, a});
      } else if (a == "--r-lower") {
        o.actions.push_back({Action::Kind::Field, control::rLowerField, value(), 0, a});
      } else if (a == "--vref") {
        o.actions.push_back({Action::Kind::Field, control::vrefField, value(), 0, a});
      } else if (a == "--peak-ms") {
        o.actions.push_back({Action::Kind::Field, control::peakTimeField, value(), 0, a});
      } else if (a == "--filter") {
        const std::string& v = value();
        const auto n = parseIndex(v, 0, 5);
        if (!n) usageError(say(Text::CliFilterItem, {v}));
        o.actions.push_back({Action::Kind::Filter, {}, v, *n, a});
      } else if (a == "--load-config") {
        o.actions.push_back({Action::Kind::LoadConfig, {}, value(), 0, a});
        o.configName = o.actions.back().text;
      } else if (a == "--import-firmware") {
        o.actions.push_back({Action::Kind::ImportFirmware, {}, value(), 0, a});
      } else if (a == "--compare-firmware") {
        o.comparePaths.push_back(value());
        o.prints.push_back("compare");
      } else if (a == "--save-config") {
        o.saveConfig = value();
      } else if (a == "--report") {
        o.report = value();
      } else if (a == "--report-date") {
        o.reportDate = value();
      } else if (a == "--print") {
        const std::string& v = value();
        static const char* const kKnown[] = {"inputs", "uadc",   "codes",  "dump",  "hex",
                                             "source", "frames", "actual", "bands", "warnings"};
        bool ok = false;
        for (const char* k : kKnown) ok = ok || v == k;
        if (!ok) usageError(say(Text::CliUnknownOutput, {v}));
        o.prints.push_back(v);
      } else if (a == "--hex-file") {
        o.hexFile = value();
      } else if (a == "--source-file") {
        o.sourceFile = value();
      } else if (a == "--patch-firmware") {
        o.firmware = value();
      } else if (a == "--firmware-out") {
        o.firmwareOut = value();
      } else if (a == "--force") {
        o.force = true;
      } else {
        usageError(say(Text::CliUnknownOption, {a}));
      }
    } catch (const SkipArgument&) {
    }
  if (scanningForLanguage) return o;
  if (!o.firmware && o.firmwareOut)
    usageError(say(Text::CliNeeds, {"--firmware-out", "--patch-firmware"}));
  if (!o.firmware && o.force) usageError(say(Text::CliNeeds, {"--force", "--patch-firmware"}));
  if (!o.report && o.reportDate) usageError(say(Text::CliNeeds, {"--report-date", "--report"}));
  if (o.saveConfig) o.configName = *o.saveConfig;
  for (std::size_t i = 0; i < kDividerOptions.size(); ++i)
    if (o.dividerValues[i] && !o.dividerSeries)
      usageError(say(Text::CliNeeds, {kDividerOptions[i].option, "--suggest-divider"}));
  if (o.prints.empty()) o.prints = {"hex", "source"};
  return o;
}

// The form's texts are Windows-1251 and the program's output is UTF-8; control texts pass through
// here on their way out.
std::string out(const std::string& cp1251Text) {
  return ledcalc::utf8FromCp1251(cp1251Text);
}

// UTF-8 from the command line as Windows-1251; nullopt when a character has no byte there.
std::optional<std::string> in(const std::string& utf8) {
  return ledcalc::tryCp1251(utf8);
}

// A message holding a file name's bytes as UTF-8: a byte that is no UTF-8 is written as '?'.
std::string printable(std::string_view bytes) {
  std::string text;
  while (!bytes.empty()) {
    // A length of 0 marks a byte that starts no valid sequence. For the bytes 'a', 0xFF, 'b' the
    // result is "a?b".
    const std::size_t n = ledcalc::utf8SequenceLength(bytes);
    text.append(n != 0 ? bytes.substr(0, n) : std::string_view("?"));
    // An invalid byte counts as one, otherwise the loop would stay on it forever.
    bytes.remove_prefix(std::max<std::size_t>(n, 1));
  }
  return text;
}

// Two outputs on one file would leave only the last one written, and an output on the firmware
// read would replace it: a usage error before anything is written. The firmware patched in place
// is its own output.
void refuseOutputsOnOneFile(const Options& o) {
  struct Named {
    const char* option;
    const std::optional<std::string>* path;
  };
  const std::optional<std::string> inPlace = o.firmwareOut ? std::nullopt : o.firmware;
  const Named outputs[] = {
      {"--patch-firmware", &inPlace},   {"--firmware-out", &o.firmwareOut},
      {"--save-config", &o.saveConfig}, {"--hex-file", &o.hexFile},
      {"--source-file", &o.sourceFile}, {"--report", &o.report},
  };
  for (std::size_t i = 0; i < std::size(outputs); ++i) {
    const auto& a = *outputs[i].path;
    if (!a) continue;
    if (o.firmwareOut && o.firmware && ledcalc::io::namesOneFile(*a, *o.firmware) && i != 1)
      usageError(say(Text::CliSameFile, {"--patch-firmware", outputs[i].option, *a}));
    for (std::size_t j = i + 1; j < std::size(outputs); ++j) {
      const auto& b = *outputs[j].path;
      if (b && ledcalc::io::namesOneFile(*a, *b))
        usageError(say(Text::CliSameFile, {outputs[i].option, outputs[j].option, *b}));
    }
  }
}

// The reasons a save would fail that can be seen before the run; the writer checks them again.
// Configuration and firmware files are written by their bytes and need no Windows-1251 name;
// the firmware is never written in place.
void checkWritable(const std::string& path, bool cp1251Name = true, bool inPlaceAllowed = true) {
  const auto cannot = [&](std::string_view why) { fail(say(Text::CliCannotWrite, {path, why})); };
  if (path.empty()) cannot(ledcalc::io::reasonOf(ledcalc::io::WriteFault::NoName));
  if (cp1251Name && !in(path)) cannot(catalogue::utf8(Text::CliNameNotCp1251));
  if (const auto fault = ledcalc::io::targetFault(path, inPlaceAllowed))
    cannot(ledcalc::io::reasonOf(*fault));
}

// The files a run writes, in order, and how far it got: a write that fails after the checks names
// what was already written and what was not.
class WriteLog {
 public:
  void plan(const std::optional<std::string>& path) {
    if (path) planned_.push_back(*path);
  }
  void written(const std::string& path) { done_.push_back(path); }
  [[noreturn]] void failed(const std::string& path, const std::string& message) const {
    if (done_.empty()) fail(message);
    const auto list = [](auto from, auto to) {
      std::string names;
      for (auto it = from; it != to; ++it) names += (names.empty() ? "" : ", ") + *it;
      return names;
    };
    const auto notWritten = std::find(planned_.begin(), planned_.end(), path);
    fail(say(Text::CliWrittenNotWritten,
             {message, list(done_.begin(), done_.end()), list(notWritten, planned_.end())}));
  }

 private:
  std::vector<std::string> planned_;
  std::vector<std::string> done_;
};

// The window puts such a text back without a word; a script must hear of it before anything
// runs or is written.
void refuseWhatTheFieldPutsBack(const Action& a, MainForm& form) {
  const auto refuse = [&](std::string_view why) {
    fail(say(Text::CliNotTaken, {a.option, a.text, why}));
  };
  const auto bytes = in(a.text);
  if (!bytes) refuse(catalogue::utf8(Text::CliTextNotCp1251));
  const auto why = FieldControl::putBack(form.at(a.field).fieldKind(), *bytes);
  if (why != FieldControl::PutBack::Kept) refuse(FieldControl::describe(why));
}

// The suggested pairs' lines, worked out before anything is written: a refusal ends the run.
std::string dividerLines(const Options& o, MainForm& form) {
  namespace design = ledcalc::design;
  const auto refuse = [&](design::DividerFault fault) {
    fail(std::string("--suggest-divider ") +
         design::kESeries[static_cast<int>(*o.dividerSeries)].name + ": " +
         std::string(design::textOf(fault).utf8()));
  };
  const auto query = ledcalc::shell::dividerQueryOf(form, *o.dividerSeries, o.dividerValues[0]);
  if (const auto* bad = std::get_if<design::DividerFault>(&query)) refuse(*bad);
  auto q = std::get<design::DividerQuery>(query);
  for (std::size_t i = 0; i < kDividerOptions.size(); ++i)
    if (o.dividerValues[i]) q.*kDividerOptions[i].field = *o.dividerValues[i];
  const auto found = design::suggestDivider(q);
  if (const auto* bad = std::get_if<design::DividerFault>(&found)) refuse(*bad);
  std::string lines;
  // The window's cells but the last (Rupper∥Rlower), separated by blanks.
  for (const auto& c : std::get<std::vector<design::DividerChoice>>(found)) {
    const auto cells = ledcalc::shell::choiceCells(c);
    for (std::size_t i = 0; i + 1 < cells.size(); ++i)
      lines += cells[i] + (i + 2 < cells.size() ? " " : "\n");
  }
  return lines;
}

void print(const std::string& what, MainForm& form, std::string& buf, const std::string& divider) {
  auto line = [&buf](const std::string& s) {
    buf += s;
    buf += '\n';
  };
  if (what == "divider") {
    buf += divider;
  } else if (what == "inputs") {
    for (int i = 1; i <= ledcalc::kLeds; ++i)
      line("uinField" + std::to_string(i) + " " + out(form.uinField(i).text()));
    line("rUpperField " + out(form.rUpperField().text()));
    line("rLowerField " + out(form.rLowerField().text()));
    line("vrefField " + out(form.vrefField().text()));
    line("peakTimeField " + out(form.peakTimeField().text()));
    line("filterCombo " + std::to_string(form.filterCombo().selected()));
  } else if (what == "uadc") {
    for (int i = 1; i <= ledcalc::kLeds; ++i) line(out(form.uadcField(i).text()));
  } else if (what == "codes") {
    for (int i = 1; i <= ledcalc::kLeds; ++i) line(out(form.codeField(i).text()));
  } else if (what == "dump") {
    line(out(form.dumpLineField().text()));
  } else if (what == "hex") {
    for (const auto& l : form.hexLines().lines()) line(out(l));
  } else if (what == "source") {
    for (const auto& l : ledcalc::shell::MemoControl::linesOf(form.sourceMemo().text()))
      line(out(l));
  } else if (what == "actual") {
    for (int i = 1; i <= ledcalc::kLeds; ++i)
      line(ledcalc::shell::voltsText(ledcalc::shell::switchingVoltage(form, i)));
  } else if (what == "bands") {
    const auto analysis = ledcalc::shell::bandsOf(form);
    for (int i = 0; i < ledcalc::design::kLeds; ++i) {
      const auto volts = ledcalc::design::bandTexts(analysis.bands[i]);
      line(std::to_string(i + 1) + " " + out(form.codeField(i + 1).text()) + " " + volts[0] + " " +
           volts[1] + " " + volts[2]);
    }
  } else if (what == "warnings") {
    for (const auto& w : ledcalc::shell::bandsOf(form).warnings)
      line(ledcalc::design::warningLine(w));
  } else if (what == "frames") {
    line(std::string("vrefFrame ") + (form.vrefFrame().visible() ? "1" : "0"));
    line(std::string("uadcFrame ") + (form.uadcFrame().visible() ? "1" : "0"));
    line(std::string("peakTimeFrame ") + (form.peakTimeFrame().visible() ? "1" : "0"));
  }
}

// The whole text of a firmware file the run reads, by the firmware job's own reader (a folder,
// a pipe or a device is no file to read), or the run ends naming it.
std::string readWhole(const std::string& path) {
  auto read = ledcalc::io::readFirmwareText(path);
  if (!std::holds_alternative<std::string>(read)) fail(say(Text::CliCannotRead, {printable(path)}));
  return std::move(std::get<std::string>(read));
}

// The EEPROM bytes of a file to compare with, or the run ends with exit status 2.
ledcalc::design::Eeprom eepromToCompare(const std::string& path) {
  auto decoded = ledcalc::design::decodeFirmware(readWhole(path));
  if (const auto* bad = std::get_if<ledcalc::design::ReadbackRefusal>(&decoded))
    fail(printable(path) + ": " + ledcalc::design::describe(*bad, catalogue::language()));
  return std::get<ledcalc::design::Eeprom>(decoded);
}

// A firmware file the run cannot use: one line with the file and, for a format fault, the line.
void checkFirmware(const std::string& utf8Path, const ledcalc::io::FirmwareFileResult& r) {
  using Status = ledcalc::io::FirmwareFileResult::Status;
  switch (r.status) {
    case Status::ReadFailed:
      fail(say(Text::CliCannotReadBecause, {utf8Path, r.reason}));
    case Status::ParseFailed:
      fail(utf8Path + ": " + ledcalc::firmware::describe(r.error, catalogue::language()));
    case Status::VerifyFailed:
      fail(say(Text::CliNothingWritten, {utf8Path, r.reason}));
    case Status::WriteFailed:
      fail(say(Text::CliCannotWrite,
               {utf8Path, r.writeFault ? ledcalc::io::reasonOf(*r.writeFault) : r.reason}));
    case Status::Patched:
    case Status::UpToDate:
      break;
  }
}

// "uinField3 holds no number ('-')": a field whose entry the outputs read as no value.
std::string noNumber(MainForm& form, std::size_t configIndex) {
  const FieldControl& f = form.at(ledcalc::shell::kConfigFields[configIndex]);
  return say(Text::CliNoNumber, {f.name(), out(f.text())});
}

// The window's reasons, the incomplete field named as the companion's outputs name it.
std::string flagReasons(const ledcalc::shell::ConfigurationFlags& f, MainForm& form) {
  return ledcalc::shell::warningReasons(f,
                                        [&](std::size_t field) { return noNumber(form, field); });
}

// The line after a firmware write: what was changed, or that PATH already held the bytes.
std::string firmwareDone(const ledcalc::io::FirmwareFileResult& r, const std::string& path,
                         const std::string& target) {
  const std::string others =
      r.otherNames != 0 ? "; " + ledcalc::shell::firmwareOtherNamesPhrase(r.otherNames) : "";
  if (r.status != ledcalc::io::FirmwareFileResult::Status::UpToDate)
    return "ledcalc-cli: " +
           say(Text::CliWrote,
               {target, ledcalc::firmware::describe(r.summary, catalogue::language())}) +
           others;
  if (r.copied) return "ledcalc-cli: " + say(Text::CliAlreadyHeld, {target, path}) + others;
  return "ledcalc-cli: " + say(Text::CliAlreadyHolds, {path});
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  catalogue::setLanguage(catalogue::languageOfEnvironment(
      [](const char* name) -> const char* { return std::getenv(name); }));
  scanningForLanguage = true;
  if (const auto asked = parse(args).language) catalogue::setLanguage(*asked);
  scanningForLanguage = false;
  const Options options = parse(args);
  refuseOutputsOnOneFile(options);
  // A file that cannot be written is found before anything runs, so nothing else is written.
  for (const auto* path : {&options.hexFile, &options.sourceFile})
    if (*path) checkWritable(**path);
  if (options.saveConfig) checkWritable(*options.saveConfig, false, false);
  if (options.report) checkWritable(*options.report, false);
  const std::string firmwareTarget = options.firmwareOut.value_or(options.firmware.value_or(""));
  if (options.firmware) {
    // Unreadable or broken firmware is refused before the run; the patch checks it again.
    checkFirmware(*options.firmware, ledcalc::io::checkFirmwareFile(*options.firmware, {}));
    checkWritable(firmwareTarget, false, false);
  }

  std::vector<ledcalc::design::Eeprom> compared;
  for (const auto& path : options.comparePaths) compared.push_back(eepromToCompare(path));

  ledcalc::cli::HeadlessPlatform platform;
  MainForm form(platform, LEDCALC_WEB_ADDRESS);
  for (const Action& a : options.actions)
    if (a.kind == Action::Kind::Field) refuseWhatTheFieldPutsBack(a, form);
  form.start();
  platform.fireTimer();  // the start-up calculation, at once

  for (const Action& a : options.actions) {
    if (a.kind == Action::Kind::Filter)
      form.filterCombo().select(a.index);
    else if (a.kind == Action::Kind::Tolerance)
      form.tolerances()[static_cast<ledcalc::design::Setting>(a.index)] = a.value;
    else if (a.kind == Action::Kind::Thresholds)
      ledcalc::shell::applyThresholds(form, a.thresholds);
    else if (a.kind == Action::Kind::LoadConfig) {
      if (auto bad = ledcalc::io::openConfiguration(a.text, form)) fail(printable(bad->message));
    } else if (a.kind == Action::Kind::ImportFirmware) {
      const auto config = ledcalc::shell::importedConfiguration(form, readWhole(a.text));
      if (const auto* bad = std::get_if<ledcalc::design::ReadbackRefusal>(&config))
        fail(printable(a.text) + ": " + ledcalc::design::describe(*bad, catalogue::language()));
      const auto& c = std::get<ledcalc::shell::Configuration>(config);
      if (const auto refused = ledcalc::shell::refusalOf(form, c))
        fail(printable(a.text) + ": " + ledcalc::shell::refusalReason(*refused));
      ledcalc::shell::applyConfiguration(form, c);
    } else
      ledcalc::shell::userEdit(form.at(a.field), *in(a.text));  // refused texts ended the run
  }

  const std::string divider = options.dividerSeries ? dividerLines(options, form) : "";

  // The firmware comes first: a refusal there writes no file at all.
  WriteLog log;
  if (options.firmware) log.plan(firmwareTarget);
  for (const auto* path :
       {&options.saveConfig, &options.hexFile, &options.sourceFile, &options.report})
    log.plan(*path);
  std::string firmwareLine;
  bool firmwareRefused = false;
  if (options.firmware) {
    const auto flags = ledcalc::shell::configurationFlags(form);
    const auto eeprom = ledcalc::shell::eepromBytes(form);
    if (const auto* bad = std::get_if<ledcalc::firmware::ReadError>(&eeprom))
      fail(say(Text::CliNoEepromImage, {ledcalc::firmware::describe(*bad, catalogue::language())}));
    if (flags.any() && !options.force) {
      firmwareRefused = true;
      firmwareLine =
          "ledcalc-cli: " + say(Text::CliNotWritten, {firmwareTarget, flagReasons(flags, form)});
    } else {
      const auto r = ledcalc::io::patchFirmwareFile(
          *options.firmware, firmwareTarget, std::get<ledcalc::firmware::EepromBytes>(eeprom));
      checkFirmware(r.status == ledcalc::io::FirmwareFileResult::Status::WriteFailed
                        ? firmwareTarget
                        : *options.firmware,
                    r);
      if (r.status == ledcalc::io::FirmwareFileResult::Status::Patched || r.copied)
        log.written(firmwareTarget);
      firmwareLine = firmwareDone(r, *options.firmware, firmwareTarget);
    }
  }

  std::string configLine;
  const std::size_t boxesBeforeSaving = platform.boxLines().size();
  auto save = [&](const std::optional<std::string>& path, ledcalc::shell::ButtonControl& button) {
    if (!path) return;
    platform.answerNextDialog(*in(*path));  // checkWritable made sure the name converts
    button.click();
    // The window's writer reports a failure with a box; here it ends the run as a usage error.
    if (platform.boxLines().size() != boxesBeforeSaving)
      log.failed(*path, say(Text::CliCannotWrite, {*path, platform.boxLines().back()}));
    log.written(*path);
  };
  if (!firmwareRefused) {
    if (options.saveConfig) {
      if (auto bad = ledcalc::io::saveConfiguration(*options.saveConfig, form))
        log.failed(*options.saveConfig, printable(bad->message));
      log.written(*options.saveConfig);
      // Saved as asked, as the window's "save anyway" does; the script still hears of it.
      if (const auto incomplete = ledcalc::shell::firstIncomplete(form))
        configLine = "ledcalc-cli: " +
                     say(Text::CliSavedBut, {*options.saveConfig, noNumber(form, *incomplete)});
    }
    save(options.hexFile, form.saveHexButton());
    save(options.sourceFile, form.saveSourceButton());
    if (options.report) {
      const std::string report =
          ledcalc::front::reportHtml(form, {options.configName, options.reportDate});
      if (const auto fault = ledcalc::io::writeFile(*options.report, report))
        log.failed(*options.report,
                   say(Text::CliCannotWrite, {*options.report, ledcalc::io::reasonOf(*fault)}));
      log.written(*options.report);
    }
  }

  std::string buf;
  bool differs = false;
  std::size_t nextCompared = 0;
  for (const auto& p : options.prints) {
    if (p != "compare") {
      print(p, form, buf, divider);
      continue;
    }
    const auto now = ledcalc::shell::eepromOf(form).value_or(ledcalc::design::Eeprom{});
    for (const auto& d : ledcalc::design::compare(compared[nextCompared++], now)) {
      buf += ledcalc::design::differenceLine(d) + '\n';
      differs = true;
    }
  }
  std::fwrite(buf.data(), 1, buf.size(), stdout);
  std::fflush(stdout);
  for (const auto& line : platform.boxLines()) std::cerr << ledcalc::shell::oneLine(line) << '\n';
  if (!firmwareLine.empty()) std::cerr << ledcalc::shell::oneLine(firmwareLine) << '\n';
  if (!configLine.empty()) std::cerr << ledcalc::shell::oneLine(configLine) << '\n';

  const bool frameShown =
      form.vrefFrame().visible() || form.uadcFrame().visible() || form.peakTimeFrame().visible();
  return (frameShown || differs || firmwareRefused || !configLine.empty() ||
          !platform.boxLines().empty())
             ? 1
             : 0;
}
