/*
 * Checks the sound bank and the sound service that plays it. The bank tests parse JSON or
 * synthesize the shipped recipes directly. The playing tests use a fixture with a loopback device:
 * Listen runs frames and returns the level heard, judged against kHeardRms for audible and 1e-4
 * for silent. Because listening also moves time on, the order and length of the Listen calls
 * matter: fades and the limiter need frames to settle before silence can be measured.
 */
#include <gtest/gtest.h>

#include "engine/audio/Synth.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/services/SoundService.hpp"
#include "tests/game/services/SoundWorld.hpp"

namespace game {
namespace {

using engine::audio::kNoClip;
using testing_support::kHeardRms;
using testing_support::ShippedSoundBank;
using testing_support::SoundWorld;

// Casts each index from 0 up to kSoundCueCount, which relies on the enum's values being contiguous
// from 0.
std::vector<SoundCue> AllCues() {
  std::vector<SoundCue> cues;
  for (int i = 0; i < kSoundCueCount; ++i) cues.push_back(static_cast<SoundCue>(i));
  return cues;
}

// --- the bank ------------------------------------------------------------------------------------

TEST(SoundBankTest, TheShippedBankSoundsEveryMomentWithinRangeAndTheSameEveryTime) {
  const SoundBank bank = ShippedSoundBank();
  for (SoundCue cue : AllCues()) {
    SCOPED_TRACE(std::string(SoundCueName(cue)));
    ASSERT_TRUE(bank.effects.count(cue));
    const auto& recipe = bank.effects.at(cue).recipe;
    const auto clip = engine::audio::Synthesize(recipe, 11, bank.sampleRate);
    EXPECT_GT(clip.Peak(), 0.2f);
    EXPECT_LE(clip.Peak(), 0.95f) << "headroom: never clips";
    EXPECT_LT(clip.Duration(), 3.5f);
    // Synthesizing again with the same arguments must give identical samples, so a recipe can't
    // depend on changing state such as a clock.
    EXPECT_EQ(clip.samples, engine::audio::Synthesize(recipe, 11, bank.sampleRate).samples);
  }
  for (const char* loop : {"lab", "map"}) {
    SCOPED_TRACE(loop);
    ASSERT_TRUE(bank.music.count(loop));
    const auto clip = engine::audio::SynthesizeMusic(bank.music.at(loop), 3, bank.sampleRate);
    EXPECT_GT(clip.Duration(), 10.0f);
    EXPECT_LE(clip.Peak(), 0.8f) << "music stays below the effects";
  }
  EXPECT_EQ(bank.MusicForScene("World"), "map");
  // Different laboratories share one loop, while World has its own.
  EXPECT_EQ(bank.MusicForScene("Laboratory 1"), "lab");
  EXPECT_EQ(bank.MusicForScene("Laboratory 3"), "lab");
  EXPECT_EQ(bank.MusicForScene("Startup"), "");
}

TEST(SoundBankTest, MistakesNameTheField) {
  // Each entry holds one mistake and the text its error must contain. The path in that text leads
  // to the exact field, down to an array index such as tracks[0].
  const struct {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"effects":{"CoinClink":{}}})", "effects.CoinClink: no such moment"},
      {R"({"effects":{"CoinLand":{"waveform":"wobble"}}})", "effects.CoinLand.waveform: \"wobble\""},
      {R"({"music":{"lab":{"tracks":[]}}})", "music.lab.tracks"},
      {R"({"music":{"lab":{"tracks":[{"instrument":{"waveform":"x"}}]}}})", "music.lab.tracks[0].instrument.waveform"},
      {R"({"sceneMusic":{"World":"space"}})", "sceneMusic.World: no loop named \"space\""},
      {R"({"defaultMusic":"lab"})", "defaultMusic"},
  };
  for (const auto& c : cases) {
    SoundBank bank;
    std::string error;
    // The result of Parse is dereferenced unchecked, so every case must be valid JSON with its
    // mistake in the content.
    EXPECT_FALSE(ReadSoundBank(*engine::json::Parse(c.json), bank, error)) << c.json;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(SoundBankTest, FieldsLeftOutKeepTheirDefaults) {
  SoundBank bank;
  std::string error;
  ASSERT_TRUE(ReadSoundBank(*engine::json::Parse(R"({"effects":{"Impact":{"waveform":"noise","frequency":300}}})"),
                            bank, error));
  const auto& effect = bank.effects.at(SoundCue::Impact);
  EXPECT_EQ(effect.recipe.waveform, engine::audio::Waveform::Noise);
  // With only frequency given, the end frequency takes the same 300, so the pitch stays level.
  EXPECT_EQ(effect.recipe.frequencyEnd, 300.0f) << "no sweep unless asked";
  EXPECT_EQ(effect.maxVoices, SoundEffectConfig{}.maxVoices);
}

TEST(SoundCueTest, NamesReadBackAndMiningFollowsTheProduct) {
  for (SoundCue cue : AllCues()) EXPECT_EQ(SoundCueFromName(SoundCueName(cue)), cue);
  EXPECT_FALSE(SoundCueFromName("Nope"));
  EXPECT_EQ(MiningCueFor(ProductType::Saltpeter), SoundCue::MineSaltpeter);
  EXPECT_EQ(MiningCueFor(ProductType::RedOre), SoundCue::MineRedOre);
  // Not every product has a mining sound; for Fuel the result is empty.
  EXPECT_FALSE(MiningCueFor(ProductType::Fuel));
}

// --- playing -------------------------------------------------------------------------------------

TEST_F(SoundWorld, EveryMomentIsHeardInTheFrameItIsPlayed) {
  for (SoundCue cue : AllCues()) {
    SCOPED_TRACE(std::string(SoundCueName(cue)));
    // Clears the previous cue and lets two frames pass, so its tail can't be taken for the next
    // cue.
    sound->audio().StopAll();
    Listen(2);
    PlaySound(engine, cue);
    EXPECT_GT(Listen(), kHeardRms * 0.2f);
  }
}

TEST_F(SoundWorld, AMomentNamedInDataPlaysByItsName) {
  EXPECT_TRUE(PlaySound(engine, "CountdownGo").valid());
  // An unknown name gives an invalid handle.
  EXPECT_FALSE(PlaySound(engine, "CountdownGone").valid());
  EXPECT_GT(Listen(), kHeardRms);
}

TEST_F(SoundWorld, AFlightThatLandsEarlyStopsItsSound) {
  const auto flight = PlaySound(engine, SoundCue::RocketFlight);
  EXPECT_GT(Listen(30), kHeardRms);
  sound->Stop(flight, 0.1f);
  // Frames for the stop to take effect before the voice must be gone and the output silent.
  Listen(10);
  EXPECT_FALSE(sound->audio().IsPlaying(flight));
  EXPECT_LT(Listen(2), 1e-4f);
}

TEST_F(SoundWorld, ACoinStormIsNoLouderThanAFewCoinsAndDoesNotClip) {
  // Four coins at once set the reference level for the storm.
  for (int i = 0; i < 4; ++i) PlaySound(engine, SoundCue::CoinLand);
  const float few = Listen(3);
  sound->audio().StopAll();
  Listen(2);
  std::vector<float> storm;
  for (int frame = 0; frame < 30; ++frame) {
    // 50 coins a frame over 30 frames ask for 1500 sounds, yet at most 4 may be playing at the
    // end.
    for (int i = 0; i < 50; ++i) PlaySound(engine, SoundCue::CoinLand, engine::Vector3(0.0f, 0.0f, 5.0f));
    engine.Frame(testing_support::kFrame);
    // Rendered directly rather than through Listen, to keep the samples and measure level and peak
    // over the whole storm.
    const auto part = loopback.Render(testing_support::kFrame);
    storm.insert(storm.end(), part.begin(), part.end());
  }
  EXPECT_LE(sound->audio().PlayingCount(sound->ClipOf(SoundCue::CoinLand)), 4);
  EXPECT_LT(testing_support::LoopbackAudio::Rms(storm), few * 1.5f);
  EXPECT_LE(testing_support::LoopbackAudio::Peak(storm), 1.0f);
}

TEST_F(SoundWorld, AButtonTapClicks) {
  auto* canvas = engine::ui::CreateUIObject(engine, "Canvas", nullptr);
  canvas->AddComponent<engine::ui::Canvas>();
  auto* object = engine::ui::CreateUIObject(engine, "Button", canvas);
  // Stretched over the canvas, so that the tap position used below falls on the button.
  object->GetComponent<engine::ui::RectTransform>()->Stretch();
  object->AddComponent<engine::ui::Image>();
  int clicks = 0;
  object->AddComponent<engine::ui::Button>()->AddListener([&] { ++clicks; });
  Listen(2);
  const engine::Vector2 at(300.0f, 300.0f);
  input->InjectPointerDown(1, at);
  EXPECT_LT(Listen(), 1e-4f) << "pressing is silent";
  // The release has the same pointer id and position as the press, so the two together make one
  // click, and the sound comes with it.
  input->InjectPointerUp(1, at);
  EXPECT_GT(Listen(), kHeardRms);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SoundWorld, MutingEffectsSilencesThemAndIsKeptForTheNextStart) {
  sound->SetEffectsMuted(true);
  // The switch is written to the store as it is set, which is what the restart below reads back.
  EXPECT_EQ(store->saved().at(SoundService::kEffectsMutedKey), "1");
  PlaySound(engine, SoundCue::LotFinished);
  EXPECT_LT(Listen(3), 1e-4f);

  // Starts the service again; the effects switch comes back muted and the music switch is
  // unaffected.
  StartSound();
  EXPECT_TRUE(sound->effectsMuted());
  EXPECT_FALSE(sound->musicMuted());
  PlaySound(engine, SoundCue::LotFinished);
  EXPECT_LT(Listen(3), 1e-4f);
  sound->SetEffectsMuted(false);
  EXPECT_EQ(store->saved().at(SoundService::kEffectsMutedKey), "0");
  PlaySound(engine, SoundCue::LotFinished);
  EXPECT_GT(Listen(3), kHeardRms);
}

TEST_F(SoundWorld, MutingMusicSilencesTheLoopAndUnmutingGoesOn) {
  sound->PlaySceneMusic("Laboratory 1");
  EXPECT_GT(Listen(90), kHeardRms);
  sound->SetMusicMuted(true);
  Listen(2);  // the device ramps the gain down rather than click
  EXPECT_LT(Listen(10), 1e-4f);
  EXPECT_EQ(store->saved().at(SoundService::kMusicMutedKey), "1");
  // No new PlaySceneMusic call is needed: the loop is still current and becomes audible again.
  sound->SetMusicMuted(false);
  Listen();
  EXPECT_GT(Listen(10), kHeardRms);
}

TEST_F(SoundWorld, HidingTheGameSilencesEverythingAndShowingItResumes) {
  sound->PlaySceneMusic("World");
  Listen(90);
  PlaySound(engine, SoundCue::RocketFlight);
  EXPECT_GT(Listen(5), kHeardRms);
  visibility->Report(false);
  Listen();  // what the device's limiter still held
  EXPECT_LT(Listen(10), 1e-4f);
  // Played while hidden, this cue is dropped rather than held back: after the game is shown again
  // its playing count is 0, whereas the flight that began earlier carries on.
  PlaySound(engine, SoundCue::Impact);
  EXPECT_LT(Listen(10), 1e-4f) << "nothing starts while hidden";
  visibility->Report(true);
  EXPECT_GT(Listen(5), kHeardRms);
  EXPECT_EQ(sound->audio().PlayingCount(sound->ClipOf(SoundCue::RocketFlight)), 1) << "the flight goes on";
  EXPECT_EQ(sound->audio().PlayingCount(sound->ClipOf(SoundCue::Impact)), 0);
}

TEST_F(SoundWorld, AnAdvertisementSilencesTheGameUntilItCloses) {
  ads->settings.adDuration = 2.0f;
  ads->Initialize();
  // The local ad network needs frames to initialize, and more after Load, before the ad is ready
  // to show.
  Listen(60);
  ads->Load(engine::services::AdKind::Rewarded, "unit");
  Listen(90);
  ASSERT_TRUE(ads->IsReady(engine::services::AdKind::Rewarded, "unit"));
  sound->PlaySceneMusic("World");
  EXPECT_GT(Listen(90), kHeardRms);
  ads->Show(engine::services::AdKind::Rewarded, "unit");
  Listen();
  EXPECT_LT(Listen(60), 1e-4f);
  // Hiding now gives a second reason for silence. When the ad closes, the sound must stay off
  // until the game is shown too.
  visibility->Report(false);
  Listen(70);  // the advertisement closes by itself while the game is hidden
  EXPECT_FALSE(ads->overlay());
  EXPECT_LT(Listen(5), 1e-4f) << "still hidden";
  visibility->Report(true);
  EXPECT_GT(Listen(5), kHeardRms);
}

TEST_F(SoundWorld, EachSceneOpensWithItsLoopCrossFadingFromTheLast) {
  // The builders are empty, as the music is chosen by the scene's name alone.
  for (const char* name : {"Startup", "Laboratory 1", "World"})
    engine.scenes().Register(name, [](engine::Engine&, engine::Scene&) {});
  const auto lab = sound->MusicClip("lab");
  const auto map = sound->MusicClip("map");
  // If the loop had no clip, the comparison with lab below would pass without any music playing.
  ASSERT_NE(lab, kNoClip);
  engine.LoadSceneNow("Startup");
  EXPECT_EQ(sound->audio().music(), kNoClip);
  engine.LoadSceneNow("Laboratory 1");
  EXPECT_EQ(sound->audio().music(), lab);
  Listen(90);
  engine.scenes().LoadScene("World");
  Listen(2);
  EXPECT_EQ(sound->audio().music(), map);
  // Two frames into the change both loops are playing: the old one ends only after its fade, while
  // music() already returns the new one.
  EXPECT_EQ(sound->audio().PlayingCount(lab), 1) << "fading out";
  Listen(90);
  EXPECT_EQ(sound->audio().PlayingCount(lab), 0);
  EXPECT_EQ(sound->audio().PlayingCount(map), 1);
  engine.scenes().LoadScene("World");
  Listen(2);
  EXPECT_EQ(sound->audio().PlayingCount(map), 1) << "the same loop goes on across a reload";
}

TEST(SoundServiceTest, WithoutAnAudioDeviceTheGameRunsSilentAndTheSwitchesStillWork) {
  engine::Engine world;
  world.Add<engine::Input>();
  world.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
  // Must be harmless, since the sound service is only set on the next line.
  PlaySound(world, SoundCue::Launch);  // no sound service at all: nothing
  auto& sound = world.Set<SoundService>(std::make_unique<SoundService>(world, ShippedSoundBank()));
  EXPECT_FALSE(sound.audio().hasDevice());
  PlaySound(world, SoundCue::Launch);
  sound.PlaySceneMusic("World");
  sound.SetMusicMuted(true);
  world.Frame(testing_support::kFrame);
  EXPECT_TRUE(sound.musicMuted());
  // The switch is stored even though there is no device to mute.
  EXPECT_EQ(world.Get<engine::PreferenceStore>()->GetString(SoundService::kMusicMutedKey), "1");
  EXPECT_GT(sound.audio().ClipCount(), 0);
  // Clips are registered when the service starts, but none has been synthesized, even after play
  // requests.
  EXPECT_EQ(sound.audio().MadeClipCount(), 0) << "no sound is synthesised for a machine without output";
}

}  // namespace
}  // namespace game
