#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/fx/MeshData.hpp"
#include "engine/fx/MeshRenderer.hpp"
#include "engine/fx/ParticleEffect.hpp"
#include "engine/fx/TextureLibrary.hpp"
#include "engine/hexgrid/HexGrid.hpp"
#include "engine/input/FloatingJoystick.hpp"
#include "engine/render/BlobShadow.hpp"
#include "engine/render/GpuMesh.hpp"
#include "engine/render/IconSheet.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/PlanetGeometry.hpp"
#include "engine/render/ShaderProgram.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/FontMetrics.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/UISystem.hpp"

namespace engine::render {
namespace {

// The lit program comes in sixteen builds, each made on first use: with a texture or without one
// (no texture fetch for the many untextured meshes); for many copies (per-copy data from the
// instance buffer) or for a single one (per-copy data in uniforms, nothing more fetched per vertex
// than the vertex's own); for meshes with normals or for meshes shaded flat from their triangles
// (only those carry the world position to the fragments); and for faceted meshes, whose triangles
// have one normal and one colour: those are lit once per vertex and passed on unblended, so their
// fragments only multiply. Normals turn by the per-copy normal matrix, worked out on the CPU.
const char* kLitVertex = R"(
#define VERTEX_LIGHT (FACETED == 1 && FLAT == 0)
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#if SINGLE
uniform mat4 uModel;
uniform vec4 uInstanceColor;
uniform vec4 uUvTransform;
uniform mat3 uNormalMatrix;
#define aModel uModel
#define aInstanceColor uInstanceColor
#define aUvTransform uUvTransform
#define aNormalMatrix uNormalMatrix
#else
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aInstanceColor;
layout(location = 9) in vec4 aUvTransform;
layout(location = 10) in mat3 aNormalMatrix;
#endif
uniform mat4 uViewProjection;
#if VERTEX_LIGHT
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
flat out vec3 vLight;
flat out vec4 vColor;
#elif FACETED
flat out vec3 vNormal;
flat out vec4 vColor;
#else
out vec3 vNormal;
out vec4 vColor;
#endif
#if FLAT
out vec3 vWorld;
#endif
#if TEXTURED
out vec2 vUv;
#endif
void main() {
  vec3 normal = aNormalMatrix * aNormal;
#if VERTEX_LIGHT
  float facing = max(dot(normalize(normal), -uLightDirection), 0.0);
  vLight = mix(vec3(1.0), uAmbient + uLightColor * facing, uLit);
#else
  vNormal = normal;
#endif
  vec4 world = aModel * vec4(aPosition, 1.0);
#if FLAT
  vWorld = world.xyz;
#endif
#if TEXTURED
  vUv = aUv * aUvTransform.zw + aUvTransform.xy;
#endif
  vColor = aColor * aInstanceColor;
  gl_Position = uViewProjection * world;
}
)";

const char* kLitFragment = R"(
#define VERTEX_LIGHT (FACETED == 1 && FLAT == 0)
precision mediump float;
#if VERTEX_LIGHT
flat in vec3 vLight;
flat in vec4 vColor;
#else
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
#if FACETED
flat in vec3 vNormal;
flat in vec4 vColor;
#else
in vec3 vNormal;
in vec4 vColor;
#endif
#endif
#if FLAT
in vec3 vWorld;
#endif
#if TEXTURED
uniform sampler2D uTexture;
in vec2 vUv;
#endif
out vec4 fragColor;
void main() {
#if TEXTURED
  vec4 base = texture(uTexture, vUv) * vColor;
#else
  vec4 base = vColor;
#endif
#if VERTEX_LIGHT
  vec3 light = vLight;
#else
  // Meshes without normals shade flat from their triangles. The world is left-handed, so the
  // screen-space cross product points away from the viewer and is turned round.
#if FLAT
  vec3 normal = dot(vNormal, vNormal) > 1e-6 ? normalize(vNormal) : -normalize(cross(dFdx(vWorld), dFdy(vWorld)));
#else
  vec3 normal = normalize(vNormal);
#endif
  float facing = max(dot(normal, -uLightDirection), 0.0);
  vec3 light = mix(vec3(1.0), uAmbient + uLightColor * facing, uLit);
#endif
  fragColor = vec4(base.rgb * light, base.a);
}
)";

