/*
 * Advances bodies against one flat ground and reports which triggers touch what. Each fixed step
 * moves the bodies first, then builds a contact list from fresh shapes and compares it with the
 * last one to get enters, stays and exits. Pairs stay sorted by key, which both the comparison and
 * the lookups during dispatch rely on. Handlers run in the middle of this and may remove
 * colliders, so the live pair list decides whether a contact still stands. Solids do not push each
 * other here; rays and sphere probes go over the whole collider list.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace engine {

namespace {

constexpr float kContactSlop = 1e-3f;     // this close to the ground counts as touching it
constexpr float kBounceThreshold = 1.0f;  // slower impacts do not bounce
constexpr float kRestSpeed = 0.05f;
constexpr int kStepsToSleep = 10;

// The older serial fills the high half, so sorting by key orders contacts by the older collider,
// then the younger: serials 3 and 7 give the same key either way round, ahead of 4 and 5.
std::uint64_t PairKey(const Collider& a, const Collider& b) {
  const std::uint64_t older = std::min(a.serial(), b.serial());
  const std::uint64_t younger = std::max(a.serial(), b.serial());
  return (older << 32) | (younger & 0xffffffffu);
}

void Tell(GameObject& object, int kind, Collider& other) {
  const auto& components = object.components();
  // By index: a handler may add components.
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c->IsActiveAndEnabled()) continue;
    if (kind == 0) {
      c->OnTriggerEnter(other);
    } else if (kind == 1) {
      c->OnTriggerStay(other);
    } else {
      c->OnTriggerExit(other);
    }
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld() : hierarchySeen_(Transform::HierarchyChanges()) {
  std::fill(std::begin(layerMasks_), std::end(layerMasks_), kAllLayers);
}

PhysicsWorld::~PhysicsWorld() {
  // Colliders and bodies can outlive the world; a cleared world_ keeps them from calling back into
  // it.
  for (Collider* c : colliders_) c->world_ = nullptr;
  for (Rigidbody* b : bodies_) b->world_ = nullptr;
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  if (PhysicsWorld* world = engine.Get<PhysicsWorld>()) return *world;
  return engine.Add<PhysicsWorld>();
}

void PhysicsWorld::SetLayersInteract(int a, int b, bool interact) {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
  if (interact) {
    layerMasks_[a] |= 1u << b;
    layerMasks_[b] |= 1u << a;
  } else {
    layerMasks_[a] &= ~(1u << b);
    layerMasks_[b] &= ~(1u << a);
  }
}

bool PhysicsWorld::LayersInteract(int a, int b) const {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
  return (layerMasks_[a] >> b) & 1u;
}

void PhysicsWorld::OnStage(FrameStage stage, Engine& engine) {
  if (stage == FrameStage::FixedStep) Step(engine.time().fixedDeltaTime);
}

void PhysicsWorld::Step(float dt) {
  // The counter belongs to no single world, so a hierarchy change anywhere rebuilds the bodies'
  // collider lists before they are used.
  if (hierarchySeen_ != Transform::HierarchyChanges()) FindBodyColliders();
  // By index: a body may be removed while it moves (it cannot be, today, but stay safe).
  for (size_t i = 0; i < bodies_.size(); ++i) StepBody(*bodies_[i], dt);
  UpdateContacts();
}

// ---- membership ----

void PhysicsWorld::AddCollider(Collider* collider) {
  if (collider->world_) return;
  collider->world_ = this;
  collider->slot_ = colliders_.size();
  colliders_.push_back(collider);
  membershipChanged_ = true;
  AddToBodiesAbove(collider);
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
  if (collider->world_ != this) return;
  const size_t slot = collider->slot_;
  // The last collider fills the gap, which makes removal cheap but means list order carries no
  // meaning.
  colliders_[slot] = colliders_.back();
  colliders_[slot]->slot_ = slot;
  colliders_.pop_back();
  collider->world_ = nullptr;
  membershipChanged_ = true;
  for (Rigidbody* body : bodies_) {
    auto& own = body->colliders_;
    own.erase(std::remove(own.begin(), own.end(), collider), own.end());
  }

  // Its contacts end now; the ones whose enter was reported get their exit.
  PooledVector<Pair> ended;
  // Pairs leave the list before any handler runs, and the exits go out from a local copy, so a
  // handler may remove further colliders. A pair found this step but not yet announced ends
  // silently, so no exit comes without its enter.
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                              [&](const Pair& p) {
                                if (p.first != collider && p.second != collider) return false;
                                if (p.reported) ended.push_back(p);
                                return true;
                              }),
               pairs_.end());
  GameObject& own = collider->gameObject();
  const bool ownHears = own.activeInHierarchy() && !own.IsDestroying();
  for (const Pair& p : ended) {
    const bool firstIsOwn = p.first == collider;
    // An object that is going away itself (for example its whole scene is closing) is told nothing.
    const bool otherHears = !(firstIsOwn ? p.second : p.first)->gameObject().IsDestroying();
    Dispatch(Kind::Exit, *p.first, *p.second, firstIsOwn ? ownHears : otherHears, firstIsOwn ? otherHears : ownHears);
  }
}

namespace {
bool ByObject(const std::pair<const GameObject*, Rigidbody*>& entry, const GameObject* object) {
  // std::less gives a total order over unrelated pointers, which the built-in comparison does not
  // promise.
  return std::less<const GameObject*>()(entry.first, object);
}
}  // namespace

void PhysicsWorld::AddBody(Rigidbody* body) {
  if (body->world_) return;
  body->world_ = this;
  bodies_.push_back(body);
  const GameObject* object = &body->gameObject();
  bodyObjects_.insert(std::lower_bound(bodyObjects_.begin(), bodyObjects_.end(), object, ByObject), {object, body});
  body->colliders_.clear();
  const Transform& own = body->transform();
  // Colliders that joined before the body are picked up here; those joining later are added
  // through AddToBodiesAbove.
  for (const Collider* c : colliders_) {
    if (c->transform().IsChildOf(own)) body->colliders_.push_back(c);
  }
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
  if (body->world_ != this) return;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
  bodyObjects_.erase(std::remove_if(bodyObjects_.begin(), bodyObjects_.end(),
                                    [body](const auto& entry) { return entry.second == body; }),
                     bodyObjects_.end());
  body->colliders_.clear();
  body->world_ = nullptr;
}

Rigidbody* PhysicsWorld::BodyOn(const GameObject& object) const {
  const auto found = std::lower_bound(bodyObjects_.begin(), bodyObjects_.end(), &object, ByObject);
  return found != bodyObjects_.end() && found->first == &object ? found->second : nullptr;
}

void PhysicsWorld::AddToBodiesAbove(const Collider* collider) {
  if (bodyObjects_.empty()) return;
  // Every body up the chain gets the collider, not just the nearest, so a parent body also rests
  // on its child body's shapes.
  for (const Transform* t = &collider->transform(); t; t = t->parent()) {
    if (Rigidbody* body = BodyOn(t->gameObject())) body->colliders_.push_back(collider);
  }
}

void PhysicsWorld::FindBodyColliders() {
  hierarchySeen_ = Transform::HierarchyChanges();
  for (Rigidbody* body : bodies_) body->colliders_.clear();
  for (const Collider* c : colliders_) AddToBodiesAbove(c);
}

// ---- bodies ----

float PhysicsWorld::LowestPoint(const Rigidbody& body) {
  // Triggers count only when the body has no solid collider. With neither, the object's own
  // position serves as the lowest point.
  bool anySolid = false;
  for (const Collider* c : body.colliders_) anySolid = anySolid || !c->isTrigger;
  float lowest = 1e30f;
  bool found = false;
  for (const Collider* c : body.colliders_) {
    if (anySolid && c->isTrigger) continue;
    lowest = std::min(lowest, c->ComputeWorldShape().bounds.min.y);
    found = true;
  }
  return found ? lowest : body.transform().position().y;
}

void PhysicsWorld::StepBody(Rigidbody& body, float dt) {
  if (body.isKinematic || !body.IsActiveAndEnabled()) return;
  Transform& t = body.transform();
  if (body.sleeping_) {
    // Nothing moved it since it fell asleep: nothing to look at.
    const Matrix4 pose = t.LocalToWorldMatrix();
    if (pose == body.restPose_) return;
    // A body moved by other code while asleep is looked at again. Still touching the ground, it
    // stays asleep with the new pose; higher than the slop, it wakes and is stepped as usual.
    if (!hasGround || LowestPoint(body) <= groundHeight + kContactSlop) {
      body.restPose_ = pose;
      return;
    }
    body.WakeUp();  // lifted off the ground
  }

  Vector3 acceleration = body.pendingAcceleration_;
  body.pendingAcceleration_ = Vector3(0.0f);
  if (body.useGravity) acceleration += gravity;
  Vector3& v = body.velocity_;
  Vector3& w = body.angularVelocity_;
  v += acceleration * dt;
  // Dividing keeps the factor between 0 and 1 for any step length: drag 2 at dt 0.02 gives 1 /
  // 1.04, and a huge drag slows the body without reversing it.
  if (body.drag > 0.0f) v *= 1.0f / (1.0f + body.drag * dt);
  t.SetPosition(t.position() + v * dt);
  const float spin = math::Magnitude(w);
  if (spin > 1e-6f) {
    t.SetRotation(math::AngleAxis(glm::degrees(spin * dt), w / spin) * t.rotation());
    if (body.angularDrag > 0.0f) w *= 1.0f / (1.0f + body.angularDrag * dt);
  }

  body.grounded_ = false;
  if (!hasGround) return;
  const float lowest = LowestPoint(body);
  if (lowest > groundHeight + kContactSlop) {
    body.restSteps_ = 0;
    return;
  }
  if (lowest < groundHeight) t.SetPosition(t.position() + Vector3(0.0f, groundHeight - lowest, 0.0f));
  body.grounded_ = true;
  // A landing at speed 3 with bounciness 0.5 leaves at 1.5, one at 0.8 stops dead. Without the
  // cutoff, the little speed gravity adds each step would keep a bouncy body hopping.
  if (v.y < 0.0f) v.y = -v.y > kBounceThreshold ? -v.y * body.bounciness : 0.0f;
  // Coulomb friction against the sliding, and the same grip slows any spin.
  const float grip = body.friction * math::Magnitude(gravity) * dt;
  // With friction 0.5, gravity 10 and dt 0.02 the grip is 0.1, so a slide of 0.25 drops to 0.15.
  // Vertical speed is left out so friction does not damp a bounce.
  const Vector3 slide = math::MoveTowards(Vector3(v.x, 0.0f, v.z), Vector3(0.0f), grip);
  v.x = slide.x;
  v.z = slide.z;
  w = math::MoveTowards(w, Vector3(0.0f), 2.0f * grip);

  if (math::Magnitude(v) < kRestSpeed && math::Magnitude(w) < kRestSpeed) {
    // The slow steps must come in a row; leaving the ground or speeding up starts the count over.
    // The pose is stored after the ground correction so the next step finds it unchanged.
    if (++body.restSteps_ >= kStepsToSleep) {
      body.sleeping_ = true;
      body.restPose_ = t.LocalToWorldMatrix();
      v = Vector3(0.0f);
      w = Vector3(0.0f);
    }
  } else {
    body.restSteps_ = 0;
  }
}

// ---- contacts ----

bool PhysicsWorld::PairAllowed(const Collider& a, const Collider& b) const {
  if (&a.gameObject() == &b.gameObject()) return false;
  if (!LayersInteract(a.layer(), b.layer())) return false;
  // Colliders of one body do not meet each other. Two without a body have equal null pointers, so
  // null is tested first to let them meet.
  const Rigidbody* bodyA = a.attachedRigidbody();
  return bodyA == nullptr || bodyA != b.attachedRigidbody();
}

void PhysicsWorld::FindContacts(std::vector<Pair>& found) {
  found.clear();
  const size_t n = colliders_.size();
  shapes_.resize(n);
  for (size_t i = 0; i < n; ++i) shapes_[i] = colliders_[i]->ComputeWorldShape();
  // order_ holds indices into colliders_. An add and a remove between steps can leave the count
  // unchanged, so the size alone would not show that the indices are stale.
  if (membershipChanged_ || order_.size() != n) {
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), 0u);
    membershipChanged_ = false;
  }
  // Sort and sweep along x: only boxes whose x ranges meet are looked at further. Things move
  // little between steps, so last step's order is nearly sorted and insertion sort is quick.
  for (size_t i = 1; i < n; ++i) {
    const std::uint32_t moving = order_[i];
    const float x = shapes_[moving].bounds.min.x;
    size_t j = i;
    for (; j > 0 && shapes_[order_[j - 1]].bounds.min.x > x; --j) order_[j] = order_[j - 1];
    order_[j] = moving;
  }
  for (size_t i = 0; i < n; ++i) {
    const std::uint32_t a = order_[i];
    const WorldShape& sa = shapes_[a];
    Collider* ca = colliders_[a];
    for (size_t j = i + 1; j < n; ++j) {
      const std::uint32_t b = order_[j];
      const WorldShape& sb = shapes_[b];
      // The list is sorted by left edge, so once one starts beyond a's right edge all later ones
      // do too.
      if (sb.bounds.min.x > sa.bounds.max.x) break;
      Collider* cb = colliders_[b];
      if (!ca->isTrigger && !cb->isTrigger) continue;
      if (!sa.bounds.Overlaps(sb.bounds) || !PairAllowed(*ca, *cb) || !Overlap(sa, sb)) continue;
      // The trigger is told first; of two triggers, the older.
      const bool aFirst = ca->isTrigger != cb->isTrigger ? ca->isTrigger : ca->serial() < cb->serial();
      found.push_back({PairKey(*ca, *cb), aFirst ? ca : cb, aFirst ? cb : ca, false});
    }
  }
  std::sort(found.begin(), found.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

PhysicsWorld::Pair* PhysicsWorld::FindPair(std::uint64_t key) {
  auto it =
      std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, std::uint64_t k) { return p.key < k; });
  return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorld::UpdateContacts() {
  FindContacts(found_);
  pending_.clear();
  // Exits first, then enters and stays, each in key order.
  size_t i = 0, j = 0;
  // Both lists are sorted by key, so one pass matches them: old keys 5 and 8, both reported,
  // against new 5 and 9 give a stay for 5, an exit for 8 and an enter for 9.
  for (; i < pairs_.size(); ++i) {
    while (j < found_.size() && found_[j].key < pairs_[i].key) ++j;
    if (j < found_.size() && found_[j].key == pairs_[i].key) {
      found_[j].reported = pairs_[i].reported;
    } else if (pairs_[i].reported) {
      pending_.push_back({Kind::Exit, pairs_[i].key, pairs_[i].first, pairs_[i].second});
    }
  }
  for (const Pair& p : found_) pending_.push_back({p.reported ? Kind::Stay : Kind::Enter, p.key, p.first, p.second});
  // The new list goes live before any handler runs, since FindPair and RemoveCollider work on
  // pairs_.
  pairs_.swap(found_);

  // A handler may take colliders out of the world: their contacts then end at once and the
  // queued reports about them are dropped.
  dispatching_.swap(pending_);
  for (const Pending& e : dispatching_) {
    if (e.kind != Kind::Exit) {
      Pair* pair = FindPair(e.key);
      if (!pair) continue;
      // Marked before the handlers run, so a removal inside them still sends the exit.
      pair->reported = true;
    }
    Dispatch(e.kind, *e.first, *e.second);
  }
  dispatching_.clear();
}

void PhysicsWorld::Dispatch(Kind kind, Collider& first, Collider& second, bool toFirst, bool toSecond) {
  const int code = kind == Kind::Enter ? 0 : kind == Kind::Stay ? 1 : 2;
  // Taken before any handler runs; the pair is looked up by it once the first side has been told.
  // An exit's pair has already left pairs_, so exits skip that lookup.
  const std::uint64_t key = PairKey(first, second);
  if (toFirst) Tell(first.gameObject(), code, second);
  // The first side's handlers may have ended the contact (its exit is then already out).
  if (kind != Kind::Exit && !FindPair(key)) return;
  if (toSecond) Tell(second.gameObject(), code, first);
}

// ---- queries ----

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                           bool hitTriggers) const {
  bool found = false;
  for (Collider* c : colliders_) {
    if (c->isTrigger && !hitTriggers) continue;
    const int layer = c->layer();
    if (layer < 0 || layer >= kLayerCount || !((layerMask >> layer) & 1u)) continue;
    float distance = 0.0f;
    Vector3 normal(0.0f);
    if (!RayHit(c->ComputeWorldShape(), ray, maxDistance, distance, normal)) continue;
    // Equal distances go to the older collider, which keeps the result independent of list order.
    // hit is compared only once found is set, so what the caller left in it does not matter.
    if (!found || distance < hit.distance || (distance == hit.distance && c->serial() < hit.collider->serial())) {
      hit = {c, ray.GetPoint(distance), normal, distance};
      found = true;
    }
  }
  return found;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask) const {
  WorldShape probe;
  probe.shape = ColliderShape::Sphere;
  probe.center = center;
  probe.radius = radius;
  probe.UpdateBounds();
  std::vector<Collider*> result;
  for (Collider* c : colliders_) {
    const int layer = c->layer();
    if (layer < 0 || layer >= kLayerCount || !((layerMask >> layer) & 1u)) continue;
    if (Overlap(probe, c->ComputeWorldShape())) result.push_back(c);
  }
  // Removals reshuffle colliders_, so the sort is what makes the order repeatable.
  std::sort(result.begin(), result.end(),
            [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
  return result;
}

}  // namespace engine
