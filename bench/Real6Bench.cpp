// The six-byte conversions every stored coordinate goes through.

#include <benchmark/benchmark.h>

#include "BenchStreams.h"
#include "numbers/Real6.h"
#include "runtime/CheckedReal.h"

namespace {

constexpr int kValues = 1024;

void ToReal6Values(benchmark::State& state) {
  // These values have already been through the six-byte form once, so the loop converts numbers
  // that came out of it, not fresh decimals.
  std::vector<Extended> values = ImportValues(kValues);
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(ToReal6(BenchRuntime(), values[i++ % kValues], {99, 1}));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ToReal6Values);

void ToExtendedValues(benchmark::State& state) {
  std::vector<Real6> values;
  // The conversion to six bytes happens before the loop, leaving only the way back to be timed.
  for (Extended v : ImportValues(kValues)) values.push_back(ToReal6(BenchRuntime(), v, {99, 1}));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ToExtended(values[i++ % kValues]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ToExtendedValues);

}  // namespace
