#pragma once
// The player's preference store: a SQLite database file. Every key is read into memory when it
// opens; Set only changes memory; Save writes all changes in one transaction with a full sync, so
// a crash leaves either the previous save or the new one, never half of it.
//
// Opening reads every row or fails as a whole; a file that fails to load is never written over.
// A damaged file (a bad page, truncated, garbage, or some other program's database) is moved aside
// as "<path>.damaged.<n>" (the first free n), the rows that can still be read are salvaged into a
// new database at the path, and the log says what happened. Damage that shows only when saving is
// handled the same way, with every record the store holds. A database the game may not write, or
// one in a folder or on a mount it may not write, still loads its records for reading (opened
// immutable, without journal or side files); its Save fails and the log says progress won't be kept.
#include <functional>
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
  // Opens (or creates) the database; null and a log line when it can't be opened at all (a missing
  // folder, another process holding it locked).
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path);
  ~SqlitePreferenceStore() override;

  bool HasKey(const std::string& key) const override;
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  std::vector<std::string> Keys() const override;
  bool Save() override;

  StoreHealth health() const override;

  // Seconds on a steady clock; a failure of one kind is logged once a minute by it (tests step it).
  std::function<double()> clock;
  static constexpr double kFailureLogSeconds = 60.0;

  const std::string& path() const { return path_; }
  // True when changes can't be made durable (Save always fails).
  bool readOnly() const { return db_ == nullptr || readOnly_; }

 private:
  SqlitePreferenceStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
  // The saves of a folder or file the game may not write, read without writing anything beside
  // them; null when they can't be read.
  static std::unique_ptr<SqlitePreferenceStore> OpenReadOnly(const std::string& path);
  // Keeps the damaged file aside and writes every record in memory into a new database at the
  // path; returns where the file went, or empty when that failed (the store is then read-only).
  std::string StartOver();

  sqlite3* db_;
  std::string path_;
  bool readOnly_ = false;
  bool recovering_ = false;
  std::map<std::string, std::string> values_;
  std::set<std::string> changed_;  // keys set or deleted since the last Save
  bool clearAll_ = false;
  StoreHealth health_ = StoreHealth::Fine;
  std::map<int, double> lastFailureLog_;  // failure kind (SQLite's primary code) -> when last logged

  void NoteFailure(int code, const std::string& reason);
};

}  // namespace engine
