#pragma once
// Sound rendered into memory instead of a sound card, through OpenAL Soft's loopback device.
// Link engine_audio. Where the extension is absent, Open gives null and tests skip; the browser's
// OpenAL (the web build's tests) has not even its header.
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define MB_OPENAL_HAS_LOOPBACK 1
#endif

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.hpp"

namespace testing_support {

class LoopbackAudio {
 public:
  static constexpr int kRate = 48000;

  // A loopback device for an AudioSystem, and this object set to render it; null without the
  // extension.
  std::unique_ptr<engine::audio::AudioDevice> Open() {
#ifndef MB_OPENAL_HAS_LOOPBACK
    return nullptr;
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    render_ = reinterpret_cast<RenderSamples>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render_) return nullptr;
    ALCdevice* device = open(nullptr);
    if (!device) return nullptr;
    // Float output with the output limiter on, as OpenAL Soft sets it for a real device by default:
    // many sounds at once are kept under full scale instead of wrapping.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,           ALC_FREQUENCY,   kRate,
                                 ALC_OUTPUT_LIMITER_SOFT,  ALC_TRUE,        0};
    auto adopted = engine::audio::AudioDevice::Adopt(device, attributes);
    device_ = adopted ? device : nullptr;
    return adopted;
#endif
  }

  // The next seconds of output, stereo interleaved (left, right, ...).
  std::vector<float> Render(float seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2, 0.0f);
    RenderInto(out);
    return out;
  }
  // Fills the buffer (stereo interleaved) without allocating.
  void RenderInto(std::vector<float>& out) {
    if (device_) render_(device_, out.data(), static_cast<ALCsizei>(out.size() / 2));
  }

  // Root mean square of one channel (0 left, 1 right) or of both (-1).
  static float Rms(const std::vector<float>& stereo, int channel = -1) {
    double sum = 0.0;
    size_t count = 0;
    for (size_t i = 0; i < stereo.size(); ++i) {
      if (channel >= 0 && static_cast<int>(i % 2) != channel) continue;
      sum += static_cast<double>(stereo[i]) * stereo[i];
      ++count;
    }
    return count ? static_cast<float>(std::sqrt(sum / static_cast<double>(count))) : 0.0f;
  }
  static float Peak(const std::vector<float>& stereo) {
    float peak = 0.0f;
    for (const float s : stereo) peak = std::fmax(peak, std::fabs(s));
    return peak;
  }

 private:
  using RenderSamples = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
  ALCdevice* device_ = nullptr;
  RenderSamples render_ = nullptr;
};

// Heard: clearly above the silence of an idle device.
inline constexpr float kHeardRms = 0.01f;

}  // namespace testing_support
