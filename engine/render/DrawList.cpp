#include "engine/render/DrawList.hpp"

#include <algorithm>

namespace engine::render {

std::vector<Batch> DrawList::Build() {
  std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.pass != b.pass) return a.pass < b.pass;
    // Blended passes keep the order they were given: later items are drawn over earlier ones.
    if (a.pass != Pass::Opaque) return false;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.texture < b.texture;
  });
  std::vector<Batch> batches;
  for (size_t i = 0; i < items_.size(); ++i) {
    const DrawItem& item = items_[i];
    if (!batches.empty()) {
      Batch& last = batches.back();
      if (last.mesh == item.mesh && last.texture == item.texture && last.pass == item.pass) {
        ++last.count;
        continue;
      }
    }
    batches.push_back({item.mesh, item.texture, item.pass, i, 1});
  }
  return batches;
}

}  // namespace engine::render
