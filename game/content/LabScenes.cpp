/*
 * Assembles a playable lab from its layout. RegisterLabScenes gives the engine a loader per scene
 * name; when one runs, BuildLabScene looks the name up in the designer data again and passes the
 * layout to BuildLab or shows the reason it can't open. BuildLab registers templates first,
 * because the worker and the bin are instantiated from them, then makes the ground, camera,
 * interface and worker. PlaceArms has to run before the lots are built, since it replaces the
 * angles of the arms' lots. Game is added after the objects it is handed, and shares the list of
 * lots with NearestLotGuide.
 */
#include "game/content/LabScenes.hpp"

#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/FloatingJoystick.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/LabCamera.hpp"
#include "game/content/LabDecor.hpp"
#include "game/content/LabShapes.hpp"
#include "game/content/LabTemplates.hpp"
#include "game/content/RocketTemplates.hpp"
#include "game/content/Scenes.hpp"
#include "game/core/TriggerEventsProvider.hpp"
#include "game/lab/CameraShake.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/FollowCamera.hpp"
#include "game/lab/FoundationPlace.hpp"
#include "game/lab/Game.hpp"
#include "game/lab/NearestLotGuide.hpp"
#include "game/lab/PlacesFactory.hpp"
#include "game/ui/UIView.hpp"
#include "game/ui/UIViewBuilder.hpp"

