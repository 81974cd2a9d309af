#pragma once
// Draws the engine's scene for its main camera into the current framebuffer (a window's or an
// offscreen one): the world through instanced, batched draws with one directional light and soft
// ambient, then the screen overlay (user interface, joystick, stats) in pixels.
//
// Needs a current OpenGL ES 3.0 context when it is made, while it draws and when it goes.
// As an engine module it draws at the frame's render stage. Each pass has its own file
// (Renderer*.cpp); Renderer.cpp tells the order in which a frame runs them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/FrameStats.hpp"
#include "engine/render/Geometry.hpp"
#include "engine/render/Gl.hpp"
#include "engine/render/GlyphAtlas.hpp"
#include "engine/render/GpuMesh.hpp"
#include "engine/render/SpriteBatch.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/UISystem.hpp"

namespace engine::ui {
class TrueTypeFont;
}

namespace engine {
class HexGrid;
struct MeshData;
}  // namespace engine

namespace engine::render {

class BlobShadow;

class ShaderProgram;
class Texture;

struct DirectionalLight {
  Vector3 direction = glm::normalize(Vector3(-0.35f, -1.0f, 0.45f));  // where the light travels, world
  Color color{1.0f, 0.97f, 0.9f, 1.0f};
  float intensity = 0.75f;
  Color ambient{0.5f, 0.53f, 0.6f, 1.0f};
};

class Renderer : public EngineModule {
 public:
  // Adds world items for the frame (after the scene's own).
  using WorldSource = std::function<void(Engine&, Renderer&, DrawList&)>;
  // Draws into the screen overlay, pixels with the origin bottom left.
  using OverlaySource = std::function<void(Engine&, Renderer&, SpriteBatch&)>;

  Renderer();
  ~Renderer() override;

  bool RunsAt(FrameStage stage) const override { return stage == FrameStage::Render; }
  void OnStage(FrameStage, Engine& engine) override {
    if (active && engine.IsSceneSetUp()) Render(engine);
  }
  // An inactive renderer skips the render stage (hidden window, frames before a screenshot). So
  // does every renderer in a frame whose scene was only just built (the previous picture stays).
  bool active = true;
  // Draws one frame at engine.screen()'s size into the bound framebuffer.
  void Render(Engine& engine);

  // Meshes and textures. Ids stay valid for the renderer's life.
  MeshId Builtin(BuiltinMesh shape) const { return builtin_[static_cast<size_t>(shape)]; }
  MeshId AddMesh(const Geometry& geometry, bool dynamic = false);
  void UpdateMesh(MeshId mesh, size_t firstVertex, const Vertex* vertices, size_t count);
  void UpdateMeshIndices(MeshId mesh, size_t firstIndex, const std::uint32_t* indices, size_t count);
  void RemoveMesh(MeshId mesh);
  // The GPU copy of triangles built in code: uploaded on first use, then only the vertex range the
  // owner marked as changed is rewritten (a full rebuild when the counts changed).
  MeshId MeshFor(const std::shared_ptr<engine::MeshData>& mesh);
  TextureId AddTexture(const Image& image);
  // Named textures (materials name their texture); an unknown name gives 0 (plain white).
  TextureId AddTexture(const std::string& name, const Image& image);
  TextureId FindTexture(std::string_view name) const;
  // The texture a material names: a picture of the engine's TextureLibrary (uploaded on first use
  // and after it was replaced), else one added by name here, else 0.
  TextureId MaterialTexture(const Engine& engine, const std::string& name);
  GLuint GlTexture(TextureId texture) const;

  void AddWorldSource(WorldSource source) { worldSources_.push_back(std::move(source)); }
  void AddOverlaySource(OverlaySource source) { overlaySources_.push_back(std::move(source)); }

  // Helpers for sources.
  // A soft dark disc on the ground (y = shadowPlaneY) under a point.
  void AddBlobShadow(DrawList& list, const Transform& transform, const BlobShadow& shadow) const;
  // A camera-facing square of the given size, unlit.
  void AddBillboard(DrawList& list, const Vector3& position, float size, const Color& color,
                    TextureId texture = 0) const;
  // Rich text (the user interface's markup) whose first baseline starts at origin (pixels, y up),
  // size pixels per em; returns the block's width.
  float DrawText(SpriteBatch& batch, std::string_view text, const Vector2& origin, float size, const Color& color);
  void DrawRect(SpriteBatch& batch, const Vector2& min, const Vector2& max, const Color& color) const;
  void DrawDisc(SpriteBatch& batch, const Vector2& centre, float radius, const Color& color) const;

  DirectionalLight light;  // unless the scene has a SceneLight
  float shadowPlaneY = 0.0f;
  bool showStats = false;
  // The share of the screen's width and height the world is drawn at (kLeastWorldScale to 1).
  // Below 1 the world pass draws into a smaller picture stretched over the screen, while the
  // overlay (text, buttons) still draws at the screen's full size.
  static constexpr float kLeastWorldScale = 0.1f;
  float worldScale = 1.0f;
  // The world picture's size in pixels for this screen.
  Vector2 WorldSize(const Screen& screen) const;
  // The front end tells how long the last frame drawn took (shown by the stats overlay with that
  // frame's draw calls).
  void SetFrameTime(float seconds) { frameTime_ = seconds; }

