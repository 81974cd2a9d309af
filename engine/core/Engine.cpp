/*
 * Runs the game frame by frame and owns its scenes, objects and modules. Frame sets the clock,
 * then drives starts, fixed steps, updates, routines and module stages, and leaves destruction and
 * scene changes until just before rendering. Components sit in a list in creation order, with a
 * parallel byte each in steps_ that says which steps they take and whether they run. Destroyed
 * components leave null gaps in that list, which ProcessDestructions closes later, so indices hold
 * while a step loop is under way.
 */
#include "engine/core/Engine.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.hpp"

namespace engine {

namespace {
// Seconds of slack for rounding in summed frame times, so that a fixed step or a delayed
// destruction doesn't slip to the next frame.
constexpr double kFixedStepTolerance = 1e-7;
const char* const kKeptSceneName = "KeptAcrossScenes";
}  // namespace

Engine::Engine(std::uint64_t seed)
    : random_(seed),
      routines_(time_),
      activeScene_(std::make_unique<Scene>("Untitled")),
      keptScene_(std::make_unique<Scene>(kKeptSceneName)) {
  // Room for a busy frame's destructions, so that the first ones ask the heap for nothing.
  constexpr size_t kDestructionsAFrame = 256;
  pendingDestroy_.reserve(kDestructionsAFrame);
  pendingComponentDestroy_.reserve(kDestructionsAFrame);
}

Engine::~Engine() {
  shuttingDown_ = true;
  // Objects kept across scenes outlive those of the active scene here too.
  DestroyScene(*activeScene_);
  DestroyScene(*keptScene_);
  // Modules go last, newest first: components may talk to them while they are destroyed.
  while (!modules_.empty()) modules_.pop_back();
}

namespace {
// Index of the lowest set bit: 4 gives 2.
int BitOf(std::uint8_t single) {
  int bit = 0;
  while (bit < 7 && !(single & (1u << bit))) ++bit;
  return bit;
}
}  // namespace

// The components that existed when the loop began, in creation order, each looked at when its
// turn comes (a call before it may have switched it off or on): eight at a time are passed over
// where none of them takes the step and runs.
template <class Call>
void Engine::ForEachCalled(std::uint8_t step, Call&& call) {
  constexpr std::uint64_t kLowBits = 0x0101010101010101ull;  // bit 0 of each of eight bytes
  const int stepBit = BitOf(step), runningBit = BitOf(kRunning);
  // Fixed before the first call, so components added by a call wait for the next pass.
  const size_t n = components_.size();
  for (size_t i = 0; i < n;) {
    if (i + 8 <= n) {
      std::uint64_t word = 0;
      // Read afresh for each block, because a call may have changed the bytes or made the vector
      // move. The check above keeps the read inside the vector; a tail of fewer than eight goes
      // one by one.
      std::memcpy(&word, steps_.data() + i, sizeof word);
      // The shifts bring each byte's step bit and running bit down to its bit 0. A byte with only
      // one of the two gives 0 there, so the word is zero when none of the eight is due.
      if (!((word >> stepBit) & (word >> runningBit) & kLowBits)) {
        i += 8;
        continue;
      }
    }
    for (const size_t end = std::min(n, i + 8); i < end; ++i) {
      if (!Calls(i, step)) continue;
      // An earlier call may have unregistered this one, which leaves null in its place.
      Component* c = components_[i];
      if (c && c->live_ && c->started_) call(*c);
    }
  }
}

void Engine::Frame(float dt) {
  if (dt < 0.0f) dt = 0.0f;
  time_.unscaledDeltaTime = dt;
  // The cap comes before the scale: a dt of 0.5 with a maximum of 0.1 and a timeScale of 2 gives
  // 0.2. It also limits how many fixed steps a slow frame has to catch up on.
  time_.deltaTime = time_.paused ? 0.0f : std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += dt;
  ++time_.frameCount;

  RunStage(FrameStage::Input);

  RunPendingStarts();
  RunFixedSteps();

  // A second pass, so that components that went live during the fixed steps get Start before their
  // first Update.
  RunPendingStarts();
  // A copy, so that an Update that pauses or rescales time doesn't change what the remaining
  // components are given this frame.
  const float deltaTime = time_.deltaTime;
  ForEachCalled(kStepUpdate, [&](Component& c) { c.Update(deltaTime); });
  sceneSetUp_ = true;

  routines_.Step();
  RunStage(FrameStage::Tweens);
  RunStage(FrameStage::Animation);

  ForEachCalled(kStepLateUpdate, [&](Component& c) { c.LateUpdate(deltaTime); });

  // Objects destroyed during the frame are gone before a new scene is built and before anything is
  // drawn.
  ProcessDestructions();
  ProcessSceneLoad();
  RunStage(FrameStage::Render);
}

void Engine::RunFixedSteps() {
  // Time short of a whole step carries over: with a step of 0.02, an accumulated 0.05 runs two
  // steps and leaves 0.01 for the next frame.
  fixedAccumulator_ += time_.deltaTime;
  const double step = time_.fixedDeltaTime;
  // A step of zero would never use up the accumulator and the loop below would not end.
  if (step <= 0.0) return;
  const float frameDelta = time_.deltaTime;
  while (fixedAccumulator_ + kFixedStepTolerance >= step) {
    fixedAccumulator_ -= step;
    time_.fixedTime += step;
    time_.inFixedStep = true;
    // Code that reads deltaTime inside a fixed step sees the fixed length; the frame's own value
    // is put back after each step.
    time_.deltaTime = time_.fixedDeltaTime;
    ForEachCalled(kStepFixedUpdate, [&](Component& c) { c.FixedUpdate(time_.fixedDeltaTime); });
    RunStage(FrameStage::FixedStep);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
  // The tolerance can let a step run slightly early and leave a tiny negative rest.
  if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
}

void Engine::RunStage(FrameStage stage) {
  // Goes by index, since a stage may add modules; one added at the end is still reached in this
  // run.
  for (size_t i = 0; i < modules_.size(); ++i) {
    EngineModule* module = modules_[i].staged;
    if (module && module->RunsAt(stage)) module->OnStage(stage, *this);
  }
}

void Engine::RunPendingStarts() {
  // Only a component that went live since the last pass can start (the list also holds the
  // inactive ones that never did).
  if (pendingStarts_.empty() || !startsDue_) return;
  // Cleared before the loop, so that a component going live inside a Start sets it again for the
  // next pass.
  startsDue_ = false;
  // Start may add components; they wait for the next pass.
  const size_t count = pendingStarts_.size();
  for (size_t i = 0; i < count && i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    if (c && c->live_ && !c->started_) {
      // Set before NoteRunning, which marks a component as running only when it is both live and
      // started.
      c->started_ = true;
      NoteRunning(*c);
      c->Start();
    }
  }
  // Components that haven't started stay listed until they go live; the nulls were left by
  // Unregister.
  pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(),
                                      [](Component* c) { return c == nullptr || c->started_; }),
                       pendingStarts_.end());
}

