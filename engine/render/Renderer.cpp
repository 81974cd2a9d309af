// The renderer's frame, and where its passes meet. One frame draws, in this order:
//   1. the clear of the bound framebuffer (Render, below), or of the world's smaller picture when
//      the world draws below the screen's size (RendererWorldTarget.cpp);
//   2. the world pass (RendererWorld.cpp): the scene's meshes, particles and blob shadows, the
//      planets (RendererPlanet.cpp) and the world sources' items, lit and batched; a smaller
//      picture is then stretched over the bound framebuffer;
//   3. the overlay pass (RendererOverlay.cpp), in screen pixels: the user interface drawn as sprites
//      (RendererSprites.cpp), the overlay sources, the held joystick, the stats line.
// Meshes and textures live in RendererResources.cpp. Screenshots are read back by the offscreen
// front end (engine/platform) after a frame drawn here.
#include "engine/render/Renderer.hpp"

#include "engine/core/Camera.hpp"
#include "engine/hexgrid/HexGrid.hpp"
#include "engine/render/GpuMesh.hpp"
#include "engine/render/IconSheet.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/RendererParts.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/FontMetrics.hpp"

namespace engine::render {
namespace {

constexpr size_t kBuiltinCount = static_cast<size_t>(BuiltinMesh::Count);

Image DiscImage(bool soft) {
  Image image(64, 64, Color(1.0f, 1.0f, 1.0f, 0.0f));
  Painter painter(image);
  if (soft) {
    painter.FillSoftDisc({32.0f, 32.0f}, 32.0f, Color(1.0f));
  } else {
    painter.FillDisc({32.0f, 32.0f}, 31.0f, Color(1.0f));
  }
  return image;
}

// A conveyor belt's rubber: dark with one light chevron per repeat, pointing along v.
Image BeltImage() {
  constexpr int kSize = 64;
  Image image(kSize, kSize, Color(0.22f, 0.23f, 0.26f, 1.0f));
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int across = x < kSize / 2 ? x : kSize - 1 - x;  // 0 at the edges, 31 in the middle
      const int chevron = (y + across) % kSize;
      if (chevron < 10) image.Set(x, y, Color(0.95f, 0.78f, 0.2f, 1.0f));
    }
  }
  return image;
}

}  // namespace

Renderer::Renderer() {
  glGenBuffers(1, &instanceBuffer_);
  for (size_t i = 0; i < kBuiltinCount; ++i) builtin_.push_back(AddMesh(shapes::Build(static_cast<BuiltinMesh>(i))));
  const Image white(4, 4, Color(1.0f)), disc = DiscImage(false), soft = DiscImage(true), icons = IconSheet::Paint();
  white_ = AddTexture(white);
  disc_ = AddTexture(disc);
  blob_ = AddTexture(soft);
  icons_ = AddTexture("icons", icons);
  AddTexture("belt", BeltImage());
  font_ = ui::TrueTypeFont::Load(ui::kDefaultFontPath);
  spriteWhite_ = {white_, Vector2(0.5f), Vector2(0.5f)};
  spriteDisc_ = {disc_, Vector2(0.0f), Vector2(1.0f)};
  spriteSoftDisc_ = {blob_, Vector2(0.0f), Vector2(1.0f)};
  spriteIcons_ = {icons_, Vector2(0.0f), Vector2(1.0f)};
  if (font_) {
    glyphs_ = std::make_unique<GlyphAtlas>(*font_);
    MakeSpriteAtlas(white, disc, soft, icons);
  }
  sprites_ = std::make_unique<SpriteBatch>();
  GLint depthBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  outerHasDepth_ = depthBits > 0;
}

Renderer::~Renderer() {
  for (const auto& planet : planets_) {
    if (HexGrid* grid = planet->grid.Get()) {
      grid->onTileChanged.Remove(planet->tileToken);
      grid->onTilesChanged.Remove(planet->allToken);
    }
  }
  sprites_.reset();
  worldTarget_.reset();
  meshes_.clear();
  textures_.clear();
  for (auto& program : lit_) program.reset();
  glDeleteBuffers(1, &instanceBuffer_);
}

void Renderer::Render(Engine& engine) {
  building_.Reset();
  tileRewrites_ = 0;
  const Screen& screen = engine.screen();
  glBindVertexArray(0);
  Camera* camera = Camera::Main(engine);
  const bool scaled = camera && (worldScale < 1.0f || !outerHasDepth_);
  const GLint outer = scaled ? BeginWorldTarget(screen) : 0;
  if (!scaled) glViewport(0, 0, screen.width, screen.height);
  const Color background = camera ? camera->backgroundColor : Color(0.1f, 0.1f, 0.12f, 1.0f);
  glClearColor(background.r, background.g, background.b, 1.0f);
  glDepthMask(GL_TRUE);
  glStencilMask(0xffu);
  glClearStencil(0);
  // Colour, depth and stencil in one clear: a depth-and-stencil buffer cleared without its stencil
  // makes the driver keep the stencil bits of every pixel by hand.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  world_.Clear();
  if (camera) {
    cameraRotation_ = camera->transform().rotation();
    viewPosition_ = camera->transform().position();
    viewForward_ = camera->transform().forward();
    viewOrthographic_ = camera->orthographic;
    CollectScene(engine, world_);
    for (const auto& source : worldSources_) source(engine, *this, world_);
    DrawWorld(camera->ViewProjectionMatrix(), world_.Build());
  }
  if (scaled) StretchWorldTarget(screen, outer);
  DrawOverlay(engine);
  stats_ = building_;
}

}  // namespace engine::render
