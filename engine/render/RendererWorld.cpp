// The world pass: the scene's meshes, particles, planets and blob shadows collected into the draw
// list, then drawn through instanced, batched calls of the lit program (opaque, then blended).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Camera.hpp"
#include "engine/fx/MeshRenderer.hpp"
#include "engine/fx/ParticleEffect.hpp"
#include "engine/hexgrid/HexGrid.hpp"
#include "engine/render/BlobShadow.hpp"
#include "engine/render/SceneLight.hpp"
#include "engine/render/GpuMesh.hpp"
#include "engine/render/RendererParts.hpp"

namespace engine::render {
namespace {

// The inverse transpose of the model's 3×3 part; a model that flattens everything keeps its own.
glm::mat3 NormalMatrix(const Matrix4& model) {
  const glm::mat3 linear(model);
  const float det = glm::determinant(linear);
  // A model with a zero scale on one axis has determinant 0 and no inverse, so it leaves here.
  // Written as a negated `>`, the test also catches a NaN determinant, which a plain `<=` would
  // let through.
  if (!(std::fabs(det) > 1e-12f)) return linear;
  // Keeps normals at right angles to their surface under uneven scale: a scale of (2, 1, 1)
  // multiplies a normal's x by 0.5, not by 2. The result isn't unit length.
  return glm::transpose(glm::inverse(linear));
}

// On false `out` is left unwritten, and CollectScene passes it uninitialised, so it may be read
// only after true. Custom shapes take that way and get their mesh from MeshFor.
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

// Looked up once at start-up, so CollectScene needs no lookup by name for each mesh.
const int kScrollProperty = Material::PropertyToID("_BaseMap_SC");

}  // namespace

void Renderer::AddBlobShadow(DrawList& list, const Transform& transform, const BlobShadow& shadow) const {
  const Vector3 position = transform.position();
  const float height = position.y - shadowPlaneY;
  float darkness = shadow.darkness;
  // With fadeHeight 4, an object 1 above the plane keeps 0.75 of its darkness and one at 4 or
  // higher keeps none; below the plane the clamp holds it at full. A fadeHeight of 0 turns fading
  // off and never reaches the division.
  if (shadow.fadeHeight > 0.0f && !shadow.atBase) darkness *= std::clamp(1.0f - height / shadow.fadeHeight, 0.0f, 1.0f);
  if (darkness < 0.01f) return;  // nothing to see
  const Vector3 scale = transform.lossyScale();
  // Both sides must be positive, or the shadow falls back to a square from the radius: 0.5 gives 1
  // by 1.
  const bool footprint = shadow.footprint.x > 0.0f && shadow.footprint.y > 0.0f;
  const Vector2 size = footprint ? shadow.footprint : Vector2(shadow.radius * 2.0f);
  if (size.x * std::fabs(scale.x) < 0.01f || size.y * std::fabs(scale.z) < 0.01f) return;
  // Only the heading turns a shadow: it always lies flat.
  const Vector3 forward = transform.rotation() * Vector3(0.0f, 0.0f, 1.0f);
  // Measured from +z towards +x, so a forward of (1, 0, 0) gives 90 degrees, and `heading` turns
  // +z back onto the level part of forward.
  const float yaw = std::atan2(forward.x, forward.z);
  const Quaternion heading = glm::angleAxis(yaw, Vector3(0.0f, 1.0f, 0.0f));
  const Vector3 middle = position + heading * (Vector3(shadow.offset.x, 0.0f, shadow.offset.y) * scale);
  // Unlit items don't write depth but are still tested against it, so the lift and the small
  // constant keep the shadow from tying with ground at the same height.
  const float y = (shadow.atBase ? position.y : shadowPlaneY) + shadow.lift + 0.012f;
  DrawItem item;
  item.mesh = Builtin(BuiltinMesh::Plane);
  item.texture = blob_;
  item.pass = Pass::Unlit;
  item.color = Color(0.0f, 0.0f, 0.0f, darkness);
  // Applied right to left: sized in its own axes, then turned, then moved. Turning before scaling
  // would skew an oblong footprint.
  item.model = glm::translate(Matrix4(1.0f), Vector3(middle.x, y, middle.z)) * glm::mat4_cast(heading) *
               glm::scale(Matrix4(1.0f), Vector3(size.x * std::fabs(scale.x), 1.0f, size.y * std::fabs(scale.z)));
  list.Add(item);
}

// Takes its facing from cameraRotation_, which must therefore hold the frame's camera before
// CollectScene runs. Texture 0 stands for the built-in disc, which is how particles are drawn.
void Renderer::AddBillboard(DrawList& list, const Vector3& position, float size, const Color& color,
                            TextureId texture) const {
  if (!(color.a > 0.0f)) return;  // unlit and blended without depth: a clear one changes nothing
  DrawItem item;
  item.mesh = Builtin(BuiltinMesh::Quad);
  item.texture = texture ? texture : disc_;
  item.pass = Pass::Unlit;
  item.color = color;
  item.model = math::TRS(position, cameraRotation_, Vector3(size));
  list.Add(item);
}

// Appends to `list` without clearing it, and settles frameLight_ along the way. It has to run
// before DrawWorld, whose UseLit sends that light to the programs.
void Renderer::CollectScene(Engine& engine, DrawList& list) {
  frameLight_ = light;
  const float time = static_cast<float>(engine.time().time);
  // Of several enabled SceneLights the last one visited wins, so one in the kept scene replaces
  // one in the active scene.
  for (Scene* scene : {&engine.activeScene(), &engine.keptScene()}) {
    for (const auto& object : scene->objects()) {
      if (!object->activeInHierarchy()) continue;
      const Transform& transform = object->transform();
      for (const auto& component : object->components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* renderer = engine::detail::ComponentAs<MeshRenderer>(component.get())) {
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
          // Only the fraction of the offset is kept: 7.25 becomes 0.25 and -0.25 becomes 0.75. On
          // a repeating texture whole widths change nothing, and a small number keeps its
          // precision in the shader however long the game has run.
          item.uvTransform = Vector4(offset - glm::floor(offset), scale);
          // Alpha alone picks the pass, so a material fading out moves from Opaque to Transparent
          // once it drops below 0.999.
          item.pass = item.color.a < 0.999f ? Pass::Transparent : Pass::Opaque;
          item.model = transform.LocalToWorldMatrix();
          list.Add(item);
        } else if (auto* effect = engine::detail::ComponentAs<ParticleEffect>(component.get())) {
          for (const Particle& p : effect->particles()) AddBillboard(list, p.position, p.size, p.color);
        } else if (auto* grid = engine::detail::ComponentAs<HexGrid>(component.get())) {
          if (grid->IsBuilt()) AddPlanet(*grid, transform.LocalToWorldMatrix(), list);
        } else if (auto* sun = engine::detail::ComponentAs<SceneLight>(component.get())) {
          frameLight_ = {sun->direction, sun->color, sun->intensity, sun->ambient};
        } else if (auto* shadow = engine::detail::ComponentAs<BlobShadow>(component.get())) {
          AddBlobShadow(list, transform, *shadow);
        }
      }
    }
  }
}

