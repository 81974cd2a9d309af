#include "engine/storage/SqlitePreferenceStore.hpp"

#include <sqlite3.h>

#include "engine/core/Log.hpp"

namespace engine {

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    Log::Error("preferences: cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(db, path));
  sqlite3_busy_timeout(db, 2000);
  if (!store->Exec("PRAGMA journal_mode=WAL") || !store->Exec("PRAGMA synchronous=FULL") ||
      !store->Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)") ||
      !store->Load()) {
    return nullptr;
  }
  return store;
}

SqlitePreferenceStore::~SqlitePreferenceStore() { sqlite3_close(db_); }

bool SqlitePreferenceStore::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    Log::Error(std::string("preferences: ") + (message ? message : "error") + " in " + path_);
    sqlite3_free(message);
    return false;
  }
  return true;
}

bool SqlitePreferenceStore::Load() {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &statement, nullptr) != SQLITE_OK) {
    Log::Error(std::string("preferences: ") + sqlite3_errmsg(db_));
    return false;
  }
  values_.clear();
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    const int valueBytes = sqlite3_column_bytes(statement, 1);
    values_[key ? key : ""] = value ? std::string(value, static_cast<size_t>(valueBytes)) : std::string();
  }
  sqlite3_finalize(statement);
  return true;
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  changed_.insert(key);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  changed_.insert(key);
}

void SqlitePreferenceStore::DeleteAll() {
  values_.clear();
  changed_.clear();
  clearAll_ = true;
}

bool SqlitePreferenceStore::Save() {
  if (changed_.empty() && !clearAll_) return true;
  if (!Exec("BEGIN IMMEDIATE")) return false;
  bool ok = true;
  if (clearAll_) ok = Exec("DELETE FROM prefs");
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  ok = ok &&
       sqlite3_prepare_v2(db_, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                               "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                          -1, &upsert, nullptr) == SQLITE_OK &&
       sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove, nullptr) == SQLITE_OK;
  for (auto it = changed_.begin(); ok && it != changed_.end(); ++it) {
    const auto value = values_.find(*it);
    sqlite3_stmt* statement = value == values_.end() ? remove : upsert;
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, it->c_str(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
    if (value != values_.end()) {
      sqlite3_bind_text(statement, 2, value->second.c_str(), static_cast<int>(value->second.size()),
                        SQLITE_TRANSIENT);
    }
    ok = sqlite3_step(statement) == SQLITE_DONE;
  }
  if (!ok) Log::Error(std::string("preferences: save failed: ") + sqlite3_errmsg(db_));
  sqlite3_finalize(upsert);
  sqlite3_finalize(remove);
  if (!ok) {
    Exec("ROLLBACK");
    return false;
  }
  if (!Exec("COMMIT")) {
    Exec("ROLLBACK");
    return false;
  }
  changed_.clear();
  clearAll_ = false;
  return true;
}

}  // namespace engine

namespace engine {

std::vector<std::string> SqlitePreferenceStore::Keys() const {
  std::vector<std::string> keys;
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

}  // namespace engine
