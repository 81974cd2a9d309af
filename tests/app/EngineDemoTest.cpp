/*
 * Draws the engine demo into an offscreen image and checks the colours at places worked out from
 * the live scene, then drives the same scene with injected pointer events and checks the button,
 * the saved tap count and the walker. The picture tests share a fixture that renders anew for each
 * test and keeps the world, because the camera and the canvas are asked afterwards where things
 * landed. Tests that need a picture are skipped when no offscreen context can be created. The
 * input tests draw nothing: they inject an event, step the world by hand and then look at the
 * objects, so an event counts only once a step has run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "app/EngineDemo.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/FloatingJoystick.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/GraphicsRunner.hpp"
#include "engine/platform/OffscreenContext.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tests/support/TestSupport.hpp"

using namespace engine;

namespace {

// A 9:16 portrait picture. The helpers that turn y over use kHeight, so the picture has to be
// drawn at exactly this size.
constexpr int kWidth = 270;
constexpr int kHeight = 480;

// The trial context is dropped at once; the static keeps the answer, so later tests in the same
// process don't create another.
bool HasOffscreenGl() {
  static const bool available = OffscreenContext::Create(8, 8) != nullptr;
  return available;
}

// With a null object the fixed pixel (2, 2) in the top left corner is read instead, and offset is
// not used.
struct Sample {
  const char* what;
  const char* object;  // its world position is looked at
  Vector3 offset;      // from the object's position
  Color expected;
  // The largest difference allowed in each of red, green and blue, on a scale of 0 to 1.
  float tolerance;
};

// The engine demo's picture after its frames; the renderer built again after rebuildAfter (above 0).
std::optional<render::Image> DemoPicture(Engine& world, std::int64_t frames, std::int64_t rebuildAfter = 0) {
  // The scene is registered before it is loaded by name; a failed load gives nullopt, which the
  // callers assert on.
  app::RegisterEngineDemo(world);
  if (!world.LoadSceneNow(app::kEngineDemoScene)) return std::nullopt;
  PictureOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.frames = frames;
  options.rebuildRendererAfterFrame = rebuildAfter;
  return RenderPicture(world, options);
}

// The world stays as it was after the last of the 120 frames, so positions asked of it later match
// the picture.
class EngineDemoPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip or a fatal failure in SetUp keeps the test body from running, so the tests can use
    // picture_ without checking it.
    if (!HasOffscreenGl()) GTEST_SKIP() << "no offscreen OpenGL ES on this machine";
    auto picture = DemoPicture(world_, 120);
    ASSERT_TRUE(picture.has_value());
    picture_ = std::move(*picture);
  }

  // The picture's colour where a world point lands on the screen.
  Color At(const Vector3& world) {
    // Screen y counts from the bottom and picture rows from the top: a point at screen y 100.4 is
    // read from row 480 - 1 - 100 = 379.
    const Vector3 screen = Camera::Main(world_)->WorldToScreenPoint(world);
    return picture_.At(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
  }
  Vector3 PositionOf(const char* name) {
    GameObject* object = world_.activeScene().Find(name);
    // An unknown name gives a point far outside the scene instead of following a null pointer.
    return object ? object->transform().position() : Vector3(1e6f);
  }

  // An interface element's rectangle in picture pixels (y from the top).
  ui::Rect ScreenRect(const char* name) {
    // The name has to belong to an object of the active scene that carries a RectTransform.
    GameObject* object = world_.activeScene().Find(name);
    const ui::Rect canvasRect = object->GetComponent<ui::RectTransform>()->rect();
    const ui::Canvas* canvas = world_.activeScene().Find("Canvas")->GetComponent<ui::Canvas>();
    ui::Rect r = canvas->CanvasToScreen(canvasRect);
    // The canvas gives the lower edge as y, while the picture needs the upper edge counted from
    // the top: y 100 with height 50 becomes 480 - 150 = 330.
    r.y = static_cast<float>(kHeight) - (r.y + r.height);
    return r;
  }
  // How many pixels inside a rectangle are near a colour.
  int CountNear(const ui::Rect& r, const Color& colour, float tolerance) const {
    int count = 0;
    // Both ends are truncated and the end is left out: a span from 10.6 to 20.2 covers pixels 10
    // to 19.
    for (int y = int(r.y); y < int(r.y + r.height); ++y) {
      for (int x = int(r.x); x < int(r.x + r.width); ++x) count += Near(picture_.At(x, y), colour, tolerance);
    }
    return count;
  }
  // Each channel is compared on its own and alpha is ignored.
  static bool Near(const Color& a, const Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }

  Engine world_;
  render::Image picture_;
};

}  // namespace

TEST_F(EngineDemoPicture, IsNotBlank) {
  std::set<std::uint32_t> colours;
  // Every fourth pixel both ways gives 68 x 120 = 8160 samples, of which more than 50 must differ
  // in colour.
  for (int y = 0; y < kHeight; y += 4) {
    for (int x = 0; x < kWidth; x += 4) {
      const std::uint8_t* p = &picture_.pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
      // Alpha is left out of the packed number, so pixels that differ only in alpha count as one
      // colour.
      colours.insert((p[0] << 16) | (p[1] << 8) | p[2]);
    }
  }
  EXPECT_GT(colours.size(), 50u);
}

TEST_F(EngineDemoPicture, ShowsItsObjectsWhereTheyStand) {
  // Expected colours are the materials' colours under the light; the tolerance covers shading.
  const Sample samples[] = {
      {"sky in the top corner", nullptr, Vector3(0.0f), Color(0.55f, 0.78f, 0.95f, 1.0f), 0.02f},
      {"ground beside the walker", "Walker", Vector3(1.5f, 0.0f, -1.5f), Color(0.47f, 0.78f, 0.36f, 1.0f), 0.15f},
      {"walker's body", "Body", Vector3(0.0f), Color(1.0f, 0.55f, 0.2f, 1.0f), 0.2f},
      {"a crate", "Crates", Vector3(1.5f, 0.1f, 1.7f), Color(0.78f, 0.56f, 0.33f, 1.0f), 0.2f},
  };
  // The planet: its centre is a water or land tile, blue or green, never the sky behind it.
  const Color planet = At(PositionOf("Planet"));
  // The sky's blue leads its red by 0.95 - 0.55 = 0.4 and would pass the next check too, so the
  // sky has to be ruled out first.
  EXPECT_FALSE(Near(planet, Color(0.55f, 0.78f, 0.95f, 1.0f), 0.05f)) << "the planet is missing";
  EXPECT_GT(std::max(planet.b, planet.g), planet.r + 0.2f) << "water or land";
  for (const Sample& s : samples) {
    // The offset is added along the world's axes; the object's own rotation doesn't turn it.
    const Color seen = s.object ? At(PositionOf(s.object) + s.offset) : picture_.At(2, 2);
    EXPECT_TRUE(Near(seen, s.expected, s.tolerance)) << s.what << ": saw " << seen.r << " " << seen.g << " " << seen.b;
  }
}

TEST_F(EngineDemoPicture, ShowsTheTitleAndTheButtonWhereTheInterfacePutsThem) {
  const ui::Rect title = ScreenRect("Title");
  const ui::Rect button = ScreenRect("Button");
  const float titleArea = title.width * title.height;
  // The yellow word of the rich-text title, and white letters after it.
  EXPECT_GT(CountNear(title, Color(1.0f, 0.824f, 0.247f, 1.0f), 0.08f), titleArea * 0.01f);
  EXPECT_GT(CountNear(title, Color(1.0f), 0.08f), titleArea * 0.01f);
  // The button's face fills most of its rectangle; its caption is white.
  const float buttonArea = button.width * button.height;
  EXPECT_GT(CountNear(button, Color(0.93f, 0.32f, 0.42f, 1.0f), 0.03f), buttonArea * 0.6f);
  EXPECT_GT(CountNear(button, Color(1.0f), 0.08f), buttonArea * 0.02f);
  // Nothing of the button outside it, just below.
  ui::Rect below = button;
  // Here y grows downwards, so adding the height moves below the button. The gap of 4 pixels keeps
  // the button's own edge out of the strip.
  below.y += button.height + 4.0f;
  below.height = 10.0f;
  EXPECT_EQ(CountNear(below, Color(0.93f, 0.32f, 0.42f, 1.0f), 0.03f), 0);
}

// After a lost context the renderer is built again from what the world keeps: meshes, the planet,
// the crates, particles, text and icons look as if nothing had happened.
TEST(EngineDemo, ARendererBuiltAgainMidRunDrawsTheSamePicture) {
  if (!HasOffscreenGl()) GTEST_SKIP() << "no offscreen OpenGL ES on this machine";
  // Each call builds a fresh world from the same argument, so the two runs differ only in the
  // rebuild.
  auto picture = [](std::int64_t rebuildAfter) {
    Engine world(7);
    return DemoPicture(world, 90, rebuildAfter);
  };
  // 0 means no rebuild; 45 puts it halfway through the 90 frames.
  const auto kept = picture(0);
  const auto rebuilt = picture(45);
  ASSERT_TRUE(kept && rebuilt);
  int differing = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Color a = kept->At(x, y), b = rebuilt->At(x, y);
      // The worst channel decides. The limit of 2.5 steps of an 8-bit channel lets a pixel be off
      // by two steps, while three count as differing.
      differing += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 2.5f / 255.0f;
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST(EngineDemo, AButtonTapIsTheButtonsAndNotTheJoysticks) {
  Engine world;
  world.screen().width = kWidth;
  world.screen().height = kHeight;
  world.Add<Input>();
  app::RegisterEngineDemo(world);
  ASSERT_TRUE(world.LoadSceneNow(app::kEngineDemoScene));
  testing_support::Step(world, 1);
  GameObject* buttonObject = world.activeScene().Find("Button");
  const ui::Canvas* canvas = world.activeScene().Find("Canvas")->GetComponent<ui::Canvas>();
  const Vector2 centre = canvas->CanvasToScreen(buttonObject->GetComponent<ui::RectTransform>()->rect()).center();
  Input& input = *world.Get<Input>();
  input.InjectPointerDown(1, centre);
  testing_support::Step(world, 1);
  // Asked while the pointer is still down: a release ends a hold, so asking later would prove
  // nothing.
  EXPECT_FALSE(world.activeScene().Find("Walker")->GetComponent<FloatingJoystick>()->held());
  input.InjectPointerUp(1, centre);
  testing_support::Step(world, 1);
  EXPECT_EQ(world.activeScene().Find("Caption")->GetComponent<ui::Label>()->text(), "TAPS: 1");
}

TEST(EngineDemo, TheTapCountIsSavedAndShownAgainNextTime) {
  Engine world;
  // The world owns the store and the reference only looks into it. It is set before the scene
  // loads, so that the demo reads and writes this one.
  auto& store =
      static_cast<MemoryPreferenceStore&>(world.Set<PreferenceStore>(std::make_unique<MemoryPreferenceStore>()));
  app::RegisterEngineDemo(world);
  ASSERT_TRUE(world.LoadSceneNow(app::kEngineDemoScene));
  testing_support::Step(world, 1);
  const ui::Canvas* canvas = world.activeScene().Find("Canvas")->GetComponent<ui::Canvas>();
  const Vector2 centre =
      canvas->CanvasToScreen(world.activeScene().Find("Button")->GetComponent<ui::RectTransform>()->rect()).center();
  for (int tap = 0; tap < 2; ++tap) {
    // Down and up arrive before the same step, so a tap shorter than a frame has to count as well.
    world.Get<Input>()->InjectPointerDown(1, centre);
    world.Get<Input>()->InjectPointerUp(1, centre);
    testing_support::Step(world, 3);
  }
  EXPECT_EQ(store.saved().at(app::kEngineDemoTapsKey), "2");

  // No tap and no step follows this load, so the caption has to take the saved count while the
  // scene is being loaded.
  ASSERT_TRUE(world.LoadSceneNow(app::kEngineDemoScene));
  EXPECT_EQ(world.activeScene().Find("Caption")->GetComponent<ui::Label>()->text(), "TAPS: 2");
}

TEST(EngineDemo, TheJoystickWalksTheCapsule) {
  Engine world;
  app::RegisterEngineDemo(world);
  ASSERT_TRUE(world.LoadSceneNow(app::kEngineDemoScene));
  Input& input = *world.Get<Input>();
  const Vector3 start = world.activeScene().Find("Walker")->transform().position();
  input.InjectPointerDown(1, {500, 500});
  testing_support::Step(world, 2);
  input.InjectPointerMove(1, {500, 800});  // pushed up: away from the camera, +z
  testing_support::Step(world, 30);
  const Vector3 moved = world.activeScene().Find("Walker")->transform().position();
  // The drag went 300 pixels straight up with x unchanged, so the walk has to run along z with
  // hardly any drift in x.
  EXPECT_GT(moved.z - start.z, 1.0f);
  EXPECT_NEAR(moved.x, start.x, 0.05f);
  GameObject* walker = world.activeScene().Find("Walker");
  EXPECT_TRUE(walker->GetComponent<Animator>()->IsInState("Walk"));
  const Transform* arm = walker->transform().Find("LeftShoulder");
  testing_support::Step(world, 9);  // a quarter of the swing: the arm is off its rest
  // The moment matters: a swing passes through the rest rotation, where the angle would be near
  // zero even during a walk.
  EXPECT_GT(math::Angle(arm->localRotation(), math::Identity()), 5.0f);
  input.InjectPointerUp(1, {500, 800});
  testing_support::Step(world, 2);
  const Vector3 stopped = world.activeScene().Find("Walker")->transform().position();
  testing_support::Step(world, 10);
  // Compared exactly: once the release has been handled, the walker may not coast at all.
  EXPECT_EQ(world.activeScene().Find("Walker")->transform().position(), stopped);
  EXPECT_TRUE(walker->GetComponent<Animator>()->IsInState("Idle"));
  // Idle has to bring the arm back to its rest, not just stop it where the walk left it.
  EXPECT_LT(math::Angle(arm->localRotation(), math::Identity()), 0.01f);
}
