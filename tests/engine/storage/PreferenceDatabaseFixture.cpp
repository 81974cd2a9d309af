/*
 * Builds small SQLite files for storage tests and then spoils them, either by overwriting raw
 * bytes or by taking away write access. The writers start from an empty path, run their SQL
 * through one helper that throws on any error, and close the connection before returning, so the
 * byte-level functions work on a finished file. Damage is done by reading the whole file, changing
 * one page in memory and writing everything back.
 */
#include "tests/engine/storage/PreferenceDatabaseFixture.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// The immutable flag is Linux's; the web build's file system has none (the tests then skip).
#if __has_include(<linux/fs.h>)
#include <linux/fs.h>
#define MB_HAS_IMMUTABLE_FLAG 1
#endif

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine::testing_fixtures {

namespace {
void Exec(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    // The text is copied before SQLite's buffer is freed, since the exception needs it afterwards.
    const std::string text = message ? message : "error";
    sqlite3_free(message);
    throw std::runtime_error(text + " in " + sql);
  }
}

sqlite3* OpenNew(const std::string& path) {
  // A leftover file would make the CREATE TABLE that follows fail; the result is ignored because
  // there is often nothing to remove.
  std::remove(path.c_str());
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot create " + path);
  Exec(db, "PRAGMA journal_mode=DELETE");
  return db;
}
}  // namespace

void WriteDatabase(const std::string& path, const Rows& rows) {
  sqlite3* db = OpenNew(path);
  Exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
  // One transaction for all rows, otherwise every insert would be a commit of its own with its own
  // disk sync.
  Exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO prefs (key, value) VALUES (?1, ?2)", -1, &insert, nullptr);
  for (const auto& [key, value] : rows) {
    // A statement that has been stepped refuses new bindings until it is reset; on the first pass
    // this does nothing.
    sqlite3_reset(insert);
    sqlite3_bind_text(insert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    sqlite3_step(insert);
  }
  // Finalized before the close, because sqlite3_close refuses a connection that still has
  // statements.
  sqlite3_finalize(insert);
  Exec(db, "COMMIT");
  sqlite3_close(db);
}

Rows ManyRows(int count) {
  Rows rows;
  for (int i = 0; i < count; ++i) {
    char key[16];
    std::snprintf(key, sizeof(key), "key-%03d", i);
    rows.emplace_back(key, std::string("value-") + key + std::string(100, '.'));
  }
  return rows;
}

bool DamagePageHolding(const std::string& path, const std::string& text) {
  std::string bytes = ReadBytes(path);
  if (bytes.size() < 100) return false;
  // The page size is stored big-endian at offset 16 of the header; 1 means 65536.
  size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  if (pageSize == 1) pageSize = 65536;
  // The first match in the file decides the page. With 4096-byte pages, a match at 9000 is in page
  // 2, so bytes 8192 to 12287 are overwritten.
  const size_t at = bytes.find(text);
  if (at == std::string::npos) return false;
  const size_t page = at / pageSize;
  if (page == 0) return false;  // the header page: nothing could be read at all
  for (size_t i = page * pageSize; i < (page + 1) * pageSize && i < bytes.size(); ++i) bytes[i] = '\xff';
  WriteBytes(path, bytes);
  return true;
}

void WriteForeignDatabase(const std::string& path) {
  sqlite3* db = OpenNew(path);
  Exec(db, "CREATE TABLE songs (title TEXT, seconds INTEGER)");
  Exec(db, "INSERT INTO songs VALUES ('Countdown', 95)");
  sqlite3_close(db);
}

// A file that can't be opened reads as empty, which DamagePageHolding then turns down as too
// short.
std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool MakeUnwritable(const std::string& path, bool unwritable) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  bool done = false;
#ifdef MB_HAS_IMMUTABLE_FLAG
  int flags = 0;
  // The present flags are read first so that only the immutable bit changes.
  done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = unwritable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
#endif
  struct stat info {};
  const bool folder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
  ::close(fd);
  // Root passes mode checks, so chmod would claim a success that doesn't hold. Folders keep their
  // execute bits so that files inside can still be reached.
  if (!done && ::geteuid() != 0) {
    done = ::chmod(path.c_str(), unwritable ? (folder ? 0555 : 0444) : (folder ? 0755 : 0644)) == 0;
  }
  return done;
}

}  // namespace engine::testing_fixtures
