// ledcalc-cli: the calculator's main scheme without a window. It applies edits as a user would
// type them into the window and prints what the window would show.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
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
#include "shell/configuration.h"
#include "shell/design_edits.h"
#include "shell/firmware_config.h"
#include "shell/firmware_import.h"
#include "shell/main_form.h"
#include "shell/messages.h"
#include "shell/switching_voltage.h"

#ifndef LEDCALC_VERSION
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

constexpr const char* kUsage =
    R"(Usage: ledcalc-cli [ACTION]... [--print WHAT]... [--hex-file PATH] [--source-file PATH]
                   [--save-config PATH] [--report PATH [--report-date TEXT]]
                   [--suggest-divider SERIES [DIVIDER OPTION]...]
                   [--patch-firmware PATH [--firmware-out OUT] [--force]]

Builds the calculator's scheme exactly as the window does, runs its start-up calculation, applies
the actions in the order given, each as one edit by a user in the window, then writes the outputs.
An edit replaces the field's whole text by TEXT at once, as pasting over the selected text would:
an incomplete one (such as "-", "5e" or a lone "$") stays and counts as no value, an emptied field
shows "0", and a text equal to the field's own changes nothing. A text the field would put back
(not a number, a decimal comma, letters, a number out of range, a character outside Windows-1251)
is a usage error naming the option, the text and why.

Actions:
  --threshold N=TEXT   threshold of LED N (1 to 12), volts
  --r-upper TEXT       upper divider resistor, kOhm
  --r-lower TEXT       lower divider resistor, kOhm
  --vref TEXT          ADC reference voltage, volts
  --peak-ms TEXT       peak indicator hold and decay time, ms
  --filter N           select item N (0 to 5) of the filter list: 12 msec, 24 msec, 48 msec,
                       0.1 sec, 0.2 sec, 0.4 sec
  --fill-thresholds SPEC
                       fill thresholds 1 to 12 from a rule, as twelve edits in LED order:
                       linear:FROM:TO (equal steps), log:FROM:TO (equal ratios, both above 0),
                       db:TOP:STEP (LED 12 at TOP, each LED below it STEP dB lower, both above
                       0); the numbers in the fields' syntax, each threshold written as "%.3f"
                       without trailing zeros
  --load-config PATH   open a configuration file (.ledcalc) as the window does: the whole file
                       is checked first, then its sixteen texts and filter item are applied as
                       edits in field order (thresholds 1 to 12, upper and lower resistor,
                       Vref, filter, peak time) and, from a version 2 file, its four
                       tolerances
  --import-firmware PATH
                       read the configuration back from a firmware HEX file (or the six-line
                       EEPROM text): each threshold the shortest text that gives the stored
                       code with the divider and Vref now, the filter item and the peak time,
                       applied as edits in field order. A file that cannot be read, holds no
                       EEPROM bytes or cannot be reproduced ends the run with exit status 2 and
                       one line naming the bytes; nothing is applied, printed or written
  --resistor-tolerance PCT
                       tolerance of both divider resistors, % (default 1)
  --vref-tolerance PCT tolerance of the reference voltage, % (default 1)
  --adc-error LSB      error of the ADC's reading in least significant bits, fractions allowed
                       (default 1)
  --max-source-kohm K  the ADC's largest recommended source impedance, kOhm, above 0 (default 10)
                       Each tolerance is given at most once, as a number of 0 or more in the
                       fields' syntax; it replaces what an earlier --load-config set and is
                       replaced by a later one

