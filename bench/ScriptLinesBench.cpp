// A keyboard script read by the standard input channel straight from its stream and through the
// line count of the diagnostics (ScriptLines), side by side: a pair of integers a line, as a long
// script of pairs gives them.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchStreams.h"
#include "runtime/ScriptLines.h"

namespace {

template <bool kCounted>
void ScriptPairLines(benchmark::State& state) {
  RepeatingInput script("12 -3\r\n7 8\r\n");
  auto lines = std::make_unique<ScriptLines>(script);
  auto channel = std::make_unique<TextChannel>(BenchRuntime().status);
  channel->Bind(kCounted ? static_cast<ByteStream*>(lines.get()) : &script, ChannelMode::kInput);
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetInteger(*channel));
    benchmark::DoNotOptimize(GetInteger(*channel));
    SkipLine(*channel);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ScriptPairLines<false>)->Name("ScriptPairLines/Straight");
BENCHMARK(ScriptPairLines<true>)->Name("ScriptPairLines/LinesCounted");

}  // namespace
