#pragma once
// Where every lab's lots stand: the designers' layout of one lab scene, read from its own file
// (assets/layouts/<scene name>.json). A lot's id is also its configuration's and its saved record's,
// so labs that share an id share that lot's state ("Laboratory 1" and its extended first-start
// version are one base; the rocket enlargements are one rocket's, whichever lab sells them).
#include <string>
#include <vector>

#include "engine/math/Math.hpp"
#include "game/data/Config.hpp"
#include "game/data/ProductType.hpp"

namespace game {

struct LotLayout {
  std::string id;
  float x = 0.0f, z = 0.0f;
  float rotation = 0.0f;  // facing, degrees about y
  int spendMoneyPerSpawn = 1;
  float cooldown = 0.25f;
  bool needCharacterStop = false;
  bool isBoughtOnStart = false;
  std::vector<std::string> unlocks;  // lots of this lab offered once this one and their other openers are bought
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

// Decor that stands in or around the yard and takes no part in play.
struct PropLayout {
  std::string kind;
  float x = 0.0f, z = 0.0f;
  float rotation = 0.0f;
  float scale = 1.0f;
};

// The lab camera: its tilt, its distance from the worker, how much of the yard it shows and where
// on the screen the worker stands. Every portrait phone sees the same width of the yard: the one
// the widest (9:16) sees; narrower phones see more of it ahead and behind.
struct CameraFraming {
  static constexpr float kWidestAspect = 9.0f / 16.0f;
  float pitch = 52.0f;         // degrees below the horizon
  float distance = 30.0f;      // world units back along the view
  float size = 16.0f;          // half the visible height at 9:16, world units (18 units across)
  float workerHeight = 0.36f;  // where the worker stands at 9:16: share of the screen's height from the bottom
};

// How a lab looks: the ground's colours, the sky, the fence around the yard and the sun.
struct LabLook {
  engine::Color grass{0.55f, 0.78f, 0.4f, 1.0f};  // the ground around the yard
  engine::Color yard{0.86f, 0.8f, 0.66f, 1.0f};
  engine::Color sky{0.55f, 0.8f, 0.96f, 1.0f};
  std::string fence = "rails";  // rails, pickets, wall, hedge or mesh
  engine::Color fenceColor{0.96f, 0.96f, 0.94f, 1.0f};
  engine::Color sun{1.0f, 0.97f, 0.9f, 1.0f};
  float sunIntensity = 0.75f;
  engine::Color ambient{0.5f, 0.53f, 0.6f, 1.0f};
};

struct LabLayout {
  std::string sceneName;
  engine::Vector3 workerStart{0.0f};
  engine::Vector3 yardCentre{0.0f};
  engine::Vector2 yardSize{30.0f, 30.0f};  // width along x, depth along z
  engine::Vector3 binAt{0.0f};
  CameraFraming camera;
  LabLook look;
  std::vector<LotLayout> lots;  // in the order the lab processes them; the first one starts the unlocks
  std::vector<ArmLayout> arms;
  std::vector<PropLayout> props;

  const LotLayout* LotFor(const std::string& id) const;
};

// The lab's configuration as this layout opens its lots: each place needs exactly the lots of this
// layout that name it among their unlocks.
Config ConfigWithUnlocks(const Config& config, const LabLayout& layout);

}  // namespace game
