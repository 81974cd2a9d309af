#pragma once
// The physics of one engine, stepped in every fixed step after the components' FixedUpdate:
// first the rigid bodies move, then trigger contacts are found and reported.
//
// Trigger contacts: a pair of colliders on different objects (and not moved by the same body),
// at least one of them a trigger, on layers that meet, whose volumes overlap. A pair is reported
// with OnTriggerEnter in the step it starts overlapping, OnTriggerStay in every later step it
// still overlaps and OnTriggerExit in the step it stops (or at once when a collider leaves the
// world, see Collider.hpp). Both objects hear it: the enabled components of each object receive
// the other collider, the trigger's object first (the older collider's when both are triggers).
// In a step the exits come first, then the enters and stays, each group ordered by the older
// collider's creation and then the younger's, so equal inputs give equal reports.
//
// Colliders and bodies join the world of their engine on their own (PhysicsWorld::Of adds one
// when the engine has none yet).
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0.0f;
};

class PhysicsWorld : public EngineModule {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;

  PhysicsWorld();
  ~PhysicsWorld() override;

  // The engine's world, added to it on first use.
  static PhysicsWorld& Of(Engine& engine);

  Vector3 gravity{0.0f, -9.81f, 0.0f};
  bool hasGround = true;
  float groundHeight = 0.0f;

  // Which layers meet (all do at first); symmetric.
  void SetLayersInteract(int a, int b, bool interact);
  bool LayersInteract(int a, int b) const;

  // The nearest collider the ray hits within maxDistance among the layers of layerMask.
  // Triggers are skipped unless hitTriggers.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e30f, std::uint32_t layerMask = kAllLayers,
               bool hitTriggers = false) const;
  // Colliders (triggers too) that overlap a sphere, in creation order.
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask = kAllLayers) const;
  // Where a walker of this radius standing at center ends up once moved sideways out of every solid
  // collider on the layers of layerMask (see Sideways.hpp): it slides along them. Allocates nothing.
  Vector3 PushOutSideways(const Vector3& center, float radius, std::uint32_t layerMask) const;
  // The world shapes of the solid colliders on the layers of layerMask, in the world's order.
  void SolidShapes(std::uint32_t layerMask, std::vector<WorldShape>& shapes) const;

  // One fixed step: bodies, then contacts. The engine calls it; tests of the world alone may too.
  void Step(float dt);

  size_t ColliderCount() const { return colliders_.size(); }
  size_t ContactCount() const { return pairs_.size(); }

  bool RunsAt(FrameStage stage) const override { return stage == FrameStage::FixedStep; }
  void OnStage(FrameStage stage, Engine& engine) override;

 private:
  friend class Collider;
  friend class Rigidbody;

  struct Pair {
    std::uint64_t key;
    Collider* first;  // told first
    Collider* second;
    bool reported;  // its enter was dispatched
  };
  enum class Kind { Enter, Stay, Exit };
  struct Pending {
    Kind kind;
    std::uint64_t key;
    Collider* first;
    Collider* second;
  };

  void AddCollider(Collider* collider);
  void RemoveCollider(Collider* collider);
  void AddBody(Rigidbody* body);
  void RemoveBody(Rigidbody* body);

  void StepBody(Rigidbody& body, float dt);
  static float LowestPoint(const Rigidbody& body);
  // Each body's colliders: kept as colliders and bodies come and go, worked out again after any
  // transform changed its parent.
  Rigidbody* BodyOn(const GameObject& object) const;
  void AddToBodiesAbove(const Collider* collider);
  void FindBodyColliders();
  void FindContacts(std::vector<Pair>& found);
  void UpdateContacts();
  void Dispatch(Kind kind, Collider& first, Collider& second, bool toFirst = true, bool toSecond = true);
  Pair* FindPair(std::uint64_t key);
  bool PairAllowed(const Collider& a, const Collider& b) const;

  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<std::pair<const GameObject*, Rigidbody*>> bodyObjects_;  // sorted by object
  std::uint64_t hierarchySeen_ = 0;
  std::vector<Pair> pairs_;  // current contacts, sorted by key
  std::uint32_t layerMasks_[kLayerCount];

  // Scratch kept between steps so a step allocates nothing once warmed up.
  std::vector<WorldShape> shapes_;
  std::vector<std::uint32_t> order_;  // colliders by the low x of their bounds
  bool membershipChanged_ = true;
  std::vector<Pair> found_;
  std::vector<Pending> pending_;
  std::vector<Pending> dispatching_;
};

}  // namespace engine
