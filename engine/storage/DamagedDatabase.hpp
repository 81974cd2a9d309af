#pragma once
// What the game's SQLite files share when one turns out damaged: telling damage from a failure of
// the moment, and keeping the damaged file aside for a look later.
#include <string>

struct sqlite3;

namespace engine {

// Whether an SQLite result code (of one of our fixed queries on db) comes from what the file holds,
// rather than from the machine or the moment (locks, I/O, permissions, a full disk).
bool IsDatabaseDamage(int code, sqlite3* db);

// Moves the database and its companion files to the first free "<path>.damaged.<n>"; returns
// where it went, or empty when the file can't be moved.
std::string MoveDamagedDatabaseAside(const std::string& path);

}  // namespace engine
