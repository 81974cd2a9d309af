#pragma once
// A mono sound in memory: samples in -1..1 at a sample rate.
#include <cstddef>
#include <vector>

namespace engine::audio {

struct SoundClip {
  int sampleRate = 44100;
  std::vector<float> samples;

  float Duration() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
  }
  // The largest absolute sample.
  float Peak() const;
};

}  // namespace engine::audio
