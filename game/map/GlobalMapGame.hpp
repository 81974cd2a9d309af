#pragma once
// The global map's composition root and only controller. When the scene opens it loads the saved
// records, derives the rocket's reach, blast radius and damage, builds the screen's view data and
// then drives the visit through six states:
//
//   InitBase --3 s--> Aiming <--range--> AimOutOfRange
//   Aiming --attack--> RocketGoToTarget --the rocket lands--> TargetReached --4 s (1 s)--> ShowResultState
//
// One launch gives one strike: nothing leads back to aiming once the rocket flies. The visit ends
// with a scene load: the back button, the result panel's buttons, or a taken laboratory's select
// button.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/fx/ParticleEffect.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/core/VeryTinyStateMachine.hpp"
#include "game/data/Config.hpp"
#include "game/data/GlobalGameConfig.hpp"
#include "game/data/GlobalMapGameStorage.hpp"
#include "game/data/RocketData.hpp"
#include "game/data/UserData.hpp"
#include "game/map/City.hpp"
#include "game/map/CoinFlight.hpp"
#include "game/map/EarningsCountUp.hpp"
#include "game/map/Laboratory.hpp"
#include "game/map/PlanetMaker.hpp"
#include "game/map/RimMarkers.hpp"
#include "game/services/InternetConnectionChecker.hpp"
#include "game/services/Max.hpp"
#include "game/ui/UIService.hpp"
#include "game/ui/UIView.hpp"

namespace game {

class GlobalMapGame : public engine::Component {
 public:
  static constexpr const char* InitBaseState = "InitBase";
  static constexpr const char* AimingState = "Aiming";
  static constexpr const char* AimOutOfRangeState = "AimOutOfRange";
  static constexpr const char* RocketGoToTargetState = "RocketGoToTarget";
  static constexpr const char* TargetReachedState = "TargetReached";
  static constexpr const char* ShowResultState = "ShowResultState";
  static constexpr const char* F0 = "F0";  // the range is shown as a whole number

  // Preference keys and the scene names the map leaves for.
  static constexpr const char* kUserDataKey = "userData";
  static constexpr const char* kRocketDataKey = "rocketData";
  static constexpr const char* kGameStorageKey = "globalMapGameStorage";
  static constexpr const char* kDefaultLabScene = "Laboratory 1";
  static constexpr const char* kLeavePlacement = "global_map_to_lab";
  static constexpr const char* kDoubleRewardPlacement = "global_map_reward_x2";

  // Fixed timings and distances of the visit.
  static constexpr float kWipeSeconds = 2.0f;
  static constexpr float kFlyToBaseSeconds = 1.5f;
  static constexpr float kAimingAfterSeconds = 3.0f;
  static constexpr float kAimSeconds = 0.25f;
  static constexpr float kCheckerPeriodSeconds = 120.0f;

  // Set by the scene.
  engine::Ref<game::UIView> UIView;
  GlobalGameConfig globalGameConfig;
  Config config;
  engine::Ref<PlanetMaker> planet;
  engine::Ref<engine::GameObject> aim;
  engine::Ref<engine::ParticleEffect> fx;
  std::string projectilePrefab;
  engine::Ref<engine::Transform> rocketTransform;
  engine::Ref<engine::ParticleEffect> rocketFlame;
  engine::Ref<engine::Transform> rocketBaseTransform;
  engine::Ref<engine::Transform> rocketCameraParent;
  std::vector<std::string> citiesPrefabs;
  std::vector<std::string> laboratoryPrefabs;
  // The strike's celebration and the way to the sites out of sight (optional).
  engine::Ref<CoinFlight> coinFlight;
  engine::Ref<EarningsCountUp> earningsCountUp;
  engine::Ref<RimMarkers> rimMarkers;