Outputs, after all actions, in the order asked (--print may repeat; without any --print:
hex, then source), UTF-8 on standard output, one line per line:
  --print inputs       the sixteen input fields as "NAME TEXT" (uinField1 .. uinField12,
                       rUpperField, rLowerField, vrefField, peakTimeField), then
                       "filterCombo INDEX"
  --print uadc         the twelve ADC-pin voltage fields
  --print codes        the twelve EEPROM code fields
  --print dump         the EEPROM dump line
  --print hex          the six lines of the EEPROM HEX text
  --print source       the lines of the compiler source text
  --print frames       "vrefFrame B", "uadcFrame B", "peakTimeFrame B", B = 1 when shown, else 0
  --print actual       the twelve voltages at which the LEDs really switch, from their codes:
                       code * Vref / 1023 * (Rupper + Rlower) / Rlower, volts as "%.3f", or "-"
                       when a field holds no number or Rlower is 0
  --print bands        twelve lines "N CODE NOMINAL MIN MAX": the LED, its code field's text and
                       the voltages at which it switches with exact parts, and at the lowest and
                       highest on a board built within the tolerances, as "%.3f"; "- - -" when
                       the LED has no code, a field holds no number, Rlower is 0, Vref or a
                       resistor is negative or the resistor tolerance is 100 % or more
  --suggest-divider SERIES
                       up to five lines "RU RL RATIO UADC LSB_MV CURRENT_UA": the pairs of
                       resistors of SERIES (E6, E12, E24, E48 or E96, either case) with the
                       largest ratios Rlower / (Rupper + Rlower) that keep the ADC input at the
                       top voltage within Vref less the headroom and Rupper * Rlower / (Rupper +
                       Rlower) within --max-source-kohm, one pair per ratio (the larger sum
                       when several give it); RU and RL in kOhm, RATIO as "%.6f", UADC at the
                       top voltage as "%.4f", LSB_MV (the input voltage per code step) and
                       CURRENT_UA (at the top voltage) as "%.3f". No such pair, or a value
                       below refused: one line on standard error, status 2, nothing else
                       written. Divider options, each at most once, in the fields' syntax:
    --u-top V          the top voltage (default: the largest threshold holding a number)
    --headroom PCT     kept below Vref, 0 or more and below 100 (default 5)
    --r-min-kohm K     smallest resistor (default 1), from 0.001
    --r-max-kohm K     largest resistor (default 1000), to 1000000
  --print warnings     one line per warning, none when there are none: "same-code I J" (LEDs I
                       and J light together), "close I J" (their codes differ by at most twice
                       --adc-error: they may light together), "source-impedance Z" (the divider's
                       Rupper * Rlower / (Rupper + Rlower), kOhm as "%.3f", is above the ADC's
                       largest source impedance: it may read low); warnings do not change the
                       exit status
  --compare-firmware PATH
                       one line per difference between the EEPROM bytes of the firmware file
                       PATH and the ones now: "LED N: file XXXX, now YYYY", "filter: file I,
                       now J", "peak: file B, now C", "byte A: file XX, now YY" (A the EEPROM
                       byte 0 to 31), in this order; exit status 1 when any differ, 2 when the
                       file cannot be read or holds no EEPROM bytes
  --hex-file PATH      write the HEX text as the window's save button does (Windows-1251, CR LF)
  --source-file PATH   write the source text the same way
  --save-config PATH   write the configuration (the sixteen input texts, the filter item and the
                       four tolerances) as
                       the window's "Сохранить конфигурацию как…" does, after all actions
  --report PATH        write the design report as the window's "Сохранить отчёт…" does: one
                       HTML page (UTF-8) with the inputs, tolerances, plot, every LED's
                       threshold, Uadc, code, switching voltage and band, the warnings, the
                       EEPROM bytes, the HEX text and the source text; it names the last
                       configuration file loaded or saved by the run, else none
  --report-date TEXT   print TEXT as the report's date (without it the report has none)

Firmware, after all actions:
  --patch-firmware PATH
                       write the configuration into the firmware HEX file PATH, in place: its
                       EEPROM records (0x4200 to 0x423F) are replaced by the four records of the
                       HEX text, records reaching across 0x4200 or 0x4240 are split, every other
                       line stays byte for byte; without EEPROM records the four go before the
                       end-of-file record. The file is replaced in one step and keeps its
                       mode, and its owner and group where the program may set them. One line
                       on standard error says what was done: records replaced, split and added,
                       and how many of the 64 bytes changed; a file that already holds these
                       bytes is left alone and the line says so.
  --firmware-out OUT   write the patched firmware to OUT instead; PATH stays untouched. When PATH
                       already holds these bytes, OUT gets a copy of it and the line says so
  --force              write even when a warning frame is shown, a calculation failed or a field
                       holds an incomplete entry

Every message box the window would show goes to standard error as one line: the caption, ": ",
and the text with its line breaks written as spaces.

