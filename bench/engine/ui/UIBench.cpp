// Cost of laying out the game's rich-text labels and of building a frame's draw list and tap test;
// the draw list of a steady screen allocates nothing (allocations_per_frame).
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UISystem.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr const char* kEarnings =
    "<size=125%><sprite index=0><space=-0.3em><size=100%>1200<space=0.2em><size=65%>for<space=0.87em>"
    "<size=115%><sprite index=12><size=100%><space=-0.5em>37";

void BM_LayoutEarningsLine(benchmark::State& state) {
  const auto font = TrueTypeFont::Load(kDefaultFontPath);
  const FixedFontMetrics fallback;
  const FontMetrics& metrics = font ? static_cast<const FontMetrics&>(*font) : fallback;
  for (auto _ : state) {
    TextLayout layout = LayoutRichText(kEarnings, 80.0f, Color(1.0f), metrics);
    benchmark::DoNotOptimize(layout.glyphs.data());
  }
}
BENCHMARK(BM_LayoutEarningsLine);

// The same line laid out again into the lists of the last layout: no allocation.
void BM_LayoutEarningsLineReusingItsLists(benchmark::State& state) {
  const auto font = TrueTypeFont::Load(kDefaultFontPath);
  const FixedFontMetrics fallback;
  const FontMetrics& metrics = font ? static_cast<const FontMetrics&>(*font) : fallback;
  TextLayout layout;
  LayoutRichText(kEarnings, 80.0f, Color(1.0f), metrics, layout);
  const long long before = bench_support::AllocationCount();
  for (auto _ : state) {
    LayoutRichText(kEarnings, 80.0f, Color(1.0f), metrics, layout);
    benchmark::DoNotOptimize(layout.glyphs.data());
  }
  bench_support::ReportAllocationsPerIteration(state, before);
}
BENCHMARK(BM_LayoutEarningsLineReusingItsLists);

// A screen of rows on a canvas: a panel, an icon (when asked) and a label per row.
void AddRows(Engine& engine, int rows, bool icons) {
  GameObject* canvas = CreateUIObject(engine, "Canvas", nullptr);
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < rows; ++i) {
    GameObject* row = CreateUIObject(engine, "Row", canvas);
    row->GetComponent<RectTransform>()->SetSize(900, 80);
    row->GetComponent<RectTransform>()->anchoredPosition = {0, static_cast<float>(i * 90 - 900)};
    row->AddComponent<Image>();
    if (icons) CreateUIObject(engine, "Icon", row)->AddComponent<Image>()->sprite.index = 3;
    GameObject* text = CreateUIObject(engine, "Text", row);
    text->AddComponent<Label>()->SetText("<color=#ABABAB>Level  <color=#414141>" + std::to_string(i));
  }
}

void BM_DrawListAndHitTest(benchmark::State& state) {
  Engine engine;
  engine.Add<Input>();
  const int rows = static_cast<int>(state.range(0));
  AddRows(engine, rows, true);
  UISystem& system = UISystem::For(engine);
  std::vector<UIDrawItem> items;
  system.BuildDrawList(items);
  for (auto _ : state) {
    system.BuildDrawList(items);
    benchmark::DoNotOptimize(items.data());
    benchmark::DoNotOptimize(system.HitTest({540, 960}));
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_DrawListAndHitTest)->Arg(10)->Arg(40);

// A frame's draw list alone, as the renderer builds it: labels keep their layout, the list its memory.
void BM_DrawListOfASteadyScreen(benchmark::State& state) {
  Engine engine;
  const int rows = static_cast<int>(state.range(0));
  AddRows(engine, rows, false);
  UISystem& system = UISystem::For(engine);
  std::vector<UIDrawItem> items;
  system.BuildDrawList(items);
  const long long before = bench_support::AllocationCount();
  for (auto _ : state) {
    system.BuildDrawList(items);
    benchmark::DoNotOptimize(items.data());
  }
  bench_support::ReportAllocationsPerIteration(state, before);
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_DrawListOfASteadyScreen)->Arg(10)->Arg(40);

}  // namespace