  // Made by the assembly.
  std::unique_ptr<VeryTinyStateMachine> gameStateMachine;
  std::unique_ptr<UIService> uiService;
  GlobalMapGameData globalMapGameData;
  std::shared_ptr<UserData> userData;
  std::shared_ptr<RocketData> rocketData;
  std::shared_ptr<GlobalMapGameStorage> gameStorage;
  engine::Ref<Max> max;
  std::shared_ptr<InternetConnectionChecker> internetConnectionChecker;
  float high = 100.0f;  // height of the flight arc above the surface
  engine::Vector3 targetHighPosition{0.0f};
  engine::Vector3 baseHighPosition{0.0f};
  engine::Vector3 targetCameraHighPosition{0.0f};
  engine::Vector3 baseCameraHighPosition{0.0f};
  engine::Ref<engine::Camera> camera;
  float calculatedRadius = 0.0f;
  float calculatedDistance = 0.0f;
  float calculatedDamage = 0.0f;
  engine::Vector3 strikePosition{0.0f};
  std::map<int, engine::Ref<City>> cities;
  std::map<int, engine::Ref<Laboratory>> laboratories;
  bool labOccupated = false;

  // Leaves the map for the lab stored under "IdleGameScene" (or "Laboratory 1"); from the second
  // launch on it asks for an interstitial first. While an advertisement is on screen the map
  // waits for it to close before it leaves, so that a reward it grants finds the map still there.
  void LoadGameScene();
  // A routine that waits delay seconds of game time, then changes to the state.
  engine::Routine ChangeState(float delay, std::string state);
  // The attack button: the rocket flies at the aimed point.
  void Attack();
  // The result panel's doubled reward: a rewarded advertisement that pays the income once more,
  // exactly once. Should the map be gone when the reward arrives, it is paid into the player's
  // record all the same.
  void DoubleReward();

  // Planet, cities and laboratories.
  void InitCities();
  void InitLaboratories();
  bool CheckHasNotOccupatedCity(int index) const;
  void RotateCityStatsWidgets();
  void RotateLabsStatsWidgets();
  void SetActiveCityStatsWidgets(bool value);
  void SetActiveLabsStatsWidgets(bool value);

  // Aiming and flight.
  void InitBaseRocketPosition();
  void StartMoveToTarget();
  void GeneratePathForRocket();

  // The strike.
  void CheckAttackCity(int index, float damage);
  engine::Routine Occupy(int index);

  // The straight-line distance from the aim to the base tile's raised centre.
  float Range() const;
  // The point of the planet the camera looks at, or false when its ray misses the planet.
  bool AimedPoint(engine::Vector3& point) const;
  // The tile rockets start from: the stored base, or the configured one when the stored index is
  // not a tile of the planet.
  int BaseTile() const;
  // The planet's up direction at a world point.
  engine::Vector3 UpAt(const engine::Vector3& point) const;

 protected:
  void Start() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  engine::PreferenceStore& Store();
  void Assemble();
  void RegisterStates();
  void EnterAiming();
  void EnterAimOutOfRange();
  void EnterRocketGoToTarget();
  void UpdateRange();
  bool AimInRange() const;
  void HandOverCameraToRig();
  void OnWaypoint(int index);
  void Strike();
  void ShowResults();
  void PayOut(int reward);
  // One hit on a live city's or laboratory's record; true when it fell (its bubble then shows no
  // health), otherwise its new health is shown and stored.
  template <class Record, class ConfigEntry>
  bool Hit(Record& record, const ConfigEntry* config, PlanetSite* site, int hit);
  void OnDoubledReward();
  void ShrinkAim();
  engine::HexGrid* Grid() const;

  std::unique_ptr<engine::MemoryPreferenceStore> fallbackStore_;
  bool watching_ = false;
  engine::audio::VoiceId flightVoice_{};  // the rocket's roar, stopped when it lands
  bool leaving_ = false;
  bool leaveAfterAd_ = false;      // a way out was taken while an advertisement showed
  std::map<int, int> coinValues_;  // what each tile taken by the strike pays, its fallen site's reward included
};

}  // namespace game