Exit status: 0 when no warning frame is shown and no message box appeared; 1 when a frame is shown
or a box appeared (the outputs are still written); 2 for a usage error (unknown option, missing
value, LED number or filter item out of range, a text the field would put back, a file that
cannot be written, a configuration that cannot be read or used, a firmware file that cannot be
read or breaks the Intel HEX rules, named with its line number): one line on standard error
saying what is wrong, and nothing else written. Every file to write is checked before the first
is written: a folder that is missing or takes no new files, a device, a pipe or an open stream
such as /dev/stdout, a name too long. A write that fails after that (a full disk, a file size
limit) leaves the old file as it was, and its line names the files already written and those
not written. File names are taken as the file system's bytes.
With --patch-firmware, a frame shown, a calculation error or a field holding an incomplete entry
without --force writes no file at all (the outputs are still printed), says why in one line on
standard error, and exits with 1. --save-config with a field holding an incomplete entry writes
the file, names the field in one line on standard error and exits with 1.

  --help               show this text
  --version            show the version
)";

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
  double ledcalc::design::DividerQuery::*field;
};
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
};

[[noreturn]] void fail(const std::string& message) {
  std::cerr << "ledcalc-cli: " << message << '\n';
  std::exit(2);
}

[[noreturn]] void usageError(const std::string& message) {
  fail(message + " (see --help)");
}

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
  for (const auto& s : ledcalc::design::kSettings)
    if (a == std::string("--") + s.option) return &s;
  return nullptr;
}

Options parse(const std::vector<std::string>& args) {
  Options o;
  std::vector<const ledcalc::design::SettingInfo*> tolerancesGiven;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) usageError("option " + a + " needs a value");
      return args[++i];
    };
    if (const auto* setting = toleranceOption(a)) {
      if (std::find(tolerancesGiven.begin(), tolerancesGiven.end(), setting) !=
          tolerancesGiven.end())
        usageError(a + " is given more than once");
      tolerancesGiven.push_back(setting);
      const std::string& v = value();
      const auto parsed = ledcalc::design::parse(setting->setting, v);
      if (const auto* bad = std::get_if<ledcalc::design::SettingFault>(&parsed))
        usageError(a + ": '" + v + "' is not taken: " + ledcalc::design::textOf(*bad).english);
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
      if (slot) usageError(a + " is given more than once");
      const std::string& v = value();
      slot = ledcalc::design::fieldNumber(v);
      if (!slot) usageError(a + ": '" + v + "' is not a number");
    } else if (a == "--suggest-divider") {
      if (o.dividerSeries) usageError(a + " is given more than once");
      const std::string& v = value();
      o.dividerSeries = ledcalc::design::eSeriesNamed(v);
      if (!o.dividerSeries)
        usageError(a + ": '" + v + "' is not taken: " +
                   ledcalc::design::textOf(ledcalc::design::DividerFault::UnknownSeries).english);
      o.prints.push_back("divider");
    } else if (a == "--fill-thresholds") {
      const std::string& v = value();
      const auto spec = ledcalc::design::readSeries(v);
      const auto texts = std::holds_alternative<ledcalc::design::SeriesSpec>(spec)
                             ? ledcalc::design::seriesTexts(std::get<0>(spec))
                             : std::get<ledcalc::design::SeriesFault>(spec);
      if (const auto* bad = std::get_if<ledcalc::design::SeriesFault>(&texts))
        usageError(a + ": '" + v + "' is not taken: " + ledcalc::design::textOf(*bad).english);
      Action fill{Action::Kind::Thresholds, {}, v, 0, a};
      fill.thresholds = std::get<0>(texts);
      o.actions.push_back(std::move(fill));
    } else if (a == "--help") {
      std::cout << kUsage;
      std::exit(0);
    } else if (a == "--version") {
      std::cout << "ledcalc-cli " << LEDCALC_VERSION << "\n";
      std::exit(0);
    } else if (a == "--threshold") {
      const std::string& v = value();
      const auto eq = v.find('=');
      if (eq == std::string::npos) usageError("--threshold needs N=TEXT");
      const auto n = parseIndex(v.substr(0, eq), 1, 12);
      if (!n) usageError("LED number '" + v.substr(0, eq) + "' is not 1 to 12");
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
      if (!n) usageError("filter item '" + v + "' is not 0 to 5");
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
      if (!ok) usageError("unknown output '" + v + "'");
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
      usageError("unknown option '" + a + "'");
    }
  }
  if (!o.firmware && o.firmwareOut) usageError("--firmware-out needs --patch-firmware");
  if (!o.firmware && o.force) usageError("--force needs --patch-firmware");
  if (!o.report && o.reportDate) usageError("--report-date needs --report");
  if (o.saveConfig) o.configName = *o.saveConfig;
  for (std::size_t i = 0; i < kDividerOptions.size(); ++i)
    if (o.dividerValues[i] && !o.dividerSeries)
      usageError(std::string(kDividerOptions[i].option) + " needs --suggest-divider");
  if (o.prints.empty()) o.prints = {"hex", "source"};
  return o;
}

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
    const std::size_t n = ledcalc::utf8SequenceLength(bytes);
    text.append(n != 0 ? bytes.substr(0, n) : std::string_view("?"));
    bytes.remove_prefix(std::max<std::size_t>(n, 1));
  }
  return text;
}

