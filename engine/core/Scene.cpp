/*
 * Looks up scene objects and keeps the named builders from which scenes are made. LoadScene builds
 * nothing itself: it only records a known name in pending_, for the engine to act on later.
 */
#include "engine/core/Scene.hpp"

#include "engine/core/Log.hpp"

namespace engine {

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& object : objects_) {
    if (!object->transform().parent()) roots.push_back(object.get());
  }
  return roots;
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& object : objects_) {
    // Objects being destroyed are passed over, so a replacement of the same name is found.
    if (object->name() == name && !object->IsDestroying()) return object.get();
  }
  return nullptr;
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
  for (auto& entry : builders_) {
    if (entry.first == name) {
      // Registering a name again swaps its builder but keeps its place in Names().
      entry.second = std::move(builder);
      return;
    }
  }
  builders_.emplace_back(name, std::move(builder));
}

bool SceneManager::Has(std::string_view name) const { return Find(name) != nullptr; }

void SceneManager::LoadScene(const std::string& name) {
  if (!Has(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the game");
    return;
  }
  // A later request replaces an earlier one, while an unknown name leaves it standing.
  pending_ = name;
}

std::vector<std::string> SceneManager::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : builders_) names.push_back(entry.first);
  return names;
}

const SceneBuilder* SceneManager::Find(std::string_view name) const {
  for (const auto& entry : builders_) {
    // The pointer goes into builders_, so a Register that grows the list invalidates it.
    if (entry.first == name) return &entry.second;
  }
  return nullptr;
}

}  // namespace engine
