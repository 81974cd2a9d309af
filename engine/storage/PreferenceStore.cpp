#include "engine/storage/PreferenceStore.hpp"

namespace engine {

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

}  // namespace engine
