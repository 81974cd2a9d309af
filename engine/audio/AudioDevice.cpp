/*
 * Pairs an OpenAL device with one context and owns both until destruction. Adopt takes the device
 * over at once and closes it when no context comes, so OpenDefault has nothing left to close.
 */
#include "engine/audio/AudioDevice.hpp"

#include "engine/audio/AudioUnlock.hpp"
#include "engine/core/Log.hpp"

namespace engine::audio {

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    Log::Info("no audio device: the game runs silent");
    return nullptr;
  }
  auto adopted = Adopt(device, nullptr);
  if (!adopted) {
    Log::Info("the audio device gave no context: the game runs silent");
    return nullptr;
  }
  ResumeAudioOnGestures();
  return adopted;
}

std::unique_ptr<AudioDevice> AudioDevice::Adopt(ALCdevice* device, const ALCint* attributes) {
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    alcCloseDevice(device);
    return nullptr;
  }
  std::unique_ptr<AudioDevice> out(new AudioDevice(device, context));
  out->MakeCurrent();
  return out;
}

AudioDevice::~AudioDevice() {
  // A context must not be current when it is destroyed, and the device may close only after its
  // context is gone.
  if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void AudioDevice::MakeCurrent() const { alcMakeContextCurrent(context_); }

}  // namespace engine::audio
