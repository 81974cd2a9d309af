/*
 * Turns analytics events into JSON and appends them to a file, one object per line. ReportEvent
 * only adds to the memory buffer; SendEventsBuffer, which the destructor calls too, converts the
 * whole buffer and hands it to AppendJsonLines, whose result decides whether the buffer is
 * emptied.
 */
#include "engine/services/Analytics.hpp"

#include <cstdio>

#include "engine/core/Log.hpp"
#include "engine/services/JsonLines.hpp"

namespace engine::services {

json::Json AnalyticsEvent::ToJson() const {
  json::Json values = json::Json::object();
  for (const auto& [key, value] : params) {
    if (const int* number = std::get_if<int>(&value)) {
      values[key] = *number;
    } else {
      values[key] = std::get<std::string>(value);
    }
  }
  json::Json line = json::Json::object();
  line["event"] = name;
  line["params"] = std::move(values);
  return line;
}

LocalAnalytics::~LocalAnalytics() {
  if (!buffer_.empty()) SendEventsBuffer();
}

void LocalAnalytics::ReportEvent(const std::string& name, const AnalyticsParams& params) {
  buffer_.push_back(AnalyticsEvent{name, params});
}

void LocalAnalytics::SendEventsBuffer() {
  if (buffer_.empty()) return;
  std::vector<json::Json> lines;
  lines.reserve(buffer_.size());
  for (const auto& event : buffer_) lines.push_back(event.ToJson());
  // Events that can't be written stay buffered for the next send.
  if (AppendJsonLines(path_, lines)) buffer_.clear();
}

// Joins the values into one text first, so the file is opened once and written with a single call.
bool AppendJsonLines(const std::string& path, const std::vector<json::Json>& values) {
  std::string text;
  for (const auto& value : values) text += json::ToText(value) + "\n";
  std::string reason;
  std::FILE* file = OpenForAppending(path, reason);
  const bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Closing writes out what the stream still buffers, so an error can first appear here and counts
  // as a failed append.
  const bool closed = file && std::fclose(file) == 0;
  if (!written || !closed) {
    Log::Warning("cannot append to " + path + (reason.empty() ? "" : " (" + reason + ")"));
    return false;
  }
  return true;
}

}  // namespace engine::services
