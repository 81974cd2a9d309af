#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/fx/MeshRenderer.hpp"
#include "engine/hexgrid/HexGrid.hpp"
#include "engine/input/FloatingJoystick.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/OffscreenContext.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollView.hpp"

using namespace engine;
using namespace engine::render;

namespace {

// One offscreen context and renderer for a small picture, skipped where EGL is missing.
class RendererTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 240;

  void SetUp() override {
    std::string error;
    context_ = OffscreenContext::Create(kWidth, kHeight, &error);
    if (!context_) GTEST_SKIP() << "no offscreen OpenGL ES here: " << error;
    world_.screen().width = kWidth;
    world_.screen().height = kHeight;
    renderer_ = &world_.Add<Renderer>();
    GameObject* cameraObject = world_.CreateObject("Camera");
    camera_ = cameraObject->AddComponent<Camera>();
    camera_->orthographic = true;
    camera_->orthographicSize = 6.0f;
    camera_->backgroundColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    cameraObject->transform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));  // looking along +z
  }
  void TearDown() override {
    // GL objects go before their context.
    world_.Remove<Renderer>();
    context_.reset();
  }

  Image Draw() {
    world_.Frame(1.0f / 60.0f);
    return context_->ReadPixels();
  }

  Engine world_;
  std::unique_ptr<OffscreenContext> context_;
  Renderer* renderer_ = nullptr;
  Camera* camera_ = nullptr;
};

