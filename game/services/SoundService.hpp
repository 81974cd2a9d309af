#pragma once
// The game's sounds: the bank in the engine's mixer (each clip synthesised when it first sounds), one call per moment
// that sounds, the scene's music loop (cross-faded when a scene opens), the player's mute
// switches for effects and music (kept in the preference store), and silence while the game is
// hidden or an advertisement shows. Every button tap clicks.
//
// Game code plays a moment with PlaySound(engine(), SoundCue::CoinLand, position); without a
// sound service that does nothing.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Random.hpp"
#include "game/services/SoundBank.hpp"

namespace game {

class SoundService {
 public:
  static constexpr const char* kEffectsMutedKey = "soundEffectsMuted";
  static constexpr const char* kMusicMutedKey = "soundMusicMuted";

  // Synthesises the bank into the engine's AudioSystem (which must be there) and reads the mute
  // switches from the engine's preference store.
  SoundService(engine::Engine& engine, const SoundBank& bank);
  ~SoundService();
  SoundService(const SoundService&) = delete;
  SoundService& operator=(const SoundService&) = delete;

  // Plays the moment's effect: heard from the position when given (in the lab the listener is the
  // camera), else from straight ahead. The voice can be stopped early (a flight that lands sooner).
  engine::audio::VoiceId Play(SoundCue cue, const std::optional<engine::Vector3>& position = std::nullopt);
  void Stop(engine::audio::VoiceId voice, float fadeOut = 0.1f) { audio_.Stop(voice, fadeOut); }

  bool effectsMuted() const { return effectsMuted_; }
  bool musicMuted() const { return musicMuted_; }
  void SetEffectsMuted(bool muted);
  void SetMusicMuted(bool muted);
  // Raised after either switch changed.
  engine::Event<> onMuteChanged;

  // Silent while hidden or while an advertisement shows; both must end for the sound to resume.
  void SetGameShown(bool shown);
  void SetAdvertisementShowing(bool showing);
  bool silenced() const { return hidden_ || advertisement_; }

  // Cross-fades to the loop the scene plays (the same loop goes on undisturbed).
  void PlaySceneMusic(const std::string& sceneName);
  engine::audio::ClipId ClipOf(SoundCue cue) const { return cueClips_[static_cast<size_t>(cue)]; }
  engine::audio::ClipId MusicClip(const std::string& loop) const;

  engine::audio::AudioSystem& audio() { return audio_; }

 private:
  void Persist(const char* key, bool muted);
  void ApplySilence();

  engine::Engine& engine_;
  engine::audio::AudioSystem& audio_;
  SoundBank bank_;
  std::array<engine::audio::ClipId, kSoundCueCount> cueClips_{};
  std::map<std::string, engine::audio::ClipId> musicClips_;
  engine::Random jitter_;  // its own generator: sounds never change the game's random sequence
  bool effectsMuted_ = false;
  bool musicMuted_ = false;
  bool hidden_ = false;
  bool advertisement_ = false;
  engine::EventToken sceneToken_ = 0;
  engine::EventToken tapToken_ = 0;
  engine::EventToken visibilityToken_ = 0;
  std::array<engine::EventToken, 6> adTokens_{};
};

// The one call at a moment that sounds; nothing when the engine has no sound service.
engine::audio::VoiceId PlaySound(engine::Engine& engine, SoundCue cue,
                                 const std::optional<engine::Vector3>& position = std::nullopt);
// The same by the cue's name ("CoinLand"), for moments named in data (animation events); an
// unknown name plays nothing.
engine::audio::VoiceId PlaySound(engine::Engine& engine, std::string_view cueName,
                                 const std::optional<engine::Vector3>& position = std::nullopt);

}  // namespace game
