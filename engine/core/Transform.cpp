/*
 * Keeps the parent and child links of the scene tree and converts between local and world poses.
 * Local values and links are what is stored; world values are worked out by walking up the parent
 * chain, and the world matrix is also remembered. World setters turn their input into local values
 * through the parent's current pose, so a parent has to be posed before its child.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"

namespace engine {

Transform::Transform(GameObject& owner) : owner_(&owner) { ShareLifeWith(owner); }

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  // IsChildOf counts the transform itself, so this refuses both a descendant and this very
  // transform. A loop would keep the walks up parent_ from ending.
  if (parent && parent->IsChildOf(*this)) return;  // would make a loop
  const bool wasActive = owner_->activeInHierarchy();
  // The world pose is read before detaching, because these getters still need the old parent.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();

  DetachFromParent();
  // DetachFromParent counts only when there was a parent, so a root gaining its first one needs
  // this count.
  ++hierarchyChanges_;
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    if (&parent_->gameObject().scene() != &owner_->scene()) {
      owner_->engine().MoveToScene(owner_, parent_->gameObject().scene());
    }
  }
  if (keepWorld) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    if (parent_) {
      const Vector3 parentScale = parent_->lossyScale();
      // Undoes lossyScale axis by axis: world 6 under a parent scale of 3 gives local 2. A parent
      // scale of 0 gives 0 instead of a division by zero.
      auto divide = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
      localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                     divide(worldScale.z, parentScale.z)};
    } else {
      localScale_ = worldScale;
    }
    ++version_;
  }
  const bool isActive = owner_->activeInHierarchy();
  if (wasActive != isActive) owner_->PropagateActivity(isActive);
}

// Leaves the local values alone, so the world pose jumps unless the caller restores it, as
// SetParent does for keepWorld.
void Transform::DetachFromParent() {
  if (!parent_) return;
  ++hierarchyChanges_;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

Transform* Transform::GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }

Transform* Transform::Find(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->gameObject().name() == name) return child;
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index counts positions after this child was taken out: in A, B, C, moving A to 2 leaves B, C
// and inserts at the end, giving B, C, A. Values out of range go to the nearest end.
void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0)); }

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  localPosition_ = position;
  SetLocalRotation(rotation);  // counts the change
}

// Versions only grow, so on an unchanged chain an equal sum means that no transform in it was
// written: 3 + 4 + 2 = 9 becomes 10 after one write. A different chain could reach the same sum,
// which is why the hierarchy count is compared too.
Matrix4 Transform::LocalToWorldMatrix() const {
  std::uint64_t versions = 0;
  for (const Transform* t = this; t; t = t->parent_) versions += t->version_;
  if (worldMade_ && worldHierarchy_ == hierarchyChanges_ && worldVersions_ == versions) return world_;
  Matrix4 m = LocalMatrix();
  // Each parent multiplies from the left, so a point passes through the local matrix first and the
  // root's last.
  for (const Transform* t = parent_; t; t = t->parent_) m = t->LocalMatrix() * m;
  worldMade_ = true;
  worldHierarchy_ = hierarchyChanges_;
  worldVersions_ = versions;
  world_ = m;
  return m;
}

Vector3 Transform::position() const {
  // Uses the parent's matrix, since an object's own rotation and scale do not move its origin.
  if (!parent_) return localPosition_;
  return math::TransformPoint(parent_->LocalToWorldMatrix(), localPosition_);
}

void Transform::SetPosition(const Vector3& value) {
  localPosition_ = parent_ ? math::TransformPoint(parent_->WorldToLocalMatrix(), value) : value;
  ++version_;
}

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

void Transform::SetRotation(const Quaternion& value) {
  // Taking the parent's rotation off from the left makes rotation() return value again;
  // normalizing stops rounding errors from building up.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * value : value);
  ++version_;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

// A plain product per axis that ignores rotation, so it is only approximate for a rotated child of
// an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
  return s;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
  return math::TransformPoint(LocalToWorldMatrix(), point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  return math::TransformPoint(WorldToLocalMatrix(), point);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
  return glm::inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
  return math::TransformVector(LocalToWorldMatrix(), vector);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  // TransformDirection only rotates, so a step in Self space keeps its length whatever the scale.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  const Quaternion delta = math::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes, on the left (below) about the
    // world's.
    SetLocalRotation(localRotation_ * delta);
  } else {
    SetRotation(delta * rotation());
  }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  const Vector3 direction = worldPoint - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it was.
  if (math::SqrMagnitude(direction) < 1e-12f) return;
  SetRotation(math::LookRotation(direction, worldUp));
}

}  // namespace engine
