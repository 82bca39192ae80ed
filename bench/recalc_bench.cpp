// One keystroke's worth of work in the headless main scheme: a threshold edit that refills the
// Uadc column, recalculates the codes and rebuilds the dump line, the HEX lines, the source text
// and the plot data. No display is involved, so this is the cost the window adds its repaint to.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <string>

#include "design/divider_search.h"
#include "shell/design_edits.h"
#include "shell/firmware_config.h"
#include "shell/firmware_import.h"
#include "shell/main_form.h"
#include "shell/switching_voltage.h"

namespace ledcalc {
namespace {

// Answers nothing and shows nothing; only the start timer is kept, to run the start tick.
class BenchPlatform : public Platform {
 public:
  void messageBox(const std::string& caption, const std::string& text) override {
    boxes += caption.size() + text.size() > 0;
  }
  void startTimer(int, std::function<void()> onTick) override { tick = std::move(onTick); }
  std::function<void()> tick;
  int boxes = 0;
};

// The main scheme after its start tick, with a counter on the free output of the recalculation
// hub so that every iteration can be checked to have run exactly one recalculation.
struct StartedForm {
  StartedForm() {
    link(form.runtime(), form.recalcHub().out[4], counter);
    form.start();
    platform.tick();
  }
  BenchPlatform platform;
  shell::MainForm form{platform};
  int recalcs = 0;
  WorkPoint counter{[this](Value&) { ++recalcs; }};
};

// Two texts alternate so that every edit is a change of the threshold.
constexpr std::array<const char*, 2> kThresholdTexts = {"1.6", "1.5"};

void BM_ThresholdEditRecalculation(benchmark::State& state) {
  StartedForm s;
  shell::FieldControl& field = s.form.uinField(3);
  const int before = s.recalcs;
  std::size_t i = 0;
  for (auto _ : state) {
    const char* text = kThresholdTexts[i++ & 1];
    field.edit(text, 3);
    benchmark::DoNotOptimize(s.form.hexLines().lines().data());
  }
  // Anything but one recalculation per edit, or any error box, means the figure measures
  // something else than the road of one keystroke.
  if (s.recalcs - before != static_cast<int>(i) || s.platform.boxes != 0) {
    state.SkipWithError("an edit did not run exactly one clean recalculation");
  }
  if (s.form.codeField(3).text() != (i & 1 ? "0147" : "0133")) {
    state.SkipWithError("code of LED 3 not refilled");
  }
}
BENCHMARK(BM_ThresholdEditRecalculation)->Unit(benchmark::kMicrosecond);

// A fixed number of edits for instruction counting under callgrind (scripts/bench.sh divides the
// count by it), registered only when LEDCALC_BENCH_EDITS is set.
const bool kFixedRegistered = [] {
  const char* edits = std::getenv("LEDCALC_BENCH_EDITS");
  if (edits == nullptr || std::atoi(edits) <= 0) return false;
  BENCHMARK(BM_ThresholdEditRecalculation)->Name("FixedEdits")->Iterations(std::atoi(edits));
  return true;
}();

// What the tolerance panel adds to a keystroke while it is shown: every band and warning from the
// fields, beside the keystroke itself (above) and the twelve switching voltages the code fields'
// tooltips work out, which read the same texts.
void BM_BandsAndWarnings(benchmark::State& state) {
  StartedForm s;
  for (auto _ : state) benchmark::DoNotOptimize(shell::bandsOf(s.form).warnings.size());
}
BENCHMARK(BM_BandsAndWarnings)->Unit(benchmark::kMicrosecond);

void BM_TwelveSwitchingVoltages(benchmark::State& state) {
  StartedForm s;
  for (auto _ : state)
    for (int led = 1; led <= 12; ++led)
      benchmark::DoNotOptimize(shell::switchingVoltage(s.form, led).volts);
}
BENCHMARK(BM_TwelveSwitchingVoltages)->Unit(benchmark::kMicrosecond);

// What one keystroke in the threshold rule dialog costs: a copy of the scheme given the form's
// inputs and the twelve thresholds, beside a keystroke in the window (above).
void BM_ThresholdRulePreview(benchmark::State& state) {
  StartedForm s;
  const std::array<std::string, 12> texts = {"0.4", "0.8", "1.2", "1.6", "2",   "2.4",
                                             "2.8", "3.2", "3.6", "4",   "4.4", "4.8"};
  for (auto _ : state)
    benchmark::DoNotOptimize(shell::previewThresholds(s.form, texts).warnings.size());
}
BENCHMARK(BM_ThresholdRulePreview)->Unit(benchmark::kMicrosecond);

// One keystroke in the divider dialog: E24 over the default 1 kOhm to 1 MOhm, and E96 over every
// decade it may search (1 Ohm to 1 GOhm).
void BM_DividerSearch(benchmark::State& state) {
  design::DividerQuery q;
  q.series = state.range(0) != 0 ? design::ESeries::E96 : design::ESeries::E24;
  q.uTop = 12;
  q.vref = 5;
  if (state.range(0) != 0) {
    q.rMinKohm = design::kLowestKohm;
    q.rMaxKohm = design::kHighestKohm;
  }
  for (auto _ : state) benchmark::DoNotOptimize(design::suggestDivider(q).index());
}
BENCHMARK(BM_DividerSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Reading a configuration back from the six-line text of edited thresholds: the twelve shortest
// texts searched through the code stage's formulas, beside a keystroke (above); then the table
// shown before the import is applied.
void BM_ImportFromFirmware(benchmark::State& state) {
  StartedForm s;
  const std::array<const char*, 12> edited = {"0.123", "0.9",  "1.45", "2.71828", "2.9", "3.3",
                                              "3.61",  "4.05", "4.3",  "4.6",     "4.8", "4.9999"};
  for (int led = 1; led <= 12; ++led) shell::userEdit(s.form.uinField(led), edited[led - 1]);
  std::string text;
  for (const auto& line : s.form.hexLines().lines()) text += line + "\r\n";
  const design::Eeprom eeprom = *shell::eepromOf(s.form);
  for (auto _ : state) {
    if (state.range(0) == 0)
      benchmark::DoNotOptimize(shell::importedConfiguration(s.form, text).index());
    else
      benchmark::DoNotOptimize(shell::compareWithFile(s.form, eeprom).rows.size());
  }
}
BENCHMARK(BM_ImportFromFirmware)->ArgName("table")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The scheme built and torn down, for comparison with the start-up figures of the window.
void BM_BuildMainScheme(benchmark::State& state) {
  for (auto _ : state) {
    BenchPlatform platform;
    shell::MainForm form(platform);
    benchmark::DoNotOptimize(&form);
  }
}
BENCHMARK(BM_BuildMainScheme)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ledcalc
