#pragma once
// Small preference databases for tests and fuzz seeds, made with SQLite itself and then damaged on
// purpose the way a crashing phone or a failing disk would.
#include <string>
#include <utility>
#include <vector>

namespace engine::testing_fixtures {

using Rows = std::vector<std::pair<std::string, std::string>>;

// A database of the game's own form holding the rows (a single file: no journal left beside it).
void WriteDatabase(const std::string& path, const Rows& rows);
// `count` rows "key-000" ... with values long enough to fill several pages.
Rows ManyRows(int count);
// Overwrites the whole page that holds the text with garbage; false when the text is not found.
bool DamagePageHolding(const std::string& path, const std::string& text);
// A database of some other program: a table of its own, no preferences.
void WriteForeignDatabase(const std::string& path);

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// The file or folder can't be written: chattr's immutable flag (root writes through plain
// permissions), else its mode. False when neither works here.
bool MakeUnwritable(const std::string& path, bool unwritable);

}  // namespace engine::testing_fixtures
