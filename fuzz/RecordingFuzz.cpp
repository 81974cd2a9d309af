// Any bytes as a recording file: read within its bounds or refused with a reply naming the file;
// a recording that reads is written again without a null and reads back to the same frames.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/Version.hpp"
#include "engine/input/InputRecording.hpp"
#include "fuzz/FuzzSupport.hpp"

namespace {

// The process id keeps fuzzers that run side by side from writing over each other's files.
std::string PathFor(const char* what) {
  return "/tmp/mb-fuzz-recording-" + std::to_string(::getpid()) + "-" + what + ".rec";
}

bool WriteAll(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose stands first so that the file is closed even after a short write. Its result counts
  // too, because buffered bytes may fail to reach the file only when they are flushed.
  return std::fclose(file) == 0 && written;
}

// A file that can't be opened reads as empty text, the same as an empty file.
std::string ReadAll(const std::string& path) {
  std::string text;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return text;
  char buffer[4096];
  while (const size_t n = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, n);
  std::fclose(file);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so the paths are built once and later runs reuse the same two files.
  static const std::string input = PathFor("input");
  static const std::string again = PathFor("again");
  if (!WriteAll(input, fuzzing::Text(data, size))) fuzzing::Broken("the input can be written");
  std::string error;
  const auto recording = engine::ReadRecording(input, app::kGameVersion, error);
  if (!recording) {
    if (error.find(input) == std::string::npos) fuzzing::Broken("a refusal names the file", error);
    return 0;
  }
  if (static_cast<std::int64_t>(recording->frames.size()) > engine::kMostRecordedFrames) {
    fuzzing::Broken("no more frames than the limit");
  }
  engine::RecordingWriter writer;
  if (!writer.Open(again, recording->header, error)) fuzzing::Broken("the copy can be written", error);
  for (const auto& frame : recording->frames) writer.Add(frame);
  // The copy must be closed before it is read below, or its last frames might still be missing
  // from the file.
  if (!writer.Close()) fuzzing::Broken("the copy is complete");
  // JSON has no form for infinity or NaN, and writers often put null in their place, so a null
  // here would mean a number was lost.
  if (ReadAll(again).find("null") != std::string::npos) fuzzing::Broken("nothing is written as null");
  const auto reread = engine::ReadRecording(again, app::kGameVersion, error);
  if (!reread) fuzzing::Broken("a written recording reads", error);
  if (!(reread->frames == recording->frames) || reread->header.records != recording->header.records) {
    fuzzing::Broken("a recording reads back to the same frames and saves");
  }
  return 0;
}
