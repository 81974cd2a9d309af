#pragma once
// The player's preference store: a SQLite database file. Every key is read into memory when it
// opens; Set only changes memory; Save writes all changes in one transaction with a full sync, so
// a crash leaves either the previous save or the new one, never half of it.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/storage/PreferenceStore.hpp"

struct sqlite3;

namespace engine {

class SqlitePreferenceStore : public PreferenceStore {
 public:
  // Opens (or creates) the database; null and a log line when that fails.
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path);
  ~SqlitePreferenceStore() override;

  bool HasKey(const std::string& key) const override;
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  std::vector<std::string> Keys() const override;
  bool Save() override;

  const std::string& path() const { return path_; }

 private:
  SqlitePreferenceStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
  bool Load();
  bool Exec(const char* sql);

  sqlite3* db_;
  std::string path_;
  std::map<std::string, std::string> values_;
  std::set<std::string> changed_;  // keys set or deleted since the last Save
  bool clearAll_ = false;
};

}  // namespace engine
