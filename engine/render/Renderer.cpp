#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/FloatingJoystick.hpp"
#include "engine/render/GpuMesh.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/ShaderProgram.hpp"
#include "engine/render/Texture.hpp"

namespace engine::render {
namespace {

const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aInstanceColor;
layout(location = 9) in vec4 aUvTransform;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vNormal = transpose(inverse(mat3(aModel))) * aNormal;
  vUv = aUv * aUvTransform.zw + aUvTransform.xy;
  vColor = aColor * aInstanceColor;
  gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

const char* kLitFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 base = texture(uTexture, vUv) * vColor;
  float facing = max(dot(normalize(vNormal), -uLightDirection), 0.0);
  vec3 light = mix(vec3(1.0), uAmbient + uLightColor * facing, uLit);
  fragColor = vec4(base.rgb * light, base.a);
}
)";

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

}  // namespace

Renderer::Renderer() {
  lit_ = std::make_unique<ShaderProgram>(kLitVertex, kLitFragment, "lit");
  viewProjectionLocation_ = lit_->Uniform("uViewProjection");
  lightDirectionLocation_ = lit_->Uniform("uLightDirection");
  lightColorLocation_ = lit_->Uniform("uLightColor");
  ambientLocation_ = lit_->Uniform("uAmbient");
  litLocation_ = lit_->Uniform("uLit");
  glGenBuffers(1, &instanceBuffer_);
  for (size_t i = 0; i < kBuiltinCount; ++i) builtin_.push_back(AddMesh(shapes::Build(static_cast<BuiltinMesh>(i))));
  white_ = AddTexture(Image(4, 4, Color(1.0f)));
  disc_ = AddTexture(DiscImage(false));
  blob_ = AddTexture(DiscImage(true));
  font_ = Font::Load(Font::DefaultPath());
  if (font_) fontTexture_ = AddTexture(font_->atlas());
  sprites_ = std::make_unique<SpriteBatch>();
}

Renderer::~Renderer() {
  sprites_.reset();
  meshes_.clear();
  textures_.clear();
  lit_.reset();
  glDeleteBuffers(1, &instanceBuffer_);
}

MeshId Renderer::AddMesh(const Geometry& geometry, bool dynamic) {
  meshes_.push_back(std::make_unique<GpuMesh>(geometry, instanceBuffer_, dynamic));
  return static_cast<MeshId>(meshes_.size());
}

void Renderer::UpdateMesh(MeshId mesh, size_t firstVertex, const Vertex* vertices, size_t count) {
  if (mesh == 0 || mesh > meshes_.size()) return;
  meshes_[mesh - 1]->UpdateVertices(firstVertex, vertices, count);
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

void Renderer::CollectScene(Engine& engine, DrawList&) {
  (void)engine;
}

void Renderer::Render(Engine& engine) {
  building_.Reset();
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
    CollectScene(engine, world_);
    for (const auto& source : worldSources_) source(engine, *this, world_);
    DrawWorld(camera->ViewProjectionMatrix(), world_.Build());
  }
  DrawOverlay(engine);
  stats_ = building_;
}

void Renderer::DrawWorld(const Matrix4& viewProjection, const std::vector<Batch>& batches) {
  if (!lit_->valid() || batches.empty()) return;
  glUseProgram(lit_->id());
  ++building_.stateChanges;
  glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(lightDirectionLocation_, 1, glm::value_ptr(glm::normalize(light.direction)));
  const Vector3 lightColor = Vector3(light.color) * light.intensity;
  glUniform3fv(lightColorLocation_, 1, glm::value_ptr(lightColor));
  glUniform3fv(ambientLocation_, 1, glm::value_ptr(Vector3(light.ambient)));
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The view mirrors z (left-handed world, right-handed GL), so outward faces wind clockwise.
  glFrontFace(GL_CW);

  std::vector<InstanceData> instances;
  const auto& items = world_.items();
  MeshId boundMesh = 0;
  TextureId boundTexture = 0;
  int boundPass = -1;
  for (const Batch& batch : batches) {
    if (batch.mesh == 0 || batch.mesh > meshes_.size()) continue;
    if (static_cast<int>(batch.pass) != boundPass) {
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
      glUniform1f(litLocation_, batch.pass == Pass::Unlit ? 0.0f : 1.0f);
      ++building_.stateChanges;
    }
    if (batch.mesh != boundMesh) {
      boundMesh = batch.mesh;
      meshes_[boundMesh - 1]->Bind();
      ++building_.stateChanges;
    }
    const TextureId texture = batch.texture ? batch.texture : white_;
    if (texture != boundTexture) {
      boundTexture = texture;
      glBindTexture(GL_TEXTURE_2D, GlTexture(texture));
      ++building_.stateChanges;
    }
    instances.clear();
    for (size_t i = batch.first; i < batch.first + batch.count; ++i) {
      instances.push_back({items[i].model, items[i].color, items[i].uvTransform});
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                 instances.data(), GL_STREAM_DRAW);
    const GpuMesh& mesh = *meshes_[boundMesh - 1];
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount(), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    ++building_.drawCalls;
    building_.instances += static_cast<int>(instances.size());
    building_.triangles += static_cast<int>(instances.size()) * mesh.indexCount() / 3;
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
  for (const auto& source : overlaySources_) source(engine, *this, batch);
  for (const auto& object : engine.activeScene().objects()) {
    if (!object->activeInHierarchy()) continue;
    for (FloatingJoystick* joystick : object->GetComponents<FloatingJoystick>()) {
      if (!joystick->IsActiveAndEnabled() || !joystick->held()) continue;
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
  // The counts shown are those of the previous frame: this one is still being drawn.
  std::snprintf(line, sizeof line, "%.1f ms  %d draw calls  %d tris", frameTime_ * 1000.0f, stats_.drawCalls,
                stats_.triangles);
  const float size = std::max(14.0f, 18.0f * screen.dpiScale);
  const Vector2 origin(8.0f, static_cast<float>(screen.height) - size - 6.0f);
  const float width = font_ ? font_->Measure(line, size) : 0.0f;
  DrawRect(batch, origin - Vector2(4.0f, size * 0.3f), origin + Vector2(width + 4.0f, size), Color(0, 0, 0, 0.55f));
  DrawText(batch, line, origin, size, Color(1.0f));
}

float Renderer::DrawText(SpriteBatch& batch, std::string_view text, const Vector2& origin, float size,
                         const Color& color) const {
  if (!font_) return 0.0f;
  std::vector<GlyphQuad> quads;
  const float end = font_->Layout(text, origin, size, quads);
  const GLuint texture = GlTexture(fontTexture_);
  for (const GlyphQuad& q : quads) batch.Draw(texture, q.min, q.max, q.uvMin, q.uvMax, color);
  return end - origin.x;
}

void Renderer::DrawRect(SpriteBatch& batch, const Vector2& min, const Vector2& max, const Color& color) const {
  batch.Draw(GlTexture(white_), min, max, Vector2(0.0f), Vector2(1.0f), color);
}

void Renderer::DrawDisc(SpriteBatch& batch, const Vector2& centre, float radius, const Color& color) const {
  batch.Draw(GlTexture(disc_), centre - Vector2(radius), centre + Vector2(radius), Vector2(0.0f), Vector2(1.0f),
             color);
}

}  // namespace engine::render
