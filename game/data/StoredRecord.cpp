#include "game/data/StoredRecord.hpp"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.hpp"
#include "game/data/ProductType.hpp"

namespace game {

bool IsKnownProductType(int value) {
  switch (static_cast<ProductType>(value)) {
    case ProductType::NON:
    case ProductType::Oil:
    case ProductType::Saltpeter:
    case ProductType::RedOre:
    case ProductType::Fuel:
    case ProductType::Cannonball:
    case ProductType::TNT:
    case ProductType::Warhead:
      return true;
  }
  return false;
}

std::string UnreadableBackupKey(const engine::PreferenceStore& store, const std::string& key) {
  for (int n = 1;; ++n) {
    std::string candidate = key + ".unreadable." + std::to_string(n);
    if (!store.HasKey(candidate)) return candidate;
  }
}

StoredRecordState LoadStoredObject(engine::PreferenceStore& store, const std::string& key, engine::json::Json& out) {
  if (!store.HasKey(key)) return StoredRecordState::Missing;
  const std::string text = store.GetString(key);
  std::string error;
  auto parsed = engine::json::Parse(text, &error);
  if (parsed && parsed->is_object()) {
    out = std::move(*parsed);
    return StoredRecordState::Loaded;
  }
  if (parsed) error = "it is not a JSON object";
  const std::string backup = UnreadableBackupKey(store, key);
  store.SetString(backup, text);
  store.Save();
  engine::Log::Error("the saved '" + key + "' could not be read (" + error + "); kept it under '" + backup +
                     "' and started it fresh");
  return StoredRecordState::Replaced;
}

void SaveStoredObject(engine::PreferenceStore& store, const std::string& key, const engine::json::Json& object) {
  store.SetString(key, engine::json::ToText(object));
  if (!store.Save()) engine::Log::Error("saving '" + key + "' failed");
}

engine::json::Json FloatToJson(float value) {
  char buffer[32];
  for (int precision = 6; precision <= 9; ++precision) {
    std::snprintf(buffer, sizeof(buffer), "%.*g", precision, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  return std::strtod(buffer, nullptr);
}

}  // namespace game