std::string LitSource(const char* body, int variant) {
  const auto flag = [variant](int bit) { return (variant & bit) != 0 ? "1\n" : "0\n"; };
  return std::string("#version 300 es\n#define TEXTURED ") + flag(1) + "#define SINGLE " + flag(2) + "#define FLAT " +
         flag(4) + "#define FACETED " + flag(8) + body;
}

// The inverse transpose of the model's 3×3 part; a model that flattens everything keeps its own.
glm::mat3 NormalMatrix(const Matrix4& model) {
  const glm::mat3 linear(model);
  const float det = glm::determinant(linear);
  if (!(std::fabs(det) > 1e-12f)) return linear;
  return glm::transpose(glm::inverse(linear));
}

Geometry ToGeometry(const engine::MeshData& data) {
  Geometry g;
  g.vertices.resize(data.positions.size());
  for (size_t i = 0; i < data.positions.size(); ++i) {
    Vertex& v = g.vertices[i];
    v.position = data.positions[i];
    // A zero normal asks the shader for flat shading from the triangle.
    v.normal = i < data.normals.size() ? data.normals[i] : Vector3(0.0f);
    v.uv = i < data.uvs.size() ? data.uvs[i] : Vector2(0.0f);
    v.color = i < data.colors.size() ? data.colors[i] : Color(1.0f);
  }
  g.indices = data.indices;
  return g;
}

bool ToBuiltin(MeshShape shape, BuiltinMesh& out) {
  switch (shape) {
    case MeshShape::Box:
      out = BuiltinMesh::Box;
      return true;
    case MeshShape::Cylinder:
      out = BuiltinMesh::Cylinder;
      return true;
    case MeshShape::Sphere:
      out = BuiltinMesh::Sphere;
      return true;
    case MeshShape::Capsule:
      out = BuiltinMesh::Capsule;
      return true;
    case MeshShape::Cone:
      out = BuiltinMesh::Cone;
      return true;
    case MeshShape::Plane:
      out = BuiltinMesh::Plane;
      return true;
    case MeshShape::HexPrism:
      out = BuiltinMesh::HexPrism;
      return true;
    case MeshShape::Custom:
      break;
  }
  return false;
}

constexpr size_t kBuiltinCount = static_cast<size_t>(BuiltinMesh::Count);
const int kScrollProperty = Material::PropertyToID("_BaseMap_SC");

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

struct Renderer::Planet {
  Ref<HexGrid> grid;
  PlanetGeometry geometry;
  MeshId mesh = 0;
  bool rebuild = true;
  std::vector<int> changed;
  EventToken tileToken = 0, allToken = 0;
};

struct Renderer::LitProgram {
  explicit LitProgram(int variant)
      : program(LitSource(kLitVertex, variant), LitSource(kLitFragment, variant), "lit " + std::to_string(variant)) {
    viewProjection = program.Uniform("uViewProjection");
    lightDirection = program.Uniform("uLightDirection");
    lightColor = program.Uniform("uLightColor");
    ambient = program.Uniform("uAmbient");
    lit = program.Uniform("uLit");
    model = program.Uniform("uModel");
    instanceColor = program.Uniform("uInstanceColor");
    uvTransform = program.Uniform("uUvTransform");
    normalMatrix = program.Uniform("uNormalMatrix");
  }
  ShaderProgram program;
  GLint viewProjection = -1, lightDirection = -1, lightColor = -1, ambient = -1, lit = -1;
  GLint model = -1, instanceColor = -1, uvTransform = -1, normalMatrix = -1;  // single copies only
};

Renderer::Renderer() {
  glGenBuffers(1, &instanceBuffer_);
  for (size_t i = 0; i < kBuiltinCount; ++i) builtin_.push_back(AddMesh(shapes::Build(static_cast<BuiltinMesh>(i))));
  white_ = AddTexture(Image(4, 4, Color(1.0f)));
  disc_ = AddTexture(DiscImage(false));
  blob_ = AddTexture(DiscImage(true));
  icons_ = AddTexture("icons", IconSheet::Paint());
  AddTexture("belt", BeltImage());
  font_ = ui::TrueTypeFont::Load(ui::kDefaultFontPath);
  if (font_) {
    glyphs_ = std::make_unique<GlyphAtlas>(*font_);
    glyphTexture_ = AddTexture(glyphs_->image());
    glyphs_->ClearChanged();
  }
  sprites_ = std::make_unique<SpriteBatch>();
}

