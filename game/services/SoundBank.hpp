#pragma once
// The designers' sounds: for every cue a synthesiser recipe with how it plays, the music loops,
// and which loop each scene plays. Loaded from assets/audio/SoundBank.json.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/storage/Json.hpp"
#include "game/services/SoundCue.hpp"

namespace game {

inline const char* const kSoundBankFile = "audio/SoundBank.json";

struct SoundEffectConfig {
  engine::audio::SoundRecipe recipe;
  float volume = 1.0f;
  float pitchJitter = 0.0f;  // each play is pitched up or down by up to this many semitones
  int maxVoices = 4;         // voices of this effect at once
};

struct SoundBank {
  int sampleRate = 44100;
  std::uint64_t seed = 1;
  float musicVolume = 0.6f;
  float musicFade = 1.0f;                    // seconds of the cross-fade when a scene opens with another loop
  engine::audio::DistanceSettings distance;  // how effects played at a world point fade away
  std::map<SoundCue, SoundEffectConfig> effects;
  std::map<std::string, engine::audio::MusicRecipe> music;
  std::map<std::string, std::string> sceneMusic;  // scene name -> loop ("" for none)
  std::string defaultMusic;                       // the loop of every other scene

  // The loop a scene plays; empty for none.
  std::string MusicForScene(const std::string& sceneName) const;
};

// Reads the bank; false and an error naming the field for an unknown cue or waveform. Fields a
// recipe leaves out keep the synthesiser's defaults.
bool ReadSoundBank(const engine::json::Json& root, SoundBank& out, std::string& error);
bool LoadSoundBankFile(const std::string& path, SoundBank& out, std::string& error);

}  // namespace game
