#include "engine/render/DrawList.hpp"

#include <algorithm>

namespace engine::render {

const std::vector<Batch>& DrawList::Build() {
  // Sorting positions with the position as the last key gives the order a stable sort would,
  // without the buffer a stable sort takes.
  // The working lists keep room for as many items as the list has room for (Reserve).
  order_.reserve(items_.capacity());
  sorted_.reserve(items_.capacity());
  batches_.reserve(items_.capacity());
  order_.resize(items_.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<std::uint32_t>(i);
  std::sort(order_.begin(), order_.end(), [this](std::uint32_t left, std::uint32_t right) {
    const DrawItem& a = items_[left];
    const DrawItem& b = items_[right];
    if (a.pass != b.pass) return a.pass < b.pass;
    // Blended passes keep the order they were given: later items are drawn over earlier ones.
    if (a.pass == Pass::Opaque) {
      if (a.mesh != b.mesh) return a.mesh < b.mesh;
      if (a.texture != b.texture) return a.texture < b.texture;
      if (a.firstIndex != b.firstIndex) return a.firstIndex < b.firstIndex;
      if (a.indexCount != b.indexCount) return a.indexCount < b.indexCount;
    }
    return left < right;
  });
  sorted_.clear();
  for (std::uint32_t i : order_) sorted_.push_back(items_[i]);
  items_.swap(sorted_);

  batches_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    const DrawItem& item = items_[i];
    if (!batches_.empty()) {
      Batch& last = batches_.back();
      if (last.mesh == item.mesh && last.texture == item.texture && last.pass == item.pass &&
          last.firstIndex == item.firstIndex && last.indexCount == item.indexCount) {
        ++last.count;
        continue;
      }
    }
    batches_.push_back({item.mesh, item.texture, item.pass, i, 1, item.firstIndex, item.indexCount});
  }
  return batches_;
}

}  // namespace engine::render
