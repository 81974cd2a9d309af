#include <gtest/gtest.h>

#include "engine/render/IconSheet.hpp"

using namespace engine;
using namespace engine::render;

namespace {
// Share of the cell's pixels that are painted.
float Coverage(const Image& sheet, int index) {
  const int x0 = (index % IconSheet::kColumns) * IconSheet::kCell;
  const int y0 = (index / IconSheet::kColumns) * IconSheet::kCell;
  int painted = 0;
  for (int y = 0; y < IconSheet::kCell; ++y) {
    for (int x = 0; x < IconSheet::kCell; ++x) painted += sheet.At(x0 + x, y0 + y).a > 0.5f;
  }
  return static_cast<float>(painted) / (IconSheet::kCell * IconSheet::kCell);
}
}  // namespace

TEST(IconSheet, EveryPictureIsPaintedInsideItsCell) {
  const Image sheet = IconSheet::Paint();
  ASSERT_EQ(sheet.width, IconSheet::kColumns * IconSheet::kCell);
  for (int index = 0; index < IconSheet::kColumns * IconSheet::kRows; ++index) {
    const bool named = index <= 16;
    if (named) {
      EXPECT_GT(Coverage(sheet, index), 0.1f) << "picture " << index;
    } else {
      EXPECT_EQ(Coverage(sheet, index), 0.0f) << "cell " << index;
    }
  }
  // The wipe's picture is a hole: the scene shows through its middle, its rim is solid all round.
  const int x14 = (14 % IconSheet::kColumns) * IconSheet::kCell, y14 = (14 / IconSheet::kColumns) * IconSheet::kCell;
  EXPECT_LT(sheet.At(x14 + IconSheet::kCell / 2, y14 + IconSheet::kCell / 2).a, 0.05f);
  for (int i = 0; i < IconSheet::kCell; ++i) {
    for (const auto& [x, y] :
         {std::pair{i, 0}, std::pair{i, IconSheet::kCell - 1}, std::pair{0, i}, std::pair{IconSheet::kCell - 1, i}}) {
      ASSERT_GT(sheet.At(x14 + x, y14 + y).a, 0.99f) << x << "," << y;
    }
  }
  // Pictures differ from each other (no cell painted twice by mistake).
  EXPECT_NE(sheet.At(48, 48), sheet.At(96 + 48, 48));
}

TEST(IconSheet, MeasuredShapesSpanEachDrawingInsideItsCell) {
  const auto shapes = IconSheet::MeasureShapes();
  // The bank note is wider than it is tall and stops short of its cell's edges; the coin is round.
  const ui::SpriteShape note = shapes->Shape(0), coin = shapes->Shape(1);
  EXPECT_NEAR(note.left, 0.08f, 0.02f);
  EXPECT_NEAR(note.right, 0.92f, 0.02f);
  EXPECT_NEAR(coin.width(), 0.84f, 0.03f);
  // Off the sheet: the whole cell.
  EXPECT_EQ(shapes->Shape(99).width(), 1.0f);
  EXPECT_EQ(shapes->Shape(-1).left, 0.0f);
}

TEST(IconSheet, UvRectsTileTheSheet) {
  struct Case {
    int index;
    bool valid;
    Vector2 min;
  };
  const Vector2 cell(1.0f / IconSheet::kColumns, 1.0f / IconSheet::kRows);
  const int last = IconSheet::kColumns * IconSheet::kRows - 1;
  for (const Case& c : {Case{0, true, {0, 0}}, Case{3, true, {3 * cell.x, 0}}, Case{12, true, {0, 3 * cell.y}},
                        Case{16, true, {0, 4 * cell.y}}, Case{last, true, {3 * cell.x, 4 * cell.y}},
                        Case{last + 1, false, {}}, Case{-1, false, {}}}) {
    Vector2 min, max;
    ASSERT_EQ(IconSheet::UvRect(c.index, min, max), c.valid) << c.index;
    if (!c.valid) continue;
    EXPECT_NEAR(min.x, c.min.x, 1e-6f) << c.index;
    EXPECT_NEAR(min.y, c.min.y, 1e-6f) << c.index;
    EXPECT_NEAR(max.x, c.min.x + cell.x, 1e-6f) << c.index;
    EXPECT_NEAR(max.y, c.min.y + cell.y, 1e-6f) << c.index;
  }
}
