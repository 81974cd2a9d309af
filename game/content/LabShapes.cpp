/*
 * Builds the small pieces that lab scenes and templates are put together from. Shape and Blocker
 * both start from Node, one adding a renderer and the other a collider, so a visible piece blocks
 * nothing unless a Blocker is added beside it. Puff and Stream share one set of particle settings
 * and differ in how they emit. Paint's palette is the only state kept between calls, and it
 * outlives the scenes that use it.
 */
#include "game/content/LabShapes.hpp"

#include <algorithm>
#include <map>

#include "game/content/LabTemplates.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game::content {

using engine::Color;
using engine::Transform;
using engine::Vector3;

// Looks the name up in a palette that lasts as long as the program. The colour counts only when
// the material is first made: asking for "Lot dash" again in another colour returns the first one.
// Since the material is shared, changing it changes every shape painted with it.
std::shared_ptr<engine::Material> Paint(std::string_view name, const Color& color) {
  // Found without making a string of the name: products are painted as they are made, in play.
  static std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> palette;
  auto found = palette.find(name);
  // A new name goes in with a null material, which the check below fills, so a string is built
  // only on a name's first use.
  if (found == palette.end()) found = palette.emplace(std::string(name), nullptr).first;
  auto& material = found->second;
  if (!material) material = std::make_shared<engine::Material>(std::string(name), color);
  return material;
}

engine::GameObject* Node(engine::Engine& engine, const char* name, engine::Transform* parent, const Vector3& position,
                         const Vector3& euler) {
  engine::GameObject* object = engine.CreateObject(name, parent);
  object->transform().SetLocalPosition(position);
  object->transform().SetLocalEulerAngles(euler);
  return object;
}

engine::GameObject* Shape(engine::Engine& engine, const char* name, engine::MeshShape shape,
                          const std::shared_ptr<engine::Material>& material, engine::Transform* parent,
                          const Vector3& position, const Vector3& scale, const Vector3& euler) {
  engine::GameObject* object = Node(engine, name, parent, position, euler);
  object->transform().SetLocalScale(scale);
  object->AddComponent<engine::MeshRenderer>(shape, material);
  return object;
}

engine::GameObject* Blocker(engine::Engine& engine, engine::Transform* parent, const Vector3& center,
                            const Vector3& size) {
  engine::GameObject* object = Node(engine, "Solid", parent, center);
  object->layer = kObstacleLayer;
  // The size goes to the collider and the object's scale is left alone; with no renderer, the
  // block is invisible.
  object->AddComponent<engine::Collider>(engine::ColliderShape::Box)->size = size;
  return object;
}

void YardEdge(engine::Engine& engine, const Vector3& centre, const engine::Vector2& size) {
  constexpr float kThick = 2.0f;  // thicker than any step, so nothing slips through
  engine::GameObject* edge = Node(engine, "Yard edge", nullptr, centre);
  Transform* t = &edge->transform();
  // Half the yard plus half a wall puts the wall's inner face exactly on the yard's rim. For a
  // yard 30 wide the wall's centre is at 16 and it spans 15 to 17.
  const float halfX = size.x * 0.5f + kThick * 0.5f;
  const float halfZ = size.y * 0.5f + kThick * 0.5f;
  // Each wall is longer than the yard by a wall's thickness at both ends, 34 for a side of 30, so
  // the corners overlap and leave no gap.
  Blocker(engine, t, Vector3(-halfX, 1.0f, 0.0f), Vector3(kThick, 2.0f, size.y + 2.0f * kThick));
  Blocker(engine, t, Vector3(halfX, 1.0f, 0.0f), Vector3(kThick, 2.0f, size.y + 2.0f * kThick));
  Blocker(engine, t, Vector3(0.0f, 1.0f, -halfZ), Vector3(size.x + 2.0f * kThick, 2.0f, kThick));
  Blocker(engine, t, Vector3(0.0f, 1.0f, halfZ), Vector3(size.x + 2.0f * kThick, 2.0f, kThick));
}

