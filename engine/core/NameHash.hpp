#pragma once
// A stable 32-bit id for a name (FNV-1a), so hot code can look named things up by number.
// Animator parameters and material properties both use it.
#include <cstdint>
#include <string_view>

namespace engine {

constexpr int HashName(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

}  // namespace engine
