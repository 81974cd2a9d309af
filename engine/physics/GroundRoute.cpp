/*
 * Plans a walk on a flat grid seen from above. Solids are first stamped into blocked cells,
 * already widened by the walker's radius, so the search can treat the walker as a point. A* then
 * links the start cell to the goal cell, or to a free cell near it, and the chain of cells is
 * thinned to the corners where the line of sight breaks. The grid is built anew for each call and
 * nothing is kept between calls.
 */
#include "engine/physics/GroundRoute.hpp"

#include <algorithm>
#include <cmath>
#include <queue>

#include "engine/physics/Sideways.hpp"

namespace engine {

namespace {

// Cells are stored row by row: with 10 columns, column 3 of row 2 is index 23, and 23 % 10 and 23
// / 10 give them back. x0 and z0 are the outer corner of the first cell, hence the half cell added
// for a centre.
struct Grid {
  float x0 = 0.0f, z0 = 0.0f, cell = 0.5f, height = 0.5f;
  int columns = 0, rows = 0;
  std::vector<char> blocked;

  int Index(int column, int row) const { return row * columns + column; }
  bool Inside(int column, int row) const { return column >= 0 && row >= 0 && column < columns && row < rows; }
  Vector3 Centre(int index) const {
    return Vector3(x0 + (static_cast<float>(index % columns) + 0.5f) * cell, height,
                   z0 + (static_cast<float>(index / columns) + 0.5f) * cell);
  }
  // Points outside are pulled to the edge cell, so the result is a valid index as long as the grid
  // has a cell.
  int CellOf(const Vector3& p) const {
    const int column = std::clamp(static_cast<int>(std::floor((p.x - x0) / cell)), 0, columns - 1);
    const int row = std::clamp(static_cast<int>(std::floor((p.z - z0) / cell)), 0, rows - 1);
    return Index(column, row);
  }
  bool Blocked(int index) const { return blocked[static_cast<size_t>(index)] != 0; }
  // Every cell on the straight line between two cell centres is free.
  bool Clear(int a, int b) const {
    const Vector3 pa = Centre(a), pb = Centre(b);
    const float length = glm::length(pb - pa);
    // Samples lie at most a quarter cell apart: centres 2 units apart with cell 0.5 take 16 steps.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (cell * 0.25f))));
    for (int i = 0; i <= steps; ++i) {
      if (Blocked(CellOf(pa + (pb - pa) * (static_cast<float>(i) / static_cast<float>(steps))))) return false;
    }
    return true;
  }
};

Grid BuildGrid(const PhysicsWorld& world, const Vector3& from, const Vector3& to, std::uint32_t layerMask,
               const GroundRouteOptions& options) {
  Grid grid;
  grid.cell = options.cell;
  grid.height = options.height;
  grid.x0 = std::min(from.x, to.x) - options.margin;
  grid.z0 = std::min(from.z, to.z) - options.margin;
  // With ends at x 0 and 10, margin 12 and cell 0.5, the grid runs from -12 to 22 in 68 columns.
  grid.columns = static_cast<int>(std::ceil((std::max(from.x, to.x) + options.margin - grid.x0) / grid.cell));
  grid.rows = static_cast<int>(std::ceil((std::max(from.z, to.z) + options.margin - grid.z0) / grid.cell));
  grid.blocked.assign(static_cast<size_t>(grid.columns * grid.rows), 0);
  std::vector<WorldShape> shapes;
  world.SolidShapes(layerMask, shapes);
  for (const WorldShape& shape : shapes) {
    const float reach = options.radius;
    // The widened bounds only pick which cells to test. A shape wholly off the grid leaves c0
    // above c1, or r0 above r1, and no cell is visited.
    const int c0 = std::max(0, static_cast<int>(std::floor((shape.bounds.min.x - reach - grid.x0) / grid.cell)));
    const int c1 = std::min(grid.columns - 1, static_cast<int>(std::floor((shape.bounds.max.x + reach - grid.x0) / grid.cell)));
    const int r0 = std::max(0, static_cast<int>(std::floor((shape.bounds.min.z - reach - grid.z0) / grid.cell)));
    const int r1 = std::min(grid.rows - 1, static_cast<int>(std::floor((shape.bounds.max.z + reach - grid.z0) / grid.cell)));
    for (int row = r0; row <= r1; ++row) {
      for (int column = c0; column <= c1; ++column) {
        const int index = grid.Index(column, row);
        if (grid.blocked[static_cast<size_t>(index)]) continue;
        const Vector3 exit = SidewaysExit(shape, grid.Centre(index), options.radius);
        if (exit.x != 0.0f || exit.z != 0.0f) grid.blocked[static_cast<size_t>(index)] = 1;
      }
    }
  }
  return grid;
}

// The free cell nearest to a cell, by rings; -1 when every cell is blocked.
int NearestFree(const Grid& grid, int index) {
  if (!grid.Blocked(index)) return index;
  const int column = index % grid.columns, row = index / grid.columns;
  for (int ring = 1; ring < std::max(grid.columns, grid.rows); ++ring) {
    int best = -1;
    float bestDistance = 1e30f;
    for (int dr = -ring; dr <= ring; ++dr) {
      for (int dc = -ring; dc <= ring; ++dc) {
        if (std::max(std::abs(dr), std::abs(dc)) != ring || !grid.Inside(column + dc, row + dr)) continue;
        const int candidate = grid.Index(column + dc, row + dr);
        // Squared distance ranks cells within one ring: in ring 2, a cell straight across scores 4
        // and a corner 8.
        const float distance = static_cast<float>(dr * dr + dc * dc);
        if (!grid.Blocked(candidate) && distance < bestDistance) {
          best = candidate;
          bestDistance = distance;
        }
      }
    }
    if (best >= 0) return best;
  }
  return -1;
}

}  // namespace

std::vector<Vector3> FindGroundRoute(const PhysicsWorld& world, const Vector3& from, const Vector3& to,
                                     std::uint32_t layerMask, const GroundRouteOptions& options) {
  Grid grid = BuildGrid(world, from, to, layerMask, options);
  const int start = grid.CellOf(from);
  grid.blocked[static_cast<size_t>(start)] = 0;  // a walker pressed against a wall still starts
  const int wanted = grid.CellOf(to);
  const int goal = NearestFree(grid, wanted);
  if (goal < 0) return {};
  const Vector3 end = goal == wanted ? Vector3(to.x, from.y, to.z) : Vector3(grid.Centre(goal).x, from.y, grid.Centre(goal).z);

  // A* over 8 neighbours; a diagonal step may not cut a blocked corner.
  const size_t count = grid.blocked.size();
  std::vector<float> cost(count, 1e30f);
  std::vector<int> previous(count, -1);
  using Open = std::pair<float, int>;
  std::priority_queue<Open, std::vector<Open>, std::greater<Open>> open;
  const Vector3 goalAt = grid.Centre(goal);
  // The straight line is never longer than a way through the cells, so the first time the goal
  // leaves the queue its cost is the lowest.
  auto estimate = [&](int index) { return glm::length(grid.Centre(index) - goalAt); };
  cost[static_cast<size_t>(start)] = 0.0f;
  open.push({estimate(start), start});
  while (!open.empty()) {
    const auto [score, index] = open.top();
    open.pop();
    if (index == goal) break;
    // Cheaper finds are pushed again rather than updated in place. Score minus estimate gives back
    // the cost at the time of the push; the tolerance absorbs float rounding.
    if (score - estimate(index) > cost[static_cast<size_t>(index)] + 1e-3f) continue;  // a stale entry
    const int column = index % grid.columns, row = index / grid.columns;
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        if ((dr == 0 && dc == 0) || !grid.Inside(column + dc, row + dr)) continue;
        const int next = grid.Index(column + dc, row + dr);
        if (grid.Blocked(next)) continue;
        if (dr != 0 && dc != 0 && (grid.Blocked(grid.Index(column + dc, row)) || grid.Blocked(grid.Index(column, row + dr))))
          continue;
        const float step = (dr != 0 && dc != 0) ? 1.41421356f : 1.0f;
        const float reached = cost[static_cast<size_t>(index)] + step * grid.cell;
        if (reached < cost[static_cast<size_t>(next)]) {
          cost[static_cast<size_t>(next)] = reached;
          previous[static_cast<size_t>(next)] = index;
          open.push({reached + estimate(next), next});
        }
      }
    }
  }
  if (goal != start && previous[static_cast<size_t>(goal)] < 0) return {};

  std::vector<int> cells;
  // Among the cells reached only the start has no previous one, so the walk back ends there.
  for (int index = goal; index >= 0; index = previous[static_cast<size_t>(index)]) cells.push_back(index);
  std::reverse(cells.begin(), cells.end());
  // Cut corners: from each kept cell, on to the farthest cell in plain sight.
  std::vector<Vector3> route;
  size_t at = 0;
  while (at + 1 < cells.size()) {
    // The neighbour needs no sight test, as the search already allowed that step; this also
    // guarantees progress.
    size_t far = at + 1;
    for (size_t next = cells.size() - 1; next > at + 1; --next) {
      if (grid.Clear(cells[at], cells[next])) {
        far = next;
        break;
      }
    }
    at = far;
    // The goal cell's centre is left out because the exact end point follows. With start and goal
    // in one cell the route is that point alone.
    if (at + 1 < cells.size()) {
      const Vector3 corner = grid.Centre(cells[at]);
      route.emplace_back(corner.x, from.y, corner.z);
    }
  }
  route.push_back(end);
  return route;
}

}  // namespace engine
