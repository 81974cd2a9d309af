/*
 * Finds a sound's peak in one pass over its samples; an empty sound gives 0.
 */
#include "engine/audio/SoundClip.hpp"

#include <cmath>

namespace engine::audio {

float SoundClip::Peak() const {
  float peak = 0.0f;
  for (const float sample : samples) peak = std::fmax(peak, std::fabs(sample));
  return peak;
}

}  // namespace engine::audio
