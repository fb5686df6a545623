// The real number text beside the C library: PutReal in the forms the program prints against
// snprintf("%.17Le"), ParseReal against strtold, on the numbers of an import.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "BenchStreams.h"
#include "numbers/RealText.h"
#include "runtime/RealChannel.h"

namespace {

constexpr int kValues = 1024;

// width and decimals of the forms in use: the CONST= and calibration form, the pair editor's
// columns and pairs, and the full 18 digits.
void PutRealForm(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int decimals = static_cast<int>(state.range(1));
  std::vector<Extended> values = ImportValues(kValues);
  DiscardingOutput sink;
  TextChannel& out = OutputChannel(sink);
  std::size_t i = 0;
  for (auto _ : state) {
    PutReal(out, values[i++ % kValues], width, decimals);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PutRealForm)
    ->ArgNames({"width", "decimals"})
    ->Args({23, kNoDecimals})
    ->Args({26, kNoDecimals})
    ->Args({7, 1})
    ->Args({9, 2});

void SnprintfLe17(benchmark::State& state) {
  // The same values as the C library's long double (exact: six-byte reals have 40 bits).
  std::vector<long double> values;
  for (Extended v : ImportValues(kValues)) {
    const ExtendedParts parts = ToParts(v);
    const long double magnitude =
        std::ldexp(static_cast<long double>(parts.mantissa), parts.exponent);
    values.push_back(parts.negative ? -magnitude : magnitude);
  }
  char text[64];
  std::size_t i = 0;
  for (auto _ : state) {
    std::snprintf(text, sizeof text, "%.17Le", values[i++ % kValues]);
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SnprintfLe17);

void ParseRealImportText(benchmark::State& state) {
  std::vector<std::string> texts = ImportNumberTexts(kValues);
  std::size_t i = 0;
  for (auto _ : state) {
    int errorPosition = 0;
    benchmark::DoNotOptimize(ParseReal(texts[i++ % kValues], errorPosition));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ParseRealImportText);

void StrtoldImportText(benchmark::State& state) {
  std::vector<std::string> texts = ImportNumberTexts(kValues);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtold(texts[i++ % kValues].c_str(), nullptr));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StrtoldImportText);

// 18 significant digits with an exponent far from 0: the table's far end.
void ParseRealFarExponent(benchmark::State& state) {
  const std::string text = "1.23456789012345678E-4000";
  for (auto _ : state) {
    int errorPosition = 0;
    benchmark::DoNotOptimize(ParseReal(text, errorPosition));
  }
}
BENCHMARK(ParseRealFarExponent);

void StrtoldFarExponent(benchmark::State& state) {
  const std::string text = "1.23456789012345678E-4000";
  for (auto _ : state) benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
}
BENCHMARK(StrtoldFarExponent);

}  // namespace
