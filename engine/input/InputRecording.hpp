#pragma once
// A recording of play: everything from outside that a run of the game depends on, frame by frame
// (the frame time, the raw input events, the game being hidden or shown, the screen's size, the
// answers of web requests), with what the run began from (the game's version, the seed, the opening scene, the saves).
// Played back into the same game from the same saves it gives the same game.
//
// The file is JSON Lines: a header, one line per frame that has something to tell (runs of quiet
// frames of one frame time share a line), and a closing line with the number of frames and a
// check of every byte before it. A file without its closing line, with a wrong check or a line
// that does not read is refused as damaged; a file from another version of the game is refused.
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.hpp"

namespace engine {

struct RecordedFrame {
  float frameTime = 0.0f;
  std::vector<InputEvent> events;
  std::optional<bool> shown;                 // the game was hidden (false) or shown (true) before this frame
  std::optional<std::array<int, 2>> screen;  // the surface's size in pixels changed to this
  // Web requests that finished during this frame: the request's number (counted from 0 in the order
  // the run made them) and whether it succeeded.
  std::vector<std::pair<int, bool>> answers;

  bool Quiet() const { return events.empty() && !shown && !screen && answers.empty(); }
  bool operator==(const RecordedFrame& other) const {
    return frameTime == other.frameTime && events == other.events && shown == other.shown && screen == other.screen &&
           answers == other.answers;
  }
};

struct RecordingHeader {
  std::string gameVersion;
  std::uint64_t seed = 1;
  std::string scene;                                         // the scene the run opened
  std::vector<std::pair<std::string, std::string>> records;  // the saves the run began from
};

struct Recording {
  RecordingHeader header;
  std::vector<RecordedFrame> frames;
};

class RecordingWriter {
 public:
  RecordingWriter() = default;
  ~RecordingWriter();
  RecordingWriter(const RecordingWriter&) = delete;
  RecordingWriter& operator=(const RecordingWriter&) = delete;

  // Creates the file and writes the header; false, with the reason, when it can't be written.
  bool Open(const std::string& path, const RecordingHeader& header, std::string& error);
  bool IsOpen() const { return file_.is_open(); }
  void Add(const RecordedFrame& frame);
  // Writes the closing line; false when the file could not be written in full.
  bool Close();
  std::int64_t frames() const { return frames_; }

 private:
  void WriteLine(const std::string& line);
  void FlushQuietRun();

  std::ofstream file_;
  std::string path_;
  std::uint64_t check_ = 0;
  std::int64_t frames_ = 0;
  float quietFrameTime_ = 0.0f;
  std::int64_t quietFrames_ = 0;
};

// Bounds on what a recording may hold, each checked before the work it bounds: the file's size
// before it is read, a line's length while it is read, the keys of a line while it is parsed, the
// frames of a quiet run before they are made and the events of a frame before they are taken.
// Reading is linear in the bytes read.
inline constexpr std::uintmax_t kMostRecordingBytes = 256ull * 1024 * 1024;
inline constexpr std::size_t kMostRecordingHeaderBytes = 8 * 1024 * 1024;  // it holds the saves
inline constexpr std::size_t kMostRecordingLineBytes = 64 * 1024;
inline constexpr int kMostRecordingHeaderKeys = 1024;
inline constexpr int kMostRecordingLineKeys = 16;
inline constexpr std::int64_t kMostRecordedFrames = 4 * 3600 * 60;  // four hours at 60 frames a second
inline constexpr int kMostRecordedEventsPerFrame = 256;

// Reads a recording made by this version of the game. Nothing, with a reason a player can act on
// that names the file (and the limit, for a file beyond one), when the file is missing, damaged,
// cut short, too large or from another version.
std::optional<Recording> ReadRecording(const std::string& path, const std::string& gameVersion, std::string& error);

}  // namespace engine
