#pragma once
// The renderer's own parts, shared by the files of its passes: the lit program of the world pass,
// the planets it draws and the smaller picture it may draw the world into.
#include <string>
#include <vector>

#include "engine/hexgrid/HexGrid.hpp"
#include "engine/render/PlanetGeometry.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/ShaderProgram.hpp"

namespace engine::render {

// The lit program comes in sixteen builds, each made on first use: with a texture or without one
// (no texture fetch for the many untextured meshes); for many copies (per-copy data from the
// instance buffer) or for a single one (per-copy data in uniforms, nothing more fetched per vertex
// than the vertex's own); for meshes with normals or for meshes shaded flat from their triangles
// (only those carry the world position to the fragments); and for faceted meshes, whose triangles
// have one normal and one colour: those are lit once per vertex and passed on unblended, so their
// fragments only multiply. Normals turn by the per-copy normal matrix, worked out on the CPU.
struct Renderer::LitProgram {
  // variant: + 1 textured, + 2 a single copy, + 4 flat shaded, + 8 faceted
  explicit LitProgram(int variant);
  ShaderProgram program;
  GLint viewProjection = -1, lightDirection = -1, lightColor = -1, ambient = -1, lit = -1;
  GLint model = -1, instanceColor = -1, uvTransform = -1, normalMatrix = -1;  // single copies only
};

// One planet drawn: one mesh, its tiles rewritten as the grid reports changes.
struct Renderer::Planet {
  Ref<HexGrid> grid;
  PlanetGeometry geometry;
  MeshId mesh = 0;
  bool rebuild = true;
  std::vector<int> changed;
  EventToken tileToken = 0, allToken = 0;
};

// The smaller picture the world is drawn into below the screen's size: a colour texture and a
// depth buffer, and the program that stretches it over the screen.
struct Renderer::WorldTarget {
  WorldTarget();
  ~WorldTarget();
  void Resize(int newWidth, int newHeight);
  ShaderProgram stretch;
  GLint picture = -1;
  GLuint framebuffer = 0, colour = 0, depth = 0;
  int width = 0, height = 0;
};

}  // namespace engine::render
