#pragma once
// Counts every operator new of the benchmark process, so a benchmark can show that its steady
// state allocates nothing. Link mb_bench_allocations to use it.
#include <benchmark/benchmark.h>

namespace bench_support {

long long AllocationCount();

// Sets the "allocations_per_frame" counter from the count taken before the timed loop.
// The count is taken first: the counter's name is a heap string, and making it must not count.
inline void ReportAllocationsPerIteration(benchmark::State& state, long long before) {
  const long long allocations = AllocationCount() - before;
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

}  // namespace bench_support
