#pragma once
// Loading and saving of the records kept as JSON text in the preference store.
//
// A stored text that is not a JSON object is never thrown away: it is copied to the first free key
// of the form "<key>.unreadable.<n>" (n = 1, 2, ...), the store is saved, the log says where the
// copy went, and the record starts fresh as on a first start.
//
// A readable object whose fields the record can't take exactly as stored (a value of the wrong
// kind, a number out of its field's range, a level below 0, an unreadable list element) loads all
// it can, and its stored text is copied the same way before the next save could change it: the log
// names the fields. A text already kept under one of those keys is not copied again.
#include <string>
#include <vector>

#include "engine/storage/Json.hpp"
#include "engine/storage/PreferenceStore.hpp"

namespace game {

enum class StoredRecordState {
  Missing,   // nothing stored under the key
  Loaded,    // the stored object was read into the record
  Replaced,  // the stored text was unreadable; it was backed up and the record starts fresh
};

// Reads the object stored under key, or backs an unreadable text up (see above).
StoredRecordState LoadStoredObject(engine::PreferenceStore& store, const std::string& key, engine::json::Json& out);

// The paths of the fields ("softMoney", "producePlacesData[1].speedLevel") whose written value
// differs from the stored one. Keys only one side has don't count: a missing key takes its default,
// an unknown one is ignored. Equal numbers of either kind, and 0/1 for false/true, are the same.
std::vector<std::string> ChangedFields(const engine::json::Json& stored, const engine::json::Json& written);

// Keeps the text under key's first free backup key (or finds it already kept there), saves the
// store and returns that key.
std::string KeepBackup(engine::PreferenceStore& store, const std::string& key, const std::string& text);

// Loads the record stored under key (Record has ReadFrom and ToJson); backs its text up when the
// record can't take it as it is (see above).
template <class Record>
StoredRecordState LoadStoredRecord(engine::PreferenceStore& store, const std::string& key, Record& record);

// Stores the compact text of the object under key and saves the store at once.
void SaveStoredObject(engine::PreferenceStore& store, const std::string& key, const engine::json::Json& object);

using engine::json::FloatToJson;

void LogChangedFields(const std::string& key, const std::vector<std::string>& fields, const std::string& backup);

template <class Record>
StoredRecordState LoadStoredRecord(engine::PreferenceStore& store, const std::string& key, Record& record) {
  engine::json::Json stored;
  const StoredRecordState state = LoadStoredObject(store, key, stored);
  if (state != StoredRecordState::Loaded) return state;
  record.ReadFrom(stored);
  const std::vector<std::string> changed = ChangedFields(stored, record.ToJson());
  if (!changed.empty()) LogChangedFields(key, changed, KeepBackup(store, key, store.GetString(key)));
  return state;
}

}  // namespace game
