#pragma once
// Reading a stored level against its level table. Entry k of a table describes level k; the last
// entry is the maximum. A stored level past the end (the table was shortened since it was saved)
// reads as the last entry, with a log line; a negative one as the first. Nothing ever indexes a
// table out of bounds.
#include <string>
#include <vector>

#include "engine/core/Log.hpp"

namespace game {

// The entry index a stored level stands for; -1 for an empty table.
inline int LevelIndex(int tableSize, int storedLevel, const std::string& what) {
  if (tableSize <= 0) return -1;
  if (storedLevel >= tableSize) {
    engine::Log::Warning(what + ": stored level " + std::to_string(storedLevel) + " is past its table of " +
                         std::to_string(tableSize) + " entries; reading the last entry");
    return tableSize - 1;
  }
  return storedLevel < 0 ? 0 : storedLevel;
}

template <class Item>
int LevelIndex(const std::vector<Item>& table, int storedLevel, const std::string& what) {
  return LevelIndex(static_cast<int>(table.size()), storedLevel, what);
}

// The entry of a stored level (see LevelIndex); the table must not be empty.
template <class Item>
const Item& LevelEntry(const std::vector<Item>& table, int storedLevel, const std::string& what) {
  return table[static_cast<size_t>(LevelIndex(table, storedLevel, what))];
}

// Whether a level below the last one can still be raised.
template <class Item>
bool HasNextLevel(const std::vector<Item>& table, int level) {
  return level >= 0 && level + 1 < static_cast<int>(table.size());
}

}  // namespace game
