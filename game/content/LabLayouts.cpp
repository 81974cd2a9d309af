#include "game/content/LabLayouts.hpp"

namespace game::content {

namespace {

using engine::Vector3;

// Where a building's stations lie in its own frame (the mats in front of it).
const Vector3 kSingleInput(-1.4f, 0.4f, -3.0f);
const Vector3 kSingleOutput(1.4f, 0.4f, -3.0f);
const Vector3 kWarheadTntInput(-2.6f, 0.4f, -3.0f);
const Vector3 kWarheadCannonballInput(0.0f, 0.4f, -3.0f);

// A lot whose building stands from the first start on.
LotLayout StartLot(const char* id, float x, float z) {
  LotLayout lot;
  lot.id = id;
  lot.x = x;
  lot.z = z;
  lot.isBoughtOnStart = true;
  return lot;
}

// Lots that pay in bigger steps as their prices grow, so that no lot takes long to fill.
LotLayout Lot(const char* id, float x, float z, int step = 1, float rotation = 0.0f) {
  LotLayout lot;
  lot.id = id;
  lot.x = x;
  lot.z = z;
  lot.rotation = rotation;
  lot.spendMoneyPerSpawn = step;
  lot.cooldown = step > 10 ? 0.15f : 0.25f;
  return lot;
}

// The bases grow away from the camera: an oil well and the rocket by the gate, then oil and fuel, saltpeter and
// TNT, red ore and cannonballs, and warheads at the far end. Labs further on spread wider.
std::vector<LabLayout> Build() {
  std::vector<LabLayout> labs;

  // The first base.
  LabLayout first;
  first.sceneName = "Laboratory 1";
  first.workerStart = Vector3(-1.0f, 0.0f, -14.0f);
  first.yardCentre = Vector3(0.0f, 0.0f, 4.0f);
  first.yardSize = engine::Vector2(30.0f, 46.0f);
  first.binAt = Vector3(1.5f, 0.0f, -16.0f);
  first.lots = {StartLot("OilDeposit1", -0.5f, -4.0f),     Lot("Rocket", -6.0f, -10.0f),
                Lot("OilFactory1", 5.0f, -8.0f),           Lot("FuilFactory1", 5.0f, 2.0f, 2),
                Lot("RocketSize1", -11.0f, -13.0f, 3),     Lot("SaltpeterMine1", -5.0f, 9.0f, 4),
                Lot("TNTFactory1", 5.0f, 12.0f, 6),        Lot("RedOreMine1", -5.0f, 18.0f, 8),
                Lot("CannonballFactory1", 5.0f, 22.0f, 10)};
  labs.push_back(first);

  // The first start's base: the same lots, then warheads, a second enlargement and a robot arm.
  LabLayout extended = first;
  extended.sceneName = "Laboratory 1 extended";
  extended.yardCentre = Vector3(0.0f, 0.0f, 8.0f);
  extended.yardSize = engine::Vector2(32.0f, 56.0f);
  extended.lots.push_back(Lot("WarheadFactory1", -3.0f, 30.0f, 15));
  extended.lots.push_back(Lot("RocketSize2", -11.0f, -9.0f, 12));
  extended.lots.push_back(Lot("OilArm1", 10.5f, -3.0f, 8));
  extended.arms = {
      {"Oil Arm 1", "OilArm1", "OilFactory1", "FuilFactory1", ProductType::Oil, kSingleInput, kSingleOutput}};
  labs.push_back(extended);

  // The fallback of the launcher's test mode opens the first base too.
  LabLayout fallback = first;
  fallback.sceneName = "Game";
  labs.push_back(fallback);

  // A bigger second base with two arms.
  LabLayout second;
  second.sceneName = "Laboratory 2";
  second.workerStart = Vector3(-1.0f, 0.0f, -15.0f);
  second.yardCentre = Vector3(0.0f, 0.0f, 9.0f);
  second.yardSize = engine::Vector2(36.0f, 62.0f);
  second.binAt = Vector3(1.5f, 0.0f, -17.0f);
  second.lots = {StartLot("OilDeposit2", -0.5f, -5.0f),
                 Lot("Rocket2", -7.0f, -11.0f, 2),
                 Lot("OilFactory2", 6.0f, -9.0f, 3),
                 Lot("FuilFactory2", 6.0f, 2.0f, 6),
                 Lot("RocketSize1", -13.0f, -15.0f, 3),
                 Lot("RocketSize2", -13.0f, -11.0f, 12),
                 Lot("RocketSize3", -13.0f, -7.0f, 25),
                 Lot("SaltpeterMine2", -6.0f, 10.0f, 12),
                 Lot("TNTFactory2", 6.0f, 13.0f, 18),
                 Lot("RedOreMine2", -6.0f, 20.0f, 24),
                 Lot("CannonballFactory2", 6.0f, 24.0f, 30),
                 Lot("WarheadFactory2", -3.5f, 31.0f, 45),
                 Lot("RocketSize4", -13.0f, -3.0f, 60),
                 Lot("OilArm2", 11.5f, -3.5f, 20),
                 Lot("TNTArm2", 9.4f, 8.2f, 30)};
  second.arms = {
      {"Oil Arm 2", "OilArm2", "OilFactory2", "FuilFactory2", ProductType::Oil, kSingleInput, kSingleOutput},
      {"TNT Arm 2", "TNTArm2", "TNTFactory2", "WarheadFactory2", ProductType::TNT, kWarheadTntInput, kSingleOutput}};
  labs.push_back(second);

  // The biggest base: three arms feed fuel and warheads.
  LabLayout third;
  third.sceneName = "Laboratory 3";
  third.workerStart = Vector3(-1.0f, 0.0f, -16.0f);
  third.yardCentre = Vector3(0.0f, 0.0f, 10.0f);
  third.yardSize = engine::Vector2(40.0f, 68.0f);
  third.binAt = Vector3(1.5f, 0.0f, -18.0f);
  third.lots = {StartLot("OilDeposit3", -0.5f, -6.0f),     Lot("Rocket3", -8.0f, -12.0f, 4),
                Lot("OilFactory3", 7.0f, -10.0f, 8),       Lot("FuilFactory3", 7.0f, 2.0f, 16),
                Lot("RocketSize1", -15.0f, -16.0f, 3),     Lot("RocketSize2", -15.0f, -12.0f, 12),
                Lot("RocketSize3", -15.0f, -8.0f, 25),     Lot("RocketSize4", -15.0f, -4.0f, 60),
                Lot("SaltpeterMine3", -7.0f, 11.0f, 32),   Lot("TNTFactory3", 7.0f, 14.0f, 48),
                Lot("RedOreMine3", -7.0f, 22.0f, 64),      Lot("CannonballFactory3", 7.0f, 26.0f, 80),
                Lot("WarheadFactory3", -4.0f, 33.0f, 120), Lot("RocketSize5", -15.0f, 0.0f, 125),
                Lot("RocketSize6", -15.0f, 4.0f, 200),     Lot("RocketSize7", -15.0f, 8.0f, 300),
                Lot("OilArm3", 12.5f, -4.0f, 60),          Lot("TNTArm3", 10.4f, 9.2f, 80),
                Lot("CannonballArm3", 10.4f, 21.2f, 80)};
  third.arms = {
      {"Oil Arm 3", "OilArm3", "OilFactory3", "FuilFactory3", ProductType::Oil, kSingleInput, kSingleOutput},
      {"TNT Arm 3", "TNTArm3", "TNTFactory3", "WarheadFactory3", ProductType::TNT, kWarheadTntInput, kSingleOutput},
      {"Cannonball Arm 3", "CannonballArm3", "CannonballFactory3", "WarheadFactory3", ProductType::Cannonball,
       kWarheadCannonballInput, kSingleOutput}};
  labs.push_back(third);
  return labs;
}

}  // namespace

const std::vector<LabLayout>& LabLayouts() {
  static const std::vector<LabLayout> labs = Build();
  return labs;
}

const LabLayout* LabLayoutFor(const std::string& sceneName) {
  for (const LabLayout& lab : LabLayouts()) {
    if (lab.sceneName == sceneName) return &lab;
  }
  return nullptr;
}

}  // namespace game::content
