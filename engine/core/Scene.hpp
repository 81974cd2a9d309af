#pragma once
// A scene owns its game objects. Scenes are built by named builders (see SceneManager).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"

namespace engine {

class Engine;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // Objects without a parent, in creation order.
  std::vector<GameObject*> RootObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // First object with this name, in creation order (active or not).
  GameObject* Find(std::string_view name) const;

 private:
  friend class Engine;
  friend class Transform;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

using SceneBuilder = std::function<void(Engine&, Scene&)>;

class SceneManager {
 public:
  void Register(const std::string& name, SceneBuilder builder);
  bool Has(std::string_view name) const;
  // Takes effect at the end of the frame; an unknown name is logged and ignored.
  void LoadScene(const std::string& name);
  bool HasPendingLoad() const { return !pending_.empty(); }
  const std::string& PendingLoad() const { return pending_; }
  std::vector<std::string> Names() const;

 private:
  friend class Engine;
  const SceneBuilder* Find(std::string_view name) const;
  std::vector<std::pair<std::string, SceneBuilder>> builders_;
  std::string pending_;
};

}  // namespace engine
