/*
 * Renders the audio system's mix into memory and judges it by loudness, so playing, muting,
 * pausing, panning and music fades are checked by what would be heard. The fixture hands a
 * loopback device to an AudioSystem that lives inside an Engine, then registers a short and a long
 * tone. A test gives orders to the system, steps frames, and compares the RMS of the samples
 * rendered after them with a threshold or with an earlier measurement. Tests named
 * AudioWithoutDevice cover a system that may have, or surely has, no output.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "tests/support/LoopbackAudio.hpp"
#include "tests/support/TestSupport.hpp"

namespace {

using namespace engine::audio;
using testing_support::kFrame;
using testing_support::kHeardRms;
using testing_support::LoopbackAudio;
using testing_support::ProbeComponent;

// A steady sine: equal start and end frequencies prevent a sweep, and sustain 1 with no decay
// holds the level flat. The length is attack + hold + release, so Tone(0.3f) lasts 0.312 s. The
// seed is fixed, so equal arguments give equal samples.
SoundClip Tone(float seconds, float hz = 440.0f) {
  SoundRecipe r;
  r.waveform = Waveform::Sine;
  r.frequency = r.frequencyEnd = hz;
  r.attack = 0.002f;
  r.decay = 0.0f;
  r.sustain = 1.0f;
  r.hold = seconds;
  r.release = 0.01f;
  r.volume = 0.5f;
  return Synthesize(r, 1, LoopbackAudio::kRate);
}

// An engine whose mixer renders into memory; each Frame is followed by rendering its samples.
class AudioWorld : public ::testing::Test {
 protected:
  // Without a loopback device the skip leaves SetUp early and the test body does not run, so no
  // test meets the null audio pointer.
  void SetUp() override {
    auto device = loopback.Open();
    if (!device) GTEST_SKIP() << "no OpenAL loopback device here";
    audio = &world.Add<AudioSystem>(std::move(device));
    // The second argument caps how many voices the clip may hold at once.
    shortClip = audio->AddClip(Tone(0.3f), 3);
    longClip = audio->AddClip(Tone(5.0f, 330.0f), 4);
  }
  // Steps one frame and returns what it sounded like.
  std::vector<float> Frame() {
    // The frame must run before the rendering: a sound started in an Update then belongs to the
    // samples returned for that same frame.
    world.Frame(kFrame);
    return loopback.Render(kFrame);
  }
  // Takes one RMS over the joined samples of the given frames, not a mean of the RMS of each
  // frame.
  float FramesRms(int frames) {
    std::vector<float> all;
    for (int i = 0; i < frames; ++i) {
      auto part = Frame();
      all.insert(all.end(), part.begin(), part.end());
    }
    return LoopbackAudio::Rms(all);
  }

  // Members are destroyed in reverse order, so the world and the audio system in it go before the
  // loopback they render through. The audio pointer is borrowed from the world.
  LoopbackAudio loopback;
  engine::Engine world;
  AudioSystem* audio = nullptr;
  ClipId shortClip = kNoClip;
  ClipId longClip = kNoClip;
};

TEST_F(AudioWorld, AnEffectPlayedInAFrameIsHeardFromThatFrameOn) {
  EXPECT_LT(LoopbackAudio::Rms(Frame()), 1e-6f) << "silence before";
  auto* probe = world.CreateObject("Player")->AddComponent<ProbeComponent>();
  bool played = false;
  // Update runs each frame, so the flag limits the effect to one start; otherwise it would never
  // end and the silence check below would fail.
  probe->onUpdate = [&](float) {
    if (!played) audio->Play(shortClip);
    played = true;
  };
  EXPECT_GT(LoopbackAudio::Rms(Frame()), kHeardRms) << "the frame it was played in";
  for (int i = 0; i < 5; ++i) EXPECT_GT(LoopbackAudio::Rms(Frame()), kHeardRms) << "frame " << i;
  FramesRms(30);  // the 0.3 s effect ends
  EXPECT_LT(LoopbackAudio::Rms(Frame()), 1e-4f);
  EXPECT_EQ(audio->PlayingCount(), 0);
}

TEST_F(AudioWorld, MutingEffectsSilencesThemAndMusicKeepsPlaying) {
  // A fade of 0 s brings the music in at full level, so the first measurement already holds both
  // sounds.
  audio->PlayMusic(longClip, 0.0f);
  const VoiceId effect = audio->Play(shortClip);
  const float both = FramesRms(3);
  audio->SetMuted(Bus::Effects, true);
  Frame();
  const float musicOnly = FramesRms(3);
  // Two equally loud tones of different pitch add in power, so one alone has about 1/1.41 = 0.71
  // of their joint RMS. The limit of 0.9 proves that one is gone without asking for an exact mix.
  EXPECT_LT(musicOnly, both * 0.9f);
  EXPECT_GT(musicOnly, kHeardRms);
  EXPECT_FALSE(audio->Play(shortClip).valid()) << "a muted bus starts nothing";
  audio->SetMuted(Bus::Music, true);
  FramesRms(2);  // the device ramps the gain down rather than click, and its limiter looks ahead
  EXPECT_LT(FramesRms(2), 1e-4f);
  audio->SetMuted(Bus::Music, false);
  EXPECT_GT(FramesRms(2), kHeardRms) << "unmuted music is heard again";
  // The effect began 13 frames earlier and its bus is still muted, yet its id remains valid:
  // muting silences a voice without giving it up.
  EXPECT_TRUE(audio->IsPlaying(effect)) << "a muted effect keeps its place";
}

TEST_F(AudioWorld, PausingSilencesEverythingAndResumingGoesOn) {
  audio->PlayMusic(longClip, 0.0f);
  audio->Play(longClip);
  EXPECT_GT(FramesRms(2), kHeardRms);
  audio->SetPaused(true);
  Frame();  // what the device's limiter still held
  EXPECT_LT(FramesRms(5), 1e-4f);
  // A paused system refuses new sounds with an invalid id instead of queueing them for later.
  EXPECT_FALSE(audio->Play(shortClip).valid());
  audio->SetPaused(false);
  EXPECT_GT(FramesRms(2), kHeardRms);
  // The count covers both buses: one voice is the music, the other the effect made from the same
  // clip.
  EXPECT_EQ(audio->PlayingCount(longClip), 2);
}

TEST_F(AudioWorld, OneClipNeverHoldsMoreVoicesThanItsCap) {
  const ClipId capped = audio->AddClip(Tone(2.0f), 3);
  audio->Play(capped);
  const float one = FramesRms(1);
  VoiceId last;
  // Each Play needs a frame of its own, because a clip starts once a frame at most; without the
  // Frame call the loop would add a single voice and never reach the cap.
  for (int i = 0; i < 50; ++i) {
    last = audio->Play(capped);
    Frame();
  }
  EXPECT_EQ(audio->PlayingCount(capped), 3);
  EXPECT_TRUE(audio->IsPlaying(last)) << "the newest takes over the oldest";
  // Three equal tones are loudest when exactly in phase, at three times the RMS of one, so a
  // fourth audible voice could exceed this bound.
  EXPECT_LE(FramesRms(1), one * 3.0f);
}

TEST_F(AudioWorld, AClipStartsOnceAFrame) {
  const VoiceId first = audio->Play(shortClip);
  const float one = FramesRms(1);
  audio->StopAll();
  FramesRms(1);
  const VoiceId again = audio->Play(shortClip);
  // Further calls within the frame hand back the voice already started. Index and generation must
  // both match, since together they tell one use of a voice from a later one.
  for (int i = 0; i < 20; ++i) {
    const VoiceId same = audio->Play(shortClip);
    EXPECT_EQ(same.index, again.index);
    EXPECT_EQ(same.generation, again.generation);
  }
  EXPECT_EQ(audio->PlayingCount(shortClip), 1);
  // A second copy started in the same frame would be in phase and double the level, far outside
  // the 5 % allowed.
  EXPECT_NEAR(FramesRms(1), one, one * 0.05f);
  EXPECT_FALSE(audio->IsPlaying(first));
  audio->Play(shortClip);
  EXPECT_EQ(audio->PlayingCount(shortClip), 2) << "the next frame starts another";
}

TEST_F(AudioWorld, MoreThanAllVoicesTakesOverTheOldestEffectNotTheMusic) {
  audio->PlayMusic(longClip, 0.0f);
  std::vector<ClipId> clips;
  // Separate clips get past the cap of each clip and the one start a frame. Music holds one voice,
  // so kVoices + 4 effects compete for kVoices - 1 places and the five oldest lose theirs. No
  // frame is stepped, so none can end by itself.
  for (int i = 0; i < AudioSystem::kVoices + 4; ++i) clips.push_back(audio->AddClip(Tone(1.0f), 1));
  for (ClipId clip : clips) EXPECT_TRUE(audio->Play(clip).valid());
  EXPECT_EQ(audio->PlayingCount(), AudioSystem::kVoices);
  EXPECT_EQ(audio->PlayingCount(longClip), 1);
  EXPECT_EQ(audio->PlayingCount(clips.front()), 0);
  EXPECT_EQ(audio->PlayingCount(clips.back()), 1);
}

TEST_F(AudioWorld, PanPutsTheSoundOnOneSide) {
  PlayOptions left;
  left.pan = -1.0f;
  audio->Play(longClip, left);
  const auto heard = Frame();
  // Channel 0 is the left one and channel 1 the right.
  EXPECT_GT(LoopbackAudio::Rms(heard, 0), 4.0f * LoopbackAudio::Rms(heard, 1));
}

TEST_F(AudioWorld, TheListenerFollowsTheMainCamera) {
  auto* cameraObject = world.CreateObject("Camera");
  cameraObject->AddComponent<engine::Camera>()->MakeMain();
  PlayOptions atRight;
  atRight.position = engine::Vector3(5.0f, 0.0f, 0.0f);  // the world's +x: right of a camera looking along +z
  audio->Play(longClip, atRight);
  // The first frame is dropped and the second measured. The same is done after each change of the
  // camera's pose below, so the measurement does not include the change itself.
  auto heard = Frame();
  heard = Frame();
  EXPECT_GT(LoopbackAudio::Rms(heard, 1), 2.0f * LoopbackAudio::Rms(heard, 0)) << "right of the camera";
  cameraObject->transform().SetRotation(engine::math::Euler(0.0f, 180.0f, 0.0f));
  Frame();
  heard = Frame();
  EXPECT_GT(LoopbackAudio::Rms(heard, 0), 2.0f * LoopbackAudio::Rms(heard, 1)) << "the camera turned round";
  // The sound stays at x = 5, so the camera is now 195 units away; the next position is 2 units
  // from it.
  cameraObject->transform().SetPosition(engine::Vector3(200.0f, 0.0f, 0.0f));
  Frame();
  const float far = LoopbackAudio::Rms(Frame());
  cameraObject->transform().SetPosition(engine::Vector3(5.0f, 0.0f, 2.0f));
  Frame();
  EXPECT_GT(LoopbackAudio::Rms(Frame()), 3.0f * far) << "nearer is louder";
}

TEST_F(AudioWorld, MusicCrossFadesToTheNextTrack) {
  const ClipId other = audio->AddClip(Tone(5.0f, 550.0f), 1);
  audio->PlayMusic(longClip, 0.0f);
  FramesRms(2);
  audio->PlayMusic(other, 1.0f);
  // The new track counts as the current music at once, although the old one is still fading out.
  EXPECT_EQ(audio->music(), other);
  FramesRms(30);
  EXPECT_EQ(audio->PlayingCount(longClip), 1) << "halfway both sound";
  EXPECT_EQ(audio->PlayingCount(other), 1);
  // The 1 s fade is over by now, and the old track has given its voice back instead of playing on
  // unheard.
  FramesRms(40);
  EXPECT_EQ(audio->PlayingCount(longClip), 0);
  EXPECT_EQ(audio->PlayingCount(other), 1);
  audio->PlayMusic(other, 1.0f);
  EXPECT_EQ(audio->PlayingCount(other), 1) << "the same track goes on";
  audio->StopMusic(0.5f);
  FramesRms(40);
  EXPECT_EQ(audio->PlayingCount(), 0);
  EXPECT_LT(FramesRms(1), 1e-4f);
}

TEST(AudioWithoutDevice, TheMachinesOutputOpensOrSaysOnceThatTheGameRunsSilent) {
  // The capture must exist before the device is opened and the system built, or a message from
  // either would be missed. Both outcomes are accepted, so the test holds on machines with and
  // without sound.
  engine::LogCapture log;
  AudioSystem audio(AudioDevice::OpenDefault());
  EXPECT_EQ(log.Count("the game runs silent"), audio.hasDevice() ? 0u : 1u);
}

TEST(AudioWithoutDevice, AcceptsEverythingAndSoundsNothing) {
  engine::Engine world;
  // A null device is a supported state: clips still get ids, while the calls below do nothing and
  // Play answers with an invalid id.
  auto& audio = world.Add<AudioSystem>(nullptr);
  const ClipId clip = audio.AddClip(Tone(0.1f));
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_FALSE(audio.Play(clip).valid());
  audio.PlayMusic(clip);
  audio.SetMuted(Bus::Music, true);
  audio.SetPaused(true);
  audio.SetPaused(false);
  audio.Stop(VoiceId{0, 0});
  world.Frame(kFrame);
  EXPECT_EQ(audio.PlayingCount(), 0);
}

// A clip made when it is first played sounds exactly as the same clip made beforehand.
TEST_F(AudioWorld, AClipMadeAtItsFirstPlaySoundsAsOneMadeBefore) {
  int made = 0;
  const ClipId lazy = audio->AddClip(
      [&made] {
        ++made;
        return Tone(0.3f);
      },
      3);
  EXPECT_EQ(made, 0) << "nothing made before it sounds";
  // The two clips of the fixture are made already, so the lazy one is the single clip still
  // missing.
  EXPECT_EQ(audio->MadeClipCount(), audio->ClipCount() - 1);
  // Stopping and then rendering one more frame lets the previous sound run out, so each recording
  // starts from silence. The exact comparisons below depend on that.
  const auto listen = [&](ClipId clip) {
    audio->Play(clip);
    std::vector<float> all;
    for (int i = 0; i < 25; ++i) {
      const auto part = Frame();
      all.insert(all.end(), part.begin(), part.end());
    }
    audio->StopAll();
    Frame();
    return all;
  };
  const std::vector<float> before = listen(shortClip);
  const std::vector<float> first = listen(lazy);
  const std::vector<float> again = listen(lazy);
  EXPECT_EQ(made, 1) << "made once";
  EXPECT_EQ(first, before);
  EXPECT_EQ(again, before);
  EXPECT_GT(LoopbackAudio::Rms(first), kHeardRms);
}

TEST(AudioWithoutDevice, MakesNoClip) {
  AudioSystem audio(nullptr);
  int made = 0;
  // With no output there is nothing to make samples for, so neither Play nor PlayMusic may call
  // the maker.
  const ClipId clip = audio.AddClip([&made] {
    ++made;
    return Tone(0.1f);
  });
  EXPECT_FALSE(audio.Play(clip).valid());
  audio.PlayMusic(clip);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(audio.MadeClipCount(), 0);
}

TEST(AudioSystem, UnknownOrEmptyClipsPlayNothing) {
  LoopbackAudio loopback;
  auto device = loopback.Open();
  if (!device) GTEST_SKIP() << "no OpenAL loopback device here";
  AudioSystem audio(std::move(device));
  EXPECT_FALSE(audio.Play(kNoClip).valid());
  // No clip has been added yet, so 5 is an id that was never handed out.
  EXPECT_FALSE(audio.Play(5).valid());
  EXPECT_FALSE(audio.Play(audio.AddClip(SoundClip{})).valid()) << "an empty clip";
}

}  // namespace
