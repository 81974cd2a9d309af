#pragma once
// The analytics service: events with an ordered list of parameters, buffered until sent.
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/storage/Json.hpp"

namespace engine::services {

using AnalyticsValue = std::variant<int, std::string>;
// Parameters in the order they were added.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
  std::string name;
  AnalyticsParams params;

  json::Json ToJson() const;  // {"event":name,"params":{...in order...}}
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void ReportEvent(const std::string& name) { ReportEvent(name, {}); }
  virtual void ReportEvent(const std::string& name, const AnalyticsParams& params) = 0;
  // Sends the buffered events now.
  virtual void SendEventsBuffer() = 0;
};

// Keeps the events in memory; sending appends them as JSON Lines to a file (the profile's
// "analytics.jsonl"). Events still buffered when it goes are sent then.
class LocalAnalytics : public Analytics {
 public:
  explicit LocalAnalytics(std::string path) : path_(std::move(path)) {}
  ~LocalAnalytics() override;

  using Analytics::ReportEvent;
  void ReportEvent(const std::string& name, const AnalyticsParams& params) override;
  void SendEventsBuffer() override;

  const std::vector<AnalyticsEvent>& buffered() const { return buffer_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::vector<AnalyticsEvent> buffer_;
};

}  // namespace engine::services