bool Near(const Color& a, const Color& b, float tolerance = 0.03f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace

TEST_F(RendererTest, HundredBoxesOfOneMeshAndMaterialAreOneDrawCall) {
  renderer_->AddWorldSource([](Engine&, Renderer& r, DrawList& list) {
    for (int i = 0; i < 100; ++i) {
      DrawItem item;
      item.mesh = r.Builtin(BuiltinMesh::Box);
      item.color = Color(1.0f, 0.0f, 0.0f, 1.0f);
      item.model = glm::translate(Matrix4(1.0f), Vector3(float(i % 10) - 4.5f, float(i / 10) - 4.5f, 0.0f)) *
                   glm::scale(Matrix4(1.0f), Vector3(0.5f));
      list.Add(item);
    }
  });
  const Image image = Draw();
  EXPECT_EQ(renderer_->stats().drawCalls, 1);
  EXPECT_EQ(renderer_->stats().instances, 100);
  EXPECT_LT(renderer_->stats().stateChanges, 10);
  // Box centres are red (lit), the gaps between them the blue background.
  const Vector3 centre = camera_->WorldToScreenPoint(Vector3(0.5f, 0.5f, 0.0f));
  const Color box = image.At(int(centre.x), kHeight - 1 - int(centre.y));
  EXPECT_GT(box.r, 0.3f);
  EXPECT_LT(box.b, 0.1f);
  const Vector3 gap = camera_->WorldToScreenPoint(Vector3(0.0f, 0.0f, 0.0f));
  EXPECT_TRUE(Near(image.At(int(gap.x), kHeight - 1 - int(gap.y)), Color(0, 0, 1, 1)));
}

TEST_F(RendererTest, APlanetIsUploadedOnceAndThenOnlyChangedTilesAreRewritten) {
  GameObject* planet = world_.CreateObject("Planet");
  planet->transform().SetLocalScale(Vector3(8.0f));
  auto* grid = planet->AddComponent<HexGrid>();
  grid->divisions = 3;
  grid->Build();
  Draw();
  EXPECT_EQ(renderer_->lastTileRewrites(), grid->TileCount());
  Draw();
  EXPECT_EQ(renderer_->lastTileRewrites(), 0);
  // The tile facing the camera turns red, and only it is rewritten.
  const int front = grid->TileAt(Vector3(0.0f, 0.0f, -4.0f));
  ASSERT_GE(front, 0);
  grid->SetTileColor(front, Color(1.0f, 0.0f, 0.0f, 1.0f));
  const Image image = Draw();
  EXPECT_EQ(renderer_->lastTileRewrites(), 1);
  const Vector3 at = camera_->WorldToScreenPoint(planet->transform().TransformPoint(grid->Centre(front)));
  const Color seen = image.At(int(at.x), kHeight - 1 - int(at.y));
  EXPECT_GT(seen.r, 0.4f);
  EXPECT_LT(seen.g, 0.1f);
  EXPECT_EQ(renderer_->stats().drawCalls, 1);
}

TEST_F(RendererTest, TheHeldJoystickShowsItsKnobAndTheStatsOverlaySwitches) {
  Input& input = world_.Add<Input>();
  world_.CreateObject("Joystick")->AddComponent<FloatingJoystick>();
  const Image plain = Draw();
  EXPECT_EQ(renderer_->stats().drawCalls, 0) << "nothing to draw but the background";

  input.InjectPointerDown(1, {80.0f, 120.0f});
  Draw();
  input.InjectPointerMove(1, {100.0f, 120.0f});
  const Image held = Draw();
  const Color knob = held.At(100, kHeight - 1 - 120);
  EXPECT_GT(knob.r, 0.6f) << "a light knob over the blue background";
  EXPECT_TRUE(Near(held.At(5, 5), plain.At(5, 5)));

  renderer_->showStats = true;
  const Image stats = Draw();
  EXPECT_FALSE(Near(stats.At(12, 14), plain.At(12, 14), 0.1f)) << "the panel in the top left corner";
  renderer_->showStats = false;
  input.InjectPointerUp(1, {100.0f, 120.0f});
  const Image released = Draw();
  EXPECT_TRUE(Near(released.At(100, kHeight - 1 - 120), plain.At(100, kHeight - 1 - 120)));
  EXPECT_TRUE(Near(released.At(12, 14), plain.At(12, 14)));
}

TEST_F(RendererTest, BothCameraKindsShowTheLitFrontOfABoxInTheMiddle) {
  GameObject* box = world_.CreateObject("Box");
  box->AddComponent<MeshRenderer>(MeshShape::Box, std::make_shared<Material>("Red", Color(1.0f, 0.0f, 0.0f, 1.0f)));
  box->transform().SetLocalScale(Vector3(2.0f));
  for (const bool orthographic : {true, false}) {
    camera_->orthographic = orthographic;
    const Image image = Draw();
    const Color centre = image.At(kWidth / 2, kHeight / 2);
    // The near face looks towards the light (lit well above the ambient 0.5); were the windings
    // wrong, culling would leave the far face, seen from inside and lit by ambient only.
    EXPECT_GT(centre.r, 0.7f) << (orthographic ? "orthographic" : "perspective");
    EXPECT_LT(centre.b, 0.05f);
    EXPECT_TRUE(Near(image.At(2, 2), Color(0, 0, 1, 1))) << "background around it";
  }
}

TEST_F(RendererTest, ObjectsKeptAcrossScenesAreDrawnToo) {
  GameObject* kept = world_.CreateObject("kept box");
  kept->AddComponent<MeshRenderer>(MeshShape::Box, std::make_shared<Material>("red", Color(1, 0, 0, 1)));
  world_.KeepAcrossScenes(kept);
  world_.KeepAcrossScenes(&camera_->gameObject());
  world_.scenes().Register("Next", [](Engine&, Scene&) {});
  world_.scenes().LoadScene("Next");
  Draw();  // the load takes effect at the end of this frame
  Draw();
  EXPECT_EQ(renderer_->stats().drawCalls, 1);
}

// Sprites that can't be seen are left out: fully transparent ones and ones wholly off the screen,
// beyond any edge. One that reaches onto the screen is drawn.
TEST_F(RendererTest, SpritesThatCannotBeSeenAreLeftOut) {
  struct Case {
    const char* what;
    Vector2 min, max;
    float alpha;
    bool drawn;
  };
  const float w = kWidth, h = kHeight;
  const Case cases[] = {
      {"inside", {20.0f, 20.0f}, {60.0f, 60.0f}, 1.0f, true},
      {"reaching in from the left", {-50.0f, 100.0f}, {10.0f, 140.0f}, 1.0f, true},
      {"transparent, over everything", {-7500.0f, -7500.0f}, {7500.0f, 7500.0f}, 0.0f, false},
      {"left of the screen", {-50.0f, 20.0f}, {-1.0f, 60.0f}, 1.0f, false},
      {"right of it", {w + 1.0f, 20.0f}, {w + 50.0f, 60.0f}, 1.0f, false},
      {"below it", {20.0f, -60.0f}, {60.0f, -1.0f}, 1.0f, false},
      {"above it", {20.0f, h + 1.0f}, {60.0f, h + 60.0f}, 1.0f, false},
  };
  renderer_->AddOverlaySource([&](Engine&, Renderer& renderer, SpriteBatch& batch) {
    for (const Case& c : cases) renderer.DrawRect(batch, c.min, c.max, Color(1.0f, 0.0f, 0.0f, c.alpha));
  });
  const Image picture = Draw();
  int drawn = 0;
  for (const Case& c : cases) drawn += c.drawn ? 1 : 0;
  EXPECT_EQ(renderer_->stats().triangles, 2 * drawn);
  EXPECT_EQ(renderer_->stats().culledQuads, static_cast<int>(std::size(cases)) - drawn);
  EXPECT_EQ(renderer_->stats().drawCalls, 1);
  EXPECT_TRUE(Near(picture.At(40, kHeight - 1 - 40), Color(1.0f, 0.0f, 0.0f, 1.0f)));
  EXPECT_TRUE(Near(picture.At(5, kHeight - 1 - 120), Color(1.0f, 0.0f, 0.0f, 1.0f)));
  EXPECT_TRUE(Near(picture.At(120, kHeight - 1 - 200), Color(0.0f, 0.0f, 1.0f, 1.0f))) << "the background, untouched";
}

// Text, icons, plain panels and discs share one texture: drawn in turn, they stay one draw call.
TEST_F(RendererTest, TextPicturesPanelsAndDiscsAreOneDrawCall) {
  renderer_->AddOverlaySource([](Engine&, Renderer& renderer, SpriteBatch& batch) {
    for (int row = 0; row < 3; ++row) {
      const float y = 40.0f + 60.0f * static_cast<float>(row);
      renderer.DrawRect(batch, {10.0f, y}, {150.0f, y + 40.0f}, Color(0.2f, 0.2f, 0.2f, 1.0f));
      renderer.DrawText(batch, "Coins <sprite index=1> 12", {16.0f, y + 12.0f}, 16.0f, Color(1.0f));
      renderer.DrawDisc(batch, {140.0f, y + 20.0f}, 8.0f, Color(1.0f, 0.8f, 0.0f, 1.0f));
    }
  });
  const Image picture = Draw();
  EXPECT_EQ(renderer_->stats().drawCalls, 1);
  EXPECT_TRUE(Near(picture.At(140, kHeight - 1 - 60), Color(1.0f, 0.8f, 0.0f, 1.0f))) << "a disc's middle";
  EXPECT_TRUE(Near(picture.At(12, kHeight - 1 - 42), Color(0.2f, 0.2f, 0.2f, 1.0f))) << "a panel's corner";
}

// Below scale 1 the world is drawn into a smaller picture stretched over the whole screen, while
// the overlay still draws at the screen's own pixels; back at 1 the frame is as before.
TEST_F(RendererTest, AWorldDrawnSmallerCoversTheScreenWhileTheOverlayKeepsItsPixels) {
  GameObject* box = world_.CreateObject("Box");
  box->AddComponent<MeshRenderer>(MeshShape::Box, std::make_shared<Material>("Red", Color(1.0f, 0.0f, 0.0f, 1.0f)));
  box->transform().SetLocalScale(Vector3(4.0f));
  renderer_->AddOverlaySource([](Engine&, Renderer& renderer, SpriteBatch& batch) {
    renderer.DrawRect(batch, {81.0f, 10.0f}, {82.0f, 30.0f}, Color(1.0f));  // one pixel wide
  });
  const Image full = Draw();
  const Color red = full.At(kWidth / 2, kHeight / 2), blue(0.0f, 0.0f, 1.0f, 1.0f);
  // Pixels of the box's outline: neither the box's colour nor the background's.
  auto blurred = [&](const Image& image) {
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) count += !Near(image.At(x, y), red, 0.1f) && !Near(image.At(x, y), blue, 0.1f);
    }
    return count;
  };
  auto onlyThatPixelIsWhite = [&](const Image& image) {
    const int y = kHeight - 1 - 20;
    return Near(image.At(81, y), Color(1.0f)) && !Near(image.At(80, y), Color(1.0f), 0.2f) &&
           !Near(image.At(82, y), Color(1.0f), 0.2f);
  };
  ASSERT_TRUE(onlyThatPixelIsWhite(full));

  renderer_->worldScale = 0.25f;
  EXPECT_EQ(renderer_->WorldSize(world_.screen()), Vector2(40.0f, 60.0f));
  const Image scaled = Draw();
  EXPECT_TRUE(Near(scaled.At(kWidth / 2, kHeight / 2), red, 0.05f));
  for (const auto& corner : {Vector2(1, 1), Vector2(kWidth - 2, 1), Vector2(1, kHeight - 2), Vector2(kWidth - 2, kHeight - 2)}) {
    EXPECT_TRUE(Near(scaled.At(static_cast<int>(corner.x), static_cast<int>(corner.y)), blue)) << "stretched to every edge";
  }
  EXPECT_GT(blurred(scaled), blurred(full) + 40) << "the box's outline drawn at a quarter of the pixels";
  EXPECT_TRUE(onlyThatPixelIsWhite(scaled)) << "the overlay at the screen's own pixels";
  EXPECT_EQ(renderer_->stats().drawCalls, 3) << "the box, the stretch, the overlay";

  renderer_->worldScale = 1.0f;
  const Image again = Draw();
  EXPECT_EQ(again.pixels, full.pixels);
}

