// Parsing one large JSON object: the time must grow in step with the number of keys (a record
// that a hostile or damaged file fills with unknown keys must not take quadratic time to open).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/storage/Json.hpp"

namespace {

// An object of `keys` distinct keys with one-digit values: 100k keys make about 1 MB.
std::string ObjectText(int keys) {
  std::string text = "{";
  for (int i = 0; i < keys; ++i) {
    if (i) text += ',';
    text += "\"k" + std::to_string(i) + "\":" + std::to_string(i % 10);
  }
  text += '}';
  return text;
}

void BM_ParseObjectOfManyKeys(benchmark::State& state) {
  const std::string text = ObjectText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto parsed = engine::json::Parse(text);
    benchmark::DoNotOptimize(parsed);
  }
  state.SetComplexityN(state.range(0));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseObjectOfManyKeys)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
