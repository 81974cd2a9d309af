#include "engine/storage/SqlitePreferenceStore.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/storage/DamagedDatabase.hpp"
#include "engine/storage/SqliteStatement.hpp"

namespace engine {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";

// Why a database could not be loaded. Only a damaged file is moved aside; anything else (locked by
// another process, out of memory, an I/O error) leaves the file as it is.
struct LoadProblem {
  bool damaged = false;
  std::string reason;
};

bool Fail(LoadProblem& problem, sqlite3* db, int code) {
  problem.damaged = IsDatabaseDamage(code, db);
  problem.reason = sqlite3_errmsg(db);
  return false;
}

bool Damaged(LoadProblem& problem, std::string reason) {
  problem.damaged = true;
  problem.reason = std::move(reason);
  return false;
}

// The file holds nothing or our table: key and value, the key its primary key, no other index on
// it and no trigger or view that would change what a save does. Some other program's database
// (tables, but no such table) is foreign.
bool CheckSchema(sqlite3* db, bool& hasTable, LoadProblem& problem) {
  SqliteStatement objects(db, "SELECT type, name, tbl_name FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'");
  if (!objects.ok()) return Fail(problem, db, objects.code());
  int tables = 0;
  hasTable = false;
  bool extras = false;
  while (objects.Step() == SQLITE_ROW) {
    const std::string type = objects.Text(0);
    if (type == "table") {
      ++tables;
      if (objects.Text(1) == "prefs") hasTable = true;
    } else if (type != "index" || objects.Text(2) == "prefs") {
      extras = true;
    }
  }
  if (objects.code() != SQLITE_DONE) return Fail(problem, db, objects.code());
  if (tables > 0 && !hasTable) return Damaged(problem, "it is some other program's database");
  if (extras) return Damaged(problem, "it holds triggers, views or indexes of some other program");
  if (!hasTable) return true;

  SqliteStatement columns(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
  if (!columns.ok()) return Fail(problem, db, columns.code());
  std::vector<std::pair<std::string, std::string>> shape;
  while (columns.Step() == SQLITE_ROW) shape.emplace_back(columns.Text(0), columns.Text(1));
  if (columns.code() != SQLITE_DONE) return Fail(problem, db, columns.code());
  const std::vector<std::pair<std::string, std::string>> ours{{"key", "1"}, {"value", "0"}};
  if (shape != ours) return Damaged(problem, "its table of preferences has another form");
  return true;
}

// Every page of every table and index is sound, and the key index matches the table (a quick check
// would miss that, and a save would then update a row other than the one it names).
bool IntegrityCheck(sqlite3* db, LoadProblem& problem) {
  SqliteStatement check(db, "PRAGMA integrity_check(1)");
  if (!check.ok()) return Fail(problem, db, check.code());
  std::string first;
  int rows = 0;
  while (check.Step() == SQLITE_ROW) {
    if (rows++ == 0) first = check.Text(0);
  }
  if (check.code() != SQLITE_DONE) return Fail(problem, db, check.code());
  if (rows != 1 || first != "ok") return Damaged(problem, first);
  return true;
}

bool ReadAllRows(sqlite3* db, std::map<std::string, std::string>& out, LoadProblem& problem) {
  SqliteStatement rows(db, "SELECT key, value FROM prefs");
  if (!rows.ok()) return Fail(problem, db, rows.code());
  std::map<std::string, std::string> values;
  while (rows.Step() == SQLITE_ROW) {
    if (rows.IsNull(0) || rows.IsNull(1)) return Damaged(problem, "a row without key or value");
    values[rows.Text(0)] = rows.Text(1);
  }
  // Anything but the end of the table is a failure of the whole load, never a shorter store.
  if (rows.code() != SQLITE_DONE) return Fail(problem, db, rows.code());
  out = std::move(values);
  return true;
}

bool LoadAll(sqlite3* db, std::map<std::string, std::string>& out, LoadProblem& problem) {
  bool hasTable = false;
  if (!CheckSchema(db, hasTable, problem)) return false;
  out.clear();
  return !hasTable || (IntegrityCheck(db, problem) && ReadAllRows(db, out, problem));
}

// Every row a damaged table still gives: scans from both ends of the table and of the key index
// stop at a bad page, so together they read around it.
std::map<std::string, std::string> Salvage(sqlite3* db) {
  std::map<std::string, std::string> rows;
  auto scan = [&](const char* sql) {
    SqliteStatement statement(db, sql);
    if (!statement.ok()) return;
    while (statement.Step() == SQLITE_ROW) {
      if (!statement.IsNull(0) && !statement.IsNull(1)) rows.emplace(statement.Text(0), statement.Text(1));
    }
  };
  scan("SELECT key, value FROM prefs ORDER BY rowid");
  scan("SELECT key, value FROM prefs ORDER BY rowid DESC");
  std::vector<std::string> keys;
  for (const char* sql : {"SELECT key FROM prefs ORDER BY key", "SELECT key FROM prefs ORDER BY key DESC"}) {
    SqliteStatement statement(db, sql);
    if (!statement.ok()) continue;
    while (statement.Step() == SQLITE_ROW) {
      if (!statement.IsNull(0)) keys.push_back(statement.Text(0));
    }
  }
  // A damaged index may lead to another key's row: only a row that carries the key counts.
  SqliteStatement lookup(db, "SELECT key, value FROM prefs WHERE key = ?1");
  for (const auto& key : keys) {
    if (!lookup.ok() || rows.count(key)) continue;
    lookup.Reset();
    lookup.BindText(1, key);
    if (lookup.Step() == SQLITE_ROW && !lookup.IsNull(1) && lookup.Text(0) == key) rows.emplace(key, lookup.Text(1));
  }
  return rows;
}

// The file or folder exists and this process may not write it (a missing one is another matter).
bool NotWritable(const std::string& path) {
  if (::access(path.c_str(), W_OK) == 0) return false;
  return errno == EACCES || errno == EROFS || errno == EPERM;
}

// The path as a URI's path: every byte but the unreserved ones and '/' percent-encoded.
std::string UriPath(const std::string& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string Count(size_t n) { return std::to_string(n) + (n == 1 ? " record" : " records"); }

// Journal, sync and table: what every database of ours is set up with before its first write.
bool Prepare(sqlite3* db, LoadProblem& problem) {
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kCreateTable}) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
      return Fail(problem, db, sqlite3_extended_errcode(db));
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenReadOnly(const std::string& path) {
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(nullptr, path));
  store->readOnly_ = true;
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) {
    Log::Warning("the profile folder of " + path + " is read-only: the game plays, but progress can't be kept");
    return store;
  }
  // Immutable: no lock, no journal and no shared-memory side file, none of which a read-only folder
  // or mount can hold (a WAL database would otherwise not open at all).
  sqlite3* db = nullptr;
  const std::string uri = "file:" + UriPath(path) + "?immutable=1";
  LoadProblem problem;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK ||
      !LoadAll(db, store->values_, problem)) {
    Log::Error("preferences: cannot read " + path +
               " (read-only): " + (db ? sqlite3_errmsg(db) : std::string("out of memory")));
    sqlite3_close(db);
    return nullptr;
  }
  store->db_ = db;
  Log::Warning("the saves in " + path + " are read-only: they load, but progress can't be kept");
  return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path) {
  // A folder (or mount) the game may not write, or a file it may not write: read-only.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  std::error_code missing;
  if (NotWritable(folder.empty() ? "." : folder) || (std::filesystem::exists(path, missing) && NotWritable(path))) {
    return OpenReadOnly(path);
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    Log::Error("preferences: cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(db, path));
  LoadProblem problem;
  const bool loaded = LoadAll(db, store->values_, problem);
  bool prepared = false;
  if (loaded && sqlite3_db_readonly(db, "main") == 1) {
    // A file we may write that SQLite opened read-only says so inside (a newer write format): left
    // as it is, nothing would ever be saved again.
    if (::access(path.c_str(), W_OK) == 0) {
      Damaged(problem, "it is marked read-only inside");
    } else {
      store->readOnly_ = true;
      Log::Warning("the saves in " + path + " are read-only: they load, but progress can't be kept");
      return store;
    }
  } else if (loaded) {
    prepared = Prepare(db, problem);
  }
  if (prepared) return store;
  if (!problem.damaged) {
    Log::Error("preferences: cannot load " + path + ": " + problem.reason);
    return nullptr;
  }
  // Damaged: keep what can be read and start a sound database with it.
  for (auto& row : Salvage(db)) store->values_.insert(std::move(row));
  const size_t salvaged = store->values_.size();
  const std::string kept = store->StartOver();
  if (kept.empty()) {
    Log::Error("the saves in " + path + " are damaged (" + problem.reason +
               ") and no new file can take their place; the " + Count(salvaged) +
               " that could be read load, but progress can't be kept");
  } else {
    Log::Error("the saves in " + path + " were damaged (" + problem.reason + "); kept the file as " + kept +
               " and started a new one with the " + Count(salvaged) + " that could be read");
  }
  return store;
}

std::string SqlitePreferenceStore::StartOver() {
  // The damaged file stays exactly as it was: no checkpoint into it on close.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close(db_);
  db_ = nullptr;
  const std::string kept = MoveDamagedDatabaseAside(path_);
  if (kept.empty()) return kept;
  sqlite3* db = nullptr;
  LoadProblem problem;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      !Prepare(db, problem)) {
    sqlite3_close(db);
    return std::string();
  }
  sqlite3_busy_timeout(db, 2000);
  db_ = db;
  clearAll_ = false;
  changed_.clear();
  for (const auto& entry : values_) changed_.insert(entry.first);
  recovering_ = true;  // a fresh file that fails too is not started over again
  const bool saved = Save();
  recovering_ = false;
  if (!saved) {
    sqlite3_close(db_);
    db_ = nullptr;
    return std::string();
  }
  return kept;
}

SqlitePreferenceStore::~SqlitePreferenceStore() { sqlite3_close(db_); }

StoreHealth SqlitePreferenceStore::health() const { return readOnly() ? StoreHealth::ReadOnly : health_; }

void SqlitePreferenceStore::NoteFailure(int code, const std::string& reason) {
  health_ = (code & 0xff) == SQLITE_FULL ? StoreHealth::Full : StoreHealth::Failing;
  const double now =
      clock ? clock() : std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  const auto last = lastFailureLog_.find(code & 0xff);
  if (last != lastFailureLog_.end() && now - last->second < kFailureLogSeconds) return;
  lastFailureLog_[code & 0xff] = now;
  Log::Error("preferences: save failed: " + reason + " in " + path_ + "; the next save tries again" +
             " (said once a minute)");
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
  if (readOnly()) return false;
  bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok && clearAll_) ok = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
  SqliteStatement upsert(db_,
                   "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  SqliteStatement remove(db_, "DELETE FROM prefs WHERE key = ?1");
  ok = ok && upsert.ok() && remove.ok();
  for (auto it = changed_.begin(); ok && it != changed_.end(); ++it) {
    const auto value = values_.find(*it);
    SqliteStatement& statement = value == values_.end() ? remove : upsert;
    statement.Reset();
    statement.BindText(1, *it);
    if (value != values_.end()) statement.BindText(2, value->second);
    ok = statement.Step() == SQLITE_DONE;
  }
  if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
    changed_.clear();
    clearAll_ = false;
    if (health_ != StoreHealth::Fine) Log::Info("preferences: saving works again in " + path_);
    health_ = StoreHealth::Fine;
    lastFailureLog_.clear();
    // The journal goes back into the database at once and is cut to nothing, so that it never
    // grows into the space the next save needs.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return true;
  }
  const int code = sqlite3_extended_errcode(db_);
  const std::string reason = sqlite3_errmsg(db_);
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  if (!IsDatabaseDamage(code, db_) || recovering_) {
    // Every change stays in memory and waits for the next save.
    NoteFailure(code, reason);
    return false;
  }
  // The file turned out damaged where loading did not look (a free page, say). Memory holds every
  // record: keep the file aside and write them all into a new one.
  const std::string kept = StartOver();
  if (kept.empty()) {
    Log::Error("the saves in " + path_ + " turned out damaged while saving (" + reason +
               ") and no new file can take their place; progress can't be kept");
    return false;
  }
  Log::Error("the saves in " + path_ + " turned out damaged while saving (" + reason + "); kept the file as " + kept +
             " and wrote every record into a new one");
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
