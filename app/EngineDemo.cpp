/*
 * Builds a small scene by hand from engine components, with its animation clips, particles and
 * interface all made in code. RegisterEngineDemo stores Build under the scene's name; Build makes
 * the camera, ground and interface first, then the planet, walker, crates and fountain. Two
 * components run afterwards: DemoWalker turns the input axes into movement and sets the Animator's
 * parameter, and PlanetDrag decides when the planet may turn. Both use the same pointers, so the
 * walker's joystick asks PlanetDrag whether a touch belongs to the planet. For that reason the
 * planet has to be built before the walker.
 */
#include "app/EngineDemo.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/anim/Animator.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/fx/Material.hpp"
#include "engine/fx/MeshRenderer.hpp"
#include "engine/fx/ParticleEffect.hpp"
#include "engine/hexgrid/HexGrid.hpp"
#include "engine/input/FloatingJoystick.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/BlobShadow.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {
namespace {

using namespace engine;

std::shared_ptr<Material> Paint(const char* name, const Color& color) {
  return std::make_shared<Material>(name, color);
}

// Position and scale are relative to the parent, or to the world when there is none. Shapes that
// are given the same material pointer share that material.
GameObject* Shape(Engine& engine, const char* name, MeshShape shape, const std::shared_ptr<Material>& material,
                  const Vector3& position, const Vector3& scale, Transform* parent = nullptr) {
  GameObject* object = engine.CreateObject(name, parent);
  object->transform().SetLocalPosition(position);
  object->transform().SetLocalScale(scale);
  object->AddComponent<MeshRenderer>(shape, material);
  return object;
}

// Walks by the joystick axes relative to the camera's heading; its animator swings the arms while
// it moves.
class DemoWalker : public Component {
 public:
  float speed = 3.0f;

 protected:
  void Update(float dt) override {
    Input* input = engine().Get<Input>();
    if (!input) return;
    const Vector2 axes(input->GetAxis("Horizontal"), input->GetAxis("Vertical"));
    // A diagonal push of (1, 1) has length 1.41; the cap keeps it from walking faster than a
    // straight one.
    const float deflection = std::min(1.0f, glm::length(axes));
    Camera* camera = Camera::Main(engine());
    Vector3 forward = camera ? camera->transform().forward() : math::Forward();
    // The camera looks down at the ground, so the height part of its heading is dropped and the
    // rest stretched back to length 1. The walker then stays level.
    forward = math::Normalized(Vector3(forward.x, 0.0f, forward.z));
    // A quarter turn on the ground plane: a forward of (0, 0, 1) gives a right of (1, 0, 0).
    const Vector3 right(forward.z, 0.0f, -forward.x);
    // Below a tenth of the travel the walker keeps its place and facing, which also spares
    // normalising a direction of almost no length.
    const bool walking = deflection > 0.1f;
    if (walking) {
      const Vector3 direction = math::Normalized(forward * axes.y + right * axes.x);
      // The direction has length 1, so the deflection alone scales the speed: half a push over
      // 0.02 s moves 0.5 * 3.0 * 0.02 = 0.03.
      Vector3 p = transform().position() + direction * (deflection * speed * dt);
      // The ground reaches 6.5 to each side; stopping at 6 keeps the walker half a unit from its
      // edge.
      p.x = math::Clamp(p.x, -6.0f, 6.0f);
      p.z = math::Clamp(p.z, -6.0f, 6.0f);
      transform().SetPosition(p);
      transform().SetRotation(math::LookRotation(direction));
    }
    // Set on every update with an Input, also when standing, as this is what sends the animator
    // back to Idle.
    if (Animator* animator = GetComponent<Animator>()) animator->SetBool("Walking", walking);
  }
};

// Idle stands still; Walk swings the arms opposite to each other and bobs the body.
std::shared_ptr<const AnimatorController> WalkerController() {
  auto idle = std::make_shared<AnimationClip>();
  idle->name = "Idle";
  idle->loop = true;
  // Idle keys the same three objects that Walk moves, at their rest pose. The names in both clips
  // must match the objects that Build creates under the walker.
  for (const char* arm : {"LeftShoulder", "RightShoulder"}) idle->AddRotationKeys(arm, {{0.0f, math::Identity()}});
  idle->AddPositionKeys("Body", {{0.0f, Vector3(0.0f, 0.8f, 0.0f)}});
  auto walk = std::make_shared<AnimationClip>();
  walk->name = "Walk";
  walk->loop = true;
  walk->length = 0.6f;
  for (int side = -1; side <= 1; side += 2) {
    // The left arm starts at -35 degrees and the right one at +35; both have swapped at 0.3 s and
    // are back at 0.6 s, the clip's length, so the loop closes without a jump.
    const float a = 35.0f * static_cast<float>(side);
    walk->AddRotationKeys(
        side < 0 ? "LeftShoulder" : "RightShoulder",
        {{0.0f, math::Euler(a, 0.0f, 0.0f)}, {0.3f, math::Euler(-a, 0.0f, 0.0f)}, {0.6f, math::Euler(a, 0.0f, 0.0f)}});
  }
  // The body rises twice per cycle, once for each swing of the arms, and starts and ends at the
  // height Build gives it.
  walk->AddPositionKeys("Body", {{0.0f, Vector3(0.0f, 0.8f, 0.0f)},
                                 {0.15f, Vector3(0.0f, 0.9f, 0.0f)},
                                 {0.3f, Vector3(0.0f, 0.8f, 0.0f)},
                                 {0.45f, Vector3(0.0f, 0.9f, 0.0f)},
                                 {0.6f, Vector3(0.0f, 0.8f, 0.0f)}});
  auto controller = std::make_shared<AnimatorController>();
  controller->AddParameter("Walking", AnimatorParameterType::Bool);
  controller->AddState("Idle", idle).AddState("Walk", walk);
  // The two transitions test the same Bool in opposite ways, so they can't both hold and flip the
  // state back and forth.
  controller->AddTransition({"Idle", "Walk", {{"Walking", ConditionMode::If, 0.0f}}});
  controller->AddTransition({"Walk", "Idle", {{"Walking", ConditionMode::IfNot, 0.0f}}});
  return controller;
}

// The planet turns only for a drag that began on it, so the joystick and the planet share the screen.
class PlanetDrag : public Component {
 public:
  // Set by Build after both components exist; while it is null, Update does nothing and Over
  // answers false.
  HexGrid* grid = nullptr;
  // Casts a ray from the main camera through the pointer. The joystick uses the same test to
  // refuse a pointer, so one touch can't start both a walk and a turn.
  bool Over(const Pointer& p) const {
    const Camera* camera = Camera::Main(engine());
    Vector3 hit;
    return grid && camera && grid->RayHit(camera->ScreenPointToRay(p.position), hit);
  }

