/*
 * Takes one TileSet through inserts, refusals, lookups, iteration, a clear and a fresh insert;
 * every step relies on the ones before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/hexgrid/TileSet.hpp"

using engine::TileSet;

TEST(TileSet, MarksEachTileOnceAndForgetsThemAllOnClear) {
  TileSet set;
  EXPECT_TRUE(set.insert(7));
  EXPECT_FALSE(set.insert(7)) << "a second insert of the same tile";
  EXPECT_TRUE(set.insert(0));
  EXPECT_TRUE(set.insert(300));  // grows past what it had seen
  EXPECT_FALSE(set.insert(-1)) << "no tile has a negative index";
  EXPECT_EQ(set.size(), 3u);
  EXPECT_EQ(set.count(7), 1u);
  EXPECT_EQ(set.count(8), 0u);
  EXPECT_FALSE(set.contains(-1));
  EXPECT_FALSE(set.contains(100000));
  // Iteration follows the order of insertion, not of index, and the refused 7 and -1 leave no
  // trace in it.
  EXPECT_EQ(std::vector<std::int32_t>(set.begin(), set.end()), (std::vector<std::int32_t>{7, 0, 300}));

  set.clear();
  EXPECT_TRUE(set.empty());
  for (int tile : {7, 0, 300}) EXPECT_FALSE(set.contains(tile)) << tile;
  EXPECT_TRUE(set.insert(7)) << "marks of before the clear do not count";
}
