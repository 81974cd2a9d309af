/*
 * Checks the edges of the number and scene options, and the two ways of parsing them. ParseOptions
 * refuses the whole list over one bad option, while ParseOptionsKeepingTheValid returns the
 * options it could take and one problem text for each it left out. The first tests go through a
 * small Parse helper; the last runs a table through the lenient parser.
 */
#include <gtest/gtest.h>

#include "app/Options.hpp"

namespace app {
namespace {

// Lets a test leave the error out: the text then lands in a local string that is thrown away.
std::optional<Options> Parse(std::vector<std::string> args, std::string* error = nullptr) {
  std::string ignored;
  return ParseOptions(args, error ? *error : ignored);
}

// The largest signed value and the one above it are both here, since a parser going through a
// signed 64-bit number would fail from 9223372036854775808 on.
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
    // Fatal on a mismatch, because the expected seed is dereferenced below whenever parsing
    // succeeded.
    ASSERT_EQ(options.has_value(), c.seed.has_value()) << c.text;
    if (options) {
      EXPECT_EQ(options->seed, *c.seed) << c.text;
    }
  }
}

TEST(OptionsTest, FramesRefuseNegativeAndOversizedCounts) {
  // Frames are signed, unlike the seed, so the top is 9223372036854775807 and one more is refused.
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

// The page's address can't be refused: each option the game can't take is left out with its
// reason, and everything else is kept.
TEST(OptionsTest, OptionsFromThePageKeepWhatIsValidAndNameWhatIsNot) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> problemsNaming;  // one problem per entry, naming this option
    // What the parsed result must hold after the bad options are dropped; the rows show the
    // defaults to be seed 1, no frames limit given as 0, no bot and 0 strikes.
    std::uint64_t seed;
    std::int64_t frames;
    bool autoplay;
    std::int64_t strikes;
  } cases[] = {
      {{"--seed", "abc", "--frames", "30"}, {"--seed"}, 1, 30, false, 0},
      {{"--seed", "-1", "--frames", "-5"}, {"--seed", "--frames"}, 1, 0, false, 0},
      {{"--frames", "1e9", "--seed", "9"}, {"--frames"}, 9, 0, false, 0},
      {{"--autoplay", "--strikes", "3"}, {}, 1, 0, true, 3},
      {{"--strikes", "3"}, {"--strikes"}, 1, 0, false, 0},  // the bot's goal without the bot
      {{"--autoplay", "--strikes", "0", "--seed", "4"}, {"--strikes"}, 4, 0, true, 0},
      {{"--scene"}, {"--scene"}, 1, 0, false, 0},
      {{"--seed", "5", "--seed", "x"}, {"--seed"}, 5, 0, false, 0},  // a later bad copy keeps the good one
  };
  for (const auto& c : cases) {
    std::vector<std::string> problems;
    // A bad value is skipped along with its option, so parsing goes on in step: after "--frames
    // 1e9" the "--seed 9" is still read, giving frames 0 and seed 9.
    const Options options = ParseOptionsKeepingTheValid(c.args, problems);
    const std::string what = testing::PrintToString(c.args);
    // Must hold before the loop, which indexes both lists together and expects the problems in the
    // order of the table.
    ASSERT_EQ(problems.size(), c.problemsNaming.size()) << what;
    for (size_t i = 0; i < problems.size(); ++i) {
      EXPECT_NE(problems[i].find(c.problemsNaming[i]), std::string::npos) << what << ": " << problems[i];
    }
    EXPECT_EQ(options.seed, c.seed) << what;
    EXPECT_EQ(options.frames, c.frames) << what;
    EXPECT_EQ(options.autoplay, c.autoplay) << what;
    EXPECT_EQ(options.autoplayStrikes, c.strikes) << what;
  }
}

}  // namespace
}  // namespace app
