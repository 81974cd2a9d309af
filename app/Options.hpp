#pragma once
// The game's command line. One list (OptionList) parses it, prints --help and makes the README's
// table of options, so the three never disagree.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::int64_t frames = 0;  // 0: until the window closes (headless: a default)
  float fixedDt = 1.0f / 60.0f;
  std::uint64_t seed = 1;
  std::string profile;     // empty: the default profile folder
  std::string scene;       // empty: the start-up scene
  std::string assets;      // empty: found as DesignerData.hpp says
  std::string screenshot;  // non-empty: draw offscreen and write the last frame as this PNG
  bool stats = false;      // show the frame-time and draw-call overlay (F3 switches it in a window)
  bool help = false;
  bool helpTable = false;            // print the options as the README's Markdown table
  std::string record;                // non-empty: write the run's inputs into this file
  std::string replay;                // non-empty: play the inputs of this recording instead of a player's
  bool autoplay = false;             // the bot plays through the input layer
  std::int64_t autoplayStrikes = 0;  // above 0: the bot stops after this many strikes
  std::string autoplayReport;        // non-empty: the bot's milestones and money over time go here
  float botReaction = -1.0f;         // at least 0: the bot's reaction delay, seconds (below 0: its default)
  float botRouteError = -1.0f;       // at least 0: how far the bot's walks stray, metres (below 0: its default)
  bool checkAssets = false;          // check the designer data, report and end
  float botWatchAds = -1.0f;         // 0..1: share of result panels where the bot watches the ad
  std::int64_t clockStart = 0;       // above 0: analytics time counts from here by the game's frames
  int width = 0;                     // --size; 0: each front end's own default
  int height = 0;
  std::string uiReport;  // non-empty: every visible UI element after the last frame, as JSON
  float renderScale = 0.0f;  // the world's share of the screen's width and height; 0: a window picks it
};

// One option: how it is written, what it does, and how it changes Options.
struct OptionInfo {
  const char* name;   // "--frames"
  const char* value;  // the value's placeholder ("N"), or "" for a switch
  const char* help;   // one line for --help
  const char* about;  // the README's fuller text; "" repeats help
  // Stores the value (ignored by switches); false with error set when the value is refused.
  bool (*apply)(Options& options, const std::string& value, std::string& error);
};

const std::vector<OptionInfo>& OptionList();

// Parses the command line; on a bad argument returns nothing and sets error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
// Options asked for where nobody reads an error (the web page's address): each option that can't
// be taken, alone or after the ones before it, is left out with its reason in problems; the rest
// is kept, so a bad value means that option's default.
Options ParseOptionsKeepingTheValid(const std::vector<std::string>& args, std::vector<std::string>& problems);
// The text of --help.
std::string Usage();
// The README's table of options (Markdown, one row per option, ending with a newline).
std::string OptionsTable();

}  // namespace app
