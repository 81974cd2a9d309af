// The product items: each kind with its own silhouette and colour, standing on its base so that a
// stack of them sits cleanly (the product's height is the height of its shape). Raw kinds lie free
// when a deposit throws them out, so they fall, roll and can be picked up; made kinds only ever sit
// in slots and on stacks.
#include <functional>

#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/BlobShadow.hpp"
#include "game/content/LabShapes.hpp"
#include "game/content/LabTemplateParts.hpp"
#include "game/content/LabTemplates.hpp"
#include "game/lab/Carryable.hpp"
#include "game/lab/Product.hpp"

namespace game::content {

using engine::Color;
using engine::MeshShape;
using engine::Transform;
using engine::Vector3;

namespace {

// One row of the product table. The builder hangs its shapes under the given transform, whose
// origin is the middle of the item's base.
struct ProductLook {
  ProductType type;
  // Written by hand and passed on to Product. It is not measured from the shapes, so it has to
  // change together with them.
  float height;
  std::function<void(engine::Engine&, Transform*)> build;
};

void OilBarrel(engine::Engine& e, Transform* t) {
  auto steel = Paint("Oil barrel", Color(0.13f, 0.14f, 0.2f, 1.0f));
  auto band = Paint("Oil band", Color(0.95f, 0.62f, 0.12f, 1.0f));
  Shape(e, "Barrel", MeshShape::Cylinder, steel, t, Vector3(0.0f, 0.21f, 0.0f), Vector3(0.34f, 0.42f, 0.34f));
  // The band is 0.02 wider than the barrel, so it stands out by 0.01 all round instead of sharing
  // the barrel's surface.
  Shape(e, "Band", MeshShape::Cylinder, band, t, Vector3(0.0f, 0.21f, 0.0f), Vector3(0.36f, 0.07f, 0.36f));
  // The barrel's radius is 0.34 / 2 = 0.17, so a centre at z -0.17 leaves the drop half sunk in
  // the side.
  Shape(e, "Drop", MeshShape::Sphere, band, t, Vector3(0.0f, 0.3f, -0.17f), Vector3(0.08f, 0.1f, 0.04f));
}

// The table's height of 0.3 is that of the sack alone: centre 0.15 plus half of 0.3. The crystals
// are not counted.
void SaltpeterSack(engine::Engine& e, Transform* t) {
  auto sack = Paint("Saltpeter sack", Color(0.93f, 0.93f, 0.88f, 1.0f));
  auto crystal = Paint("Saltpeter crystal", Color(0.72f, 0.88f, 1.0f, 1.0f));
  Shape(e, "Sack", MeshShape::Sphere, sack, t, Vector3(0.0f, 0.15f, 0.0f), Vector3(0.46f, 0.3f, 0.4f));
  Shape(e, "Crystal", MeshShape::Cone, crystal, t, Vector3(0.08f, 0.27f, 0.04f), Vector3(0.1f, 0.12f, 0.1f));
  Shape(e, "Crystal", MeshShape::Cone, crystal, t, Vector3(-0.07f, 0.26f, -0.05f), Vector3(0.08f, 0.09f, 0.08f));
}

void RedOreChunk(engine::Engine& e, Transform* t) {
  auto ore = Paint("Red ore", Color(0.78f, 0.2f, 0.16f, 1.0f));
  auto vein = Paint("Red ore vein", Color(1.0f, 0.55f, 0.35f, 1.0f));
  Shape(e, "Ore", MeshShape::HexPrism, ore, t, Vector3(0.0f, 0.13f, 0.0f), Vector3(0.44f, 0.26f, 0.38f),
        Vector3(0.0f, 15.0f, 0.0f));
  // The vein lies mostly inside the ore and breaks through its top: even before the tilt it
  // reaches 0.2 + 0.07 = 0.27, while the ore ends at 0.26.
  Shape(e, "Vein", MeshShape::Box, vein, t, Vector3(0.05f, 0.2f, 0.0f), Vector3(0.16f, 0.14f, 0.3f),
        Vector3(0.0f, 35.0f, 20.0f));
}

// The body ends at 0.4, but the cap reaches 0.42 + 0.03 = 0.45, and that is the height in the
// table.
void FuelCan(engine::Engine& e, Transform* t) {
  auto can = Paint("Fuel can", Color(1.0f, 0.8f, 0.12f, 1.0f));
  auto cap = Paint("Fuel cap", Color(0.2f, 0.2f, 0.22f, 1.0f));
  Shape(e, "Can", MeshShape::Box, can, t, Vector3(0.0f, 0.2f, 0.0f), Vector3(0.42f, 0.4f, 0.22f));
  Shape(e, "Handle", MeshShape::Box, cap, t, Vector3(-0.06f, 0.42f, 0.0f), Vector3(0.2f, 0.05f, 0.06f));
  Shape(e, "Cap", MeshShape::Cylinder, cap, t, Vector3(0.14f, 0.42f, 0.0f), Vector3(0.08f, 0.06f, 0.08f));
}

void Cannonball(engine::Engine& e, Transform* t) {
  auto iron = Paint("Cannonball iron", Color(0.24f, 0.25f, 0.28f, 1.0f));
  auto shine = Paint("Cannonball shine", Color(0.55f, 0.57f, 0.62f, 1.0f));
  Shape(e, "Ball", MeshShape::Sphere, iron, t, Vector3(0.0f, 0.2f, 0.0f), Vector3(0.4f));
  // The centre is about 0.16 away from the ball's centre, so with its own radius of 0.05 the small
  // sphere shows about 0.01 above the ball's radius of 0.2.
  Shape(e, "Shine", MeshShape::Sphere, shine, t, Vector3(-0.08f, 0.3f, -0.1f), Vector3(0.1f));
}

void TntBundle(engine::Engine& e, Transform* t) {
  auto stick = Paint("TNT stick", Color(0.9f, 0.13f, 0.15f, 1.0f));
  auto strap = Paint("TNT strap", Color(0.25f, 0.16f, 0.1f, 1.0f));
  auto fuse = Paint("TNT fuse", Color(1.0f, 0.85f, 0.3f, 1.0f));
  // The sticks lie along x. Their spacing of 0.12 equals their diameter, so the three touch side
  // by side.
  for (int i = -1; i <= 1; ++i) {
    Shape(e, "Stick", MeshShape::Cylinder, stick, t, Vector3(0.0f, 0.11f, 0.12f * static_cast<float>(i)),
          Vector3(0.12f, 0.44f, 0.12f), Vector3(0.0f, 0.0f, 90.0f));
  }
  Shape(e, "Strap", MeshShape::Box, strap, t, Vector3(0.0f, 0.11f, 0.0f), Vector3(0.06f, 0.14f, 0.38f));
  Shape(e, "Fuse", MeshShape::Cylinder, fuse, t, Vector3(0.25f, 0.14f, 0.0f), Vector3(0.03f, 0.12f, 0.03f),
        Vector3(0.0f, 0.0f, 60.0f));
}

// Lies along x with the nose towards +x. The shell's radius is 0.15, as is the height of its
// centre, so it rests on the base line and is 0.3 high. The crossed fins are 0.3 across too and do
// not reach below it.
void Warhead(engine::Engine& e, Transform* t) {
  auto shell = Paint("Warhead shell", Color(0.36f, 0.47f, 0.26f, 1.0f));
  auto nose = Paint("Warhead nose", Color(0.92f, 0.22f, 0.2f, 1.0f));
  auto fin = Paint("Warhead fin", Color(0.2f, 0.26f, 0.15f, 1.0f));
  Shape(e, "Shell", MeshShape::Cylinder, shell, t, Vector3(-0.04f, 0.15f, 0.0f), Vector3(0.3f, 0.4f, 0.3f),
        Vector3(0.0f, 0.0f, 90.0f));
  Shape(e, "Nose", MeshShape::Cone, nose, t, Vector3(0.26f, 0.15f, 0.0f), Vector3(0.3f, 0.22f, 0.3f),
        Vector3(0.0f, 0.0f, -90.0f));
  Shape(e, "Fins", MeshShape::Box, fin, t, Vector3(-0.26f, 0.15f, 0.0f), Vector3(0.1f, 0.3f, 0.06f));
  Shape(e, "Fins", MeshShape::Box, fin, t, Vector3(-0.26f, 0.15f, 0.0f), Vector3(0.1f, 0.06f, 0.3f));
}

// Must stay in static storage: the registered builders keep references to these rows.
const ProductLook kLooks[] = {
    {ProductType::Oil, 0.42f, OilBarrel},        {ProductType::Saltpeter, 0.3f, SaltpeterSack},
    {ProductType::RedOre, 0.26f, RedOreChunk},   {ProductType::Fuel, 0.45f, FuelCan},
    {ProductType::Cannonball, 0.4f, Cannonball}, {ProductType::TNT, 0.22f, TntBundle},
    {ProductType::Warhead, 0.3f, Warhead},
};

// Decides which kinds get a body, a trigger and a Carryable in BuildProduct. A new raw kind has to
// be added here as well as to the table.
bool IsRaw(ProductType type) {
  return type == ProductType::Oil || type == ProductType::Saltpeter || type == ProductType::RedOre;
}

// Each kind gets its Product, its shapes and a shadow; the parts for lying about loose are added
// to raw kinds alone.
engine::GameObject* BuildProduct(engine::Engine& e, const ProductLook& look) {
  engine::GameObject* root = e.CreateObject(ProductTemplateName(look.type));
  auto* product = root->AddComponent<Product>(look.type, look.height);
  look.build(e, &root->transform());
  // Every item shades what it stands on: the ground, a mat, the item below it in a stack.
  auto* shadow = root->AddComponent<engine::render::BlobShadow>(0.36f);
  shadow->atBase = true;
  shadow->darkness = 0.4f;
  if (IsRaw(look.type)) {
    root->layer = kLooseProductLayer;
    auto* trigger = root->AddComponent<engine::Collider>(engine::ColliderShape::Sphere, true);
    // Radius and centre height are equal, so the sphere starts at the item's base and reaches up
    // to 0.7, well above the item itself.
    trigger->radius = 0.35f;
    trigger->center = Vector3(0.0f, 0.35f, 0.0f);
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->bounciness = 0.2f;
    // Comes last because it is handed the product, the body and the collider made above.
    auto* carryable = root->AddComponent<Carryable>();
    carryable->product = product;
    carryable->rbProduct = body;
    carryable->collidersProduct.emplace_back(trigger);
  }
  return root;
}

// Unlike the products, the coin is centred on its origin and has no Product. The quarter turn
// about x stands it on edge, with its faces along z.
engine::GameObject* BuildCoin(engine::Engine& e) {
  engine::GameObject* root = e.CreateObject(kCoinTemplate);
  auto gold = Paint("Coin gold", Color(1.0f, 0.78f, 0.15f, 1.0f));
  auto mark = Paint("Coin mark", Color(1.0f, 0.93f, 0.55f, 1.0f));
  Shape(e, "Coin", MeshShape::Cylinder, gold, &root->transform(), Vector3(0.0f), Vector3(0.45f, 0.08f, 0.45f),
        Vector3(90.0f, 0.0f, 0.0f));
  // The coin's face is at z -0.04 and the mark spans -0.035 to -0.055, so it is slightly sunk in
  // and stands out by 0.015. The other face has no mark.
  Shape(e, "Mark", MeshShape::Box, mark, &root->transform(), Vector3(0.0f, 0.0f, -0.045f),
        Vector3(0.08f, 0.24f, 0.02f));
  return root;
}

}  // namespace

// Serves both as the key a template is registered under and as the name of the object built from
// it, so the two agree. Kinds outside the list get an empty string, not a null pointer.
const char* ProductTemplateName(ProductType type) {
  switch (type) {
    case ProductType::Oil:
      return "Oil";
    case ProductType::Saltpeter:
      return "Saltpeter";
    case ProductType::RedOre:
      return "Red Ore";
    case ProductType::Fuel:
      return "Fuel";
    case ProductType::Cannonball:
      return "Cannonball";
    case ProductType::TNT:
      return "TNT";
    case ProductType::Warhead:
      return "Warhead";
    default:
      return "";
  }
}

void RegisterProductTemplates(engine::Engine& engine) {
  for (const ProductLook& look : kLooks) {
    engine.RegisterTemplate(ProductTemplateName(look.type),
                            [&look](engine::Engine& e) { return BuildProduct(e, look); });
  }
  engine.RegisterTemplate(kCoinTemplate, BuildCoin);
}

}  // namespace game::content
