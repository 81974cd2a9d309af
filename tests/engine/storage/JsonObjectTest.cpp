// Objects keep their members in insertion order whatever their size, and find them by key
// whether or not the object is large enough to carry its hash index.
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/Json.hpp"

namespace {

using engine::json::Json;

std::string Key(int i) { return "k" + std::to_string((i * 7919) % 100003); }

// Sizes on both sides of the point where an object starts its index.
class JsonObjectSizes : public ::testing::TestWithParam<int> {};

TEST_P(JsonObjectSizes, KeepsOrderFindsEveryKeyAndSurvivesErase) {
  const int n = GetParam();
  Json object = Json::object();
  for (int i = 0; i < n; ++i) object[Key(i)] = i;
  ASSERT_EQ(object.size(), static_cast<size_t>(n));

  int position = 0;
  for (const auto& [key, value] : object.items()) {
    EXPECT_EQ(key, Key(position));
    EXPECT_EQ(value.get<int>(), position);
    ++position;
  }
  for (int i = 0; i < n; ++i) ASSERT_EQ(object.at(Key(i)).get<int>(), i) << Key(i);
  EXPECT_EQ(object.find("absent"), object.end());
  EXPECT_FALSE(object.contains("absent"));

  // A repeated key keeps its first place and takes the new value.
  object[Key(0)] = -1;
  EXPECT_EQ(object.begin().key(), Key(0));
  EXPECT_EQ(object.size(), static_cast<size_t>(n));

  // Erasing every other key leaves the rest findable, in order; new keys go to the end.
  for (int i = 0; i < n; i += 2) EXPECT_EQ(object.erase(Key(i)), 1u);
  for (int i = 0; i < n; ++i) EXPECT_EQ(object.contains(Key(i)), i % 2 == 1) << Key(i);
  object["late"] = true;
  EXPECT_EQ((--object.end()).key(), "late");
  EXPECT_TRUE(object.at("late").get<bool>());
  if (n > 1) {
    EXPECT_EQ(object.begin().key(), Key(1));
  }
}

INSTANTIATE_TEST_SUITE_P(BelowAndAboveTheIndex, JsonObjectSizes, ::testing::Values(1, 16, 17, 40, 5000));

TEST(JsonObject, TextReadsBackToTheSameBytesAndDuplicateKeysTakeTheLastValue) {
  std::string text = "{";
  for (int i = 0; i < 300; ++i) text += (i ? ",\"" : "\"") + Key(i) + "\":" + std::to_string(i);
  text += "}";
  const auto parsed = engine::json::Parse(text);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(engine::json::ToText(*parsed), text);

  const auto repeated = engine::json::Parse(R"({"b":1,"a":2,"b":3})");
  ASSERT_TRUE(repeated);
  EXPECT_EQ(engine::json::ToText(*repeated), R"({"b":3,"a":2})");
}

TEST(JsonObject, CopiesAndComparisonsFollowTheOrder) {
  Json a = Json::object();
  for (int i = 0; i < 50; ++i) a[Key(i)] = i;
  Json copy = a;
  EXPECT_EQ(copy, a);
  copy.erase(Key(3));
  copy[Key(3)] = 3;  // same members, other order
  EXPECT_NE(copy, a);
  EXPECT_EQ(copy.at(Key(3)).get<int>(), 3);
  Json moved = std::move(copy);
  EXPECT_EQ(moved.at(Key(49)).get<int>(), 49);
  a.clear();
  EXPECT_FALSE(a.contains(Key(1)));
  a[Key(1)] = 1;
  EXPECT_EQ(a.size(), 1u);
}

}  // namespace
