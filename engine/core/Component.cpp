/*
 * Moves a component between live and dead, and passes routines and step bookkeeping on to the
 * engine. GoLive and GoDead do nothing when the state already fits, so OnEnable and OnDisable
 * alternate.
 */
#include "engine/core/Component.hpp"

#include "engine/core/Engine.hpp"

namespace engine {

Component::~Component() = default;

void Component::Update(float) { engine().DropStep(*this, Engine::kStepUpdate); }
void Component::FixedUpdate(float) { engine().DropStep(*this, Engine::kStepFixedUpdate); }
void Component::LateUpdate(float) { engine().DropStep(*this, Engine::kStepLateUpdate); }

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before GoLive, which gives up on a component that isn't enabled.
  enabled_ = enabled;
  if (enabled) {
    if (gameObject_->activeInHierarchy()) GoLive();
  } else {
    GoDead();
  }
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!live_) return 0;  // like an inactive object, a disabled component starts nothing
  return engine().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { engine().routines().Stop(id); }
void Component::StopAllRoutines() { engine().routines().StopAll(this); }

void Component::RunAwake() {
  if (awoken_ || destroying_) return;
  awoken_ = true;
  Awake();
}

void Component::GoLive() {
  if (live_ || destroying_) return;
  RunAwake();
  // Awake may have disabled, deactivated or already enabled this component, so everything is
  // checked again.
  if (!enabled_ || live_ || destroying_ || !gameObject_->activeInHierarchy()) return;
  // NoteRunning reads live_, and OnEnable can start routines only once it is set.
  live_ = true;
  engine().NoteRunning(*this);
  OnEnable();
}

void Component::GoDead() {
  if (!live_) return;
  live_ = false;
  engine().NoteRunning(*this);
  OnDisable();
}

}  // namespace engine
