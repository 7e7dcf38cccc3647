// Solving one long expression through the calculator, as a pasted or piped
// text arrives: the time, and the most memory held at once per byte of the
// text (counter "peak_bytes_per_input_byte"). This program replaces the
// global operator new to count the bytes held.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "bench_calculator.h"
#include "counting_allocator.h"

namespace korvex {
namespace {

// "1+1+...+1" of about `megabytes` MB: a token for every byte, the most a
// text can have.
void BM_SolveLongSum(benchmark::State& state) {
  BenchCalculator bench;
  if (!bench.Started(state)) return;
  const std::size_t size = static_cast<std::size_t>(state.range(0)) << 20;
  std::string text;
  text.reserve(size + 1);
  while (text.size() + 2 <= size) text += "1+";
  text += '1';
  double per_byte = 0;
  for (auto _ : state) {
    const std::size_t before = testing::HeldBytes();
    testing::ResetPeak();
    const SolveOutcome outcome = bench.calculator().Solve(text);
    if (!outcome.evaluated) state.SkipWithError("the sum did not solve");
    per_byte =
        static_cast<double>(testing::PeakBytes() - before) / static_cast<double>(text.size());
  }
  state.counters["peak_bytes_per_input_byte"] = per_byte;
}
BENCHMARK(BM_SolveLongSum)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace korvex
