// The road of one product through the real input path: a thumb on the screen steers the worker
// (the on-screen joystick turns the drag into the "Horizontal" and "Vertical" axes) into the oil
// deposit, where its mining throws oil; it picks the oil up, unloads it at the fuel factory, waits
// for the fuel and carries it away.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/FloatingJoystick.hpp"
#include "engine/input/Input.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/Image.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/HandPlacedLab.hpp"
#include "game/content/Scenes.hpp"
#include "game/core/SceneTransition.hpp"
#include "game/lab/Carryable.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/ProducePlace.hpp"
#include "game/lab/ProductDeposits.hpp"
#include "tests/support/TestSupport.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::ProductType;
using Layout = game::content::HandPlacedLayout;

constexpr float kDt = 0.02f;
constexpr int kThumb = 1;

class LabRoad : public ::testing::Test {
 protected:
  ~LabRoad() override { engine::Log::SetStderrEnabled(true); }
  LabRoad() {
    engine::Log::SetStderrEnabled(false);
    engine.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
    auto data = std::make_unique<game::content::DesignerData>();
    std::string error;
    EXPECT_TRUE(game::content::LoadDesignerData(MB_ASSETS_DIR, *data, error)) << error;
    config = data->config;
    engine.Set<game::content::DesignerData>(std::move(data));
    input = &engine.Add<engine::Input>();
    // The lab's pieces placed by hand, without lots: the road of one product on its own.
    engine.scenes().Register("Hand placed", game::content::BuildHandPlacedLab);
    EXPECT_TRUE(engine.LoadSceneNow("Hand placed"));
    worker = Find<game::Character>();
    for (auto* place : All<game::ProducePlace>()) {
      if (place->ProducedType() == ProductType::Fuel) fuelFactory = place;
    }
    for (auto* deposit : All<game::ProductDeposits>()) {
      if (deposit->type == ProductType::Oil) oilDeposit = deposit;
    }
    joystick = Find<engine::FloatingJoystick>();
  }

  template <class T>
  std::vector<T*> All() {
    std::vector<T*> found;
    for (const auto& object : engine.activeScene().objects()) {
      for (T* c : object->template GetComponentsInChildren<T>()) found.push_back(c);
    }
    return found;
  }
  template <class T>
  T* Find() {
    auto all = All<T>();
    return all.empty() ? nullptr : all.front();
  }

  Vector3 WorkerAt() const { return worker->transform().position(); }
  const game::CharacterProductsData& Stack() const { return *worker->productsData; }
  int Carried(ProductType type) const {
    int n = 0;
    for (const auto& p : Stack().carriedProducts) n += (p && p->type == type) ? 1 : 0;
    return n;
  }

  // The thumb goes down in the middle of the lower screen and holds there.
  void ThumbDown() {
    input->InjectPointerDown(kThumb, centre_);
    Frame();
  }
  // Drags the thumb so that the worker heads for the point (the camera looks along +z).
  void DragTowards(const Vector3& goal) {
    Vector3 d = goal - WorkerAt();
    d.y = 0.0f;
    const float length = engine::math::Magnitude(d);
    const Vector2 direction = length > 1e-4f ? Vector2(d.x, d.z) / length : Vector2(0.0f);
    input->InjectPointerMove(kThumb, centre_ + direction * joystick->radius() * 1.5f);
  }
  void ThumbUp() {
    input->InjectPointerUp(kThumb, centre_);
    Frame();
    Frame();
  }
  // Walks to the point with the thumb down; false when it takes too long.
  bool WalkTo(const Vector3& goal, float within = 0.3f, int maxFrames = 600) {
    ThumbDown();
    for (int frame = 0; frame < maxFrames; ++frame) {
      Vector3 d = goal - WorkerAt();
      d.y = 0.0f;
      if (engine::math::Magnitude(d) < within) {
        ThumbUp();
        return true;
      }
      DragTowards(goal);
      Frame();
    }
    ThumbUp();
    return false;
  }
  void Frame() { engine.Frame(kDt); }
  bool FramesUntil(const std::function<bool()>& done, int maxFrames) {
    return testing_support::StepUntil(engine, done, maxFrames, kDt);
  }
  game::Carryable* NearestLooseOil() {
    game::Carryable* nearest = nullptr;
    float best = 1e9f;
    for (auto* c : All<game::Carryable>()) {
      if (c->state != game::CarryableState::DestroyTimer || !c->enabled() || c->product->type != ProductType::Oil) {
        continue;
      }
      const float distance = engine::math::Distance(c->transform().position(), WorkerAt());
      if (distance < best) {
        best = distance;
        nearest = c;
      }
    }
    return nearest;
  }

