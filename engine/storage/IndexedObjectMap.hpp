#pragma once
// The object type of our JSON values: members kept in insertion order (the stored form of every
// record depends on it), found through a hash index beside the ordered list, so that reading an
// object of n keys costs O(n) and not O(n²). Small objects (every record) skip the index and are
// searched in place; the index is built the first time an object grows past kIndexFrom members.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::json {

template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class IndexedObjectMap : private std::vector<std::pair<const Key, T>, Allocator> {
  using Container = std::vector<std::pair<const Key, T>, Allocator>;

 public:
  using key_type = Key;
  using mapped_type = T;
  using value_type = typename Container::value_type;
  using size_type = typename Container::size_type;
  using difference_type = typename Container::difference_type;
  using iterator = typename Container::iterator;
  using const_iterator = typename Container::const_iterator;
  using reverse_iterator = typename Container::reverse_iterator;
  using const_reverse_iterator = typename Container::const_reverse_iterator;
  using reference = typename Container::reference;
  using const_reference = typename Container::const_reference;
  using allocator_type = Allocator;
  // Keys are compared for equality (transparently, so texts and views are found without a copy).
  using key_compare = std::equal_to<>;

  // Up to this many members an object is searched in place and carries no index.
  static constexpr size_type kIndexFrom = 16;

  IndexedObjectMap() = default;
  explicit IndexedObjectMap(const Allocator& alloc) : Container(alloc) {}
  template <class It>
  IndexedObjectMap(It first, It last, const Allocator& alloc = Allocator()) : Container(alloc) {
    insert(first, last);
  }
  IndexedObjectMap(std::initializer_list<value_type> init, const Allocator& alloc = Allocator()) : Container(alloc) {
    insert(init.begin(), init.end());
  }

  using Container::begin;
  using Container::cbegin;
  using Container::cend;
  using Container::crbegin;
  using Container::crend;
  using Container::empty;
  using Container::end;
  using Container::get_allocator;
  using Container::max_size;
  using Container::rbegin;
  using Container::rend;
  using Container::reserve;
  using Container::size;

  void clear() noexcept {
    Container::clear();
    slots_.clear();
  }

  template <class K>
  iterator find(const K& key) {
    return begin() + static_cast<difference_type>(Locate(View(key)));
  }
  template <class K>
  const_iterator find(const K& key) const {
    return cbegin() + static_cast<difference_type>(Locate(View(key)));
  }
  template <class K>
  size_type count(const K& key) const {
    return Locate(View(key)) == size() ? 0 : 1;
  }
  template <class K>
  bool contains(const K& key) const {
    return count(key) != 0;
  }

  template <class K>
  T& at(const K& key) {
    const auto it = find(key);
    if (it == end()) throw std::out_of_range("key not found");
    return it->second;
  }
  template <class K>
  const T& at(const K& key) const {
    const auto it = find(key);
    if (it == end()) throw std::out_of_range("key not found");
    return it->second;
  }

  template <class K, class V>
  std::pair<iterator, bool> emplace(K&& key, V&& value) {
    const size_type found = Locate(View(key));
    if (found != size()) return {begin() + static_cast<difference_type>(found), false};
    Container::emplace_back(std::forward<K>(key), std::forward<V>(value));
    Indexed(size() - 1);
    return {std::prev(end()), true};
  }

  template <class K>
  T& operator[](K&& key) {
    return emplace(std::forward<K>(key), T{}).first->second;
  }
  template <class K>
  const T& operator[](const K& key) const {
    return at(key);
  }

  std::pair<iterator, bool> insert(const value_type& value) { return emplace(value.first, value.second); }
  std::pair<iterator, bool> insert(value_type&& value) { return emplace(value.first, std::move(value.second)); }
  template <class It>
  void insert(It first, It last) {
    for (; first != last; ++first) insert(*first);
  }

  template <class K, std::enable_if_t<!std::is_convertible_v<K, const_iterator>, int> = 0>
  size_type erase(const K& key) {
    const size_type found = Locate(View(key));
    if (found == size()) return 0;
    erase(begin() + static_cast<difference_type>(found));
    return 1;
  }
  iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
  iterator erase(const_iterator pos) { return erase(begin() + (pos - cbegin())); }
  iterator erase(iterator first, iterator last) {
    if (first == last) return first;
    // Keys are const, so the list is rebuilt without the erased members (linear, as a vector's erase).
    const difference_type offset = first - begin();
    Container kept(get_allocator());
    kept.reserve(size() - static_cast<size_type>(last - first));
    for (auto it = begin(); it != first; ++it) kept.emplace_back(std::move(*it));
    for (auto it = last; it != end(); ++it) kept.emplace_back(std::move(*it));
    Container::swap(kept);
    Reindex();
    return begin() + offset;
  }

  friend bool operator==(const IndexedObjectMap& a, const IndexedObjectMap& b) {
    return static_cast<const Container&>(a) == static_cast<const Container&>(b);
  }
  friend bool operator!=(const IndexedObjectMap& a, const IndexedObjectMap& b) { return !(a == b); }

 private:
  static std::string_view View(std::string_view key) { return key; }

  static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

  // The position of key in the list, or size() when it is absent.
  size_type Locate(std::string_view key) const {
    if (slots_.empty()) {
      for (size_type i = 0; i < size(); ++i) {
        if (std::string_view(Member(i).first) == key) return i;
      }
      return size();
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
      const std::uint32_t entry = slots_[slot];
      if (entry == 0) return size();
      if (std::string_view(Member(entry - 1).first) == key) return entry - 1;
    }
  }

  const value_type& Member(size_type i) const { return Container::operator[](i); }

  // Records the member just appended at position; builds the index once the object is large.
  void Indexed(size_type position) {
    if (slots_.empty()) {
      if (size() > kIndexFrom) Reindex();
      return;
    }
    if ((size() * 2) > slots_.size()) return Reindex();
    Place(position);
  }

  void Place(size_type position) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = Hash(Member(position).first) & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = static_cast<std::uint32_t>(position + 1);
  }

  // Rebuilds the index for the current list (at most half full), or drops it for a small object.
  void Reindex() {
    slots_.clear();
    if (size() <= kIndexFrom) return;
    std::size_t capacity = 64;
    while (capacity < size() * 4) capacity *= 2;
    slots_.assign(capacity, 0);
    for (size_type i = 0; i < size(); ++i) Place(i);
  }

  std::vector<std::uint32_t> slots_;  // 0 = empty, else position + 1
};

}  // namespace engine::json
