// The scroll view through the real input path: pointers injected into Input, frames stepped with a
// fixed frame time.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/UISystem.hpp"
#include "engine/ui/VerticalList.hpp"
#include "tests/support/TestSupport.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kDt = testing_support::kFrame;

// A 600-unit-high view at the screen's centre over twenty 100-unit rows, each a button (one pixel
// per canvas unit on the reference screen).
class ScrollViewTest : public ::testing::Test {
 protected:
  ScrollViewTest() : input(engine.Add<Input>()) {
    GameObject* canvas = CreateUIObject(engine, "Canvas", nullptr);
    canvas->AddComponent<Canvas>();
    GameObject* viewObject = CreateUIObject(engine, "View", canvas);
    viewObject->GetComponent<RectTransform>()->SetSize(400, 600);
    viewObject->AddComponent<Image>()->color = Color(1.0f, 1.0f, 1.0f, 0.0f);
    view = viewObject->AddComponent<ScrollView>();
    GameObject* content = CreateUIObject(engine, "Content", viewObject);
    auto* contentRect = content->GetComponent<RectTransform>();
    contentRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect->pivot = {0.5f, 1.0f};
    contentRect->sizeDelta = {0.0f, 0.0f};
    auto* list = content->AddComponent<VerticalList>();
    list->spacing = 0.0f;
    view->content = contentRect;
    clicks.assign(kRows, 0);
    for (int i = 0; i < kRows; ++i) {
      GameObject* row = CreateUIObject(engine, "Row", content);
      row->GetComponent<RectTransform>()->SetSize(400, 100);
      row->AddComponent<Image>();
      rows.push_back(row->AddComponent<Button>());
      rows.back()->AddListener([this, i] { ++clicks[static_cast<size_t>(i)]; });
    }
    engine.Frame(kDt);  // the list arranges its rows
  }

  // Screen point of a row's centre as it stands now.
  Vector2 RowCentre(int i) const { return rows[static_cast<size_t>(i)]->GetComponent<RectTransform>()->rect().center(); }
  // A finger from one point to another over some frames, lifted at the end (or not).
  void Stroke(Vector2 from, Vector2 to, int moves, bool lift = true) {
    input.InjectPointerDown(1, from);
    engine.Frame(kDt);
    for (int m = 1; m <= moves; ++m) {
      input.InjectPointerMove(1, from + (to - from) * (static_cast<float>(m) / static_cast<float>(moves)));
      engine.Frame(kDt);
    }
    if (lift) {
      input.InjectPointerUp(1, to);
      engine.Frame(kDt);
    }
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(kDt);
  }
  int TotalClicks() const {
    int total = 0;
    for (int c : clicks) total += c;
    return total;
  }

  static constexpr int kRows = 20;
  static constexpr Vector2 kCentre{540.0f, 960.0f};
  Engine engine;
  Input& input;
  ScrollView* view = nullptr;
  std::vector<Button*> rows;
  std::vector<int> clicks;
};

TEST_F(ScrollViewTest, APressThatBarelyMovesClicksTheRowAndADragNeverDoes) {
  const struct {
    const char* what;
    float move;  // pixels up while the finger is down
    bool clicks;
  } cases[] = {{"still", 0.0f, true}, {"a wobble", 6.0f, true}, {"a drag", 60.0f, false}, {"a long drag", 300.0f, false}};
  for (const auto& c : cases) {
    view->offset = 0.0f;
    view->velocity = 0.0f;
    Step(2);
    clicks.assign(kRows, 0);
    const Vector2 at = RowCentre(1);
    Stroke(at, at + Vector2(0.0f, c.move), 4);
    EXPECT_EQ(clicks[1], c.clicks ? 1 : 0) << c.what;
    EXPECT_EQ(TotalClicks(), c.clicks ? 1 : 0) << c.what;
    if (!c.clicks) {
      EXPECT_GT(view->offset, 0.0f) << c.what;
    }
  }
}

TEST_F(ScrollViewTest, TheContentFollowsTheFingerThenGlidesSlowerAndStops) {
  // A slow drag: the content moves as far as the finger, and a finger held still leaves no glide.
  const Vector2 at = RowCentre(2);
  Stroke(at, at + Vector2(0.0f, 200.0f), 20, false);
  EXPECT_NEAR(view->offset, 200.0f, 1.0f);
  Step(30);  // held still
  input.InjectPointerUp(1, at + Vector2(0.0f, 200.0f));
  Step(30);
  EXPECT_NEAR(view->offset, 200.0f, 1.0f);

  // A flick: the content keeps going after the finger lifts, ever slower, and comes to rest.
  Stroke(at, at + Vector2(0.0f, 150.0f), 3);
  const float released = view->offset;
  std::vector<float> steps;
  float last = released;
  for (int i = 0; i < 20; ++i) {
    Step(1);
    steps.push_back(view->offset - last);
    last = view->offset;
  }
  EXPECT_GT(steps.front(), 0.0f);
  EXPECT_LT(steps.back(), steps.front());
  Step(600);
  EXPECT_EQ(view->velocity, 0.0f);
  EXPECT_GT(view->offset, released + 50.0f);
  EXPECT_LE(view->offset, view->maxOffset());
}

