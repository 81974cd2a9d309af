/*
 * Checks the samples computed from sound and music recipes, with no audio device involved. Each
 * test fills a recipe, synthesizes it at a fixed rate and measures the result: peak, duration,
 * zero crossings for pitch, or the level at a chosen time. Blip and TwoTrackLoop supply the shared
 * recipes, which tests change where they need another case. The expected numbers follow from the
 * recipe's envelope and tempo, so a change to either helper must be carried into the tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Synth.hpp"

namespace {

using namespace engine::audio;

constexpr int kRate = 44100;

// The envelope adds up to 0.01 + 0.05 + 0.05 + 0.1 = 0.21 s, the duration that the tests below
// expect.
SoundRecipe Blip(Waveform waveform) {
  SoundRecipe r;
  r.waveform = waveform;
  r.frequency = 600.0f;
  r.frequencyEnd = 900.0f;
  r.noise = 0.2f;
  r.attack = 0.01f;
  r.decay = 0.05f;
  r.hold = 0.05f;
  r.release = 0.1f;
  r.volume = 0.7f;
  return r;
}

// Counts the sign changes between neighbouring samples in [from, to). Zero counts as positive, so
// touching zero from above is no crossing, while going from negative to zero is one.
int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
  int count = 0;
  for (size_t i = from + 1; i < to; ++i) count += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
  return count;
}

TEST(Synth, EveryWaveformPeaksAtItsVolumeAndLastsItsEnvelope) {
  for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise}) {
    SCOPED_TRACE(static_cast<int>(w));
    const SoundClip clip = Synthesize(Blip(w), 7, kRate);
    // The peak meets the volume exactly for each waveform, even with noise mixed in, so the level
    // is fitted to the finished mix.
    EXPECT_NEAR(clip.Peak(), 0.7f, 1e-5f);
    EXPECT_NEAR(clip.Duration(), 0.21f, 0.002f);
    EXPECT_NEAR(clip.samples.front(), 0.0f, 1e-3f) << "starts without a click";
  }
}

TEST(Synth, NoVolumeAboveOneClips) {
  SoundRecipe r = Blip(Waveform::Square);
  r.volume = 3.0f;
  EXPECT_LE(Synthesize(r, 1, kRate).Peak(), 1.0f);
}

TEST(Synth, SameSeedSameSamplesOtherSeedOtherNoise) {
  const SoundRecipe r = Blip(Waveform::Noise);
  // Noise comes from the seed alone: equal seeds must agree sample for sample, and a neighbouring
  // seed must already differ.
  EXPECT_EQ(Synthesize(r, 42, kRate).samples, Synthesize(r, 42, kRate).samples);
  EXPECT_NE(Synthesize(r, 42, kRate).samples, Synthesize(r, 43, kRate).samples);
}

TEST(Synth, PitchSweepsFromStartToEnd) {
  SoundRecipe r;
  r.waveform = Waveform::Sine;
  r.frequency = 200.0f;
  r.frequencyEnd = 800.0f;
  r.attack = 0.001f;
  r.decay = 0.0f;
  r.sustain = 1.0f;
  r.hold = 1.0f;
  r.release = 0.0f;
  const SoundClip clip = Synthesize(r, 1, kRate);
  const size_t tenth = clip.samples.size() / 10;
  // Two crossings a period: in the first tenth of a second the tone averages 214 Hz, in the last 746 Hz.
  EXPECT_NEAR(ZeroCrossings(clip.samples, 0, tenth), 2 * 21.4, 3);
  // The sweep moves by equal ratios, not equal steps: 200 * 4^0.05 = 214 Hz in the middle of the
  // first tenth. A linear sweep would average 230 and 770 Hz, giving 46 and 154 crossings, just
  // outside both tolerances.
  EXPECT_NEAR(ZeroCrossings(clip.samples, 9 * tenth, 10 * tenth), 2 * 74.6, 4);
}

TEST(Synth, RepeatsPlayTheSoundAgainAfterTheGap) {
  SoundRecipe r = Blip(Waveform::Sine);
  r.noise = 0.0f;
  r.repeats = 3;
  r.repeatGap = 0.3f;
  const SoundClip clip = Synthesize(r, 1, kRate);
  // The gap is measured from start to start: the sounds begin at 0, 0.3 and 0.6 s, and the last
  // adds its own 0.21 s. Hence 0.25 s falls in the silence after the first.
  EXPECT_NEAR(clip.Duration(), 0.6f + 0.21f, 0.002f);
  const auto silentAt = [&](float seconds) { return std::fabs(clip.samples[static_cast<size_t>(seconds * kRate)]); };
  EXPECT_LT(silentAt(0.25f), 1e-4f) << "between the sounds";
  // Two moments 1 ms apart are added, because a single sample could fall on a zero crossing while
  // the sound plays.
  EXPECT_GT(silentAt(0.3f + 0.03f) + silentAt(0.3f + 0.031f), 1e-3f) << "the second sound";
}

TEST(Synth, NoteNames) {
  const struct {
    const char* name;
    // Sharps, flats and octaves are understood; an unknown letter, a missing octave, a bare dash
    // or a stray character gives 0 Hz instead of an error.
    float hz;
  } cases[] = {{"A4", 440.0f}, {"C4", 261.626f}, {"C#3", 138.591f}, {"Eb5", 622.254f}, {"G2", 97.999f},
               {"H2", 0.0f},   {"C", 0.0f},      {"-", 0.0f},       {"Cx4", 0.0f}};
  for (const auto& c : cases) EXPECT_NEAR(NoteFrequency(c.name), c.hz, 0.01f) << c.name;
}

MusicRecipe TwoTrackLoop() {
  MusicRecipe m;
  m.tempo = 120.0f;
  m.stepBeats = 0.5f;  // a quarter second a step
  m.volume = 0.4f;
  MusicTrack lead;
  lead.instrument.waveform = Waveform::Triangle;
  lead.instrument.release = 0.5f;
  lead.notes = ". C4 E4 G4 - - . C5";  // the last note rings past the end
  MusicTrack bass;
  bass.instrument.waveform = Waveform::Sine;
  bass.volume = 0.6f;
  bass.notes = ". . C2 -";
  m.tracks = {lead, bass};
  return m;
}

TEST(Music, LoopLastsItsLongestTrackAndPeaksAtItsVolume) {
  const SoundClip loop = SynthesizeMusic(TwoTrackLoop(), 3, kRate);
  // The lead has 8 steps and the bass 4, so the lead sets the length: 8 * 11025 = 88200 samples,
  // or 2 s. The last note's release adds nothing to it.
  EXPECT_EQ(loop.samples.size(), 8u * static_cast<size_t>(kRate / 4));
  EXPECT_NEAR(loop.Peak(), 0.4f, 1e-5f);
}

TEST(Music, ANoteRingingPastTheEndWrapsToTheStart) {
  MusicRecipe m = TwoTrackLoop();
  const SoundClip loop = SynthesizeMusic(m, 3, kRate);
  // The first step is a rest in both tracks: what sounds there is the last note's tail.
  float start = 0.0f;
  // 2000 samples are about 45 ms, well inside the first step of 0.25 s.
  for (size_t i = 0; i < 2000; ++i) start = std::fmax(start, std::fabs(loop.samples[i]));
  EXPECT_GT(start, 0.01f);
  // The last note becomes a rest and the step count stays 8, so the loop keeps its length and only
  // the wrapped tail disappears.
  m.tracks[0].notes = ". C4 E4 G4 - - . .";
  const SoundClip quiet = SynthesizeMusic(m, 3, kRate);
  float quietStart = 0.0f;
  for (size_t i = 0; i < 2000; ++i) quietStart = std::fmax(quietStart, std::fabs(quiet.samples[i]));
  EXPECT_LT(quietStart, 1e-4f);
}

}  // namespace
