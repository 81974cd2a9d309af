#pragma once
// Loading and saving of the records kept as JSON text in the preference store.
//
// A stored text that is not a JSON object is never thrown away: it is copied to the first free key
// of the form "<key>.unreadable.<n>" (n = 1, 2, ...), the store is saved, the log says where the
// copy went, and the record starts fresh as on a first start.
#include <string>

#include "engine/storage/Json.hpp"
#include "engine/storage/PreferenceStore.hpp"

namespace game {

enum class StoredRecordState {
  Missing,   // nothing stored under the key
  Loaded,    // the stored object was read into the record
  Replaced,  // the stored text was unreadable; it was backed up and the record starts fresh
};

// The key the unreadable text under key is kept under (the first free one).
std::string UnreadableBackupKey(const engine::PreferenceStore& store, const std::string& key);

// Reads the object stored under key, or backs an unreadable text up (see above).
StoredRecordState LoadStoredObject(engine::PreferenceStore& store, const std::string& key, engine::json::Json& out);

// Stores the compact text of the object under key and saves the store at once.
void SaveStoredObject(engine::PreferenceStore& store, const std::string& key, const engine::json::Json& object);

// A real number in its shortest text that reads back as the same float.
engine::json::Json FloatToJson(float value);

}  // namespace game
