/*
 * Paints a grid of small icons into one image and tells where each sits and how wide it is. Paint
 * walks the kIcons table and gives each paint function a Cell, which turns coordinates of 0..1
 * into pixels of that icon's place in the grid. MeasuredShapes paints the sheet once, on demand,
 * to find the horizontal extent of every cell, and UvRect works out a cell's texture rectangle
 * from its index alone. All three count cells row by row from the top left, so they must keep to
 * the same numbering.
 */
#include "engine/render/IconSheet.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Painter.hpp"

namespace engine::render {
namespace {

using Points = std::vector<Vector2>;

// Cell coordinates: 0..1 across the cell, y down, mapped into pixels.
struct Cell {
  // The cell's top left corner in pixels of the target image. P adds it to give a position; S
  // leaves it out, as a radius is a length.
  Vector2 origin;
  Vector2 P(float x, float y) const { return origin + Vector2(x, y) * static_cast<float>(IconSheet::kCell); }
  float S(float v) const { return v * static_cast<float>(IconSheet::kCell); }
  Points Map(const Points& points) const {
    Points out;
    for (const Vector2& p : points) out.push_back(P(p.x, p.y));
    return out;
  }
};

// Corners of a regular polygon. As y points down, angles run clockwise on screen and 90 degrees is
// the lowest corner. For six corners a start of 30 or 90 gives the same outline, with a point at
// the top and bottom.
Points Regular(int corners, float cx, float cy, float r, float startDegrees) {
  Points out;
  for (int i = 0; i < corners; ++i) {
    const float a = (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) * math::Deg2Rad;
    out.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return out;
}

const Color kOutline(0.12f, 0.1f, 0.1f, 1.0f);

// Layers go from back to front: the dark rectangle comes first and the lighter one is inset by
// 0.04 on every side, which leaves a border. Other icons here build their rims the same way.
void SoftMoney(Painter& p, const Cell& c) {
  p.FillRect(c.P(0.08f, 0.24f), c.P(0.92f, 0.76f), Color(0.16f, 0.45f, 0.2f, 1.0f));
  p.FillRect(c.P(0.12f, 0.28f), c.P(0.88f, 0.72f), Color(0.38f, 0.78f, 0.36f, 1.0f));
  p.FillDisc(c.P(0.5f, 0.5f), c.S(0.16f), Color(0.2f, 0.55f, 0.24f, 1.0f));
  p.FillDisc(c.P(0.5f, 0.5f), c.S(0.1f), Color(0.62f, 0.9f, 0.55f, 1.0f));
}

void Coin(Painter& p, const Cell& c) {
  p.FillDisc(c.P(0.5f, 0.5f), c.S(0.42f), Color(0.78f, 0.52f, 0.08f, 1.0f));
  p.FillDisc(c.P(0.5f, 0.5f), c.S(0.35f), Color(1.0f, 0.8f, 0.18f, 1.0f));
  p.FillRing(c.P(0.5f, 0.5f), c.S(0.26f), c.S(0.21f), Color(0.85f, 0.6f, 0.1f, 1.0f));
}

void Oil(Painter& p, const Cell& c) {
  const Color black(0.1f, 0.1f, 0.14f, 1.0f);
  p.FillDisc(c.P(0.5f, 0.62f), c.S(0.26f), black);
  // The drop's tip. Its base corners lie 0.24 from the middle at y 0.55, where the disc is about
  // 0.25 wide to each side, so they do not stick out of the round part.
  p.FillPolygon(c.Map({{0.5f, 0.1f}, {0.74f, 0.55f}, {0.26f, 0.55f}}), black);
  p.FillDisc(c.P(0.42f, 0.64f), c.S(0.07f), Color(0.5f, 0.5f, 0.6f, 1.0f));
}

void Fuel(Painter& p, const Cell& c) {
  p.FillRect(c.P(0.22f, 0.2f), c.P(0.78f, 0.9f), Color(0.7f, 0.12f, 0.08f, 1.0f));
  p.FillRect(c.P(0.26f, 0.24f), c.P(0.74f, 0.86f), Color(0.95f, 0.3f, 0.15f, 1.0f));
  p.FillRect(c.P(0.56f, 0.08f), c.P(0.72f, 0.22f), Color(0.3f, 0.3f, 0.3f, 1.0f));
  p.FillPolygon(c.Map({{0.5f, 0.38f}, {0.64f, 0.62f}, {0.5f, 0.76f}, {0.36f, 0.62f}}), Color(1.0f, 0.85f, 0.2f, 1.0f));
}

void Saltpeter(Painter& p, const Cell& c) {
  const Color edge(0.55f, 0.6f, 0.7f, 1.0f);
  const Color face(0.93f, 0.95f, 1.0f, 1.0f);
  // x and y are the crystal's centre and z its radius. Edge and face are painted together per
  // crystal, so that a later crystal overlaps the earlier ones with its rim intact.
  for (const Vector3 crystal :
       {Vector3(0.35f, 0.55f, 0.22f), Vector3(0.62f, 0.45f, 0.26f), Vector3(0.52f, 0.72f, 0.18f)}) {
    p.FillPolygon(c.Map(Regular(6, crystal.x, crystal.y, crystal.z, 90.0f)), edge);
    p.FillPolygon(c.Map(Regular(6, crystal.x, crystal.y, crystal.z * 0.78f, 90.0f)), face);
  }
}

void Tnt(Painter& p, const Cell& c) {
  for (int i = 0; i < 3; ++i) {
    // Sticks start at 0.2, 0.41 and 0.62 and are 0.18 wide, which leaves gaps of 0.03 and ends the
    // last at 0.8. The band below reaches 0.04 past them on both sides.
    const float x = 0.2f + 0.21f * static_cast<float>(i);
    p.FillRect(c.P(x, 0.3f), c.P(x + 0.18f, 0.88f), Color(0.65f, 0.08f, 0.08f, 1.0f));
    p.FillRect(c.P(x + 0.03f, 0.3f), c.P(x + 0.15f, 0.88f), Color(0.92f, 0.2f, 0.16f, 1.0f));
  }
  p.FillRect(c.P(0.16f, 0.5f), c.P(0.84f, 0.6f), kOutline);
  p.FillRect(c.P(0.49f, 0.1f), c.P(0.53f, 0.3f), kOutline);
  p.FillDisc(c.P(0.51f, 0.1f), c.S(0.06f), Color(1.0f, 0.75f, 0.1f, 1.0f));
}

void RedOre(Painter& p, const Cell& c) {
  const Points rock = {{0.18f, 0.6f}, {0.3f, 0.28f}, {0.58f, 0.18f}, {0.84f, 0.4f}, {0.8f, 0.76f}, {0.46f, 0.86f}};
  p.FillPolygon(c.Map(rock), Color(0.45f, 0.12f, 0.1f, 1.0f));
  p.FillPolygon(c.Map({{0.3f, 0.34f}, {0.56f, 0.24f}, {0.62f, 0.5f}, {0.36f, 0.58f}}), Color(0.85f, 0.25f, 0.2f, 1.0f));
  p.FillPolygon(c.Map({{0.62f, 0.5f}, {0.78f, 0.44f}, {0.74f, 0.72f}, {0.5f, 0.78f}}), Color(0.7f, 0.18f, 0.15f, 1.0f));
}

void Cannonball(Painter& p, const Cell& c) {
  p.FillDisc(c.P(0.5f, 0.54f), c.S(0.36f), Color(0.16f, 0.17f, 0.2f, 1.0f));
  p.FillDisc(c.P(0.4f, 0.44f), c.S(0.1f), Color(0.5f, 0.52f, 0.58f, 1.0f));
  // The ball's top is at 0.54 - 0.36 = 0.18, so this piece, ending at 0.2, reaches slightly into
  // it and leaves no gap.
  p.FillRect(c.P(0.46f, 0.08f), c.P(0.54f, 0.2f), Color(0.6f, 0.45f, 0.25f, 1.0f));
}

// The nose, body and fins share their edges at y 0.4 and at x 0.28 and 0.72, so a change to the
// body's size has to be made in its neighbours too.
void Warhead(Painter& p, const Cell& c) {
  p.FillPolygon(c.Map({{0.5f, 0.06f}, {0.72f, 0.4f}, {0.28f, 0.4f}}), Color(0.85f, 0.2f, 0.15f, 1.0f));
  p.FillRect(c.P(0.28f, 0.4f), c.P(0.72f, 0.8f), Color(0.6f, 0.64f, 0.7f, 1.0f));
  p.FillPolygon(c.Map({{0.28f, 0.66f}, {0.14f, 0.94f}, {0.28f, 0.88f}}), Color(0.4f, 0.42f, 0.48f, 1.0f));
  p.FillPolygon(c.Map({{0.72f, 0.66f}, {0.86f, 0.94f}, {0.72f, 0.88f}}), Color(0.4f, 0.42f, 0.48f, 1.0f));
  p.FillRect(c.P(0.34f, 0.8f), c.P(0.66f, 0.9f), Color(0.3f, 0.3f, 0.34f, 1.0f));
}

void Tile(Painter& p, const Cell& c) {
  p.FillPolygon(c.Map(Regular(6, 0.5f, 0.5f, 0.44f, 30.0f)), Color(0.2f, 0.45f, 0.18f, 1.0f));
  p.FillPolygon(c.Map(Regular(6, 0.5f, 0.5f, 0.36f, 30.0f)), Color(0.42f, 0.75f, 0.32f, 1.0f));
}

// A band between two radii from -degrees to +degrees about the +x axis.
Points Arc(float cx, float cy, float outer, float inner, float degrees) {
  // The outer edge is walked forwards and the inner one backwards, 13 points each, so that the 26
  // points form one closed outline; walking both the same way would make it cross itself. With
  // degrees at 50, the steps run from -50 to 50 by about 8.3.
  Points out;
  constexpr int kSteps = 12;
  for (int i = 0; i <= kSteps; ++i) {
    const float a = (-degrees + 2.0f * degrees * static_cast<float>(i) / kSteps) * math::Deg2Rad;
    out.emplace_back(cx + outer * std::cos(a), cy + outer * std::sin(a));
  }
  for (int i = kSteps; i >= 0; --i) {
    const float a = (-degrees + 2.0f * degrees * static_cast<float>(i) / kSteps) * math::Deg2Rad;
    out.emplace_back(cx + inner * std::cos(a), cy + inner * std::sin(a));
  }
  return out;
}

void Speaker(Painter& p, const Cell& c) {
  const Color white(1.0f, 1.0f, 1.0f, 1.0f);
  p.FillRect(c.P(0.12f, 0.38f), c.P(0.32f, 0.62f), white);
  p.FillPolygon(c.Map({{0.3f, 0.38f}, {0.54f, 0.16f}, {0.54f, 0.84f}, {0.3f, 0.62f}}), white);
  // Both sound waves are centred on the cone's wide edge at x 0.54. The outer one reaches 0.54 +
  // 0.36 = 0.9 and so stays within the cell.
  p.FillPolygon(c.Map(Arc(0.54f, 0.5f, 0.2f, 0.13f, 50.0f)), white);
  p.FillPolygon(c.Map(Arc(0.54f, 0.5f, 0.36f, 0.29f, 50.0f)), white);
}

void MusicNote(Painter& p, const Cell& c) {
  const Color white(1.0f, 1.0f, 1.0f, 1.0f);
  p.FillDisc(c.P(0.3f, 0.72f), c.S(0.12f), white);
  p.FillDisc(c.P(0.7f, 0.64f), c.S(0.12f), white);
  // Each stem's right side touches the outermost point of its note head (0.3 + 0.12 = 0.42, and
  // 0.7 + 0.12 = 0.82), and it ends at the height of the head's centre.
  p.FillRect(c.P(0.36f, 0.22f), c.P(0.42f, 0.72f), white);
  p.FillRect(c.P(0.76f, 0.14f), c.P(0.82f, 0.64f), white);
  p.FillPolygon(c.Map({{0.36f, 0.22f}, {0.82f, 0.14f}, {0.82f, 0.28f}, {0.36f, 0.36f}}), white);
}

// Drawn over a switched-off icon.
void Slash(Painter& p, const Cell& c) {
  p.FillPolygon(c.Map({{0.1f, 0.2f}, {0.2f, 0.1f}, {0.9f, 0.8f}, {0.8f, 0.9f}}), Color(0.95f, 0.25f, 0.2f, 1.0f));
}

// A target mark: a ring round a small dot (the aim and the dots of its blast ring).
void Dot(Painter& p, const Cell& c) {
  p.FillRing(c.P(0.5f, 0.5f), c.S(0.46f), c.S(0.3f), Color(1.0f));
  p.FillDisc(c.P(0.5f, 0.5f), c.S(0.12f), Color(1.0f));
}

// The opening wipe's picture: a white cell with a rocket-shaped hole, so that the scene shows
// through the rocket and the white (tinted) rest covers it. The edge of the cell stays solid.
void RocketHole(Painter& p, const Cell& c) {
  // The rocket is painted opaque into a clear image of its own, one cell large, and only its alpha
  // is used afterwards. That image starts at zero, hence the local cell without an offset.
  Image shape(IconSheet::kCell, IconSheet::kCell, Color(1.0f, 1.0f, 1.0f, 0.0f));
  Painter cut(shape);
  const Cell local{Vector2(0.0f)};
  const Color solid(1.0f);
  // One outline (nose, body, fins, flame), so that no seam shows where parts would overlap.
  cut.FillPolygon(local.Map({{0.5f, 0.08f},
                             {0.6f, 0.24f},
                             {0.6f, 0.5f},
                             {0.74f, 0.8f},
                             {0.6f, 0.72f},
                             {0.56f, 0.72f},
                             {0.53f, 0.86f},
                             {0.47f, 0.86f},
                             {0.44f, 0.72f},
                             {0.4f, 0.72f},
                             {0.26f, 0.8f},
                             {0.4f, 0.5f},
                             {0.4f, 0.24f}}),
                  solid);
  const auto origin = c.P(0.0f, 0.0f);
  for (int y = 0; y < IconSheet::kCell; ++y) {
    for (int x = 0; x < IconSheet::kCell; ++x) {
      // Inverts the alpha: 1 inside the rocket becomes 0, the empty ground becomes 1, and a soft
      // edge pixel of 0.25 becomes 0.75. Every pixel of the cell is written, so the cover has no
      // gaps besides the hole.
      p.target().Set(static_cast<int>(origin.x) + x, static_cast<int>(origin.y) + y,
                     Color(1.0f, 1.0f, 1.0f, 1.0f - shape.At(x, y).a));
    }
  }
}

// A padlock: shackle over a golden body with a keyhole (a locked upgrade group).
void Lock(Painter& p, const Cell& c) {
  const Color steel(0.55f, 0.58f, 0.64f, 1.0f);
  // The ring's sides span x 0.25 to 0.34 and 0.66 to 0.75, and the two rectangles carry them
  // straight down. The body has to come after them, since it hides the lower half of the ring and
  // the ends of the legs.
  p.FillRing(c.P(0.5f, 0.4f), c.S(0.25f), c.S(0.16f), steel);
  p.FillRect(c.P(0.25f, 0.4f), c.P(0.34f, 0.52f), steel);
  p.FillRect(c.P(0.66f, 0.4f), c.P(0.75f, 0.52f), steel);
  p.FillRect(c.P(0.16f, 0.46f), c.P(0.84f, 0.92f), Color(0.72f, 0.5f, 0.08f, 1.0f));
  p.FillRect(c.P(0.2f, 0.5f), c.P(0.8f, 0.88f), Color(1.0f, 0.78f, 0.2f, 1.0f));
  p.FillDisc(c.P(0.5f, 0.64f), c.S(0.07f), kOutline);
  p.FillRect(c.P(0.47f, 0.66f), c.P(0.53f, 0.8f), kOutline);
}

// The worker: a helmeted head over broad shoulders (the character's upgrades).
void Worker(Painter& p, const Cell& c) {
  Points shoulders;  // the top half of an ellipse, standing on the cell's bottom
  for (int i = 0; i <= 12; ++i) {
    const float a = math::Pi * static_cast<float>(i) / 12.0f;
    // Runs from (0.12, 0.94) over the top at (0.5, 0.58) to (0.88, 0.94); the closing edge of the
    // polygon is the flat base.
    shoulders.emplace_back(0.5f - 0.38f * std::cos(a), 0.94f - 0.36f * std::sin(a));
  }
  p.FillPolygon(c.Map(shoulders), Color(0.2f, 0.45f, 0.85f, 1.0f));
  p.FillDisc(c.P(0.5f, 0.36f), c.S(0.2f), Color(0.98f, 0.8f, 0.62f, 1.0f));
  // The helmet follows the head, whose top at y 0.16 it covers, and the brim then covers the
  // helmet's lower edge.
  p.FillPolygon(c.Map({{0.28f, 0.3f}, {0.34f, 0.14f}, {0.5f, 0.08f}, {0.66f, 0.14f}, {0.72f, 0.3f}}),
                Color(1.0f, 0.75f, 0.1f, 1.0f));
  p.FillRect(c.P(0.24f, 0.28f), c.P(0.76f, 0.33f), Color(0.9f, 0.6f, 0.05f, 1.0f));
}

using PaintFn = void (*)(Painter&, const Cell&);
struct Entry {
  int index;
  PaintFn paint;
};
// The number, not the position in the table, decides the cell, and it is the same index that Shape
// and UvRect take. Changing one therefore changes the picture shown by whoever uses that index.
// Each must be unique and below kColumns * kRows.
constexpr Entry kIcons[] = {{0, SoftMoney},  {1, Coin},   {2, Oil},        {3, Fuel},        {4, Saltpeter},
                            {5, Tnt},        {6, RedOre}, {7, Cannonball}, {8, Warhead},     {9, Speaker},
                            {10, MusicNote}, {11, Slash}, {12, Tile},      {13, Lock},       {14, RocketHole},
                            {15, Dot},       {16, Worker}};

}  // namespace

Image IconSheet::Paint() {
  Image sheet(kColumns * kCell, kRows * kCell, Color(1.0f, 1.0f, 1.0f, 0.0f));
  Painter painter(sheet);
  for (const Entry& entry : kIcons) {
    // The remainder gives the column and the whole quotient the row: with 4 columns, index 6 would
    // be column 2, row 1. Cells without an entry keep the clear ground.
    const Cell cell{Vector2(static_cast<float>((entry.index % kColumns) * kCell),
                            static_cast<float>((entry.index / kColumns) * kCell))};
    entry.paint(painter, cell);
  }
  return sheet;
}

namespace {

// The sheet is painted and measured when a text first asks for a picture's width: a run that lays
// out no inline picture (a headless start) never paints it.
class MeasuredShapes : public ui::SpriteMetrics {
 public:
  ui::SpriteShape Shape(int index) const override {
    if (index < 0 || index >= kCount) return ui::SpriteShape{};
    // The painted sheet is a temporary; only the measured extents are kept. An index outside the
    // grid has already returned, so it does not cause the painting.
    if (!measured_) Measure(IconSheet::Paint());
    return shapes_[index];
  }

