#pragma once
// The lab scene's composition root. When the scene starts it loads the saved progress, builds the
// lab's services in a fixed order, hands them to the worker and the lots, writes the starting values
// into the screens and wires the first-launch guidance; after that everything runs in the objects it
// wired. When the scene closes it releases what it subscribed.
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/data/Config.hpp"
#include "game/data/ContentService.hpp"
#include "game/data/RocketData.hpp"
#include "game/data/UserData.hpp"

namespace game {

class Character;
class CharacterProductsData;
class CharacterUpgrader;
class FollowCamera;
class FoundationPlace;
class InternetConnectionChecker;
class Max;
class PlaceUpgrader;
class PlacesFactory;
class Product;
class RockerUpgrader;
class UIService;
class UIView;

class Game final : public engine::Component {
 public:
  static constexpr const char* kUserDataKey = "userData";
  static constexpr const char* kRocketDataKey = "rocketData";
  static constexpr const char* kIdleGameSceneKey = "IdleGameScene";
  static constexpr float kConnectionCheckSeconds = 120.0f;
  static constexpr float kTransitionSeconds = 1.0f;

  // Scene settings.
  engine::Ref<game::UIView> UIView;
  engine::Ref<Character> character;
  engine::Ref<engine::GameObject> focusTarget;
  engine::Ref<ContentService> contentService;
  const Config* config = nullptr;  // the designer data the engine holds
  std::vector<engine::Ref<FoundationPlace>> places;
  // Built at start.
  engine::Ref<Max> max;
  std::shared_ptr<ConfigsService> configsService;
  std::shared_ptr<UIService> uiService;
  std::shared_ptr<UserData> userData;
  std::shared_ptr<RocketData> rocketData;
  std::shared_ptr<PlaceUpgrader> placeUpgrader;
  std::shared_ptr<CharacterUpgrader> characterUpgrader;
  std::shared_ptr<RockerUpgrader> rockerUpgrader;
  std::shared_ptr<CharacterProductsData> characterProductsData;
  engine::Ref<FollowCamera> followCamera;
  std::shared_ptr<InternetConnectionChecker> internetConnectionChecker;

  const std::shared_ptr<PlacesFactory>& factory() const { return factory_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetUpLots();
  void WireGuidance();
  void FillScreens();
  void OnCarryProduct(Product* product);
  void OnDropProduct(Product* product);

  std::shared_ptr<PlacesFactory> factory_;
  bool guidanceWired_ = false;
};

}  // namespace game
