#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {
constexpr int kMaxLoopsPerFrame = 1000;
const std::string kNoState;

}  // namespace

void Animator::Awake() {
  if (controller_ && state_ < 0) SetController(controller_);
}

void Animator::OnEnable() { AnimationSystem::Of(engine()).Add(this); }

void Animator::OnDisable() {
  if (auto* system = engine().Get<AnimationSystem>()) system->Remove(this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  parameters_.clear();
  state_ = -1;
  eventOrderClip_ = nullptr;  // the old clips may go, and a new one may take an old one's place
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters) {
    parameters_.push_back({StringToHash(p.name), p.type, p.defaultValue});
  }
  if (controller_->states.empty()) return;
  const int initial = controller_->defaultState.empty() ? 0 : FindState(controller_->defaultState);
  Enter(std::max(initial, 0), 0.0);
}

// ---- parameters ----

int Animator::FindParameter(int id) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

void Animator::Set(int id, std::string_view name, Kind kind, float value) {
  const int index = FindParameter(id);
  if (index >= 0) {
    Parameter& p = parameters_[static_cast<size_t>(index)];
    const bool numeric = p.type == AnimatorParameterType::Float || p.type == AnimatorParameterType::Int;
    // A bool setter may drive a trigger and the other way round, as both are switches.
    if (numeric == (kind == Kind::Number)) {
      p.value = p.type == AnimatorParameterType::Int ? std::round(value) : value;
      return;
    }
  }
  if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) return;
  warned_.push_back(id);
  Log::Warning("Animator on '" + gameObject().name() + "': no fitting parameter '" +
               (name.empty() ? std::to_string(id) : std::string(name)) + "'");
}

float Animator::GetFloat(int id) const {
  const int i = FindParameter(id);
  return i >= 0 ? parameters_[static_cast<size_t>(i)].value : 0.0f;
}

int Animator::GetInteger(int id) const { return static_cast<int>(std::lround(GetFloat(id))); }

bool Animator::GetBool(int id) const { return GetFloat(id) != 0.0f; }

// ---- states ----