 private:
  static constexpr int kCount = IconSheet::kColumns * IconSheet::kRows;

  void Measure(const Image& sheet) const {
    constexpr float kSeen = 0.05f;  // alpha below this is the cell's empty ground
    for (int index = 0; index < kCount; ++index) {
      const int x0 = (index % IconSheet::kColumns) * IconSheet::kCell;
      const int y0 = (index / IconSheet::kColumns) * IconSheet::kCell;
      // Starting values that no pixel can give: if no pixel is seen, right stays below left, which
      // marks the cell as empty below.
      int left = IconSheet::kCell, right = -1;
      for (int y = 0; y < IconSheet::kCell; ++y) {
        for (int x = 0; x < IconSheet::kCell; ++x) {
          if (sheet.At(x0 + x, y0 + y).a < kSeen) continue;
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
      const float cell = static_cast<float>(IconSheet::kCell);
      // The + 1 takes the far side of the last seen pixel. In a cell of 64 pixels, seen columns 16
      // to 47 give 0.25 to 0.75. An empty cell gets the default shape.
      shapes_[index] = right < left ? ui::SpriteShape{}
                                    : ui::SpriteShape{static_cast<float>(left) / cell,
                                                      static_cast<float>(right + 1) / cell};
    }
    measured_ = true;
  }

  // Mutable because Shape is const yet fills this cache on its first valid call.
  mutable ui::SpriteShape shapes_[kCount];
  mutable bool measured_ = false;
};

}  // namespace

// Cheap to call: nothing is painted until the first Shape call. The caller owns the result.
std::unique_ptr<ui::SpriteMetrics> IconSheet::MeasureShapes() { return std::make_unique<MeasuredShapes>(); }

bool IconSheet::UvRect(int index, Vector2& uvMin, Vector2& uvMax) {
  if (index < 0 || index >= kColumns * kRows) return false;
  const Vector2 cell(1.0f / kColumns, 1.0f / kRows);
  // Integer division picks the row, counted from the top as in Paint, and the factor scales cell
  // numbers to 0..1. For an index outside the grid, the function returns earlier and leaves both
  // outputs untouched.
  uvMin = Vector2(static_cast<float>(index % kColumns), static_cast<float>(index / kColumns)) * cell;
  uvMax = uvMin + cell;
  return true;
}

}  // namespace engine::render
