/*
 * Formats messages and fans them out to whichever outputs are switched on. The level methods
 * funnel into Write, which escapes the text once and passes the same line to stderr, the open file
 * and the registered captures. Those outputs sit in one process-wide LogState, which OpenFile,
 * CloseFile, SetStderrEnabled and the LogCapture constructor and destructor change.
 */
#include "engine/core/Log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

struct LogState {
  std::FILE* file = nullptr;
  bool stderrEnabled = true;
  std::vector<LogCapture*> captures;
};

LogState& State() {
  // Built on the first call, so logging already works from the constructors of other static
  // objects.
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

void AppendEscaped(std::string& out, unsigned code) {
  static const char kHex[] = "0123456789abcdef";
  out += code > 0xff ? "\\u00" : "\\x";
  out += kHex[(code >> 4) & 0xf];
  out += kHex[code & 0xf];
}

}  // namespace

// Appends to a regular file only: a folder fails to open, and a FIFO or a device would block the
// game or swallow the log, so those are refused with a reason.
std::FILE* OpenForAppending(const std::string& path, std::string& reason) {
  // O_NONBLOCK makes opening a FIFO that has no reader fail at once instead of hanging. It is
  // cleared again below, once the file is known to be regular.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    reason = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
    return nullptr;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    reason = "not a regular file";
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // On success the stream owns the descriptor and fclose closes both, so it is closed by hand only
  // when fdopen fails.
  std::FILE* file = ::fdopen(fd, "a");
  if (!file) {
    reason = std::strerror(errno);
    ::close(fd);
  }
  return file;
}

std::string Log::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      // NUL is covered too and becomes \x00, so the c_str() in Write can't cut a line short.
      AppendEscaped(out, c);
    } else if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
      // U+0080..U+009F: terminal control codes in their UTF-8 form.
      AppendEscaped(out, 0x100u | static_cast<unsigned char>(text[++i]));
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  const char* prefix = Prefix(level);
  // One message is one line: a newline inside a value (a stored name, a settings text) can't
  // forge a line of its own.
  const std::string line = Escape(message);
  if (state.stderrEnabled) std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
  if (state.file) {
    std::fprintf(state.file, "%s%s\n", prefix, line.c_str());
    std::fflush(state.file);
  }
  // Captures get the escaped text without its prefix, so a search for a line break must look for a
  // backslash followed by n.
  for (LogCapture* capture : state.captures) capture->lines_.push_back({level, line});
}

bool Log::OpenFile(const std::string& path) {
  CloseFile();
  if (path.empty()) return true;
  std::string reason;
  State().file = OpenForAppending(path, reason);
  // The file is null here, so this warning passes through Write to the other outputs only.
  if (!State().file)
    Warning("the log file " + path + " can't be opened (" + reason + "); the log goes to standard error only");
  return State().file != nullptr;
}

void Log::CloseFile() {
  LogState& state = State();
  if (state.file) std::fclose(state.file);
  state.file = nullptr;
}

void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
  auto& captures = State().captures;
  // Removal goes by address, so captures may end in any order, not just the reverse of their
  // creation.
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t LogCapture::Count(std::string_view fragment) const {
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.text.find(fragment) != std::string::npos;
  }));
}

}  // namespace engine
