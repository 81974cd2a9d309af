#pragma once
// The game's log: every line goes to stderr, to the log file in the profile folder once one is
// opened, and to any capture a test holds. A message is always one line: control characters in it
// are written escaped (\n, \x1b, ...).
#include <string>
#include <string_view>
#include <vector>

#include <cstdio>

namespace engine {

// Opens a file of the profile for appending: only a regular file, never through a symbolic link
// (one planted in the profile would send the game's writing elsewhere), never a FIFO or device
// (they would block the game). Null, with the reason, otherwise.
std::FILE* OpenForAppending(const std::string& path, std::string& reason);

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);
  // The text with its control characters escaped, as the log writes it.
  static std::string Escape(std::string_view text);

  // Appends every following line to this file (created if missing). Empty path closes it. A path
  // that is no regular file or can't be opened is said once on the log and false is returned.
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  // Tests and headless tools can keep stderr quiet; the file and captures still receive lines.
  static void SetStderrEnabled(bool enabled);
};

// Collects the log lines written while it lives (nesting is allowed).
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  size_t Count(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<Line> lines_;
};

}  // namespace engine
