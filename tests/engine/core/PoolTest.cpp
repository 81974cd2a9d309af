// The pooled memory of game objects, components, tweens and routines, the callables kept inside
// their holders, and the remembered component lookups: each gives what the plain heap, std::function
// and dynamic_cast give, without asking the heap again once it has what it needs.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/InlineCallback.hpp"
#include "engine/core/Pool.hpp"

namespace {

// Each case frees a block of one size and asks for another size of the same class, such as 500 and
// then 510. Getting the same address back shows that the block was reused.
TEST(Pool, AGivenBackBlockServesTheNextRequestOfItsSizeAndBigOnesGoToTheHeap) {
  struct Case {
    std::size_t size, sameClass;
  };
  for (const Case c : {Case{1, 16}, Case{24, 32}, Case{500, 510}, Case{4000, 3980}, Case{20000, 20400}}) {
    SCOPED_TRACE(c.size);
    void* first = engine::pool::Allocate(c.size);
    ASSERT_NE(first, nullptr);
    std::memset(first, 0xAB, c.size);  // the whole block is the caller's
    // Counted while the first block is still held, so giving it back has to lower the number by
    // exactly one.
    const std::size_t inUse = engine::pool::BlocksInUse();
    engine::pool::Free(first, c.size);
    // A sanitizer build hands every block to the heap and counts none.
    if (engine::pool::Reuses()) {
      EXPECT_EQ(engine::pool::BlocksInUse(), inUse - 1);
    }
    void* again = engine::pool::Allocate(c.sameClass);
    if (engine::pool::Reuses()) {
      EXPECT_EQ(again, first);
    }
    // Free is told the size along with the pointer. Here it is the size of the second request,
    // which falls in the same class as the first.
    engine::pool::Free(again, c.sameClass);
  }
  // Beyond the largest size: the heap's own, given back to it.
  const std::size_t inUse = engine::pool::BlocksInUse();
  void* huge = engine::pool::Allocate(1 << 20);
  EXPECT_EQ(engine::pool::BlocksInUse(), inUse);
  engine::pool::Free(huge, 1 << 20);
}

TEST(Pool, ObjectsMadeAndDestroyedOverAndOverNeedNoNewSlabs) {
  engine::Engine world;
  auto round = [&world] {
    for (int i = 0; i < 50; ++i) {
      // Only this parent is destroyed by name. The child under its transform has to go with it, or
      // 50 objects would pile up in every round.
      auto* object = world.CreateObject("Item");
      world.CreateObject("Part", &object->transform());
      engine::Destroy(object);
    }
    world.Frame(1.0f / 60.0f);
  };
  // The first round may fetch whatever slabs it needs. The count after it is the baseline that
  // five more equal rounds must not raise.
  round();
  const std::size_t slabs = engine::pool::SlabCount();
  for (int i = 0; i < 5; ++i) round();
  EXPECT_EQ(engine::pool::SlabCount(), slabs);
}

TEST(InlineCallback, KeepsSmallCallablesInsideAndBigOnesInPooledMemoryAndMovesBoth) {
  int calls = 0;
  std::array<int, 4> small{1, 2, 3, 4};
  std::array<int, 40> big{};
  big[39] = 7;
  const std::size_t inUse = engine::pool::BlocksInUse();
  // The capture is one reference and four ints, small enough to stay in the holder, so the block
  // count does not move. The next lambda carries forty ints and needs one pooled block.
  engine::InlineCallback<int(int)> inside = [&calls, small](int x) { return ++calls + small[3] + x; };
  EXPECT_EQ(engine::pool::BlocksInUse(), inUse);
  engine::InlineCallback<int(int)> outside = [&calls, big](int x) { return ++calls + big[39] + x; };
  if (engine::pool::Reuses()) {
    EXPECT_EQ(engine::pool::BlocksInUse(), inUse + 1);
  }
  // Both lambdas raise the same counter, so the results depend on the order of the calls: 1 + 4 +
  // 10 = 15 here, then 2 + 7 + 10 = 19.
  EXPECT_EQ(inside(10), 15);
  EXPECT_EQ(outside(10), 19);

  // A move empties its source, and the target carries on with the same counter: 3 + 7 + 0 = 10.
  engine::InlineCallback<int(int)> moved = std::move(outside);
  EXPECT_FALSE(outside);
  EXPECT_EQ(moved(0), 10);
  moved = std::move(inside);
  // No Reuses() check is needed, since a build that counts no blocks reads the same number before
  // and after.
  EXPECT_EQ(engine::pool::BlocksInUse(), inUse);  // the big one went with the assignment
  EXPECT_EQ(moved(0), 8);
  EXPECT_EQ(calls, 4);
  moved.Reset();
  EXPECT_FALSE(moved);
  EXPECT_THROW(moved(1), std::bad_function_call);
}

// An empty std::function is itself an object that can be wrapped, so the holder has to look inside
// it. Otherwise it would test as full and fail only when called.
TEST(InlineCallback, AnEmptyFunctionOrNullPointerLeavesItEmptyAndAResultMayBeDropped) {
  EXPECT_FALSE(engine::InlineCallback<void()>(std::function<void()>()));
  EXPECT_FALSE(engine::InlineCallback<void()>(static_cast<void (*)()>(nullptr)));
  EXPECT_FALSE(engine::InlineCallback<void()>(nullptr));
  int seen = 0;
  // The lambda returns an int although the signature says void; the value is thrown away.
  engine::InlineCallback<void()> dropsResult = [&seen] { return ++seen; };
  dropsResult();
  EXPECT_EQ(seen, 1);
  std::function<void()> given = [&seen] { seen += 10; };
  // Taken as a copy, so the original still works afterwards: 1 + 10 + 10 = 21.
  engine::InlineCallback<void()> copied = given;
  copied();
  given();
  EXPECT_EQ(seen, 21);
}

// Component lookups, asked again and again (remembered), give what dynamic_cast gives: also for a
// type whose component part does not sit at its start.
struct Marker {
  virtual ~Marker() = default;
  int mark = 5;
};
class Plain : public engine::Component {};
// Marker comes first among the bases, so a Marker* and a Component* to the same object need not
// hold the same address. A remembered answer must therefore give the adjusted pointer, not just a
// yes or no.
class Marked : public Marker, public engine::Component {};
class MarkedPlain : public Plain {};

TEST(ComponentLookup, RememberedAnswersMatchDynamicCastForEveryPair) {
  engine::Engine world;
  auto* object = world.CreateObject("Thing");
  auto* plain = object->AddComponent<Plain>();
  auto* marked = object->AddComponent<Marked>();
  auto* derived = object->AddComponent<MarkedPlain>();
  // The first pass can fill the memory of lookups and the later ones read from it; the answers
  // must not differ. MarkedPlain is a Plain too, yet the single lookup gives the one added first.
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(object->GetComponent<Plain>(), plain);
    EXPECT_EQ(object->GetComponent<Marked>(), marked);
    EXPECT_EQ(object->GetComponent<MarkedPlain>(), derived);
    ASSERT_NE(object->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(object->GetComponent<Marker>(), static_cast<Marker*>(marked));
    EXPECT_EQ(object->GetComponent<Marker>()->mark, 5);
    EXPECT_EQ(object->GetComponents<Plain>(), (std::vector<Plain*>{plain, derived}));
    EXPECT_EQ(object->GetComponents<engine::Component>().size(), 3u);
  }
  engine::Destroy(marked);
  world.Frame(1.0f / 60.0f);
  // The type pair has been looked up before, but the answer must still follow the components the
  // object has now.
  EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
}

// The leaf is asked after changes made one or two levels above it, so an answer kept in the leaf
// has to be renewed from there.
TEST(ActiveInHierarchy, FollowsEveryActivationAndMoveOfAnAncestor) {
  engine::Engine world;
  auto* root = world.CreateObject("Root");
  auto* middle = world.CreateObject("Middle", &root->transform());
  auto* leaf = world.CreateObject("Leaf", &middle->transform());
  auto* elsewhere = world.CreateObject("Elsewhere");
  EXPECT_TRUE(leaf->activeInHierarchy());
  root->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  // Leaving the inactive root for an active parent makes the whole branch active again, without
  // any SetActive call on it.
  middle->transform().SetParent(&elsewhere->transform(), false);
  EXPECT_TRUE(leaf->activeInHierarchy());
  elsewhere->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  middle->transform().SetParent(nullptr, false);
  EXPECT_TRUE(leaf->activeInHierarchy());
  // An object's own switch acts on itself and what hangs below it, so the parent stays active.
  leaf->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_TRUE(middle->activeInHierarchy());
}

}  // namespace
