/*
 * Runs coroutines side by side by resuming each one when its wait is over. A co_await passes
 * through await_transform, which notes the kind of wait in the promise; Resume then completes that
 * note with the current frame and time, and Step checks it through IsReady on later frames. Start,
 * child routines and Step all go through Resume, which can nest, so running_ and runningOwner_ are
 * saved and restored around it. Finished entries are only marked, and Compact erases them when no
 * routine is running.
 */
#include "engine/core/Routine.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace {
constexpr double kTimeTolerance = 1e-6;
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  // A routine that was never started still owns its frame, which is freed here without its body
  // having run.
  if (handle_) handle_.destroy();
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
  wait = Wait::NextFrame;
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitSeconds w) {
  wait = w.unscaled ? Wait::UnscaledSeconds : Wait::Seconds;
  resumeAt = static_cast<double>(w.seconds);  // made absolute by the runner when it suspends
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
  wait = Wait::Until;
  predicate = std::move(w.predicate);
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine child) {
  if (!runner || !child.Valid()) return {true};
  // The child runs up to its first wait inside this call, nested in the parent's own Resume.
  const RoutineId id = runner->StartChild(std::move(child));
  // A child that never waits lets the parent go on in the same frame. So does one that throws: its
  // failure is logged, not passed to the parent.
  if (!runner->IsRunning(id)) return {true};  // finished at once
  wait = Wait::Child;
  this->child = id;
  return {};
}

RoutineRunner::~RoutineRunner() {
  for (Entry& entry : entries_) {
    if (entry.handle) entry.handle.destroy();
  }
}

RoutineId RoutineRunner::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return 0;
  Entry entry;
  // Ids start at 1, since 0 stands for "no routine" both in the result of Start and in running_.
  entry.id = ++lastId_;
  entry.owner = owner;
  if (owner) entry.ownerLife = owner->LifeToken();
  entry.handle = routine.Release();
  // The body has not begun yet, as a routine is created suspended, so the runner is in place
  // before its first co_await needs it.
  entry.handle.promise().runner = this;
  const RoutineId id = entry.id;
  // The entry must be in the list before the first resume, because Resume and Stop find it by id.
  entries_.push_back(std::move(entry));
  Resume(entries_.back());
  return id;
}

RoutineId RoutineRunner::StartChild(Routine child) {
  // The child takes the owner of the routine that awaits it, so StopAll for that owner ends both.
  return Start(const_cast<Component*>(runningOwner_), std::move(child));
}

void RoutineRunner::Resume(Entry& entryRef) {
  const RoutineId id = entryRef.id;
  Routine::Handle handle = entryRef.handle;
  const RoutineId outerRunning = running_;
  const Component* outerOwner = runningOwner_;
  running_ = id;
  runningOwner_ = entryRef.owner;
  auto& promise = handle.promise();
  promise.wait = Routine::Wait::None;
  handle.resume();
  running_ = outerRunning;
  runningOwner_ = outerOwner;

  // The entry may have moved: the routine can have started others.
  Entry* entry = Find(id);
  if (!entry) return;
  // The failure lives in the coroutine frame, so it must be logged before Finish destroys that
  // frame.
  if (promise.failure) {
    try {
      std::rethrow_exception(promise.failure);
    } catch (const std::exception& e) {
      Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
      Log::Error("routine failed");
    }
    Finish(*entry);
    return;
  }
  if (handle.done() || entry->finished) {
    Finish(*entry);
    return;
  }
  // IsReady wants a later frame than this one, so a routine gets at most one resume per frame from
  // Step, and WaitSeconds(0) still waits for the next frame.
  promise.suspendedFrame = time_.frameCount;
  // Turns the duration into a point in time: a wait of 0.5 begun at 2.0 ends at 2.5.
  if (promise.wait == Routine::Wait::Seconds) promise.resumeAt += time_.time;
  if (promise.wait == Routine::Wait::UnscaledSeconds) promise.resumeAt += time_.unscaledTime;
}

bool RoutineRunner::IsReady(const Entry& entry) const {
  const auto& promise = entry.handle.promise();
  if (time_.frameCount <= promise.suspendedFrame) return false;
  switch (promise.wait) {
    case Routine::Wait::None:
    case Routine::Wait::NextFrame: return true;
    // The tolerance absorbs float frame times adding up to a hair below the target.
    case Routine::Wait::Seconds: return time_.time + kTimeTolerance >= promise.resumeAt;
    case Routine::Wait::UnscaledSeconds: return time_.unscaledTime + kTimeTolerance >= promise.resumeAt;
    // An empty predicate counts as met, since calling an empty std::function would throw.
    case Routine::Wait::Until: return !promise.predicate || promise.predicate();
    case Routine::Wait::Child: return !IsRunning(promise.child);
  }
  return true;
}

void RoutineRunner::Step() {
  // Routines started during this loop lie beyond the count; they already ran to their first wait
  // in Start.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (i >= entries_.size()) break;
    Entry& entry = entries_[i];
    if (entry.finished) continue;
    // The life token tells whether the owner is gone without touching the pointer. Routines
    // without an owner skip this test.
    if (entry.owner && entry.ownerLife.expired()) {
      Finish(entry);
      continue;
    }
    if (IsReady(entries_[i])) Resume(entries_[i]);
  }
  if (needsCompaction_) Compact();
}

void RoutineRunner::Finish(Entry& entry) {
  if (entry.finished) return;
  entry.finished = true;
  // The entry stays in the list, because Step and StopAll may be walking it by index.
  needsCompaction_ = true;
  // A routine cannot destroy its own frame while it runs; that happens at compaction.
  if (entry.id != running_ && entry.handle) {
    entry.handle.destroy();
    entry.handle = nullptr;
  }
}

void RoutineRunner::Stop(RoutineId id) {
  if (Entry* entry = Find(id)) Finish(*entry);
}

void RoutineRunner::StopAll(const Component* owner) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].owner == owner) Finish(entries_[i]);
  }
  if (running_ == 0 && needsCompaction_) Compact();
}

bool RoutineRunner::IsRunning(RoutineId id) const {
  const Entry* entry = Find(id);
  return entry && !entry->finished;
}

size_t RoutineRunner::Count() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.finished; }));
}

RoutineRunner::Entry* RoutineRunner::Find(RoutineId id) {
  for (Entry& entry : entries_) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

const RoutineRunner::Entry* RoutineRunner::Find(RoutineId id) const {
  for (const Entry& entry : entries_) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

void RoutineRunner::Compact() {
  // The flag stays set, so the Step in progress or the next one compacts instead.
  if (running_ != 0) return;
  for (Entry& entry : entries_) {
    if (entry.finished && entry.handle) {
      entry.handle.destroy();
      entry.handle = nullptr;
    }
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.finished; }),
                 entries_.end());
  needsCompaction_ = false;
}

}  // namespace engine
