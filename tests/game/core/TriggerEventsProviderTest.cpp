/*
 * Checks that a trigger volume passes its physics contacts on to whoever is subscribed at that
 * moment. Lab sets up a volume and a character standing outside it; Place subscribes while enabled
 * and writes down what it hears. The tests move or switch off the character, step the engine one
 * fixed step per frame and compare the record. Moving alone reports nothing: a contact is found on
 * the next step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/core/TriggerEventsProvider.hpp"
#include "tests/support/TestSupport.hpp"

using namespace engine;
using game::TriggerEventsProvider;
using testing_support::Step;

namespace {

constexpr float kStep = 0.02f;  // one frame = one fixed step

// A place the way the lab's places are written: subscribed while enabled.
class Place : public Component {
 public:
  // The provider comes through the constructor because OnEnable already needs it to subscribe.
  explicit Place(TriggerEventsProvider* provider) : provider_(provider) {}
  std::vector<std::string> heard;

  void OnActorEnter(Collider& other) { heard.push_back("enter " + other.gameObject().name()); }
  void OnActorStay(Collider& other) { heard.push_back("stay " + other.gameObject().name()); }
  void OnActorExit(Collider& other) { heard.push_back("exit " + other.gameObject().name()); }

 protected:
  void OnEnable() override {
    provider_->SubscribeEnter(this, &Place::OnActorEnter);
    provider_->SubscribeStay(this, &Place::OnActorStay);
    provider_->SubscribeExit(this, &Place::OnActorExit);
  }
  void OnDisable() override {
    if (!provider_) return;  // the volume may go first when the scene ends
    // Each removal must name the same object and handler as in OnEnable, or the place would go on
    // hearing contacts while disabled.
    provider_->UnsubscribeEnter(this, &Place::OnActorEnter);
    provider_->UnsubscribeStay(this, &Place::OnActorStay);
    provider_->UnsubscribeExit(this, &Place::OnActorExit);
  }

 private:
  // A Ref and not a plain pointer, so that OnDisable can tell when the volume is already gone.
  Ref<TriggerEventsProvider> provider_;
};

struct Lab {
  Engine engine;
  TriggerEventsProvider* provider = nullptr;
  Collider* character = nullptr;

  // The box is 2 wide around the origin and reaches from -1 to 1, so a character at x = 10 starts
  // well outside.
  Lab() {
    GameObject* volume = engine.CreateObject("volume");
    volume->AddComponent<Collider>(ColliderShape::Box, true)->size = Vector3(2.0f);
    provider = volume->AddComponent<TriggerEventsProvider>();
    GameObject* figure = engine.CreateObject("character");
    figure->transform().SetPosition(Vector3(10, 0, 0));
    character = figure->AddComponent<Collider>(ColliderShape::Capsule);
  }
  void MoveIn() { character->transform().SetPosition(Vector3(0.0f)); }
  void MoveOut() { character->transform().SetPosition(Vector3(10, 0, 0)); }
  // The place sits on its own object, as in the lab, where the volume is assigned to it.
  Place* AddPlace() { return engine.CreateObject("place")->AddComponent<Place>(provider); }
};

using Heard = std::vector<std::string>;

}  // namespace

TEST(TriggerEventsProviderTest, RaisesThePhysicsContactsOfItsVolume) {
  Lab lab;
  Place* place = lab.AddPlace();
  Collider* reported = nullptr;
  lab.provider->onTriggerEnter.Add([&](Collider& c) { reported = &c; });
  lab.MoveIn();
  Step(lab.engine, 3, kStep);
  lab.MoveOut();
  Step(lab.engine, 2, kStep);
  // Three steps inside give one enter and two stays. The first step outside gives the exit, and
  // the second adds nothing.
  EXPECT_EQ(place->heard, (Heard{"enter character", "stay character", "stay character", "exit character"}));
  EXPECT_EQ(reported, lab.character);
}

TEST(TriggerEventsProviderTest, ContactsWithoutSubscribersAreDropped) {
  Lab lab;
  lab.MoveIn();
  Step(lab.engine, 2, kStep);  // enter and stay with nobody listening
  Place* place = lab.AddPlace();
  Step(lab.engine, 1, kStep);
  lab.MoveOut();
  Step(lab.engine, 1, kStep);
  // The late subscriber hears only what happened after it came; the missed enter is gone.
  EXPECT_EQ(place->heard, (Heard{"stay character", "exit character"}));
}

TEST(TriggerEventsProviderTest, DisabledPlaceHearsNothingUntilEnabledAgain) {
  Lab lab;
  Place* place = lab.AddPlace();
  lab.MoveIn();
  Step(lab.engine, 1, kStep);
  ASSERT_EQ(place->heard, (Heard{"enter character"}));

  // Switching off the whole object silences the place; further down only the component is switched
  // off, which must have the same effect.
  place->gameObject().SetActive(false);
  Step(lab.engine, 2, kStep);
  lab.MoveOut();
  Step(lab.engine, 1, kStep);
  EXPECT_EQ(place->heard, (Heard{"enter character"}));  // neither the stays nor the exit

  place->gameObject().SetActive(true);
  lab.MoveIn();
  Step(lab.engine, 2, kStep);
  place->SetEnabled(false);
  Step(lab.engine, 1, kStep);
  place->SetEnabled(true);
  Step(lab.engine, 1, kStep);
  // The first enter is from before the pause. After it, two steps give enter and stay, the step
  // with the component disabled is not heard, and the last step gives a stay, not a new enter,
  // because the contact never ended.
  EXPECT_EQ(place->heard, (Heard{"enter character", "enter character", "stay character", "stay character"}));
}

TEST(TriggerEventsProviderTest, CharacterSwitchedOffInsideLeavesAtOnce) {
  Lab lab;
  Place* place = lab.AddPlace();
  lab.MoveIn();
  Step(lab.engine, 1, kStep);
  lab.character->gameObject().SetActive(false);
  // No step lies between the switch-off and this check: the exit must come from SetActive itself.
  EXPECT_EQ(place->heard, (Heard{"enter character", "exit character"}));
  lab.character->gameObject().SetActive(true);
  Step(lab.engine, 1, kStep);
  // The character never moved, yet being switched on again counts as a new contact.
  EXPECT_EQ(place->heard.back(), "enter character");
}
