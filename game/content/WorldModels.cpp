/*
 * Builds the map's objects from tinted primitive shapes, generated meshes and textures, and
 * particle settings. RegisterWorldModels comes first: it stores two generated textures under the
 * names that the laboratory halls and the fog shell refer to, then hands the city, laboratory and
 * projectile builders to the engine as templates. City and laboratory builders make a root, hang
 * parts on it in local coordinates and finish by attaching the map component with its floating
 * bubble. The launch pad, impact, fog and starfield are built directly, once per call.
 */
#include "game/content/WorldModels.hpp"

#include <cmath>
#include <memory>

#include "engine/fx/Material.hpp"
#include "engine/fx/MeshData.hpp"
#include "engine/fx/MeshRenderer.hpp"
#include "engine/fx/TextureLibrary.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/map/City.hpp"
#include "game/map/Laboratory.hpp"
#include "game/map/PlanetSite.hpp"
#include "game/ui/UIViewBuilder.hpp"

namespace game::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
namespace m = engine::math;

// Makes a fresh material on each call, so recolouring one part leaves the others alone. Parts
// share one only where a builder keeps the pointer, as the rocket does with its red.
std::shared_ptr<engine::Material> Paint(const char* name, const Color& color) {
  return std::make_shared<engine::Material>(name, color);
}

// The size becomes the local scale, and builders treat it as the full extent centred on the
// position: a box 0.6 high at y 0.3 reaches from 0 to 0.6. Parts hang side by side under an
// unscaled object, so one part's scale does not stretch another.
GameObject* Part(engine::Engine& engine, const char* name, GameObject* parent, MeshShape shape,
                 std::shared_ptr<engine::Material> material, const Vector3& position, const Vector3& size,
                 const Quaternion& rotation = m::Identity()) {
  GameObject* object = engine.CreateObject(name, parent ? &parent->transform() : nullptr);
  object->transform().SetLocalPosition(position);
  object->transform().SetLocalRotation(rotation);
  object->transform().SetLocalScale(size);
  object->AddComponent<engine::MeshRenderer>(shape, std::move(material));
  return object;
}

// A shape whose own axis (y) lies along the parent's forward axis.
Quaternion AlongForward() { return m::FromToRotation(m::Up(), m::Forward()); }

// Palette.
const Color kConcrete{0.78f, 0.78f, 0.8f, 1.0f};
const Color kGlass{0.55f, 0.78f, 0.95f, 1.0f};
const Color kWhite{0.96f, 0.96f, 0.97f, 1.0f};
const Color kRoofRed{0.86f, 0.33f, 0.25f, 1.0f};
const Color kRoofOrange{0.95f, 0.6f, 0.25f, 1.0f};
const Color kWarmWall{0.98f, 0.88f, 0.7f, 1.0f};
const Color kSteel{0.5f, 0.54f, 0.6f, 1.0f};
const Color kHazard{0.98f, 0.78f, 0.15f, 1.0f};
const Color kRocketRed{0.9f, 0.2f, 0.18f, 1.0f};

// The bubbles over cities and laboratories float over them like signs in the scene: a mount
// under the bubble sets how many world units a canvas unit spans once the bubble has popped in.
constexpr float kBubbleWorldUnitsPerCanvasUnit = 0.09f;
constexpr float kSelectWorldUnitsPerCanvasUnit = 0.09f;

CityStatsWidget* FloatingBubble(engine::Engine& engine, GameObject* site, float height) {
  GameObject* mount = engine.CreateObject("BubbleMount", &site->transform());
  mount->transform().SetLocalPosition({0.0f, height, 0.0f});
  // Divided by the resting scale because the canvas under the mount multiplies it in again: with a
  // resting scale of 3 the mount would be 0.03, and 0.03 x 3 gives back 0.09.
  mount->transform().SetLocalScale(Vector3(kBubbleWorldUnitsPerCanvasUnit / PlanetSite::kBubbleScale));
  CityStatsWidget* widget = BuildCityStatsWidget(engine, mount);
  auto* canvas = widget->GetComponent<engine::ui::Canvas>();
  canvas->worldOffset = Vector3(0.0f);
  canvas->sizeInWorld = true;
  canvas->restingScale = PlanetSite::kBubbleScale;  // its text readable at any zoom once popped in
  canvas->sortOrder = -10;  // under the screen's panels
  return widget;
}

