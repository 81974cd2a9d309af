/*
 * Reads and writes the JSON text of records and copies a text aside before it could be lost.
 * LoadStoredObject decides between the three states and calls KeepBackup for an unreadable text.
 * After a successful load, LoadStoredRecord uses ChangedFields to find what the record would write
 * differently, then KeepBackup and LogChangedFields. SaveStoredObject overwrites the key directly,
 * so any backup has to be made before it runs.
 */
#include "game/data/StoredRecord.hpp"


#include "engine/core/Log.hpp"
#include "game/data/ProductType.hpp"

namespace game {

// Having no default label lets compilers that check enum switches point out a new product type
// without a case; until it gets one, its number counts as unknown.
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

std::string KeepBackup(engine::PreferenceStore& store, const std::string& key, const std::string& text) {
  for (int n = 1;; ++n) {
    std::string candidate = key + ".unreadable." + std::to_string(n);
    if (store.HasKey(candidate)) {
      // The same text met again reuses its copy, so loading one damaged record many times does not
      // pile up backups. If "userData.unreadable.1" holds a different text, the loop tries
      // "userData.unreadable.2".
      if (store.GetString(candidate) == text) return candidate;
      continue;
    }
    store.SetString(candidate, text);
    // Saved before returning, because the next save of the record replaces the original text.
    store.Save();
    return candidate;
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
  // The text was valid JSON of another kind, such as [1, 2], so the reason for the log has to be
  // given here.
  if (parsed) error = "it is not a JSON object";
  const std::string backup = KeepBackup(store, key, text);
  engine::Log::Error("the saved '" + key + "' could not be read (" + error + "); kept it under '" + backup +
                     "' and started it fresh");
  return StoredRecordState::Replaced;
}

namespace {

using engine::json::Json;

bool SameNumber(const Json& stored, const Json& written) {
  if (!stored.is_number()) return false;
  if (written.is_number_float()) {
    // A float field: the same float, whatever digits the stored text used.
    const auto value = engine::json::FloatOf(stored);
    return value && *value == static_cast<float>(written.get<double>());
  }
  const long long number = written.get<long long>();
  if (stored.is_number_unsigned()) {
    // The sign is tested first because the cast would turn -1 into 18446744073709551615 and match
    // a stored number of that size.
    return number >= 0 && stored.get<unsigned long long>() == static_cast<unsigned long long>(number);
  }
  if (stored.is_number_integer()) return stored.get<long long>() == number;
  // An integer field accepts a stored 5.0 as 5, while 5.5 counts as changed.
  return stored.get<double>() == static_cast<double>(number);
}

bool SameScalar(const Json& stored, const Json& written) {
  if (written.is_number()) return SameNumber(stored, written);
  // Any stored number other than 0 matches true, so a 2 is not reported either.
  if (written.is_boolean() && stored.is_number()) return (stored.get<double>() != 0.0) == written.get<bool>();
  return stored == written;
}

// Walks along the written value, because its shape is what the record understands; stored keys it
// lacks are never visited.
void CollectChanges(const Json& stored, const Json& written, const std::string& path, std::vector<std::string>& out) {
  if (written.is_object()) {
    if (!stored.is_object()) {
      out.push_back(path);
      return;
    }
    for (const auto& [key, value] : written.items()) {
      const auto it = stored.find(key);
      if (it != stored.end()) CollectChanges(*it, value, path.empty() ? key : path + "." + key, out);
    }
  } else if (written.is_array()) {
    // Lists of different length are reported once as a whole: with an element gone, the indexes no
    // longer pair up and stored[i] could run past the end.
    if (!stored.is_array() || stored.size() != written.size()) {
      out.push_back(path);
      return;
    }
    for (size_t i = 0; i < written.size(); ++i) {
      CollectChanges(stored[i], written[i], path + "[" + std::to_string(i) + "]", out);
    }
  } else if (!SameScalar(stored, written)) {
    out.push_back(path);
  }
}

}  // namespace

std::vector<std::string> ChangedFields(const Json& stored, const Json& written) {
  std::vector<std::string> changed;
  CollectChanges(stored, written, "", changed);
  return changed;
}

void LogChangedFields(const std::string& key, const std::vector<std::string>& fields, const std::string& backup) {
  std::string list;
  for (const auto& field : fields) list += (list.empty() ? "" : ", ") + field;
  engine::Log::Warning("the saved '" + key + "' has values the game can't take as they are (" + list +
                       "); kept the stored text under '" + backup + "'");
}

void SaveStoredObject(engine::PreferenceStore& store, const std::string& key, const engine::json::Json& object) {
  store.SetString(key, engine::json::ToText(object));
  store.Save();  // a failure is the store's to report (once a minute) and to retry at the next save
}

}  // namespace game