Renderer::~Renderer() {
  for (const auto& planet : planets_) {
    if (HexGrid* grid = planet->grid.Get()) {
      grid->onTileChanged.Remove(planet->tileToken);
      grid->onTilesChanged.Remove(planet->allToken);
    }
  }
  sprites_.reset();
  meshes_.clear();
  textures_.clear();
  for (auto& program : lit_) program.reset();
  glDeleteBuffers(1, &instanceBuffer_);
}

MeshId Renderer::AddMesh(const Geometry& geometry, bool dynamic) {
  auto mesh = std::make_unique<GpuMesh>(geometry, instanceBuffer_, dynamic);
  if (!freeMeshes_.empty()) {
    const MeshId id = freeMeshes_.back();
    freeMeshes_.pop_back();
    meshes_[id - 1] = std::move(mesh);
    return id;
  }
  meshes_.push_back(std::move(mesh));
  return static_cast<MeshId>(meshes_.size());
}

void Renderer::RemoveMesh(MeshId mesh) {
  if (mesh == 0 || mesh > meshes_.size() || !meshes_[mesh - 1]) return;
  meshes_[mesh - 1].reset();
  freeMeshes_.push_back(mesh);
}

MeshId Renderer::MeshFor(const std::shared_ptr<engine::MeshData>& mesh) {
  if (!mesh) return 0;
  for (CustomMesh& entry : customMeshes_) {
    if (entry.key != mesh.get() || entry.source.expired()) continue;
    if (entry.version != mesh->version()) {
      if (entry.vertexCount != mesh->positions.size() || entry.indexCount != mesh->indices.size()) {
        RemoveMesh(entry.id);
        entry.id = AddMesh(ToGeometry(*mesh), true);
        entry.vertexCount = mesh->positions.size();
        entry.indexCount = mesh->indices.size();
      } else if (mesh->HasChangedRange()) {
        const size_t first = mesh->changedBegin();
        const size_t end = std::min(mesh->changedEnd(), mesh->positions.size());
        engine::MeshData slice;
        const auto copy = [&](const auto& from, auto& to) {
          if (from.size() >= end)
            to.assign(from.begin() + static_cast<long>(first), from.begin() + static_cast<long>(end));
        };
        copy(mesh->positions, slice.positions);
        copy(mesh->normals, slice.normals);
        copy(mesh->uvs, slice.uvs);
        copy(mesh->colors, slice.colors);
        const Geometry part = ToGeometry(slice);
        UpdateMesh(entry.id, first, part.vertices.data(), part.vertices.size());
      }
      mesh->ClearChangedRange();
      entry.version = mesh->version();
    }
    return entry.id;
  }
  ForgetExpiredMeshes();
  const MeshId id = AddMesh(ToGeometry(*mesh), true);
  mesh->ClearChangedRange();
  customMeshes_.push_back({mesh, mesh.get(), id, mesh->version(), mesh->positions.size(), mesh->indices.size()});
  return id;
}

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

