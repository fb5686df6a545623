// The token readers of the console and the imports on a text that never ends.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchStreams.h"
#include "runtime/RealChannel.h"

namespace {

std::string Line(const std::vector<std::string>& texts) {
  std::string line;
  // The text "1.5" becomes two blanks, "1.5" and CR LF, so tokens stay apart even where the
  // repeated text starts over.
  for (const std::string& t : texts) line += "  " + t + "\r\n";
  return line;
}

void GetRealTokens(benchmark::State& state) {
  RepeatingInput text(Line(ImportNumberTexts(256)));
  // The channel is shared by the benchmarks here, so each binds it to its own text before reading.
  TextChannel& in = InputChannel(text);
  for (auto _ : state) benchmark::DoNotOptimize(GetReal(in));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GetRealTokens);

void GetIntegerTokens(benchmark::State& state) {
  // Four tokens that come round in turn, one of them written with $, so the time per item is an
  // average over these forms.
  RepeatingInput text("  12 -3456\r\n$7FFF 60\r\n");
  TextChannel& in = InputChannel(text);
  for (auto _ : state) benchmark::DoNotOptimize(GetInteger(in));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GetIntegerTokens);

void NumberTokens(benchmark::State& state) {
  RepeatingInput text(Line(ImportNumberTexts(256)));
  TextChannel& in = InputChannel(text);
  char token[64];
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadNumberToken(in, token, sizeof token));
    benchmark::DoNotOptimize(token);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(NumberTokens);

// A whole line up to its end, as the imports read theirs.
void TextLines(benchmark::State& state) {
  // The 25 characters before the line end fit into the 100-byte buffer, so no line is longer than
  // what one read can hold.
  RepeatingInput text("   -123.456789 987.654321\r\n");
  TextChannel& in = InputChannel(text);
  char line[100];
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetTextInto(in, line, sizeof line));
    // Moves on to the next line, so that each iteration starts at the beginning of a line.
    SkipLine(in);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TextLines);

}  // namespace
