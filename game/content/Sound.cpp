/*
 * Loads the sound bank, then adds the audio system with the bank's distance settings and the
 * SoundService that plays from it. A bank that fails to load costs the sound, not the start.
 */
#include "game/content/Sound.hpp"

#include <filesystem>
#include <memory>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/services/SoundService.hpp"

namespace game::content {

void AddSound(engine::Engine& engine, const std::string& assetsDirectory, bool withDevice) {
  SoundBank bank;
  std::string error;
  if (!LoadSoundBankFile((std::filesystem::path(assetsDirectory) / kSoundBankFile).string(), bank, error)) {
    engine::Log::Warning("the sound bank can't be used, the game runs silent: " + error);
    // Throws away whatever was read before the failure, so no half-filled bank is used.
    bank = SoundBank();
  }
  engine.Add<engine::audio::AudioSystem>(withDevice ? engine::audio::AudioDevice::OpenDefault() : nullptr,
                                         bank.distance);
  engine.Set<SoundService>(std::make_unique<SoundService>(engine, bank));
}

}  // namespace game::content
