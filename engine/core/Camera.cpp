/*
 * Maps world points to the screen and back, and decides which camera fills the engine's main slot.
 * Projection goes through View(), which caches the view-projection matrix, and screen points
 * become rays through the inverse of that same matrix. Pose, settings and screen size are read
 * again on each call, so nobody has to announce a change.
 */
#include "engine/core/Camera.hpp"

#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.hpp"

namespace engine {

Camera* Camera::Main(const Engine& engine) { return engine.mainCamera_.Get(); }

void Camera::MakeMain() { engine().mainCamera_ = this; }

// Takes the main slot only while it is empty, so enabling a second camera doesn't push out the
// first.
void Camera::OnEnable() {
  if (!engine().mainCamera_) MakeMain();
}

void Camera::OnDisable() {
  // No other camera is promoted: the slot stays empty until a camera is enabled or MakeMain is
  // called.
  if (engine().mainCamera_.Get() == this) engine().mainCamera_.Reset();
}

float Camera::Aspect() const { return engine().screen().Aspect(); }

Matrix4 Camera::ViewMatrix() const {
  // Our world is left-handed with +z forward; flipping z gives the right-handed view GL expects.
  const Matrix4 flipZ = glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f));
  const Transform& t = transform();
  const Matrix4 cameraToWorld = math::TRS(t.position() + viewOffset, t.rotation(), Vector3(1.0f));
  return flipZ * glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  if (orthographic) {
    // With orthographicSize 5, keepWidthBelowAspect 0.5 and a screen aspect of 0.4, h is 5 * 0.5 /
    // 0.4 = 6.25 and w is 2.5, the same w as at aspect 0.5.
    const float h = keepWidthBelowAspect > aspect && aspect > 0.0f
                        ? orthographicSize * keepWidthBelowAspect / aspect
                        : orthographicSize;
    const float w = h * aspect;
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(fieldOfView * math::Deg2Rad, aspect, nearClipPlane, farClipPlane);
}

const Camera::ViewState& Camera::View() const {
  const Transform& t = transform();
  const Screen& screen = engine().screen();
  ViewKey key;
  key.position = t.position();
  key.rotation = t.rotation();
  key.viewOffset = viewOffset;
  key.fieldOfView = fieldOfView;
  key.orthographicSize = orthographicSize;
  key.keepWidthBelowAspect = keepWidthBelowAspect;
  key.nearClipPlane = nearClipPlane;
  key.farClipPlane = farClipPlane;
  key.orthographic = orthographic ? 1 : 0;
  key.width = screen.width;
  key.height = screen.height;
  // Position, rotation and offset take 3 + 4 + 3 fields, the settings 5 and the ints 3. A new
  // setting that affects the matrix must join the key, or View() keeps returning the old one.
  static_assert(sizeof(ViewKey) == 18 * 4, "ViewKey must have no padding to compare bit for bit");
  if (view_.made && std::memcmp(&view_.key, &key, sizeof key) == 0) return view_;
  view_.made = true;
  view_.key = key;
  view_.forward = key.rotation * math::Forward();
  view_.viewProjection = ProjectionMatrix() * ViewMatrix();
  return view_;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const ViewState& view = View();
  const Vector4 clip = view.viewProjection * Vector4(world, 1.0f);
  // Measured from the object without viewOffset, as in ScreenToWorldPoint, so both agree on z. It
  // is negative behind the camera, where x and y are still filled in.
  const float depthAlongForward = glm::dot(world - view.key.position, view.forward);
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, depthAlongForward};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 viewport = WorldToViewportPoint(world);
  const Screen& screen = engine().screen();
  return {viewport.x * static_cast<float>(screen.width), viewport.y * static_cast<float>(screen.height), viewport.z};
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const {
  const Screen& screen = engine().screen();
  // Pixels become -1..1: x 270 on a width of 1080 gives 0.25 * 2 - 1 = -0.5. A screen without
  // width counts as its centre.
  const float ndcX = screen.width > 0 ? screenPoint.x / static_cast<float>(screen.width) * 2.0f - 1.0f : 0.0f;
  const float ndcY = screen.height > 0 ? screenPoint.y / static_cast<float>(screen.height) * 2.0f - 1.0f : 0.0f;
  const Matrix4 inverse = glm::inverse(ViewProjectionMatrix());
  Vector4 nearPoint = inverse * Vector4(ndcX, ndcY, -1.0f, 1.0f);
  Vector4 farPoint = inverse * Vector4(ndcX, ndcY, 1.0f, 1.0f);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  Ray ray;
  ray.origin = Vector3(nearPoint);
  ray.direction = math::Normalized(Vector3(farPoint) - Vector3(nearPoint));
  return ray;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
  const Ray ray = ScreenPointToRay(Vector2(screenPoint));
  // z is the distance along the camera's forward axis, not along the ray.
  const float along = glm::dot(ray.direction, transform().forward());
  // The ray starts on the near plane, so that depth is taken off first: straight ahead with near
  // 0.3 and z 10, it runs another 9.7.
  const float nearDistance = glm::dot(ray.origin - transform().position(), transform().forward());
  if (std::abs(along) < 1e-6f) return ray.origin;
  return ray.GetPoint((screenPoint.z - nearDistance) / along);
}

}  // namespace engine
