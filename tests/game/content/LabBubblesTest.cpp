// The bubbles over a fully built lab (the IN / OUT signs over the stations and any other), seen by
// the lab's own camera at phone size from every part of the yard: each bubble's text stays on its
// bubble, and no bubble covers another.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/IconSheet.hpp"
#include "engine/ui/UIReport.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/content/DesignerData.hpp"
#include "game/lab/FollowCamera.hpp"
#include "tests/game/content/BuiltLabSave.hpp"
#include "tests/game/content/ScreenRects.hpp"

namespace {

using engine::ui::Rect;
using engine::ui::UIElementInfo;

using testing_support::Inside;
using testing_support::Overlap;

// For each shipped layout the test opens the built lab, moves the camera over a grid of the yard
// and measures the bubbles' screen rectangles at every stop. The UI report is a flat list of
// elements, which is grouped into one Bubble per canvas; each Bubble is then checked against its
// own picture and against the others. Problems are gathered as text and asserted once per layout,
// so a single run shows many of them.
struct Bubble {
  Rect back;  // the bubble's own picture
  Rect text;  // its text's glyphs and pictures
  std::string words;
  // Text that sticks out of its picture still counts when looking for an overlap with a neighbour.
  Rect Seen() const { return engine::ui::Union(back, text); }
};

// The lab's world bubbles on the screen, by canvas.
std::map<int, Bubble> BubblesOnScreen(engine::Engine& world) {
  std::map<int, Bubble> bubbles;
  for (const UIElementInfo& e : engine::ui::CollectUIElements(world)) {
    if (e.canvas != "Bubble") continue;
    // The canvases share one name, so the index tells them apart. The first element of a canvas
    // creates its entry and later ones fill it in, in whatever order they come.
    Bubble& bubble = bubbles[e.canvasIndex];
    if (e.name == "Back") bubble.back = e.rect;
    if (e.hasText && !e.glyphBoxes.empty()) {
      bubble.text = e.textRect;
      bubble.words = e.text;
    }
  }
  return bubbles;
}

std::string Describe(const Rect& r) {
  std::ostringstream out;
  out << "[" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "]";
  return out.str();
}

TEST(LabBubbles, FromEveryPartOfTheYardNoBubbleCoversAnotherAndTextStaysOnItsBubble) {
  game::content::DesignerData shipped;
  std::string loadError;
  ASSERT_TRUE(game::content::LoadDesignerData(MB_ASSETS_DIR, shipped, loadError)) << loadError;
  for (const auto& layout : shipped.layouts) {
    engine::Engine world;
    engine::LogCapture quiet;
    // Screen size and sprite metrics are set before the lab opens, so no frame is laid out with
    // other values.
    world.screen().width = 390;
    world.screen().height = 844;
    engine::ui::UISystem::For(world).SetSpriteMetrics(engine::render::IconSheet::MeasureShapes());
    std::string error;
    ASSERT_TRUE(testing_support::OpenBuiltLab(world, MB_ASSETS_DIR, layout, error)) << error;
    for (int i = 0; i < 120; ++i) world.Frame(1.0f / 60.0f);  // the wipe is over, the bubbles are open

    auto* follow = engine::Camera::Main(world)->GetComponent<game::FollowCamera>();
    ASSERT_NE(follow, nullptr) << layout.sceneName;
    engine::GameObject* lookAt = world.CreateObject("Looked at");
    // The camera follows an object of the test's own, so the worker no longer decides where it
    // looks.
    follow->target = &lookAt->transform();
    std::vector<std::string> problems;
    size_t mostSeen = 0;
    constexpr float kStep = 2.0f;  // metres between the camera's stops
    // A yard 20 wide gives stops at -10, -8 and so on up to 10, eleven in all. The y of yardSize
    // is the depth along z.
    for (float x = -0.5f * layout.yardSize.x; x <= 0.5f * layout.yardSize.x; x += kStep) {
      for (float z = -0.5f * layout.yardSize.y; z <= 0.5f * layout.yardSize.y; z += kStep) {
        lookAt->transform().SetPosition(layout.yardCentre + engine::Vector3(x, 0.0f, z));
        // The camera is put straight at its offset from the target, so the one frame below is
        // enough to measure from the new stop.
        follow->transform().SetPosition(lookAt->transform().position() + follow->offset);
        world.Frame(1.0f / 60.0f);
        const std::map<int, Bubble> bubbles = BubblesOnScreen(world);
        mostSeen = std::max(mostSeen, bubbles.size());
        std::ostringstream where;
        where << " (the camera over " << x << ", " << z << ")";
        for (auto a = bubbles.begin(); a != bubbles.end(); ++a) {
          // A bubble without text keeps a width of zero and is skipped here, but still takes part
          // in the overlap check.
          if (a->second.text.width > 0.0f && !Inside(a->second.back, a->second.text)) {
            problems.push_back("'" + a->second.words + "' " + Describe(a->second.text) + " runs off its bubble " +
                               Describe(a->second.back) + where.str());
          }
          // Starting after a compares each pair once: three bubbles give three comparisons.
          for (auto b = std::next(a); b != bubbles.end(); ++b) {
            if (!Overlap(a->second.Seen(), b->second.Seen())) continue;
            problems.push_back("'" + a->second.words + "' " + Describe(a->second.Seen()) + " covers '" +
                               b->second.words + "' " + Describe(b->second.Seen()) + where.str());
          }
        }
      }
    }
    // With no bubbles on screen there would be no problems either, and the test would pass for
    // nothing. At least three must be seen together from some stop.
    EXPECT_GT(mostSeen, 2u) << layout.sceneName << ": hardly a bubble seen from anywhere";
    std::string all;
    // Neighbouring stops tend to repeat a problem, so only ten are printed: 23 problems give ten
    // lines and "... 23 in all".
    for (size_t i = 0; i < std::min<size_t>(problems.size(), 10); ++i) all += "\n  " + problems[i];
    if (problems.size() > 10) all += "\n  ... " + std::to_string(problems.size()) + " in all";
    EXPECT_TRUE(problems.empty()) << layout.sceneName << ":" << all;
  }
}

}  // namespace
