#pragma once
// A building lot. It shows its remaining price and, while the worker stands on it, takes soft money
// in small steps, each step flying a coin from the worker to the lot. Paid off, it has the places
// factory build its building, records the purchase, reports it and hides. It shows only once every
// lot its configuration names as a prerequisite is bought; a lot bought earlier rebuilds its
// building at scene start without payment or report.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/TriggerEventsProvider.hpp"
#include "game/data/Config.hpp"
#include "game/data/UserData.hpp"

namespace game {

class Character;
class PlacesFactory;

class FoundationPlace : public engine::Component {
 public:
  static constexpr const char* kPriceFormat = "<space=1.15em><size=150%><sprite index=1><br><size=100%>{0}";
  static constexpr float kStopSpeed = 0.1f;  // a payer that must stand still moves at most this fast
  static constexpr float kCoinJumpPower = 2.5f;
  static constexpr float kCoinScatter = 0.5f;  // landing points lie this far around the lot's centre
  static constexpr float kCounterJoltSeconds = 0.2f;  // the price bubble's jolt as a coin lands

  // Editor values.
  std::string id;
  bool isBoughtOnStart = false;
  bool needCharacterStop = false;
  int spendMoneyPerSpawn = 1;
  float cooldown = 0.25f;
  float flyDuration = 0.55f;
  std::string dollarBlast;  // template of the effect where a coin lands
  std::string spawnBlast;   // template of the sparkle and pop where a bought building appears
  engine::Ref<engine::ui::Label> priceRemain;
  engine::Ref<TriggerEventsProvider> triggerEventsProvider;
  engine::Ref<engine::Transform> spawnPoint;
  // Run time.
  engine::Ref<Character> consumer;
  float delay = 0.0f;
  // Construction.
  std::shared_ptr<PlacesFactory> placesFactory;
  std::shared_ptr<UserData> userData;
  ProducePlaceData* producePlaceData = nullptr;  // an entry of userData's list
  const ProducePlaceConfig* config = nullptr;
  engine::Ref<Character> character;
  std::vector<engine::Ref<FoundationPlace>> places;
  engine::Event<> onSpawn;

  void Construct(std::shared_ptr<PlacesFactory> placesFactory, std::shared_ptr<UserData> userData,
                 ProducePlaceData* producePlaceData, const ProducePlaceConfig* config, Character* character,
                 std::vector<engine::Ref<FoundationPlace>> places);
  void Initialize(const std::function<void()>& OnSpawn);
  void CheckCanBuy();
  void CheckIsBought();
  void Spawn(bool isBuy);

  void OnActorEnter(engine::Collider& other);
  void OnActorStay(engine::Collider& other);
  void OnActorExit(engine::Collider& other);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update(float deltaTime) override;

 private:
  engine::Vector3 counterScale_{1.0f};  // the price bubble's scale at rest
  void TryBecomePayer(engine::Collider& other);
  void ShowPrice();
  void FlyCoin(Character& payer);
  void CompletePurchase();

  bool subscribed_ = false;
};

}  // namespace game
