// Every text format of the game that puts a picture beside a number reads "icon, small gap,
// number": no glyph stands on the drawing of a picture, laid out with the game's font and the
// pictures as the icon sheet paints them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/IconSheet.hpp"
#include "engine/ui/FontMetrics.hpp"
#include "engine/ui/RichText.hpp"
#include "game/lab/FoundationPlace.hpp"
#include "game/lab/ProducePlace.hpp"
#include "game/ui/AttackResultWidget.hpp"
#include "game/ui/CityStatsWidget.hpp"
#include "game/ui/IdleGameScreen.hpp"
#include "game/ui/UpgradeItemView.hpp"
#include "game/ui/ViewBinding.hpp"

namespace {

using engine::ui::Rect;
using engine::ui::TextLayout;

// Two rectangles overlap only if they cut into each other by more than slack on both axes, so
// touching edges and rounding are forgiven. With a slack of 0.4, a box ending at x 10.3 does not
// overlap a drawing that starts at 10.
bool Overlap(const Rect& a, const Rect& b, float slack) {
  return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height &&
         b.y + slack < a.y + a.height;
}

struct Format {
  const char* what;
  std::string text;
};

// The formats come from the constants the widgets themselves use, so an edit to one of those is
// tested here without a change. The recipe line is the exception to n: its amounts stay 1 and 2.
std::vector<Format> GameFormats(const std::string& n) {
  using game::FormatText;
  game::Price recipe;
  recipe.items = {{game::ProductType::Oil, 1}, {game::ProductType::Saltpeter, 2}};
  return {
      {"money counter", FormatText(game::IdleGameScreen::kSoftMoneyFormat, {n})},
      {"price button", FormatText(game::UpgradeItemView::kPriceFormat, {n})},
      {"city reward", FormatText(game::CityStatsWidget::kRewardFormat, {n})},
      {"earnings line", FormatText(game::AttackResultWidget::kEarnedFormat, {n, n})},
      {"reward button", std::string(game::AttackResultWidget::kRewardPrefix) + n},
      {"lot price", FormatText(game::FoundationPlace::kPriceFormat, {n})},
      {"recipe", game::ProducePlace::RecipeLine(recipe, game::ProductType::Fuel)},
  };
}

TEST(TextFormats, NoGlyphStandsOnAPictureAndTheNumberFollowsCloseBy) {
  const auto sprites = engine::render::IconSheet::MeasureShapes();
  std::vector<std::unique_ptr<engine::ui::FontMetrics>> fonts;
  // If the font file cannot be loaded, the test still runs with the fixed metrics alone.
  if (auto font = engine::ui::TrueTypeFont::Load(engine::ui::kDefaultFontPath)) fonts.push_back(std::move(font));
  fonts.push_back(std::make_unique<engine::ui::FixedFontMetrics>());
  constexpr float kSize = 40.0f;
  for (const auto& font : fonts) {
    for (const char* number : {"0", "7", "50", "1234", "2147483647"}) {
      for (const Format& format : GameFormats(number)) {
        const TextLayout layout = engine::ui::LayoutRichText(format.text, kSize, engine::Color(1.0f), *font, sprites.get());
        // Without a picture the loops below would have nothing to check and the test would pass
        // for no reason.
        ASSERT_FALSE(layout.sprites.empty()) << format.what;
        for (const auto& sprite : layout.sprites) {
          const Rect drawing = sprite.drawing();
          for (const auto& glyph : layout.glyphs) {
            // The box spans the full advance and the height from descent to ascent, not just the
            // inked shape. It uses the glyph's own size, because the size tags vary it within a
            // line.
            const Rect box{glyph.pen.x, glyph.pen.y + font->Descent() * glyph.size, glyph.advance,
                           (font->Ascent() - font->Descent()) * glyph.size};
            EXPECT_FALSE(Overlap(box, drawing, 0.01f * kSize))
                << format.what << " " << number << ": '" << static_cast<char>(glyph.codepoint) << "' at x "
                << box.x << ".." << box.x + box.width << " over picture " << sprite.index << " at x " << drawing.x
                << ".." << drawing.x + drawing.width;
          }
          // The glyph right after a picture on its line stands a small gap after the drawing.
          for (const auto& glyph : layout.glyphs) {
            // Skips glyphs on other lines and those left of the picture, so the first one left is
            // its follower. At size 40 the gap must stay under 24 units; a negative gap passes
            // here but is caught by the overlap check.
            if (glyph.line != sprite.line || glyph.pen.x < drawing.x) continue;
            const float gap = glyph.pen.x - (drawing.x + drawing.width);
            EXPECT_LT(gap, 0.6f * kSize) << format.what << ": the number stands far from its picture";
            break;
          }
        }
      }
    }
  }
}

}  // namespace
