/*
 * Sorts SQLite result codes into damage and passing trouble, and renames a damaged database
 * together with its companion files. A code not listed as trouble counts as damage.
 */
#include "engine/storage/DamagedDatabase.hpp"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace engine {

namespace {
// Running out of memory on a file of a few kilobytes comes from the file: a damaged record header
// claims a huge size.
constexpr sqlite3_int64 kLargestFileForMemory = 16 * 1024 * 1024;
}  // namespace

bool IsDatabaseDamage(int code, sqlite3* db) {
  // The low byte holds the primary code: SQLITE_IOERR_READ, 266, becomes 10, SQLITE_IOERR.
  switch (code & 0xff) {
    case SQLITE_NOMEM: {
      sqlite3_file* file = nullptr;
      sqlite3_int64 size = 0;
      // If the size can't be learned, the answer is false and the file isn't blamed.
      return sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file &&
             file->pMethods && file->pMethods->xFileSize(file, &size) == SQLITE_OK && size < kLargestFileForMemory;
    }
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
    case SQLITE_AUTH:
    case SQLITE_PROTOCOL:
      return false;
    default:
      return true;
  }
}

std::string MoveDamagedDatabaseAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  for (int n = 1; n < 10000; ++n) {
    const std::string target = path + ".damaged." + std::to_string(n);
    if (fs::exists(target, error) || fs::exists(target + "-wal", error)) continue;
    // The main file goes first, so a failure here leaves its companions beside it.
    fs::rename(path, target, error);
    if (error) return std::string();
    // SQLite finds these by the database's name, so they take the new one too.
    for (const char* suffix : {"-wal", "-journal"}) {
      if (fs::exists(path + suffix, error)) fs::rename(path + suffix, target + suffix, error);
    }
    fs::remove(path + "-shm", error);
    return target;
  }
  return std::string();
}

}  // namespace engine