TEST_F(ScrollViewTest, PulledPastAnEndItGivesHalfAndSpringsBack) {
  ASSERT_NEAR(view->maxOffset(), 20 * 100.0f - 600.0f, 0.5f);
  struct Case {
    const char* what;
    float startOffset;
    float pull;  // pixels the finger moves (up scrolls towards the bottom)
    float rest;  // where the content comes to rest
  };
  const Case cases[] = {{"past the top", 0.0f, -200.0f, 0.0f}, {"past the bottom", 1400.0f, 200.0f, 1400.0f}};
  for (const Case& c : cases) {
    view->offset = c.startOffset;
    view->velocity = 0.0f;
    Step(2);
    const Vector2 at = kCentre;
    Stroke(at, at + Vector2(0.0f, c.pull), 20, false);
    EXPECT_NEAR(view->offset - c.rest, c.pull * 0.5f, 8.0f) << c.what;
    input.InjectPointerUp(1, at + Vector2(0.0f, c.pull));
    Step(240);
    EXPECT_EQ(view->offset, c.rest) << c.what;
    EXPECT_EQ(view->velocity, 0.0f) << c.what;
  }
  // A hard flick towards the bottom ends at the bottom, not past it.
  view->offset = 1000.0f;
  Step(2);
  Stroke(kCentre, kCentre + Vector2(0.0f, 400.0f), 2);
  Step(600);
  EXPECT_EQ(view->offset, view->maxOffset());
}

TEST_F(ScrollViewTest, RowsOutsideTheViewAreNeitherDrawnNorTappedAndThoseAtItsEdgeAreClipped) {
  // Row 8 lies below the view at the start: a tap where it is hits nothing, it draws nothing.
  const Vector2 below = RowCentre(8);
  ASSERT_LT(below.y, 960.0f - 300.0f);
  UISystem& system = UISystem::For(engine);
  EXPECT_EQ(system.ButtonAt(below), nullptr);
  const auto items = system.BuildDrawList();
  size_t quads = 0;
  for (const UIDrawItem& item : items) {
    if (item.kind != UIDrawItem::Kind::Quad || item.color.a == 0.0f) continue;
    ++quads;
    EXPECT_TRUE(item.clipped);
    EXPECT_FLOAT_EQ(item.clip.y, 960.0f - 300.0f);
    EXPECT_FLOAT_EQ(item.clip.height, 600.0f);
  }
  EXPECT_EQ(quads, 6u);  // rows 0 to 5 fill the view exactly

  // Dragged slowly into the view and let go, it is tapped where it now stands.
  Stroke(kCentre, kCentre + Vector2(0.0f, 300.0f), 60, false);
  Step(10);
  input.InjectPointerUp(1, kCentre + Vector2(0.0f, 300.0f));
  Step(60);
  const Vector2 shown = RowCentre(8);
  ASSERT_GT(shown.y, 960.0f - 300.0f);
  ASSERT_LT(shown.y, 960.0f + 300.0f);
  EXPECT_EQ(TotalClicks(), 0);
  Stroke(shown, shown, 0);
  EXPECT_EQ(clicks[8], 1);
  EXPECT_EQ(TotalClicks(), 1);
}

TEST_F(ScrollViewTest, APressedRowDrawsSmallerAndDarkerUntilItIsLetGo) {
  const Vector2 at = RowCentre(0);
  const auto rowQuad = [&] {
    for (const UIDrawItem& item : UISystem::For(engine).BuildDrawList()) {
      if (item.kind == UIDrawItem::Kind::Quad && item.color.a > 0.0f) return item;  // row 0 is drawn first
    }
    return UIDrawItem{};
  };
  const UIDrawItem rest = rowQuad();
  input.InjectPointerDown(1, at);
  Step(10);
  const UIDrawItem pressed = rowQuad();
  EXPECT_LT(pressed.rect.width, rest.rect.width * 0.97f);
  EXPECT_NEAR(pressed.rect.center().x, rest.rect.center().x, 0.01f);
  EXPECT_LT(pressed.color.r, rest.color.r * 0.9f);
  input.InjectPointerUp(1, at);
  Step(30);
  const UIDrawItem after = rowQuad();
  EXPECT_FLOAT_EQ(after.rect.width, rest.rect.width);
  EXPECT_FLOAT_EQ(after.color.r, rest.color.r);
  EXPECT_EQ(clicks[0], 1);
}

}  // namespace
