#pragma once
// Fixtures for the physics tests: a component that writes down the trigger reports it hears.
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace physics_test {

struct Report {
  std::string kind;  // "enter", "stay", "exit"
  std::string listener;
  std::string other;
  std::int64_t fixedStep;
  bool operator==(const Report&) const = default;
};

// Every recorder of one test writes into the same list, so the order across objects shows.
class Recorder : public engine::Component {
 public:
  explicit Recorder(std::vector<Report>* log) : log_(log) {}
  void OnTriggerEnter(engine::Collider& other) override { Write("enter", other); }
  void OnTriggerStay(engine::Collider& other) override { Write("stay", other); }
  void OnTriggerExit(engine::Collider& other) override { Write("exit", other); }

 private:
  void Write(const char* kind, engine::Collider& other) {
    const auto step = static_cast<std::int64_t>(engine().time().fixedTime / engine().time().fixedDeltaTime + 0.5);
    log_->push_back({kind, gameObject().name(), other.gameObject().name(), step});
  }
  std::vector<Report>* log_;
};

inline engine::Collider* AddCollider(engine::Engine& engine, const std::string& name, engine::ColliderShape shape,
                                     bool trigger, const engine::Vector3& position,
                                     std::vector<Report>* log = nullptr) {
  engine::GameObject* go = engine.CreateObject(name);
  go->transform().SetPosition(position);
  auto* c = go->AddComponent<engine::Collider>(shape, trigger);
  if (log) go->AddComponent<Recorder>(log);
  return c;
}

inline std::vector<Report> Only(const std::vector<Report>& log, const std::string& listener) {
  std::vector<Report> result;
  for (const Report& r : log) {
    if (r.listener == listener) result.push_back(r);
  }
  return result;
}

}  // namespace physics_test
