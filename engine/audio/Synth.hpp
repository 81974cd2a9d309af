#pragma once
// Sounds made from a few numbers each, the way small games make retro effects: a tone or noise,
// an envelope, a pitch sweep, a little vibrato. The same recipe and seed give the same samples on
// every platform, and every result is scaled so that its loudest sample is the recipe's volume:
// nothing clips.
//
// A music loop is a few tracks of notes written as text, one token per step:
//   "C4" a note (A-G, then # or b, then the octave), "-" holds the note before, "." is a rest.
// The loop lasts as long as its longest track; a note still sounding at the end wraps around to
// the start, so the loop joins without a click.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.hpp"

namespace engine::audio {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct SoundRecipe {
  Waveform waveform = Waveform::Square;
  float frequency = 440.0f;     // Hz at the start
  float frequencyEnd = 440.0f;  // Hz at the end: the pitch sweeps there evenly in semitones
  float duty = 0.5f;            // the square wave's high part of one period, 0..1
  float noise = 0.0f;           // 0..1: white noise mixed over the tone
  float vibratoDepth = 0.0f;    // semitones
  float vibratoRate = 0.0f;     // Hz
  float jumpAt = 0.0f;          // 0..1 of the sound: from there on the pitch is multiplied by jumpRatio
  float jumpRatio = 1.0f;       //   (a coin's two-tone "ding"); 0 at jumpAt means no jump
  // Envelope, seconds; sustain is the level held after the decay.
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.5f;
  float hold = 0.05f;
  float release = 0.1f;
  float lowPass = 0.0f;    // Hz of a gentle low-pass filter; 0 leaves the sound as it is
  int repeats = 1;         // the sound played this many times...
  float repeatGap = 0.0f;  // ...this many seconds apart (start to start); 0: one after another
  float volume = 0.8f;     // loudest sample, at most 1

  float Duration() const;
};

SoundClip Synthesize(const SoundRecipe& recipe, std::uint64_t seed, int sampleRate);

struct MusicTrack {
  SoundRecipe instrument;  // its frequencies are replaced by the notes'; the sweep ratio is kept
  float volume = 1.0f;     // relative to the other tracks
  std::string notes;       // tokens as above, separated by spaces
};

struct MusicRecipe {
  float tempo = 100.0f;    // beats per minute
  float stepBeats = 0.5f;  // one token lasts this many beats
  float volume = 0.5f;     // loudest sample of the mix
  std::vector<MusicTrack> tracks;
};

SoundClip SynthesizeMusic(const MusicRecipe& recipe, std::uint64_t seed, int sampleRate);

// The frequency of a note name ("A4" = 440 Hz, "C#3", "Eb5"); 0 for a text that is no note.
float NoteFrequency(const std::string& name);

}  // namespace engine::audio
