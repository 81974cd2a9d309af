/*
 * Words each store health for the player and answers the in-memory store's lookups from its live
 * map, not from the copy the last Save took.
 */
#include "engine/storage/PreferenceStore.hpp"

namespace engine {

const char* StoreHealthMessage(StoreHealth health) {
  switch (health) {
    case StoreHealth::Fine:
      return "";
    case StoreHealth::ReadOnly:
      return "storage is read-only: progress won't be kept";
    case StoreHealth::Full:
      return "storage is full: progress can't be saved";
    case StoreHealth::Failing:
      return "storage is failing: progress can't be saved";
  }
  return "";
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  const auto it = values_.find(key);
  // A key stored with empty text gives that empty text, not the fallback.
  return it == values_.end() ? fallback : it->second;
}

std::vector<std::string> MemoryPreferenceStore::Keys() const {
  std::vector<std::string> keys;
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

}  // namespace engine
