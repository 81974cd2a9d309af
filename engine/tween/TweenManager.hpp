#pragma once
// The engine's tweens: makes them, advances them in the frame's tween step (on scaled time, or on
// unscaled time for tweens that ask) and ends them. Same inputs, same results: nothing here reads
// the clock.
//
//   TweenManager& tweens = TweenManager::Of(engine());
//   tweens.ScaleTo(bubble, Vector3(0.0f), 0.15f).SetEase(Ease::InQuart);
//   tweens.LocalJump(product, offset, 1.0f, 1, 0.25f);
//   tweens.Kill(button);  // every tween of the button's object
//
// Tweens made through the Transform shortcuts target the transform; a generic getter/setter tween
// targets what it is given. A tween whose target is destroyed stops without calling its setter.
//
// Other modules add their own shortcuts as one-line wrappers over the generic tweens, passing the
// animated object as the target, for example a UI rectangle's size or a slider's value:
//
//   Tween& SizeTo(TweenManager& tweens, RectTransform& rect, Vector2 size, float duration) {
//     return tweens.Vector2To([&rect] { return rect.size(); }, [&rect](Vector2 v) { rect.SetSize(v); },
//                             size, duration, &rect);
//   }
//   Tween& ValueTo(TweenManager& tweens, Slider& slider, float value, float duration) {
//     return tweens.FloatTo([&slider] { return slider.value(); }, [&slider](float v) { slider.SetValue(v); },
//                           value, duration, &slider);
//   }
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/tween/PathTween.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {

class Transform;

enum class RotateMode {
  Shortest,   // the shortest way to the end orientation
  Beyond360,  // the Euler angles themselves move to the end values: 0 to 720 on y turns twice
};

enum class TweenAxis { X, Y, Z };

class TweenManager : public EngineModule {
 public:
  // The engine's manager, added on first use.
  static TweenManager& Of(Engine& engine);

  // Ease of new tweens that are not told otherwise (punches and jumps start linear).
  Ease defaultEase = Ease::OutQuad;

  bool RunsAt(FrameStage stage) const override { return stage == FrameStage::Tweens; }
  void OnStage(FrameStage stage, Engine& engine) override;
  // One step of every tween; what OnStage does with the frame's times.
  void Advance(float deltaTime, float unscaledDeltaTime);

  // Generic tweens of any getter and setter.
  Tween& FloatTo(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                 Object* target = nullptr);
  Tween& Vector2To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration,
                   Object* target = nullptr);
  Tween& Vector3To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration,
                   Object* target = nullptr);
  Tween& ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration,
                 Object* target = nullptr);
  // The shortest way.
  Tween& QuaternionTo(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Quaternion end,
                      float duration, Object* target = nullptr);
  // Rotation to Euler angles (degrees), the shortest way or turning through the angles themselves.
  Tween& EulerTo(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Vector3 endDegrees,
                 float duration, RotateMode mode = RotateMode::Shortest, Object* target = nullptr);
  // Vibrates a value around its start and brings it back there (see Punch below).
  Tween& PunchVector3(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch, float duration,
                      int vibrato = 10, float elasticity = 1.0f, Object* target = nullptr);

  // Transform shortcuts.
  Tween& PositionTo(Transform& transform, Vector3 end, float duration);
  Tween& LocalPositionTo(Transform& transform, Vector3 end, float duration);
  Tween& LocalPositionTo(Transform& transform, TweenAxis axis, float end, float duration);
  Tween& RotationTo(Transform& transform, Quaternion end, float duration);
  Tween& LocalRotationTo(Transform& transform, Quaternion end, float duration);
  Tween& RotationTo(Transform& transform, Vector3 endDegrees, float duration, RotateMode mode = RotateMode::Shortest);
  Tween& LocalRotationTo(Transform& transform, Vector3 endDegrees, float duration,
                         RotateMode mode = RotateMode::Shortest);
  // Scale means the local scale (the world scale of a transform is not set directly).
  Tween& ScaleTo(Transform& transform, Vector3 end, float duration);
  Tween& ScaleTo(Transform& transform, float end, float duration) { return ScaleTo(transform, Vector3(end), duration); }
  Tween& ScaleTo(Transform& transform, TweenAxis axis, float end, float duration);
  Tween& LocalScaleTo(Transform& transform, Vector3 end, float duration) { return ScaleTo(transform, end, duration); }

  // Punch: vibrato x duration swings (at least two) out along punch and back, each smaller than the
  // one before; with elasticity 0 the value swings only between start + punch and the start, with 1 it
  // swings as far to the opposite side. It ends exactly at the start.
  Tween& PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
  Tween& PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                       float elasticity = 1.0f);  // local position

  // Jump: moves in a straight line to end while rising and falling power per jump (each jump a
  // parabola: quadratic up, quadratic down); ends exactly at end. Snapping rounds to whole units.
  Tween& Jump(Transform& transform, Vector3 end, float power, int jumps, float duration, bool snapping = false);
  Tween& LocalJump(Transform& transform, Vector3 end, float power, int jumps, float duration, bool snapping = false);

  // Path from the current world position through the waypoints (see PathTween.hpp).
  PathTween& PathTo(Transform& transform, std::vector<Vector3> waypoints, float duration,
                    PathType type = PathType::CatmullRom);

  // Ends every tween of the object (a game object and its transform count as one); with complete,
  // each first jumps to its end. Answers how many were ended.
  int Kill(const Object& target, bool complete = false);
  void KillAll();

  // Tweens still running or waiting (paused ones included).
  size_t ActiveCount() const;
  // Tweens made since the manager began: a frame that made none set nothing new moving.
  std::uint64_t CreatedCount() const { return createdCount_; }

 private:
  template <class T>
  T& Adopt(std::unique_ptr<T> tween, Object* target);
  void Sweep();

  PooledVector<std::unique_ptr<Tween>> tweens_;  // pooled: its room grows with the busiest moment
  std::uint64_t createdCount_ = 0;
};

}  // namespace engine