// Builds a variant on first use and keeps it. One that failed to build is kept too, so it isn't
// compiled again every frame; DrawWorld skips it through valid(). Variants run from 0 to 15, the
// sum of the four flags DrawWorld adds up, and lit_ needs a slot for each.
const Renderer::LitProgram& Renderer::Lit(int variant) {
  auto& program = lit_[static_cast<size_t>(variant)];
  if (!program) program = std::make_unique<LitProgram>(variant);
  return *program;
}

// Uniform values belong to a program, not to the context, so a switch has to send them again.
// glUseProgram comes first because the glUniform calls write to the program in use.
void Renderer::UseLit(const LitProgram& lit, const Matrix4& viewProjection, bool litPass) {
  glUseProgram(lit.program.id());
  ++building_.stateChanges;
  glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  // The direction may have any length but zero, which normalize can't divide by.
  glUniform3fv(lit.lightDirection, 1, glm::value_ptr(glm::normalize(frameLight_.direction)));
  const Vector3 lightColor = Vector3(frameLight_.color) * frameLight_.intensity;
  glUniform3fv(lit.lightColor, 1, glm::value_ptr(lightColor));
  glUniform3fv(lit.ambient, 1, glm::value_ptr(Vector3(frameLight_.ambient)));
  glUniform1f(lit.lit, litPass ? 1.0f : 0.0f);
}

