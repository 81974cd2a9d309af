#include <gtest/gtest.h>

#include "app/Options.hpp"

namespace {

struct OptionsCase {
  const char* what;
  std::vector<std::string> args;
  bool accepted;
  const char* says;  // part of the error when refused
};

class PlayOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(PlayOptions, RecordReplayAndAutoplayGoTogetherOnlyWhereTheyMakeSense) {
  std::string error;
  const auto options = app::ParseOptions(GetParam().args, error);
  EXPECT_EQ(options.has_value(), GetParam().accepted) << error;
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
        OptionsCase{"record without a file", {"--record"}, false, "needs a value"}),
    [](const ::testing::TestParamInfo<OptionsCase>& info) {
      std::string name = info.param.what;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(PlayOptions, TheBotsGoalAndReportAreKept) {
  std::string error;
  const auto options =
      app::ParseOptions({"--autoplay", "--strikes", "4", "--autoplay-report", "r.jsonl", "--record", "a.rec"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->autoplay);
  EXPECT_EQ(options->autoplayStrikes, 4);
  EXPECT_EQ(options->autoplayReport, "r.jsonl");
  EXPECT_EQ(options->record, "a.rec");
}

}  // namespace
