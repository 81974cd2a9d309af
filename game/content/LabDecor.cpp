/*
 * Builds a lab's scenery from its layout: the fence round the yard, the sun and the props. The
 * fence is laid as four stretches that share two paints, each stretch built along its own local x
 * and turned into place by its node. Props go through one table from kind name to builder and
 * shadow radius; the same table answers which names are valid, so checking, messages and building
 * can't disagree. A prop's builder works around a local origin on the ground, while the root
 * object carries the position, rotation and scale. None of the three build steps needs another to
 * have run first.
 */
#include "game/content/LabDecor.hpp"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/fx/Material.hpp"
#include "engine/render/BlobShadow.hpp"
#include "engine/render/SceneLight.hpp"
#include "game/content/LabShapes.hpp"

namespace game::content {

using engine::Color;
using engine::MeshShape;
using engine::Transform;
using engine::Vector3;

namespace {

// One stretch of fence of `length` along the local x of `side`, in the lab's style.
void FenceStretch(engine::Engine& e, Transform* side, float length, const LabLook& look,
                  const std::shared_ptr<engine::Material>& paint, const std::shared_ptr<engine::Material>& dark) {
  // Puts a piece on the centre line of the side. The y given is the piece's middle, so a picket
  // 0.9 tall at 0.45 stands exactly on the ground.
  auto piece = [&](const char* name, MeshShape shape, const std::shared_ptr<engine::Material>& m, float x, float y,
                   const Vector3& size) { Shape(e, name, shape, m, side, Vector3(x, y, 0.0f), size); };
  // The style is compared as plain text; a name that matches none of the four tested here falls
  // through to rails without a message.
  if (look.fence == "pickets") {
    // Uprights use <= to get one at the far end too, while the spans between them use < because
    // each starts at x and is centred half a span further. A length of 30 gives 61 pickets and 15
    // rails.
    for (float x = 0.0f; x <= length; x += 0.5f) piece("Picket", MeshShape::Box, paint, x, 0.45f, {0.14f, 0.9f, 0.06f});
    for (float x = 0.0f; x < length; x += 2.0f) piece("Rail", MeshShape::Box, paint, x + 1.0f, 0.6f, {2.0f, 0.1f, 0.05f});
  } else if (look.fence == "wall") {
    for (float x = 0.0f; x < length; x += 2.0f) {
      piece("Wall", MeshShape::Box, paint, x + 1.0f, 0.35f, {2.0f, 0.7f, 0.35f});
      // The cap rests on the wall's top at 0.7. It is 0.04 longer than the step of 2, so
      // neighbouring caps overlap and cover the joint.
      piece("Cap", MeshShape::Box, dark, x + 1.0f, 0.75f, {2.04f, 0.1f, 0.45f});
    }
  } else if (look.fence == "hedge") {
    for (float x = 0.0f; x < length; x += 2.0f) {
      piece("Hedge", MeshShape::Box, paint, x + 1.0f, 0.45f, {2.0f, 0.9f, 0.8f});
      // The flattened sphere is centred on the top face of the box, so only its upper half shows,
      // rounding the hedge off at 1.1.
      piece("Top", MeshShape::Sphere, dark, x + 1.0f, 0.9f, {1.9f, 0.4f, 0.75f});
    }
  } else if (look.fence == "mesh") {
    // The net takes the fence's colour but an alpha of 0.35, so it needs a material of its own;
    // posts and rails use the opaque dark paint.
    auto net = std::make_shared<engine::Material>("Fence net", Color(paint->color().r, paint->color().g,
                                                                     paint->color().b, 0.35f));
    for (float x = 0.0f; x <= length; x += 3.0f) piece("Post", MeshShape::Box, dark, x, 0.7f, {0.1f, 1.4f, 0.1f});
    for (float x = 0.0f; x < length; x += 3.0f) {
      piece("Net", MeshShape::Box, net, x + 1.5f, 0.65f, {3.0f, 1.2f, 0.03f});
      piece("Rail", MeshShape::Box, dark, x + 1.5f, 1.3f, {3.0f, 0.06f, 0.06f});
    }
  } else {  // rails
    // Posts stand at both ends, so a stretch of 30 has 16 posts and 15 pairs of rails.
    for (float x = 0.0f; x <= length; x += 2.0f) piece("Post", MeshShape::Box, paint, x, 0.4f, {0.12f, 0.8f, 0.12f});
    for (float x = 0.0f; x < length; x += 2.0f) {
      piece("Rail", MeshShape::Box, paint, x + 1.0f, 0.55f, {2.0f, 0.1f, 0.08f});
      piece("Rail", MeshShape::Box, paint, x + 1.0f, 0.3f, {2.0f, 0.1f, 0.08f});
    }
  }
}

Color Darker(const Color& c, float by) { return Color(c.r * by, c.g * by, c.b * by, c.a); }

// Props: what each kind is made of, its solid footprint and the size of its shadow.
using PropBuilder = std::function<void(engine::Engine&, Transform*)>;

void Tree(engine::Engine& e, Transform* t) {
  Shape(e, "Trunk", MeshShape::Cylinder, Paint("Tree trunk", Color(0.5f, 0.34f, 0.2f, 1.0f)), t, Vector3(0, 0.6f, 0),
        Vector3(0.4f, 1.2f, 0.4f));
  Shape(e, "Crown", MeshShape::Cone, Paint("Tree leaves", Color(0.28f, 0.62f, 0.3f, 1.0f)), t, Vector3(0, 2.2f, 0),
        Vector3(2.0f, 2.6f, 2.0f));
  // Only the trunk is solid, with some margin: 0.7 wide against a crown of 2, so the worker can
  // walk in under the leaves.
  Blocker(e, t, Vector3(0, 1.0f, 0), Vector3(0.7f, 2.0f, 0.7f));
}

void Pine(engine::Engine& e, Transform* t) {
  auto needles = Paint("Pine needles", Color(0.16f, 0.42f, 0.32f, 1.0f));
  Shape(e, "Trunk", MeshShape::Cylinder, Paint("Tree trunk", Color(0.5f, 0.34f, 0.2f, 1.0f)), t, Vector3(0, 0.5f, 0),
        Vector3(0.35f, 1.0f, 0.35f));
  Shape(e, "Crown", MeshShape::Cone, needles, t, Vector3(0, 1.8f, 0), Vector3(1.9f, 2.0f, 1.9f));
  Shape(e, "Top", MeshShape::Cone, needles, t, Vector3(0, 3.0f, 0), Vector3(1.3f, 1.6f, 1.3f));
  Shape(e, "Snow", MeshShape::Cone, Paint("Snow cap", Color(0.97f, 0.98f, 1.0f, 1.0f)), t, Vector3(0, 3.55f, 0),
        Vector3(0.6f, 0.5f, 0.6f));
  Blocker(e, t, Vector3(0, 1.0f, 0), Vector3(0.7f, 2.0f, 0.7f));
}

// The blocker fits the large sphere; the small one is there for the outline and reaches a little
// beyond it.
void Bush(engine::Engine& e, Transform* t) {
  auto leaves = Paint("Bush leaves", Color(0.34f, 0.66f, 0.3f, 1.0f));
  Shape(e, "Bush", MeshShape::Sphere, leaves, t, Vector3(0, 0.45f, 0), Vector3(1.3f, 0.9f, 1.2f));
  Shape(e, "Bush", MeshShape::Sphere, leaves, t, Vector3(0.5f, 0.35f, 0.3f), Vector3(0.8f, 0.7f, 0.8f));
  Blocker(e, t, Vector3(0, 0.5f, 0), Vector3(1.3f, 1.0f, 1.2f));
}

void Rock(engine::Engine& e, Transform* t) {
  auto stone = Paint("Rock grey", Color(0.62f, 0.62f, 0.66f, 1.0f));
  Shape(e, "Rock", MeshShape::HexPrism, stone, t, Vector3(0, 0.3f, 0), Vector3(1.4f, 0.6f, 1.1f), Vector3(0, 20, 0));
  // Turned 30 degrees from the slab below, so that the corners of the two hexagons don't line up.
  Shape(e, "Top", MeshShape::HexPrism, stone, t, Vector3(0.1f, 0.7f, 0), Vector3(0.8f, 0.3f, 0.7f), Vector3(0, 50, 0));
  Blocker(e, t, Vector3(0, 0.5f, 0), Vector3(1.3f, 1.0f, 1.1f));
}

void Crate(engine::Engine& e, Transform* t) {
  Shape(e, "Crate", MeshShape::Box, Paint("Crate", Color(0.76f, 0.54f, 0.3f, 1.0f)), t, Vector3(0, 0.4f, 0),
        Vector3(0.8f));
  // At 0.82 against 0.8 the band stands 0.01 proud on each side; flush faces would flicker.
  Shape(e, "Band", MeshShape::Box, Paint("Crate band", Color(0.55f, 0.36f, 0.18f, 1.0f)), t, Vector3(0, 0.4f, 0),
        Vector3(0.82f, 0.16f, 0.82f));
  Blocker(e, t, Vector3(0, 0.4f, 0), Vector3(0.8f));
}

void Barrel(engine::Engine& e, Transform* t) {
  Shape(e, "Barrel", MeshShape::Cylinder, Paint("Barrel blue", Color(0.2f, 0.42f, 0.78f, 1.0f)), t,
        Vector3(0, 0.45f, 0), Vector3(0.6f, 0.9f, 0.6f));
  Shape(e, "Band", MeshShape::Cylinder, Paint("Barrel band", Color(0.85f, 0.85f, 0.88f, 1.0f)), t,
        Vector3(0, 0.6f, 0), Vector3(0.62f, 0.08f, 0.62f));
  Blocker(e, t, Vector3(0, 0.45f, 0), Vector3(0.6f, 0.9f, 0.6f));
}

void Lamp(engine::Engine& e, Transform* t) {
  Shape(e, "Pole", MeshShape::Cylinder, Paint("Lamp pole", Color(0.3f, 0.32f, 0.38f, 1.0f)), t, Vector3(0, 1.3f, 0),
        Vector3(0.14f, 2.6f, 0.14f));
  Shape(e, "Light", MeshShape::Sphere, Paint("Lamp light", Color(1.0f, 0.95f, 0.7f, 1.0f)), t, Vector3(0, 2.7f, 0),
        Vector3(0.4f));
  // Wider than the pole, 0.3 against 0.14, so that the worker stops short of it. The lamp's light
  // is a painted sphere; no light source is added.
  Blocker(e, t, Vector3(0, 1.0f, 0), Vector3(0.3f, 2.0f, 0.3f));
}

void Tank(engine::Engine& e, Transform* t) {
  auto white = Paint("Tank white", Color(0.92f, 0.93f, 0.95f, 1.0f));
  Shape(e, "Tank", MeshShape::Cylinder, white, t, Vector3(0, 1.1f, 0), Vector3(2.2f, 2.2f, 2.2f));
  // Centred on the cylinder's top at 2.2, so the lower half is hidden inside the tank and the dome
  // rises to 2.6.
  Shape(e, "Dome", MeshShape::Sphere, white, t, Vector3(0, 2.2f, 0), Vector3(2.2f, 0.8f, 2.2f));
  Shape(e, "Stripe", MeshShape::Cylinder, Paint("Tank stripe", Color(0.9f, 0.3f, 0.25f, 1.0f)), t,
        Vector3(0, 1.5f, 0), Vector3(2.24f, 0.25f, 2.24f));
  Blocker(e, t, Vector3(0, 1.0f, 0), Vector3(2.2f, 2.0f, 2.2f));
}

void Container(engine::Engine& e, Transform* t) {
  auto body = Paint("Container", Color(0.85f, 0.45f, 0.2f, 1.0f));
  Shape(e, "Box", MeshShape::Box, body, t, Vector3(0, 0.65f, 0), Vector3(3.0f, 1.3f, 1.3f));
  auto rib = Paint("Container rib", Color(0.65f, 0.32f, 0.14f, 1.0f));
  for (int i = 0; i < 5; ++i) {
    // The ribs stand at -1.2, -0.6, 0, 0.6 and 1.2, and are slightly taller and deeper than the
    // body so that they show on its top and sides.
    Shape(e, "Rib", MeshShape::Box, rib, t, Vector3(-1.2f + 0.6f * static_cast<float>(i), 0.65f, 0),
          Vector3(0.08f, 1.32f, 1.34f));
  }
  Blocker(e, t, Vector3(0, 0.65f, 0), Vector3(3.0f, 1.3f, 1.3f));
}

void Cactus(engine::Engine& e, Transform* t) {
  auto green = Paint("Cactus green", Color(0.3f, 0.6f, 0.32f, 1.0f));
  Shape(e, "Stem", MeshShape::Capsule, green, t, Vector3(0, 1.0f, 0), Vector3(0.5f, 1.0f, 0.5f));
  Shape(e, "Arm", MeshShape::Capsule, green, t, Vector3(0.4f, 1.1f, 0), Vector3(0.3f, 0.4f, 0.3f));
  // Sized for the stem alone; the arm reaches out past it.
  Blocker(e, t, Vector3(0, 1.0f, 0), Vector3(0.6f, 2.0f, 0.6f));
}

struct PropKind {
  // Adds the shapes and the blocker under the given transform; the shadow is left to BuildProps.
  PropBuilder build;
  float shadow;  // radius
};

// The one list of prop kinds, made on the first call and kept from then on. A new kind needs a
// builder and a row here. The key must match the layout's text exactly, capitals included.
const std::map<std::string, PropKind>& PropKinds() {
  static const std::map<std::string, PropKind> kinds = {
      {"Tree", {Tree, 1.5f}},   {"Pine", {Pine, 1.4f}},      {"Bush", {Bush, 1.1f}},  {"Rock", {Rock, 1.1f}},
      {"Crate", {Crate, 0.8f}}, {"Barrel", {Barrel, 0.65f}}, {"Lamp", {Lamp, 0.5f}},  {"Tank", {Tank, 1.9f}},
      {"Container", {Container, 2.0f}}, {"Cactus", {Cactus, 0.75f}},
  };
  return kinds;
}

}  // namespace

bool IsPropKind(const std::string& kind) { return PropKinds().count(kind) > 0; }

// The map is sorted, so the names come out in alphabetical order: "Barrel, Bush, Cactus" and so
// on.
std::string PropKindNames() {
  std::string names;
  for (const auto& [name, kind] : PropKinds()) names += (names.empty() ? "" : ", ") + name;
  return names;
}

void BuildFence(engine::Engine& engine, const LabLayout& layout) {
  const LabLook& look = layout.look;
  auto paint = std::make_shared<engine::Material>("Fence", look.fenceColor);
  auto dark = std::make_shared<engine::Material>("Fence dark", Darker(look.fenceColor, 0.75f));
  const Vector3 c = layout.yardCentre;
  // The yard's size is a flat vector: its y is the depth along the world's z.
  const float halfX = layout.yardSize.x * 0.5f, halfZ = layout.yardSize.y * 0.5f;
  struct Side {
    Vector3 from;
    float yaw;
    float length;
  };
  // The first two sides run towards +x. A yaw of 90 turns local x towards -z, which is why the
  // other two start at the far edge. A yard of 30 by 46 centred on z 4 has its left side going
  // from (-15, 27) to (-15, -19).
  const Side sides[] = {{c + Vector3(-halfX, 0, -halfZ), 0.0f, layout.yardSize.x},
                        {c + Vector3(-halfX, 0, halfZ), 0.0f, layout.yardSize.x},
                        {c + Vector3(-halfX, 0, halfZ), 90.0f, layout.yardSize.y},
                        {c + Vector3(halfX, 0, halfZ), 90.0f, layout.yardSize.y}};
  for (const Side& side : sides) {
    engine::GameObject* stretch = Node(engine, "Fence", nullptr, side.from, Vector3(0.0f, side.yaw, 0.0f));
    FenceStretch(engine, &stretch->transform(), side.length, look, paint, dark);
  }
}

// Takes colour, intensity and ambient from the look; the direction stays as the light component
// has it by default.
void BuildSun(engine::Engine& engine, const LabLook& look) {
  auto* sun = engine.CreateObject("Sun")->AddComponent<engine::render::SceneLight>();
  sun->color = look.sun;
  sun->intensity = look.sunIntensity;
  sun->ambient = look.ambient;
}

void BuildProps(engine::Engine& engine, const LabLayout& layout) {
  const auto& kinds = PropKinds();
  for (const PropLayout& prop : layout.props) {
    const auto kind = kinds.find(prop.kind);
    if (kind == kinds.end()) {
      engine::Log::Warning(layout.sceneName + ": no prop of the kind '" + prop.kind + "'");
      // Only this prop is dropped; the rest of the layout is still built.
      continue;
    }
    engine::GameObject* root = engine.CreateObject(prop.kind);
    // Height is always 0, since the builders measure their parts up from the ground.
    root->transform().SetPosition(Vector3(prop.x, 0.0f, prop.z));
    root->transform().SetRotation(engine::math::Euler(0.0f, prop.rotation, 0.0f));
    // One factor for all three axes, applied on top of the builder's own sizes: at a scale of 2
    // the 0.8 crate becomes 1.6 wide and still rests on the ground.
    root->transform().SetLocalScale(Vector3(prop.scale));
    kind->second.build(engine, &root->transform());
    root->AddComponent<engine::render::BlobShadow>(kind->second.shadow)->darkness = 0.4f;
  }
}

}  // namespace game::content