// The reasons a save would fail that can be seen before the run; the writer checks them again.
// Configuration and firmware files are written by their bytes and need no Windows-1251 name;
// the firmware is never written in place.
void checkWritable(const std::string& path, bool cp1251Name = true, bool inPlaceAllowed = true) {
  const auto cannot = [&](std::string_view why) {
    fail("cannot write " + path + ": " + std::string(why));
  };
  if (path.empty()) cannot("the name is empty");
  if (cp1251Name && !in(path)) cannot("the name holds characters outside Windows-1251");
  if (const auto fault = ledcalc::io::targetFault(path, inPlaceAllowed))
    cannot(ledcalc::io::englishReason(*fault));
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
    fail(message + "; written: " + list(done_.begin(), done_.end()) +
         "; not written: " + list(notWritten, planned_.end()));
  }

 private:
  std::vector<std::string> planned_;
  std::vector<std::string> done_;
};

// The window puts such a text back without a word; a script must hear of it before anything
// runs or is written.
void refuseWhatTheFieldPutsBack(const Action& a, MainForm& form) {
  const auto refuse = [&](const char* why) {
    fail(a.option + ": '" + a.text + "' is not taken: " + why);
  };
  const auto bytes = in(a.text);
  if (!bytes) refuse("it holds characters outside Windows-1251");
  const auto why = FieldControl::putBack(form.at(a.field).fieldKind(), *bytes);
  if (why != FieldControl::PutBack::Kept) refuse(FieldControl::describe(why));
}

