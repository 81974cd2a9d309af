#pragma once
// One game world: its scenes, time, randomness, routines and the modules (physics, tweens, input,
// storage, services...) that take part in the frame.
//
// Frame(dt) runs one frame in this order:
//   1. Input            modules at FrameStage::Input
//   2. Fixed steps      of fixedDeltaTime scaled seconds, as many as fit: FixedUpdate of every live
//                       component, then modules at FrameStage::FixedStep (rigid bodies, triggers)
//   3. Update           of every live component in creation order (Start first, once)
//   4. Routines resume
//   5. Tweens           modules at FrameStage::Tweens
//   6. Animators        modules at FrameStage::Animation
//   7. LateUpdate
//   8. Destructions and a requested scene load take effect
//   9. Render           modules at FrameStage::Render (only front ends that draw add such modules)
//
// A scene built in step 8 (or by LoadSceneNow) is not drawn until its components had their first
// Start and Update: IsSceneSetUp() tells the renderer, and the frame that loaded it draws nothing.
// Every logic step runs all the same, so the game's timings by frame do not move.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"

namespace engine {

enum class FrameStage { Input, FixedStep, Tweens, Animation, Render };

// A part of the engine that works at one or more stages of the frame.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void OnStage(FrameStage stage, Engine& engine) = 0;
  // Stages this module takes part in.
  virtual bool RunsAt(FrameStage stage) const = 0;
};

using TemplateBuilder = std::function<GameObject*(Engine&)>;

