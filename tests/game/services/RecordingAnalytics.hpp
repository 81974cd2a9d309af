#pragma once
// An analytics service that keeps the reported events (as compact JSON) instead of sending them.
#include <string>
#include <vector>

#include "engine/services/Analytics.hpp"
#include "engine/storage/Json.hpp"

namespace testing_support {

class RecordingAnalytics : public engine::services::Analytics {
 public:
  using Analytics::ReportEvent;
  void ReportEvent(const std::string& name, const engine::services::AnalyticsParams& params) override {
    events.push_back(engine::json::ToText(engine::services::AnalyticsEvent{name, params}.ToJson()));
  }
  void SendEventsBuffer() override { ++sends; }
  std::vector<std::string> events;
  int sends = 0;
};

}  // namespace testing_support
