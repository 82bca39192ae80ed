// Every recalculation converts each displayed number to text and back and runs one formula per
// LED; these are the costs that add up on a keystroke.
#include <benchmark/benchmark.h>

#include <array>

#include "elements/elements.h"
#include "elements/formula.h"
#include "elements/value.h"

namespace ledcalc {
namespace {

class SilentPlatform : public Platform {
 public:
  void messageBox(const std::string&, const std::string&) override {}
};

constexpr std::array<const char*, 4> kTexts = {"0.454545454545455", "4.25", "1023", "2.5 V"};
constexpr std::array<double, 4> kReals = {5.0 / 11.0, 4.25, 1e20, 0.00001};

void BM_TextToReal(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rules::textToReal(kTexts[i++ % kTexts.size()]));
  }
}
BENCHMARK(BM_TextToReal);

void BM_RealToText(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rules::realToText(kReals[i++ % kReals.size()]));
  }
}
BENCHMARK(BM_RealToText);

// The divider stage's formula with its three inputs linked, as one LED's calculation runs.
void BM_FormulaDivider(benchmark::State& state) {
  SilentPlatform platform;
  Runtime rt(platform);
  rt.setLive(true);
  FormulaElement fe(rt, "%1 * %3 / ( %2 + %3 )", 3, ResultKind::Real);
  const std::array<VarPoint, 3> in = {VarPoint{[] { return Value::text("4.25"); }},
                                      VarPoint{[] { return Value::real(1.0); }},
                                      VarPoint{[] { return Value::real(10.0); }}};
  for (std::size_t k = 0; k < in.size(); ++k) link(rt, fe.inputs[k], in[k]);
  int fired = 0;
  const WorkPoint sink{[&fired](Value&) { ++fired; }};
  link(rt, fe.onResult, sink);
  Value arriving;
  for (auto _ : state) {
    fe.calc.fn(arriving);
  }
  benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_FormulaDivider);

// A twelve-output hub firing a real into twelve trivial handlers.
void BM_HubFanOut12(benchmark::State& state) {
  SilentPlatform platform;
  Runtime rt(platform);
  rt.setLive(true);
  Hub hub(1, 12);
  double sum = 0.0;
  const WorkPoint sink{[&sum](Value& v) { sum += v.toReal(); }};
  for (auto& out : hub.out) link(rt, out, sink);
  for (auto _ : state) {
    Value v = Value::real(0.5);
    hub.in[0].fn(v);
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_HubFanOut12);

}  // namespace
}  // namespace ledcalc
