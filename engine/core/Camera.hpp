#pragma once
// A camera: projection, world <-> screen and rays. Headless; the renderer only draws through it.
//
// Screen points are in pixels of the window's framebuffer, origin at the bottom left, y up; a
// screen point's z is the distance in front of the camera along its forward axis.
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {

struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The size of the surface the game draws to; front ends keep it current.
struct Screen {
  int width = 1080;
  int height = 1920;
  float dpiScale = 1.0f;
  float Aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

class Camera : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees (perspective)
  float orthographicSize = 5.0f;  // half the view's height in world units (orthographic)
  // Orthographic: on a screen narrower than this aspect (width / height) the view keeps the width it
  // has at this aspect, and its height grows instead. 0: the height is kept on every screen.
  float keepWidthBelowAspect = 0.0f;
  // Moves the view without moving the camera's object (a shake that whatever moves the camera
  // knows nothing of), in world units.
  Vector3 viewOffset{0.0f};
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.55f, 0.78f, 0.95f, 1.0f};
  int depth = 0;  // cameras draw in rising depth

  // The engine's main camera: the one set last, or the first camera enabled since.
  static Camera* Main(const Engine& engine);
  void MakeMain();

  float Aspect() const;
  // World -> camera space, in the renderer's right-handed convention (the camera looks down -z).
  Matrix4 ViewMatrix() const;
  Matrix4 ProjectionMatrix() const;
  Matrix4 ViewProjectionMatrix() const { return View().viewProjection; }

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;  // 0..1 across the screen
  Ray ScreenPointToRay(const Vector2& screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The view-projection matrix and what it was made from: asked for again with the same pose,
  // settings and screen, it is the same matrix (world canvases and the bot project many points a
  // frame through a camera that stands still).
  struct ViewKey {  // four-byte fields only, compared bit for bit
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 viewOffset{0.0f};
    float fieldOfView = 0.0f, orthographicSize = 0.0f, keepWidthBelowAspect = 0.0f;
    float nearClipPlane = 0.0f, farClipPlane = 0.0f;
    int orthographic = 0, width = 0, height = 0;
  };
  struct ViewState {
    bool made = false;
    ViewKey key;
    Vector3 forward{0.0f};
    Matrix4 viewProjection{1.0f};
  };
  const ViewState& View() const;
  mutable ViewState view_;
};

}  // namespace engine