class Engine {
 public:
  explicit Engine(std::uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // One frame of dt seconds of real time.
  void Frame(float dt);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  RoutineRunner& routines() { return routines_; }
  SceneManager& scenes() { return sceneManager_; }

  // Objects.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Removes the object (with its children) at the end of this frame, or after delay seconds of game time.
  void Destroy(GameObject* object, float delay = 0.0f);
  void Destroy(Component* component);
  // The object's root survives scene loads.
  void KeepAcrossScenes(GameObject* object);
  bool IsKeptAcrossScenes(const GameObject* object) const;

  // Templates ("prefabs"): functions that build a fresh object tree.
  void RegisterTemplate(const std::string& name, TemplateBuilder builder);
  bool HasTemplate(const std::string& name) const;
  // Labels a template carries (what kind of thing it builds), so that its kind can be asked
  // without building it.
  void TagTemplate(const std::string& name, const std::string& tag);
  bool TemplateHasTag(const std::string& name, const std::string& tag) const;
  // Builds the template, places it at the world pose under parent; an unknown name is logged and gives null.
  GameObject* Instantiate(const std::string& name, const Vector3& position = Vector3(0.0f),
                          const Quaternion& rotation = math::Identity(), Transform* parent = nullptr);

  // Scenes.
  Scene& activeScene() { return *activeScene_; }
  // The objects kept across scene loads live here.
  Scene& keptScene() { return *keptScene_; }
  // Builds the named scene at once (start-up); false and a log line when nobody answers to the name.
  bool LoadSceneNow(const std::string& name);
  Event<const std::string&> onSceneLoaded;
  // False from the moment a scene is built until the Update stage of the next frame has run: a
  // frame that would show the scene before it set itself up is not drawn.
  bool IsSceneSetUp() const { return sceneSetUp_; }

  // Modules and services, one per type. Modules that derive from EngineModule take part in the frame
  // in the order they were added.
  template <class T>
  T& Set(std::unique_ptr<T> module) {
    if (!module) throw std::invalid_argument("Engine::Set needs a module; use Remove to drop one");
    T& ref = *module;
    EngineModule* staged = nullptr;
    if constexpr (std::is_base_of_v<EngineModule, T>) staged = module.get();
    auto holder = std::make_unique<Holder<T>>(std::move(module));
    Replace(std::type_index(typeid(T)), std::move(holder), staged);
    return ref;
  }
  template <class T, class... Args>
  T& Add(Args&&... args) {
    return Set<T>(std::make_unique<T>(std::forward<Args>(args)...));
  }
  // Destroys the module of this type, if there is one (a renderer goes before its GL context).
  template <class T>
  void Remove() {
    RemoveModule(std::type_index(typeid(T)));
  }
  template <class T>
  T* Get() const {
    for (const auto& slot : modules_) {
      if (slot.type == std::type_index(typeid(T))) return static_cast<T*>(slot.holder->Pointer());
    }
    return nullptr;
  }

  // The surface the game draws to (front ends keep it current; headless runs keep the default).
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  // Everything that changes what one frame does: used by tests and the benchmark.
  size_t ComponentCount() const { return liveComponents_; }

 private:
  friend class Camera;
  friend class Component;
  friend class GameObject;
  friend class Transform;

  struct HolderBase {
    virtual ~HolderBase() = default;
    virtual void* Pointer() = 0;
  };
  template <class T>
  struct Holder : HolderBase {
    explicit Holder(std::unique_ptr<T> p) : value(std::move(p)) {}
    void* Pointer() override { return value.get(); }
    std::unique_ptr<T> value;
  };
  struct ModuleSlot {
    std::type_index type;
    std::unique_ptr<HolderBase> holder;
    EngineModule* staged;
  };
  struct DelayedDestroy {
    Ref<GameObject> object;
    double at;
  };

  void Replace(std::type_index type, std::unique_ptr<HolderBase> holder, EngineModule* staged);
  void RemoveModule(std::type_index type);
  void RunStage(FrameStage stage);
  void Register(Component* component);
  void Unregister(Component* component);
  void RunPendingStarts();
  void RunFixedSteps();
  void ProcessDestructions();
  void ProcessSceneLoad();
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void DestroyScene(Scene& scene);
  std::unique_ptr<GameObject> TakeOwnership(GameObject* object);
  void MoveToScene(GameObject* object, Scene& target);
  void BuildScene(const std::string& name, const SceneBuilder& builder);

  Time time_;
  Screen screen_;
  Ref<Camera> mainCamera_;
  Random random_;
  RoutineRunner routines_;
  SceneManager sceneManager_;
  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> keptScene_;
  std::vector<ModuleSlot> modules_;
  std::vector<std::pair<std::string, TemplateBuilder>> templates_;
  std::vector<std::pair<std::string, std::string>> templateTags_;  // template name, tag

  std::vector<Component*> components_;  // creation order; null where one was removed
  // Beside each of components_: whether it runs (live and started: kRunning) and which per-frame
  // steps it still takes (kStep* bits). A component whose class has no step of a kind loses its bit
  // at the first call. The loops read only this list, and touch a component only when it calls.
  enum : std::uint8_t { kStepUpdate = 1, kStepFixedUpdate = 2, kStepLateUpdate = 4, kStepAll = 7, kRunning = 8 };
  std::vector<std::uint8_t> steps_;
  bool Calls(size_t index, std::uint8_t step) const {
    return (steps_[index] & (step | kRunning)) == (step | kRunning);
  }
  // After its live_ or started_ changed.
  void NoteRunning(const Component& component);
  template <class Call>
  void ForEachCalled(std::uint8_t step, Call&& call);
  void DropStep(const Component& component, std::uint8_t step);
  std::vector<Component*> pendingStarts_;
  bool startsDue_ = false;  // a component of pendingStarts_ went live since the last pass
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  PooledVector<DelayedDestroy> delayedDestroy_;
  size_t liveComponents_ = 0;
  bool componentsHaveGaps_ = false;
  double fixedAccumulator_ = 0.0;
  bool shuttingDown_ = false;
  bool sceneSetUp_ = true;
};

// Shorthands for components and scripts.
inline void Destroy(GameObject* object, float delay = 0.0f) {
  if (object) object->engine().Destroy(object, delay);
}
inline void Destroy(Component* component) {
  if (component) component->engine().Destroy(component);
}

}  // namespace engine
