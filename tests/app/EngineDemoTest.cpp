#include <gtest/gtest.h>

#include <set>

#include "app/EngineDemo.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/GraphicsRunner.hpp"
#include "engine/platform/OffscreenContext.hpp"
#include "tests/support/TestSupport.hpp"

using namespace engine;

namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

bool HasOffscreenGl() {
  static const bool available = OffscreenContext::Create(8, 8) != nullptr;
  return available;
}

struct Sample {
  const char* what;
  const char* object;  // its world position is looked at
  Vector3 offset;      // from the object's position
  Color expected;
  float tolerance;
};

class EngineDemoPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasOffscreenGl()) GTEST_SKIP() << "no offscreen OpenGL ES on this machine";
    app::RegisterEngineDemo(world_);
    ASSERT_TRUE(world_.LoadSceneNow(app::kEngineDemoScene));
    PictureOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.frames = 120;
    auto picture = RenderPicture(world_, options);
    ASSERT_TRUE(picture.has_value());
    picture_ = std::move(*picture);
  }

  // The picture's colour where a world point lands on the screen.
  Color At(const Vector3& world) {
    const Vector3 screen = Camera::Main(world_)->WorldToScreenPoint(world);
    return picture_.At(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
  }
  Vector3 PositionOf(const char* name) {
    GameObject* object = world_.activeScene().Find(name);
    return object ? object->transform().position() : Vector3(1e6f);
  }

  Engine world_;
  render::Image picture_;
};

bool Near(const Color& a, const Color& b, float tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace

TEST_F(EngineDemoPicture, IsNotBlank) {
  std::set<std::uint32_t> colours;
  for (int y = 0; y < kHeight; y += 4) {
    for (int x = 0; x < kWidth; x += 4) {
      const std::uint8_t* p = &picture_.pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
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
  EXPECT_FALSE(Near(planet, Color(0.55f, 0.78f, 0.95f, 1.0f), 0.05f)) << "the planet is missing";
  EXPECT_GT(std::max(planet.b, planet.g), planet.r + 0.2f) << "water or land";
  for (const Sample& s : samples) {
    const Color seen = s.object ? At(PositionOf(s.object) + s.offset) : picture_.At(2, 2);
    EXPECT_TRUE(Near(seen, s.expected, s.tolerance))
        << s.what << ": saw " << seen.r << " " << seen.g << " " << seen.b;
  }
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
  EXPECT_GT(moved.z - start.z, 1.0f);
  EXPECT_NEAR(moved.x, start.x, 0.05f);
  input.InjectPointerUp(1, {500, 800});
  testing_support::Step(world, 2);
  const Vector3 stopped = world.activeScene().Find("Walker")->transform().position();
  testing_support::Step(world, 10);
  EXPECT_EQ(world.activeScene().Find("Walker")->transform().position(), stopped);
}
