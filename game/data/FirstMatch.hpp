#pragma once

namespace game {

// The first element whose key equals the given one, or null: every lookup by id walks its list so.
template <class List, class Key, class Get>
auto FirstMatch(List& list, const Key& key, Get get) -> decltype(&list.front()) {
  for (auto& item : list) {
    if (get(item) == key) return &item;
  }
  return nullptr;
}

}  // namespace game