void Engine::Register(Component* component) {
  ++GameObject::structureChanges_;
  component->registryIndex_ = components_.size();
  components_.push_back(component);
  // A component is assumed to take all steps until a base class body reports otherwise through
  // DropStep.
  steps_.push_back(kStepAll);
  // Comes after both push_backs, because NoteRunning ignores a component it doesn't find at its
  // index.
  NoteRunning(*component);
  pendingStarts_.push_back(component);
  ++liveComponents_;
}

void Engine::Unregister(Component* component) {
  ++GameObject::structureChanges_;
  const size_t index = component->registryIndex_;
  if (index < components_.size() && components_[index] == component) {
    // Nulled rather than erased: erasing would shift later components under a running
    // ForEachCalled and make their registryIndex_ wrong.
    components_[index] = nullptr;
    componentsHaveGaps_ = true;
    --liveComponents_;
  }
  std::replace(pendingStarts_.begin(), pendingStarts_.end(), component, static_cast<Component*>(nullptr));
}

void Engine::DropStep(const Component& component, std::uint8_t step) {
  const size_t index = component.registryIndex_;
  // Clears one step for this component alone. NoteRunning changes only the running bit, so going
  // dead and live again doesn't bring the step back.
  if (index < components_.size() && components_[index] == &component) steps_[index] &= static_cast<std::uint8_t>(~step);
}

void Engine::NoteRunning(const Component& component) {
  const size_t index = component.registryIndex_;
  if (index >= components_.size() || components_[index] != &component) return;
  const bool running = component.live_ && component.started_;
  steps_[index] = static_cast<std::uint8_t>(running ? steps_[index] | kRunning : steps_[index] & ~kRunning);
  if (component.live_ && !component.started_) startsDue_ = true;
}

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  // A child goes into its parent's scene, which may be the kept one; without a parent the object
  // joins the active scene.
  Scene& scene = parent ? parent->gameObject().scene() : *activeScene_;
  auto object = std::make_unique<GameObject>(*this, scene, std::move(name));
  GameObject* raw = object.get();
  scene.objects_.push_back(std::move(object));
  ++GameObject::structureChanges_;
  if (parent) raw->transform().SetParent(parent, false);
  return raw;
}