int Animator::FindState(std::string_view name) const {
  if (!controller_) return -1;
  const auto& states = controller_->states;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const std::string& Animator::currentStateName() const {
  return state_ >= 0 ? controller_->states[static_cast<size_t>(state_)].name : kNoState;
}

float Animator::normalizedTime() const {
  if (state_ < 0) return 0.0f;
  const auto& clip = controller_->states[static_cast<size_t>(state_)].clip;
  const double length = clip && clip->length > 0.0f ? clip->length : 1.0;
  return static_cast<float>(stateTime_ / length);
}

void Animator::Play(std::string_view state, float normalizedTime) {
  const int index = FindState(state);
  if (index < 0) {
    Log::Warning("Animator on '" + gameObject().name() + "': no state named '" + std::string(state) + "'");
    return;
  }
  const auto& clip = controller_->states[static_cast<size_t>(index)].clip;
  Enter(index, clip ? static_cast<double>(normalizedTime) * clip->length : 0.0);
}

void Animator::Enter(int state, double time) {
  state_ = state;
  stateTime_ = time;
  ++entries_;
  Bind();
  onStateEntered.Invoke(controller_->states[static_cast<size_t>(state)].name);
}

bool Animator::ConditionsHold(const AnimatorTransition& t, double normalized) const {
  if (t.conditions.empty() && !t.hasExitTime) return false;  // would fire every frame
  if (t.hasExitTime && normalized < t.exitTime) return false;
  for (const AnimatorCondition& c : t.conditions) {
    const int i = FindParameter(StringToHash(c.parameter));
    if (i < 0) return false;
    const float v = parameters_[static_cast<size_t>(i)].value;
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::If:
        holds = v != 0.0f;
        break;
      case ConditionMode::IfNot:
        holds = v == 0.0f;
        break;
      case ConditionMode::Greater:
        holds = v > c.threshold;
        break;
      case ConditionMode::Less:
        holds = v < c.threshold;
        break;
      case ConditionMode::Equals:
        holds = v == c.threshold;
        break;
      case ConditionMode::NotEqual:
        holds = v != c.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::TryTransitions() {
  const std::string& current = currentStateName();
  const double normalized = normalizedTime();
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : controller_->transitions) {
      const bool fromAny = t.from.empty();
      if (fromAny != (pass == 0)) continue;
      if (!fromAny && t.from != current) continue;
      if (fromAny && t.to == current && !t.canTransitionToSelf) continue;
      const int target = FindState(t.to);
      if (target < 0 || !ConditionsHold(t, normalized)) continue;
      for (const AnimatorCondition& c : t.conditions) {
        const int i = FindParameter(StringToHash(c.parameter));
        if (parameters_[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger) {
          parameters_[static_cast<size_t>(i)].value = 0.0f;
        }
      }
      Enter(target, 0.0);
      return true;
    }
  }
  return false;
}

// ---- frame ----

void Animator::Advance(float deltaTime) {
  if (!controller_ || state_ < 0 || !IsActiveAndEnabled()) return;
  TryTransitions();
  const AnimatorState& state = controller_->states[static_cast<size_t>(state_)];
  const double from = stateTime_;
  const float multiplier = state.speedMultiplier.empty() ? 1.0f : GetFloat(state.speedMultiplier);
  stateTime_ += static_cast<double>(deltaTime) * speed * state.speed * multiplier;
  if (stateTime_ > from) FireEvents(from, stateTime_);
  ApplyPose();
}

void Animator::FireEvents(double from, double to) {
  const auto& clip = controller_->states[static_cast<size_t>(state_)].clip;
  if (!clip || clip->events.empty()) return;
  const double length = clip->length;
  // Events by time (in list order for equal times), each firing where its occurrence lies in
  // [from, to). The order is kept between frames, so a steady frame allocates nothing.
  if (eventOrderClip_ != clip.get()) {
    eventOrder_.clear();
    for (const AnimationEvent& e : clip->events) eventOrder_.push_back(&e);
    std::sort(eventOrder_.begin(), eventOrder_.end(),
              [](const auto* a, const auto* b) { return a->time < b->time || (a->time == b->time && a < b); });
    eventOrderClip_ = clip.get();
  }
  const PooledVector<const AnimationEvent*>& byTime = eventOrder_;

  const std::uint64_t entry = entries_;
  const std::shared_ptr<const AnimationClip> keep = clip;  // a handler may swap the controller
  long firstLoop = 0, lastLoop = 0;
  if (clip->loop && length > 0.0) {
    firstLoop = static_cast<long>(std::floor(from / length));
    lastLoop = std::min(static_cast<long>(std::floor(to / length)), firstLoop + kMaxLoopsPerFrame);
  }
  for (long loop = firstLoop; loop <= lastLoop; ++loop) {
    for (const AnimationEvent* e : byTime) {
      const double at = static_cast<double>(loop) * length + e->time;
      if (at < from || at >= to) continue;
      Fire(*e);
      if (entries_ != entry || !IsActiveAndEnabled()) return;
    }
  }
}

void Animator::Fire(const AnimationEvent& e) {
  // The handlers to call are taken first, as a handler may add or remove handlers. Up to a handful
  // of them wait in place, so firing an event allocates nothing.
  constexpr size_t kInPlace = 8;
  std::array<std::shared_ptr<const EventHandler>, kInPlace> inPlace;
  std::vector<std::shared_ptr<const EventHandler>> more;
  size_t count = 0;
  for (const Handler& h : handlers_) {
    Component* owner = h.owner.Get();
    if (!owner || !owner->IsActiveAndEnabled() || h.functionName != e.functionName) continue;
    if (count < kInPlace) {
      inPlace[count] = h.fn;
    } else {
      more.push_back(h.fn);
    }
    ++count;
  }
  for (size_t i = 0; i < count && i < kInPlace; ++i) (*inPlace[i])(e.stringParameter);
  for (const auto& fn : more) (*fn)(e.stringParameter);
}

void Animator::AddEventHandler(Component* owner, std::string functionName,
                               std::function<void(const std::string&)> handler) {
  if (!owner || &owner->gameObject() != &gameObject()) {
    Log::Warning("Animator on '" + gameObject().name() + "': event handlers come from components of its own object");
    return;
  }
  handlers_.push_back(
      {Ref<Component>(owner), std::move(functionName), std::make_shared<const EventHandler>(std::move(handler))});
}

void Animator::RemoveEventHandlers(const Component* owner) {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                 [owner](const Handler& h) { return !h.owner || h.owner.Get() == owner; }),
                  handlers_.end());
}

// ---- pose ----

void Animator::Bind() {
  bindings_.clear();
  const auto& clip = controller_->states[static_cast<size_t>(state_)].clip;
  if (!clip) return;
  for (const TransformCurve& curve : clip->curves) {
    Transform* t = &transform();
    std::string_view rest = curve.path;
    while (t && !rest.empty()) {
      const size_t slash = rest.find('/');
      t = t->Find(rest.substr(0, slash));
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    bindings_.emplace_back(t);
  }
}

void Animator::ApplyPose() {
  const auto& clip = controller_->states[static_cast<size_t>(state_)].clip;
  if (!clip || clip->curves.empty()) return;
  const double length = clip->length;
  double t = stateTime_;
  if (length <= 0.0) {
    t = 0.0;
  } else if (clip->loop) {
    t = std::fmod(t, length);
  } else {
    t = std::min(t, length);
  }
  const float time = static_cast<float>(t);
  for (size_t i = 0; i < clip->curves.size() && i < bindings_.size(); ++i) {
    Transform* target = bindings_[i].Get();
    if (!target) continue;
    const TransformCurve& curve = clip->curves[i];
    switch (curve.property) {
      case CurveProperty::Position:
        target->SetLocalPosition(curve.SampleVector(time));
        break;
      case CurveProperty::Scale:
        target->SetLocalScale(curve.SampleVector(time));
        break;
      case CurveProperty::Rotation:
        target->SetLocalRotation(curve.SampleRotation(time));
        break;
    }
  }
}

}  // namespace engine