// The user interface's look in pixels: a scroll view's content is cut off at its edges by the
// scissor (a row half out of sight draws only its inside half), and a plain panel with a corner
// radius leaves its corners to what lies below.
TEST_F(RendererTest, AScrollViewClipsItsContentAndPanelsHaveRoundCorners) {
  GameObject* root = ui::CreateUIObject(world_, "Canvas", nullptr);
  root->AddComponent<ui::Canvas>()->referenceResolution = Vector2(kWidth, kHeight);  // a pixel a unit
  const auto element = [&](const char* name, GameObject* parent, const Vector2& centre, const Vector2& size,
                           const Color& color) {
    GameObject* object = ui::CreateUIObject(world_, name, parent);
    auto* rect = object->GetComponent<ui::RectTransform>();
    rect->anchorMin = rect->anchorMax = Vector2(0.0f);
    rect->anchoredPosition = centre;
    rect->SetSize(size);
    auto* image = object->AddComponent<ui::Image>();
    image->color = color;
    return image;
  };
  const Color red(1.0f, 0.0f, 0.0f, 1.0f), white(1.0f), blue(0.0f, 0.0f, 1.0f, 1.0f);
  // A view 100 high over y 120..220; its content a red block reaching far past it on every side.
  ui::Image* view = element("View", root, {80.0f, 170.0f}, {100.0f, 100.0f}, Color(1.0f, 1.0f, 1.0f, 0.0f));
  view->gameObject().AddComponent<ui::ScrollView>();
  element("Row", &view->gameObject(), {50.0f, 50.0f}, {300.0f, 300.0f}, red)->raycastTarget = false;
  // A white panel over x 20..140, y 20..100 with corners of 30 pixels.
  element("Panel", root, {80.0f, 60.0f}, {120.0f, 80.0f}, white)->cornerRadius = 30.0f;
  const Image picture = Draw();
  const auto at = [&](int x, int y) { return picture.At(x, kHeight - 1 - y); };
  EXPECT_TRUE(Near(at(80, 170), red)) << "inside the view";
  EXPECT_TRUE(Near(at(10, 170), blue)) << "left of the view";
  EXPECT_TRUE(Near(at(80, 230), blue)) << "above the view";
  EXPECT_TRUE(Near(at(80, 110), blue)) << "below the view";
  EXPECT_TRUE(Near(at(80, 60), white)) << "the panel's middle";
  EXPECT_TRUE(Near(at(80, 22), white)) << "the middle of its bottom edge";
  EXPECT_TRUE(Near(at(22, 22), blue)) << "its bottom left corner, rounded off";
  EXPECT_TRUE(Near(at(137, 97), blue)) << "its top right corner, rounded off";
}
