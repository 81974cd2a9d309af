/*
 * Turns command-line arguments into an Options value and produces the help texts, all from one
 * table. Each row of kOptions carries an option's spelling, its texts and a function that checks
 * the value and stores it. ParseOptions looks up each argument, lets the row apply it and
 * afterwards checks the combinations, giving up at the first problem. ParseOptionsKeepingTheValid
 * builds on it by trying the arguments in groups and leaving out those that fail. Usage and
 * OptionsTable print the same rows, so a new option is mostly a matter of one more row.
 */
#include "app/Options.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace app {
namespace {

// The largest value that still fits when a parsed number is cast to a signed 64-bit count.
constexpr std::uint64_t kMostFrames = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
constexpr std::uint64_t kLargestSide = 16384;  // pixels: more than any screen, less than any GL limit

// Decimal digits only (no sign, no spaces), at most max.
bool ParseUnsigned(const std::string& text, std::uint64_t max, std::uint64_t& out) {
  // On every refusal, out keeps its old value.
  if (text.empty()) return false;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, so the value can't wrap around. With max 100, "100" passes
    // because 10 is not above (100 - 0) / 10 = 10, while "105" fails because 10 is above (100 - 5)
    // / 10 = 9. It needs a max of at least 9, or the subtraction itself would wrap.
    if (value > (max - digit) / 10) return false;
    value = value * 10 + digit;
  }
  out = value;
  return true;
}

// A number from lowest to highest, both included.
bool ParseFloat(const std::string& text, float lowest, float highest, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  // The whole text must have been read, so "0.5s" is refused. The comparisons are written negated
  // because NaN fails both of them and is refused that way too. What strtof itself allows, such as
  // leading spaces or an exponent, is accepted.
  if (*end != '\0' || !(value >= lowest) || !(value <= highest)) return false;
  out = value;
  return true;
}

