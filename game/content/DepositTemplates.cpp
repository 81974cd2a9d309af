// The three deposits: a tar pit with a little wooden derrick (oil), a grey rock grown with white
// crystals (saltpeter) and a dark boulder studded with red ore. Each strike knocks off one of the
// chunks around the deposit, in order; they grow back when the deposit refills.
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/BlobShadow.hpp"
#include "game/content/LabShapes.hpp"
#include "game/content/LabTemplateParts.hpp"
#include "game/content/LabTemplates.hpp"
#include "game/core/TriggerEventsProvider.hpp"
#include "game/lab/ProductDeposits.hpp"

namespace game::content {

using engine::Color;
using engine::MeshShape;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kRespawnDelay = 6.0f;
// Applies to the model alone; the trigger volume hangs on the root and keeps its size. The widest
// base, the oil pit, becomes 2.6 x 1.35 = 3.51 across and still fits the 3.6 volume, so a larger
// scale needs a larger volume.
constexpr float kModelScale = 1.35f;
const Vector3 kVolumeSize(3.6f, 2.0f, 3.6f);

// Placed in the frame of the unscaled model, so the numbers here are multiplied by kModelScale on
// the ground.
struct Chunk {
  MeshShape shape;
  Vector3 position;
  Vector3 scale;
  Vector3 euler;
};

// What differs between the deposits. The order of the chunks is kept in the component's parts, and
// the flag is handed on as the name of an animation bool.
struct DepositLook {
  const char* name;
  ProductType type;
  const char* flag;
  Color base;
  Color chunk;
  std::vector<Chunk> chunks;
};

// Has to stay above the table: constants of one file are initialised from top to bottom, and the
// rows below copy this one.
const Vector3 kFlat(0.0f);

const DepositLook kDeposits[] = {
    {kOilDepositTemplate,
     ProductType::Oil,
     kMineOilFlag,
     Color(0.16f, 0.15f, 0.2f, 1.0f),
     Color(0.08f, 0.08f, 0.12f, 1.0f),
     {{MeshShape::Sphere, {0.55f, 0.2f, 0.3f}, {0.7f, 0.45f, 0.6f}, kFlat},
      {MeshShape::Sphere, {-0.5f, 0.18f, 0.45f}, {0.6f, 0.4f, 0.55f}, kFlat},
      {MeshShape::Sphere, {-0.6f, 0.16f, -0.4f}, {0.55f, 0.35f, 0.5f}, kFlat},
      {MeshShape::Sphere, {0.45f, 0.16f, -0.55f}, {0.55f, 0.35f, 0.55f}, kFlat},
      {MeshShape::Sphere, {0.0f, 0.22f, 0.75f}, {0.5f, 0.42f, 0.45f}, kFlat},
      {MeshShape::Sphere, {0.05f, 0.2f, -0.8f}, {0.5f, 0.4f, 0.45f}, kFlat}}},
    {kSaltpeterDepositTemplate,
     ProductType::Saltpeter,
     kMineSaltpeterFlag,
     Color(0.55f, 0.56f, 0.6f, 1.0f),
     Color(0.88f, 0.97f, 1.0f, 1.0f),
     {{MeshShape::Cone, {0.45f, 0.85f, 0.2f}, {0.35f, 0.8f, 0.35f}, {0.0f, 0.0f, -18.0f}},
      {MeshShape::Cone, {-0.35f, 0.9f, 0.3f}, {0.3f, 0.9f, 0.3f}, {10.0f, 0.0f, 20.0f}},
      {MeshShape::Cone, {0.0f, 1.05f, -0.1f}, {0.4f, 1.1f, 0.4f}, kFlat},
      {MeshShape::Cone, {-0.55f, 0.55f, -0.45f}, {0.28f, 0.6f, 0.28f}, {-25.0f, 0.0f, 25.0f}},
      {MeshShape::Cone, {0.6f, 0.5f, -0.5f}, {0.26f, 0.55f, 0.26f}, {-20.0f, 0.0f, -30.0f}},
      {MeshShape::Cone, {0.1f, 0.5f, 0.7f}, {0.26f, 0.6f, 0.26f}, {30.0f, 0.0f, 0.0f}}}},
    {kRedOreDepositTemplate,
     ProductType::RedOre,
     kMineRedOreFlag,
     Color(0.3f, 0.24f, 0.24f, 1.0f),
     Color(0.86f, 0.22f, 0.16f, 1.0f),
     {{MeshShape::HexPrism, {0.6f, 0.75f, 0.1f}, {0.45f, 0.35f, 0.4f}, {0.0f, 20.0f, -30.0f}},
      {MeshShape::HexPrism, {-0.55f, 0.8f, 0.2f}, {0.4f, 0.3f, 0.4f}, {0.0f, -15.0f, 35.0f}},
      {MeshShape::HexPrism, {0.0f, 1.25f, 0.0f}, {0.5f, 0.35f, 0.45f}, {10.0f, 40.0f, 0.0f}},
      {MeshShape::HexPrism, {0.2f, 0.55f, -0.65f}, {0.4f, 0.3f, 0.35f}, {-35.0f, 0.0f, 0.0f}},
      {MeshShape::HexPrism, {-0.35f, 0.45f, -0.55f}, {0.35f, 0.28f, 0.35f}, {-30.0f, 30.0f, 10.0f}},
      {MeshShape::HexPrism, {0.05f, 0.6f, 0.7f}, {0.4f, 0.3f, 0.35f}, {35.0f, 10.0f, 0.0f}}}},
};

void BuildBase(engine::Engine& e, const DepositLook& look, Transform* t) {
  auto base = Paint(std::string(look.name) + " base", look.base);
  if (look.type == ProductType::Oil) {
    Shape(e, "Pit", MeshShape::Cylinder, base, t, Vector3(0.0f, 0.03f, 0.0f), Vector3(2.6f, 0.06f, 2.4f));
    // The pool's top is at 0.09 and the pit's at 0.06, so the oil shows above the pit instead of
    // flickering in the same plane.
    Shape(e, "Pool", MeshShape::Cylinder, Paint("Oil pool", Color(0.05f, 0.05f, 0.09f, 1.0f)), t,
          Vector3(0.0f, 0.07f, 0.0f), Vector3(1.5f, 0.04f, 1.4f));
    auto wood = Paint("Derrick wood", Color(0.55f, 0.36f, 0.2f, 1.0f));
    for (int i = 0; i < 4; ++i) {
      // The remainder picks the side along x and the quotient the side along z, so i from 0 to 3
      // visits the corners (-,-), (+,-), (-,+) and (+,+).
      const float sx = (i % 2) ? 1.0f : -1.0f;
      const float sz = (i / 2) ? 1.0f : -1.0f;
      // The signs tilt each leg by 8 degrees towards the middle: the leg at positive x turns by +8
      // about z, which takes its top towards negative x, and the x turn does the same along z.
      Shape(e, "Leg", MeshShape::Box, wood, t, Vector3(0.28f * sx, 1.1f, 0.28f * sz), Vector3(0.08f, 2.2f, 0.08f),
            Vector3(-8.0f * sz, 0.0f, 8.0f * sx));
    }
    Shape(e, "Crown", MeshShape::Box, wood, t, Vector3(0.0f, 2.2f, 0.0f), Vector3(0.5f, 0.1f, 0.5f));
    Shape(e, "Flag", MeshShape::Box, Paint("Derrick flag", Color(0.95f, 0.62f, 0.12f, 1.0f)), t,
          Vector3(0.18f, 2.45f, 0.0f), Vector3(0.3f, 0.2f, 0.02f));
  } else {
    Shape(e, "Rock", MeshShape::HexPrism, base, t, Vector3(0.0f, 0.35f, 0.0f), Vector3(1.7f, 0.7f, 1.6f),
          Vector3(0.0f, 12.0f, 0.0f));
    // Reaches from 0.6 to 1.0 and so is sunk 0.1 into the rock, whose top is at 0.7. It is turned
    // 28 degrees against it, so the two prisms don't line up like a stack.
    Shape(e, "Top", MeshShape::HexPrism, base, t, Vector3(0.05f, 0.8f, 0.0f), Vector3(1.1f, 0.4f, 1.0f),
          Vector3(0.0f, 40.0f, 0.0f));
  }
}

// Builds one deposit while its root is inactive, so the component is enabled only once its parts,
// type and events provider are set. The chunks get their own parent, apart from the base, which
// stays when they are knocked off.
engine::GameObject* BuildDeposit(engine::Engine& e, const DepositLook& look) {
  engine::GameObject* root = e.CreateObject(look.name);
  root->SetActive(false);
  Transform* t = &root->transform();
  engine::GameObject* model = Node(e, "Model", t);
  model->transform().SetLocalScale(Vector3(kModelScale));
  BuildBase(e, look, &model->transform());
  engine::GameObject* parts = Node(e, "Parts", &model->transform());
  auto chunkPaint = Paint(std::string(look.name) + " chunk", look.chunk);
  auto* deposit = root->AddComponent<ProductDeposits>();
  for (const Chunk& c : look.chunks) {
    // The list follows the table's order.
    deposit->parts.emplace_back(
        Shape(e, "Chunk", c.shape, chunkPaint, &parts->transform(), c.position, c.scale, c.euler));
  }
  engine::GameObject* volume = Node(e, "Volume", t, Vector3(0.0f, 1.0f, 0.0f));
  volume->layer = kPlaceVolumeLayer;
  auto* trigger = volume->AddComponent<engine::Collider>(engine::ColliderShape::Box, true);
  trigger->size = kVolumeSize;
  if (look.type != ProductType::Oil) root->AddComponent<engine::render::BlobShadow>(1.2f);  // the well is a pit
  deposit->type = look.type;
  deposit->respawnDelay = kRespawnDelay;
  deposit->respawnable = true;
  deposit->partsParent = &parts->transform();
  deposit->animationBoolName = look.flag;
  deposit->eventsProvider = volume->AddComponent<TriggerEventsProvider>();
  root->SetActive(true);
  return root;
}

}  // namespace

void RegisterDepositTemplates(engine::Engine& engine) {
  for (const DepositLook& look : kDeposits) {
    // The row is held by reference, which kDeposits outlives; the deposit itself is built anew at
    // each call.
    engine.RegisterTemplate(look.name, [&look](engine::Engine& e) { return BuildDeposit(e, look); });
  }
}

}  // namespace game::content
