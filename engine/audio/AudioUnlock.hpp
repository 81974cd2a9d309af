#pragma once
// Browsers start a page's audio only from a player's gesture. In the web build this makes every
// later tap, click or key resume the audio device while the browser holds it suspended (the
// first touch starts the sound); elsewhere it does nothing.
namespace engine::audio {

void ResumeAudioOnGestures();

}  // namespace engine::audio
