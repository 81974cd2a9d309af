// What the game's start pays for its sound: synthesising every effect and both music loops of the
// shipped sound bank into a (silent) mixer.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "game/services/SoundService.hpp"

namespace {

void BM_SynthesizeShippedBank(benchmark::State& state) {
  game::SoundBank bank;
  std::string error;
  if (!game::LoadSoundBankFile(MB_SOUND_BANK, bank, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    engine::Engine world;
    world.Add<engine::audio::AudioSystem>(nullptr);
    game::SoundService sound(world, bank);
    benchmark::DoNotOptimize(sound.ClipOf(game::SoundCue::CoinLand));
  }
}
BENCHMARK(BM_SynthesizeShippedBank)->Unit(benchmark::kMillisecond);

}  // namespace
