#pragma once
// Turns the trigger contacts of the volume on this object into three subscribable events. It does
// no filtering: subscribers decide what the other collider is. An event without subscribers is
// dropped. The physics world reports to every enabled component of the volume's object, so a
// disabled provider reports nothing.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/physics/Collider.hpp"

namespace game {

class TriggerEventsProvider : public engine::Component {
 public:
  engine::Event<engine::Collider&> onTriggerEnter;
  engine::Event<engine::Collider&> onTriggerExit;
  engine::Event<engine::Collider&> onTriggerStay;

  template <class T, class Fn>
  void SubscribeEnter(T* target, Fn T::*handler) { onTriggerEnter.Subscribe(target, handler); }
  template <class T, class Fn>
  void UnsubscribeEnter(T* target, Fn T::*handler) { onTriggerEnter.Unsubscribe(target, handler); }
  template <class T, class Fn>
  void SubscribeExit(T* target, Fn T::*handler) { onTriggerExit.Subscribe(target, handler); }
  template <class T, class Fn>
  void UnsubscribeExit(T* target, Fn T::*handler) { onTriggerExit.Unsubscribe(target, handler); }
  template <class T, class Fn>
  void SubscribeStay(T* target, Fn T::*handler) { onTriggerStay.Subscribe(target, handler); }
  template <class T, class Fn>
  void UnsubscribeStay(T* target, Fn T::*handler) { onTriggerStay.Unsubscribe(target, handler); }

  // Contacts reported by the physics world (or by a test).
  void OnTriggerEnter(engine::Collider& other) override { onTriggerEnter.Invoke(other); }
  void OnTriggerExit(engine::Collider& other) override { onTriggerExit.Invoke(other); }
  void OnTriggerStay(engine::Collider& other) override { onTriggerStay.Invoke(other); }
};

}  // namespace game
