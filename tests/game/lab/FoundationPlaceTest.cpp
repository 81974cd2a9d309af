#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.hpp"
#include "game/services/SoundService.hpp"
#include "tests/game/lab/BaseFixture.hpp"
#include "tests/game/services/SoundWorld.hpp"
#include "tests/support/LoopbackAudio.hpp"

namespace lab_test {
namespace {

using engine::Vector3;

const Vector3 kLotAt(10.0f, 0.0f, 0.0f);
const Vector3 kAway(-50.0f, 0.0f, 0.0f);

struct LotTest : ::testing::Test {
  Base lab;
  game::FoundationPlace* lot = nullptr;

  // One lot "Mine" that builds a deposit for price, with the payer holding money.
  void OneLot(int price, int money, int perStep = 1) {
    lab.config.producePlaceConfigs.push_back(PlaceConfig("Mine", {}, price, kDeposit));
    lab.config.initSoftMoney = money;
    lab.Open();
    lot = lab.AddLot("Mine", kLotAt);
    lot->spendMoneyPerSpawn = perStep;
    lab.ConstructLots();
  }
  game::ProducePlaceData& Record() { return *lab.user->ProducePlaceDataById("Mine"); }
};

TEST_F(LotTest, PaysOneCoinPerStepACooldownApartAndBuildsInTheFrameOfTheLastStep) {
  OneLot(4, 10);
  std::vector<int> stepFrames;
  int frame = 0;
  int lastPrice = Record().remainPrice;
  lab.MoveTo(lab.character, kLotAt);
  while (frame < 100 && !Record().isBought) {
    lab.Step();
    ++frame;
    if (Record().remainPrice != lastPrice) {
      stepFrames.push_back(frame);
      lastPrice = Record().remainPrice;
      // The building stands exactly when the last coin is paid.
      EXPECT_EQ(lab.Deposits(), lastPrice == 0 ? 1 : 0) << "frame " << frame;
    }
  }
  ASSERT_EQ(stepFrames.size(), 4u);
  // The pause of 0.25 s runs out over 13 frames of 0.02 s; the next frame pays.
  for (size_t i = 1; i < stepFrames.size(); ++i) EXPECT_EQ(stepFrames[i] - stepFrames[i - 1], 14);
  EXPECT_EQ(lab.user->softMoney, 6);
  EXPECT_TRUE(Record().isBought);
  EXPECT_FALSE(lot->gameObject().activeSelf());
  EXPECT_EQ(lab.analytics->Names(), (std::vector<std::string>{"buy_place_Mine", "buy_place"}));
  EXPECT_EQ(lab.analytics->sends, 1);
  // Each step flew a coin; the coins are gone once they landed.
  lab.Step(40);
  EXPECT_EQ(lab.engine.activeScene().Find(kCoin), nullptr);
}

TEST_F(LotTest, APayerShortOfMoneyPaysWhatItHasAndTheLotWaits) {
  OneLot(7, 2, 5);
  lab.MoveTo(lab.character, kLotAt);
  lab.Step(60);
  EXPECT_EQ(Record().remainPrice, 5);
  EXPECT_EQ(lab.user->softMoney, 0);
  EXPECT_FALSE(Record().isBought);
  EXPECT_TRUE(lot->gameObject().activeSelf());
}

TEST_F(LotTest, PartPaymentIsSavedOnLeavingAndKeptAfterARestart) {
  OneLot(30, 100, 2);
  lab.MoveTo(lab.character, kLotAt);
  lab.Step(30);  // three steps: frames 1, 15, 29
  lab.MoveTo(lab.character, kAway);
  lab.Step(2);
  EXPECT_EQ(Record().remainPrice, 24);

  // A restart reads the saved record: the lot asks for what is left, and the money paid is gone.
  game::UserData reloaded(*lab.store, "userData", lab.config);
  ASSERT_NE(reloaded.ProducePlaceDataById("Mine"), nullptr);
  EXPECT_EQ(reloaded.ProducePlaceDataById("Mine")->remainPrice, 24);
  EXPECT_EQ(reloaded.softMoney, 94);
}

TEST_F(LotTest, ALotThatMustSeeItsPayerStandStillIgnoresARunner) {
  OneLot(3, 10);
  lot->needCharacterStop = true;
  lab.input->SetJoystickAxes(engine::Vector2(0.0f, 1.0f));
  lab.MoveTo(lab.character, kLotAt);
  lab.Step(5);
  EXPECT_EQ(Record().remainPrice, 3);
  EXPECT_FALSE(lot->consumer);
  lab.input->SetJoystickAxes(engine::Vector2(0.0f, 0.0f));
  lab.MoveTo(lab.character, kLotAt);
  ASSERT_TRUE(lab.StepUntil([&] { return static_cast<bool>(lot->consumer); }, 5));
  lab.Step(60);
  EXPECT_TRUE(Record().isBought);
}

TEST_F(LotTest, ASecondWorkerIsIgnoredWhileTheFirstPays) {
  OneLot(3, 10);
  game::Character* other = lab.MakeCharacter("Other", kAway, std::make_shared<game::CharacterProductsData>(), 3);
  other->userData = lab.user;
  lab.MoveTo(lab.character, kLotAt);
  lab.Step(2);
  lab.MoveTo(other, kLotAt);
  lab.Step(2);
  EXPECT_EQ(lot->consumer.Get(), lab.character);
  lab.MoveTo(lab.character, kAway);
  lab.Step(2);
  // Standing in the volume, the other worker takes over on the next physics step.
  EXPECT_EQ(lot->consumer.Get(), other);
}

TEST_F(LotTest, AFreeLotBuildsAsSoonAsItHasAPayer) {
  OneLot(0, 0);
  lab.Step(3);
  EXPECT_EQ(lab.Deposits(), 0);
  lab.MoveTo(lab.character, kLotAt);
  lab.Step(2);
  EXPECT_EQ(lab.Deposits(), 1);
  EXPECT_TRUE(Record().isBought);
}

TEST_F(LotTest, EachCoinSoundsLeavingAndLandingAndThePurchaseSoundsInTheFrameItCompletes) {
  using game::SoundCue;
  testing_support::LoopbackAudio loopback;
  auto device = loopback.Open();
  if (!device) GTEST_SKIP() << "no OpenAL loopback device here";
  lab.engine.Add<engine::audio::AudioSystem>(std::move(device));
  auto& sound = lab.engine.Set<game::SoundService>(
      std::make_unique<game::SoundService>(lab.engine, testing_support::ShippedSoundBank()));
  const auto playing = [&](SoundCue cue) { return sound.audio().PlayingCount(sound.ClipOf(cue)); };
  OneLot(2, 10);  // two coins a cooldown apart; the second completes the purchase

  std::vector<float> heard;
  int frame = 0, flew = 0, landed = 0, finished = 0, bought = 0;
  while (frame < 60) {
    if (frame == 2) lab.MoveTo(lab.character, kLotAt);  // two silent frames away from the lot first
    lab.Step();
    const auto part = loopback.Render(kDt);
    ++frame;
    if (bought) heard.insert(heard.end(), part.begin(), part.end());
    if (!flew && playing(SoundCue::CoinFly)) flew = frame;
    if (!landed && playing(SoundCue::CoinLand)) landed = frame;
    if (!finished && playing(SoundCue::LotFinished)) finished = frame;
    if (!bought && Record().isBought) bought = frame;
  }
  EXPECT_EQ(flew, 3);
  EXPECT_EQ(bought, 17);
  EXPECT_EQ(finished, bought);
  // The first coin is heard landing when its flight of 0.55 s ends, not before.
  EXPECT_NEAR(static_cast<float>(landed - flew) * kDt, lot->flyDuration, kDt);
  // From the purchase on, the lot (right of the camera) is heard, and from the right.
  EXPECT_GT(testing_support::LoopbackAudio::Rms(heard), testing_support::kHeardRms);
  EXPECT_GT(testing_support::LoopbackAudio::Rms(heard, 1), testing_support::LoopbackAudio::Rms(heard, 0));
}

TEST(LotPrerequisites, BuyingALotRevealsTheLotsItUnlocksInTheSameFrame) {
  Base lab;
  lab.config.producePlaceConfigs.push_back(PlaceConfig("A", {}, 1, kDeposit));
  lab.config.producePlaceConfigs.push_back(PlaceConfig("B", {"A"}, 5, kDeposit));
  lab.config.producePlaceConfigs.push_back(PlaceConfig("C", {"A", "B"}, 5, kDeposit));
  lab.Open();
  auto* a = lab.AddLot("A", kLotAt);
  auto* b = lab.AddLot("B", Vector3(20.0f, 0.0f, 0.0f));
  auto* c = lab.AddLot("C", Vector3(30.0f, 0.0f, 0.0f));
  lab.ConstructLots();
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_FALSE(c->gameObject().activeSelf());
  lab.MoveTo(lab.character, kLotAt);
  ASSERT_TRUE(lab.StepUntil([&] { return lab.user->ProducePlaceDataById("A")->isBought; }, 10));
  EXPECT_TRUE(b->gameObject().activeSelf());
  EXPECT_TRUE(lab.user->ProducePlaceDataById("B")->canBuy);
  EXPECT_FALSE(c->gameObject().activeSelf());
}

TEST(LotRestore, ABoughtLotRebuildsWithoutPaymentOrReport) {
  Base lab;
  lab.config.producePlaceConfigs.push_back(PlaceConfig("Mine", {}, 50, kDeposit));
  lab.config.producePlaceConfigs.push_back(PlaceConfig("Start", {}, 50, kDeposit));
  lab.Open();
  game::ProducePlaceData bought;
  bought.id = "Mine";
  bought.canBuy = true;
  bought.isBought = true;
  lab.user->producePlacesData.push_back(bought);
  auto* mine = lab.AddLot("Mine", kLotAt);
  auto* start = lab.AddLot("Start", Vector3(20.0f, 0.0f, 0.0f), true);  // bought on a fresh record
  lab.ConstructLots();
  lab.Step(1);
  EXPECT_EQ(lab.Deposits(), 2);
  EXPECT_FALSE(mine->gameObject().activeSelf());
  EXPECT_FALSE(start->gameObject().activeSelf());
  EXPECT_EQ(lab.user->softMoney, 100);
  EXPECT_TRUE(lab.analytics->events.empty());
}

// A bought building appears with its sparkle and pop, once, where the lot was; a building rebuilt at
// the scene's start (bought on an earlier visit) appears without one.
TEST(LotSpawnBlast, APurchaseSparklesOnceAndARestoreNever) {
  const auto blasts = [](Base& lab) {
    int n = 0;
    for (const auto& object : lab.engine.activeScene().objects()) {
      if (object->name() == "Blast" && !object->IsDestroying()) {
        ++n;
        EXPECT_EQ(object->transform().position(), kLotAt);
      }
    }
    return n;
  };
  const auto registerBlast = [](Base& lab) {
    lab.engine.RegisterTemplate("Blast", [](engine::Engine& e) { return e.CreateObject("Blast"); });
  };
  {
    Base lab;
    lab.config.producePlaceConfigs.push_back(PlaceConfig("Mine", {}, 2, kDeposit));
    lab.config.initSoftMoney = 10;
    lab.Open();
    registerBlast(lab);
    auto* lot = lab.AddLot("Mine", kLotAt);
    lot->spawnBlast = "Blast";
    lab.ConstructLots();
    lab.Step(2);
    EXPECT_EQ(blasts(lab), 0) << "nothing before the purchase";
    lab.MoveTo(lab.character, kLotAt);
    for (int frame = 0; frame < 100 && !lab.user->ProducePlaceDataById("Mine")->isBought; ++frame) lab.Step();
    ASSERT_TRUE(lab.user->ProducePlaceDataById("Mine")->isBought);
    EXPECT_EQ(blasts(lab), 1);
    lab.Step(5);
    EXPECT_EQ(blasts(lab), 1) << "only once";
  }
  {
    Base lab;
    lab.config.producePlaceConfigs.push_back(PlaceConfig("Mine", {}, 50, kDeposit));
    lab.Open();
    registerBlast(lab);
    game::ProducePlaceData bought;
    bought.id = "Mine";
    bought.canBuy = bought.isBought = true;
    lab.user->producePlacesData.push_back(bought);
    lab.AddLot("Mine", kLotAt)->spawnBlast = "Blast";
    lab.ConstructLots();
    lab.Step(2);
    EXPECT_EQ(lab.Deposits(), 1);
    EXPECT_EQ(blasts(lab), 0);
  }
}

}  // namespace
}  // namespace lab_test
