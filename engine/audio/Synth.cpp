/*
 * Renders recipes into mono samples. Synthesize lays the repeats of one sound at a fixed spacing,
 * while SynthesizeMusic splits each track into tokens and lays its notes on a grid of equal steps.
 * Both add every tone into one zeroed buffer through AddTone, so overlapping tones sum, and
 * ScalePeakTo then brings the result to the recipe's volume. One Random runs through all tones of
 * a render, so changing their order changes the noise they get.
 */
#include "engine/audio/Synth.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "engine/core/Random.hpp"

namespace engine::audio {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kShortestAttack = 0.001f;  // a sound that starts at full level clicks
constexpr size_t kVibratoStep = 32;        // samples between two vibrato values

// Level at t seconds: attack, decay, sustain, release, then 0. With attack 0.1, decay 0.2 and
// sustain 0.5, t = 0.2 lies 0.1 into the decay and gives 1 - 0.5 * 0.1 / 0.2 = 0.75. The strict
// comparisons skip a part of zero length before it could divide by zero.
float Envelope(const SoundRecipe& r, float attack, float hold, float t) {
  if (t < attack) return t / attack;
  t -= attack;
  if (t < r.decay) return 1.0f - (1.0f - r.sustain) * t / r.decay;
  t -= r.decay;
  if (t < hold) return r.sustain;
  t -= hold;
  if (t < r.release) return r.sustain * (1.0f - t / r.release);
  return 0.0f;
}

// Expects a phase in 0..1, one period. The triangle starts at 1, reaches -1 at phase 0.5 and
// climbs back; a square with duty 0.25 is high for the first quarter.
float Wave(Waveform waveform, double phase, float duty, float heldNoise) {
  switch (waveform) {
    case Waveform::Sine:
      return static_cast<float>(std::sin(kTwoPi * phase));
    case Waveform::Square:
      return phase < duty ? 1.0f : -1.0f;
    case Waveform::Triangle:
      return static_cast<float>(4.0 * std::fabs(phase - 0.5) - 1.0);
    case Waveform::Saw:
      return static_cast<float>(2.0 * phase - 1.0);
    case Waveform::Noise:
      return heldNoise;
  }
  return 0.0f;
}

// Adds one sound of the recipe, with its pitch going from f0 to f1 and its sustain held for hold
// seconds, into out from offset on; with wrap, what passes the end continues at the start.
void AddTone(const SoundRecipe& r, float f0, float f1, float hold, float gain, Random& random, int rate,
             std::vector<float>& out, size_t offset, bool wrap) {
  if (out.empty() || rate <= 0) return;
  const float attack = std::max(r.attack, kShortestAttack);
  const float length = attack + std::max(r.decay, 0.0f) + std::max(hold, 0.0f) + std::max(r.release, 0.0f);
  const size_t count = static_cast<size_t>(length * static_cast<float>(rate));
  // The pitch moves by equal ratios: from 440 to 880 it passes about 622 halfway. A logarithm
  // needs positive values, so without two of them the pitch stays at f0.
  const double sweep = (f0 > 0.0f && f1 > 0.0f) ? std::log(static_cast<double>(f1) / f0) : 0.0;
  // Weight of a one-pole low-pass: 1000 Hz at a rate of 44100 gives about 0.13. A weight of 1
  // passes the samples unfiltered.
  const float alpha = r.lowPass > 0.0f ? static_cast<float>(1.0 - std::exp(-kTwoPi * r.lowPass / rate)) : 1.0f;
  const float noiseMix = std::clamp(r.noise, 0.0f, 1.0f);
  double phase = 0.0;
  float heldNoise = random.Range(-1.0f, 1.0f);
  float filtered = 0.0f;
  // The sweep as one factor a sample: the same curve as f0 * exp(sweep * along), without an exp each.
  const double sweepStep = count > 0 ? std::exp(sweep / static_cast<double>(count)) : 1.0;
  double swept = f0;
  double vibrato = 1.0;
  // A share of the tone's samples: 0.5 of 1000 jumps at sample 500. Using count means no jump, as
  // i never reaches it.
  const size_t jumpFrom = r.jumpAt > 0.0f ? static_cast<size_t>(r.jumpAt * static_cast<float>(count)) : count;
  for (size_t i = 0; i < count; ++i, swept *= sweepStep) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    double frequency = i >= jumpFrom ? swept * r.jumpRatio : swept;
    if (r.vibratoDepth != 0.0f) {
      // A vibrato of a few hertz needs no new value every sample.
      if (i % kVibratoStep == 0) vibrato = std::exp2(r.vibratoDepth * std::sin(kTwoPi * r.vibratoRate * t) / 12.0);
      frequency *= vibrato;
    }
    phase += frequency / rate;
    // Noise takes a new value once per period, so the frequency sets how coarse it sounds. The
    // floor also covers a frequency above the rate, where the phase can pass several periods in
    // one sample.
    if (phase >= 1.0) {
      phase -= std::floor(phase);
      heldNoise = random.Range(-1.0f, 1.0f);
    }
    float sample = Wave(r.waveform, phase, r.duty, heldNoise);
    if (noiseMix > 0.0f) sample = sample * (1.0f - noiseMix) + noiseMix * random.Range(-1.0f, 1.0f);
    filtered += alpha * (sample - filtered);
    size_t at = offset + i;
    if (at >= out.size()) {
      if (!wrap) break;
      at %= out.size();
    }
    out[at] += filtered * Envelope(r, attack, hold, t) * gain;
  }
}

