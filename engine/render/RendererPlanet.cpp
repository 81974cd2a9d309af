// The planets of the world pass: one mesh per grid, built when the grid is first drawn (or asks for
// a rebuild), then only the tiles it reports changed are rewritten; chunks past the horizon are
// left out of the draw list.
#include <algorithm>

#include "engine/render/GpuMesh.hpp"
#include "engine/render/RendererParts.hpp"

namespace engine::render {

Renderer::Planet* Renderer::PlanetFor(HexGrid& grid) {
  Planet* planet = nullptr;
  for (size_t i = 0; i < planets_.size();) {
    HexGrid* held = planets_[i]->grid.Get();
    if (!held) {  // the grid is gone: so is its mesh
      RemoveMesh(planets_[i]->mesh);
      planets_.erase(planets_.begin() + static_cast<long>(i));
      continue;
    }
    if (held == &grid) planet = planets_[i].get();
    ++i;
  }
  if (!planet) {
    planets_.push_back(std::make_unique<Planet>());
    planet = planets_.back().get();
    planet->grid = &grid;
    planet->tileToken = grid.onTileChanged.Add([planet](int tile) { planet->changed.push_back(tile); });
    planet->allToken = grid.onTilesChanged.Add([planet] { planet->rebuild = true; });
  }
  if (planet->rebuild) {
    planet->geometry.Build(grid);
    RemoveMesh(planet->mesh);
    planet->mesh = planet->geometry.TileCount() > 0 ? AddMesh(planet->geometry.geometry(), true) : 0;
    // Every tile's top and wall is one colour and one normal, whatever is rewritten later.
    if (planet->mesh) meshes_[planet->mesh - 1]->KeepFaceted();
    planet->geometry.ClearChanges();
    planet->rebuild = false;
    planet->changed.clear();
    tileRewrites_ += planet->geometry.TileCount();
  }
  PlanetGeometry& geometry = planet->geometry;
  for (int tile : planet->changed) {
    if (geometry.RewriteTile(grid, tile)) ++tileRewrites_;
  }
  planet->changed.clear();
  geometry.WriteChangedWallLists();
  // A tile whose height changed rewrote its neighbours' walls and the wall lists around it too.
  for (int tile : geometry.changedTiles()) {
    const size_t first = geometry.FirstVertex(tile);
    UpdateMesh(planet->mesh, first, &geometry.geometry().vertices[first], geometry.VertexCount(tile));
  }
  for (const auto& [first, count] : geometry.changedIndexRanges()) {
    UpdateMeshIndices(planet->mesh, first, &geometry.geometry().indices[first], count);
  }
  geometry.ClearChanges();
  return planet;
}
void Renderer::AddPlanet(HexGrid& grid, const Matrix4& model, DrawList& list) {
  const Planet* planet = PlanetFor(grid);
  if (!planet || planet->mesh == 0) return;
  DrawItem item;
  item.mesh = planet->mesh;
  item.model = model;
  // The viewer in the planet's own space: chunks on its far side are left out.
  const Matrix4 toLocal = glm::inverse(model);
  const Vector3 viewer = viewOrthographic_ ? Vector3(toLocal * Vector4(-viewForward_, 0.0f))
                                           : Vector3(toLocal * Vector4(viewPosition_, 1.0f));
  const float base = std::min(HexSphere::Radius, HexSphere::Radius + grid.extrusionHeight);
  // Room for every chunk, however many show this frame: turning the planet allocates nothing.
  list.Reserve(list.Size() + planet->geometry.chunks().size());
  for (const PlanetGeometry::Chunk& chunk : planet->geometry.chunks()) {
    if (chunk.indexCount == 0 || !PlanetGeometry::MayShow(chunk, viewer, viewOrthographic_, base)) continue;
    item.firstIndex = chunk.firstIndex;
    item.indexCount = chunk.indexCount;
    list.Add(item);
  }
}

}  // namespace engine::render
