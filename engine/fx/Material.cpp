/*
 * Keeps shader properties in three lists, one per kind, each searched from the front by id.
 * Setters overwrite the entry or append one, then raise version_ even if the value is the same;
 * getters never add entries. The main colour and texture name are held apart from these lists.
 */
#include "engine/fx/Material.hpp"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
// The pointer leads into the vector itself, so it holds only until an entry is appended to that
// list. For a const list the return type becomes a pointer to const.
template <class List>
auto FindById(List& list, int id) -> decltype(&list.front()) {
  auto it = std::find_if(list.begin(), list.end(), [id](const auto& p) { return p.id == id; });
  return it == list.end() ? nullptr : &*it;
}
}  // namespace

Material::Material(std::string name, const Color& color) : name_(std::move(name)), color_(color) {}

void Material::SetColor(const Color& color) {
  color_ = color;
  ++version_;
}

void Material::SetTexture(std::string textureName) {
  texture_ = std::move(textureName);
  ++version_;
}

void Material::SetVector(std::string_view name, const Vector4& value) {
  const int id = PropertyToID(name);
  if (auto* p = FindById(vectors_, id)) {
    p->value = value;
  } else {
    vectors_.push_back({id, std::string(name), value});
  }
  ++version_;
}

void Material::SetVector(int id, const Vector4& value) {
  if (auto* p = FindById(vectors_, id)) {
    p->value = value;
  } else {
    vectors_.push_back({id, std::string(), value});  // name unknown: set by id only
  }
  ++version_;
}

Vector4 Material::GetVector(int id) const {
  const auto* p = FindById(vectors_, id);
  return p ? p->value : Vector4(0.0f);
}

void Material::SetFloat(std::string_view name, float value) {
  const int id = PropertyToID(name);
  if (auto* p = FindById(floats_, id)) {
    p->value = value;
  } else {
    floats_.push_back({id, std::string(name), value});
  }
  ++version_;
}

void Material::SetFloat(int id, float value) {
  if (auto* p = FindById(floats_, id)) {
    p->value = value;
  } else {
    floats_.push_back({id, std::string(), value});
  }
  ++version_;
}

float Material::GetFloat(int id) const {
  const auto* p = FindById(floats_, id);
  return p ? p->value : 0.0f;
}

// A new slot starts with offset 0 and scale 1, so setting one leaves the other neutral. The
// version is left to the caller, and the reference must be used before another slot is added.
Material::TextureProperty& Material::TextureSlot(std::string_view name) {
  const int id = PropertyToID(name);
  if (auto* p = FindById(textures_, id)) return *p;
  textures_.push_back({id, std::string(name)});
  return textures_.back();
}

const Material::TextureProperty* Material::FindTexture(std::string_view name) const {
  return FindById(textures_, PropertyToID(name));
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
  TextureSlot(name).offset = offset;
  ++version_;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  const auto* p = FindTexture(name);
  return p ? p->offset : Vector2(0.0f);
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
  TextureSlot(name).scale = scale;
  ++version_;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
  const auto* p = FindTexture(name);
  return p ? p->scale : Vector2(1.0f);
}

// The same id may sit in several lists, as each kind is stored separately. SetTexture and the
// one-argument SetColor add no entry, so they do not make a property exist here.
bool Material::HasProperty(std::string_view name) const {
  const int id = PropertyToID(name);
  return FindById(vectors_, id) || FindById(floats_, id) || FindById(textures_, id);
}

}  // namespace engine