void Renderer::ForgetExpiredMeshes() {
  for (size_t i = 0; i < customMeshes_.size();) {
    if (customMeshes_[i].source.expired()) {
      RemoveMesh(customMeshes_[i].id);
      customMeshes_.erase(customMeshes_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

void Renderer::UpdateMesh(MeshId mesh, size_t firstVertex, const Vertex* vertices, size_t count) {
  if (mesh == 0 || mesh > meshes_.size() || !meshes_[mesh - 1]) return;
  meshes_[mesh - 1]->UpdateVertices(firstVertex, vertices, count);
}

void Renderer::UpdateMeshIndices(MeshId mesh, size_t firstIndex, const std::uint32_t* indices, size_t count) {
  if (mesh == 0 || mesh > meshes_.size() || !meshes_[mesh - 1]) return;
  meshes_[mesh - 1]->UpdateIndices(firstIndex, indices, count);
}

TextureId Renderer::AddTexture(const Image& image) {
  textures_.push_back(std::make_unique<Texture>(image));
  return static_cast<TextureId>(textures_.size());
}

TextureId Renderer::AddTexture(const std::string& name, const Image& image) {
  const TextureId id = AddTexture(image);
  for (auto& entry : textureNames_) {
    if (entry.first == name) {
      entry.second = id;
      return id;
    }
  }
  textureNames_.emplace_back(name, id);
  return id;
}

TextureId Renderer::FindTexture(std::string_view name) const {
  for (const auto& entry : textureNames_) {
    if (entry.first == name) return entry.second;
  }
  return 0;
}

TextureId Renderer::MaterialTexture(const Engine& engine, const std::string& name) {
  if (name.empty()) return 0;
  const TextureLibrary* library = engine.Get<TextureLibrary>();
  const TexturePicture* picture = library ? library->Find(name) : nullptr;
  if (!picture) return FindTexture(name);
  const std::uint64_t version = library->VersionOf(name);
  auto uploaded = std::find_if(libraryTextures_.begin(), libraryTextures_.end(),
                               [&](const LibraryTexture& t) { return t.name == name; });
  if (uploaded != libraryTextures_.end() && uploaded->version == version) return uploaded->id;
  Image image(picture->width, picture->height);
  image.pixels = picture->pixels;  // row 0 goes up as v = 0
  if (uploaded != libraryTextures_.end() && textures_[uploaded->id - 1]->width() == image.width &&
      textures_[uploaded->id - 1]->height() == image.height) {
    textures_[uploaded->id - 1]->Update(image);
    uploaded->version = version;
    return uploaded->id;
  }
  const TextureId id = AddTexture(image);
  if (uploaded != libraryTextures_.end()) {
    *uploaded = {name, version, id};
  } else {
    libraryTextures_.push_back({name, version, id});
  }
  return id;
}

GLuint Renderer::GlTexture(TextureId texture) const {
  if (texture == 0 || texture > textures_.size()) texture = white_;
  return textures_[texture - 1]->id();
}

void Renderer::AddBlobShadow(DrawList& list, const Vector3& position, float radius) const {
  DrawItem item;
  item.mesh = Builtin(BuiltinMesh::Plane);
  item.texture = blob_;
  item.pass = Pass::Unlit;
  item.color = Color(0.0f, 0.0f, 0.0f, 0.35f);
  item.model = glm::translate(Matrix4(1.0f), Vector3(position.x, shadowPlaneY + 0.01f, position.z)) *
               glm::scale(Matrix4(1.0f), Vector3(radius * 2.0f, 1.0f, radius * 2.0f));
  list.Add(item);
}

void Renderer::AddBillboard(DrawList& list, const Vector3& position, float size, const Color& color,
                            TextureId texture) const {
  DrawItem item;
  item.mesh = Builtin(BuiltinMesh::Quad);
  item.texture = texture ? texture : disc_;
  item.pass = Pass::Unlit;
  item.color = color;
  item.model = math::TRS(position, cameraRotation_, Vector3(size));
  list.Add(item);
}

void Renderer::CollectScene(Engine& engine, DrawList& list) {
  const float time = static_cast<float>(engine.time().time);
  for (Scene* scene : {&engine.activeScene(), &engine.keptScene()}) {
    for (const auto& object : scene->objects()) {
      if (!object->activeInHierarchy()) continue;
      const Transform& transform = object->transform();
      for (const auto& component : object->components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* renderer = dynamic_cast<MeshRenderer*>(component.get())) {
          if (!renderer->ShouldDraw()) continue;
          DrawItem item;
          BuiltinMesh builtin;
          item.mesh = ToBuiltin(renderer->shape(), builtin) ? Builtin(builtin) : MeshFor(renderer->customMesh());
          if (item.mesh == 0) continue;
          const Material& material = *renderer->sharedMaterial();
          item.texture = MaterialTexture(engine, material.texture());
          item.color = material.color();
          // "_BaseMap_SC" scrolls the main texture, in texture widths per second of game time.
          const Vector2 scroll = Vector2(material.GetVector(kScrollProperty));
          const Vector2 offset = material.mainTextureOffset() + scroll * time;
          const Vector2 scale = material.mainTextureScale();
          item.uvTransform = Vector4(offset - glm::floor(offset), scale);
          item.pass = item.color.a < 0.999f ? Pass::Transparent : Pass::Opaque;
          item.model = transform.LocalToWorldMatrix();
          list.Add(item);
        } else if (auto* effect = dynamic_cast<ParticleEffect*>(component.get())) {
          for (const Particle& p : effect->particles()) AddBillboard(list, p.position, p.size, p.color);
        } else if (auto* grid = dynamic_cast<HexGrid*>(component.get())) {
          if (grid->IsBuilt()) AddPlanet(*grid, transform.LocalToWorldMatrix(), list);
        } else if (auto* shadow = dynamic_cast<BlobShadow*>(component.get())) {
          AddBlobShadow(list, transform.position(), shadow->radius);
        }
      }
    }
  }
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

void Renderer::Render(Engine& engine) {
  building_.Reset();
  tileRewrites_ = 0;
  const Screen& screen = engine.screen();
  glBindVertexArray(0);
  glViewport(0, 0, screen.width, screen.height);
  Camera* camera = Camera::Main(engine);
  const Color background = camera ? camera->backgroundColor : Color(0.1f, 0.1f, 0.12f, 1.0f);
  glClearColor(background.r, background.g, background.b, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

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
  DrawOverlay(engine);
  stats_ = building_;
}

const Renderer::LitProgram& Renderer::Lit(int variant) {
  auto& program = lit_[static_cast<size_t>(variant)];
  if (!program) program = std::make_unique<LitProgram>(variant);
  return *program;
}

void Renderer::UseLit(const LitProgram& lit, const Matrix4& viewProjection, bool litPass) {
  glUseProgram(lit.program.id());
  ++building_.stateChanges;
  glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(lit.lightDirection, 1, glm::value_ptr(glm::normalize(light.direction)));
  const Vector3 lightColor = Vector3(light.color) * light.intensity;
  glUniform3fv(lit.lightColor, 1, glm::value_ptr(lightColor));
  glUniform3fv(lit.ambient, 1, glm::value_ptr(Vector3(light.ambient)));
  glUniform1f(lit.lit, litPass ? 1.0f : 0.0f);
}

void Renderer::DrawWorld(const Matrix4& viewProjection, const std::vector<Batch>& batches) {
  if (batches.empty()) return;
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The view mirrors z (left-handed world, right-handed GL), so outward faces wind clockwise.
  glFrontFace(GL_CW);

  const auto& items = world_.items();
  MeshId boundMesh = 0;
  TextureId boundTexture = 0;
  int boundPass = -1;
  const LitProgram* boundProgram = nullptr;
  for (const Batch& batch : batches) {
    if (batch.mesh == 0 || batch.mesh > meshes_.size() || !meshes_[batch.mesh - 1]) continue;
    const bool passChanged = static_cast<int>(batch.pass) != boundPass;
    if (passChanged) {
      boundPass = static_cast<int>(batch.pass);
      const bool blended = batch.pass != Pass::Opaque;
      if (blended) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      } else {
        glDisable(GL_BLEND);
      }
      glDepthMask(batch.pass == Pass::Unlit ? GL_FALSE : GL_TRUE);
      if (batch.pass == Pass::Unlit) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
      }
      ++building_.stateChanges;
    }
    // Untextured meshes take the program without a texture fetch, single copies the one without
    // instance data, meshes with normals the one without flat shading.
    const bool single = batch.count == 1;
    const GpuMesh& gpu = *meshes_[batch.mesh - 1];
    const bool flat = !gpu.hasNormals();
    const LitProgram* program =
        &Lit((batch.texture ? 1 : 0) + (single ? 2 : 0) + (flat ? 4 : 0) + (gpu.faceted() ? 8 : 0));
    if (!program->program.valid()) continue;
    if (program != boundProgram || passChanged) {
      if (program != boundProgram) {
        UseLit(*program, viewProjection, batch.pass != Pass::Unlit);
      } else {
        glUniform1f(program->lit, batch.pass == Pass::Unlit ? 0.0f : 1.0f);
      }
      boundProgram = program;
    }
    if (batch.mesh != boundMesh) {
      boundMesh = batch.mesh;
      meshes_[boundMesh - 1]->Bind();
      ++building_.stateChanges;
    }
    if (batch.texture && batch.texture != boundTexture) {
      boundTexture = batch.texture;
      glBindTexture(GL_TEXTURE_2D, GlTexture(boundTexture));
      ++building_.stateChanges;
    }
    const GpuMesh& mesh = *meshes_[boundMesh - 1];
    const GLsizei count = batch.indexCount ? static_cast<GLsizei>(batch.indexCount) : mesh.indexCount();
    const auto offset = static_cast<std::uintptr_t>(batch.indexCount ? batch.firstIndex : 0) * sizeof(std::uint32_t);
    const auto* indices = reinterpret_cast<const void*>(offset);
    if (single) {
      const DrawItem& item = items[batch.first];
      glUniformMatrix4fv(program->model, 1, GL_FALSE, glm::value_ptr(item.model));
      glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, glm::value_ptr(NormalMatrix(item.model)));
      glUniform4fv(program->instanceColor, 1, glm::value_ptr(item.color));
      glUniform4fv(program->uvTransform, 1, glm::value_ptr(item.uvTransform));
      glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, indices);
    } else {
      instances_.clear();
      for (size_t i = batch.first; i < batch.first + batch.count; ++i) {
        instances_.push_back({items[i].model, items[i].color, items[i].uvTransform, NormalMatrix(items[i].model)});
      }
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)),
                   instances_.data(), GL_STREAM_DRAW);
      glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, indices, static_cast<GLsizei>(batch.count));
    }
    ++building_.drawCalls;
    building_.instances += static_cast<int>(batch.count);
    building_.triangles += static_cast<int>(batch.count) * count / 3;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