// Bubble and money burst shared by every kind of city.
void AddCitySite(engine::Engine& engine, GameObject* root, float height) {
  auto* city = root->AddComponent<City>();
  city->widget = FloatingBubble(engine, root, height + 4.0f);

  GameObject* money = engine.CreateObject("MoneyEffect", &root->transform());
  money->transform().SetLocalPosition({0.0f, height * 0.6f, 0.0f});
  // The cone sprays along the emitter's forward axis, so forward is turned to up and the coins
  // leave the ground.
  money->transform().SetLocalRotation(m::FromToRotation(m::Forward(), m::Up()));
  engine::ParticleSettings coins;
  coins.bursts = {{0.0f, 28}, {0.25f, 12}};
  coins.duration = 1.0f;
  coins.shape = engine::EmitterShape::Cone;
  coins.coneAngle = 40.0f;
  coins.minSpeed = 10.0f;
  coins.maxSpeed = 22.0f;
  coins.minLifetime = 0.9f;
  coins.maxLifetime = 1.5f;
  coins.minSize = 1.6f;
  coins.maxSize = 2.6f;
  coins.startColor = Color(1.0f, 0.86f, 0.2f, 1.0f);
  coins.endColor = Color(1.0f, 0.7f, 0.1f, 0.0f);
  money->AddComponent<engine::ParticleEffect>(coins);
  // Inactive from the start, so a newly built city throws no coins; City gets the pointer through
  // which it can be switched on.
  money->SetActive(false);
  city->moneyEffect = money;
}

// The plaza's top is at 0.6, so a tower of height h is centred at 0.6 + h / 2. The tallest, 11
// high, is centred at 6.1 and ends at 11.6; its roof slab, 0.6 thick, ends at 12.2. Table
// positions keep y at 0.
GameObject* BuildCityTowers(engine::Engine& engine) {
  GameObject* root = engine.CreateObject("City");
  Part(engine, "Plaza", root, MeshShape::Cylinder, Paint("Plaza", kConcrete), {0, 0.3f, 0}, {12, 0.6f, 12});
  struct Tower {
    Vector3 at;
    float width, height;
    Color color;
  };
  const Tower towers[] = {{{0, 0, 0}, 3.2f, 11.0f, kGlass},
                          {{3.6f, 0, 1.4f}, 2.6f, 7.0f, kWhite},
                          {{-3.3f, 0, 2.0f}, 2.4f, 5.5f, kGlass},
                          {{-1.8f, 0, -3.6f}, 3.0f, 8.5f, kWhite},
                          {{2.6f, 0, -3.0f}, 2.2f, 4.5f, kRoofOrange}};
  for (const Tower& t : towers) {
    Part(engine, "Tower", root, MeshShape::Box, Paint("Tower", t.color), t.at + Vector3(0, 0.6f + t.height * 0.5f, 0),
         {t.width, t.height, t.width});
    Part(engine, "Roof", root, MeshShape::Box, Paint("Roof", kSteel), t.at + Vector3(0, 0.6f + t.height + 0.3f, 0),
         {t.width * 0.7f, 0.6f, t.width * 0.7f});
  }
  // This height is not taken from the table: a taller tower needs it raised as well to keep the
  // bubble clear.
  AddCitySite(engine, root, 11.0f);
  return root;
}

