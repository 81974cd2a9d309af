#pragma once
// A game world with its real sound: the shipped sound bank in a mixer that renders into memory,
// input, window visibility, a local ad network and an in-memory preference store.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/AppVisibility.hpp"
#include "engine/services/LocalAdNetwork.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/services/SoundService.hpp"
#include "tests/support/LoopbackAudio.hpp"
#include "tests/support/TestSupport.hpp"

namespace testing_support {

inline game::SoundBank ShippedSoundBank() {
  game::SoundBank bank;
  std::string error;
  EXPECT_TRUE(game::LoadSoundBankFile(std::string("assets/") + game::kSoundBankFile, bank, error)) << error;
  return bank;
}

class SoundWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    input = &engine.Add<engine::Input>();
    engine.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
    store = static_cast<engine::MemoryPreferenceStore*>(engine.Get<engine::PreferenceStore>());
    visibility = &engine.Add<engine::AppVisibility>();
    ads = static_cast<engine::services::LocalAdNetwork*>(
        &engine.Set<engine::services::AdNetwork>(std::make_unique<engine::services::LocalAdNetwork>()));
    auto device = loopback.Open();
    if (!device) GTEST_SKIP() << "no OpenAL loopback device here";
    engine.Add<engine::audio::AudioSystem>(std::move(device));
    StartSound();
  }
  // (Re)creates the sound service, as a new start of the game would.
  void StartSound() {
    engine.Remove<game::SoundService>();
    sound = &engine.Set<game::SoundService>(std::make_unique<game::SoundService>(engine, ShippedSoundBank()));
  }

  // Steps frames and returns the loudness of what they sounded like.
  float Listen(int frames = 1) {
    std::vector<float> all;
    for (int i = 0; i < frames; ++i) {
      engine.Frame(kFrame);
      const auto part = loopback.Render(kFrame);
      all.insert(all.end(), part.begin(), part.end());
    }
    return LoopbackAudio::Rms(all);
  }

  engine::Engine engine;
  LoopbackAudio loopback;
  engine::Input* input = nullptr;
  engine::MemoryPreferenceStore* store = nullptr;
  engine::AppVisibility* visibility = nullptr;
  engine::services::LocalAdNetwork* ads = nullptr;
  game::SoundService* sound = nullptr;
};

}  // namespace testing_support
