// The renderer's meshes and textures: ids handed out and reused, meshes built in code uploaded and
// rewritten in the ranges their owners changed, the texture library's pictures uploaded on use.
#include <algorithm>

#include "engine/fx/MeshData.hpp"
#include "engine/fx/TextureLibrary.hpp"
#include "engine/render/GpuMesh.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"

namespace engine::render {
namespace {

// Keeps the tables behind mesh and texture ids. An id is the table index plus one, which leaves 0
// to mean none; a removed mesh leaves an empty slot whose id is handed out again, while textures
// are only appended or rewritten in place. MeshFor and MaterialTexture compare the version they
// last uploaded with the source's current one, so an unchanged source costs a lookup and no
// upload. ToGeometry fills in missing normals, texture coordinates and colours for both full and
// partial mesh uploads.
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

}  // namespace

// Takes the id freed last before growing the table: with three meshes and id 2 removed, the next
// mesh goes into slot 1 and gets id 2 again.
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

// The slot is emptied, not erased, so the ids of other meshes keep pointing at the right place. Id
// 0 and an id already removed are ignored, which keeps an id from entering the free list twice.
void Renderer::RemoveMesh(MeshId mesh) {
  if (mesh == 0 || mesh > meshes_.size() || !meshes_[mesh - 1]) return;
  meshes_[mesh - 1].reset();
  freeMeshes_.push_back(mesh);
}

MeshId Renderer::MeshFor(const std::shared_ptr<engine::MeshData>& mesh) {
  if (!mesh) return 0;
  for (CustomMesh& entry : customMeshes_) {
    // A new mesh can be allocated at the address of a destroyed one, so a matching address counts
    // only while the entry's own source is alive.
    if (entry.key != mesh.get() || entry.source.expired()) continue;
    if (entry.version != mesh->version()) {
      // Changed counts need new buffers. The id just freed is the first one AddMesh takes, so the
      // mesh keeps its id through the rebuild.
      if (entry.vertexCount != mesh->positions.size() || entry.indexCount != mesh->indices.size()) {
        RemoveMesh(entry.id);
        entry.id = AddMesh(ToGeometry(*mesh), true);
        entry.vertexCount = mesh->positions.size();
        entry.indexCount = mesh->indices.size();
      } else if (mesh->HasChangedRange()) {
        const size_t first = mesh->changedBegin();
        const size_t end = std::min(mesh->changedEnd(), mesh->positions.size());
        engine::MeshData slice;
        // A stream the mesh does not carry stays empty in the slice, and ToGeometry gives it the
        // same defaults as in a full upload. A range from 10 to 14 makes a slice of four vertices,
        // written back starting at vertex 10.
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
  // Done before adding, so that the new mesh can take over an id freed here.
  ForgetExpiredMeshes();
  const MeshId id = AddMesh(ToGeometry(*mesh), true);
  mesh->ClearChangedRange();
  customMeshes_.push_back({mesh, mesh.get(), id, mesh->version(), mesh->positions.size(), mesh->indices.size()});
  return id;
}

void Renderer::ForgetExpiredMeshes() {
  for (size_t i = 0; i < customMeshes_.size();) {
    if (customMeshes_[i].source.expired()) {
      RemoveMesh(customMeshes_[i].id);
      // The erase moves the next entry into position i, so i advances only when nothing was
      // erased.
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

// Adding a name again points it at the new texture; the id given out earlier still refers to the
// earlier picture.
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
  // The version tells whether the picture was replaced since its upload.
  if (uploaded != libraryTextures_.end() && uploaded->version == version) return uploaded->id;
  Image image(picture->width, picture->height);
  image.pixels = picture->pixels;  // row 0 goes up as v = 0
  // A replacement of the same size is written into the existing texture and keeps its id. Another
  // size gets a new texture and a new id, so callers should ask again for each use rather than
  // keep the id.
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

// Id 0 and ids past the table fall back to white, so white_ must already be set when this is
// called.
GLuint Renderer::GlTexture(TextureId texture) const {
  if (texture == 0 || texture > textures_.size()) texture = white_;
  return textures_[texture - 1]->id();
}

}  // namespace engine::render
