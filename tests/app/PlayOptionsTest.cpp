/*
 * Checks which argument lists app::ParseOptions takes and which it refuses, with the weight on
 * rules that tie options together, such as bot settings needing --autoplay. The table rows run
 * through one parameterised test that compares the verdict and, for a refusal, looks for a
 * fragment of the error text. A second test reads the parsed fields back, so a value that is
 * accepted but dropped is noticed too.
 */
#include <gtest/gtest.h>

#include "app/Options.hpp"

namespace {

struct OptionsCase {
  const char* what;
  std::vector<std::string> args;
  bool accepted;
  // Only a fragment is matched, so the wording around it may change; accepted rows never have it
  // read.
  const char* says;  // part of the error when refused
};

class PlayOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(PlayOptions, RecordReplayAndAutoplayGoTogetherOnlyWhereTheyMakeSense) {
  std::string error;
  const auto options = app::ParseOptions(GetParam().args, error);
  EXPECT_EQ(options.has_value(), GetParam().accepted) << error;
  // The error is examined only for refused rows, which makes sure a list is turned down for the
  // expected reason and not for some other mistake in it.
  if (!GetParam().accepted) {
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayOptions,
    ::testing::Values(
        OptionsCase{"bot recorded", {"--autoplay", "--strikes", "3", "--record", "r.rec"}, true, ""},
        OptionsCase{"replay alone", {"--replay", "r.rec", "--profile", "/tmp/x"}, true, ""},
        OptionsCase{"replay with the bot", {"--replay", "r.rec", "--autoplay"}, false, "can't be combined"},
        OptionsCase{"replay recorded", {"--replay", "r.rec", "--record", "s.rec"}, false, "can't be combined"},
        OptionsCase{"strikes without the bot", {"--strikes", "2"}, false, "need --autoplay"},
        OptionsCase{"report without the bot", {"--autoplay-report", "r.jsonl"}, false, "need --autoplay"},
        OptionsCase{"no strikes", {"--autoplay", "--strikes", "0"}, false, "at least 1"},
        OptionsCase{"record without a file", {"--record"}, false, "needs a value"},
        OptionsCase{"a frame-perfect bot", {"--autoplay", "--bot-reaction", "0", "--bot-route-error", "0"}, true, ""},
        OptionsCase{"reaction without the bot", {"--bot-reaction", "0.5"}, false, "need --autoplay"},
        OptionsCase{"route error without the bot", {"--bot-route-error", "1"}, false, "need --autoplay"},
        OptionsCase{"a negative reaction", {"--autoplay", "--bot-reaction", "-1"}, false, "from 0 to 5"},
        OptionsCase{"a route error in words", {"--autoplay", "--bot-route-error", "far"}, false, "from 0 to 5"},
        OptionsCase{"the check alone", {"--check-assets", "--assets", "/tmp/a"}, true, ""},
        OptionsCase{"ad willingness", {"--autoplay", "--bot-watch-ads", "0.25"}, true, ""},
        OptionsCase{"ad willingness without the bot", {"--bot-watch-ads", "0.5"}, false, "need --autoplay"},
        OptionsCase{"ad willingness above 1", {"--autoplay", "--bot-watch-ads", "1.5"}, false, "from 0 to 1"},
        OptionsCase{"clock start", {"--clock-start", "1800000000"}, true, ""},
        OptionsCase{"clock start at 0", {"--clock-start", "0"}, false, "at least 1"},
        OptionsCase{"clock start not a number", {"--clock-start", "soon"}, false, "seconds since 1970"},
        OptionsCase{"a fixed render scale", {"--render-scale", "0.5"}, true, ""},
        OptionsCase{"the render scale picked as it goes", {"--render-scale", "auto"}, true, ""},
        OptionsCase{"a render scale above 1", {"--render-scale", "1.5"}, false, "from 0.25 to 1"},
        OptionsCase{"a render scale too small to see", {"--render-scale", "0.1"}, false, "from 0.25 to 1"}),
    [](const ::testing::TestParamInfo<OptionsCase>& info) {
      // GoogleTest wants test names made of letters, digits and underscores, and unique within the
      // suite. "a frame-perfect bot" becomes a_frame_perfect_bot, so two descriptions that differ
      // only in punctuation would collide.
      std::string name = info.param.what;
      // The cast matters because isalnum has undefined behaviour for a negative char.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(PlayOptions, TheBotsGoalAndReportAreKept) {
  std::string error;
  const auto options =
      app::ParseOptions({"--autoplay", "--strikes", "4", "--autoplay-report", "r.jsonl", "--record", "a.rec"}, error);
  // Stops here on a refusal, since the lines below dereference the optional.
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->autoplay);
  EXPECT_EQ(options->autoplayStrikes, 4);
  EXPECT_EQ(options->autoplayReport, "r.jsonl");
  EXPECT_EQ(options->record, "a.rec");
  // Negative stands for "not given". It can't be confused with a user's value, because the table
  // above has --bot-reaction -1 refused, while 0 is a real setting.
  EXPECT_LT(options->botReaction, 0.0f) << "the bot's own reaction unless one is given";

  const auto human = app::ParseOptions({"--autoplay", "--bot-reaction", "0.6", "--bot-route-error", "1.5"}, error);
  ASSERT_TRUE(human) << error;
  // 0.6 has no exact binary form, so the comparison allows for float rounding.
  EXPECT_FLOAT_EQ(human->botReaction, 0.6f);
  EXPECT_FLOAT_EQ(human->botRouteError, 1.5f);
}

}  // namespace
