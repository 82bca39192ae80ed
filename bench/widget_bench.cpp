// The same threshold edit as the headless figure, through the real window on the offscreen
// platform: the line edit's textEdited, the whole recalculation with every view refreshed, and
// the pending paint of the window (plot included) delivered before the next edit.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <array>
#include <cstdlib>
#include <memory>

#include "gui/client_area.h"
#include "gui/qt_platform.h"
#include "shell/main_form.h"

namespace ledcalc {
namespace {

// Counts the paint events one widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

struct Window {
  Window() {
    link(form.runtime(), form.recalcHub().out[4], counter);
    form.start();
    window = std::make_unique<gui::ClientArea>(form);
    platform.setMainWindow(window.get());
    // The start tick, as the event loop would deliver it a second after start.
    form.startTimer().tick();
    QApplication::processEvents();
    plot = window->view("thresholdPlot");
    plot->installEventFilter(&plotPaints);
    field = static_cast<QLineEdit*>(window->view("uinField3"));
  }
  ~Window() {
    platform.setMainWindow(nullptr);
    platform.cancelTimers();
  }
  gui::QtPlatform platform;
  shell::MainForm form{platform};
  int recalcs = 0;
  WorkPoint counter{[this](Value&) { ++recalcs; }};
  std::unique_ptr<gui::ClientArea> window;
  QWidget* plot = nullptr;
  QLineEdit* field = nullptr;
  PaintCounter plotPaints;
};

constexpr std::array<const char*, 2> kThresholdTexts = {"1.6", "1.5"};

// One edit as the user makes it (the whole text replaced), then the repaint it caused. Kept out
// of line so that callgrind can count it alone (--toggle-collect='*editAndRepaint*').
[[gnu::noinline]] void editAndRepaint(QLineEdit& field, const char* text) {
  field.selectAll();
  field.insert(QString::fromLatin1(text));
  QApplication::processEvents();
}

void BM_ThresholdEditThroughWidgets(benchmark::State& state) {
  Window w;
  const int recalcsBefore = w.recalcs;
  const int paintsBefore = w.plotPaints.paints;
  std::size_t i = 0;
  for (auto _ : state) editAndRepaint(*w.field, kThresholdTexts[i++ & 1]);
  if (w.recalcs - recalcsBefore != static_cast<int>(i))
    state.SkipWithError("an edit did not run exactly one recalculation");
  if (w.plotPaints.paints - paintsBefore < static_cast<int>(i))
    state.SkipWithError("the plot was not repainted after every edit");
}
BENCHMARK(BM_ThresholdEditThroughWidgets)->Unit(benchmark::kMicrosecond);

// A fixed number of edits for callgrind, registered only when LEDCALC_BENCH_EDITS is set.
const bool kFixedRegistered = [] {
  const char* edits = std::getenv("LEDCALC_BENCH_EDITS");
  if (edits == nullptr || std::atoi(edits) <= 0) return false;
  BENCHMARK(BM_ThresholdEditThroughWidgets)->Name("FixedEdits")->Iterations(std::atoi(edits));
  return true;
}();

// The plot alone, painted into an image as grab() does, for the share the plot takes.
void BM_PlotGrab(benchmark::State& state) {
  Window w;
  for (auto _ : state) benchmark::DoNotOptimize(w.plot->grab());
}
BENCHMARK(BM_PlotGrab)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ledcalc

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