// The suggested pairs' lines, worked out before anything is written: a refusal ends the run.
std::string dividerLines(const Options& o, MainForm& form) {
  namespace design = ledcalc::design;
  const auto refuse = [&](design::DividerFault fault) {
    fail(std::string("--suggest-divider ") +
         design::kESeries[static_cast<int>(*o.dividerSeries)].name + ": " +
         design::textOf(fault).english);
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
  if (!std::holds_alternative<std::string>(read)) fail("cannot read " + printable(path));
  return std::move(std::get<std::string>(read));
}

// The EEPROM bytes of a file to compare with, or the run ends with exit status 2.
ledcalc::design::Eeprom eepromToCompare(const std::string& path) {
  auto decoded = ledcalc::design::decodeFirmware(readWhole(path));
  if (const auto* bad = std::get_if<ledcalc::design::ReadbackRefusal>(&decoded))
    fail(printable(path) + ": " + ledcalc::design::describe(*bad));
  return std::get<ledcalc::design::Eeprom>(decoded);
}

// A firmware file the run cannot use: one line with the file and, for a format fault, the line.
void checkFirmware(const std::string& utf8Path, const ledcalc::io::FirmwareFileResult& r) {
  using Status = ledcalc::io::FirmwareFileResult::Status;
  switch (r.status) {
    case Status::ReadFailed:
      fail("cannot read " + utf8Path + ": " + r.reason);
    case Status::ParseFailed:
      fail(utf8Path + ": " + r.reason);
    case Status::VerifyFailed:
      fail(utf8Path + ": nothing written: " + r.reason);
    case Status::WriteFailed:
      fail("cannot write " + utf8Path + ": " +
           std::string(r.writeFault ? ledcalc::io::englishReason(*r.writeFault) : r.reason));
    case Status::Patched:
    case Status::UpToDate:
      break;
  }
}

// "uinField3 holds no number ('-')": a field whose entry the outputs read as no value.
std::string noNumber(MainForm& form, std::size_t configIndex) {
  const FieldControl& f = form.at(ledcalc::shell::kConfigFields[configIndex]);
  return f.name() + " holds no number ('" + out(f.text()) + "')";
}

std::string flagReasons(const ledcalc::shell::ConfigurationFlags& f, MainForm& form) {
  std::string reasons;
  const auto add = [&](bool on, const char* why) {
    if (!on) return;
    if (!reasons.empty()) reasons += ", ";
    reasons += why;
  };
  add(f.vrefRefused, "the reference voltage is refused");
  add(f.codesOutOfRange, "a code is above 1023 or limited");
  add(f.peakTimeRefused, "the peak time is refused");
  add(f.calculationError, "a calculation failed");
  if (f.incompleteField) add(true, noNumber(form, *f.incompleteField).c_str());
  return reasons;
}

// The line after a firmware write: what was changed, or that PATH already held the bytes.
std::string firmwareDone(const ledcalc::io::FirmwareFileResult& r, const std::string& path,
                         const std::string& target) {
  if (r.status != ledcalc::io::FirmwareFileResult::Status::UpToDate)
    return "ledcalc-cli: wrote " + target + ": " + ledcalc::firmware::describe(r.summary);
  if (r.copied)
    return "ledcalc-cli: wrote " + target + ": " + path + " already held this configuration";
  return "ledcalc-cli: " + path + " already holds this configuration; nothing written";
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(std::vector<std::string>(argv + 1, argv + argc));
  // A file that cannot be written is found before anything runs, so nothing else is written.
  for (const auto* path : {&options.hexFile, &options.sourceFile})
    if (*path) checkWritable(**path);
  if (options.saveConfig) checkWritable(*options.saveConfig, false);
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
        fail(printable(a.text) + ": " + ledcalc::design::describe(*bad));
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
      fail("the HEX text is no EEPROM image: " + ledcalc::firmware::describe(*bad));
    if (flags.any() && !options.force) {
      firmwareRefused = true;
      firmwareLine = "ledcalc-cli: " + firmwareTarget +
                     " not written: " + flagReasons(flags, form) + " (--force writes it anyway)";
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
      log.failed(*path, "cannot write " + *path + ": " + platform.boxLines().back());
    log.written(*path);
  };
  if (!firmwareRefused) {
    if (options.saveConfig) {
      if (auto bad = ledcalc::io::saveConfiguration(*options.saveConfig, form))
        log.failed(*options.saveConfig, printable(bad->message));
      log.written(*options.saveConfig);
      // Saved as asked, as the window's "save anyway" does; the script still hears of it.
      if (const auto incomplete = ledcalc::shell::firstIncomplete(form))
        configLine =
            "ledcalc-cli: saved " + *options.saveConfig + ", but " + noNumber(form, *incomplete);
    }
    save(options.hexFile, form.saveHexButton());
    save(options.sourceFile, form.saveSourceButton());
    if (options.report) {
      const std::string report =
          ledcalc::front::reportHtml(form, {options.configName, options.reportDate});
      if (const auto fault = ledcalc::io::writeFile(*options.report, report))
        log.failed(*options.report, "cannot write " + *options.report + ": " +
                                        std::string(ledcalc::io::englishReason(*fault)));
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
  for (const auto& line : platform.boxLines()) std::cerr << line << '\n';
  if (!firmwareLine.empty()) std::cerr << firmwareLine << '\n';
  if (!configLine.empty()) std::cerr << configLine << '\n';

  const bool frameShown =
      form.vrefFrame().visible() || form.uadcFrame().visible() || form.peakTimeFrame().visible();
  return (frameShown || differs || firmwareRefused || !configLine.empty() ||
          !platform.boxLines().empty())
             ? 1
             : 0;
}