  engine::Engine engine;
  engine::LogCapture quiet;
  game::Config config;
  engine::Input* input = nullptr;
  game::Character* worker = nullptr;
  game::ProducePlace* fuelFactory = nullptr;
  game::ProductDeposits* oilDeposit = nullptr;
  engine::FloatingJoystick* joystick = nullptr;
  Vector2 centre_{540.0f, 600.0f};
};

// The hand-placed lab opens behind the wipe as every lab does, and the wipe clears.
TEST_F(LabRoad, TheYardShowsOnceTheOpeningWipeIsOver) {
  auto* wipe = Find<game::SceneTransition>();
  ASSERT_NE(wipe, nullptr);
  engine::ui::Image* cover = wipe->silhouetteImage.Get();
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->enabled());
  EXPECT_TRUE(FramesUntil([&] { return !cover->enabled(); }, 120));
}

TEST_F(LabRoad, OilFromTheDepositBecomesFuelThatTheWorkerCarriesAway) {
  ASSERT_NE(worker, nullptr);
  ASSERT_NE(fuelFactory, nullptr);
  ASSERT_NE(oilDeposit, nullptr);
  ASSERT_NE(joystick, nullptr);
  const game::ProducePlaceConfig* fuel = game::ConfigsService(config).ProducePlaceConfigFor(game::kFuelFactoryPlaceId);
  ASSERT_NE(fuel, nullptr);
  const int oilPerFuel = fuel->pricePerItem.items.at(0).amount;
  const float duration = fuel->speedLevelItems.at(0).produceDuration;

  // Into the deposit, with empty hands: the mining starts and its strikes throw oil.
  const Vector3 deposit = oilDeposit->transform().position();
  ASSERT_TRUE(WalkTo(deposit + Vector3(1.0f, 0.0f, 0.0f)));
  EXPECT_EQ(oilDeposit->worker.Get(), worker);
  EXPECT_EQ(Stack().state, game::CharacterProduceState::Work);
  EXPECT_TRUE(worker->animator->GetBool("MineOil"));
  ASSERT_TRUE(FramesUntil([&] { return oilDeposit->mined == static_cast<int>(oilDeposit->parts.size()); }, 600));
  EXPECT_EQ(Stack().state, game::CharacterProduceState::Idle);  // exhausted: the worker is free again

  // Picks the oil up, walking over each item in turn.
  while (Carried(ProductType::Oil) < oilPerFuel) {
    game::Carryable* item = NearestLooseOil();
    ASSERT_NE(item, nullptr) << "no oil left on the ground";
    engine::Ref<game::Carryable> target = item;
    const Vector3 at = item->transform().position();
    WalkTo(at, 0.2f, 200);
    FramesUntil([&] { return !target || !target->enabled(); }, 5);
  }
  const int oils = Carried(ProductType::Oil);

  // Unloads it at the fuel factory's input station.
  game::ConsumePlace* input = fuelFactory->consumePlaces.at(0).Get();
  const Vector3 inputMat = input->provider->transform().position();
  double recipeInAt = -1.0;  // when the station holds a whole recipe
  int consumed = 0;
  input->onProductConsume.Add([&](game::Product*) {
    if (++consumed == oilPerFuel) recipeInAt = engine.time().time;
  });
  ASSERT_TRUE(WalkTo(Vector3(inputMat.x, 0.0f, inputMat.z)));
  ASSERT_TRUE(FramesUntil([&] { return fuelFactory->processState == game::ProcessState::Process; }, 60 * oils));

  // The fuel comes out after the configured duration.
  game::DistributePlace* output = fuelFactory->distributePlace.Get();
  auto fuelOut = [&] {
    for (const auto& slot : output->productPlacePoints) {
      if (slot->HasProduct()) return true;
    }
    return false;
  };
  ASSERT_TRUE(FramesUntil(fuelOut, 1000));
  ASSERT_GE(recipeInAt, 0.0);
  EXPECT_NEAR(engine.time().time - recipeInAt, duration, 0.05);
  EXPECT_EQ(Carried(ProductType::Oil), 0);  // every oil went in meanwhile
  EXPECT_GT(oils, 0);

  // And the worker carries it away.
  const Vector3 outputMat = output->provider->transform().position();
  ASSERT_TRUE(WalkTo(Vector3(outputMat.x, 0.0f, outputMat.z)));
  ASSERT_TRUE(FramesUntil([&] { return Carried(ProductType::Fuel) >= 1; }, 30));
  ASSERT_TRUE(WalkTo(Vector3(Layout::kWorkerX, 0.0f, Layout::kWorkerZ)));
  Frame();
  EXPECT_GE(Carried(ProductType::Fuel), 1);
  EXPECT_EQ(Stack().state, game::CharacterProduceState::Carry);
}

}  // namespace
