/*
 * Plays the game's effects and scene music from the sound bank and decides when all sound rests.
 * The constructor registers one clip for each effect and loop, restores the stored mute switches,
 * then subscribes to scene loads, button taps, visibility and advertisement events. From there
 * scene loads change the music, taps play a cue, and the visibility and advertisement handlers
 * pause or resume the audio. The destructor undoes the subscriptions and stops the voices.
 */
#include "game/services/SoundService.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/platform/AppVisibility.hpp"
#include "engine/services/AdNetwork.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/UISystem.hpp"

namespace game {
namespace {

using engine::audio::AudioSystem;
using engine::audio::Bus;
using engine::audio::ClipId;
using engine::audio::kNoClip;
using engine::services::AdKind;

AudioSystem& AudioOf(engine::Engine& engine) {
  AudioSystem* audio = engine.Get<AudioSystem>();
  // Adds an audio system when the engine has none, so the service can hold a reference and needs
  // no null checks.
  if (!audio) audio = &engine.Add<AudioSystem>(nullptr);
  return *audio;
}

bool StoredSwitch(const engine::Engine& engine, const char* key) {
  const auto* store = engine.Get<engine::PreferenceStore>();
  // A missing store counts as not muted.
  return store && store->GetString(key) == "1";
}

}  // namespace

SoundService::SoundService(engine::Engine& engine, const SoundBank& bank)
    : engine_(engine), audio_(AudioOf(engine)), bank_(bank), jitter_(bank.seed) {
  // Cues the bank does not describe keep kNoClip, which Play treats as silence.
  cueClips_.fill(kNoClip);
  // Each clip is synthesised when it first sounds (never without an audio device), from the same
  // recipe and seed as it always was.
  const int rate = bank_.sampleRate;
  for (const auto& [cue, effect] : bank_.effects) {
    // Each cue gets its own seed: with bank seed 1, MineOil (value 1) gets 1001.
    const std::uint64_t seed = bank_.seed * 1000u + static_cast<std::uint64_t>(cue);
    cueClips_[static_cast<size_t>(cue)] =
        audio_.AddClip([recipe = effect.recipe, seed, rate] { return engine::audio::Synthesize(recipe, seed, rate); },
                       effect.maxVoices);
  }
  // Loops start at an offset of 500, clear of the cue values, which end at 17. With bank seed 1
  // the first loop gets 1500 and the second 1501. The map is walked in name order, so a new name
  // shifts the seeds of the loops after it.
  std::uint64_t loopSeed = bank_.seed * 1000u + 500u;
  for (const auto& [name, recipe] : bank_.music) {
    // The increment in the capture runs now, at registration, so a loop's seed does not depend on
    // which loop is synthesised first.
    musicClips_[name] = audio_.AddClip(
        [recipe = recipe, seed = loopSeed++, rate] { return engine::audio::SynthesizeMusic(recipe, seed, rate); }, 1);
  }

  effectsMuted_ = StoredSwitch(engine, kEffectsMutedKey);
  musicMuted_ = StoredSwitch(engine, kMusicMutedKey);
  audio_.SetMuted(Bus::Effects, effectsMuted_);
  audio_.SetMuted(Bus::Music, musicMuted_);

  sceneToken_ = engine.onSceneLoaded.Add([this](const std::string& scene) { PlaySceneMusic(scene); });
  tapToken_ =
      engine::ui::UISystem::For(engine).onButtonTapped.Add([this](engine::ui::Button&) { Play(SoundCue::ButtonTap); });
  if (auto* visibility = engine.Get<engine::AppVisibility>()) {
    visibilityToken_ = visibility->onVisibilityChanged.Add([this](bool shown) { SetGameShown(shown); });
    // The event tells only of changes, so the state at the start is read directly.
    hidden_ = !visibility->shown();
  }
  if (auto* ads = engine.Get<engine::services::AdNetwork>()) {
    size_t i = 0;
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
      // Three tokens per kind: 0 to 2 for interstitials, 3 to 5 for rewarded. The destructor walks
      // the same order, and a change here must be made there too, or tokens would be removed from
      // the wrong events.
      auto& events = ads->Events(kind);
      adTokens_[i++] = events.onDisplayed.Add([this](const std::string&) { SetAdvertisementShowing(true); });
      adTokens_[i++] = events.onHidden.Add([this](const std::string&) { SetAdvertisementShowing(false); });
      adTokens_[i++] = events.onDisplayFailed.Add([this](const std::string&) { SetAdvertisementShowing(false); });
    }
  }
  ApplySilence();
}