GameObject* BuildCityHouses(engine::Engine& engine) {
  GameObject* root = engine.CreateObject("City");
  Part(engine, "Green", root, MeshShape::Cylinder, Paint("Green", Color(0.45f, 0.72f, 0.35f, 1)), {0, 0.25f, 0},
       {12.5f, 0.5f, 12.5f});
  const Vector3 houses[] = {{3.5f, 0, 0}, {-3.5f, 0, 0.5f}, {0.5f, 0, 3.6f}, {-1, 0, -3.6f}, {3, 0, -3}, {-3, 0, 3.2f}};
  int i = 0;
  for (const Vector3& at : houses) {
    const Color roof = (i++ % 2) ? kRoofRed : kRoofOrange;
    Part(engine, "House", root, MeshShape::Box, Paint("Wall", kWarmWall), at + Vector3(0, 1.5f, 0), {2.6f, 2.0f, 2.6f});
    Part(engine, "Roof", root, MeshShape::Cone, Paint("Roof", roof), at + Vector3(0, 3.3f, 0), {3.2f, 1.8f, 3.2f});
  }
  Part(engine, "Tower", root, MeshShape::Box, Paint("Tower", kWhite), {0, 3.5f, 0}, {2.2f, 6.0f, 2.2f});
  Part(engine, "Spire", root, MeshShape::Cone, Paint("Spire", kRoofRed), {0, 7.7f, 0}, {2.6f, 2.4f, 2.6f});
  AddCitySite(engine, root, 9.0f);
  return root;
}

GameObject* BuildCityDomes(engine::Engine& engine) {
  GameObject* root = engine.CreateObject("City");
  Part(engine, "Base", root, MeshShape::Cylinder, Paint("Base", kConcrete), {0, 0.3f, 0}, {12, 0.6f, 12});
  // Centred on the base's top at y 0.6, a sphere shows only its upper half as a dome: this one, 6
  // across, rises to 3.6.
  Part(engine, "Dome", root, MeshShape::Sphere, Paint("Dome", kGlass), {-2.5f, 0.6f, 0.5f}, {6, 6, 6});
  Part(engine, "Dome", root, MeshShape::Sphere, Paint("Dome", kWhite), {3, 0.6f, 2}, {4, 4, 4});
  Part(engine, "Dome", root, MeshShape::Sphere, Paint("Dome", kRoofOrange), {2, 0.6f, -3}, {3.4f, 3.4f, 3.4f});
  Part(engine, "Spire", root, MeshShape::Cylinder, Paint("Spire", kSteel), {0.5f, 5.5f, -0.5f}, {1.0f, 10, 1.0f});
  Part(engine, "Beacon", root, MeshShape::Sphere, Paint("Beacon", kRoofRed), {0.5f, 11, -0.5f}, {1.8f, 1.8f, 1.8f});
  AddCitySite(engine, root, 11.0f);
  return root;
}

// The laboratory's main hall comes first: its material's texture offset switches it between the
// owner's colours and the player's.
GameObject* LaboratoryBase(engine::Engine& engine) {
  GameObject* root = engine.CreateObject("Laboratory");
  auto hall = Paint("Hall", Color(1.0f));
  // Set by name, so the texture has to be in the library under it; RegisterWorldModels adds it
  // before the laboratory templates.
  hall->SetTexture(kLaboratoryLookTexture);
  hall->SetTextureScale(engine::Material::kMainTexture, {0.0f, 0.0f});  // one colour, picked by the offset
  Part(engine, "Hall", root, MeshShape::Box, hall, {0, 2.6f, 0}, {9, 4, 6.5f});
  Part(engine, "Yard", root, MeshShape::Cylinder, Paint("Yard", kConcrete), {0, 0.25f, 0}, {13, 0.5f, 13});
  // The slab spans y 4.6 to 5.2, and the mast, chimney and stack start at 5, sunk into it. Move
  // them too if the hall's height changes.
  Part(engine, "Roof", root, MeshShape::Box, Paint("Roof", kSteel), {0, 4.9f, 0}, {9.4f, 0.6f, 6.9f});
  Part(engine, "Door", root, MeshShape::Box, Paint("Door", kHazard), {0, 1.6f, -3.3f}, {2.4f, 2.4f, 0.3f});
  return root;
}

