#pragma once
// Position, rotation and scale of a game object relative to its parent.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Pool.hpp"
#include "engine/math/Math.hpp"

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform : public Object {
 public:
  explicit Transform(GameObject& owner);

  GameObject& gameObject() const { return *owner_; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // keepWorld: the object keeps its world pose under the new parent; otherwise its local values stay.
  void SetParent(Transform* parent, bool keepWorld = true);
  const PooledVector<Transform*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t index) const;
  Transform* Find(std::string_view name) const;  // direct child by name
  Transform* root();
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;  // itself counts
  // Counts every change of any transform's parent (in every engine): whoever keeps something
  // worked out from the hierarchy knows when to work it out again.
  static std::uint64_t HierarchyChanges() { return hierarchyChanges_; }

  // Local values.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& value) {
    localPosition_ = value;
    ++version_;
  }
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& value) {
    localRotation_ = glm::normalize(value);
    ++version_;
  }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& value) {
    localScale_ = value;
    ++version_;
  }
  Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) {
    localRotation_ = math::Euler(degrees);
    ++version_;
  }
  void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  // World values.
  Vector3 position() const;
  void SetPosition(const Vector3& value);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& value);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * math::Forward(); }
  Vector3 right() const { return rotation() * math::Right(); }
  Vector3 up() const { return rotation() * math::Up(); }
  void SetForward(const Vector3& direction) { SetRotation(math::LookRotation(direction)); }

  Matrix4 LocalMatrix() const { return math::TRS(localPosition_, localRotation_, localScale_); }
  // Remembered until this transform, a parent of it or the hierarchy changes.
  Matrix4 LocalToWorldMatrix() const;
  Matrix4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
  Vector3 TransformPoint(const Vector3& point) const;
  Vector3 InverseTransformPoint(const Vector3& point) const;
  Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
  Vector3 InverseTransformDirection(const Vector3& direction) const;
  Vector3 TransformVector(const Vector3& vector) const;

  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = math::Up());

 private:
  friend class Engine;
  friend class GameObject;
  void DetachFromParent();

  static inline std::uint64_t hierarchyChanges_ = 0;
  // Grows with every change of the local values; with the hierarchy's count and the sum of the
  // versions up the parent chain it tells whether the remembered matrix still holds.
  std::uint64_t version_ = 0;
  mutable bool worldMade_ = false;
  mutable std::uint64_t worldHierarchy_ = 0, worldVersions_ = 0;
  mutable Matrix4 world_{1.0f};
  GameObject* owner_;
  Transform* parent_ = nullptr;
  PooledVector<Transform*> children_;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale_{1.0f};
};

}  // namespace engine
