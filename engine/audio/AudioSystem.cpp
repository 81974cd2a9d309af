/*
 * Plays clips on a fixed pool of OpenAL sources. Play picks a voice through TakeVoice, sets up its
 * source and returns an id of slot and generation; later calls resolve the id through Find, so an
 * id whose voice was released has no effect. Fades are numbers kept in the voice: Advance, run
 * from OnStage, moves them, writes the gain and releases voices that ended or faded out. Without a
 * device no voice becomes active, which keeps the calls away from OpenAL.
 */
#include "engine/audio/AudioSystem.hpp"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"

namespace engine::audio {
namespace {

// The engine's world is left-handed (z forward), OpenAL's right-handed: mirror z.
void ToAl(const Vector3& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

ALint SourceState(unsigned source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device, DistanceSettings distance)
    : device_(std::move(device)), distance_(distance) {
  clips_.reserve(64);
  if (!device_) return;
  device_->MakeCurrent();
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  for (Voice& voice : voices_) {
    alGenSources(1, &voice.source);
    if (alGetError() != AL_NO_ERROR) {
      Log::Warning("the audio device gave too few voices: the game runs silent");
      // Dropping the device destroys its context, so from here on the system takes the silent
      // path, and the destructor returns before it touches the sources already made.
      device_.reset();
      return;
    }
  }
  SetListener(Vector3(0.0f), math::Forward(), math::Up());
}

AudioSystem::~AudioSystem() {
  if (!device_) return;
  device_->MakeCurrent();
  // Sources let go of their buffers first, since OpenAL refuses to delete a buffer still attached.
  // The context is still alive here because device_ is destroyed after this body.
  for (Voice& voice : voices_) {
    if (voice.source == 0) continue;
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    alDeleteSources(1, &voice.source);
  }
  for (Clip& clip : clips_) {
    if (clip.buffer != 0) alDeleteBuffers(1, &clip.buffer);
  }
}

ClipId AudioSystem::AddClip(const SoundClip& clip, int maxVoices) {
  Clip entry;
  // With a cap of 0, TakeVoice would see 0 >= 0 as full, find no older voice to take over and
  // never play the clip.
  entry.maxVoices = std::max(1, maxVoices);
  Upload(entry, clip);
  clips_.push_back(std::move(entry));
  return static_cast<ClipId>(clips_.size() - 1);
}

ClipId AudioSystem::AddClip(ClipMaker make, int maxVoices) {
  Clip entry;
  entry.maxVoices = std::max(1, maxVoices);
  entry.make = std::move(make);
  clips_.push_back(std::move(entry));
  return static_cast<ClipId>(clips_.size() - 1);
}

int AudioSystem::MadeClipCount() const {
  return static_cast<int>(std::count_if(clips_.begin(), clips_.end(), [](const Clip& c) { return !c.make; }));
}

void AudioSystem::Upload(Clip& entry, const SoundClip& clip) const {
  if (device_ && !clip.samples.empty() && clip.sampleRate > 0) {
    std::vector<std::int16_t> pcm(clip.samples.size());
    for (size_t i = 0; i < pcm.size(); ++i) {
      // Clamping keeps loud samples from overflowing 16 bits: 1.5 becomes 32767, 0.5 rounds to
      // 16384 and -1 gives -32767.
      pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(clip.samples[i], -1.0f, 1.0f) * 32767.0f));
    }
    alGenBuffers(1, &entry.buffer);
    alBufferData(entry.buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      Log::Warning("a sound could not be handed to the audio device; it stays silent");
      alDeleteBuffers(1, &entry.buffer);
      entry.buffer = 0;
    }
  }
}

AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
  if (id.index < 0 || id.index >= kVoices) return nullptr;
  Voice& voice = voices_[static_cast<size_t>(id.index)];
  // Release raises the generation, so the id {3, 5} stops matching once voice 3 moves on to
  // generation 6, even when another sound plays there.
  return IsActive(voice) && voice.generation == id.generation ? &voice : nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const { return const_cast<AudioSystem*>(this)->Find(id); }

// Frees a voice and outdates its ids. The source has to stop before its buffer may be changed; a
// playing or paused one would refuse.
void AudioSystem::Release(Voice& voice) {
  alSourceStop(voice.source);
  alSourcei(voice.source, AL_BUFFER, 0);
  voice.clip = kNoClip;
  ++voice.generation;
}

// A free voice for the clip: one whose sound ended, else the clip's oldest when it has reached its
// cap, else any free one, else the oldest effect.
int AudioSystem::TakeVoice(ClipId clip) {
  int sameClip = 0;
  int oldestOfClip = -1;
  int free = -1;
  int oldestEffect = -1;
  for (int i = 0; i < kVoices; ++i) {
    Voice& voice = voices_[static_cast<size_t>(i)];
    // Ended voices are freed in passing, so the counts below cover only sounds still playing or
    // paused.
    if (IsActive(voice) && SourceState(voice.source) == AL_STOPPED) Release(voice);
    if (!IsActive(voice)) {
      if (free < 0) free = i;
      continue;
    }
    if (voice.clip == clip) {
      ++sameClip;
      if (oldestOfClip < 0 || voice.startedAt < voices_[static_cast<size_t>(oldestOfClip)].startedAt) oldestOfClip = i;
    }
    if (voice.bus == Bus::Effects &&
        (oldestEffect < 0 || voice.startedAt < voices_[static_cast<size_t>(oldestEffect)].startedAt)) {
      oldestEffect = i;
    }
  }
  int chosen = free;
  // The cap goes before a free voice: with maxVoices 4 and four playing, a fifth start replaces
  // the oldest of them.
  if (sameClip >= clips_[static_cast<size_t>(clip)].maxVoices) {
    chosen = oldestOfClip;
  } else if (chosen < 0) {
    // Music is not a candidate here, so when music holds all the voices this stays -1 and Play
    // gives up.
    chosen = oldestEffect;
  }
  if (chosen >= 0 && IsActive(voices_[static_cast<size_t>(chosen)])) Release(voices_[static_cast<size_t>(chosen)]);
  return chosen;
}

VoiceId AudioSystem::Play(ClipId clip, const PlayOptions& options) {
  if (!device_ || clip < 0 || clip >= ClipCount()) return {};
  // Only effects are refused. Music started while muted or paused still gets its voice, silent or
  // held, so that it can be heard later.
  if (options.bus == Bus::Effects && (paused_ || IsMuted(Bus::Effects))) return {};
  if (Clip& made = clips_[static_cast<size_t>(clip)]; made.make) {
    Upload(made, made.make());
    made.make = nullptr;
  }
  if (clips_[static_cast<size_t>(clip)].buffer == 0) return {};
  Clip& entry = clips_[static_cast<size_t>(clip)];
  // frame_ starts at 1 and lastStartFrame at 0, so a clip not played yet cannot match. A voice
  // released within the frame fails Find, and the clip starts again.
  if (options.bus == Bus::Effects && entry.lastStartFrame == frame_ && Find(entry.lastVoice)) return entry.lastVoice;
  const int index = TakeVoice(clip);
  if (index < 0) return {};
  Voice& voice = voices_[static_cast<size_t>(index)];
  voice.clip = clip;
  voice.startedAt = ++startCounter_;
  voice.bus = options.bus;
  voice.volume = std::max(options.volume, 0.0f);
  voice.fade = 1.0f;
  voice.fadeTarget = 1.0f;
  voice.fadeSpeed = 0.0f;
  voice.stopWhenSilent = false;
  if (options.fadeIn > 0.0f) {
    voice.fade = 0.0f;
    FadeTo(voice, 1.0f, options.fadeIn, false);
  }
  // Formed after TakeVoice, which may have raised the generation. SetPosition and SetPan below
  // resolve it through Find, which needs voice.clip to be set already.
  const VoiceId id{index, voice.generation};
  alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(clips_[static_cast<size_t>(clip)].buffer));
  alSourcei(voice.source, AL_LOOPING, options.loop ? AL_TRUE : AL_FALSE);
  alSourcef(voice.source, AL_PITCH, std::clamp(options.pitch, 0.25f, 4.0f));
  if (options.position) {
    alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcef(voice.source, AL_REFERENCE_DISTANCE, distance_.referenceDistance);
    alSourcef(voice.source, AL_MAX_DISTANCE, distance_.maxDistance);
    alSourcef(voice.source, AL_ROLLOFF_FACTOR, distance_.rolloff);
    SetPosition(id, *options.position);
  } else {
    // The position is relative to the listener and a rolloff of 0 switches distance off, so only
    // the direction is heard.
    alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(voice.source, AL_ROLLOFF_FACTOR, 0.0f);
    SetPan(id, options.pan);
  }
  ApplyGain(voice);
  alSourcePlay(voice.source);
  // Started and then paused, because SetPaused(false) resumes only sources that are in the paused
  // state.
  if (paused_) alSourcePause(voice.source);
  if (options.bus == Bus::Effects) {
    entry.lastStartFrame = frame_;
    entry.lastVoice = id;
  }
  return id;
}

