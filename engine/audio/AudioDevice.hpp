#pragma once
// The sound output: an OpenAL device with its context. A machine without one gets no device and
// the game runs silent.
#include <AL/alc.h>

#include <memory>

namespace engine::audio {

class AudioDevice {
 public:
  // The machine's default output, or null (with one log line) when there is none.
  static std::unique_ptr<AudioDevice> OpenDefault();
  // Takes over a device opened elsewhere (tests render a loopback device into memory), creating
  // its context with these attributes (zero-terminated pairs, or null). Null when that fails.
  static std::unique_ptr<AudioDevice> Adopt(ALCdevice* device, const ALCint* attributes);

  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  ALCdevice* device() const { return device_; }
  // Makes this device's context the one the AL calls go to.
  void MakeCurrent() const;

 private:
  AudioDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
  ALCdevice* device_;
  ALCcontext* context_;
};

}  // namespace engine::audio
