#include <emscripten/emscripten.h>

#include "engine/audio/AudioUnlock.hpp"

// Emscripten's OpenAL keeps its contexts in AL.contexts, each with its Web Audio context. A
// touch counts as a gesture only when it ends, so touchend and pointerup are listened to as well
// as the first touchstart that Emscripten itself listens to once.
// clang-format off: the body is JavaScript (formatted as C++ it would not parse).
EM_JS(void, mb_resume_audio_on_gestures, (), {
  var resume = function() {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var context = AL.contexts[id];
      if (context && context.audioCtx && context.audioCtx.state === 'suspended') context.audioCtx.resume();
    }
  };
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function(name) {
    document.addEventListener(name, resume, true);
  });
});
// clang-format on

namespace engine::audio {

void ResumeAudioOnGestures() { mb_resume_audio_on_gestures(); }

}  // namespace engine::audio
