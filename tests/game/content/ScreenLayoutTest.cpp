// The screens' layout rules at the key moments, at three phone sizes, read from the UI report:
// everything inside the screen, no two texts, icons or buttons overlapping unless one holds the
// other, text at least 12 pixels per em and buttons at least 44 pixels on a 360 x 640 screen
// (scaled with the screen: the canvas keeps its reference layout).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/IconSheet.hpp"
#include "engine/ui/UIReport.hpp"
#include "engine/ui/Style.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/content/ScreenMoments.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/Launcher.hpp"
#include "tests/game/content/ScreenRects.hpp"

namespace {

using engine::ui::Rect;
using engine::ui::UIElementInfo;
using game::content::ScreenMoment;

using testing_support::Inside;
using testing_support::Overlap;

// What a player sees of an element: the glyphs of a text, the rectangle of an icon or a button.
struct Seen {
  // Borrowed from the vector given to LayoutProblems, which must outlive the entry. It also serves
  // as the element's identity when pairs are compared.
  const UIElementInfo* element;
  Rect box;
  const char* kind;
};

std::string Describe(const Seen& s) {
  std::ostringstream out;
  out << s.kind << " " << s.element->path << " [" << s.box.x << ", " << s.box.y << ", " << s.box.width << " x "
      << s.box.height << "]";
  if (s.element->hasText) out << " '" << s.element->text << "'";
  return out.str();
}

// Returns one message per broken rule, so an empty result is a pass. An element gives up to three
// entries in seen (text, icon, button); the size floors are checked on the way, then each entry is
// held against the screen and against the entries after it.
std::vector<std::string> LayoutProblems(const std::vector<UIElementInfo>& elements, int width, int height) {
  std::vector<std::string> problems;
  // The tighter of the two ratios sets the scale: 390 x 844 gives min(1.083, 1.319) = 1.083, and
  // 1080 x 2400 gives min(3, 3.75) = 3, where a button then needs 44 * 3 - 0.5 = 131.5 pixels.
  const float phone = std::min(static_cast<float>(width) / 360.0f, static_cast<float>(height) / 640.0f);
  // The small deductions here and for buttons let a size that lands a fraction under its floor
  // through rounding still pass.
  const float textFloor = engine::ui::style::kPhoneTextFloorPx * phone - 0.05f;
  const float buttonFloor = engine::ui::style::kPhoneButtonFloorPx * phone - 0.5f;
  const Rect screen{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  // A modal panel's shade covers what was drawn before it: only what lies above it counts.
  int modal = -1;
  for (const UIElementInfo& e : elements) {
    // Here the button is the outer rectangle: it counts as a shade when it contains the whole
    // screen, not when it lies within it. With several stacked shades the highest order wins; with
    // none, modal stays -1.
    if (e.button && e.hasImage && e.alpha > 0.3f && Inside(e.rect, screen)) modal = std::max(modal, e.order);
  }
  std::vector<Seen> seen;
  for (const UIElementInfo& e : elements) {
    // Strictly less, so the shade itself stays in the loop; the e.order != modal conditions below
    // keep it out of the button rules.
    if (e.order < modal) continue;
    // A text with no glyph boxes shows nothing, so it can neither overlap nor be too small. The
    // box is textRect, because the element's own rectangle can be larger than its words.
    if (e.hasText && !e.glyphBoxes.empty()) seen.push_back({&e, e.textRect, "text"});
    if (e.hasImage && e.sprite >= 0 && e.alpha > 0.05f) seen.push_back({&e, e.rect, "icon"});
    if (e.button && e.order != modal) seen.push_back({&e, e.rect, "button"});
    if (e.hasText && !e.glyphBoxes.empty() && e.smallestFont < textFloor) {
      problems.push_back("text " + e.path + " '" + e.text + "' is " + std::to_string(e.smallestFont) +
                         " px, under " + std::to_string(textFloor));
    }
    if (e.button && e.order != modal && (e.rect.width < buttonFloor || e.rect.height < buttonFloor)) {
      problems.push_back("button " + e.path + " is " + std::to_string(e.rect.width) + " x " +
                         std::to_string(e.rect.height) + " px, under " + std::to_string(buttonFloor));
    }
  }
  for (const Seen& s : seen) {
    if (!Inside(screen, s.box)) problems.push_back(Describe(s) + " is not inside the screen");
  }
  for (size_t i = 0; i < seen.size(); ++i) {
    for (size_t j = i + 1; j < seen.size(); ++j) {
      const Seen& a = seen[i];
      const Seen& b = seen[j];
      // An element that is both icon and button is in the list twice and would otherwise be
      // compared with itself.
      if (a.element == b.element) continue;
      // Holding is allowed in either direction: a label spanning 10 to 50 within a button spanning
      // 0 to 100 is fine, while one spanning 90 to 110 crosses the edge and is reported if they
      // also share more than a pixel of height.
      if (!Overlap(a.box, b.box) || Inside(a.box, b.box) || Inside(b.box, a.box)) continue;
      problems.push_back(Describe(a) + " overlaps " + Describe(b));
    }
  }
  return problems;
}

struct LayoutCase {
  ScreenMoment moment;
  // A bare pointer, so the characters must outlive the registered cases.
  const char* name;
  int width;
  int height;
};

class ScreenLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ScreenLayout, EverythingIsOnScreenApartAndBigEnough) {
  const LayoutCase& c = GetParam();
  engine::LogCapture quiet;
  game::content::ScreenMomentWorld world(MB_ASSETS_DIR, c.width, c.height,
                                         [] { return engine::render::IconSheet::MeasureShapes(); });
  std::string error;
  ASSERT_TRUE(world.Reach(c.moment, error)) << error;
  const std::vector<UIElementInfo> elements = engine::ui::CollectUIElements(world.engine());
  // An empty report would break no rule and pass unnoticed, so it fails here first.
  ASSERT_FALSE(elements.empty());
  const std::vector<std::string> problems = LayoutProblems(elements, c.width, c.height);
  std::string all;
  // The messages are joined so that one run shows every broken rule of the case, not just the
  // first.
  for (const std::string& p : problems) all += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << c.name << " at " << c.width << "x" << c.height << ":" << all;
}

// Crosses each moment with three sizes, whose scales are 1, about 1.083 and 3.
std::vector<LayoutCase> Cases() {
  std::vector<LayoutCase> cases;
  for (const auto& moment : game::content::ScreenMoments()) {
    for (const auto& size : {std::pair{360, 640}, std::pair{390, 844}, std::pair{1080, 2400}}) {
      cases.push_back({moment.moment, moment.name, size.first, size.second});
    }
  }
  return cases;
}

// The worker is a thing of the world, not of the report: the countdown's bubble over the pad he
// stands on is checked against his body as the screen sees it.
TEST(ScreenLayoutWorld, TheCountdownBubbleStandsClearOfTheWorker) {
  engine::LogCapture quiet;
  game::content::ScreenMomentWorld world(MB_ASSETS_DIR, 390, 844,
                                         [] { return engine::render::IconSheet::MeasureShapes(); });
  std::string error;
  ASSERT_TRUE(world.Reach(ScreenMoment::Countdown, error)) << error;
  engine::Engine& e = world.engine();
  const auto* pad = game::content::FindActive<game::Launcher>(e);
  const auto* worker = game::content::FindActive<game::Character>(e);
  ASSERT_TRUE(pad && worker && pad->timerCanvas);
  // The bubble's place means nothing unless the pad is really counting down, so the state is
  // checked before any geometry.
  ASSERT_EQ(pad->state, game::LauncherState::WaitDelay) << "the countdown did not start";
  const auto* bubble = pad->timerCanvas->GetComponent<engine::ui::Canvas>();
  ASSERT_TRUE(bubble && bubble->IsOnScreen());
  // The canvas rectangle is converted to screen coordinates before it is compared with the
  // keep-clear zones.
  const Rect drawn = bubble->CanvasToScreen(bubble->rect());
  const auto& zones = engine::ui::UISystem::For(e).zones();
  bool found = false;
  for (size_t z = 0; z < zones.keepClear.size(); ++z) {
    // keepClear and keepClearOwners run in parallel: the same index gives a zone and the object it
    // belongs to. Zones of other owners are not this test's concern.
    if (zones.keepClearOwners[z] != &worker->gameObject()) continue;
    found = true;
    EXPECT_FALSE(Overlap(drawn, zones.keepClear[z]))
        << "bubble [" << drawn.x << ", " << drawn.y << ", " << drawn.width << " x " << drawn.height
        << "] over the worker [" << zones.keepClear[z].x << ", " << zones.keepClear[z].y << ", "
        << zones.keepClear[z].width << " x " << zones.keepClear[z].height << "]";
  }
  // Without this check a worker with no zone at all would pass, since the loop would compare
  // nothing.
  EXPECT_TRUE(found) << "the worker keeps no space clear";
}

INSTANTIATE_TEST_SUITE_P(Moments, ScreenLayout, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           std::string name = std::string(info.param.name) + "_" +
                                              std::to_string(info.param.width) + "x" +
                                              std::to_string(info.param.height);
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, and the names must differ, so two moments must not
                           // become equal after this replacement. The cast matters because isalnum
                           // is undefined for negative char values.
                           for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

}  // namespace