// "WxH", both sides whole pixels from 1 to kLargestSide.
bool ParseSize(const std::string& text, int& width, int& height) {
  // Splits at the first x. In "390x844x2" the second part is "844x2", which ParseUnsigned refuses
  // at its x.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  std::uint64_t w = 0, h = 0;
  if (!ParseUnsigned(text.substr(0, x), kLargestSide, w) || !ParseUnsigned(text.substr(x + 1), kLargestSide, h)) {
    return false;
  }
  // ParseUnsigned lets 0 through, so the lower bound is checked here. The upper bound is small
  // enough for the casts to int.
  if (w == 0 || h == 0) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Always returns false, so that a row can write its check as "parse or refuse" in one expression
// and the message is built only on failure. A value of -1 for the frames gives "--frames needs a
// whole number of at least 0, not '-1'".
bool Refuse(std::string& error, const std::string& what, const std::string& value) {
  error = what + ", not '" + value + "'";
  return false;
}

// A row holds the name, the placeholder of its value, the short help, the longer text for the
// table and the function that applies it. An empty placeholder marks a switch, which takes no
// argument, and an empty longer text means that the short one is used in both places. The switches
// return the assignment itself, which sets the flag and reports success at once.
const std::vector<OptionInfo> kOptions = {
    {"--headless", "", "run without a window", "no window (also the fallback when there is no display)",
     [](Options& o, const std::string&, std::string&) { return o.headless = true; }},
    {"--frames", "N", "stop after N frames", "",
     [](Options& o, const std::string& v, std::string& e) {
       std::uint64_t n = 0;
       if (!ParseUnsigned(v, kMostFrames, n)) return Refuse(e, "--frames needs a whole number of at least 0", v);
       o.frames = static_cast<std::int64_t>(n);
       return true;
     }},
    {"--fixed-dt", "S", "seconds of game time per frame (default 1/60)", "",
     [](Options& o, const std::string& v, std::string& e) {
       // The lower bound is the smallest normal positive float, which shuts out 0 and anything
       // negative.
       return ParseFloat(v, std::numeric_limits<float>::min(), 10.0f, o.fixedDt) ||
              Refuse(e, "--fixed-dt needs seconds above 0 and at most 10", v);
     }},
    {"--seed", "N", "seed of the game's random numbers (default 1)",
     "seed of the game's random numbers (0 to 18446744073709551615, default 1): the same seed and inputs give the "
     "same game",
     [](Options& o, const std::string& v, std::string& e) {
       return ParseUnsigned(v, std::numeric_limits<std::uint64_t>::max(), o.seed) ||
              Refuse(e, "--seed needs a whole number from 0 to 18446744073709551615", v);
     }},
    {"--profile", "DIR", "folder of saves, log and settings",
     "folder of saves, log and settings (default `$XDG_DATA_HOME/missile-base`)",
     [](Options& o, const std::string& v, std::string&) {
       o.profile = v;
       return true;
     }},
    {"--scene", "NAME", "open this scene instead of the start-up scene",
     "open this scene instead of the start-up scene (an empty or unknown name is refused)",
     [](Options& o, const std::string& v, std::string& e) {
       o.scene = v;
       // Only an empty name is refused here; whether the scene exists isn't checked at this point.
       // The empty name has been stored by then, but ParseOptions drops its options on a failure.
       return !v.empty() || Refuse(e, "--scene needs the name of a scene", v);
     }},
    {"--assets", "DIR", "folder of the designer data (default: beside the game)",
     "folder of the designer data (also `$MISSILE_BASE_ASSETS`; default: `assets/` beside the executable, else this "
     "repository's `assets/`)",
     [](Options& o, const std::string& v, std::string&) {
       o.assets = v;
       return true;
     }},
    {"--size", "WxH", "size of the window or picture in pixels (default 450x800, pictures 540x960)",
     "size of the window (screen units) or of the `--screenshot` picture and headless screen (pixels), e.g. "
     "`390x844`; default 450x800 for a window, 540x960 for a picture, 1080x1920 headless",
     [](Options& o, const std::string& v, std::string& e) {
       return ParseSize(v, o.width, o.height) ||
              Refuse(e, "--size needs WIDTHxHEIGHT in whole pixels from 1 to 16384, like 390x844", v);
     }},
    {"--screenshot", "FILE", "draw offscreen (no display needed) and write the last frame as PNG",
     "draw offscreen (EGL, no display needed) and write the last of the `--frames` (default 1) as PNG",
     [](Options& o, const std::string& v, std::string&) {
       o.screenshot = v;
       return true;
     }},
    {"--ui-report", "FILE", "after the last frame, write every visible UI element as JSON",
     "after the last frame, write every visible UI element as JSON: its screen, object name, rectangle in pixels "
     "(from the top left), text, font size in pixels, whether it takes clicks, and drawing order (see "
     "\"The UI report\" below)",
     [](Options& o, const std::string& v, std::string&) {
       o.uiReport = v;
       return true;
     }},
    {"--stats", "", "show frame time and draw calls (F3 switches them in a window)",
     "show the time and draw calls of the frame drawn (in a window the last frame, in a picture the very frame the "
     "picture shows); F3 switches them in a window",
     [](Options& o, const std::string&, std::string&) { return o.stats = true; }},
    {"--render-scale", "SCALE", "the share of the screen's width and height the 3D world is drawn at, or auto (default)",
     "the share of the screen's width and height the 3D world is drawn at, 0.25 to 1, while text and buttons stay "
     "at full size; `auto` (the default) lets a window or the web page pick it from the frame times, between 0.35 "
     "and 1, so that a slow machine keeps its frame rate (pictures: 1)",
     [](Options& o, const std::string& v, std::string& e) {
       if (v == "auto") {
         // Zero stands for auto. It lies below the 0.25 that a number must reach, so the two can't
         // be confused.
         o.renderScale = 0.0f;
         return true;
       }
       return ParseFloat(v, 0.25f, 1.0f, o.renderScale) ||
              Refuse(e, "--render-scale needs auto or a number from 0.25 to 1", v);
     }},
    {"--record", "FILE", "write the run's inputs (frame times, pointers, keys, visibility) into FILE", "",
     [](Options& o, const std::string& v, std::string&) {
       o.record = v;
       return true;
     }},
    {"--replay", "FILE", "play a recording back from the saves it began with (an empty --profile)", "",
     [](Options& o, const std::string& v, std::string&) {
       o.replay = v;
       return true;
     }},
    {"--autoplay", "", "let the bot play through the joystick and buttons; prints a summary", "",
     [](Options& o, const std::string&, std::string&) { return o.autoplay = true; }},
    {"--strikes", "N", "with --autoplay: stop after the N-th strike, back in a lab", "",
     [](Options& o, const std::string& v, std::string& e) {
       std::uint64_t n = 0;
       // Refusing 0 matters beyond the message: ParseOptions takes a count above 0 as the sign
       // that the option was given.
       if (!ParseUnsigned(v, kMostFrames, n) || n < 1) {
         return Refuse(e, "--strikes needs a whole number of at least 1", v);
       }
       o.autoplayStrikes = static_cast<std::int64_t>(n);
       return true;
     }},
    {"--autoplay-report", "FILE", "with --autoplay: milestones and money over time as JSON Lines", "",
     [](Options& o, const std::string& v, std::string&) {
       o.autoplayReport = v;
       return true;
     }},
    {"--bot-reaction", "S", "with --autoplay: seconds the bot takes to react to what it sees (default 0.35)", "",
     [](Options& o, const std::string& v, std::string& e) {
       // Zero is a valid reaction time, so ParseOptions takes any value of at least 0 as given.
       // The default in Options therefore has to be negative, and the same goes for the route
       // error and the chance of watching.
       return ParseFloat(v, 0.0f, 5.0f, o.botReaction) || Refuse(e, "--bot-reaction needs a number from 0 to 5", v);
     }},
    {"--bot-route-error", "M", "with --autoplay: metres by which the bot's walks miss their straight line (default 0.8)",
     "",
     [](Options& o, const std::string& v, std::string& e) {
       return ParseFloat(v, 0.0f, 5.0f, o.botRouteError) ||
              Refuse(e, "--bot-route-error needs a number from 0 to 5", v);
     }},
    {"--bot-watch-ads", "P",
     "with --autoplay: the chance (0 to 1) that the bot watches the advertisement for the doubled reward at a "
     "result panel (default: every other strike)",
     "",
     [](Options& o, const std::string& v, std::string& e) {
       return ParseFloat(v, 0.0f, 1.0f, o.botWatchAds) || Refuse(e, "--bot-watch-ads needs a chance from 0 to 1", v);
     }},
    {"--clock-start", "T",
     "stamp analytics events from T (seconds since 1970) on, counted by the game's frames instead of the wall "
     "clock (simulated players)",
     "",
     [](Options& o, const std::string& v, std::string& e) {
       std::uint64_t seconds = 0;
       // The limit of 2 to the power of 40 is far inside the signed 64-bit range, so the cast
       // below keeps the value.
       if (!ParseUnsigned(v, std::uint64_t{1} << 40, seconds) || seconds < 1) {
         return Refuse(e, "--clock-start needs seconds since 1970 (a whole number of at least 1)", v);
       }
       o.clockStart = static_cast<std::int64_t>(seconds);
       return true;
     }},
    {"--check-assets", "", "check the designer data (configuration and lab layouts) and say what is wrong",
     "check the designer data (the configuration and every lab layout, `assets/layouts/README.md`) and print each "
     "problem with its file, field and reason; exits 1 when there is one",
     [](Options& o, const std::string&, std::string&) { return o.checkAssets = true; }},
    {"--help", "", "show this text (also -h)", "",
     [](Options& o, const std::string&, std::string&) { return o.help = true; }},
    {"--help-table", "", "print these options as the README's Markdown table", "",
     [](Options& o, const std::string&, std::string&) { return o.helpTable = true; }},
};

// Returns a pointer into the constant table, or null for an unknown name. The short form -h is
// translated here, so it needs no row of its own.
const OptionInfo* Find(const std::string& name) {
  const std::string wanted = name == "-h" ? "--help" : name;
  for (const OptionInfo& option : kOptions) {
    if (wanted == option.name) return &option;
  }
  return nullptr;
}

// The option as the user types it: "--size WxH" with a value, "--stats" without one.
std::string Spelled(const OptionInfo& option) {
  return *option.value ? std::string(option.name) + " " + option.value : std::string(option.name);
}

}  // namespace

