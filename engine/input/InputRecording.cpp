/*
 * Saves frames of play as text, one JSON object a line, and reads them back strictly. A recording
 * is a header line, frame lines, and a closing line with the frame count and a check over the
 * lines before it. To write one, Open comes first, Add folds runs of quiet frames into single
 * lines, and Close writes the pending run and the closing line. ReadRecording puts each line
 * through a length limit, a key limit and the parser, then expands the runs. Both sides hash the
 * same bytes, so their line formats must change together.
 */
#include "engine/input/InputRecording.hpp"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/storage/Json.hpp"

namespace engine {
namespace {

using json::Json;

constexpr const char* kFormatName = "missile-base input recording";
constexpr int kFormatNumber = 1;

constexpr std::uint64_t kCheckStart = 14695981039346656037ull;  // FNV-1a, 64 bits
// Continues a running hash over more bytes, so hashing a line and then its newline gives the same
// as hashing both at once. The multiplication is meant to wrap at 64 bits.
std::uint64_t Check(std::uint64_t check, const std::string& bytes) {
  for (unsigned char c : bytes) {
    check ^= c;
    check *= 1099511628211ull;
  }
  return check;
}

std::string CheckText(std::uint64_t check) {
  // Sixteen hex digits and the terminating zero. The leading zeros keep every check the same
  // width, so two checks can be compared as text.
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, check);
  return text;
}

// Indexed by the Key value, so the order must follow the enum: Key::A is 1 and finds "A". The
// assertion below compares only the counts and would not notice two names swapped.
constexpr const char* kKeyNames[] = {"W",     "A",     "S",      "D",   "Up", "Down", "Left", "Right",
                                     "Space", "Enter", "Escape", "Tab", "F1", "F2",   "F3",   "F5"};
static_assert(sizeof kKeyNames / sizeof kKeyNames[0] == static_cast<size_t>(Key::Count), "a name for every key");

const char* KindName(InputEvent::Kind kind) {
  switch (kind) {
    case InputEvent::Kind::Down:
      return "down";
    case InputEvent::Kind::Move:
      return "move";
    case InputEvent::Kind::Up:
      return "up";
    case InputEvent::Kind::Key:
      return "key";
  }
  return "";
}

Json Number(float value) { return json::FloatToJson(value); }

// A key becomes ["key", "W", true], a pointer event ["down", id, x, y]. EventFromJson tells the
// two shapes apart by the first item and insists on their exact lengths, 3 and 4.
Json EventToJson(const InputEvent& event) {
  Json item = Json::array();
  item.push_back(KindName(event.kind));
  if (event.kind == InputEvent::Kind::Key) {
    item.push_back(kKeyNames[static_cast<size_t>(event.key)]);
    item.push_back(event.down);
  } else {
    item.push_back(event.id);
    item.push_back(Number(event.position.x));
    item.push_back(Number(event.position.y));
  }
  return item;
}

// Leaves out untouched when the value does not read, so the caller must look at the result.
bool ReadFloat(const Json& value, float& out) {
  const auto number = json::FloatOf(value);
  if (number) out = *number;
  return number.has_value();
}

bool EventFromJson(const Json& item, InputEvent& event) {
  if (!item.is_array() || item.empty() || !item[0].is_string()) return false;
  const std::string kind = item[0].get<std::string>();
  if (kind == "key") {
    if (item.size() != 3 || !item[1].is_string() || !item[2].is_boolean()) return false;
    event.kind = InputEvent::Kind::Key;
    const std::string name = item[1].get<std::string>();
    // An unknown name matches nothing and leaves event.key as it came in. For a freshly made event
    // that is Key::Count, which the return below turns into a refusal, so a caller must not pass a
    // reused event.
    for (size_t k = 0; k < static_cast<size_t>(Key::Count); ++k) {
      if (name == kKeyNames[k]) event.key = static_cast<Key>(k);
    }
    event.down = item[2].get<bool>();
    return event.key != Key::Count;
  }
  if (kind == "down") {
    event.kind = InputEvent::Kind::Down;
  } else if (kind == "move") {
    event.kind = InputEvent::Kind::Move;
  } else if (kind == "up") {
    event.kind = InputEvent::Kind::Up;
  } else {
    return false;
  }
  if (item.size() != 4 || !item[1].is_number_integer()) return false;
  event.id = item[1].get<int>();
  return ReadFloat(item[2], event.position.x) && ReadFloat(item[3], event.position.y);
}

// Only dt is written for every frame; the other members appear when the frame has something for
// them, and FramesFromJson leaves the field at its default when one is absent.
Json FrameToJson(const RecordedFrame& frame) {
  Json line = Json::object();
  line["dt"] = Number(frame.frameTime);
  if (!frame.events.empty()) {
    Json events = Json::array();
    for (const InputEvent& event : frame.events) events.push_back(EventToJson(event));
    line["in"] = std::move(events);
  }
  if (frame.shown) line["shown"] = *frame.shown;
  if (frame.screen) line["screen"] = Json::array({(*frame.screen)[0], (*frame.screen)[1]});
  if (!frame.answers.empty()) {
    Json answers = Json::array();
    for (const auto& [request, succeeded] : frame.answers) {
      Json pair = Json::array();
      pair.push_back(request);
      pair.push_back(succeeded);
      answers.push_back(std::move(pair));
    }
    line["net"] = std::move(answers);
  }
  return line;
}

// One frame line into frames (a quiet run gives several); false when it does not read.
bool FramesFromJson(const Json& line, std::vector<RecordedFrame>& frames) {
  RecordedFrame frame;
  if (!line.is_object() || !line.contains("dt") || !ReadFloat(line["dt"], frame.frameTime)) return false;
  if (line.contains("n")) {
    // A run line holds dt and n and nothing else, since its frames are copies of one that carries
    // only a time. With n = 5 it appends five equal frames.
    if (!line["n"].is_number_integer() || line["n"].get<std::int64_t>() < 1 || line.size() != 2) return false;
    // Comparing n with the room left, rather than adding it to the size, cannot overflow however
    // large n is, and it refuses the line before memory is taken for the frames.
    if (line["n"].get<std::int64_t>() > kMostRecordedFrames - static_cast<std::int64_t>(frames.size())) return false;
    frames.insert(frames.end(), static_cast<size_t>(line["n"].get<std::int64_t>()), frame);
    return true;
  }
  if (line.contains("in")) {
    if (!line["in"].is_array() || line["in"].size() > static_cast<size_t>(kMostRecordedEventsPerFrame)) return false;
    for (const Json& item : line["in"]) {
      InputEvent event;
      if (!EventFromJson(item, event)) return false;
      frame.events.push_back(event);
    }
  }
  if (line.contains("shown")) {
    if (!line["shown"].is_boolean()) return false;
    frame.shown = line["shown"].get<bool>();
  }
  if (line.contains("screen")) {
    const Json& size = line["screen"];
    if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer())
      return false;
    frame.screen = std::array<int, 2>{size[0].get<int>(), size[1].get<int>()};
  }
  if (line.contains("net")) {
    if (!line["net"].is_array()) return false;
    for (const Json& answer : line["net"]) {
      if (!answer.is_array() || answer.size() != 2 || !answer[0].is_number_integer() || !answer[1].is_boolean())
        return false;
      frame.answers.emplace_back(answer[0].get<int>(), answer[1].get<bool>());
    }
  }
  if (static_cast<std::int64_t>(frames.size()) >= kMostRecordedFrames) return false;
  frames.push_back(std::move(frame));
  return true;
}

}  // namespace