void AddLaboratorySite(engine::Engine& engine, GameObject* root) {
  auto* lab = root->AddComponent<Laboratory>();
  lab->widget = FloatingBubble(engine, root, 15.0f);
  const LaboratorySelectView select = BuildLaboratorySelect(engine, root);
  auto* canvas = select.selectLab->gameObject().GetComponentInParent<engine::ui::Canvas>();
  // Higher than the bubble's -10, so the select view is drawn over the bubble.
  canvas->sortOrder = -5;
  canvas->sizeInWorld = true;
  canvas->transform().SetLocalScale(Vector3(kSelectWorldUnitsPerCanvasUnit));
  lab->selectLab = select.selectLab;
  lab->newLabUnlocked = select.newLabUnlocked;
}

GameObject* BuildLaboratoryDish(engine::Engine& engine) {
  GameObject* root = LaboratoryBase(engine);
  Part(engine, "Mast", root, MeshShape::Cylinder, Paint("Mast", kSteel), {3, 7, 1.5f}, {0.8f, 4, 0.8f});
  Part(engine, "Dish", root, MeshShape::Sphere, Paint("Dish", kWhite), {3, 9.4f, 1.5f}, {4.4f, 1.4f, 4.4f},
       m::AngleAxis(-25.0f, m::Right()));
  Part(engine, "Chimney", root, MeshShape::Cylinder, Paint("Chimney", kWhite), {-3, 6.5f, -1}, {1.2f, 3, 1.2f});
  AddLaboratorySite(engine, root);
  return root;
}

GameObject* BuildLaboratoryTanks(engine::Engine& engine) {
  GameObject* root = LaboratoryBase(engine);
  for (float x : {-2.8f, 0.0f, 2.8f}) {
    Part(engine, "Tank", root, MeshShape::Capsule, Paint("Tank", kWhite), {x, 6.2f, 1.4f}, {2.0f, 1.2f, 2.0f});
  }
  Part(engine, "Stack", root, MeshShape::Cylinder, Paint("Stack", kHazard), {-3.2f, 7.5f, -1.8f}, {1.0f, 5, 1.0f});
  AddLaboratorySite(engine, root);
  return root;
}

GameObject* BuildProjectile(engine::Engine& engine) {
  GameObject* root = engine.CreateObject("Projectile");
  Part(engine, "Shell", root, MeshShape::Sphere, Paint("Shell", Color(0.95f, 0.85f, 1.0f, 1.0f)), {0, 0, 0},
       {3.2f, 3.2f, 3.2f});
  engine::ParticleSettings trail;
  // Loops and starts by itself, so whoever spawns the template need not start the trail. At 30
  // particles a second living 0.35 seconds, about ten are alive at once.
  trail.loop = true;
  trail.playOnAwake = true;
  trail.rateOverTime = 30.0f;
  trail.minSpeed = 0.2f;
  trail.maxSpeed = 1.0f;
  trail.minLifetime = trail.maxLifetime = 0.35f;
  trail.minSize = 1.4f;
  trail.maxSize = 1.8f;
  trail.endSizeFactor = 0.2f;
  trail.startColor = Color(0.9f, 0.75f, 1.0f, 0.9f);
  trail.endColor = Color(0.7f, 0.4f, 1.0f, 0.0f);
  root->AddComponent<engine::ParticleEffect>(trail);
  return root;
}

// Only the row matters; the four columns are alike. The tests run from the edge downwards, so each
// range is bounded above by the test before it. With the edge at 0.5, rows from 128 up are clear,
// 126 and 127 form the rim, 115 to 125 blend towards a lighter, thinner fog, and lower rows stay
// plain.
engine::TexturePicture FogPicture() {
  // Fog below the edge, a bright rim at it, clear above it.
  const int height = 256;
  engine::TexturePicture picture(4, height);
  for (int y = 0; y < height; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    Color c(0.16f, 0.2f, 0.36f, 0.62f);
    if (v > kFogEdge) {
      c.a = 0.0f;
    } else if (v > kFogEdge - 0.008f) {
      c = Color(1.0f, 1.0f, 1.0f, 0.7f);
    } else if (v > kFogEdge - 0.05f) {
      c = m::LerpColor(c, Color(0.3f, 0.38f, 0.6f, 0.35f), (v - (kFogEdge - 0.05f)) / 0.034f);
    }
    for (int x = 0; x < 4; ++x) picture.Set(x, y, c);
  }
  return picture;
}