void AudioSystem::ApplyGain(const Voice& voice) const {
  // Muting leaves volume and fade alone, so unmuting gives the level the voice has reached by
  // then.
  const float gain = IsMuted(voice.bus) ? 0.0f : voice.volume * voice.fade;
  alSourcef(voice.source, AL_GAIN, gain);
}

void AudioSystem::FadeTo(Voice& voice, float target, float seconds, bool stopAfter) {
  voice.fadeTarget = target;
  voice.stopWhenSilent = stopAfter;
  if (seconds <= 0.0f) {
    voice.fade = target;
    voice.fadeSpeed = 0.0f;
  } else {
    // The speed is for the whole 0..1 span: 2 seconds give 0.5 per second, so a voice fading out
    // from 0.5 is silent after 1 second.
    voice.fadeSpeed = 1.0f / seconds;
  }
}

void AudioSystem::Stop(VoiceId id, float fadeOut) {
  Voice* voice = Find(id);
  if (!voice) return;
  if (fadeOut <= 0.0f) {
    Release(*voice);
    return;
  }
  FadeTo(*voice, 0.0f, fadeOut, true);
}

void AudioSystem::StopAll() {
  for (Voice& voice : voices_) {
    if (IsActive(voice)) Release(voice);
  }
  musicClip_ = kNoClip;
  musicVoice_ = {};
}

