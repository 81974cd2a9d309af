/*
 * Sends injected pointer events through a UI canvas and counts which buttons receive the clicks.
 * The fixture builds two overlapping buttons, and each test taps a fixed point after changing what
 * lies there: visibility, pictures, interactability or canvas order. Events are injected first and
 * take effect when the engine runs a frame, so every injection is followed by at least one. The
 * click counters are shared state that adds up over a test, so later expectations include earlier
 * taps.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UISystem.hpp"
#include "tests/support/TestSupport.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

// Two overlapping buttons on a screen canvas of the reference size (one pixel per unit).
class PointerRouting : public ::testing::Test {
 protected:
  // The upper button is made second, and among siblings on one canvas the later one lies on top.
  PointerRouting() : input(engine.Add<Input>()) {
    canvasObject = CreateUIObject(engine, "Canvas", nullptr);
    canvasObject->AddComponent<Canvas>();
    lower = MakeButton("Lower", canvasObject, {0, 0}, &lowerClicks);
    upper = MakeButton("Upper", canvasObject, {50, 0}, &upperClicks);
  }
  Button* MakeButton(const char* name, GameObject* parent, Vector2 offset, int* counter) {
    GameObject* object = CreateUIObject(engine, name, parent);
    auto* rt = object->GetComponent<RectTransform>();
    rt->SetSize(200, 100);
    rt->anchoredPosition = offset;
    object->AddComponent<Image>();
    Button* button = object->AddComponent<Button>();
    // The listener keeps the bare pointer, so the counter must outlive any click on the button.
    button->AddListener([counter] { ++*counter; });
    return button;
  }
  // Press and release go into separate frames, the ordinary case of a tap. A tap within one frame
  // has its own test.
  void Tap(Vector2 at, int id = 1) {
    input.InjectPointerDown(id, at);
    engine.Frame(testing_support::kFrame);
    input.InjectPointerUp(id, at);
    engine.Frame(testing_support::kFrame);
  }
  // The buttons are 200 wide around 540 and 590, so they span 440 to 640 and 490 to 690. x = 565
  // lies in both, and x = 450 only in the lower.
  static constexpr Vector2 kOverlap{540 + 25, 960};  // inside both
  static constexpr Vector2 kLowerOnly{540 - 90, 960};

  // Must be declared before the input reference, because members are initialized in this order and
  // the reference comes from adding Input to the engine.
  Engine engine;
  Input& input;
  GameObject* canvasObject;
  Button* lower;
  Button* upper;
  int lowerClicks = 0;
  int upperClicks = 0;
};

TEST_F(PointerRouting, OnlyTheTopmostVisibleButtonReceivesATap) {
  Tap(kOverlap);
  EXPECT_EQ(upperClicks, 1);
  EXPECT_EQ(lowerClicks, 0);

  upper->gameObject().SetActive(false);
  Tap(kOverlap);
  EXPECT_EQ(upperClicks, 1);
  EXPECT_EQ(lowerClicks, 1);

  Tap(kLowerOnly);
  EXPECT_EQ(lowerClicks, 2);
}

TEST_F(PointerRouting, ATapThatBeginsAndEndsWithinOneFrameClicksOnce) {
  input.InjectPointerDown(1, kLowerOnly);
  input.InjectPointerUp(1, kLowerOnly);
  testing_support::Step(engine, 3);
  EXPECT_EQ(lowerClicks, 1);
  EXPECT_EQ(upperClicks, 0);
}

TEST_F(PointerRouting, APictureOverAButtonBlocksItAndOneInsideForwardsToIt) {
  GameObject* icon = CreateUIObject(engine, "Icon", &lower->gameObject());
  icon->GetComponent<RectTransform>()->SetSize(20, 20);
  // Offset by -90 from its parent's centre, the icon sits right at the lower-only point. It has no
  // button itself, so the tap goes to the one it is inside.
  icon->GetComponent<RectTransform>()->anchoredPosition = {-90, 0};
  icon->AddComponent<Image>();
  Tap(kLowerOnly);
  EXPECT_EQ(lowerClicks, 1);

  GameObject* cover = CreateUIObject(engine, "Cover", canvasObject);
  cover->GetComponent<RectTransform>()->Stretch();
  Image* coverImage = cover->AddComponent<Image>();
  Tap(kOverlap);
  // The cover is on top and belongs to no button, so the tap ends there and the total stays at 1.
  EXPECT_EQ(upperClicks + lowerClicks, 1);

  coverImage->raycastTarget = false;  // a decoration lets taps through
  Tap(kOverlap);
  EXPECT_EQ(upperClicks, 1);
}

// A pointer is claimed by what lies under it when it goes down. The second one starts on empty
// screen, so it stays unclaimed, and releasing it over a button clicks nothing. The first is never
// released here, so it adds no click either.
TEST_F(PointerRouting, UITapsAreClaimedSoTheJoystickNeverSeesThem) {
  bool claimedOnDown = false;
  input.InjectPointerDown(1, kOverlap);
  input.InjectPointerDown(2, {100, 100});  // empty screen
  engine.Frame(testing_support::kFrame);
  claimedOnDown = input.IsPointerClaimed(1);
  EXPECT_TRUE(claimedOnDown);
  EXPECT_FALSE(input.IsPointerClaimed(2));
  // Moving onto the button later does not take a joystick pointer away.
  input.InjectPointerMove(2, kOverlap);
  engine.Frame(testing_support::kFrame);
  EXPECT_FALSE(input.IsPointerClaimed(2));
  input.InjectPointerUp(2, kOverlap);
  engine.Frame(testing_support::kFrame);
  EXPECT_EQ(upperClicks, 0);
}

TEST_F(PointerRouting, ATapMustEndOnTheButtonItBeganOn) {
  input.InjectPointerDown(1, kOverlap);
  engine.Frame(testing_support::kFrame);
  input.InjectPointerUp(1, {100, 100});  // dragged off
  engine.Frame(testing_support::kFrame);
  EXPECT_EQ(upperClicks + lowerClicks, 0);

  upper->interactable = false;  // blocks, and does not pass the tap down
  Tap(kOverlap);
  EXPECT_EQ(upperClicks + lowerClicks, 0);
}

// The overlay is made later, yet the canvas with the higher sort order gets the tap: 10 beats 5,
// then 5 beats 0. Changing the order takes effect by the next tap.
TEST_F(PointerRouting, HigherCanvasComesFirst) {
  GameObject* overlay = CreateUIObject(engine, "Overlay", nullptr);
  overlay->AddComponent<Canvas>()->sortOrder = 5;
  int overlayClicks = 0;
  MakeButton("Modal", overlay, {0, 0}, &overlayClicks);
  canvasObject->GetComponent<Canvas>()->sortOrder = 10;
  Tap(kOverlap);
  EXPECT_EQ(upperClicks, 1);
  canvasObject->GetComponent<Canvas>()->sortOrder = 0;
  Tap(kOverlap);
  EXPECT_EQ(overlayClicks, 1);
}

// The removal also drops the fixture's counting listener, so its counter stays at 0.
TEST_F(PointerRouting, RemoveAllListenersLeavesOnlyTheNewOne) {
  int replaced = 0;
  upper->RemoveAllListeners();
  upper->AddListener([&] { ++replaced; });
  EXPECT_EQ(upper->ListenerCount(), 1u);
  Tap(kOverlap);
  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(upperClicks, 0);
}

}  // namespace