engine::TexturePicture LaboratoryLookPicture() {
  // Around v = 0 the owner's brick red; further on the player's violet (the taken look).
  const int height = 32;
  engine::TexturePicture picture(4, height);
  for (int y = 0; y < height; ++y) {
    // Both end rows are red because v = 0 falls on the border between them when the texture
    // repeats; with only row 0 red, a filtered sample there would mix in violet.
    const bool owner = y == 0 || y == height - 1;
    const Color c = owner ? Color(0.86f, 0.42f, 0.36f, 1.0f) : Color(0.74f, 0.42f, 1.0f, 1.0f);
    for (int x = 0; x < 4; ++x) picture.Set(x, y, c);
  }
  return picture;
}

}  // namespace

// A repeated call adds nothing twice: the library and each texture are added only if they cannot
// be found. Textures are checked before the early return, so they are in place even when the
// templates already exist.
void RegisterWorldModels(engine::Engine& engine) {
  if (!engine.Get<engine::TextureLibrary>()) engine.Add<engine::TextureLibrary>();
  auto& textures = *engine.Get<engine::TextureLibrary>();
  if (!textures.Find(kFogTexture)) textures.Add(kFogTexture, FogPicture());
  if (!textures.Find(kLaboratoryLookTexture)) textures.Add(kLaboratoryLookTexture, LaboratoryLookPicture());
  // One template stands for all six: if the projectile is registered, the others are taken to be
  // registered too.
  if (engine.HasTemplate(kProjectileTemplate)) return;
  engine.RegisterTemplate(kCityTemplates[0], BuildCityTowers);
  engine.RegisterTemplate(kCityTemplates[1], BuildCityHouses);
  engine.RegisterTemplate(kCityTemplates[2], BuildCityDomes);
  engine.RegisterTemplate(kLaboratoryTemplates[0], BuildLaboratoryDish);
  engine.RegisterTemplate(kLaboratoryTemplates[1], BuildLaboratoryTanks);
  engine.RegisterTemplate(kProjectileTemplate, BuildProjectile);
}