SoundService::~SoundService() {
  // Modules the engine already let go of are not asked.
  engine_.onSceneLoaded.Remove(sceneToken_);
  if (auto* ui = engine_.Get<engine::ui::UISystem>()) ui->onButtonTapped.Remove(tapToken_);
  if (auto* visibility = engine_.Get<engine::AppVisibility>()) visibility->onVisibilityChanged.Remove(visibilityToken_);
  if (auto* ads = engine_.Get<engine::services::AdNetwork>()) {
    size_t i = 0;
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
      auto& events = ads->Events(kind);
      events.onDisplayed.Remove(adTokens_[i++]);
      events.onHidden.Remove(adTokens_[i++]);
      events.onDisplayFailed.Remove(adTokens_[i++]);
    }
  }
  if (auto* audio = engine_.Get<AudioSystem>()) audio->StopAll();
}

engine::audio::VoiceId SoundService::Play(SoundCue cue, const std::optional<engine::Vector3>& position) {
  const ClipId clip = ClipOf(cue);
  if (clip == kNoClip) return {};
  // Cannot throw: a cue has a clip only if the bank has an entry for it.
  const SoundEffectConfig& effect = bank_.effects.at(cue);
  engine::audio::PlayOptions options;
  options.volume = effect.volume;
  options.position = position;
  if (effect.pitchJitter > 0.0f) {
    // Twelve semitones double the pitch, so a draw of +2 gives 2^(2/12), about 1.12, and -12 gives
    // 0.5.
    options.pitch = std::exp2(jitter_.Range(-effect.pitchJitter, effect.pitchJitter) / 12.0f);
  }
  return audio_.Play(clip, options);
}

void SoundService::SetEffectsMuted(bool muted) {
  effectsMuted_ = muted;
  audio_.SetMuted(Bus::Effects, muted);
  Persist(kEffectsMutedKey, muted);
}

void SoundService::SetMusicMuted(bool muted) {
  musicMuted_ = muted;
  audio_.SetMuted(Bus::Music, muted);
  Persist(kMusicMutedKey, muted);
}

void SoundService::Persist(const char* key, bool muted) {
  if (auto* store = engine_.Get<engine::PreferenceStore>()) {
    store->SetString(key, muted ? "1" : "0");
    store->Save();
  }
  // Listeners are told even when there is no store to keep the switch.
  onMuteChanged.Invoke();
}

void SoundService::SetGameShown(bool shown) {
  hidden_ = !shown;
  ApplySilence();
}

void SoundService::SetAdvertisementShowing(bool showing) {
  advertisement_ = showing;
  ApplySilence();
}

// Each change of hidden_ or advertisement_ after construction comes through here, so the pause
// state is worked out afresh from both and not toggled.
void SoundService::ApplySilence() { audio_.SetPaused(silenced()); }

ClipId SoundService::MusicClip(const std::string& loop) const {
  const auto found = musicClips_.find(loop);
  return found != musicClips_.end() ? found->second : kNoClip;
}

void SoundService::PlaySceneMusic(const std::string& sceneName) {
  const ClipId clip = MusicClip(bank_.MusicForScene(sceneName));
  // An empty or unknown loop name fades out the music of the previous scene.
  if (clip == kNoClip) {
    audio_.StopMusic(bank_.musicFade);
  } else {
    audio_.PlayMusic(clip, bank_.musicFade, bank_.musicVolume);
  }
}

engine::audio::VoiceId PlaySound(engine::Engine& engine, SoundCue cue, const std::optional<engine::Vector3>& position) {
  auto* sound = engine.Get<SoundService>();
  // Callers need not check for the service: without one they get an empty voice id.
  return sound ? sound->Play(cue, position) : engine::audio::VoiceId{};
}

engine::audio::VoiceId PlaySound(engine::Engine& engine, std::string_view cueName,
                                 const std::optional<engine::Vector3>& position) {
  const auto cue = SoundCueFromName(cueName);
  // An unknown cue name is silently ignored.
  return cue ? PlaySound(engine, *cue, position) : engine::audio::VoiceId{};
}

}  // namespace game