 protected:
  void Update(float) override {
    Input* input = engine().Get<Input>();
    if (!input || !grid) return;
    // A lifted pointer disappears from the input. Letting go of it before the loop allows a new
    // touch to take over in the same frame.
    if (pointer_ >= 0 && !input->FindPointer(pointer_)) pointer_ = -1;
    for (const Pointer& p : input->pointers()) {
      // The first pointer to begin on the planet owns the drag until it is lifted. One that began
      // elsewhere and slides onto the planet doesn't count.
      if (p.phase == PointerPhase::Began && pointer_ < 0 && Over(p)) pointer_ = p.id;
    }
    grid->SetRotationEnabled(pointer_ >= 0);
  }

 private:
  // Id of the pointer that holds the planet, or -1 for none.
  int pointer_ = -1;
};

ui::RectTransform* Element(Engine& engine, const char* name, GameObject* parent, const Vector2& anchor,
                           const Vector2& position, const Vector2& size) {
  GameObject* object = ui::CreateUIObject(engine, name, parent);
  auto* rect = object->GetComponent<ui::RectTransform>();
  // Both anchors and the pivot are the same point, so the position is an offset from that point of
  // the parent. The title, anchored at the top middle with offset -90 and height 150, spans from
  // 90 to 240 below the canvas's top edge.
  rect->SetAnchors(anchor, anchor);
  rect->pivot = anchor;
  rect->anchoredPosition = position;
  rect->SetSize(size);
  return rect;
}

// A rich-text title at the top and a button at the bottom that counts its taps.
void BuildInterface(Engine& engine) {
  GameObject* canvas = ui::CreateUIObject(engine, "Canvas", nullptr);
  canvas->AddComponent<ui::Canvas>();
  auto* title = Element(engine, "Title", canvas, {0.5f, 1.0f}, {0.0f, -90.0f}, {1000.0f, 150.0f})
                    ->gameObject()
                    .AddComponent<ui::Label>();
  title->fontSize = 84.0f;
  title->SetText("<color=#FFD23F>Engine</color> demo <size=80%><sprite index=1>120");

  ui::RectTransform* buttonRect = Element(engine, "Button", canvas, {0.5f, 0.0f}, {0.0f, 150.0f}, {460.0f, 150.0f});
  auto* face = buttonRect->gameObject().AddComponent<ui::Image>();
  face->color = Color(0.93f, 0.32f, 0.42f, 1.0f);
  auto* button = buttonRect->gameObject().AddComponent<ui::Button>();
  ui::RectTransform* captionRect =
      Element(engine, "Caption", &buttonRect->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 130.0f});
  auto* caption = captionRect->gameObject().AddComponent<ui::Label>();
  caption->fontSize = 64.0f;
  // The count is saved at every tap, so it shows where saves survive (a reload of the web page).
  auto taps = std::make_shared<int>(0);
  // A missing or unreadable count becomes 0 through atoi, and a negative one is raised to 0.
  // Without a store the button still counts, but only for this run.
  if (const PreferenceStore* store = engine.Get<PreferenceStore>()) {
    *taps = std::max(0, std::atoi(store->GetString(kEngineDemoTapsKey, "0").c_str()));
  }
  // Copies of the shared pointer lead to one counter, which lives on in the listener after this
  // function has returned.
  auto captionText = [taps] { return *taps > 0 ? "TAPS: " + std::to_string(*taps) : std::string("TAP ME"); };
  caption->SetText(captionText());
  // The listener keeps a Ref and asks it at each tap, so that a label destroyed in the meantime is
  // skipped.
  Ref<ui::Label> captionRef = caption;
  // A pointer, because capturing the reference by value would copy the Engine itself.
  Engine* world = &engine;
  button->AddListener([captionRef, taps, captionText, world] {
    // Count first: both the caption and the saved text read the new number.
    ++*taps;
    if (ui::Label* label = captionRef.Get()) label->SetText(captionText());
    if (PreferenceStore* store = world->Get<PreferenceStore>()) {
      store->SetString(kEngineDemoTapsKey, std::to_string(*taps));
      store->Save();
    }
  });
}