// Height runs along z here. Boxes put it in their third size value; cylinders and the nose cone,
// whose own axis is y, keep it in the second and are turned by AlongForward. The rocket is a child
// of the pad, and the flame and camera rig are children of the rocket, so turning the pad carries
// everything along.
LaunchPad BuildLaunchPad(engine::Engine& engine) {
  LaunchPad out;
  // The pad's forward axis is its up: the map turns it to point away from the planet.
  GameObject* pad = engine.CreateObject("RocketBase");
  Part(engine, "Platform", pad, MeshShape::Cylinder, Paint("Platform", kSteel), {0, 0, 0.6f}, {9, 1.2f, 9},
       AlongForward());
  Part(engine, "Ring", pad, MeshShape::Cylinder, Paint("Ring", kHazard), {0, 0, 1.25f}, {5, 0.2f, 5}, AlongForward());
  Part(engine, "Tower", pad, MeshShape::Box, Paint("Tower", kHazard), {3.4f, 0, 6.5f}, {1.0f, 1.0f, 11.0f});
  Part(engine, "Arm", pad, MeshShape::Box, Paint("Arm", kSteel), {2.4f, 0, 9.5f}, {2.2f, 0.5f, 0.5f});
  out.pad = pad;

  GameObject* rocket = engine.CreateObject("Rocket", &pad->transform());
  rocket->transform().SetLocalPosition({0, 0, 1.3f});
  const auto body = Paint("Body", kWhite);
  const auto red = Paint("Red", kRocketRed);
  Part(engine, "Body", rocket, MeshShape::Cylinder, body, {0, 0, 5.0f}, {2.2f, 8.0f, 2.2f}, AlongForward());
  Part(engine, "Nose", rocket, MeshShape::Cone, red, {0, 0, 10.5f}, {2.2f, 3.0f, 2.2f}, AlongForward());
  // Slightly wider than the body, 2.3 against 2.2, so the glass shows as a band instead of
  // vanishing inside.
  Part(engine, "Window", rocket, MeshShape::Cylinder, Paint("Window", kGlass), {0, 0, 7.6f}, {2.3f, 0.7f, 2.3f},
       AlongForward());
  for (int i = 0; i < 4; ++i) {
    const float angle = 90.0f * static_cast<float>(i);
    const Quaternion around = m::AngleAxis(angle, m::Forward());
    // The same rotation moves and turns the fin: at 90 degrees the offset (1.5, 0, 1.8) becomes
    // (0, 1.5, 1.8). Each fin reaches from 0.8 to 2.2 off the axis, so its root is buried in the
    // body, whose radius is 1.1.
    Part(engine, "Fin", rocket, MeshShape::Box, red, around * Vector3(1.5f, 0, 1.8f), {1.4f, 0.3f, 2.8f}, around);
  }
  Part(engine, "Nozzle", rocket, MeshShape::Cone, Paint("Nozzle", kSteel), {0, 0, 0.6f}, {1.6f, 1.2f, 1.6f},
       m::FromToRotation(m::Up(), m::Back()));
  out.rocket = rocket;

  GameObject* flame = engine.CreateObject("RocketFlame", &rocket->transform());
  // Turned right round so that the cone blows backwards, out of the tail.
  flame->transform().SetLocalRotation(m::FromToRotation(m::Forward(), m::Back()));
  engine::ParticleSettings exhaust;
  exhaust.loop = true;
  exhaust.rateOverTime = 90.0f;
  exhaust.shape = engine::EmitterShape::Cone;
  exhaust.coneAngle = 12.0f;
  exhaust.minSpeed = 12.0f;
  exhaust.maxSpeed = 20.0f;
  exhaust.minLifetime = 0.35f;
  exhaust.maxLifetime = 0.7f;
  exhaust.minSize = 1.6f;
  exhaust.maxSize = 2.4f;
  exhaust.endSizeFactor = 2.5f;
  exhaust.startColor = Color(1.0f, 0.8f, 0.25f, 1.0f);
  exhaust.endColor = Color(0.55f, 0.55f, 0.6f, 0.0f);
  out.flame = flame->AddComponent<engine::ParticleEffect>(exhaust);

  out.cameraRig = engine.CreateObject("RocketCamera", &rocket->transform());
  return out;
}

// Built without a parent or a position, so the caller has to move it to the point of impact. The
// second burst comes at 0.1 seconds and its particles live 1.1 at most, which fits the duration of
// 1.2.
engine::ParticleEffect* BuildImpactEffect(engine::Engine& engine) {
  GameObject* object = engine.CreateObject("ImpactFx");
  engine::ParticleSettings burst;
  burst.duration = 1.2f;
  burst.bursts = {{0.0f, 60}, {0.1f, 24}};
  burst.shape = engine::EmitterShape::Sphere;
  burst.radius = 2.0f;
  burst.minSpeed = 12.0f;
  burst.maxSpeed = 40.0f;
  burst.minLifetime = 0.5f;
  burst.maxLifetime = 1.1f;
  burst.minSize = 3.0f;
  burst.maxSize = 7.0f;
  burst.endSizeFactor = 2.2f;
  burst.startColor = Color(1.0f, 0.85f, 0.3f, 1.0f);
  burst.endColor = Color(0.35f, 0.3f, 0.3f, 0.0f);
  return object->AddComponent<engine::ParticleEffect>(burst);
}

