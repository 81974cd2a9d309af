#pragma once
// Surface description a renderer draws with: a main colour and texture plus named shader
// properties (floats, vectors, texture offsets and scales). Properties are found by name or by the
// id from PropertyToID(name); reading one that was never set gives its neutral value.
//
// A material is usually shared by several renderers (std::shared_ptr); version() changes on every
// write, so a renderer can tell that its cached uniforms are stale.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/NameHash.hpp"
#include "engine/math/Math.hpp"

namespace engine {

class Material {
 public:
  // The main texture's property: its offset and scale are the main texture's.
  static constexpr const char* kMainTexture = "_BaseMap";

  explicit Material(std::string name = "Material", const Color& color = Color(1.0f));

  static constexpr int PropertyToID(std::string_view name) { return HashName(name); }

  const std::string& name() const { return name_; }

  const Color& color() const { return color_; }
  void SetColor(const Color& color);

  // Name of the main texture (empty: untextured).
  const std::string& texture() const { return texture_; }
  void SetTexture(std::string textureName);

  // Named vectors and colours (a colour is a four-component vector).
  void SetVector(std::string_view name, const Vector4& value);
  void SetVector(int id, const Vector4& value);
  Vector4 GetVector(std::string_view name) const { return GetVector(PropertyToID(name)); }
  Vector4 GetVector(int id) const;  // zero when unset
  void SetColor(std::string_view name, const Color& value) { SetVector(name, value); }
  Color GetColor(std::string_view name) const { return GetVector(name); }

  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
  float GetFloat(int id) const;  // zero when unset

  // Offset and scale of a texture property such as "_BaseMap" (unset: offset 0, scale 1).
  void SetTextureOffset(std::string_view name, const Vector2& offset);
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureScale(std::string_view name, const Vector2& scale);
  Vector2 GetTextureScale(std::string_view name) const;
  Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTexture); }
  Vector2 mainTextureScale() const { return GetTextureScale(kMainTexture); }

  bool HasProperty(std::string_view name) const;

  // For a renderer that walks every property (e.g. to upload uniforms by name).
  struct VectorProperty {
    int id;
    std::string name;
    Vector4 value;
  };
  struct FloatProperty {
    int id;
    std::string name;
    float value;
  };
  struct TextureProperty {
    int id;
    std::string name;
    Vector2 offset{0.0f};
    Vector2 scale{1.0f};
  };
  const std::vector<VectorProperty>& vectors() const { return vectors_; }
  const std::vector<FloatProperty>& floats() const { return floats_; }
  const std::vector<TextureProperty>& textures() const { return textures_; }

  std::uint64_t version() const { return version_; }

 private:
  TextureProperty& TextureSlot(std::string_view name);
  const TextureProperty* FindTexture(std::string_view name) const;

  std::string name_;
  Color color_;
  std::string texture_;
  std::vector<VectorProperty> vectors_;
  std::vector<FloatProperty> floats_;
  std::vector<TextureProperty> textures_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
