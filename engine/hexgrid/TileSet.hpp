#pragma once
// A set of tile indices for searches over the grid that run again and again (a strike area, a
// flood of neighbours): marks are visit stamps, so emptying the set is one counter step and
// neither inserting nor emptying allocates once the set has seen the grid's size.
//
// Reads like a standard set: insert, count, contains, size, clear; iteration is in insertion order.
#include <cstdint>
#include <vector>

namespace engine {

class TileSet {
 public:
  // Marks a tile; false when it was marked already. A negative index is never marked.
  bool insert(std::int32_t tile) {
    if (tile < 0) return false;
    const size_t i = static_cast<size_t>(tile);
    if (i >= stamps_.size()) stamps_.resize(i + 1, 0);
    if (stamps_[i] == stamp_) return false;
    stamps_[i] = stamp_;
    members_.push_back(tile);
    return true;
  }
  bool contains(std::int32_t tile) const {
    return tile >= 0 && static_cast<size_t>(tile) < stamps_.size() && stamps_[static_cast<size_t>(tile)] == stamp_;
  }
  size_t count(std::int32_t tile) const { return contains(tile) ? 1 : 0; }
  size_t size() const { return members_.size(); }
  bool empty() const { return members_.empty(); }
  void clear() {
    members_.clear();
    if (++stamp_ == 0) {  // the stamp wrapped round: old marks could match again
      stamps_.assign(stamps_.size(), 0);
      stamp_ = 1;
    }
  }
  // Room for tiles 0..tileCount−1 without growing later.
  void reserve(size_t tileCount) {
    if (stamps_.size() < tileCount) stamps_.resize(tileCount, 0);
    members_.reserve(tileCount);
  }
  std::vector<std::int32_t>::const_iterator begin() const { return members_.begin(); }
  std::vector<std::int32_t>::const_iterator end() const { return members_.end(); }

 private:
  std::vector<std::uint32_t> stamps_;
  std::vector<std::int32_t> members_;
  std::uint32_t stamp_ = 1;
};

}  // namespace engine