const std::vector<OptionInfo>& OptionList() { return kOptions; }

std::string Usage() {
  size_t column = 0;
  // A first pass finds the widest spelling, so that the help texts line up. At present that is
  // "--autoplay-report FILE" with 22 characters, so "--stats" with 7 is followed by 17 spaces. As
  // column is the maximum, the subtraction below can't drop under zero.
  for (const OptionInfo& option : kOptions) column = std::max(column, Spelled(option).size());
  std::string text = "usage: missile-base [options]\n";
  for (const OptionInfo& option : kOptions) {
    const std::string spelled = Spelled(option);
    text += "  " + spelled + std::string(column + 2 - spelled.size(), ' ') + option.help + "\n";
  }
  return text;
}

std::string OptionsTable() {
  std::string table = "| option | what it does |\n|---|---|\n";
  for (const OptionInfo& option : kOptions) {
    // The texts go into the table as they are, so a vertical bar in one of them would start a new
    // cell.
    table += "| `" + Spelled(option) + "` | " + (*option.about ? option.about : option.help) + " |\n";
  }
  return table;
}

// Works from left to right, so when an option is repeated the later value wins. On failure the
// result is empty and error holds the first problem; the options read up to then are dropped.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const OptionInfo* option = Find(arg);
    if (!option) {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
    std::string value;
    if (*option->value) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      // The next argument is taken as the value whatever it looks like, even when it starts with a
      // dash. A value of -1 thus reaches the option's own check and gets its message.
      value = args[++i];
    }
    if (!option->apply(options, value, error)) return std::nullopt;
  }
  // The combinations are checked only after all arguments are read, so their order on the command
  // line makes no difference here.
  if (!options.replay.empty() && (options.autoplay || !options.record.empty())) {
    error = "--replay plays recorded inputs; it can't be combined with --autoplay or --record";
    return std::nullopt;
  }
  // Whether an option was given is read from its value: a count above 0, a text that isn't empty,
  // or a bot setting that is no longer negative. A new bot option has to be added to this test as
  // well as to the message.
  if ((options.autoplayStrikes > 0 || !options.autoplayReport.empty() || options.botReaction >= 0.0f ||
       options.botRouteError >= 0.0f || options.botWatchAds >= 0.0f) &&
      !options.autoplay) {
    error = "--strikes, --autoplay-report, --bot-reaction, --bot-route-error and --bot-watch-ads are about the bot; "
            "they need --autoplay";
    return std::nullopt;
  }
  return options;
}

// Each group is an argument plus those after it that don't start with two dashes, and it is tried
// together with all groups kept so far. From "--size 0x5 --stats" the size is reported and the
// stats stay. Order counts: of --record and --replay the earlier one is kept, and --strikes passes
// only after --autoplay.
Options ParseOptionsKeepingTheValid(const std::vector<std::string>& args, std::vector<std::string>& problems) {
  std::vector<std::string> kept;
  for (size_t i = 0; i < args.size();) {
    // One option: its name and the values that follow it.
    size_t end = i + 1;
    while (end < args.size() && args[end].rfind("--", 0) != 0) ++end;
    // Tried on a copy, so a refused group leaves the kept arguments as they were.
    std::vector<std::string> tried = kept;
    tried.insert(tried.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(end));
    std::string error;
    if (ParseOptions(tried, error)) {
      kept = std::move(tried);
    } else {
      problems.push_back(error);
    }
    i = end;
  }
  std::string error;
  // This very list has already parsed, or it is empty and yields the defaults, so the fallback is
  // only a formality.
  return ParseOptions(kept, error).value_or(Options{});
}

}  // namespace app