void Build(Engine& engine, Scene&) {
  // An Input that is already there is kept; one is added only when the engine has none.
  if (!engine.Get<Input>()) engine.Add<Input>();

  GameObject* cameraObject = engine.CreateObject("Main Camera");
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 6.5f;
  camera->backgroundColor = Color(0.55f, 0.78f, 0.95f, 1.0f);
  // From 12 up and 12.5 back the camera looks down at about 44 degrees.
  cameraObject->transform().SetPosition(Vector3(0.0f, 12.0f, -12.0f));
  cameraObject->transform().LookAt(Vector3(0.0f, 0.0f, 0.5f));
  camera->MakeMain();

  // Half a unit thick and centred at -0.25, so its top face is at height 0, where the walker and
  // the crates stand.
  Shape(engine, "Ground", MeshShape::Box, Paint("Ground", Color(0.47f, 0.78f, 0.36f, 1.0f)),
        Vector3(0.0f, -0.25f, 0.0f), Vector3(13.0f, 0.5f, 13.0f));

  BuildInterface(engine);

  // A small hex planet: water and land, one tile raised; it turns by drag.
  GameObject* planet = engine.CreateObject("Planet");
  planet->transform().SetPosition(Vector3(1.9f, 2.4f, 3.0f));
  planet->transform().SetLocalScale(Vector3(2.6f));
  auto* drag = planet->AddComponent<PlanetDrag>();
  auto* grid = planet->AddComponent<HexGrid>();
  drag->grid = grid;
  // The settings come before Build, and the tiles are coloured after it, because the loop below
  // runs over the tiles of the finished grid.
  grid->divisions = 4;
  grid->extrusionHeight = 0.06f;
  grid->Build();
  for (int tile = 0; tile < grid->TileCount(); ++tile) {
    const Vector3 c = grid->Centre(tile);
    // Land follows from the tile's centre alone, so the map is the same each time: a centre of (0,
    // 1, 0) gives 0 + 1 + 2 = 3, land, and (0, -1, 0) gives 0 + 1 - 2 = -1, water.
    const bool land = std::sin(c.x * 9.0f) + std::cos(c.z * 7.0f) + c.y * 2.0f > 0.3f;
    grid->SetTileColor(tile, land ? grid->lowLandColor : grid->waterColor);
    // Only land tiles draw a random number. A change to the land rule therefore also shifts the
    // engine's random sequence for whatever draws from it later.
    if (land && engine.random().Range(0, 4) == 0) grid->SetExtrusion(tile, 1.0f);
  }

  // The walker: a body, a head and two arms that swing, with a soft shadow under it.
  GameObject* walker = engine.CreateObject("Walker");
  walker->transform().SetPosition(Vector3(0.0f, 0.0f, -1.0f));
  walker->AddComponent<DemoWalker>();
  walker->AddComponent<render::BlobShadow>(0.6f);
  // The lambda holds a bare pointer to the drag component, so the planet must live as long as this
  // joystick.
  walker->AddComponent<FloatingJoystick>()->accepts = [drag](const Pointer& p) { return !drag->Over(p); };
  Transform* body = &walker->transform();
  Shape(engine, "Body", MeshShape::Capsule, Paint("Body", Color(1.0f, 0.55f, 0.2f, 1.0f)), Vector3(0.0f, 0.8f, 0.0f),
        Vector3(0.8f, 0.5f, 0.8f), body);
  Shape(engine, "Head", MeshShape::Sphere, Paint("Skin", Color(1.0f, 0.85f, 0.7f, 1.0f)), Vector3(0.0f, 1.65f, 0.0f),
        Vector3(0.55f), body);
  auto armMaterial = Paint("Sleeve", Color(0.25f, 0.45f, 0.85f, 1.0f));
  for (int side = -1; side <= 1; side += 2) {
    // The shoulder is an empty pivot. The arm, 0.6 long, hangs with its centre 0.3 below it, so a
    // rotation of the shoulder swings the arm from its upper end.
    GameObject* shoulder = engine.CreateObject(side < 0 ? "LeftShoulder" : "RightShoulder", body);
    shoulder->transform().SetLocalPosition(Vector3(0.5f * static_cast<float>(side), 1.15f, 0.0f));
    Shape(engine, "Arm", MeshShape::Box, armMaterial, Vector3(0.0f, -0.3f, 0.0f), Vector3(0.18f, 0.6f, 0.18f),
          &shoulder->transform());
  }

  // The clips find their targets by name, and the body and both shoulders exist by now.
  walker->AddComponent<Animator>(WalkerController());

  // A hundred crates of one mesh and one material: one draw call.
  auto crate = Paint("Crate", Color(0.78f, 0.56f, 0.33f, 1.0f));
  GameObject* crates = engine.CreateObject("Crates");
  crates->transform().SetPosition(Vector3(-3.2f, 0.0f, 0.6f));
  for (int i = 0; i < 100; ++i) {
    // Heights run through 0.22, 0.32 and 0.42. Placing each centre at half its height stands every
    // crate on the ground: crate 11 is 0.42 high, in the second column of the second row, with its
    // centre at 0.21.
    const float height = 0.22f + 0.1f * static_cast<float>((i * 7) % 3);
    Shape(engine, "Crate", MeshShape::Box, crate,
          Vector3(0.3f * static_cast<float>(i % 10), 0.5f * height, 0.34f * static_cast<float>(i / 10)),
          Vector3(0.24f, height, 0.24f), &crates->transform());
  }

  // A fountain of particles.
  GameObject* fountain = engine.CreateObject("Fountain");
  fountain->transform().SetPosition(Vector3(2.3f, 0.3f, -2.6f));
  // Tips the emitter's forward axis up, so the cone sprays into the air.
  fountain->transform().SetRotation(math::Euler(-90.0f, 0.0f, 0.0f));
  // Made without a parent, since a child of the fountain would be tipped over with it.
  Shape(engine, "Basin", MeshShape::Cylinder, Paint("Stone", Color(0.7f, 0.7f, 0.75f, 1.0f)), Vector3(0.0f),
        Vector3(1.2f, 0.3f, 1.2f))
      ->transform()
      .SetPosition(Vector3(2.3f, 0.15f, -2.6f));
  ParticleSettings spray;
  spray.loop = true;
  spray.duration = 2.0f;
  spray.playOnAwake = true;
  // With lifetimes around 1.1 s, 45 particles a second means about 50 in the air at once.
  spray.rateOverTime = 45.0f;
  spray.minLifetime = 0.9f;
  spray.maxLifetime = 1.3f;
  spray.minSpeed = 3.0f;
  spray.maxSpeed = 4.0f;
  spray.minSize = 0.15f;
  spray.maxSize = 0.25f;
  spray.gravity = 7.0f;
  spray.shape = EmitterShape::Cone;
  spray.coneAngle = 12.0f;
  spray.startColor = Color(0.55f, 0.85f, 1.0f, 0.95f);
  // Ending at alpha 0 lets a particle fade away instead of vanishing at full strength.
  spray.endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
  fountain->AddComponent<ParticleEffect>(spray);
}

}  // namespace

void RegisterEngineDemo(Engine& engine) { engine.scenes().Register(kEngineDemoScene, Build); }

}  // namespace app
