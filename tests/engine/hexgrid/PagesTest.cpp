#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "engine/hexgrid/Pages.hpp"

using engine::PageBlock;

namespace {

// Larger than any grid the other tests build, so the block given back here is the one kept.
constexpr size_t kLarge = size_t{8} << 20;

TEST(PageBlock, KeepsItsBlockWhileItFitsAndGivesWholePages) {
  PageBlock block;
  std::byte* first = block.Reserve(10);
  ASSERT_NE(first, nullptr);
  // At least what was asked, in whole pages (a kept block of another sphere may be larger).
  EXPECT_GE(block.capacity(), size_t{10});
  EXPECT_EQ(block.capacity() % PageBlock::PageSize, 0u);
  std::memset(first, 0x5a, block.capacity());  // every byte is there to write
  EXPECT_EQ(block.Reserve(block.capacity()), first);
  EXPECT_EQ(block.Reserve(1), first);
  const size_t more = block.capacity() + 1;
  std::byte* grown = block.Reserve(more);
  ASSERT_NE(grown, nullptr);
  EXPECT_GE(block.capacity(), more);
  EXPECT_EQ(block.capacity() % PageBlock::PageSize, 0u);
  grown[more - 1] = std::byte{1};
}

TEST(PageBlock, ABlockGivenBackServesTheNextThatFitsAndTheLargerOfTwoIsKept) {
  std::byte* large = nullptr;
  size_t largeCapacity = 0;
  {
    PageBlock a;
    large = a.Reserve(kLarge);
    largeCapacity = a.capacity();
    large[kLarge - 1] = std::byte{7};
    PageBlock b;
    b.Reserve(PageBlock::PageSize);
  }  // b, then a given back: a is the larger, so it is the one kept
  PageBlock c;
  EXPECT_EQ(c.Reserve(kLarge / 2), large);
  EXPECT_EQ(c.data()[kLarge - 1], std::byte{7}) << "not the block given back (a new one is zeroed)";
  EXPECT_EQ(c.capacity(), largeCapacity);
  // While c holds it, nobody else gets it.
  PageBlock d;
  EXPECT_NE(d.Reserve(kLarge / 2), large);
}

TEST(PageBlock, AMoveHandsTheBlockOverAndLeavesTheSourceEmpty) {
  PageBlock a;
  std::byte* data = a.Reserve(3 * PageBlock::PageSize);
  const size_t capacity = a.capacity();
  PageBlock b(std::move(a));
  EXPECT_EQ(b.data(), data);
  EXPECT_EQ(a.data(), nullptr);
  EXPECT_EQ(a.capacity(), 0u);
  PageBlock c;
  c.Reserve(1);
  c = std::move(b);
  EXPECT_EQ(c.data(), data);
  EXPECT_EQ(c.capacity(), capacity);
  EXPECT_EQ(b.data(), nullptr);
}

}  // namespace
