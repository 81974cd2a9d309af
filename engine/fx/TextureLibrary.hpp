#pragma once
// Pictures made in code that materials name as their main texture (Material::SetTexture). Scenes
// add them; the renderer uploads each one the first time a material names it, and again after it
// was replaced. Unknown names draw plain white.
//
// Pixels are RGBA, 8 bits a channel; row 0 is v = 0 of the texture coordinates. Sampling is
// bilinear and repeats in both directions.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.hpp"

namespace engine {

struct TexturePicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4, row 0 first

  TexturePicture() = default;
  TexturePicture(int w, int h, const Color& fill = Color(1.0f));
  void Set(int x, int y, const Color& color);
  Color At(int x, int y) const;
};

class TextureLibrary {
 public:
  // Adds or replaces the picture of that name.
  void Add(const std::string& name, TexturePicture picture);
  const TexturePicture* Find(std::string_view name) const;
  // Rises whenever the picture of that name is replaced (0 for an unknown name).
  std::uint64_t VersionOf(std::string_view name) const;

 private:
  struct Entry {
    std::string name;
    TexturePicture picture;
    std::uint64_t version;
  };
  std::vector<Entry> entries_;
  std::uint64_t nextVersion_ = 1;
};

}  // namespace engine
