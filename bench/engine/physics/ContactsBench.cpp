// Trigger contacts of a busy lab: 200 colliders wandering among 50 trigger volumes, one fixed
// step per iteration, with its heap allocations.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/AllocationCounter.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace {

using namespace engine;

// Handles all three trigger events with a bare increment, so the callbacks add little to the step
// being measured.
struct Counter : Component {
  int count = 0;
  void OnTriggerEnter(Collider&) override { ++count; }
  void OnTriggerStay(Collider&) override { ++count; }
  void OnTriggerExit(Collider&) override { ++count; }
};

void BM_TriggerContacts(benchmark::State& state) {
  const int movers = static_cast<int>(state.range(0));
  const int triggers = static_cast<int>(state.range(1));
  Engine engine(7);
  PhysicsWorld& world = PhysicsWorld::Of(engine);
  Random& random = engine.random();
  const float area = 40.0f;
  for (int i = 0; i < triggers; ++i) {
    GameObject* go = engine.CreateObject("volume");
    go->transform().SetPosition(Vector3(random.Range(-area, area), 0.0f, random.Range(-area, area)));
    auto* c = go->AddComponent<Collider>(i % 2 ? ColliderShape::Box : ColliderShape::Sphere, true);
    c->size = Vector3(3.0f, 2.0f, 3.0f);
    c->radius = 1.5f;
    go->AddComponent<Counter>();
  }
  // These pointers are used in every step, so no mover may be destroyed while the benchmark runs.
  std::vector<Transform*> moving;
  for (int i = 0; i < movers; ++i) {
    GameObject* go = engine.CreateObject("mover");
    go->transform().SetPosition(Vector3(random.Range(-area, area), 0.5f, random.Range(-area, area)));
    // Shapes cycle by index: 200 movers give 67 capsules, 67 spheres and 66 boxes.
    const ColliderShape shape = i % 3 == 0 ? ColliderShape::Capsule : i % 3 == 1 ? ColliderShape::Sphere : ColliderShape::Box;
    go->AddComponent<Collider>(shape)->radius = 0.4f;
    moving.push_back(&go->transform());
  }
  float t = 0.0f;
  // Moves everything first, so the physics step works on the new positions. The index shifts each
  // mover's phase, so they don't travel in formation. Since the offsets are sines, a mover swings
  // about a centre instead of drifting off: roughly 0.1 / 0.02 = 5 units either way on x, and 0.1
  // / 0.014 = 7 on z.
  const auto step = [&] {
    t += 0.02f;
    for (size_t i = 0; i < moving.size(); ++i) {
      const float phase = static_cast<float>(i);
      moving[i]->Translate(Vector3(std::sin(t + phase) * 0.1f, 0.0f, std::cos(t * 0.7f + phase) * 0.1f), Space::World);
    }
    world.Step(0.02f);
    benchmark::DoNotOptimize(world.ContactCount());
  };
  for (int i = 0; i < 300; ++i) step();  // every pair that starts inside found, the contact lists grown
  const long long before = bench_support::AllocationCount();
  for (auto _ : state) step();
  bench_support::ReportAllocationsPerIteration(state, before);
  // Read once after the loop, so it is the count left by the last step, not an average.
  state.counters["contacts"] = static_cast<double>(world.ContactCount());
}

}  // namespace

// The area stays the same while both counts grow fivefold, so possible mover and volume pairs rise
// 25 times, from 10,000 to 250,000.
BENCHMARK(BM_TriggerContacts)->Args({200, 50})->Args({1000, 250})->Unit(benchmark::kMicrosecond);
