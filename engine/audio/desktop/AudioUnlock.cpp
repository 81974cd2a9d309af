/*
 * Nothing needs unlocking here, so the shared call has an empty body.
 */
#include "engine/audio/AudioUnlock.hpp"

namespace engine::audio {

void ResumeAudioOnGestures() {}

}  // namespace engine::audio