  // The numbers of the last frame drawn.
  const FrameStats& stats() const { return stats_; }
  // Items and batches of the last frame's world (tests and benchmarks look at them).
  const DrawList& lastWorld() const { return world_; }
  // Tiles rewritten on the GPU during the last frame (a full build counts every tile).
  int lastTileRewrites() const { return tileRewrites_; }

 private:
  void CollectScene(Engine& engine, DrawList& list);
  void DrawWorld(const Matrix4& viewProjection, const std::vector<Batch>& batches);
  void DrawOverlay(Engine& engine);
  void DrawStats(SpriteBatch& batch, const Screen& screen);
  // The world's smaller picture: binds it (the framebuffer bound before is returned), then
  // stretches it over that framebuffer.
  struct WorldTarget;
  std::unique_ptr<WorldTarget> worldTarget_;
  // Whether the framebuffer bound when the renderer was made has a depth buffer; without one (the
  // web page's canvas, which needs none for the overlay) the world is always drawn into its own.
  bool outerHasDepth_ = true;
  GLint BeginWorldTarget(const Screen& screen);
  void StretchWorldTarget(const Screen& screen, GLint outer);

  struct LitProgram;
  // + 1: textured, + 2: a single copy, + 4: flat shaded, + 8: faceted
  std::unique_ptr<LitProgram> lit_[16];
  const LitProgram& Lit(int variant);
  void UseLit(const LitProgram& lit, const Matrix4& viewProjection, bool litPass);
  GLuint instanceBuffer_ = 0;
  DirectionalLight frameLight_;  // this frame's: the scene's sun or the default
  std::vector<std::unique_ptr<GpuMesh>> meshes_;    // index = id - 1
  std::vector<std::unique_ptr<Texture>> textures_;  // index = id - 1
  std::vector<std::pair<std::string, TextureId>> textureNames_;
  struct LibraryTexture {
    std::string name;
    std::uint64_t version;
    TextureId id;
  };
  std::vector<LibraryTexture> libraryTextures_;
  std::vector<MeshId> builtin_;
  std::vector<MeshId> freeMeshes_;
  struct CustomMesh {
    std::weak_ptr<engine::MeshData> source;
    const engine::MeshData* key;
    MeshId id;
    std::uint64_t version;
    size_t vertexCount, indexCount;
  };
  std::vector<CustomMesh> customMeshes_;
  void ForgetExpiredMeshes();
  // The planets drawn: one mesh each, tiles rewritten as their grid reports changes.
  struct Planet;
  std::vector<std::unique_ptr<Planet>> planets_;
  Planet* PlanetFor(HexGrid& grid);
  // The planet's chunks that may show from the camera.
  void AddPlanet(HexGrid& grid, const Matrix4& model, DrawList& list);
  Vector3 viewPosition_{0.0f}, viewForward_{0.0f, 0.0f, 1.0f};
  bool viewOrthographic_ = false;
  TextureId white_ = 0, disc_ = 0, blob_ = 0, icons_ = 0, glyphTexture_ = 0;
  std::unique_ptr<ui::TrueTypeFont> font_;
  std::unique_ptr<GlyphAtlas> glyphs_;
  // A picture the sprites draw: the part of a texture it takes. The user interface's pictures sit
  // in the glyph atlas, so that its text and pictures draw from one texture (each has a texture of
  // its own where no font could be loaded).
  struct SpritePicture {
    TextureId texture = 0;
    Vector2 uvMin{0.0f}, uvMax{1.0f};
  };
  SpritePicture spriteWhite_, spriteDisc_, spriteSoftDisc_, spriteIcons_;
  // Places the pictures in the glyph atlas and makes its texture.
  void MakeSpriteAtlas(const Image& white, const Image& disc, const Image& softDisc, const Image& icons);
  // A rectangle with corners of this radius cut from a disc picture: four quarters of it at the
  // corners, its middle row and column stretched along the edges, its centre inside.
  void DrawRounded(SpriteBatch& batch, const SpritePicture& disc, const Vector2& min, const Vector2& max,
                   float radius, const Color& color) const;
  // Makes the atlas texture hold the glyphs laid out so far.
  void UploadGlyphs();
  // Glyph quads are worked out before they are drawn, so that new glyphs reach the texture first.
  void DrawGlyphs(SpriteBatch& batch, const std::vector<std::pair<GlyphQuad, Color>>& quads);
  // Draws textLayout_ with its first baseline at origin; returns its width.
  float DrawLaidText(SpriteBatch& batch, const Vector2& origin);
  void DrawIcon(SpriteBatch& batch, int index, const Vector2& min, const Vector2& max, float degrees,
                const Color& color) const;
  void DrawInterface(Engine& engine, SpriteBatch& batch);
  std::unique_ptr<SpriteBatch> sprites_;
  std::vector<WorldSource> worldSources_;
  std::vector<OverlaySource> overlaySources_;
  DrawList world_;
  // Kept between frames so that a steady frame allocates nothing.
  std::vector<InstanceData> instances_;
  std::vector<ui::UIDrawItem> uiItems_;
  std::vector<std::pair<GlyphQuad, Color>> glyphQuads_;
  ui::TextLayout textLayout_;
  FrameStats stats_;
  FrameStats building_;
  Quaternion cameraRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float frameTime_ = 0.0f;
  int tileRewrites_ = 0;
};

}  // namespace engine::render