void AudioSystem::SetVolume(VoiceId id, float volume) {
  if (Voice* voice = Find(id)) {
    voice->volume = std::max(volume, 0.0f);
    ApplyGain(*voice);
  }
}

void AudioSystem::SetPitch(VoiceId id, float pitch) {
  if (Voice* voice = Find(id)) alSourcef(voice->source, AL_PITCH, std::clamp(pitch, 0.25f, 4.0f));
}

void AudioSystem::SetPan(VoiceId id, float pan) {
  if (Voice* voice = Find(id)) {
    const float x = std::clamp(pan, -1.0f, 1.0f);
    // Places the voice on a half circle ahead of the listener (-z in OpenAL): pan 0.6 gives x 0.6
    // and z -0.8, so the distance stays 1 at each pan.
    alSource3f(voice->source, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
  }
}

void AudioSystem::SetPosition(VoiceId id, const Vector3& position) {
  if (Voice* voice = Find(id)) {
    ALfloat p[3];
    ToAl(position, p);
    alSourcefv(voice->source, AL_POSITION, p);
  }
}

bool AudioSystem::IsPlaying(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice && SourceState(voice->source) != AL_STOPPED;
}

int AudioSystem::PlayingCount(ClipId clip) const {
  int count = 0;
  for (const Voice& voice : voices_) {
    if (IsActive(voice) && voice.clip == clip && SourceState(voice.source) != AL_STOPPED) ++count;
  }
  return count;
}

int AudioSystem::PlayingCount() const {
  int count = 0;
  for (const Voice& voice : voices_) {
    if (IsActive(voice) && SourceState(voice.source) != AL_STOPPED) ++count;
  }
  return count;
}

void AudioSystem::PlayMusic(ClipId clip, float fade, float volume) {
  if (Voice* current = Find(musicVoice_)) {
    if (musicClip_ == clip) {
      current->volume = std::max(volume, 0.0f);
      // The track is not restarted: one still fading in carries on from its present level.
      // ApplyGain then makes a new volume or a zero-length fade heard at once.
      FadeTo(*current, 1.0f, fade, false);
      ApplyGain(*current);
      return;
    }
    // The old track's id is forgotten below, so this fade has to release the voice by itself,
    // through Advance. Going back to that track while it fades starts it from the beginning.
    FadeTo(*current, 0.0f, fade, true);
    if (fade <= 0.0f) Release(*current);
  }
  musicClip_ = clip;
  musicVoice_ = {};
  if (clip == kNoClip) return;
  PlayOptions options;
  options.bus = Bus::Music;
  options.loop = true;
  options.volume = volume;
  options.fadeIn = fade;
  musicVoice_ = Play(clip, options);
}

void AudioSystem::StopMusic(float fade) { PlayMusic(kNoClip, fade); }

void AudioSystem::SetMuted(Bus bus, bool muted) {
  muted_[static_cast<int>(bus)] = muted;
  if (!device_) return;
  for (const Voice& voice : voices_) {
    if (IsActive(voice) && voice.bus == bus) ApplyGain(voice);
  }
}

void AudioSystem::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (!device_) return;
  for (const Voice& voice : voices_) {
    if (!IsActive(voice)) continue;
    if (paused) {
      alSourcePause(voice.source);
    } else if (SourceState(voice.source) == AL_PAUSED) {
      // Playing a stopped source would start it from the top, so a sound that had already ended is
      // left for Advance to release.
      alSourcePlay(voice.source);
    }
  }
}

