// What a player sees at a first start of each lab, on phones from 9:16 to 9:21: the worker below
// the middle of the screen, the guidance arrow shown and what it points at on the screen, and the
// lots the player cannot pay are not pointed at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/Scenes.hpp"
#include "game/data/UserData.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/FoundationPlace.hpp"
#include "game/lab/Game.hpp"
#include "game/lab/NearestLotGuide.hpp"
#include "game/lab/ProductDeposits.hpp"

namespace {

using engine::Vector3;

constexpr float kDt = 1.0f / 60.0f;

struct Phone {
  const char* name;
  int width, height;
};
const Phone kPhones[] = {{"9:16", 360, 640}, {"390x844", 390, 844}, {"9:21", 360, 840}};

class LabFraming : public ::testing::Test {
 protected:
  // A first start of the scene on that phone, a second of play later.
  void Open(const std::string& scene, const Phone& phone) {
    world = std::make_unique<engine::Engine>();
    world->screen().width = phone.width;
    world->screen().height = phone.height;
    world->Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
    auto data = std::make_unique<game::content::DesignerData>();
    std::string error;
    ASSERT_TRUE(game::content::LoadDesignerData(MB_ASSETS_DIR, *data, error)) << error;
    world->Set<game::content::DesignerData>(std::move(data));
    game::content::RegisterScenes(*world);
    ASSERT_TRUE(world->LoadSceneNow(scene));
    for (int i = 0; i < 60; ++i) world->Frame(kDt);
    for (const auto& object : world->activeScene().objects()) {
      if (auto* found = object->GetComponent<game::Game>()) lab = found;
    }
    ASSERT_NE(lab, nullptr);
    worker = lab->character.Get();
    camera = engine::Camera::Main(*world);
    ASSERT_NE(camera, nullptr);
  }

  // A point of the world as a share of the screen (0..1 from the bottom left).
  engine::Vector2 OnScreen(const Vector3& at) const {
    const Vector3 p = camera->WorldToViewportPoint(at);
    return {p.x, p.y};
  }
  bool Inside(const Vector3& at, float margin = 0.02f) const {
    const engine::Vector2 p = OnScreen(at);
    return p.x > margin && p.x < 1.0f - margin && p.y > margin && p.y < 1.0f - margin;
  }

  engine::LogCapture quiet;
  std::unique_ptr<engine::Engine> world;
  game::Game* lab = nullptr;
  game::Character* worker = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_F(LabFraming, AtAFirstStartOfEveryLabTheWorkerStandsLowAndTheGuidedLotIsOnTheScreen) {
  game::content::DesignerData shipped;
  std::string error;
  ASSERT_TRUE(game::content::LoadDesignerData(MB_ASSETS_DIR, shipped, error)) << error;
  for (const auto& layout : shipped.layouts) {
    for (const Phone& phone : kPhones) {
      SCOPED_TRACE(layout.sceneName + " on " + phone.name);
      ASSERT_NO_FATAL_FAILURE(Open(layout.sceneName, phone));
      const engine::Vector2 standing = OnScreen(worker->transform().position());
      EXPECT_GT(standing.x, 1.0f / 3.0f);
      EXPECT_LT(standing.x, 2.0f / 3.0f);
      EXPECT_GT(standing.y, 0.25f) << "not at the bottom edge";
      EXPECT_LT(standing.y, 0.5f) << "below the middle: the yard ahead shows";
      // Something is guided, and it is on the screen, whole (a lot is 2.8 units square).
      ASSERT_TRUE(worker->arrow->activeSelf());
      const engine::GameObject* target = worker->arrowTarget.Get();
      ASSERT_NE(target, nullptr);
      const Vector3 at = target->transform().position();
      for (const Vector3& corner : {Vector3(-1.4f, 0, -1.4f), Vector3(1.4f, 0, -1.4f), Vector3(-1.4f, 0, 1.4f),
                                    Vector3(1.4f, 0, 1.4f)}) {
        EXPECT_TRUE(Inside(at + corner)) << target->name() << " at " << OnScreen(at + corner).x << ", "
                                         << OnScreen(at + corner).y;
      }
      // At least two things to do in sight: lots to pay, deposits to mine.
      int things = 0;
      for (const auto& lot : lab->places) {
        if (lot && lot->gameObject().activeInHierarchy() && !lot->producePlaceData->isBought &&
            Inside(lot->transform().position())) {
          ++things;
        }
      }
      for (const auto& object : world->activeScene().objects()) {
        if (auto* deposit = object->GetComponent<game::ProductDeposits>()) things += Inside(deposit->transform().position());
      }
      EXPECT_GE(things, 2);
    }
  }
}

TEST_F(LabFraming, WhenNothingElseIsGuidedTheArrowPointsAtTheNearestLotThePlayerCanPay) {
  ASSERT_NO_FATAL_FAILURE(Open("Laboratory 1", kPhones[1]));
  game::NearestLotGuide* guide = nullptr;
  for (const auto& object : world->activeScene().objects()) {
    if (auto* found = object->GetComponent<game::NearestLotGuide>()) guide = found;
  }
  ASSERT_NE(guide, nullptr);
  EXPECT_FALSE(worker->onCarryProduct.HasSubscribers()) << "no first-launch guidance in this lab";
  auto offered = [&] {
    std::vector<game::FoundationPlace*> lots;
    for (const auto& lot : lab->places) {
      if (lot && lot->gameObject().activeInHierarchy() && !lot->producePlaceData->isBought) lots.push_back(lot.Get());
    }
    return lots;
  };
  ASSERT_FALSE(offered().empty());
  game::FoundationPlace* first = offered().front();
  EXPECT_EQ(worker->arrowTarget.Get(), &first->gameObject());

  struct Case {
    const char* name;
    int money;
    int price;   // of the first offered lot
    bool shown;  // an arrow points at it
  };
  const Case cases[] = {
      {"AffordableLot", 100, 10, true},
      {"NotEnoughButSomeMoney", 5, 10, true},  // the only lot offered: he can pay part of it
      {"NoMoneyAtAll", 0, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lab->userData->softMoney = c.money;
    first->producePlaceData->remainPrice = c.price;
    worker->HideArrow(worker->arrowTarget.Get());
    world->Frame(kDt);
    EXPECT_EQ(worker->arrow->activeSelf(), c.shown);
    if (c.shown) EXPECT_EQ(worker->arrowTarget.Get(), &first->gameObject());
  }

  // Standing at an offered lot he is where he can pay: the arrow leaves him alone.
  lab->userData->softMoney = 100;
  worker->transform().SetPosition(first->transform().position());
  worker->HideArrow(worker->arrowTarget.Get());
  world->Frame(kDt);
  EXPECT_FALSE(worker->arrow->activeSelf());
  EXPECT_EQ(guide->Choose(), nullptr);
}

}  // namespace