void Engine::Destroy(GameObject* object, float delay) {
  if (!object || object->destroying_) return;
  if (delay > 0.0f) {
    // Due in game time, so pausing and timeScale stretch the wait: a delay of 2 at time 10 falls
    // due at 12. The object isn't marked yet and can still be destroyed sooner.
    delayedDestroy_.push_back({Ref<GameObject>(object), time_.time + delay});
    return;
  }
  object->destroying_ = true;
  pendingDestroy_.push_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroying_) return;
  pendingComponentDestroy_.push_back(component);
}

void Engine::ProcessDestructions() {
  if (!delayedDestroy_.empty()) {
    for (auto& delayed : delayedDestroy_) {
      if (delayed.object && time_.time + kFixedStepTolerance >= delayed.at) {
        Destroy(delayed.object.Get());
        // An emptied entry is what the erase below looks for.
        delayed.object.Reset();
      }
    }
    delayedDestroy_.erase(std::remove_if(delayedDestroy_.begin(), delayedDestroy_.end(),
                                         [](const DelayedDestroy& d) { return !d.object; }),
                          delayedDestroy_.end());
  }
  // OnDestroy handlers may destroy more.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    // Pooled copies: the pending lists keep their memory for the next frame.
    const PooledVector<Component*> components(pendingComponentDestroy_.begin(), pendingComponentDestroy_.end());
    // Emptied before any handler runs, so that what the handlers destroy lands in a fresh list for
    // the next round of the loop.
    pendingComponentDestroy_.clear();
    for (Component* c : components) DestroyComponentNow(c);
    const PooledVector<Ref<GameObject>> refs(pendingDestroy_.begin(), pendingDestroy_.end());
    pendingDestroy_.clear();
    for (const auto& ref : refs) {
      // An object queued together with its parent may already have gone with it, and its Ref then
      // gives null.
      if (GameObject* object = ref.Get()) DestroyNow(object);
    }
  }
  // Closes the gaps in creation order and moves the step bytes along: A, null, B becomes A, B, and
  // B's registryIndex_ drops from 2 to 1.
  if (componentsHaveGaps_) {
    size_t kept = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
      if (!components_[i]) continue;
      components_[kept] = components_[i];
      steps_[kept] = steps_[i];
      components_[kept]->registryIndex_ = kept;
      ++kept;
    }
    components_.resize(kept);
    steps_.resize(kept);
    componentsHaveGaps_ = false;
  }
}

void Engine::DestroyComponentNow(Component* component) {
  if (component->destroying_) return;
  GameObject& owner = component->gameObject();
  component->GoDead();
  // From here on GoLive refuses, so OnDestroy can't bring the component back to life.
  component->destroying_ = true;
  routines_.StopAll(component);
  // A component that never had Awake gets no OnDestroy either.
  if (component->awoken_) component->OnDestroy();
  Unregister(component);
  auto& list = owner.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
  // The owner's list holds the component, so this erase deletes it; it has to be unregistered by
  // then.
  if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(GameObject* object) {
  object->destroying_ = true;
  // Children first, so each OnDestroy still sees its parent.
  const PooledVector<Transform*> children = object->transform().children();
  for (Transform* child : children) DestroyNow(&child->gameObject());

  // Every component is switched off before the first OnDestroy, and none is freed until all
  // handlers have run, so handlers can still reach the others on the object.
  for (const auto& c : object->components_) {
    c->GoDead();
    routines_.StopAll(c.get());
  }
  for (const auto& c : object->components_) {
    c->destroying_ = true;
    if (c->awoken_) c->OnDestroy();
  }
  for (const auto& c : object->components_) Unregister(c.get());
  object->transform().DetachFromParent();
  // A child still attached at this point would keep a pointer to a freed parent.
  for (Transform* child : object->transform().children_) child->parent_ = nullptr;
  ++Transform::hierarchyChanges_;
  object->transform().children_.clear();
  std::unique_ptr<GameObject> owned = TakeOwnership(object);
  owned.reset();
}

// Takes the object out of its scene's list and hands it to the caller, or gives null if the list
// doesn't hold it. Dropping the result deletes the object.
std::unique_ptr<GameObject> Engine::TakeOwnership(GameObject* object) {
  auto& list = object->scene().objects_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == object; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  ++GameObject::structureChanges_;
  return owned;
}

void Engine::MoveToScene(GameObject* object, Scene& target) {
  if (&object->scene() == &target) return;
  std::unique_ptr<GameObject> owned = TakeOwnership(object);
  if (!owned) return;
  // Changed only after TakeOwnership, which searches the list of the scene the object still names.
  object->scene_ = &target;
  target.objects_.push_back(std::move(owned));
  const PooledVector<Transform*> children = object->transform().children();
  for (Transform* child : children) MoveToScene(&child->gameObject(), target);
}

void Engine::KeepAcrossScenes(GameObject* object) {
  if (!object) return;
  // The whole tree moves, since destroying a root in the old scene would take a kept child along.
  GameObject& root = object->transform().root()->gameObject();
  MoveToScene(&root, *keptScene_);
}

bool Engine::IsKeptAcrossScenes(const GameObject* object) const {
  return object && &object->scene() == keptScene_.get();
}

void Engine::DestroyScene(Scene& scene) {
  // Everything in the scene counts as going away before the first object goes, so no handler of
  // the closing scene hears about another object's removal.
  for (const auto& object : scene.objects_) object->destroying_ = true;
  // Roots in creation order; each takes its children along.
  while (!scene.objects_.empty()) {
    // The front object may have been given a parent since its creation, so the climb to the root
    // keeps parents from losing children first. Objects that handlers add to this scene meanwhile
    // are taken by the same loop.
    GameObject* root = &scene.objects_.front()->transform().root()->gameObject();
    DestroyNow(root);
  }
}

void Engine::ProcessSceneLoad() {
  if (!sceneManager_.HasPendingLoad()) return;
  const std::string name = sceneManager_.pending_;
  // Cleared before the builder runs, so that a load requested by the new scene is kept for a later
  // frame.
  sceneManager_.pending_.clear();
  const SceneBuilder* builder = sceneManager_.Find(name);
  if (!builder) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the game");
    return;
  }
  BuildScene(name, *builder);
}