namespace game::content {

using engine::Color;
using engine::MeshShape;
using engine::Vector3;

namespace {

// Wider than the 2.8 plate, so it reaches 0.2 past each edge. Centred at height 1, it spans the
// ground up to 2.
const Vector3 kLotVolume(3.2f, 2.0f, 3.2f);
const Vector3 kPriceAt(0.0f, 1.4f, 0.0f);

// What every building template builds, for the lots that choose by it.
void TagBuildingTemplates(engine::Engine& engine) {
  for (const char* name : kProductionBuildingTemplates) {
    engine.TagTemplate(name, PlacesFactory::kProducePlaceTag);
  }
  for (const char* name : {kOilDepositTemplate, kSaltpeterDepositTemplate, kRedOreDepositTemplate}) {
    engine.TagTemplate(name, PlacesFactory::kDepositTag);
  }
}

// The ground in the lab's colours (the yard a little above the grass, so that shadows lie on
// it), its fence, its sun and its props.
void BuildGround(engine::Engine& engine, const LabLayout& layout) {
  const Vector3 centre = layout.yardCentre;
  const LabLook& look = layout.look;
  // These two materials are made afresh rather than through Paint, which would keep the first
  // lab's colours for every later lab. The ground's top lies at -0.02 and the yard's at 0; a 30 by
  // 30 yard gets 90 by 90 of grass, 30 beyond each side.
  Shape(engine, "Ground", MeshShape::Box, std::make_shared<engine::Material>("Grass", look.grass), nullptr,
        centre + Vector3(0.0f, -0.52f, 0.0f), Vector3(layout.yardSize.x + 60.0f, 1.0f, layout.yardSize.y + 60.0f));
  Shape(engine, "Yard", MeshShape::Box, std::make_shared<engine::Material>("Yard", look.yard), nullptr,
        centre + Vector3(0.0f, -0.5f, 0.0f), Vector3(layout.yardSize.x, 1.0f, layout.yardSize.y));
  BuildFence(engine, layout);
  YardEdge(engine, centre, layout.yardSize);
  BuildSun(engine, look);
  BuildProps(engine, layout);
}

// A lot: a dashed square on the ground with its price floating over it.
FoundationPlace* BuildLot(engine::Engine& engine, const LotLayout& layout, const Vector3& at, float yaw) {
  engine::GameObject* root = engine.CreateObject("Lot " + layout.id);
  // The root stays inactive while the lot is assembled and is switched on at the end, so the lot
  // isn't live with half its fields set. Keep new wiring between the two calls.
  root->SetActive(false);
  root->transform().SetPosition(at);
  root->transform().SetRotation(engine::math::Euler(0.0f, yaw, 0.0f));
  engine::Transform* t = &root->transform();
  auto plate = Paint("Lot plate", Color(1.0f, 1.0f, 1.0f, 0.35f));
  auto dash = Paint("Lot dash", Color(1.0f, 1.0f, 1.0f, 1.0f));
  Shape(engine, "Plate", MeshShape::Box, plate, t, Vector3(0.0f, 0.02f, 0.0f), Vector3(2.8f, 0.02f, 2.8f));
  for (int side = 0; side < 4; ++side) {
    for (int piece = 0; piece < 3; ++piece) {
      // Three dashes per side, centred at -0.95, 0 and 0.95. Each is 0.6 long, which leaves gaps
      // of 0.35. Sides 0 and 1 run along x at z -1.4 and 1.4; sides 2 and 3 run along z at the
      // same distances in x, which is the plate's rim.
      const float along = -0.95f + 0.95f * static_cast<float>(piece);
      const bool acrossX = side < 2;
      const float edge = side % 2 ? 1.4f : -1.4f;
      Shape(engine, "Dash", MeshShape::Box, dash, t,
            acrossX ? Vector3(along, 0.04f, edge) : Vector3(edge, 0.04f, along),
            acrossX ? Vector3(0.6f, 0.04f, 0.14f) : Vector3(0.14f, 0.04f, 0.6f));
    }
  }
  engine::GameObject* volume = Node(engine, "Volume", t, Vector3(0.0f, 1.0f, 0.0f));
  volume->layer = kPlaceVolumeLayer;
  volume->AddComponent<engine::Collider>(engine::ColliderShape::Box, true)->size = kLotVolume;
  auto* provider = volume->AddComponent<TriggerEventsProvider>();
  engine::ui::Label* price = nullptr;
  // Bubble fills in price through its reference parameter and returns the bubble closed, so the
  // scale is set to open right after. At 0.004 the 420 by 330 canvas measures 1.68 by 1.32 in the
  // world.
  engine::GameObject* bubble = Bubble(engine, t, kPriceAt, {420.0f, 330.0f}, 150.0f, price);
  bubble->transform().SetLocalScale(Vector3(kBubbleOpenScale));

  auto* lot = root->AddComponent<FoundationPlace>();
  lot->id = layout.id;
  lot->isBoughtOnStart = layout.isBoughtOnStart;
  lot->needCharacterStop = layout.needCharacterStop;
  lot->spendMoneyPerSpawn = layout.spendMoneyPerSpawn;
  lot->cooldown = layout.cooldown;
  lot->dollarBlast = kDollarBlastTemplate;
  lot->spawnBlast = kBuildBlastTemplate;
  lot->priceRemain = price;
  lot->triggerEventsProvider = provider;
  // The lot's own transform is the spawn point, so the yaw passed in also sets the spawn point's
  // heading. That is why an arm's lot needs its computed angle here.
  lot->spawnPoint = t;
  root->SetActive(true);
  return lot;
}

// An arm faces its supplier's output station; its belt runs to the receiver's input station.
void PlaceArms(engine::Engine& engine, const LabLayout& layout, std::vector<float>& yaws) {
  for (const ArmLayout& arm : layout.arms) {
    const LotLayout* own = layout.LotFor(arm.lotId);
    const LotLayout* from = layout.LotFor(arm.distributorPlaceId);
    const LotLayout* to = layout.LotFor(arm.consumerPlaceId);
    // An arm with a missing lot is logged and passed over: no template is registered for it, its
    // lot, if there is one, keeps the designer's rotation, and the remaining arms still get
    // placed.
    if (!own || !from || !to) {
      engine::Log::Error(layout.sceneName + ": the arm '" + arm.lotId + "' misses one of its lots");
      continue;
    }
    const Vector3 at(own->x, 0.0f, own->z);
    const Vector3 pick = Vector3(from->x, 0.0f, from->z) + arm.pickInDistributor;
    // Flattened to the ground so that a raised output station changes only the arm's heading and
    // doesn't tilt it.
    const Vector3 facing = engine::math::ProjectOnPlane(pick - at, engine::math::Up());
    const float yaw = engine::math::EulerAngles(engine::math::LookRotation(facing)).y;
    // The index comes from pointer arithmetic, so LotFor must return a pointer into layout.lots
    // itself, not to a copy.
    yaws[static_cast<size_t>(own - layout.lots.data())] = yaw;
    // Undoes the arm's yaw, turning a world offset into the arm's own frame. With a yaw of 90, a
    // drop point 4 along world x from the arm becomes 4 along its local z.
    const engine::Quaternion toArm = engine::math::Inverse(engine::math::Euler(0.0f, yaw, 0.0f));
    const Vector3 drop = Vector3(to->x, 0.0f, to->z) + arm.beltEndInConsumer;
    ArmTemplate armTemplate;
    armTemplate.name = arm.prefab;
    armTemplate.distributorPlaceId = arm.distributorPlaceId;
    armTemplate.consumerPlaceId = arm.consumerPlaceId;
    armTemplate.productType = arm.productType;
    armTemplate.beltEnd = engine::math::Rotate(toArm, drop - at);
    // The belt's end depends on this lab's lot positions, so the template is registered on each
    // build rather than once with the shared ones.
    RegisterArmTemplate(engine, armTemplate);
  }
}

// The configuration as this lab opens its lots; it lives as long as the lab's scene.
class LabConfig : public engine::Component {
 public:
  Config config;
};

// A lab whose layout can't be used opens as a screen that says why, and nothing else.
void BuildRefusedLab(engine::Engine& engine, const std::string& sceneName, const std::string& reason) {
  engine::Log::Error("the scene '" + sceneName + "' can't open: " + reason);
  engine.CreateObject("Refused lab");
  BuildNoticeScreen(engine, sceneName + " can't open<br><size=70%>" + ProblemLines(reason), 60.0f);
}

}  // namespace

void BuildLab(engine::Engine& engine, const LabLayout& layout) {
  // Added only when absent, so building another lab on the same engine reuses the input service.
  if (!engine.Get<engine::Input>()) engine.Add<engine::Input>();
  RegisterLabTemplates(engine);
  RegisterRocketTemplates(engine);
  TagBuildingTemplates(engine);
  const DesignerData* data = engine.Get<DesignerData>();
  // BuildLabScene doesn't get this far without designer data, so this concerns direct callers of
  // BuildLab. They still get the ground, the worker and the lots, but Game is given no
  // configuration.
  if (!data) engine::Log::Warning(layout.sceneName + ": no designer data; the lab stays empty");

  BuildGround(engine, layout);
  FollowCamera* follow = BuildLabCamera(engine, layout.camera);
  if (engine::Camera* view = follow->camera.Get()) view->backgroundColor = layout.look.sky;
  engine.CreateObject("Joystick")->AddComponent<engine::FloatingJoystick>();
  UIView* view = BuildUIView(engine);
  engine::GameObject* root = engine.CreateObject("Lab");
  auto* content = root->AddComponent<ContentService>();
  FillContent(*content);

  engine::GameObject* figure =
      engine.Instantiate(kWorkerTemplate, layout.workerStart, engine::math::Euler(0.0f, 180.0f, 0.0f));
  follow->target = &figure->transform();
  auto* shake = follow->gameObject().AddComponent<CameraShake>();
  shake->camera = follow->camera;
  shake->Listen(figure->GetComponent<Character>());
  // Puts the camera at its offset from the worker at once, so the view doesn't open wherever the
  // camera was created.
  follow->transform().SetPosition(figure->transform().position() + follow->offset);

  std::vector<float> yaws;
  // Starts from the designers' rotations; PlaceArms then replaces those of the arms' lots.
  for (const LotLayout& lot : layout.lots) yaws.push_back(lot.rotation);
  PlaceArms(engine, layout, yaws);
  std::vector<engine::Ref<FoundationPlace>> lots;
  for (size_t i = 0; i < layout.lots.size(); ++i) {
    const LotLayout& lot = layout.lots[i];
    lots.emplace_back(BuildLot(engine, lot, Vector3(lot.x, 0.0f, lot.z), yaws[i]));
  }
  engine.Instantiate(kGarbageBinTemplate, layout.binAt);

  auto* game = root->AddComponent<Game>();
  game->UIView = view;
  game->character = figure->GetComponent<Character>();
  game->focusTarget = figure;
  game->contentService = content;
  if (data) {
    auto* labConfig = root->AddComponent<LabConfig>();
    // The adjusted configuration is stored in a component because Game keeps only a pointer to it;
    // a local variable would be gone when this function returns.
    labConfig->config = ConfigWithUnlocks(data->config, layout);
    game->config = &labConfig->config;
  }
  auto* guide = root->AddComponent<NearestLotGuide>();
  guide->character = game->character;
  // This copy must come before the move below, which would otherwise leave the guide with an
  // emptied list.
  guide->places = lots;
  game->places = std::move(lots);
}

void BuildLabScene(engine::Engine& engine, const std::string& sceneName) {
  const DesignerData* data = engine.Get<DesignerData>();
  const LabLayout* layout = data ? data->LayoutFor(sceneName) : nullptr;
  if (layout) return BuildLab(engine, *layout);
  const LayoutProblem* problem = data ? data->ProblemFor(sceneName) : nullptr;
  // A scene with neither a layout nor a recorded problem, or an engine without designer data, gets
  // the fallback reason.
  BuildRefusedLab(engine, sceneName, problem ? problem->error : "it has no layout");
}

void RegisterLabScenes(engine::Engine& engine) {
  const DesignerData* data = engine.Get<DesignerData>();
  // Without designer data no lab scene is registered, so the data must be added to the engine
  // first.
  if (!data) return;
  std::vector<std::string> names;
  for (const LabLayout& layout : data->layouts) names.push_back(layout.sceneName);
  for (const LayoutProblem& problem : data->problems) names.push_back(problem.sceneName);
  for (const std::string& name : names) {
    // The name is captured by value because the loader runs long after this list is gone. The
    // layout isn't captured, so each load sees the data as it stands then.
    engine.scenes().Register(name, [name](engine::Engine& e, engine::Scene&) { BuildLabScene(e, name); });
  }
}

}  // namespace game::content
