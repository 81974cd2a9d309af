#include <gtest/gtest.h>

#include "app/Options.hpp"

namespace app {
namespace {

std::optional<Options> Parse(std::vector<std::string> args, std::string* error = nullptr) {
  std::string ignored;
  return ParseOptions(args, error ? *error : ignored);
}

TEST(OptionsTest, SeedTakesTheWholeUnsignedRange) {
  const struct {
    const char* text;
    std::optional<std::uint64_t> seed;
  } cases[] = {
      {"0", 0u},
      {"9223372036854775807", 9223372036854775807u},
      {"9223372036854775808", 9223372036854775808u},
      {"18446744073709551615", 18446744073709551615u},
      {"18446744073709551616", std::nullopt},  // one past the top
      {"-1", std::nullopt},                    // would wrap to the top
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5x", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto options = Parse({"--seed", c.text});
    ASSERT_EQ(options.has_value(), c.seed.has_value()) << c.text;
    if (options) {
      EXPECT_EQ(options->seed, *c.seed) << c.text;
    }
  }
}

TEST(OptionsTest, FramesRefuseNegativeAndOversizedCounts) {
  EXPECT_EQ(Parse({"--frames", "9223372036854775807"})->frames, INT64_MAX);
  EXPECT_FALSE(Parse({"--frames", "9223372036854775808"}));
  EXPECT_FALSE(Parse({"--frames", "-3"}));
}

TEST(OptionsTest, AnEmptySceneNameIsRefused) {
  std::string error;
  EXPECT_FALSE(Parse({"--scene", ""}, &error));
  EXPECT_NE(error.find("--scene"), std::string::npos);
  EXPECT_EQ(Parse({"--scene", "World"})->scene, "World");
}

}  // namespace
}  // namespace app
