#pragma once
// Counts every operator new of the benchmark process, so a benchmark can show that its frames
// allocate nothing. Link mb_bench_allocations to use it.
//
// MB_BENCH_ALLOCATION_SITES=1 also records where the counted frames allocate (the call stacks of
// the allocations made inside FrameAllocations::Frame) and prints the commonest sites to stderr
// at exit, as module+offset lines that addr2line resolves.
#include <benchmark/benchmark.h>

#include <algorithm>

namespace bench_support {

long long AllocationCount();

// Turns the recording of allocation sites on or off (only with MB_BENCH_ALLOCATION_SITES set).
void RecordAllocationSites(bool on);

// Sets the "allocations_per_frame" counter from the count taken before the timed loop.
// The count is taken first: the counter's name is a heap string, and making it must not count.
inline void ReportAllocationsPerIteration(benchmark::State& state, long long before) {
  const long long allocations = AllocationCount() - before;
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// The allocations of each frame, one by one: their mean and the largest number in any one frame.
class FrameAllocations {
 public:
  // Runs one frame (any callable) and counts what it allocates.
  template <class Step>
  void Frame(Step&& step) {
    RecordAllocationSites(true);
    const long long at = AllocationCount();
    step();
    const long long made = AllocationCount() - at;
    RecordAllocationSites(false);
    total_ += made;
    most_ = std::max(most_, made);
    ++frames_;
  }
  long long most() const { return most_; }
  // "allocations_per_frame" (the mean) and "allocations_max_frame" (the worst frame).
  void Report(benchmark::State& state) const {
    state.counters["allocations_per_frame"] =
        benchmark::Counter(frames_ ? static_cast<double>(total_) / static_cast<double>(frames_) : 0.0);
    state.counters["allocations_max_frame"] = benchmark::Counter(static_cast<double>(most_));
  }

 private:
  long long total_ = 0, most_ = 0, frames_ = 0;
};

}  // namespace bench_support