// Closes a recording left open, so that its last quiet run and closing line are still written. The
// result is dropped here; call Close to learn whether the writing worked.
RecordingWriter::~RecordingWriter() {
  if (IsOpen()) Close();
}

bool RecordingWriter::Open(const std::string& path, const RecordingHeader& header, std::string& error) {
  // Binary mode keeps each newline a single byte on every platform, as the check counts it.
  file_.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!file_) {
    error = "cannot write the recording " + path;
    return false;
  }
  path_ = path;
  check_ = kCheckStart;
  frames_ = quietFrames_ = 0;
  Json line = Json::object();
  line["recording"] = kFormatName;
  line["format"] = kFormatNumber;
  line["version"] = header.gameVersion;
  line["seed"] = header.seed;
  line["scene"] = header.scene;
  Json records = Json::object();
  for (const auto& [key, value] : header.records) records[key] = value;
  line["records"] = std::move(records);
  WriteLine(json::ToText(line));
  return static_cast<bool>(file_);
}

// Frames are written in order, but a run of quiet frames with equal times is held back and
// counted. Quiet frames of 0.016, 0.016 and 0.02 seconds write one line with n = 2 and leave a new
// run of 1 pending.
void RecordingWriter::Add(const RecordedFrame& frame) {
  if (!IsOpen()) return;
  ++frames_;
  if (frame.Quiet() && (quietFrames_ == 0 || frame.frameTime == quietFrameTime_)) {
    quietFrameTime_ = frame.frameTime;
    ++quietFrames_;
    return;
  }
  // The pending run is older than this frame, so it must be written first or the frames would play
  // back out of order.
  FlushQuietRun();
  if (frame.Quiet()) {
    quietFrameTime_ = frame.frameTime;
    quietFrames_ = 1;
    return;
  }
  WriteLine(json::ToText(FrameToJson(frame)));
}

