// What sound costs a frame: the mixer's frame with all 32 voices playing (effects re-triggered
// against their caps, positions moving, the music looping) plus mixing that frame's 1/60 s of
// output on OpenAL Soft's loopback device; and what synthesising effects and a music loop costs.
// A warm frame allocates nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Transform.hpp"
#include "tests/support/LoopbackAudio.hpp"

namespace {

using namespace engine::audio;

constexpr float kFrame = 1.0f / 60.0f;

SoundRecipe Effect(int i) {
  SoundRecipe r;
  r.waveform = static_cast<Waveform>(i % 5);
  r.frequency = 300.0f + 40.0f * static_cast<float>(i);
  r.frequencyEnd = r.frequency * 1.5f;
  r.noise = 0.1f;
  r.hold = 0.2f;
  r.release = 0.2f;
  r.lowPass = 4000.0f;
  return r;
}

MusicRecipe Loop() {
  MusicRecipe m;
  m.tempo = 100.0f;
  MusicTrack lead;
  lead.instrument.waveform = Waveform::Triangle;
  lead.notes = "C4 . E4 . G4 - E4 . A4 . C5 . E5 - C5 . F4 . A4 . C5 . A4 . G4 . B4 . D5 - B4 .";
  MusicTrack bass;
  bass.instrument.waveform = Waveform::Sine;
  bass.notes = "C2 - - - - - - - A1 - - - - - - - F1 - - - - - - - G1 - - - - - - -";
  m.tracks = {lead, bass};
  return m;
}

// Arg 1: the frame with mixing its output; 0: only the game thread's part (on a real device the
// mixing runs on the device's own thread).
void BM_MixFrame32Voices(benchmark::State& state) {
  const bool mix = state.range(0) != 0;
  testing_support::LoopbackAudio loopback;
  auto device = loopback.Open();
  if (!device) {
    state.SkipWithError("no OpenAL loopback device");
    return;
  }
  engine::Engine world;
  auto& audio = world.Add<AudioSystem>(std::move(device));
  auto* camera = world.CreateObject("Camera");
  camera->AddComponent<engine::Camera>()->MakeMain();
  std::vector<ClipId> clips;
  for (int i = 0; i < 16; ++i) clips.push_back(audio.AddClip(Synthesize(Effect(i), 1, loopback.kRate), 2));
  const ClipId music = audio.AddClip(SynthesizeMusic(Loop(), 1, loopback.kRate), 1);
  audio.PlayMusic(music, 0.5f);
  std::vector<float> output(static_cast<size_t>(kFrame * loopback.kRate) * 2);
  int frame = 0;
  const auto oneFrame = [&] {
    // Every frame a few effects start, taking over the oldest voice of their clip or the pool's.
    for (int k = 0; k < 4; ++k) {
      PlayOptions options;
      options.position = engine::Vector3(static_cast<float>((frame * 7 + k) % 20 - 10), 0.0f, 6.0f);
      options.pitch = 0.9f + 0.05f * static_cast<float>(k);
      audio.Play(clips[static_cast<size_t>((frame * 4 + k) % clips.size())], options);
    }
    camera->transform().SetPosition(engine::Vector3(static_cast<float>(frame % 30) * 0.1f, 10.0f, -8.0f));
    world.Frame(kFrame);
    if (mix) loopback.RenderInto(output);
    ++frame;
  };
  for (int i = 0; i < 60; ++i) oneFrame();  // warm: every voice in use
  state.counters["voices"] = static_cast<double>(audio.PlayingCount());
  const long long before = bench_support::AllocationCount();
  for (auto _ : state) oneFrame();
  bench_support::ReportAllocationsPerIteration(state, before);
  benchmark::DoNotOptimize(output.data());
}
BENCHMARK(BM_MixFrame32Voices)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_SynthesizeEffect(benchmark::State& state) {
  const SoundRecipe recipe = Effect(3);
  for (auto _ : state) benchmark::DoNotOptimize(Synthesize(recipe, 1, 44100).samples.data());
  state.counters["seconds_of_sound"] = recipe.Duration();
}
BENCHMARK(BM_SynthesizeEffect)->Unit(benchmark::kMicrosecond);

void BM_SynthesizeMusicLoop(benchmark::State& state) {
  const MusicRecipe recipe = Loop();
  for (auto _ : state) benchmark::DoNotOptimize(SynthesizeMusic(recipe, 1, 44100).samples.data());
}
BENCHMARK(BM_SynthesizeMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace
