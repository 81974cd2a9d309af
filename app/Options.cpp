#include "app/Options.hpp"

#include <cstdlib>
#include <limits>

namespace app {
namespace {

// Decimal digits only (no sign, no spaces), at most max.
bool ParseUnsigned(const std::string& text, std::uint64_t max, std::uint64_t& out) {
  if (text.empty()) return false;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const auto digit = static_cast<std::uint64_t>(c - '0');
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
  if (*end != '\0' || !(value >= lowest) || !(value <= highest)) return false;
  out = value;
  return true;
}

}  // namespace

const char* Usage() {
  return "usage: missile-base [options]\n"
         "  --headless         run without a window\n"
         "  --frames N         stop after N frames\n"
         "  --fixed-dt S       seconds of game time per frame (default 1/60)\n"
         "  --seed N           seed of the game's random numbers (default 1)\n"
         "  --profile DIR      folder of saves, log and settings\n"
         "  --scene NAME       open this scene instead of the start-up scene\n"
         "  --assets DIR       folder of the designer data (default: beside the game)\n"
         "  --screenshot FILE  draw offscreen (no display needed) and write the last frame as PNG\n"
         "  --stats            show frame time and draw calls (F3 switches them in a window)\n"
         "  --record FILE      write the run's inputs (frame times, pointers, keys, visibility) into FILE\n"
         "  --replay FILE      play a recording back from the saves it began with (an empty --profile)\n"
         "  --autoplay         let the bot play through the joystick and buttons; prints a summary\n"
         "  --strikes N        with --autoplay: stop after the N-th strike, back in a lab\n"
         "  --autoplay-report FILE  with --autoplay: milestones and money over time as JSON Lines\n"
         "  --bot-reaction S   with --autoplay: seconds the bot takes to react to what it sees (default 0.35)\n"
         "  --bot-route-error M  with --autoplay: metres by which the bot's walks miss their straight line\n"
         "                     (default 0.8)\n"
         "  --check-assets     check the designer data (configuration and lab layouts) and say what is wrong\n"
         "  --bot-watch-ads P  with --autoplay: the chance (0 to 1) that the bot watches the advertisement\n"
         "                     for the doubled reward at a result panel (default: every other strike)\n"
         "  --clock-start T    stamp analytics events from T (seconds since 1970) on, counted by the\n"
         "                     game's frames instead of the wall clock (simulated players)\n"
         "  --help             show this text\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--frames") {
      std::uint64_t n = 0;
      if (!value(text)) return std::nullopt;
      if (!ParseUnsigned(text, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()), n)) {
        error = "--frames needs a whole number of at least 0, not '" + text + "'";
        return std::nullopt;
      }
      options.frames = static_cast<std::int64_t>(n);
    } else if (arg == "--fixed-dt") {
      if (!value(text)) return std::nullopt;
      if (!ParseFloat(text, std::numeric_limits<float>::min(), 10.0f, options.fixedDt)) {
        error = "--fixed-dt needs seconds above 0 and at most 10, not '" + text + "'";
        return std::nullopt;
      }
    } else if (arg == "--seed") {
      if (!value(text)) return std::nullopt;
      if (!ParseUnsigned(text, std::numeric_limits<std::uint64_t>::max(), options.seed)) {
        error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + text + "'";
        return std::nullopt;
      }
    } else if (arg == "--profile") {
      if (!value(options.profile)) return std::nullopt;
    } else if (arg == "--scene") {
      if (!value(options.scene)) return std::nullopt;
      if (options.scene.empty()) {
        error = "--scene needs the name of a scene, not ''";
        return std::nullopt;
      }
    } else if (arg == "--assets") {
      if (!value(options.assets)) return std::nullopt;
    } else if (arg == "--screenshot") {
      if (!value(options.screenshot)) return std::nullopt;
    } else if (arg == "--stats") {
      options.stats = true;
    } else if (arg == "--record") {
      if (!value(options.record)) return std::nullopt;
    } else if (arg == "--replay") {
      if (!value(options.replay)) return std::nullopt;
    } else if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--autoplay-report") {
      if (!value(options.autoplayReport)) return std::nullopt;
    } else if (arg == "--check-assets") {
      options.checkAssets = true;
    } else if (arg == "--bot-reaction" || arg == "--bot-route-error") {
      float amount = 0.0f;
      if (!value(text)) return std::nullopt;
      if (!ParseFloat(text, 0.0f, 5.0f, amount)) {
        error = arg + " needs a number from 0 to 5, not '" + text + "'";
        return std::nullopt;
      }
      (arg == "--bot-reaction" ? options.botReaction : options.botRouteError) = amount;
    } else if (arg == "--strikes") {
      std::uint64_t n = 0;
      if (!value(text)) return std::nullopt;
      if (!ParseUnsigned(text, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()), n) || n < 1) {
        error = "--strikes needs a whole number of at least 1, not '" + text + "'";
        return std::nullopt;
      }
      options.autoplayStrikes = static_cast<std::int64_t>(n);
    } else if (arg == "--bot-watch-ads") {
      if (!value(text)) return std::nullopt;
      char* end = nullptr;
      const float share = std::strtof(text.c_str(), &end);
      if (text.empty() || *end != '\0' || !(share >= 0.0f && share <= 1.0f)) {
        error = "--bot-watch-ads needs a chance from 0 to 1, not '" + text + "'";
        return std::nullopt;
      }
      options.botWatchAds = share;
    } else if (arg == "--clock-start") {
      std::uint64_t seconds = 0;
      if (!value(text)) return std::nullopt;
      if (!ParseUnsigned(text, std::uint64_t{1} << 40, seconds) || seconds < 1) {
        error = "--clock-start needs seconds since 1970 (a whole number of at least 1), not '" + text + "'";
        return std::nullopt;
      }
      options.clockStart = static_cast<std::int64_t>(seconds);
    } else {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  if (!options.replay.empty() && (options.autoplay || !options.record.empty())) {
    error = "--replay plays recorded inputs; it can't be combined with --autoplay or --record";
    return std::nullopt;
  }
  if ((options.autoplayStrikes > 0 || !options.autoplayReport.empty() || options.botReaction >= 0.0f ||
       options.botRouteError >= 0.0f || options.botWatchAds >= 0.0f) &&
      !options.autoplay) {
    error = "--strikes, --autoplay-report, --bot-reaction, --bot-route-error and --bot-watch-ads are about the bot; "
            "they need --autoplay";
    return std::nullopt;
  }
  return options;
}

}  // namespace app
