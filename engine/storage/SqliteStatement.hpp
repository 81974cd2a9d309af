/*
 * Wraps preparing, binding, stepping and reading columns around one owned handle. Preparing and
 * stepping leave their result in the same code, so callers check ok() before the first step and
 * read code() after a loop to tell the end of the rows from a failure.
 */
#pragma once
// One prepared SQLite statement, finalised when it goes: the game's databases share it.
#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace engine {

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, const char* sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~SqliteStatement() { sqlite3_finalize(statement_); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool ok() const { return code_ == SQLITE_OK; }
  int code() const { return code_; }
  int Step() { return code_ = sqlite3_step(statement_); }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // NULL comes back as an empty string too; only IsNull tells them apart.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
  }
  bool IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
  // Needed before binding again after a step; old bindings and code_ stay.
  void Reset() { sqlite3_reset(statement_); }
  void BindText(int index, const std::string& text) {
    // SQLite copies the bytes, so text may go before Step.
    sqlite3_bind_text(statement_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void BindInt(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
  std::int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }

 private:
  sqlite3_stmt* statement_ = nullptr;
  int code_ = SQLITE_OK;
};

}  // namespace engine
