#pragma once
// Routines: coroutines owned by a component, resumed once per frame after Update.
//
//   engine::Routine Blink() {
//     while (true) {
//       co_await engine::WaitSeconds(0.5f);  // game time: a time scale of 0 holds it
//       Toggle();
//     }
//   }
//   StartRoutine(Blink());
//
// A routine runs until its first wait at once when started. It ends when it returns, when its
// component's object is destroyed or deactivated, or when it is stopped.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Coro.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Pool.hpp"

namespace engine {

struct Time;
class Component;
class RoutineRunner;

using RoutineId = std::uint64_t;

// Resume on the next frame.
struct NextFrame {};
// Resume once this much game time (or real time, when unscaled) has passed.
struct WaitSeconds {
  explicit WaitSeconds(float s, bool unscaledTime = false) : seconds(s), unscaled(unscaledTime) {}
  float seconds;
  bool unscaled;
};
// Resume on the first frame on which the predicate holds (checked once per frame).
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};

class Routine {
 public:
  enum class Wait { None, NextFrame, Seconds, UnscaledSeconds, Until, Child };

  struct promise_type {
    Wait wait = Wait::None;
    double resumeAt = 0.0;
    std::int64_t suspendedFrame = 0;
    std::function<bool()> predicate;
    RoutineId child = 0;
    RoutineRunner* runner = nullptr;
    std::exception_ptr failure;

    // A routine's frame is pooled memory, as the components that start routines are.
    static void* operator new(std::size_t size) { return pool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { pool::Free(frame, size); }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    struct Awaiter {
      bool ready = false;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(coro::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(WaitSeconds wait);
    Awaiter await_transform(WaitUntil wait);
    Awaiter await_transform(Routine child);
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  friend class RoutineRunner;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }
  Handle handle_;
};

// Keeps every running routine of one engine and resumes them in the frame's routine step.
class RoutineRunner {
 public:
  explicit RoutineRunner(const Time& time) : time_(time) {}
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineId id) const;
  void Step();
  size_t Count() const;

 private:
  friend struct Routine::promise_type;
  struct Entry {
    RoutineId id = 0;
    const Component* owner = nullptr;
    std::weak_ptr<detail::Life> ownerLife;
    Routine::Handle handle;
    bool finished = false;
  };

  Entry* Find(RoutineId id);
  const Entry* Find(RoutineId id) const;
  bool IsReady(const Entry& entry) const;
  void Resume(Entry& entry);
  void Finish(Entry& entry);
  RoutineId StartChild(Routine child);
  void Compact();

  const Time& time_;
  std::vector<Entry> entries_;
  RoutineId lastId_ = 0;
  RoutineId running_ = 0;
  const Component* runningOwner_ = nullptr;
  bool needsCompaction_ = false;
};

}  // namespace engine
