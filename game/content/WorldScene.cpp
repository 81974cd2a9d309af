/*
 * Assembles the map scene in one pass and wires it into the GlobalMapGame component. Models are
 * registered first; then the camera, stars, aim, planet with its fog, launch pad, impact effect
 * and user interface are built. The game object follows, because it is handed pointers to the aim,
 * planet, pad parts, effect and view. The strike effects come last, as they need both the finished
 * screen and the game. Designer data is optional, and without it a default GlobalGameConfig is
 * used.
 */
#include "game/content/WorldScene.hpp"

#include <memory>

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/fx/MeshRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/WorldModels.hpp"
#include "game/map/GlobalMapCamera.hpp"
#include "game/map/GlobalMapGame.hpp"
#include "game/map/PlanetMaker.hpp"
#include "game/ui/UIViewBuilder.hpp"

namespace game::content {

namespace {

using engine::Color;
using engine::Vector3;

// The layout of the scene: the planet at the origin, the camera straight in front of it, the aim
// on the planet's surface between them.
constexpr float kCameraDistance = 480.0f;
constexpr float kCameraFieldOfView = 60.0f;
// Equal to the fog's reference radius, and below kFogRadius, so the aim's centre lies inside the
// fog shell.
constexpr float kAimDistance = 152.0f;
constexpr float kFogRadius = 158.0f;
// The farthest star is 480 + 1400 = 1880 from the camera, within its far clip plane of 2000; raise
// that plane too if either distance grows.
constexpr float kStarsRadius = 1400.0f;
constexpr int kStarCount = 500;
const Color kSpace{0.04f, 0.06f, 0.15f, 1.0f};
const Color kAimColor{1.0f, 0.3f, 0.25f, 0.4f};

// The player's money at the top of the map's screen, where the strike's coins land; the count-up
// of the result panel's earnings; the markers at the screen's rim.
void AddStrikeCelebration(engine::Engine& engine, UIView& view, GlobalMapGame& game) {
  GlobalMapGameScreen* screen = view.globalMapGameScreen.Get();
  // Without a screen none of the three effects is created, and the game's pointers to them stay as
  // they were.
  if (!screen) return;
  engine::GameObject* root = &screen->gameObject();
  engine::ui::Label* label = BuildMoneyCounter(engine, root);
  auto* coins = root->AddComponent<CoinFlight>();
  // The coins' target is the object around the label, not the label itself, so the label has to
  // have a parent with a RectTransform.
  coins->counter = label->transform().parent()->gameObject().GetComponent<engine::ui::RectTransform>();
  coins->counterText = label;
  game.coinFlight = coins;

  engine::GameObject* rim = engine::ui::CreateUIObject(engine, "RimMarkers", root);
  rim->GetComponent<engine::ui::RectTransform>()->Stretch();
  game.rimMarkers = rim->AddComponent<RimMarkers>();

  if (AttackResultWidget* result = screen->attackResultWidget.Get()) {
    auto* countUp = result->gameObject().AddComponent<EarningsCountUp>();
    countUp->label = result->earnedCoins;
    game.earningsCountUp = countUp;
  }
}

}  // namespace

void BuildWorld(engine::Engine& engine, engine::Scene&) {
  RegisterWorldModels(engine);
  const auto* designerData = engine.Get<DesignerData>();
  // One copy feeds both the fog mesh and the game, so the two work with the same
  // fogDistanceFactor.
  const GlobalGameConfig mapConfig = designerData ? designerData->globalGameConfig : GlobalGameConfig();

  engine::GameObject* cameraObject = engine.CreateObject("Main Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = kCameraFieldOfView;
  camera->farClipPlane = 2000.0f;
  camera->nearClipPlane = 1.0f;
  camera->backgroundColor = kSpace;
  camera->MakeMain();
  cameraObject->AddComponent<GlobalMapCamera>();
  cameraObject->transform().SetPosition({0.0f, 0.0f, -kCameraDistance});

  BuildStarfield(engine, kStarsRadius, kStarCount);

  // Drawn before the fog, so that the fog's shell does not hide it.
  engine::GameObject* aim = engine.CreateObject("Aim");
  aim->transform().SetPosition({0.0f, 0.0f, -kAimDistance});
  aim->AddComponent<engine::MeshRenderer>(engine::MeshShape::Sphere,
                                          std::make_shared<engine::Material>("Aim", kAimColor));

  engine::GameObject* planetObject = engine.CreateObject("Planet");
  PlanetMaker& planet = AddPlanet(*planetObject);
  engine::GameObject* fog = BuildRangeFog(engine, &planetObject->transform(), kFogRadius, mapConfig.fogDistanceFactor);
  planet.fog = fog->GetComponent<engine::MeshRenderer>();

  const LaunchPad pad = BuildLaunchPad(engine);
  engine::ParticleEffect* impact = BuildImpactEffect(engine);
  UIView* view = BuildUIView(engine);

  auto* game = engine.CreateObject("GlobalMapGame")->AddComponent<GlobalMapGame>();
  game->UIView = view;
  game->globalGameConfig = mapConfig;
  if (designerData) game->config = designerData->config;
  game->planet = &planet;
  game->aim = aim;
  game->fx = impact;
  // A template name, not an object: like the cities and laboratories below, projectiles reach the
  // game as names registered at the start.
  game->projectilePrefab = kProjectileTemplate;
  game->rocketTransform = &pad.rocket->transform();
  game->rocketFlame = pad.flame;
  game->rocketBaseTransform = &pad.pad->transform();
  game->rocketCameraParent = &pad.cameraRig->transform();
  game->citiesPrefabs.assign(std::begin(kCityTemplates), std::end(kCityTemplates));
  game->laboratoryPrefabs.assign(std::begin(kLaboratoryTemplates), std::end(kLaboratoryTemplates));
  AddStrikeCelebration(engine, *view, *game);
}

}  // namespace game::content