void ScalePeakTo(std::vector<float>& samples, float volume) {
  float peak = 0.0f;
  for (const float s : samples) peak = std::fmax(peak, std::fabs(s));
  // Silence has no peak to divide by and is left as it is.
  if (peak <= 0.0f) return;
  const float scale = std::clamp(volume, 0.0f, 1.0f) / peak;
  for (float& s : samples) s *= scale;
}

float SingleLength(const SoundRecipe& r) {
  return std::max(r.attack, kShortestAttack) + std::max(r.decay, 0.0f) + std::max(r.hold, 0.0f) +
         std::max(r.release, 0.0f);
}

float RepeatSpacing(const SoundRecipe& r) { return r.repeatGap > 0.0f ? r.repeatGap : SingleLength(r); }

std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> tokens;
  std::istringstream in(text);
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

}  // namespace

float SoundRecipe::Duration() const {
  // The last repeat counts at full length: 3 repeats with a gap of 0.1 and a single length of 0.3
  // last 0.1 * 2 + 0.3 = 0.5 seconds.
  return RepeatSpacing(*this) * static_cast<float>(std::max(repeats, 1) - 1) + SingleLength(*this);
}

SoundClip Synthesize(const SoundRecipe& recipe, std::uint64_t seed, int sampleRate) {
  SoundClip clip;
  clip.sampleRate = sampleRate;
  if (sampleRate <= 0) return clip;
  Random random(seed);
  // The extra sample keeps the buffer from being empty when the duration rounds down to no
  // samples.
  clip.samples.assign(static_cast<size_t>(recipe.Duration() * static_cast<float>(sampleRate)) + 1, 0.0f);
  const float spacing = RepeatSpacing(recipe);
  for (int i = 0; i < std::max(recipe.repeats, 1); ++i) {
    const size_t offset = static_cast<size_t>(spacing * static_cast<float>(i) * static_cast<float>(sampleRate));
    AddTone(recipe, recipe.frequency, recipe.frequencyEnd, recipe.hold, 1.0f, random, sampleRate, clip.samples, offset,
            false);
  }
  ScalePeakTo(clip.samples, recipe.volume);
  return clip;
}

// Reads a letter, an optional # or b, and an octave; anything else gives 0, which the music takes
// as no new note. A4 is semitone 9 in octave 4: (4 + 1) * 12 + 9 = 69, hence 440 Hz. Cb4 gives 59,
// the same as B3.
float NoteFrequency(const std::string& name) {
  static const int kFromC[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return 0.0f;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return 0.0f;
  int semitone = kFromC[letter - 'A'];
  size_t at = 1;
  if (name[at] == '#') {
    ++semitone;
    ++at;
  } else if (name[at] == 'b') {
    --semitone;
    ++at;
  }
  if (at >= name.size()) return 0.0f;
  int octave = 0;
  for (; at < name.size(); ++at) {
    if (!std::isdigit(static_cast<unsigned char>(name[at]))) return 0.0f;
    octave = octave * 10 + (name[at] - '0');
  }
  const int midi = (octave + 1) * 12 + semitone;
  return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

SoundClip SynthesizeMusic(const MusicRecipe& recipe, std::uint64_t seed, int sampleRate) {
  SoundClip clip;
  clip.sampleRate = sampleRate;
  if (sampleRate <= 0 || recipe.tempo <= 0.0f || recipe.stepBeats <= 0.0f) return clip;
  std::vector<std::vector<std::string>> tracks;
  size_t steps = 0;
  for (const MusicTrack& track : recipe.tracks) {
    tracks.push_back(Tokens(track.notes));
    steps = std::max(steps, tracks.back().size());
  }
  const float stepSeconds = recipe.stepBeats * 60.0f / recipe.tempo;
  // Rounded once per step, so that all tracks stay on the same grid: half a beat at tempo 120 is
  // 0.25 seconds, or 11025 samples at 44100.
  const size_t stepSamples = static_cast<size_t>(std::lround(stepSeconds * static_cast<float>(sampleRate)));
  clip.samples.assign(steps * stepSamples, 0.0f);
  Random random(seed);
  for (size_t t = 0; t < tracks.size(); ++t) {
    const MusicTrack& track = recipe.tracks[t];
    const SoundRecipe& instrument = track.instrument;
    // Kept as a ratio so that each note bends alike: an instrument going from 440 to 220 drops
    // every note by an octave.
    const float sweep = instrument.frequency > 0.0f ? instrument.frequencyEnd / instrument.frequency : 1.0f;
    const auto& tokens = tracks[t];
    for (size_t step = 0; step < tokens.size(); ++step) {
      const float frequency = NoteFrequency(tokens[step]);
      if (frequency <= 0.0f) continue;
      size_t held = 1;
      while (step + held < tokens.size() && tokens[step + held] == "-") ++held;
      // Attack and decay come out of the held time, so the release starts when the last held step
      // ends: "C4 - -" holds 3 steps, and at 0.25 seconds a step with attack 0.01 and decay 0.04
      // the hold is 0.7.
      const float hold =
          static_cast<float>(held) * stepSeconds - std::max(instrument.attack, kShortestAttack) - instrument.decay;
      // Wrapping carries the release of the last notes into the start, so the track loops without
      // cutting them off.
      AddTone(instrument, frequency, frequency * sweep, hold, track.volume, random, sampleRate, clip.samples,
              step * stepSamples, true);
    }
  }
  ScalePeakTo(clip.samples, recipe.volume);
  return clip;
}

}  // namespace engine::audio