engine::GameObject* BuildRangeFog(engine::Engine& engine, Transform* planet, float worldRadius,
                                  float fogDistanceFactor) {
  constexpr int kRings = 48, kSegments = 64;
  auto mesh = std::make_shared<engine::MeshData>();
  for (int ring = 0; ring <= kRings; ++ring) {
    const float polar = m::Pi * static_cast<float>(ring) / static_cast<float>(kRings);
    // Straight-line distance from the pole to this ring, on a sphere of the reference radius and
    // not of worldRadius, so the shell can float higher without changing the distances. At ring 16
    // the angle is 60 degrees and the chord is 2 x 152 x 0.5 = 152; a factor of 0.001 would give v
    // = 0.5 - 0.152 = 0.348.
    const float chord = 2.0f * kFogReferenceRadius * std::sin(polar * 0.5f);
    const float v = kFogEdge - fogDistanceFactor * chord;
    // Runs one step past the last segment: the closing column repeats the first one's positions
    // with u = 1 instead of 0, so the texture does not run backwards across the seam.
    for (int segment = 0; segment <= kSegments; ++segment) {
      const float around = 2.0f * m::Pi * static_cast<float>(segment) / static_cast<float>(kSegments);
      const Vector3 direction(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
      mesh->positions.push_back(direction);
      mesh->normals.push_back(direction);
      mesh->uvs.emplace_back(static_cast<float>(segment) / static_cast<float>(kSegments), v);
    }
  }
  // Each ring holds 65 vertices because of the closing column, so ring 2, segment 3 is vertex 2 x
  // 65 + 3 = 133.
  const auto at = [](int ring, int segment) { return static_cast<std::uint32_t>(ring * (kSegments + 1) + segment); };
  for (int ring = 0; ring < kRings; ++ring) {
    for (int segment = 0; segment < kSegments; ++segment) {
      // Counter-clockwise seen from outside.
      const std::uint32_t a = at(ring, segment), b = at(ring + 1, segment), c = at(ring + 1, segment + 1),
                          d = at(ring, segment + 1);
      // In the first ring a and d coincide at the pole, in the last one b and c do; one triangle
      // of each such pair has no area and draws nothing.
      mesh->indices.insert(mesh->indices.end(), {a, d, c, a, c, b});
    }
  }
  GameObject* fog = engine.CreateObject("Fog");
  auto material = Paint("Fog", Color(1.0f, 1.0f, 1.0f, 0.99f));  // blended
  material->SetTexture(kFogTexture);
  fog->AddComponent<engine::MeshRenderer>(mesh, material);
  // The mesh has radius 1, so the scale is the shell's radius. It is set before parenting, while
  // local and world scale are still the same.
  fog->transform().SetLocalScale(Vector3(worldRadius));
  if (planet) fog->transform().SetParent(planet, true);
  return fog;
}

// Draws direction, size and brightness for each star from the engine's own generator, so another
// count also shifts the numbers its later users get. A count of zero or less leaves the mesh
// empty.
engine::GameObject* BuildStarfield(engine::Engine& engine, float radius, int count) {
  auto mesh = std::make_shared<engine::MeshData>();
  engine::Random& random = engine.random();
  for (int i = 0; i < count; ++i) {
    // The tiny offset keeps a draw of exactly zero from being normalised, which would divide by
    // zero.
    const Vector3 direction = m::Normalized(random.InsideUnitSphere() + Vector3(1e-4f));
    const float size = random.Range(1.5f, 4.5f);
    const float brightness = random.Range(0.6f, 1.0f);
    const Color color(brightness, brightness, std::min(1.0f, brightness + 0.15f), 1.0f);
    // A small square facing the planet.
    const Vector3 centre = direction * radius;
    // The cross product vanishes for parallel vectors, so a star almost straight up or down uses
    // the right axis instead.
    const Vector3 across = m::Normalized(glm::cross(direction, std::fabs(direction.y) < 0.9f ? m::Up() : m::Right()));
    const Vector3 along = glm::cross(across, direction);
    const auto first = static_cast<std::uint32_t>(mesh->positions.size());
    for (const Vector3& corner : {centre - across * size - along * size, centre + across * size - along * size,
                                  centre + across * size + along * size, centre - across * size + along * size}) {
      mesh->positions.push_back(corner);
      mesh->normals.push_back(-direction);
      mesh->colors.push_back(color);
    }
    mesh->indices.insert(mesh->indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    // The same two triangles wound the other way, so the square is visible from both sides.
    mesh->indices.insert(mesh->indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
  }
  GameObject* stars = engine.CreateObject("Stars");
  stars->AddComponent<engine::MeshRenderer>(mesh, Paint("Stars", Color(1.0f)));
  return stars;
}

}  // namespace game::content
