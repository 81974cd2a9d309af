#pragma once
// Where every lab's lots stand: the designers' layout of each lab scene. A lot's id is also its
// configuration's and its saved record's, so labs that share an id share that lot's state
// ("Laboratory 1" and its extended first-start version are one base; the rocket enlargements are
// one rocket's, whichever lab sells them). Each lab is a bigger base than the one before.
#include <string>
#include <vector>

#include "engine/math/Math.hpp"
#include "game/data/ProductType.hpp"

namespace game::content {

struct LotLayout {
  std::string id;
  float x = 0.0f, z = 0.0f;
  float rotation = 0.0f;  // degrees about y
  int spendMoneyPerSpawn = 1;
  float cooldown = 0.25f;
  bool needCharacterStop = false;
  bool isBoughtOnStart = false;
};

// An automation arm: the template its lot builds, the places it connects and where the belt ends,
// in the receiving building's own frame (its input station for the kind).
struct ArmLayout {
  std::string prefab;
  std::string lotId;
  std::string distributorPlaceId;
  std::string consumerPlaceId;
  ProductType productType = ProductType::NON;
  engine::Vector3 beltEndInConsumer{0.0f};
  engine::Vector3 pickInDistributor{0.0f};  // the supplier's output station, which the arm faces
};

struct LabLayout {
  std::string sceneName;
  engine::Vector3 workerStart{0.0f};
  engine::Vector3 yardCentre{0.0f};
  engine::Vector2 yardSize{30.0f, 30.0f};
  engine::Vector3 binAt{0.0f};
  std::vector<LotLayout> lots;  // in the order the lab processes them
  std::vector<ArmLayout> arms;
};

// Every lab the game opens, by scene name: the labs of the map's configuration among them.
const std::vector<LabLayout>& LabLayouts();
// The layout of that scene, or null.
const LabLayout* LabLayoutFor(const std::string& sceneName);

}  // namespace game::content
