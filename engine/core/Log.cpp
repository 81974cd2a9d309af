#include "engine/core/Log.hpp"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
  std::FILE* file = nullptr;
  bool stderrEnabled = true;
  std::vector<LogCapture*> captures;
};

LogState& State() {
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

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  const char* prefix = Prefix(level);
  if (state.stderrEnabled) {
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
  }
  if (state.file) {
    std::fprintf(state.file, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    std::fflush(state.file);
  }
  for (LogCapture* capture : state.captures) capture->lines_.push_back({level, std::string(message)});
}

bool Log::OpenFile(const std::string& path) {
  CloseFile();
  if (path.empty()) return true;
  State().file = std::fopen(path.c_str(), "a");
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
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t LogCapture::Count(std::string_view fragment) const {
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.text.find(fragment) != std::string::npos;
  }));
}

}  // namespace engine