void Renderer::DrawOverlay(Engine& engine) {
  const Screen& screen = engine.screen();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // y-up pixel space winds the other way; nothing here needs culling
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  const Matrix4 pixels =
      glm::ortho(0.0f, static_cast<float>(screen.width), 0.0f, static_cast<float>(screen.height), -1.0f, 1.0f);
  SpriteBatch& batch = *sprites_;
  batch.Begin(pixels, building_);
  DrawInterface(engine, batch);
  for (const auto& source : overlaySources_) source(engine, *this, batch);
  for (const auto& object : engine.activeScene().objects()) {
    if (!object->activeInHierarchy()) continue;
    for (const auto& component : object->components()) {
      const auto* joystick = dynamic_cast<const FloatingJoystick*>(component.get());
      if (!joystick || !joystick->IsActiveAndEnabled() || !joystick->held()) continue;
      const float r = joystick->radius();
      DrawDisc(batch, joystick->centre(), r * 1.15f, Color(1.0f, 1.0f, 1.0f, 0.25f));
      DrawDisc(batch, joystick->knob(), r * 0.45f, Color(1.0f, 1.0f, 1.0f, 0.8f));
    }
  }
  if (showStats) DrawStats(batch, screen);
  batch.End();
  glDisable(GL_BLEND);
}