namespace {
// Takes the upper limits and derives the lower ones, so particles vary: a speed of 2 gives 1.2 to
// 2, and a size of 1 gives 0.7 to 1. The cap of 64 is common to both kinds of effect, so keep a
// puff's count, or a stream's rate times lifetime, within it.
engine::ParticleSettings Settings(const Color& start, const Color& end, float speed, float size, float lifetime,
                                  float gravity) {
  engine::ParticleSettings s;
  s.startColor = start;
  s.endColor = end;
  s.minSpeed = speed * 0.6f;
  s.maxSpeed = speed;
  s.minSize = size * 0.7f;
  s.maxSize = size;
  s.minLifetime = lifetime * 0.7f;
  s.maxLifetime = lifetime;
  s.gravity = gravity;
  s.endSizeFactor = 1.6f;
  s.radius = 0.15f;
  s.maxParticles = 64;
  return s;
}
}  // namespace

engine::ParticleEffect* Puff(engine::GameObject* host, int count, const Color& start, const Color& end, float speed,
                             float size, float lifetime, float gravity) {
  engine::ParticleSettings s = Settings(start, end, speed, size, lifetime, gravity);
  // The whole burst goes off at time 0, so lasting one full lifetime covers even the longest-lived
  // particle.
  s.duration = lifetime;
  s.bursts.push_back({0.0f, count});
  return host->AddComponent<engine::ParticleEffect>(s);
}

engine::ParticleEffect* Stream(engine::GameObject* host, float rate, const Color& start, const Color& end, float speed,
                               float size, float lifetime, float gravity) {
  engine::ParticleSettings s = Settings(start, end, speed, size, lifetime, gravity);
  // The length of a pass matters little here, because the effect loops and emits by rate, with no
  // burst tied to its start.
  s.duration = 1.0f;
  s.loop = true;
  s.rateOverTime = rate;
  return host->AddComponent<engine::ParticleEffect>(s);
}

engine::GameObject* Bubble(engine::Engine& engine, engine::Transform* parent, const Vector3& position,
                           const engine::Vector2& size, float fontSize, engine::ui::Label*& label) {
  engine::GameObject* bubble = engine::ui::CreateUIObject(engine, "Bubble", nullptr);
  bubble->transform().SetParent(parent, false);
  bubble->transform().SetLocalPosition(position);
  // Starts closed; whoever wants it seen sets the scale to kBubbleOpenScale, as the lots do at
  // once.
  bubble->transform().SetLocalScale(Vector3(0.0f));
  auto* canvas = bubble->AddComponent<engine::ui::Canvas>();
  canvas->mode = engine::ui::CanvasMode::World;
  canvas->sizeInWorld = true;
  canvas->sortOrder = -10;  // under the screen's own interface
  canvas->smallestText = fontSize;
  // Given explicitly because the bubble's own scale is 0 at this point and says nothing of its
  // open size.
  canvas->restingScale = kBubbleOpenScale;
  bubble->GetComponent<engine::ui::RectTransform>()->SetSize(size);

  // The tail is a square turned by 45 degrees at the middle of the bottom edge, so a corner points
  // down. The tail, back and text are created in that order so that the back covers the tail's
  // upper part and the text lies on top.
  auto* tailRect = engine::ui::CreateUIObject(engine, "Tail", bubble)->GetComponent<engine::ui::RectTransform>();
  tailRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  tailRect->SetSize(90.0f, 90.0f);
  tailRect->gameObject().transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, 45.0f));
  auto* tail = tailRect->gameObject().AddComponent<engine::ui::Image>();
  tail->raycastTarget = false;

  auto* backRect = engine::ui::CreateUIObject(engine, "Back", bubble)->GetComponent<engine::ui::RectTransform>();
  backRect->Stretch();
  auto* back = backRect->gameObject().AddComponent<engine::ui::Image>();
  back->raycastTarget = false;
  // A quarter of the shorter side: a 420 by 330 bubble gets corners of 82.5.
  back->cornerRadius = 0.25f * std::min(size.x, size.y);

  auto* textRect = engine::ui::CreateUIObject(engine, "Text", bubble)->GetComponent<engine::ui::RectTransform>();
  textRect->Stretch(20.0f);
  label = textRect->gameObject().AddComponent<engine::ui::Label>();
  label->color = Color(0.16f, 0.18f, 0.24f, 1.0f);
  label->fontSize = fontSize;
  return bubble;
}

}  // namespace game::content