// Switches scenes on the spot instead of at the end of the frame, so pointers into the old scene
// are invalid on return. With an unknown name the current scene stays and the result is false.
bool Engine::LoadSceneNow(const std::string& name) {
  const SceneBuilder* builder = sceneManager_.Find(name);
  if (!builder) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the game");
    return false;
  }
  BuildScene(name, *builder);
  return true;
}

void Engine::BuildScene(const std::string& name, const SceneBuilder& builderRef) {
  const SceneBuilder builder = builderRef;  // a builder may register scenes
  DestroyScene(*activeScene_);
  ProcessDestructions();
  // In place before the builder runs, because CreateObject puts objects without a parent into the
  // active scene.
  activeScene_ = std::make_unique<Scene>(name);
  ++GameObject::structureChanges_;
  sceneSetUp_ = false;
  builder(*this, *activeScene_);
  // Listeners hear of the scene once its objects exist, but Start comes with a later
  // RunPendingStarts.
  onSceneLoaded.Invoke(name);
}

void Engine::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
  for (auto& entry : templates_) {
    if (entry.first == name) {
      // A name registered again gets the new builder; its tags are stored apart and stay.
      entry.second = std::move(builder);
      return;
    }
  }
  templates_.emplace_back(name, std::move(builder));
}

bool Engine::HasTemplate(const std::string& name) const {
  return std::any_of(templates_.begin(), templates_.end(), [&](const auto& e) { return e.first == name; });
}

void Engine::TagTemplate(const std::string& name, const std::string& tag) {
  // Repeated tags are stored once, and the template itself needn't be registered yet.
  if (!TemplateHasTag(name, tag)) templateTags_.emplace_back(name, tag);
}

bool Engine::TemplateHasTag(const std::string& name, const std::string& tag) const {
  return std::any_of(templateTags_.begin(), templateTags_.end(),
                     [&](const auto& e) { return e.first == name && e.second == tag; });
}

// Gives null both for an unknown name, which is logged, and when the builder itself returns null,
// which isn't.
GameObject* Engine::Instantiate(const std::string& name, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
  for (const auto& entry : templates_) {
    if (entry.first != name) continue;
    GameObject* object = entry.second(*this);
    if (!object) return nullptr;
    if (parent) object->transform().SetParent(parent, false);
    // Comes last, so the requested pose replaces whatever the builder set.
    object->transform().SetPositionAndRotation(position, rotation);
    return object;
  }
  Log::Error("no template named '" + name + "'");
  return nullptr;
}

void Engine::Replace(std::type_index type, std::unique_ptr<HolderBase> holder, EngineModule* staged) {
  for (auto& slot : modules_) {
    if (slot.type == type) {
      // The new module takes over the old one's slot, and with it the place in the stage order and
      // in the newest-first teardown.
      slot.holder = std::move(holder);
      slot.staged = staged;
      return;
    }
  }
  modules_.push_back({type, std::move(holder), staged});
}

}  // namespace engine

namespace engine {

// Replace keeps one slot per type, so the first match is the only one; a type without a module is
// ignored.
void Engine::RemoveModule(std::type_index type) {
  for (auto it = modules_.begin(); it != modules_.end(); ++it) {
    if (it->type == type) {
      // Out of the list first: the module's destructor may look for other modules.
      std::unique_ptr<HolderBase> holder = std::move(it->holder);
      modules_.erase(it);
      holder.reset();
      return;
    }
  }
}

}  // namespace engine
