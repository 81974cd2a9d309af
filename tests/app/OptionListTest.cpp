// The one option list: it parses, it prints --help, and it is the README's table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Options.hpp"
#include "tests/app/GameRun.hpp"
#include "tests/engine/services/TempFile.hpp"
#include "tests/support/TestSupport.hpp"

namespace {

using namespace testing_support;

// A value each placeholder accepts.
std::string SampleValue(const std::string& placeholder) {
  // A new placeholder whose option takes only numbers or a special form needs a line here;
  // otherwise it falls through to free text, so that PATH would give "some-PATH".
  if (placeholder == "WxH") return "390x844";
  if (placeholder == "N") return "3";
  if (placeholder == "S") return "0.02";
  if (placeholder == "M" || placeholder == "P" || placeholder == "SCALE") return "0.5";
  if (placeholder == "T") return "1800000000";
  return "some-" + placeholder;
}

TEST(OptionList, HelpAndTheReadmeTableNameEveryOptionTheParserTakes) {
  const std::string usage = app::Usage();
  const std::string table = app::OptionsTable();
  for (const app::OptionInfo& option : app::OptionList()) {
    // A switch has an empty value string and is spelled by its name alone; other options add a
    // space and the placeholder.
    const std::string spelled = std::string(option.name) + (*option.value ? std::string(" ") + option.value : "");
    // The space after the name keeps a short option from being found inside a longer one: "--help
    // " doesn't match "--help-table".
    EXPECT_NE(usage.find("  " + spelled + " "), std::string::npos) << spelled;
    EXPECT_NE(table.find("| `" + spelled + "` |"), std::string::npos) << spelled;
    // Each listed option is one the parser knows (a switch alone, a value option with a value it takes).
    std::vector<std::string> args{option.name};
    if (*option.value) args.push_back(SampleValue(option.value));
    // The opening words of the help text decide whether --autoplay is passed along, so rewording
    // them changes what is tried here.
    if (std::string(option.help).rfind("with --autoplay", 0) == 0) args.push_back("--autoplay");
    std::string error;
    EXPECT_TRUE(app::ParseOptions(args, error)) << spelled << ": " << error;
  }
}

TEST(OptionList, TheReadmeShowsTheTableTheListMakes) {
  const std::string readme = ReadFile(std::string(MB_SOURCE_DIR) + "/README.md");
  const std::string begin = "<!-- options: made by `missile-base --help-table` -->\n";
  const size_t from = readme.find(begin);
  ASSERT_NE(from, std::string::npos) << "README.md lost its options marker";
  // The search starts at the opening marker, so the end found always lies behind it and the length
  // below can't wrap around.
  const size_t to = readme.find("<!-- /options -->", from);
  ASSERT_NE(to, std::string::npos);
  // Both markers are left out and the rest must match to the byte, line breaks included.
  EXPECT_EQ(readme.substr(from + begin.size(), to - from - begin.size()), app::OptionsTable())
      << "paste the output of `missile-base --help-table` into README.md";
}

TEST(OptionList, SizeTakesWidthByHeightInWholePixels) {
  // The whole text has to fit the form: a capital X, a sign, a leading space, a third number or a
  // missing side is refused. 16384 is still accepted, while a width of 16385 is not.
  const struct {
    const char* text;
    int width, height;  // 0: refused
  } cases[] = {
      {"390x844", 390, 844}, {"1x1", 1, 1},      {"16384x16384", 16384, 16384}, {"16385x10", 0, 0},
      {"0x844", 0, 0},       {"390", 0, 0},      {"390x", 0, 0},                {"x844", 0, 0},
      {"390X844", 0, 0},     {"-390x844", 0, 0}, {"390x844x2", 0, 0},           {" 390x844", 0, 0},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto options = app::ParseOptions({"--size", c.text}, error);
    // Stops the test when the outcome differs from the row, so the branches below only compare
    // details.
    ASSERT_EQ(options.has_value(), c.width > 0) << c.text;
    if (options) {
      EXPECT_EQ(options->width, c.width) << c.text;
      EXPECT_EQ(options->height, c.height) << c.text;
    } else {
      EXPECT_NE(error.find("WIDTHxHEIGHT"), std::string::npos) << error;
    }
  }
}

// The game run headless at a phone's size leaves a report of the lab screen at that size.
TEST(OptionList, TheUiReportListsTheVisibleElementsAtTheRunsSize) {
  SKIP_WITHOUT_PROCESSES();  // the game runs in a process of its own
  TempFile report{"ui.json"};
  const std::string profile = report.folder() + "/profile";
  const GameRun run = RunGame("--headless --frames 30 --size 390x844 --scene \"Laboratory 1\" --profile " + profile +
                              " --ui-report " + report.path());
  ASSERT_EQ(run.status, 0) << run.output;
  const auto json = nlohmann::json::parse(ReadFile(report.path()));
  EXPECT_EQ(json["width"], 390);
  EXPECT_EQ(json["height"], 844);
  EXPECT_EQ(json["scene"], "Laboratory 1");
  bool sawMoney = false;
  // Starts below zero so that a first order of 0 passes; from then on the order has to rise
  // strictly, which also rules out duplicates.
  int lastOrder = -1;
  for (const auto& e : json["elements"]) {
    const auto& r = e["rect"];
    EXPECT_GE(r[2].get<float>(), 0.0f);
    EXPECT_GT(e["order"].get<int>(), lastOrder);
    lastOrder = e["order"].get<int>();
    // The key is checked before it is read, since elements may have no text and reading a missing
    // key of a const JSON object is not allowed. The sprite tag and the screen together pick out
    // the money label.
    if (e.contains("text") && e["text"].get<std::string>().find("<sprite index=0>") != std::string::npos &&
        e["screen"] == "IdleGameScreen") {
      sawMoney = true;
      EXPECT_GT(e["fontSize"].get<float>(), 0.0f);
    }
  }
  EXPECT_TRUE(sawMoney) << json.dump(1);
}

}  // namespace
