/*
 * Fills draw lists by hand and checks how Build sorts and merges the items into batches. A batch
 * is a range, first and count, into items(), which Build puts in drawing order, so the tests read
 * the items only after building.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList.hpp"

using namespace engine;
using namespace engine::render;

namespace {
DrawItem Item(MeshId mesh, TextureId texture, Pass pass, float tag = 0.0f) {
  DrawItem item;
  item.mesh = mesh;
  item.texture = texture;
  item.pass = pass;
  // The tag makes an item recognisable after sorting. Colour does not keep items apart: a hundred
  // different tags still share one batch below.
  item.color = Color(tag);
  return item;
}
}  // namespace

TEST(DrawList, InterleavedOpaqueItemsGroupByMeshAndTexture) {
  DrawList list;
  for (int i = 0; i < 100; ++i) {
    list.Add(Item(1, 0, Pass::Opaque, float(i)));
    list.Add(Item(2, 3, Pass::Opaque, float(i)));
  }
  const auto batches = list.Build();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].count, 100u);
  EXPECT_EQ(batches[1].count, 100u);
  // Inside a batch the submission order stays.
  for (size_t i = 0; i < 100; ++i) EXPECT_EQ(list.items()[batches[0].first + i].color.r, float(i));
}

TEST(DrawList, BlendedPassesComeLastAndKeepTheirOrder) {
  DrawList list;
  list.Add(Item(1, 0, Pass::Unlit, 1));
  list.Add(Item(2, 0, Pass::Transparent, 2));
  list.Add(Item(1, 0, Pass::Opaque, 3));
  list.Add(Item(2, 0, Pass::Transparent, 4));
  list.Add(Item(1, 0, Pass::Transparent, 5));
  // Sorted by tag this gives 3, then 2 and 4 together, then 5, then 1: the unlit item was added
  // first and is drawn last.
  const auto batches = list.Build();
  ASSERT_EQ(batches.size(), 4u);
  EXPECT_EQ(batches[0].pass, Pass::Opaque);
  // Transparent items are not reordered by mesh: 2, 2 (merged), then 1.
  EXPECT_EQ(batches[1].pass, Pass::Transparent);
  EXPECT_EQ(batches[1].mesh, 2u);
  EXPECT_EQ(batches[1].count, 2u);
  EXPECT_EQ(batches[2].mesh, 1u);
  EXPECT_EQ(batches[3].pass, Pass::Unlit);
  EXPECT_EQ(list.items()[batches[1].first + 1].color.r, 4.0f);
}

TEST(DrawList, EmptyListHasNoBatches) {
  DrawList list;
  EXPECT_TRUE(list.Build().empty());
}

TEST(DrawList, PartsOfOneMeshDrawApartAndTheListKeepsItsRoomAcrossFrames) {
  DrawList list;
  // Two chunks of a planet, handed in interleaved with a crate of another mesh.
  for (int frame = 0; frame < 2; ++frame) {
    list.Clear();
    DrawItem far = Item(1, 0, Pass::Opaque, 1);
    far.firstIndex = 600;
    far.indexCount = 300;
    DrawItem near = Item(1, 0, Pass::Opaque, 2);
    near.firstIndex = 0;
    near.indexCount = 600;
    list.Add(far);
    list.Add(Item(2, 0, Pass::Opaque, 3));
    list.Add(near);
    const auto& batches = list.Build();
    // Both chunks share mesh and texture, and their index ranges even adjoin at 600, yet they stay
    // separate batches. The one with the lower firstIndex comes first, although it was added last.
    ASSERT_EQ(batches.size(), 3u) << "frame " << frame;
    EXPECT_EQ(batches[0].mesh, 1u);
    EXPECT_EQ(batches[0].firstIndex, 0u);
    EXPECT_EQ(batches[0].indexCount, 600u);
    EXPECT_EQ(batches[1].firstIndex, 600u);
    EXPECT_EQ(batches[1].indexCount, 300u);
    EXPECT_EQ(batches[2].mesh, 2u);
  }
}
