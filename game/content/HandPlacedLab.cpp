/*
 * Builds a lab scene from the fixed tables below instead of from a layout of lots. One pass lays
 * the ground, makes the camera, the screen and the worker, and then instantiates the deposits, the
 * buildings and the bin. The order matters: templates are registered before anything is
 * instantiated from them, and the camera and the worker exist before the places factory that
 * receives both. What several pieces share hangs on a component of the "Lab" object, which
 * disposes of the upgrader and the UI when it is destroyed. Designer data is optional; without it
 * the buildings are placed but never constructed.
 */
#include "game/content/HandPlacedLab.hpp"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/FloatingJoystick.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/BlobShadow.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/LabCamera.hpp"
#include "game/content/LabShapes.hpp"
#include "game/content/LabTemplates.hpp"
#include "game/core/SceneTransition.hpp"
#include "game/data/ContentService.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/FollowCamera.hpp"
#include "game/lab/Game.hpp"
#include "game/lab/PlacesFactory.hpp"
#include "game/lab/ProducePlace.hpp"
#include "game/lab/ProductDeposits.hpp"
#include "game/ui/IdleGameScreen.hpp"
#include "game/ui/UIService.hpp"
#include "game/ui/UIView.hpp"
#include "game/ui/UIViewBuilder.hpp"
#include "game/upgrades/PlaceUpgrader.hpp"

namespace game::content {

using engine::Color;
using engine::MeshShape;
using engine::Vector3;
using Layout = HandPlacedLayout;

namespace {

// Keeps what the hand-placed pieces share for as long as the scene lives.
class HandPlacedPieces : public engine::Component {
 public:
  std::shared_ptr<PlacesFactory> factory;
  // Made together with the component, because the factory and each constructed building are handed
  // this same upgrader.
  std::shared_ptr<PlaceUpgrader> upgrader = std::make_shared<PlaceUpgrader>();
  std::shared_ptr<CharacterProductsData> stack = std::make_shared<CharacterProductsData>();
  std::vector<ProducePlaceData> places;  // reserved up front: the buildings point into it
  std::shared_ptr<UIService> ui;

