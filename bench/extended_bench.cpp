// The 80-bit steps through the processor's x87 format and through the portable implementation:
// what forcing (or needing) the portable one costs per text read and per formula.
#include <benchmark/benchmark.h>

#include <array>

#include "elements/extended.h"
#include "elements/value.h"

namespace ledcalc {
namespace {

using Native = extended::NativeExtended<>;
using Portable = extended::PortableExtended;

constexpr std::array<const char*, 4> kTexts = {"0.454545454545455", "4.25", "1023", "2.5 V"};

template <typename E>
void BM_TextToReal(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        extended::textToReal<E>(kTexts[i++ % kTexts.size()], rules::textToInt));
  }
}

// One LED's code as the divider and code formulas compute it: Uin x Rlower / (Rupper + Rlower),
// then x 1023 / Vref.
template <typename E>
void BM_FormulaSteps(benchmark::State& state) {
  double u = 4.25;
  for (auto _ : state) {
    benchmark::DoNotOptimize(u);  // an input the compiler cannot fold
    const double p = extended::mul<E>(u, 1.0);
    const double s = extended::add<E>(10.0, 1.0);
    const double q = extended::div<E>(p, s);
    const double c = extended::div<E>(extended::mul<E>(q, 1023.0), 5.0);
    benchmark::DoNotOptimize(c);
    benchmark::ClobberMemory();
  }
}

template <typename E>
void BM_IntegralPower(benchmark::State& state) {
  double e = 5.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(e);
    benchmark::DoNotOptimize(extended::power<E>(2.0, e));
  }
}

#if defined(__x86_64__) || defined(__i386__)
BENCHMARK(BM_TextToReal<Native>);
BENCHMARK(BM_FormulaSteps<Native>);
BENCHMARK(BM_IntegralPower<Native>);
#endif
BENCHMARK(BM_TextToReal<Portable>);
BENCHMARK(BM_FormulaSteps<Portable>);
BENCHMARK(BM_IntegralPower<Portable>);

}  // namespace
}  // namespace ledcalc
