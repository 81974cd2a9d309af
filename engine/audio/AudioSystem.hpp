#pragma once
// The game's mixer: a fixed set of voices over OpenAL sources, each with its volume, pitch and
// stereo pan or world position; one-shot effects and one looping music track that cross-fades to
// the next; a cap on how many voices one clip may hold at once (a new one takes over the oldest,
// so fifty coins are no louder than a few); mute per bus; and a pause of everything while the
// game is hidden. The listener follows the engine's main camera.
//
// Without a device every call is accepted and nothing sounds. Once clips are added, a frame
// allocates nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/SoundClip.hpp"
#include "engine/core/Engine.hpp"

namespace engine::audio {

using ClipId = int;
inline constexpr ClipId kNoClip = -1;

enum class Bus { Effects, Music };

struct VoiceId {
  int index = -1;
  std::uint32_t generation = 0;
  bool valid() const { return index >= 0; }
};

struct PlayOptions {
  float volume = 1.0f;
  float pitch = 1.0f;
  float pan = 0.0f;                 // -1 left .. 1 right; ignored with a position
  std::optional<Vector3> position;  // a world point: heard from the listener's place
  bool loop = false;
  Bus bus = Bus::Effects;
  float fadeIn = 0.0f;  // seconds from silence to the volume
};

// How positional voices fade with distance (world units).
struct DistanceSettings {
  float referenceDistance = 12.0f;  // full volume up to here
  float maxDistance = 80.0f;        // no quieter beyond here
  float rolloff = 1.0f;
};

class AudioSystem : public EngineModule {
 public:
  static constexpr int kVoices = 32;

  // A null device runs silent.
  explicit AudioSystem(std::unique_ptr<AudioDevice> device, DistanceSettings distance = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  bool hasDevice() const { return device_ != nullptr; }
  AudioDevice* device() const { return device_.get(); }

  // Uploads a clip; at most maxVoices voices play it at once.
  ClipId AddClip(const SoundClip& clip, int maxVoices = 4);
  // A clip made only when it is first played: without a device it is never made.
  using ClipMaker = std::function<SoundClip()>;
  ClipId AddClip(ClipMaker make, int maxVoices = 4);
  // Clips made so far (the ones added ready-made count too).
  int MadeClipCount() const;
  int ClipCount() const { return static_cast<int>(clips_.size()); }

  // Starts the clip; an invalid id when nothing can sound (no device, the bus muted, paused, an
  // unknown clip). An effect starts at most once a frame: playing it again in the same frame gives
  // the voice already started (copies in step would only add up to one louder sound).
  VoiceId Play(ClipId clip, const PlayOptions& options = {});
  // Stops the voice, at once or fading out over the seconds.
  void Stop(VoiceId voice, float fadeOut = 0.0f);
  void StopAll();
  void SetVolume(VoiceId voice, float volume);
  void SetPitch(VoiceId voice, float pitch);
  void SetPan(VoiceId voice, float pan);
  void SetPosition(VoiceId voice, const Vector3& position);
  bool IsPlaying(VoiceId voice) const;
  // Voices playing the clip, or all voices playing.
  int PlayingCount(ClipId clip) const;
  int PlayingCount() const;

  // The one music track: a looping voice on the music bus. Starting another fades the old one out
  // and the new one in over the seconds; the same clip again goes on as it is.
  void PlayMusic(ClipId clip, float fade = 1.0f, float volume = 1.0f);
  void StopMusic(float fade = 1.0f);
  ClipId music() const { return musicClip_; }

  // A muted bus sounds nothing; its music keeps its place and is heard again when unmuted.
  void SetMuted(Bus bus, bool muted);
  bool IsMuted(Bus bus) const { return muted_[static_cast<int>(bus)]; }

  // Paused: every voice holds where it is and new ones do not start; unpausing resumes them.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  // The listener in world space; the main camera sets it every frame, when there is one.
  void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up);

  // Fades and finished voices, by seconds of real time.
  void Advance(float seconds);

  bool RunsAt(FrameStage stage) const override { return stage == FrameStage::Render; }
  void OnStage(FrameStage stage, Engine& engine) override;

 private:
  struct Clip {
    unsigned buffer = 0;
    ClipMaker make;  // until it is made
    int maxVoices = 4;
    std::uint64_t lastStartFrame = 0;
    VoiceId lastVoice;
  };
  struct Voice {
    unsigned source = 0;
    ClipId clip = kNoClip;
    std::uint32_t generation = 0;
    std::uint64_t startedAt = 0;  // order of starting: the oldest is taken over first
    Bus bus = Bus::Effects;
    float volume = 1.0f;
    float fade = 1.0f;  // 0..1 multiplied into the volume
    float fadeTarget = 1.0f;
    float fadeSpeed = 0.0f;  // per second
    bool stopWhenSilent = false;
  };

  void Upload(Clip& entry, const SoundClip& clip) const;
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  int TakeVoice(ClipId clip);
  void Release(Voice& voice);
  void ApplyGain(const Voice& voice) const;
  void FadeTo(Voice& voice, float target, float seconds, bool stopAfter);
  bool IsActive(const Voice& voice) const { return voice.clip != kNoClip; }

  std::unique_ptr<AudioDevice> device_;
  DistanceSettings distance_;
  std::vector<Clip> clips_;
  std::array<Voice, kVoices> voices_{};
  std::uint64_t startCounter_ = 0;
  std::uint64_t frame_ = 1;  // counts Advance calls
  VoiceId musicVoice_;
  ClipId musicClip_ = kNoClip;
  bool muted_[2] = {false, false};
  bool paused_ = false;
};

}  // namespace engine::audio
