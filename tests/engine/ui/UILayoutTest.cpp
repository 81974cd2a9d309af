/*
 * Pins down where UI elements land, comparing computed rectangles, text layouts and draw items
 * with numbers worked out by hand. The fixture puts one canvas into a fresh engine; a test then
 * hangs elements under it, or builds a world canvas of its own, changes a size, an anchor, the
 * screen or the camera, and reads the result back. Most reads need no frame in between, because
 * rectangles and label layouts are expected to answer for the state at the moment of the call.
 * Tweens are the exception: they advance with stepped frames.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UISystem.hpp"
#include "engine/ui/UITweens.hpp"
#include "engine/ui/VerticalList.hpp"
#include "tests/support/TestSupport.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

// The tests count on the screen starting at 1080 by 1920, where the canvas centre is (540, 960)
// and one canvas unit is one pixel. A test that needs another shape sets the screen's width and
// height itself, and the canvas follows without being rebuilt.
class UILayout : public ::testing::Test {
 protected:
  UILayout() {
    engine.Add<Input>();
    canvasObject = CreateUIObject(engine, "Canvas", nullptr);
    canvas = canvasObject->AddComponent<Canvas>();
  }
  RectTransform* Element(const char* name, GameObject* parent) {
    return CreateUIObject(engine, name, parent)->GetComponent<RectTransform>();
  }
  Engine engine;
  GameObject* canvasObject;
  Canvas* canvas;
};

TEST_F(UILayout, ScreenCanvasKeepsTheReferenceHeightAndWidensInLandscape) {
  struct Case {
    int width, height;
    float scale, canvasWidth, canvasHeight;
  };
  // The expected scale is the smaller of width / 1080 and height / 1920, and the canvas is the
  // screen divided by it. For 1920x1080 that is min(1.778, 0.5625) = 0.5625, so 1920 / 0.5625 =
  // 3413.333 units wide. For 720x1920 it is min(0.6667, 1) = 0.6667, so 1920 / 0.6667 = 2880 units
  // high. Neither side ever drops below its reference length.
  const Case cases[] = {
      {1080, 1920, 1.0f, 1080.0f, 1920.0f},
      {540, 960, 0.5f, 1080.0f, 1920.0f},
      {1920, 1080, 0.5625f, 3413.333f, 1920.0f},  // landscape: same height, wider canvas
      {720, 1920, 0.6667f, 1080.0f, 2880.0f},     // narrower than the reference: the width fits
  };
  for (const Case& c : cases) {
    engine.screen().width = c.width;
    engine.screen().height = c.height;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-3) << c.width << "x" << c.height;
    EXPECT_NEAR(canvas->rect().width, c.canvasWidth, 0.01f);
    EXPECT_NEAR(canvas->rect().height, c.canvasHeight, 0.01f);
  }
}

TEST_F(UILayout, AnchorsPivotAndOffsetsPlaceTheRectangle) {
  RectTransform* panel = Element("Panel", canvasObject);
  panel->SetSize(400, 200);
  panel->anchoredPosition = {10, -20};
  // A rectangle's x and y are its lower left corner, with y growing upwards. The panel's centre is
  // at (550, 940), so its corner is at (350, 840).
  const Rect centred = panel->rect();
  EXPECT_FLOAT_EQ(centred.x, 540 - 200 + 10);
  EXPECT_FLOAT_EQ(centred.y, 960 - 100 - 20);

  // Top-right corner, pivot at the corner.
  RectTransform* corner = Element("Corner", &panel->gameObject());
  // With anchor and pivot both at (1, 1) and no offset, the element's top right corner coincides
  // with the panel's, here at (750, 1040), whatever the element's own size is.
  corner->SetAnchors({1, 1}, {1, 1});
  corner->pivot = {1, 1};
  corner->SetSize(50, 30);
  const Rect c = corner->rect();
  EXPECT_FLOAT_EQ(c.x + c.width, centred.x + centred.width);
  EXPECT_FLOAT_EQ(c.y + c.height, centred.y + centred.height);

  // Stretched with an inset follows the parent's size.
  RectTransform* fill = Element("Fill", &panel->gameObject());
  // The inset comes off both sides: 400 - 2 * 5 = 390 and 200 - 2 * 5 = 190. When the panel grows
  // to 600 the width becomes 590 without a second call to Stretch.
  fill->Stretch(5);
  EXPECT_FLOAT_EQ(fill->rect().width, 390);
  EXPECT_FLOAT_EQ(fill->rect().height, 190);
  panel->SetSize(600, 200);
  EXPECT_FLOAT_EQ(fill->rect().width, 590);

  // The point is given in canvas coordinates, not relative to the panel. The centre lands on it
  // because the pivot lies in the element's middle.
  fill->SetPivotPosition({100, 100});
  EXPECT_FLOAT_EQ(fill->rect().center().x, 100);
  EXPECT_FLOAT_EQ(fill->rect().center().y, 100);
}

TEST_F(UILayout, ElementsAnchoredToASideFollowItInLandscape) {
  RectTransform* right = Element("Right", canvasObject);
  right->SetAnchors({1, 0.5f}, {1, 0.5f});
  right->pivot = {1, 0.5f};
  right->SetSize(100, 100);
  engine.screen().width = 1920;
  engine.screen().height = 1080;
  // The landscape canvas is 3413.333 units wide at scale 0.5625, so an element held to its right
  // side must end at pixel 1920. Anchored to the centre instead, it would stay the same distance
  // from the middle and leave the edge.
  EXPECT_NEAR(canvas->CanvasToScreen(right->rect()).x + canvas->CanvasToScreen(right->rect()).width, 1920.0f, 0.01f);
}

TEST_F(UILayout, WorldCanvasFollowsItsPointOnScreen) {
  GameObject* cameraObject = engine.CreateObject("Camera");
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->MakeMain();
  cameraObject->transform().SetPosition({0, 0, -10});

  GameObject* city = engine.CreateObject("City");
  GameObject* bubble = CreateUIObject(engine, "Bubble", city);
  Canvas* world = bubble->AddComponent<Canvas>();
  world->mode = CanvasMode::World;
  bubble->GetComponent<RectTransform>()->SetSize(200, 100);

  // City and bubble are still at the origin, straight ahead of the camera at z = -10, so the
  // canvas is centred on the screen.
  EXPECT_NEAR(world->rect().center().x, 540, 0.01f);
  EXPECT_NEAR(world->rect().center().y, 960, 0.01f);
  // In this mode the size is in canvas units and the distance to the camera doesn't change it; the
  // WorldSized test below covers the other mode.
  EXPECT_FLOAT_EQ(world->rect().width, 200);

  city->transform().SetPosition({2, 1, 0});
  const Vector3 expected = camera->WorldToScreenPoint({2, 1, 0});
  EXPECT_NEAR(world->rect().center().x, expected.x, 0.01f);
  EXPECT_NEAR(world->rect().center().y, expected.y, 0.01f);
  EXPECT_GT(world->rect().center().x, 540);
  EXPECT_TRUE(world->IsOnScreen());

  // The camera at z = -10 looks towards growing z, so z = -20 is ten units behind it. A point
  // there could still be projected to screen coordinates, which is why IsOnScreen has to rule it
  // out.
  city->transform().SetPosition({0, 0, -20});  // behind the camera
  EXPECT_FALSE(world->IsOnScreen());
}

TEST_F(UILayout, WorldSizedCanvasGrowsWithItsScaleAndTheZoom) {
  GameObject* cameraObject = engine.CreateObject("Camera");
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 10.0f;  // 1920 pixels for 20 units: 96 per unit
  camera->MakeMain();
  cameraObject->transform().SetPosition({0, 0, -10});

  GameObject* bubble = CreateUIObject(engine, "Bubble", nullptr);
  Canvas* sign = bubble->AddComponent<Canvas>();
  sign->mode = CanvasMode::World;
  sign->sizeInWorld = true;
  bubble->GetComponent<RectTransform>()->SetSize(500, 250);
  bubble->transform().SetPosition({1, 2, 0});
  bubble->transform().SetLocalScale(Vector3(0.004f));  // 500 units are two world units
  // The scale is pixels per world unit times the object's own scale: 96 * 0.004 = 0.384 pixels per
  // canvas unit. The 500 units then cover 500 * 0.384 = 192 pixels, the same as two world units at
  // 96 each.
  EXPECT_NEAR(sign->scaleFactor(), 96.0f * 0.004f, 1e-3f);
  const Rect onScreen = sign->CanvasToScreen(sign->rect());
  EXPECT_NEAR(onScreen.width, 192.0f, 0.1f);
  const Vector3 point = camera->WorldToScreenPoint({1, 2, 0});
  EXPECT_NEAR(onScreen.center().x, point.x, 0.01f);
  EXPECT_NEAR(onScreen.center().y, point.y, 0.01f);

  camera->orthographicSize = 5.0f;  // zoomed in: twice as large
  // Half the orthographic size shows 10 units on 1920 pixels, 192 per unit, so the two-unit sign
  // is 384 pixels wide.
  EXPECT_NEAR(sign->CanvasToScreen(sign->rect()).width, 384.0f, 0.2f);

  bubble->transform().SetLocalScale(Vector3(0.0f));  // closed
  EXPECT_FALSE(sign->IsOnScreen());
}

TEST_F(UILayout, LabelAlignsItsLinesInTheRectangle) {
  RectTransform* box = Element("Box", canvasObject);
  box->SetSize(1000, 400);
  Label* label = box->gameObject().AddComponent<Label>();
  FixedFontMetrics font(0.5f, 0.8f, -0.2f, 0.0f);
  label->font = &font;
  label->fontSize = 100;
  label->SetText("ab<br>abcd");
  const Rect r = box->rect();

  struct Case {
    HorizontalAlign h;
    VerticalAlign v;
    float firstLineX, firstBaseline;
  };
  // Vertical alignment moves the 200-high block as a whole inside the 400-high box. Middle puts
  // its top 300 above the box's lower edge, so the first baseline is at 300 - 80 = 220; Bottom
  // puts it at 200 - 80 = 120.
  const Case cases[] = {
      {HorizontalAlign::Left, VerticalAlign::Top, r.x, r.y + r.height - 80},
      {HorizontalAlign::Center, VerticalAlign::Middle, r.x + (1000 - 100) / 2.0f, r.y + 200 + 100 - 80},
      {HorizontalAlign::Right, VerticalAlign::Bottom, r.x + 1000 - 100, r.y + 200 - 80},
  };
  for (const Case& c : cases) {
    label->horizontalAlign = c.h;
    label->verticalAlign = c.v;
    const TextLayout layout = label->Layout();
    // Two glyphs and four: the line break yields none, so index 2 is the first glyph of the second
    // line.
    ASSERT_EQ(layout.glyphs.size(), 6u);
    EXPECT_FLOAT_EQ(layout.glyphs[0].pen.x, c.firstLineX);
    EXPECT_FLOAT_EQ(layout.glyphs[0].pen.y, c.firstBaseline);
    // The second line is aligned on its own width.
    const float secondWidth = 200;
    const float expectedSecond = c.h == HorizontalAlign::Left     ? r.x
                                 : c.h == HorizontalAlign::Center ? r.x + (1000 - secondWidth) / 2
                                                                  : r.x + 1000 - secondWidth;
    EXPECT_FLOAT_EQ(layout.glyphs[2].pen.x, expectedSecond);
  }
}

TEST_F(UILayout, LabelLaysOutAgainWhenWhatItShowsChangesAndOnlyThen) {
  RectTransform* panel = Element("Panel", canvasObject);
  panel->SetSize(1000, 400);
  RectTransform* box = Element("Box", &panel->gameObject());
  box->SetSize(1000, 400);
  Label* label = box->gameObject().AddComponent<Label>();
  FixedFontMetrics font(0.5f, 0.8f, -0.2f, 0.0f);
  label->font = &font;
  label->fontSize = 100;
  label->horizontalAlign = HorizontalAlign::Left;  // so that a change of size moves the text
  label->verticalAlign = VerticalAlign::Top;
  label->SetText("ab");
  // AlignedLayout hands out a reference to the layout the label keeps. Getting the same address
  // twice shows that the second call returned that object and not a new one.
  const TextLayout& kept = label->AlignedLayout();
  EXPECT_EQ(&label->AlignedLayout(), &kept) << "the label keeps its layout";

  // Each change, and what the kept layout must show after it (the same as a fresh layout).
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The changes add up, since nothing is undone between cases: the size case lays out "abc", and
  // the font case does so at size 60. Left and top alignment hold until the last case, so
  // shrinking the box from 1000 to 600 around its centre shifts the text 200 to the right.
  const Case cases[] = {
      {"text", [&] { label->SetText("abc"); }},
      {"size", [&] { label->fontSize = 60; }},
      {"colour", [&] { label->color = Color(1, 0, 0, 1); }},
      {"font", [&] { label->font = nullptr; }},
      {"own rectangle", [&] { box->SetSize(600, 300); }},
      {"a parent moved",
       [&] {
         panel->anchoredPosition = {120, -40};
       }},
      {"alignment", [&] { label->horizontalAlign = HorizontalAlign::Right; }},
  };
  for (const Case& c : cases) {
    // This has to be a copy. A reference would point at the kept layout itself, which the change
    // rewrites, and the comparison below would then set it against itself.
    const TextLayout before = label->AlignedLayout();
    c.change();
    const TextLayout& after = label->AlignedLayout();
    // What laying the same text out from scratch gives.
    const TextLayout expected = LayoutRichText(label->text(), label->fontSize, label->color,
                                               label->font ? *label->font : UISystem::For(engine).font());
    ASSERT_EQ(after.glyphs.size(), expected.glyphs.size()) << c.what;
    bool moved = after.glyphs.size() != before.glyphs.size();
    for (size_t g = 0; g < after.glyphs.size() && g < before.glyphs.size(); ++g) {
      // A new colour leaves every pen where it was, and a new alignment leaves sizes and colours
      // alone, so all four properties are compared and one difference is enough.
      moved = moved || after.glyphs[g].pen != before.glyphs[g].pen || after.glyphs[g].size != before.glyphs[g].size ||
              after.glyphs[g].color != before.glyphs[g].color ||
              after.glyphs[g].codepoint != before.glyphs[g].codepoint;
    }
    EXPECT_TRUE(moved) << c.what << " did not reach the layout";
    for (size_t g = 0; g < after.glyphs.size(); ++g) {
      // Pens are left out here: LayoutRichText is given no rectangle, so its pens lack the
      // alignment that the label's have.
      EXPECT_EQ(after.glyphs[g].size, expected.glyphs[g].size) << c.what;
      EXPECT_EQ(after.glyphs[g].color, expected.glyphs[g].color) << c.what;
    }
  }
  // The aligned copy is the one Layout() gives.
  const TextLayout copy = label->Layout();
  ASSERT_EQ(copy.glyphs.size(), label->AlignedLayout().glyphs.size());
  EXPECT_EQ(copy.glyphs[0].pen, label->AlignedLayout().glyphs[0].pen);
}

TEST_F(UILayout, SliderFillsItsShareAndTweensLikeAnyValue) {
  RectTransform* bar = Element("Bar", canvasObject);
  bar->SetSize(500, 20);
  RectTransform* fill = Element("Fill", &bar->gameObject());
  Slider* slider = bar->gameObject().AddComponent<Slider>();
  slider->fillRect = fill;

  slider->SetValue(0.4f);
  EXPECT_FLOAT_EQ(fill->rect().width, 200);
  slider->SetValue(3.0f);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);

  // Back to zero, so that the tween runs the full way from 0 to 1 and its halfway value is 0.5.
  slider->SetValue(0.0f);
  TweenManager& tweens = TweenManager::Of(engine);
  ValueTo(tweens, *slider, 1.0f, 0.5f).SetEase(Ease::Linear);
  SizeTo(tweens, *bar, {1000, 40}, 0.5f).SetEase(Ease::Linear);
  // Fifteen frames of 1/60 s make 0.25 s, half of both tweens. The bar is then 500 + 250 = 750
  // wide, and the fill takes half of that current width, 375, not half of the original 500.
  testing_support::Step(engine, 15, 1.0f / 60.0f);  // halfway
  EXPECT_NEAR(slider->value(), 0.5f, 1e-4);
  EXPECT_NEAR(bar->rect().width, 750, 0.01f);
  EXPECT_NEAR(fill->rect().width, 375, 0.1f);
  engine.Destroy(&bar->gameObject());  // the tweens end with their element
  testing_support::Step(engine, 30, 1.0f / 60.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(UILayout, VerticalListStacksActiveRowsAndFitsItsHeight) {
  RectTransform* list = Element("List", canvasObject);
  list->SetSize(600, 0);
  list->anchorMin = list->anchorMax = {0.5f, 1.0f};
  // With the pivot on the top edge, the height that Arrange sets extends the list downwards and
  // its top stays put.
  list->pivot = {0.5f, 1.0f};
  VerticalList* vertical = list->gameObject().AddComponent<VerticalList>();
  vertical->spacing = 10;
  vertical->paddingTop = 5;
  RectTransform* a = Element("A", &list->gameObject());
  RectTransform* hidden = Element("Hidden", &list->gameObject());
  RectTransform* b = Element("B", &list->gameObject());
  a->SetSize(0, 100);
  hidden->SetSize(0, 1000);
  b->SetSize(0, 50);
  hidden->gameObject().SetActive(false);
  vertical->Arrange();

  // The inactive row adds neither its 1000 units nor a gap, which leaves padding 5, row 100, one
  // gap of 10 and row 50: 165 in all.
  EXPECT_FLOAT_EQ(list->sizeDelta.y, 5 + 100 + 10 + 50);
  const float top = list->rect().y + list->rect().height;
  EXPECT_FLOAT_EQ(a->rect().y + a->rect().height, top - 5);
  EXPECT_FLOAT_EQ(b->rect().y + b->rect().height, top - 5 - 100 - 10);
  // The rows were given width 0, so the 600 comes from the list, which stretches them to its own
  // width.
  EXPECT_FLOAT_EQ(b->rect().width, 600);
}

TEST_F(UILayout, DrawListIsBackToFrontInPixels) {
  engine.screen().width = 540;
  engine.screen().height = 960;
  RectTransform* back = Element("Back", canvasObject);
  back->SetSize(200, 200);
  back->gameObject().AddComponent<Image>()->color = Color(1, 0, 0, 1);
  RectTransform* text = Element("Text", &back->gameObject());
  Label* label = text->gameObject().AddComponent<Label>();
  label->SetText("<sprite index=2>1");
  RectTransform* off = Element("Off", canvasObject);
  off->gameObject().AddComponent<Image>();
  off->gameObject().SetActive(false);

  const std::vector<UIDrawItem> items = UISystem::For(engine).BuildDrawList();
  // A parent comes before its children, so the red quad precedes the label's sprite and its digit.
  // The inactive image contributes no item; were it drawn, there would be four.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].kind, UIDrawItem::Kind::Quad);
  EXPECT_EQ(items[0].sprite, -1);
  EXPECT_FLOAT_EQ(items[0].rect.width, 100);  // half-size screen
  EXPECT_EQ(items[1].sprite, 2);
  EXPECT_EQ(items[2].kind, UIDrawItem::Kind::Glyph);
  EXPECT_EQ(items[2].codepoint, U'1');
  EXPECT_FLOAT_EQ(items[2].size, label->fontSize * 0.5f);
}

}  // namespace