void Renderer::DrawStats(SpriteBatch& batch, const Screen& screen) {
  char line[96];
  // The numbers of the frame drawn before this one: the time the front end measured for it, and
  // its draw calls and triangles (a picture draws its frame twice, so they describe what it shows).
  std::snprintf(line, sizeof line, "%.1f ms  %d draw calls  %d tris", frameTime_ * 1000.0f, stats_.drawCalls,
                stats_.triangles);
  if (!font_) return;
  const float size = std::max(14.0f, 18.0f * screen.dpiScale);
  const Vector2 origin(8.0f, static_cast<float>(screen.height) - size - 6.0f);
  // The panel goes first, as wide as the text.
  ui::LayoutRichText(line, size, Color(1.0f), *font_, textLayout_);
  DrawRect(batch, origin - Vector2(4.0f, size * 0.3f), origin + Vector2(textLayout_.width + 4.0f, size),
           Color(0, 0, 0, 0.55f));
  DrawLaidText(batch, origin);
}

float Renderer::DrawText(SpriteBatch& batch, std::string_view text, const Vector2& origin, float size,
                         const Color& color) {
  if (!font_) return 0.0f;
  ui::LayoutRichText(text, size, color, *font_, textLayout_);
  return DrawLaidText(batch, origin);
}

float Renderer::DrawLaidText(SpriteBatch& batch, const Vector2& origin) {
  ui::TextLayout& layout = textLayout_;
  if (layout.lines.empty()) return 0.0f;
  layout.Translate(origin - Vector2(0.0f, layout.lines.front().baseline));
  for (const ui::TextSprite& sprite : layout.sprites) {
    DrawIcon(batch, sprite.index, sprite.rect.min(), sprite.rect.max(), 0.0f, sprite.color);
  }
  glyphQuads_.clear();
  for (const ui::TextGlyph& glyph : layout.glyphs) {
    GlyphQuad quad;
    if (glyphs_->Quad(glyph.codepoint, glyph.pen, glyph.size, quad)) glyphQuads_.emplace_back(quad, glyph.color);
  }
  DrawGlyphs(batch, glyphQuads_);
  return layout.width;
}