// Batches refer to world_ by index (`first` and `count`), so they must have been made from its
// present items, with no change to the list in between. GL state is changed only where a batch
// differs from the one before, so the order of the batches decides how many changes are paid for.
void Renderer::DrawWorld(const Matrix4& viewProjection, const std::vector<Batch>& batches) {
  if (batches.empty()) return;
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The view mirrors z (left-handed world, right-handed GL), so outward faces wind clockwise.
  glFrontFace(GL_CW);

  const auto& items = world_.items();
  // These starting values match no drawable batch, so the first one sets its pass, program and
  // mesh.
  MeshId boundMesh = 0;
  TextureId boundTexture = 0;
  int boundPass = -1;
  const LitProgram* boundProgram = nullptr;
  for (const Batch& batch : batches) {
    // Mesh ids count from 1, with 0 for none: id 3 lives in meshes_[2]. An empty slot is passed
    // over.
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
      // Unlit quads overlap freely, so they leave depth alone and one particle can't cut a hole in
      // another behind it. Transparent meshes do write depth.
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
    // Each flag is one bit of the variant: a textured single mesh without normals, not faceted, is
    // 1 + 2 + 4 = 7.
    const LitProgram* program =
        &Lit((batch.texture ? 1 : 0) + (single ? 2 : 0) + (flat ? 4 : 0) + (gpu.faceted() ? 8 : 0));
    if (!program->program.valid()) continue;
    if (program != boundProgram || passChanged) {
      if (program != boundProgram) {
        UseLit(*program, viewProjection, batch.pass != Pass::Unlit);
      } else {
        // Matrix and light stay the same throughout this call, so a program kept across a pass
        // change needs only its lit flag sent.
        glUniform1f(program->lit, batch.pass == Pass::Unlit ? 0.0f : 1.0f);
      }
      boundProgram = program;
    }
    if (batch.mesh != boundMesh) {
      boundMesh = batch.mesh;
      meshes_[boundMesh - 1]->Bind();
      ++building_.stateChanges;
    }
    // An untextured batch leaves the last texture bound, as its program fetches none; a later
    // batch with that texture then needs no new bind.
    if (batch.texture && batch.texture != boundTexture) {
      boundTexture = batch.texture;
      glBindTexture(GL_TEXTURE_2D, GlTexture(boundTexture));
      ++building_.stateChanges;
    }
    const GpuMesh& mesh = *meshes_[boundMesh - 1];
    // An indexCount of 0 means the whole mesh; otherwise only the range from firstIndex is drawn.
    const GLsizei count = batch.indexCount ? static_cast<GLsizei>(batch.indexCount) : mesh.indexCount();
    // With an index buffer bound, GL reads this pointer as a byte offset into it: firstIndex 36
    // becomes 144.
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
      // Giving the buffer a new store for each batch lets the driver avoid waiting for earlier
      // draws that still read the old one.
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)),
                   instances_.data(), GL_STREAM_DRAW);
      glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, indices, static_cast<GLsizei>(batch.count));
    }
    ++building_.drawCalls;
    building_.instances += static_cast<int>(batch.count);
    // Multiplied before dividing: 2 copies of 36 indices count as 24 triangles.
    building_.triangles += static_cast<int>(batch.count) * count / 3;
  }
  // Unbinding keeps later buffer calls from altering the last mesh's vertex array. The depth mask
  // must come back on, since glClear obeys it and would otherwise leave the depth buffer
  // uncleared.
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

}  // namespace engine::render
