/*
 * Stores pictures as bytes and looks them up by name in a list. Each Add takes a new number from
 * one counter shared by all names, so a changed version shows that a picture was replaced.
 */
#include "engine/fx/TextureLibrary.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Rounds to the nearest step, so 0.5 becomes 128. Without the clamp, 1.2 would give 306, which
// does not fit in a byte.
std::uint8_t Channel(float value) { return static_cast<std::uint8_t>(std::lround(math::Clamp01(value) * 255.0f)); }
}  // namespace

// A negative size counts as 0 and leaves no pixels. The buffer must be sized before Set writes
// into it.
TexturePicture::TexturePicture(int w, int h, const Color& fill) : width(std::max(0, w)), height(std::max(0, h)) {
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) Set(x, y, fill);
  }
}

void TexturePicture::Set(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  // Four bytes per pixel, row by row: in a picture 4 wide, x = 2, y = 1 starts at byte (4 + 2) * 4
  // = 24.
  std::uint8_t* p = pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  for (int c = 0; c < 4; ++c) p[c] = Channel(color[c]);
}

Color TexturePicture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color(0.0f);
  const std::uint8_t* p =
      pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void TextureLibrary::Add(const std::string& name, TexturePicture picture) {
  for (Entry& entry : entries_) {
    if (entry.name != name) continue;
    entry.picture = std::move(picture);
    entry.version = nextVersion_++;
    return;
  }
  // Appending may move the entries, so a pointer from Find should not be kept across an Add.
  entries_.push_back({name, std::move(picture), nextVersion_++});
}

const TexturePicture* TextureLibrary::Find(std::string_view name) const {
  for (const Entry& entry : entries_) {
    if (entry.name == name) return &entry.picture;
  }
  return nullptr;
}

std::uint64_t TextureLibrary::VersionOf(std::string_view name) const {
  for (const Entry& entry : entries_) {
    if (entry.name == name) return entry.version;
  }
  return 0;
}

}  // namespace engine