void Renderer::DrawGlyphs(SpriteBatch& batch, const std::vector<std::pair<GlyphQuad, Color>>& quads) {
  if (quads.empty()) return;
  if (glyphs_->changed()) {
    textures_[glyphTexture_ - 1]->Update(glyphs_->image());
    glyphs_->ClearChanged();
  }
  const GLuint texture = GlTexture(glyphTexture_);
  for (const auto& [q, color] : quads) batch.Draw(texture, q.min, q.max, q.uvMin, q.uvMax, color);
}

void Renderer::DrawIcon(SpriteBatch& batch, int index, const Vector2& min, const Vector2& max, float degrees,
                        const Color& color) const {
  Vector2 uvMin(0.0f), uvMax(1.0f);
  const bool icon = index >= 0 && IconSheet::UvRect(index, uvMin, uvMax);
  const GLuint texture = GlTexture(icon ? icons_ : white_);
  if (degrees == 0.0f) {
    batch.Draw(texture, min, max, uvMin, uvMax, color);
    return;
  }
  // Turned about the centre, counter-clockwise for positive degrees (y up).
  const Vector2 centre = 0.5f * (min + max);
  const float c = std::cos(degrees * math::Deg2Rad), s = std::sin(degrees * math::Deg2Rad);
  const auto turn = [&](const Vector2& p) {
    const Vector2 d = p - centre;
    return centre + Vector2(d.x * c - d.y * s, d.x * s + d.y * c);
  };
  const Vector2 corners[4] = {turn(min), turn({max.x, min.y}), turn(max), turn({min.x, max.y})};
  const Vector2 uvs[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
  batch.DrawQuad(texture, corners, uvs, color);
}

void Renderer::DrawInterface(Engine& engine, SpriteBatch& batch) {
  const ui::UISystem* system = engine.Get<ui::UISystem>();
  if (!system) return;
  std::vector<std::pair<GlyphQuad, Color>>& glyphs = glyphQuads_;
  glyphs.clear();
  system->BuildDrawList(uiItems_);
  // Runs of glyphs are drawn together, but never across a quad that lies over them.
  for (const ui::UIDrawItem& item : uiItems_) {
    if (item.kind == ui::UIDrawItem::Kind::Glyph) {
      GlyphQuad quad;
      if (glyphs_ && glyphs_->Quad(item.codepoint, item.pen, item.size, quad)) glyphs.emplace_back(quad, item.color);
      continue;
    }
    if (glyphs_) DrawGlyphs(batch, glyphs);
    glyphs.clear();
    DrawIcon(batch, item.sprite, item.rect.min(), item.rect.max(), item.rotation, item.color);
  }
  if (glyphs_) DrawGlyphs(batch, glyphs);
}

void Renderer::DrawRect(SpriteBatch& batch, const Vector2& min, const Vector2& max, const Color& color) const {
  batch.Draw(GlTexture(white_), min, max, Vector2(0.0f), Vector2(1.0f), color);
}

void Renderer::DrawDisc(SpriteBatch& batch, const Vector2& centre, float radius, const Color& color) const {
  batch.Draw(GlTexture(disc_), centre - Vector2(radius), centre + Vector2(radius), Vector2(0.0f), Vector2(1.0f), color);
}

}  // namespace engine::render