void RecordingWriter::FlushQuietRun() {
  if (quietFrames_ == 0) return;
  Json line = Json::object();
  line["dt"] = Number(quietFrameTime_);
  line["n"] = quietFrames_;
  WriteLine(json::ToText(line));
  quietFrames_ = 0;
}

bool RecordingWriter::Close() {
  if (!IsOpen()) return false;
  FlushQuietRun();
  Json line = Json::object();
  line["end"] = frames_;
  line["check"] = CheckText(check_);
  // Does not go through WriteLine, so the closing line is no part of the check it carries.
  file_ << json::ToText(line) << '\n';
  // The stream buffers its output; flushing first lets a failed write show in the state that is
  // returned.
  file_.flush();
  const bool written = static_cast<bool>(file_);
  file_.close();
  return written;
}

void RecordingWriter::WriteLine(const std::string& line) {
  check_ = Check(check_, line);
  check_ = Check(check_, "\n");
  file_ << line << '\n';
}

namespace {

enum class LineRead { Line, End, TooLong };

// The next line (without its '\n') of at most `most` bytes; a longer one is not read on.
LineRead ReadLine(std::streambuf& in, std::string& line, std::size_t most) {
  line.clear();
  for (;;) {
    const int c = in.sbumpc();
    // A last line without a newline still counts as a line. sbumpc returns an int, so the byte
    // 0xFF is not mistaken for the end.
    if (c == std::char_traits<char>::eof()) return line.empty() ? LineRead::End : LineRead::Line;
    if (c == '\n') return LineRead::Line;
    // Tested after the newline, so a line of exactly the limit passes and one byte more fails.
    if (line.size() == most) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
}

// Thrown out of the parser's callback to abandon a line midway; ParseLine catches it.
struct TooManyKeys {};

// The line as JSON, parsing no further than its first `mostKeys` object keys.
std::optional<Json> ParseLine(const std::string& text, int mostKeys, bool& tooManyKeys) {
  int keys = 0;
  tooManyKeys = false;
  const Json::parser_callback_t count = [&keys, mostKeys](int, Json::parse_event_t event, Json&) {
    // Keys at every depth count, so the header's records use up the same allowance as its own
    // members. With a limit of 8, the ninth key throws.
    if (event == Json::parse_event_t::key && ++keys > mostKeys) throw TooManyKeys{};
    return true;
  };
  try {
    if (json::NestingDepthOver(text)) return std::nullopt;
    return Json::parse(text, count);
  } catch (const TooManyKeys&) {
    tooManyKeys = true;
  } catch (const Json::exception&) {
  }
  return std::nullopt;
}

// The pointer leads into the object and lives no longer than it does. A missing member and one
// that is not a string both give nullptr.
const std::string* Text(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

namespace {

std::optional<Recording> ReadRecordingOrThrow(const std::string& path, const std::string& gameVersion,
                                              std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read the recording " + path;
    return std::nullopt;
  }
  auto damaged = [&](const std::string& why) {
    error = "the recording " + path + " is damaged: " + why;
    return std::nullopt;
  };
  auto tooBig = [&](const std::string& what) {
    error = "the recording " + path + " is refused: " + what;
    return std::nullopt;
  };
  std::error_code sizeError;
  const auto bytes = std::filesystem::file_size(path, sizeError);
  if (sizeError) return damaged("its size can't be read");
  if (bytes > kMostRecordingBytes) {
    return tooBig("it is larger than " + std::to_string(kMostRecordingBytes / (1024 * 1024)) + " MB");
  }
  Recording recording;
  std::uint64_t check = kCheckStart;
  std::string text;
  std::int64_t lineNumber = 0;
  bool closed = false;
  for (;;) {
    const std::size_t mostBytes = lineNumber == 0 ? kMostRecordingHeaderBytes : kMostRecordingLineBytes;
    const LineRead read = ReadLine(*file.rdbuf(), text, mostBytes);
    if (read == LineRead::End) break;
    ++lineNumber;
    if (read == LineRead::TooLong) {
      return tooBig("line " + std::to_string(lineNumber) + " is longer than " + std::to_string(mostBytes) + " bytes");
    }
    // Even an empty line after the closing one is refused.
    if (closed) return damaged("there is more after its closing line");
    bool tooManyKeys = false;
    const int mostKeys = lineNumber == 1 ? kMostRecordingHeaderKeys : kMostRecordingLineKeys;
    const std::optional<Json> line = ParseLine(text, mostKeys, tooManyKeys);
    if (tooManyKeys) {
      return tooBig("line " + std::to_string(lineNumber) + " has more than " + std::to_string(mostKeys) + " keys");
    }
    if (!line || !line->is_object()) return damaged("line " + std::to_string(lineNumber) + " does not read");
    if (lineNumber == 1) {
      const std::string* name = Text(*line, "recording");
      if (!name || *name != kFormatName) return damaged("it is not a recording of this game");
      const auto format = line->find("format");
      const std::string* version = Text(*line, "version");
      if (format == line->end() || !format->is_number_integer() || *format != kFormatNumber || !version)
        return damaged("its header does not read");
      // Compared before the seed, scene and records are read, so a file from another version gets
      // this message instead of being called damaged.
      if (*version != gameVersion) {
        error = "the recording " + path + " was made by version " + *version + " of the game; this is version " +
                gameVersion + ", which plays it differently";
        return std::nullopt;
      }
      RecordingHeader& header = recording.header;
      header.gameVersion = *version;
      const auto seed = line->find("seed");
      const auto records = line->find("records");
      const std::string* scene = Text(*line, "scene");
      if (seed == line->end() || !seed->is_number_unsigned() || !scene || records == line->end() ||
          !records->is_object())
        return damaged("its header does not read");
      header.seed = seed->get<std::uint64_t>();
      header.scene = *scene;
      for (const auto& [key, value] : records->items()) {
        if (!value.is_string()) return damaged("its saves do not read");
        header.records.emplace_back(key, value.get<std::string>());
      }
    } else if (line->contains("end")) {
      const Json& end = (*line)["end"];
      const std::string* lineCheck = Text(*line, "check");
      // At this point check covers the lines before this one, just as the writer's did when it
      // closed.
      if (!end.is_number_integer() || !lineCheck || *lineCheck != CheckText(check))
        return damaged("its check does not match what it holds");
      // Runs are already expanded here, which matches Add counting each quiet frame singly.
      if (end.get<std::int64_t>() != static_cast<std::int64_t>(recording.frames.size()))
        return damaged("it holds another number of frames than it says");
      closed = true;
      continue;
    } else if (!FramesFromJson(*line, recording.frames)) {
      return damaged("line " + std::to_string(lineNumber) + " does not read (at most " +
                     std::to_string(kMostRecordedFrames) + " frames of at most " +
                     std::to_string(kMostRecordedEventsPerFrame) + " events each)");
    }
    // Hashes the text as it was read, not the parsed values, so a change in spacing alone also
    // fails the check.
    check = Check(check, text);
    check = Check(check, "\n");
  }
  if (lineNumber == 0) return damaged("it is empty");
  if (!closed) return damaged("it ends before its closing line (the run that made it was cut short)");
  return recording;
}

}  // namespace

std::optional<Recording> ReadRecording(const std::string& path, const std::string& gameVersion, std::string& error) {
  try {
    return ReadRecordingOrThrow(path, gameVersion, error);
  } catch (const std::exception& e) {
    // Nothing a file holds may escape as an unnamed failure.
    error = "the recording " + path + " is damaged: " + e.what();
    return std::nullopt;
  }
}

}  // namespace engine