 protected:
  // The upgrader exists from the start and needs no check; the UI is assigned later in the build,
  // so it can still be null here.
  void OnDestroy() override {
    upgrader->Dispose();
    if (ui) ui->Dispose();
  }
};

struct PlacedBuilding {
  const char* templateName;
  // The key under which the building's configuration is looked up; it also becomes the id of its
  // state.
  const char* placeId;
  Vector3 at;
};

// The number of rows sets how much room is reserved for the building states, so a new row needs no
// other change there. The fuel factory takes its position from the shared layout constants, which
// keeps it in step with code that walks to it.
const PlacedBuilding kBuildings[] = {
    {kFuelFactoryTemplate, kFuelFactoryPlaceId, {Layout::kFuelFactoryX, 0.0f, Layout::kFuelFactoryZ}},
    {kTntFactoryTemplate, "TNTFactory1", {9.0f, 0.0f, 4.0f}},
    {kCannonballFactoryTemplate, "CannonballFactory1", {9.0f, 0.0f, 14.0f}},
    {kWarheadFactoryTemplate, "WarheadFactory1", {0.0f, 0.0f, 14.0f}},
};

// A deposit carries no id, since it is constructed without a configuration and so works without
// designer data too.
struct PlacedDeposit {
  const char* templateName;
  Vector3 at;
};

const PlacedDeposit kDeposits[] = {
    {kOilDepositTemplate, {Layout::kOilDepositX, 0.0f, Layout::kOilDepositZ}},
    {kSaltpeterDepositTemplate, {-8.0f, 0.0f, 3.0f}},
    {kRedOreDepositTemplate, {-8.0f, 0.0f, 11.0f}},
};

const Vector3 kBinAt(6.0f, 0.0f, -6.0f);
// Figures written straight to the screen; the one rocket value serves for damage, distance and
// radius alike.
constexpr int kBusyLabMoney = 1250;
constexpr float kBusyLabRocket = 12.0f;

void BuildGround(engine::Engine& engine) {
  // Boxes are centred on their position, so the grass has its top at -0.52 + 0.5 = -0.02 and the
  // yard at 0. The small gap keeps the two surfaces from flickering through each other.
  Shape(engine, "Ground", MeshShape::Box, Paint("Grass", Color(0.55f, 0.78f, 0.4f, 1.0f)), nullptr,
        Vector3(2.0f, -0.52f, 4.0f), Vector3(80.0f, 1.0f, 80.0f));
  Shape(engine, "Yard", MeshShape::Box, Paint("Yard", Color(0.86f, 0.8f, 0.66f, 1.0f)), nullptr,
        Vector3(1.5f, -0.5f, 4.0f), Vector3(26.0f, 1.0f, 30.0f));
  auto trunk = Paint("Tree trunk", Color(0.5f, 0.34f, 0.2f, 1.0f));
  auto leaves = Paint("Tree leaves", Color(0.28f, 0.62f, 0.3f, 1.0f));
  // All of these stand outside the yard, which spans x from -11.5 to 14.5 and z from -11 to 19.
  // They get no blocker, unlike the crates and lamps inside it.
  const Vector3 trees[] = {{-15.0f, 0, -8.0f}, {-16.0f, 0, 6.0f}, {-14.5f, 0, 17.0f}, {17.0f, 0, -4.0f},
                           {18.0f, 0, 9.0f},   {16.5f, 0, 21.0f}, {-4.0f, 0, 22.0f},  {7.0f, 0, 23.0f}};
  for (const Vector3& at : trees) {
    engine::GameObject* tree = engine.CreateObject("Tree");
    tree->transform().SetPosition(at);
    Shape(engine, "Trunk", MeshShape::Cylinder, trunk, &tree->transform(), Vector3(0.0f, 0.6f, 0.0f),
          Vector3(0.4f, 1.2f, 0.4f));
    Shape(engine, "Crown", MeshShape::Cone, leaves, &tree->transform(), Vector3(0.0f, 2.2f, 0.0f),
          Vector3(2.0f, 2.6f, 2.0f));
    tree->AddComponent<engine::render::BlobShadow>(1.5f)->darkness = 0.4f;
  }
  // Paths between the buildings, crates and lamps about the yard.
  auto path = Paint("Path", Color(0.8f, 0.74f, 0.62f, 1.0f));
  Shape(engine, "Path", MeshShape::Box, path, nullptr, Vector3(4.5f, 0.0f, 4.0f), Vector3(2.2f, 0.02f, 24.0f));
  // Raised by 0.005 because it crosses the first path near x 4.5, z -3.4: the tops lie at 0.01 and
  // 0.015 and so never share a plane.
  Shape(engine, "Path", MeshShape::Box, path, nullptr, Vector3(1.5f, 0.005f, -3.4f), Vector3(24.0f, 0.02f, 2.0f));
  auto crate = Paint("Crate", Color(0.76f, 0.54f, 0.3f, 1.0f));
  auto crateBand = Paint("Crate band", Color(0.55f, 0.36f, 0.18f, 1.0f));
  const Vector3 crates[] = {
      {-4.2f, 0.0f, 7.6f}, {-4.0f, 0.0f, 8.6f}, {13.2f, 0.0f, 1.2f}, {13.0f, 0.0f, 17.5f}, {-3.8f, 0.0f, 17.6f}};
  for (size_t i = 0; i < std::size(crates); ++i) {
    // The sizes cycle through 0.7, 0.8 and 0.9, and each crate is turned 17 degrees further than
    // the one before, so that the row doesn't look copied.
    const float size = 0.7f + 0.1f * static_cast<float>(i % 3);
    engine::GameObject* box =
        Shape(engine, "Crate", MeshShape::Box, crate, nullptr, crates[i] + Vector3(0.0f, size * 0.5f, 0.0f),
              Vector3(size), Vector3(0.0f, 17.0f * static_cast<float>(i), 0.0f));
    // The crate is the parent, so the band and the blocker are measured in crate sizes: on a crate
    // of 0.8 the band is 1.02 * 0.8 = 0.816 wide and stands out just a little.
    Shape(engine, "Band", MeshShape::Box, crateBand, &box->transform(), Vector3(0.0f), Vector3(1.02f, 0.2f, 1.02f));
    Blocker(engine, &box->transform(), Vector3(0.0f), Vector3(1.0f));
    box->AddComponent<engine::render::BlobShadow>(0.8f)->darkness = 0.4f;
  }
  auto pole = Paint("Lamp pole", Color(0.3f, 0.32f, 0.38f, 1.0f));
  auto light = Paint("Lamp light", Color(1.0f, 0.95f, 0.7f, 1.0f));
  for (float x : {-11.0f, -3.0f, 5.0f, 13.0f}) {
    Shape(engine, "Lamp", MeshShape::Cylinder, pole, nullptr, Vector3(x, 1.3f, -10.4f), Vector3(0.14f, 2.6f, 0.14f));
    Shape(engine, "Light", MeshShape::Sphere, light, nullptr, Vector3(x, 2.7f, -10.4f), Vector3(0.4f));
    Blocker(engine, nullptr, Vector3(x, 1.0f, -10.4f), Vector3(0.3f, 2.0f, 0.3f));
  }
  auto fence = Paint("Fence", Color(0.96f, 0.96f, 0.94f, 1.0f));
  for (int i = 0; i < 14; ++i) {
    // Fourteen posts 2 apart run from -11.5 to -11.5 + 26 = 14.5, the full width of the yard along
    // its near edge.
    const float x = -11.5f + 2.0f * static_cast<float>(i);
    Shape(engine, "Fence", MeshShape::Box, fence, nullptr, Vector3(x, 0.4f, -11.0f), Vector3(0.12f, 0.8f, 0.12f));
    Shape(engine, "Rail", MeshShape::Box, fence, nullptr, Vector3(x + 1.0f, 0.55f, -11.0f), Vector3(2.0f, 0.1f, 0.08f));
  }
  // Must repeat the centre and the size of the yard box above; changing one without the other
  // would part the visible yard from its edge.
  YardEdge(engine, Vector3(1.5f, 0.0f, 4.0f), engine::Vector2(26.0f, 30.0f));
}

}  // namespace

void BuildHandPlacedLab(engine::Engine& engine, engine::Scene&) {
  // The input module belongs to the engine, not to the scene, so it is added only when an earlier
  // scene hasn't done so.
  if (!engine.Get<engine::Input>()) engine.Add<engine::Input>();
  RegisterLabTemplates(engine);
  const DesignerData* data = engine.Get<DesignerData>();
  if (!data) engine::Log::Warning("the lab has no designer data: its buildings stand idle");

  BuildGround(engine);
  FollowCamera* follow = BuildLabCamera(engine);
  engine.CreateObject("Joystick")->AddComponent<engine::FloatingJoystick>();
  engine::GameObject* root = engine.CreateObject("Lab");
  auto* pieces = root->AddComponent<HandPlacedPieces>();
  // The lab's screen, as in every lab: the money, the rocket's figures, the sound switches.
  UIView* view = BuildUIView(engine);
  pieces->ui = std::make_shared<UIService>(view);
  pieces->ui->ConstructIdleGameScreen();
  if (IdleGameScreenViewData* screen = pieces->ui->idleGameScreenViewData.get()) {
    screen->showUpgradeButton.Value(false);
    screen->softMoney.Value(kBusyLabMoney);
    screen->rocketStatsViewData->damage.Value(kBusyLabRocket);
    screen->rocketStatsViewData->distance.Value(kBusyLabRocket);
    screen->rocketStatsViewData->radius.Value(kBusyLabRocket);
  }
  auto* content = root->AddComponent<ContentService>();
  // Filled before the places factory is made, as the factory gets its content from here.
  FillContent(*content);

  engine::GameObject* figure = engine.Instantiate(kWorkerTemplate, Vector3(Layout::kWorkerX, 0.0f, Layout::kWorkerZ),
                                                  engine::math::Euler(0.0f, 180.0f, 0.0f));  // facing the player
  auto* worker = figure->GetComponent<Character>();
  const CharacterConfig characterConfig = data ? data->config.characterConfig : CharacterConfig{};
  // The carry limit is that of the first stack level, or 5 when the configuration lists no levels.
  pieces->stack->maxCarryAmount =
      characterConfig.stackLevelItems.empty() ? 5 : characterConfig.stackLevelItems.front().stackAmount;
  worker->Construct(follow->camera.Get(), pieces->stack, nullptr, nullptr, characterConfig);
  follow->target = &figure->transform();
  // BuildLabCamera sets only the camera's rotation, so it is moved to its place beside the worker
  // here and the first frame already shows him.
  follow->transform().SetPosition(figure->transform().position() + follow->offset);
  // It opens behind the same wipe as every lab; left closed, the wipe would hide the yard for good.
  if (SceneTransition* wipe = view ? view->sceneTransition.Get() : nullptr) wipe->Construct(figure, Game::kTransitionSeconds);

  pieces->factory =
      std::make_shared<PlacesFactory>(content, nullptr, pieces->upgrader, nullptr, nullptr, nullptr, follow, worker);
  for (const PlacedDeposit& placed : kDeposits) {
    engine.Instantiate(placed.templateName, placed.at)->GetComponent<ProductDeposits>()->Construct(pieces->factory);
  }
  // Each building keeps the address of its element, and a vector that grows moves its elements.
  // With room for all the rows, no emplace_back below can leave an earlier building with a
  // dangling pointer.
  pieces->places.reserve(std::size(kBuildings));
  for (const PlacedBuilding& placed : kBuildings) {
    engine::GameObject* building = engine.Instantiate(placed.templateName, placed.at);
    const ProducePlaceConfig* config = nullptr;
    if (data) {
      const ConfigsService configs(data->config);
      config = configs.ProducePlaceConfigFor(placed.placeId);
    }
    // With no designer data, or no entry for this id, the building stays as its template made it
    // and takes no slot in the states.
    if (!config) continue;
    ProducePlaceData& state = pieces->places.emplace_back();
    state.id = placed.placeId;
    // Marked as bought so that the building counts as owned without a lot having been paid for.
    state.isBought = true;
    auto* place = building->GetComponent<ProducePlace>();
    place->Construct(pieces->factory, &state, *config, pieces->upgrader, follow);
    // The output and the inputs are set up only after the place itself has received its state and
    // configuration.
    place->distributePlace->Construct();
    for (const auto& input : place->consumePlaces) input->CheckEmptyPlaces();
  }
  engine.Instantiate(kGarbageBinTemplate, kBinAt);
}

}  // namespace game::content
