#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/support/AllocationCounter.hpp"

#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
std::atomic<long long> gAllocations{0};

// Allocation sites: a fixed table of call stacks (no allocation of its own while recording).
constexpr int kDepth = 14;
constexpr int kSites = 4096;
struct Site {
  void* stack[kDepth];
  int depth;
  long long count;
};
Site gSites[kSites];
int gSiteCount = 0;
bool gRecording = false;
thread_local bool tInside = false;

void PrintSites() {
  if (gSiteCount == 0) return;
  Site* order[kSites];
  for (int i = 0; i < gSiteCount; ++i) order[i] = &gSites[i];
  std::sort(order, order + gSiteCount, [](const Site* a, const Site* b) { return a->count > b->count; });
  std::fprintf(stderr, "== allocation sites of the counted frames (%d stacks)\n", gSiteCount);
  for (int i = 0; i < gSiteCount && i < 40; ++i) {
    std::fprintf(stderr, "-- %lld allocations\n", order[i]->count);
    for (int d = 2; d < order[i]->depth; ++d) {
      Dl_info info{};
      if (dladdr(order[i]->stack[d], &info) && info.dli_fname) {
        std::fprintf(stderr, "   %s 0x%lx\n", info.dli_fname,
                     static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(order[i]->stack[d]) -
                                                reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1));
      }
    }
  }
}

// Not inlined: the printout leaves out its own two frames, this one and operator new.
[[gnu::noinline]] void Record() {
  if (tInside) return;
  tInside = true;
  void* stack[kDepth];
  const int depth = backtrace(stack, kDepth);
  int i = 0;
  for (; i < gSiteCount; ++i) {
    if (gSites[i].depth == depth && std::memcmp(gSites[i].stack, stack, sizeof(void*) * depth) == 0) break;
  }
  if (i == gSiteCount && gSiteCount < kSites) {
    std::memcpy(gSites[i].stack, stack, sizeof(void*) * depth);
    gSites[i].depth = depth;
    gSites[i].count = 0;
    ++gSiteCount;
  }
  if (i < kSites) ++gSites[i].count;
  tInside = false;
}
}  // namespace

namespace bench_support {
long long AllocationCount() { return gAllocations.load(std::memory_order_relaxed); }

void RecordAllocationSites(bool on) {
  static const bool wanted = [] {
    const char* value = std::getenv("MB_BENCH_ALLOCATION_SITES");
    if (!value || !*value || *value == '0') return false;
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder now, not inside a recorded allocation
    std::atexit(PrintSites);
    return true;
  }();
  gRecording = wanted && on;
}
}  // namespace bench_support

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (gRecording) Record();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