void AudioSystem::SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) {
  if (!device_) return;
  ALfloat p[3];
  ToAl(position, p);
  ALfloat orientation[6];
  ToAl(forward, orientation);
  ToAl(up, orientation + 3);
  alListenerfv(AL_POSITION, p);
  alListenerfv(AL_ORIENTATION, orientation);
}

void AudioSystem::Advance(float seconds) {
  ++frame_;
  if (!device_ || paused_) return;
  for (Voice& voice : voices_) {
    if (!IsActive(voice)) continue;
    if (voice.fadeSpeed > 0.0f) {
      const float step = voice.fadeSpeed * seconds;
      // The min and max land exactly on the target, which the equality test below relies on: fade
      // 0.9 with a step of 0.2 gives 1.0, not 1.1.
      voice.fade = voice.fade < voice.fadeTarget ? std::min(voice.fade + step, voice.fadeTarget)
                                                 : std::max(voice.fade - step, voice.fadeTarget);
      if (voice.fade == voice.fadeTarget) voice.fadeSpeed = 0.0f;
      ApplyGain(voice);
    }
    if ((voice.stopWhenSilent && voice.fade <= 0.0f) || SourceState(voice.source) == AL_STOPPED) Release(voice);
  }
}

void AudioSystem::OnStage(FrameStage, Engine& engine) {
  if (!device_) return;
  if (const Camera* camera = Camera::Main(engine)) {
    const Transform& t = camera->transform();
    SetListener(t.position(), t.forward(), t.up());
  }
  // Unscaled time keeps fades running while the game's time is slowed or stopped.
  Advance(engine.time().unscaledDeltaTime);
}

}  // namespace engine::audio
