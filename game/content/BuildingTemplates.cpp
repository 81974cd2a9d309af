// The production buildings and the bin. A building stands on a concrete slab, with its input
// stations (blue mats, one per kind its recipe names) in a row at the front and its output station
// (green mat) at the row's right end, each a grid of slot pads; the recipe bubble floats above it
// while someone is near. Working, its moving part runs (a pump, a drum, a press, a crane) and its
// chimney puffs on the clip's events.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/BlobShadow.hpp"
#include "game/content/LabShapes.hpp"
#include "game/content/LabTemplateParts.hpp"
#include "game/content/LabTemplates.hpp"
#include "game/core/TriggerEventsProvider.hpp"
#include "game/lab/ConsumePlace.hpp"
#include "game/lab/DistributePlace.hpp"
#include "game/lab/Garbage.hpp"
#include "game/lab/ProducePlace.hpp"
#include "game/lab/ProductPlace.hpp"

namespace game::content {

using engine::AnimationClip;
using engine::Color;
using engine::MeshShape;
using engine::Transform;
using engine::Vector3;

namespace {

// Ten slots to a station. With 0.44 between columns the five pads are centred at x -0.88 to 0.88,
// and their outer edges at 1.06 stay inside the mat's half width of 1.2. More columns or a wider
// spacing need a wider mat.
constexpr int kSlotColumns = 5;
constexpr int kSlotRows = 2;
constexpr float kSlotSpacing = 0.44f;
constexpr float kStationDepth = -3.0f;  // the mats lie in front of the building, towards the camera
// Shared by the mat's own shape and by StationRowHalfWidth, so the slab and whatever else asks for
// the row's width follow when it changes. StationX puts neighbouring mats at least 2.6 apart; a
// half width above 1.3 would make them overlap.
constexpr float kMatHalfWidth = 1.2f;
const Vector3 kStationVolume(2.4f, 2.0f, 1.8f);
const Vector3 kSlabSize(6.4f, 0.1f, 5.6f);
// What the worker walks around: the body behind the mats.
const Vector3 kBuildingFootprintAt(0.0f, 1.2f, 0.5f);
const Vector3 kBuildingFootprint(4.4f, 2.4f, 2.6f);
const Vector3 kBubbleAt(0.0f, 4.6f, 0.0f);
const engine::Vector2 kBubbleSize(2000.0f, 420.0f);

// The bubble opens with a little overshoot.
engine::AnimationCurve PopCurve() {
  // The bubble grows from nothing to 1.08 of its size at 0.7 of the way and settles at exactly 1
  // at the end.
  return engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 2.6f}, {0.7f, 1.08f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

std::shared_ptr<engine::Material> Concrete() { return Paint("Concrete", Color(0.78f, 0.78f, 0.76f, 1.0f)); }

// A mat with a grid of slot pads and a volume in front of it; the slots are the station's.
template <class Station>
Station* BuildStation(engine::Engine& e, const char* name, Transform* parent, const Vector3& at, const Color& mat) {
  // The position is in the parent's frame, and all the parts below hang on the station's own node,
  // so moving that one transform later carries mat, pads, sign and volume along.
  engine::GameObject* object = Node(e, name, parent, at);
  // Wired while inactive: the station subscribes to its volume when it is enabled, and it may be
  // added to a building that is already active.
  object->SetActive(false);
  Transform* t = &object->transform();
  Shape(e, "Mat", MeshShape::Box, Paint(std::string("Mat ") + name, mat), t, Vector3(0.0f, 0.03f, 0.0f),
        Vector3(2.0f * kMatHalfWidth, 0.06f, 1.3f));
  auto* station = object->AddComponent<Station>();
  auto pad = Paint("Slot pad", Color(1.0f, 1.0f, 1.0f, 0.9f));
  for (int row = 0; row < kSlotRows; ++row) {
    for (int column = 0; column < kSlotColumns; ++column) {
      // The 2.0 is the middle column of five, (5 - 1) / 2, so column 0 lands at -0.88 and column 4
      // at 0.88; it has to change with kSlotColumns. Likewise 0.5 centres two rows, at z 0.25 and
      // -0.25.
      const Vector3 place((static_cast<float>(column) - 2.0f) * kSlotSpacing, 0.07f,
                          (0.5f - static_cast<float>(row)) * 0.5f);
      engine::GameObject* slot = Node(e, "Slot", t, place);
      Shape(e, "Pad", MeshShape::Box, pad, &slot->transform(), Vector3(0.0f), Vector3(0.36f, 0.02f, 0.36f));
      auto* productPlace = slot->AddComponent<ProductPlace>();
      productPlace->spawnPoint = &Node(e, "Spot", &slot->transform(), Vector3(0.0f, 0.02f, 0.0f))->transform();
      // The slots are listed row by row from the left, the row nearer the building first, so an
      // index from 0 to 4 is in the back row and 5 to 9 in the front one.
      station->productPlacePoints.emplace_back(productPlace);
    }
  }
  // Shifted 0.6 towards the camera, the volume reaches from z -1.5 to 0.3 around the station, so
  // it takes in the front of the mat and the ground before it rather than the building behind.
  engine::GameObject* volume = Node(e, "Volume", t, Vector3(0.0f, 1.0f, -0.6f));
  volume->layer = kPlaceVolumeLayer;
  volume->AddComponent<engine::Collider>(engine::ColliderShape::Box, true)->size = kStationVolume;
  station->provider = volume->AddComponent<TriggerEventsProvider>();
  object->SetActive(true);
  return station;
}

// A little sign over a station with the picture of its kind.
void StationSign(engine::Engine& e, Transform* station, ProductType type, bool input) {
  // Bubble fills this pointer through its reference argument, so the text can be set only after
  // that call.
  engine::ui::Label* label = nullptr;
  // Wide enough for its word and picture with a margin inside the rounded ends.
  const engine::Vector2 size(input ? 440.0f : 500.0f, 260.0f);
  engine::GameObject* sign = Bubble(e, station, Vector3(0.0f, 0.5f, 0.8f), size, 130.0f, label);
  // The sign is set to its open scale at once and gets no curve or trigger of its own, unlike the
  // recipe bubble.
  sign->transform().SetLocalScale(Vector3(kBubbleOpenScale));
  label->SetText(std::string(input ? "<color=#3A7BD5>" : "<color=#2E9E57>") + (input ? "IN" : "OUT") +
                 "</color><size=130%><sprite index=" + std::to_string(ProducePlace::ProductTypeIconIndex(type)) + ">");
}

// One row of the table below: all that differs between the production buildings. BuildBuilding
// supplies the slab, stations, shadow, volumes and effects that they share, so a new building
// needs only a row and a body function.
struct BuildingLook {
  const char* name;
  ProductType output;
  // The kinds the building starts with, one station each, in order from the left. A recipe given
  // to fitStationsToRecipe can replace them later.
  std::vector<ProductType> inputs;
  // Builds the body; returns the part that moves while working.
  std::function<engine::GameObject*(engine::Engine&, Transform*)> body;
  // How the moving part moves: a local position and rotation at each key.
  std::vector<std::pair<Vector3, Vector3>> motion;
  // In the building's own frame, a little above the top of the chimney the body draws. For fuel
  // the pipe is centred at 2.2 and 2.8 tall, so it ends at 3.6 and the puffs start at 3.7. Moving
  // a chimney means moving this point too.
  Vector3 chimney;  // where the working puffs come out
};

// Like the other body functions, this draws the fixed parts under the node it is given and returns
// a node named "Moving". The clips find the part by that name, and their keys set its whole local
// position, so the place used here has to agree with the row's motion keys.
engine::GameObject* FuelBody(engine::Engine& e, Transform* t) {
  auto orange = Paint("Fuel tank", Color(1.0f, 0.6f, 0.16f, 1.0f));
  auto white = Paint("Fuel tank white", Color(0.96f, 0.95f, 0.9f, 1.0f));
  auto pipe = Paint("Pipe", Color(0.45f, 0.5f, 0.56f, 1.0f));
  Shape(e, "Tank", MeshShape::Cylinder, orange, t, Vector3(-0.9f, 1.4f, 0.3f), Vector3(1.6f, 2.6f, 1.6f));
  Shape(e, "Dome", MeshShape::Sphere, orange, t, Vector3(-0.9f, 2.7f, 0.3f), Vector3(1.6f, 0.7f, 1.6f));
  Shape(e, "Tank", MeshShape::Cylinder, white, t, Vector3(0.9f, 1.0f, 0.5f), Vector3(1.3f, 1.8f, 1.3f));
  Shape(e, "Stripe", MeshShape::Cylinder, orange, t, Vector3(0.9f, 1.3f, 0.5f), Vector3(1.34f, 0.2f, 1.34f));
  // A quarter turn about z lays the pipe along x. Its 1.4 length runs from -0.7 to 0.7, from
  // inside the orange tank to above the white one.
  Shape(e, "Pipe", MeshShape::Cylinder, pipe, t, Vector3(0.0f, 2.0f, 0.4f), Vector3(0.22f, 1.4f, 0.22f),
        Vector3(0.0f, 0.0f, 90.0f));
  Shape(e, "Chimney", MeshShape::Cylinder, pipe, t, Vector3(1.5f, 2.2f, 1.3f), Vector3(0.35f, 2.8f, 0.35f));
  engine::GameObject* pump = Node(e, "Moving", t, Vector3(0.0f, 0.9f, -0.7f));
  Shape(e, "Wheel", MeshShape::Cylinder, Paint("Valve red", Color(0.9f, 0.2f, 0.2f, 1.0f)), &pump->transform(),
        Vector3(0.0f), Vector3(0.6f, 0.08f, 0.6f), Vector3(90.0f, 0.0f, 0.0f));
  // A plain round wheel looks the same at every angle; the spoke, set just in front of it, is what
  // makes the turning visible.
  Shape(e, "Spoke", MeshShape::Box, pipe, &pump->transform(), Vector3(0.0f, 0.0f, -0.05f),
        Vector3(0.55f, 0.06f, 0.04f));
  return pump;
}

engine::GameObject* TntBody(engine::Engine& e, Transform* t) {
  auto red = Paint("TNT walls", Color(0.86f, 0.24f, 0.2f, 1.0f));
  auto roof = Paint("TNT roof", Color(0.35f, 0.3f, 0.3f, 1.0f));
  auto yellow = Paint("Hazard yellow", Color(1.0f, 0.84f, 0.1f, 1.0f));
  auto black = Paint("Hazard black", Color(0.12f, 0.12f, 0.14f, 1.0f));
  Shape(e, "Shed", MeshShape::Box, red, t, Vector3(0.0f, 1.1f, 0.6f), Vector3(3.2f, 2.2f, 2.2f));
  Shape(e, "Roof", MeshShape::Box, roof, t, Vector3(0.0f, 2.35f, 0.6f), Vector3(3.4f, 0.3f, 2.4f));
  // Six stripes of 0.5 centred from -1.25 to 1.25 meet edge to edge and cover -1.5 to 1.5 of the
  // 3.2 wide wall. The wall's face is at z -0.5, so stripes 0.04 thick centred at -0.52 lie right
  // on it.
  for (int i = 0; i < 6; ++i) {
    Shape(e, "Stripe", MeshShape::Box, (i % 2) ? black : yellow, t,
          Vector3(-1.25f + 0.5f * static_cast<float>(i), 0.25f, -0.52f), Vector3(0.5f, 0.3f, 0.04f));
  }
  Shape(e, "Door", MeshShape::Box, black, t, Vector3(0.0f, 0.95f, -0.52f), Vector3(1.0f, 1.3f, 0.04f));
  // The roof ends at 2.5 and the drum's radius is 0.4, so a centre at 2.9 rests it on the roof.
  // The cylinder is laid along x, the axis the motion keys turn about, and the square band shows
  // the spin.
  engine::GameObject* drum = Node(e, "Moving", t, Vector3(1.1f, 2.9f, 0.6f));
  Shape(e, "Drum", MeshShape::Cylinder, yellow, &drum->transform(), Vector3(0.0f), Vector3(0.8f, 0.9f, 0.8f),
        Vector3(0.0f, 0.0f, 90.0f));
  Shape(e, "Band", MeshShape::Box, black, &drum->transform(), Vector3(0.0f), Vector3(0.2f, 0.84f, 0.84f));
  Shape(e, "Vent", MeshShape::Cylinder, roof, t, Vector3(-1.0f, 2.9f, 0.9f), Vector3(0.4f, 0.8f, 0.4f));
  return drum;
}

engine::GameObject* CannonballBody(engine::Engine& e, Transform* t) {
  auto iron = Paint("Foundry iron", Color(0.38f, 0.4f, 0.45f, 1.0f));
  auto brick = Paint("Foundry brick", Color(0.62f, 0.33f, 0.24f, 1.0f));
  auto glow = Paint("Furnace glow", Color(1.0f, 0.55f, 0.12f, 1.0f));
  Shape(e, "Foundry", MeshShape::Box, iron, t, Vector3(0.0f, 1.0f, 0.7f), Vector3(3.0f, 2.0f, 2.0f));
  Shape(e, "Furnace", MeshShape::Box, brick, t, Vector3(-0.7f, 0.8f, -0.45f), Vector3(1.2f, 1.6f, 0.5f));
  Shape(e, "Mouth", MeshShape::Box, glow, t, Vector3(-0.7f, 0.6f, -0.71f), Vector3(0.6f, 0.5f, 0.04f));
  Shape(e, "Chimney", MeshShape::Cylinder, brick, t, Vector3(-0.9f, 3.0f, 1.1f), Vector3(0.6f, 2.4f, 0.6f));
  Shape(e, "Anvil", MeshShape::Box, iron, t, Vector3(0.8f, 0.35f, -0.5f), Vector3(0.7f, 0.7f, 0.6f));
  // The ram is 0.5 tall, so at the low key of 0.95 its underside is at 0.7, exactly the top of the
  // anvil. Changing the anvil's height means changing that key in the table as well.
  engine::GameObject* press = Node(e, "Moving", t, Vector3(0.8f, 1.6f, -0.5f));
  Shape(e, "Ram", MeshShape::Box, Paint("Press ram", Color(0.2f, 0.22f, 0.25f, 1.0f)), &press->transform(),
        Vector3(0.0f), Vector3(0.6f, 0.5f, 0.5f));
  Shape(e, "Rod", MeshShape::Cylinder, iron, &press->transform(), Vector3(0.0f, 0.6f, 0.0f),
        Vector3(0.16f, 0.8f, 0.16f));
  return press;
}

engine::GameObject* WarheadBody(engine::Engine& e, Transform* t) {
  auto olive = Paint("Hangar olive", Color(0.42f, 0.52f, 0.3f, 1.0f));
  auto dark = Paint("Hangar dark", Color(0.25f, 0.3f, 0.2f, 1.0f));
  auto star = Paint("Hangar star", Color(1.0f, 0.95f, 0.85f, 1.0f));
  // A cylinder laid along z and centred only 0.2 above the ground: nearly half of it is sunk, and
  // what remains is an arch 2.0 high. Its ends are at z -0.4 and 2.0, which is where the door and
  // the star are fixed.
  Shape(e, "Hangar", MeshShape::Cylinder, olive, t, Vector3(0.0f, 0.2f, 0.8f), Vector3(3.6f, 2.4f, 3.6f),
        Vector3(90.0f, 0.0f, 0.0f));
  Shape(e, "Door", MeshShape::Box, dark, t, Vector3(0.0f, 0.8f, -0.42f), Vector3(1.6f, 1.6f, 0.06f));
  Shape(e, "Star", MeshShape::Box, star, t, Vector3(0.0f, 1.5f, 2.02f), Vector3(0.5f, 0.5f, 0.04f),
        Vector3(0.0f, 0.0f, 45.0f));
  Shape(e, "Mast", MeshShape::Box, dark, t, Vector3(1.5f, 2.2f, 0.6f), Vector3(0.16f, 2.0f, 0.16f));
  // The pivot is the top of the mast, 2.2 + 1.0 = 3.2. The jib and hook are offset to one side of
  // it, so turning the node about y swings them over the hangar.
  engine::GameObject* crane = Node(e, "Moving", t, Vector3(1.5f, 3.2f, 0.6f));
  Shape(e, "Jib", MeshShape::Box, Paint("Crane yellow", Color(1.0f, 0.78f, 0.15f, 1.0f)), &crane->transform(),
        Vector3(-0.8f, 0.0f, 0.0f), Vector3(1.8f, 0.14f, 0.18f));
  Shape(e, "Hook", MeshShape::Box, dark, &crane->transform(), Vector3(-1.5f, -0.4f, 0.0f), Vector3(0.08f, 0.7f, 0.08f));
  Shape(e, "Chimney", MeshShape::Cylinder, dark, t, Vector3(-1.2f, 2.6f, 1.4f), Vector3(0.3f, 1.4f, 0.3f));
  return crane;
}

// A pumpjack on a derrick: its beam nods while it works.
engine::GameObject* OilPumpBody(engine::Engine& e, Transform* t) {
  auto steel = Paint("Pump steel", Color(0.3f, 0.32f, 0.38f, 1.0f));
  auto yellow = Paint("Pump yellow", Color(1.0f, 0.8f, 0.2f, 1.0f));
  auto black = Paint("Oil black", Color(0.1f, 0.1f, 0.13f, 1.0f));
  Shape(e, "Tank", MeshShape::Cylinder, black, t, Vector3(-1.6f, 0.9f, 1.0f), Vector3(1.4f, 1.8f, 1.4f));
  Shape(e, "Tank band", MeshShape::Cylinder, yellow, t, Vector3(-1.6f, 1.2f, 1.0f), Vector3(1.44f, 0.16f, 1.44f));
  Shape(e, "Leg", MeshShape::Box, steel, t, Vector3(0.8f, 1.1f, 0.3f), Vector3(0.2f, 2.2f, 0.2f), Vector3(0, 0, 12));
  Shape(e, "Leg", MeshShape::Box, steel, t, Vector3(1.6f, 1.1f, 0.3f), Vector3(0.2f, 2.2f, 0.2f), Vector3(0, 0, -12));
  Shape(e, "Well head", MeshShape::Cylinder, steel, t, Vector3(-0.4f, 0.4f, 0.3f), Vector3(0.5f, 0.8f, 0.5f));
  Shape(e, "Chimney", MeshShape::Cylinder, steel, t, Vector3(2.2f, 1.2f, 1.4f), Vector3(0.3f, 2.4f, 0.3f));
  // The node sits midway between the two legs, so turning it about z tips the beam around that
  // point: the horse head goes down as the counterweight on the other side goes up.
  engine::GameObject* beam = Node(e, "Moving", t, Vector3(1.2f, 2.3f, 0.3f));
  Shape(e, "Beam", MeshShape::Box, yellow, &beam->transform(), Vector3(-0.6f, 0.0f, 0.0f), Vector3(3.2f, 0.3f, 0.3f));
  Shape(e, "Horse head", MeshShape::Box, yellow, &beam->transform(), Vector3(-2.2f, -0.2f, 0.0f),
        Vector3(0.4f, 0.9f, 0.36f));
  Shape(e, "Counterweight", MeshShape::Box, black, &beam->transform(), Vector3(0.9f, -0.3f, 0.0f),
        Vector3(0.6f, 0.6f, 0.5f));
  return beam;
}

// Each row's motion begins and ends in the same pose, or one degree short of a full turn, since
// 360 would be the same orientation as 0; so the loop restarts without a visible jump. The table
// has static storage, which the registered builders rely on.
const BuildingLook kBuildings[] = {
    {kOilFactoryTemplate,
     ProductType::Oil,
     {},
     OilPumpBody,
     {{Vector3(1.2f, 2.3f, 0.3f), Vector3(0.0f, 0.0f, -12.0f)},
      {Vector3(1.2f, 2.3f, 0.3f), Vector3(0.0f, 0.0f, 12.0f)},
      {Vector3(1.2f, 2.3f, 0.3f), Vector3(0.0f, 0.0f, -12.0f)}},
     Vector3(2.2f, 2.6f, 1.4f)},
    {kFuelFactoryTemplate,
     ProductType::Fuel,
     {ProductType::Oil},
     FuelBody,
     {{Vector3(0.0f, 0.9f, -0.7f), Vector3(0.0f, 0.0f, 0.0f)},
      {Vector3(0.0f, 0.9f, -0.7f), Vector3(0.0f, 0.0f, 180.0f)},
      {Vector3(0.0f, 0.9f, -0.7f), Vector3(0.0f, 0.0f, 359.0f)}},
     Vector3(1.5f, 3.7f, 1.3f)},
    {kTntFactoryTemplate,
     ProductType::TNT,
     {ProductType::Saltpeter},
     TntBody,
     {{Vector3(1.1f, 2.9f, 0.6f), Vector3(0.0f)},
      {Vector3(1.1f, 2.9f, 0.6f), Vector3(180.0f, 0.0f, 0.0f)},
      {Vector3(1.1f, 2.9f, 0.6f), Vector3(359.0f, 0.0f, 0.0f)}},
     Vector3(-1.0f, 3.4f, 0.9f)},
    {kCannonballFactoryTemplate,
     ProductType::Cannonball,
     {ProductType::RedOre},
     CannonballBody,
     {{Vector3(0.8f, 1.6f, -0.5f), Vector3(0.0f)},
      {Vector3(0.8f, 0.95f, -0.5f), Vector3(0.0f)},
      {Vector3(0.8f, 1.6f, -0.5f), Vector3(0.0f)}},
     Vector3(-0.9f, 4.3f, 1.1f)},
    {kWarheadFactoryTemplate,
     ProductType::Warhead,
     {ProductType::TNT, ProductType::Cannonball},
     WarheadBody,
     {{Vector3(1.5f, 3.2f, 0.6f), Vector3(0.0f, -40.0f, 0.0f)},
      {Vector3(1.5f, 3.2f, 0.6f), Vector3(0.0f, 40.0f, 0.0f)},
      {Vector3(1.5f, 3.2f, 0.6f), Vector3(0.0f, -40.0f, 0.0f)}},
     Vector3(-1.2f, 3.4f, 1.4f)},
};

// Idle holds the moving part; Working runs it and puffs twice a loop.
std::shared_ptr<const engine::AnimatorController> BuildingController(const BuildingLook& look) {
  // The body's scale keys and the two puff events below are written for this length: the last
  // scale key is at 1.2 and the events are half a loop apart. Change them together.
  constexpr float kLoop = 1.2f;
  auto idle = std::make_shared<AnimationClip>();
  idle->name = "Idle";
  idle->loop = true;
  // A single key of the first pose brings the moving part back to rest when work stops, instead of
  // leaving it where the loop was cut off.
  idle->AddPositionKeys("Moving", {{0.0f, look.motion.front().first}});
  idle->AddRotationKeys("Moving", {{0.0f, engine::math::Euler(look.motion.front().second)}});
  auto working = std::make_shared<AnimationClip>();
  working->name = "Working";
  working->loop = true;
  working->length = kLoop;
  std::vector<engine::VectorKey> positions;
  std::vector<engine::RotationKey> rotations;
  // The keys are spread evenly over the loop: three keys give a step of 1.2 / 2 = 0.6 and times 0,
  // 0.6 and 1.2. A motion needs at least two keys, because one would divide by zero.
  const float step = kLoop / static_cast<float>(look.motion.size() - 1);
  for (size_t i = 0; i < look.motion.size(); ++i) {
    const float time = step * static_cast<float>(i);
    positions.push_back({time, look.motion[i].first});
    rotations.push_back({time, engine::math::Euler(look.motion[i].second)});
  }
  working->AddPositionKeys("Moving", positions);
  working->AddRotationKeys("Moving", rotations);
  working->AddScaleKeys("Body", {{0.0f, Vector3(1.0f)},
                                 {0.3f, Vector3(1.03f, 0.97f, 1.03f)},
                                 {0.6f, Vector3(1.0f)},
                                 {0.9f, Vector3(1.03f, 0.97f, 1.03f)},
                                 {1.2f, Vector3(1.0f)}});
  // The event name is a plain string that the receiver has to know by the same spelling; renaming
  // it on one side silences the puffs.
  working->AddEvent(0.1f, "ProducePlaceEffect");
  working->AddEvent(0.7f, "ProducePlaceEffect");
  auto controller = std::make_shared<engine::AnimatorController>();
  // One bool drives both transitions: set, it leads from Idle to Working, and cleared, back again.
  controller->AddParameter("GenerateResource", engine::AnimatorParameterType::Bool);
  controller->AddState("Idle", idle).AddState("Working", working);
  controller->AddTransition({"Idle", "Working", {{"GenerateResource", engine::ConditionMode::If, 0.0f}}});
  controller->AddTransition({"Working", "Idle", {{"GenerateResource", engine::ConditionMode::IfNot, 0.0f}}});
  return controller;
}

// The mats stand in a row in front of the building, the inputs from the left and the output last.
// A building without inputs (the pump) keeps its output at the right, beside the well head.
float StationX(size_t index, size_t inputs) {
  // An index equal to the number of inputs means the output. One input gives -1.4 and 1.4; two
  // give -2.6, 0 and 2.6; three give -3.9, -1.3, 1.3 and 3.9. The mats are 2.4 wide, so a spacing
  // of 2.6 leaves a gap of 0.2. With no inputs the formula would put the output in the middle,
  // hence the fixed place.
  if (inputs == 0) return 1.4f;
  const float spacing = inputs > 1 ? 2.6f : 2.8f;
  return (static_cast<float>(index) - 0.5f * static_cast<float>(inputs)) * spacing;
}

// Reads back what the present stations take, in row order, for comparison with InputKinds. Only
// the first type of a station counts, as LayInputStations gives each exactly one; null stations
// and those without a type are passed over.
std::vector<ProductType> StationKinds(const ProducePlace& place) {
  std::vector<ProductType> kinds;
  for (const auto& station : place.consumePlaces) {
    if (station && !station->consumeTypes.empty()) kinds.push_back(station->consumeTypes.front());
  }
  return kinds;
}

// One input station per kind, the old ones (if any) taken away; the output moves to the row's end.
void LayInputStations(engine::Engine& e, ProducePlace& place, const std::vector<ProductType>& kinds) {
  for (const auto& old : place.consumePlaces) {
    if (!old) continue;
    // Switched off first, so that the old station is out of play before the new ones are built in
    // the same place, whenever the engine really removes it.
    old->gameObject().SetActive(false);
    e.Destroy(&old->gameObject());
  }
  place.consumePlaces.clear();
  Transform* t = &place.transform();
  for (size_t i = 0; i < kinds.size(); ++i) {
    auto* station = BuildStation<ConsumePlace>(e, "Input", t, Vector3(StationX(i, kinds.size()), 0.1f, kStationDepth),
                                               Color(0.55f, 0.72f, 0.95f, 1.0f));
    station->consumeTypes = {kinds[i]};
    StationSign(e, &station->transform(), kinds[i], true);
    place.consumePlaces.emplace_back(station);
  }
  // On the first call, from BuildBuilding, there is no output yet; it is built afterwards at the
  // place the same formula gives. On later calls it has to move, since the row's right end depends
  // on the number of inputs.
  if (DistributePlace* output = place.distributePlace.Get()) {
    output->transform().SetLocalPosition(Vector3(StationX(kinds.size(), kinds.size()), 0.1f, kStationDepth));
  }
  // The slab reaches under every mat of a long row.
  if (Transform* slab = t->Find("Slab")) {
    // The width is worked out from kSlabSize, not from the present scale, so the slab also shrinks
    // back when a shorter recipe follows. One input needs 5.2 and keeps the 6.4 slab; two need 2 x
    // 3.8 = 7.6; three need 10.2.
    const Vector3 size = slab->localScale();
    slab->SetLocalScale(Vector3(std::max(kSlabSize.x, 2.0f * StationRowHalfWidth(kinds.size())), size.y, size.z));
  }
}

// Puts a building together from its row in the table. The root stays inactive until the end, so
// its components are enabled with their fields already set. The slab comes before
// LayInputStations, which looks it up by name to widen it.
engine::GameObject* BuildBuilding(engine::Engine& e, const BuildingLook& look) {
  engine::GameObject* root = e.CreateObject(look.name);
  root->SetActive(false);
  Transform* t = &root->transform();
  Shape(e, "Slab", MeshShape::Box, Concrete(), t, Vector3(0.0f, 0.05f, -0.6f), kSlabSize);
  engine::GameObject* body = Node(e, "Body", t);
  engine::GameObject* moving = look.body(e, &body->transform());
  // Out of the body's node the part also escapes the squash that the Working clip puts on "Body".
  // The world pose is kept, and as the body node sits at the root's origin, the local position
  // remains the one the motion keys use.
  moving->transform().SetParent(t, true);  // the clip animates it by the path "Moving"
  auto* shadow = root->AddComponent<engine::render::BlobShadow>();
  shadow->footprint = engine::Vector2(6.2f, 4.4f);  // around the body, on the slab
  shadow->offset = engine::Vector2(0.0f, 0.5f);
  shadow->lift = 0.1f;
  shadow->darkness = 0.4f;
  Blocker(e, t, kBuildingFootprintAt, kBuildingFootprint);

  auto* place = root->AddComponent<ProducePlace>();
  LayInputStations(e, *place, look.inputs);
  const size_t inputs = look.inputs.size();
  auto* output = BuildStation<DistributePlace>(e, "Output", t, Vector3(StationX(inputs, inputs), 0.1f, kStationDepth),
                                               Color(0.55f, 0.9f, 0.6f, 1.0f));
  StationSign(e, &output->transform(), look.output, false);
  place->distributePlace = output;
  // Stations are rebuilt only when the kinds or their order differ, so a recipe that changes
  // nothing but amounts leaves them standing. The function captures nothing and works on the
  // building passed in.
  place->fitStationsToRecipe = [](ProducePlace& building, const Price& recipe) {
    const std::vector<ProductType> kinds = InputKinds(recipe);
    if (kinds != StationKinds(building)) LayInputStations(building.gameObject().engine(), building, kinds);
  };

  // One volume for the whole row, separate from those of the stations: 7 wide and from z -4.5 to
  // -1.5, centred on the depth of the mats.
  engine::GameObject* near = Node(e, "Near", t, Vector3(0.0f, 1.0f, kStationDepth));
  near->layer = kPlaceVolumeLayer;
  near->AddComponent<engine::Collider>(engine::ColliderShape::Box, true)->size = Vector3(7.0f, 2.0f, 3.0f);
  place->triggerEventsProvider = near->AddComponent<TriggerEventsProvider>();
  place->producePlaceAnimator = root->AddComponent<engine::Animator>(BuildingController(look));
  // The turn of -90 about x points the node's forward axis straight up, for the cone set below.
  engine::GameObject* chimney = Node(e, "Smoke", t, look.chimney, Vector3(-90.0f, 0.0f, 0.0f));
  auto* smoke =
      Puff(chimney, 6, Color(0.85f, 0.85f, 0.88f, 0.9f), Color(0.7f, 0.7f, 0.75f, 0.0f), 1.4f, 0.45f, 1.1f, -0.8f);
  smoke->settings.shape = engine::EmitterShape::Cone;
  place->producePlaceEffects = smoke;
  engine::GameObject* sparkle = Node(e, "Speed up", t, Vector3(0.0f, 0.3f, 0.0f));
  auto* speedUp =
      Stream(sparkle, 30.0f, Color(0.4f, 1.0f, 0.45f, 1.0f), Color(0.8f, 1.0f, 0.5f, 0.0f), 2.5f, 0.22f, 0.9f, -2.0f);
  speedUp->settings.radius = 2.2f;
  place->speedUpEffect = speedUp;
  engine::ui::Label* recipe = nullptr;
  place->infoCanvas = Bubble(e, t, kBubbleAt, kBubbleSize, 200.0f, recipe);
  place->infoText = recipe;
  place->showBubble = PopCurve();
  root->SetActive(true);
  return root;
}

// Built the same way as a building: inactive while the parts are wired, switched on last. The mat,
// blocker and volume hang on the root and not on the view, so moving or scaling the view leaves
// them in place.
engine::GameObject* BuildGarbageBin(engine::Engine& e) {
  engine::GameObject* root = e.CreateObject(kGarbageBinTemplate);
  root->SetActive(false);
  Transform* t = &root->transform();
  auto green = Paint("Bin green", Color(0.24f, 0.62f, 0.34f, 1.0f));
  auto lid = Paint("Bin lid", Color(0.16f, 0.45f, 0.24f, 1.0f));
  auto wheel = Paint("Bin wheel", Color(0.15f, 0.15f, 0.17f, 1.0f));
  Shape(e, "Mat", MeshShape::Box, Paint("Bin mat", Color(0.95f, 0.75f, 0.3f, 1.0f)), t, Vector3(0.0f, 0.03f, -0.9f),
        Vector3(2.4f, 0.06f, 1.6f));
  engine::GameObject* view = Node(e, "View", t);
  Transform* v = &view->transform();
  Shape(e, "Body", MeshShape::Box, green, v, Vector3(0.0f, 0.7f, 0.3f), Vector3(1.3f, 1.3f, 1.2f));
  Shape(e, "Lid", MeshShape::Box, lid, v, Vector3(0.0f, 1.45f, 0.85f), Vector3(1.4f, 0.1f, 0.5f),
        Vector3(-70.0f, 0.0f, 0.0f));
  Shape(e, "Rim", MeshShape::Box, lid, v, Vector3(0.0f, 1.38f, 0.3f), Vector3(1.4f, 0.1f, 1.3f));
  // As thick as the rim but 0.01 higher, so its dark top shows above the lid colour and reads as
  // an opening instead of lying in the same plane.
  Shape(e, "Hollow", MeshShape::Box, wheel, v, Vector3(0.0f, 1.39f, 0.3f), Vector3(1.1f, 0.1f, 1.0f));
  // The step of 2 skips 0 and gives just the two sides, -1 and 1.
  for (int side = -1; side <= 1; side += 2) {
    Shape(e, "Wheel", MeshShape::Cylinder, wheel, v, Vector3(0.7f * static_cast<float>(side), 0.18f, 0.8f),
          Vector3(0.36f, 0.1f, 0.36f), Vector3(0.0f, 0.0f, 90.0f));
  }
  Shape(e, "Sign", MeshShape::Box, Paint("Bin sign", Color(0.95f, 0.95f, 0.9f, 1.0f)), v, Vector3(0.0f, 0.8f, -0.31f),
        Vector3(0.5f, 0.5f, 0.02f), Vector3(0.0f, 0.0f, 45.0f));
  root->AddComponent<engine::render::BlobShadow>(1.0f);
  Blocker(e, t, Vector3(0.0f, 0.7f, 0.35f), Vector3(1.4f, 1.4f, 1.3f));
  // Inside the body, whose top is at 1.35, so what jumps to this point ends up hidden by the
  // walls.
  engine::GameObject* mouth = Node(e, "Mouth", t, Vector3(0.0f, 1.1f, 0.3f));
  engine::GameObject* burst = Node(e, "Burst", t, Vector3(0.0f, 1.45f, 0.3f), Vector3(-90.0f, 0.0f, 0.0f));
  auto* effects =
      Puff(burst, 10, Color(0.7f, 0.95f, 0.5f, 1.0f), Color(0.4f, 0.8f, 0.3f, 0.0f), 2.6f, 0.18f, 0.5f, 6.0f);
  effects->settings.shape = engine::EmitterShape::Cone;
  effects->settings.coneAngle = 35.0f;
  engine::GameObject* volume = Node(e, "Volume", t, Vector3(0.0f, 1.0f, -0.6f));
  volume->layer = kPlaceVolumeLayer;
  volume->AddComponent<engine::Collider>(engine::ColliderShape::Box, true)->size = Vector3(2.4f, 2.0f, 2.4f);

  auto* bin = root->AddComponent<Garbage>();
  bin->provider = volume->AddComponent<TriggerEventsProvider>();
  bin->jumpPoint = &mouth->transform();
  bin->view = v;
  bin->effects = effects;
  bin->stayToDestroyDuration = 2.0f;
  engine::ui::Label* countdown = nullptr;
  bin->timerCanvas = Bubble(e, t, Vector3(0.0f, 2.6f, 0.0f), {520.0f, 380.0f}, 300.0f, countdown);
  bin->timerText = countdown;
  bin->showBubble = PopCurve();
  root->SetActive(true);
  return root;
}

}  // namespace

// Each kind once, in the order the recipe first names it, without amounts. A recipe of TNT,
// Cannonball, TNT gives TNT, Cannonball and so two stations; an empty recipe gives none. The order
// matters, because it sets the row from the left and is compared with StationKinds.
std::vector<ProductType> InputKinds(const Price& recipe) {
  std::vector<ProductType> kinds;
  for (const PriceItem& item : recipe.items) {
    if (std::find(kinds.begin(), kinds.end(), item.type) == kinds.end()) kinds.push_back(item.type);
  }
  return kinds;
}

// NON stands for every name that is not in the table, the garbage bin among them.
ProductType TemplateOutput(const std::string& templateName) {
  for (const BuildingLook& look : kBuildings) {
    if (templateName == look.name) return look.output;
  }
  return ProductType::NON;
}

// The distance from the building's middle to the outer edge of the farthest mat, the output
// included, hence the loop up to and including inputs. None or one input gives 1.4 + 1.2 = 2.6,
// two give 3.8 and three 5.1. It asks StationX, so it follows any change to the spacing.
float StationRowHalfWidth(size_t inputs) {
  float half = 0.0f;
  for (size_t i = 0; i <= inputs; ++i) half = std::max(half, std::fabs(StationX(i, inputs)) + kMatHalfWidth);
  return half;
}

void RegisterBuildingTemplates(engine::Engine& engine) {
  for (const BuildingLook& look : kBuildings) {
    // The builder keeps a reference to the table row, not a copy, and runs long after this
    // function has returned. That works because kBuildings lives as long as the program; a row
    // held in a local variable would dangle.
    engine.RegisterTemplate(look.name, [&look](engine::Engine& e) { return BuildBuilding(e, look); });
  }
  engine.RegisterTemplate(kGarbageBinTemplate, BuildGarbageBin);
}

}  // namespace game::content
