#pragma once
// Analytics that reach a server. Each event is numbered and stamped and stored in the profile's
// queue database (EventQueue) before ReportEvent returns; a sender posts the oldest events in
// batches, as gzip-compressed JSON Lines, to the endpoint, and removes them only once the server
// answered with a 2xx. Failed posts are tried again after an exponential back-off with seeded
// jitter. The sender never waits: Pump moves the one transfer in flight on and starts the next when
// it is due (HttpAnalyticsPump calls it every frame).
//
// One line per event, keys in this order:
//   {"event_id":"<installation>-<sequence>","installation_id":"...","sequence":12,
//    "time_ms":1798600000123,"event":"open_lab","params":"{\"lab_name\":\"Laboratory 1\",...}"}
// "params" is the ordered parameter object as JSON text (names, values and order as reported).
// The event id is the same every time a batch is sent again, so the server keeps each event once.
//
// When the queue's limit is reached the oldest events go; the next batch then carries a counter
// event "analytics_events_dropped" with "count" = how many went.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/net/HttpTransfer.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/services/EventQueue.hpp"

namespace engine {
class PreferenceStore;
}

namespace engine::services {

inline const char* const kDroppedEventsEvent = "analytics_events_dropped";
inline const char* const kDroppedEventsCount = "count";
inline const char* const kInstallationIdKey = "analyticsInstallationId";

struct HttpAnalyticsSettings {
  std::string endpoint;        // where batches are posted (from the deployment settings)
  std::string queuePath;       // the queue database in the profile
  std::string installationId;  // InstallationId() below
  // A queue started from nothing numbers from 1 for a new installation; for an installation whose
  // queue was lost (damaged, deleted) from FreshSequenceStart, past any number it can have used.
  bool newInstallation = true;
  std::size_t queueLimit = 10000;
  std::size_t batchEvents = 200;
  std::size_t batchBytes = 256 * 1024;
  double sendIntervalSeconds = 30.0;  // the timer: queued events go out at least this often
  double firstRetrySeconds = 2.0;     // back-off after the first failure, doubled after each next
  double longestRetrySeconds = 300.0;
  float requestTimeoutSeconds = 10.0f;
  std::uint64_t seed = 1;  // the back-off's jitter
  // Seconds since 1970: stamps the events and times the timer and back-off (tests step it).
  std::function<double()> clock;
  // Also keep today's local record: events as JSON Lines in this file (empty: none).
  std::string localCopyPath;
};

class HttpAnalytics : public Analytics {
 public:
  // Null (and a log line) when the queue database can't be opened at all.
  static std::unique_ptr<HttpAnalytics> Open(HttpAnalyticsSettings settings);
  ~HttpAnalytics() override;

  using Analytics::ReportEvent;
  void ReportEvent(const std::string& name, const AnalyticsParams& params) override;
  // Sends the queued events now (as soon as a back-off after a failure allows).
  void SendEventsBuffer() override;

  // Moves the transfer in flight on and starts the next batch when one is due. Never blocks.
  void Pump();
  // Blocks up to seconds of real time to deliver what is queued; stops at the first failure. For
  // the end of a run, never for a frame.
  bool Drain(double seconds);
  // Waits up to milliseconds for network activity of the transfer in flight (tests and Drain).
  void WaitForNetwork(int milliseconds);

  const EventQueue& queue() const { return *queue_; }
  bool sending() const { return inFlight_ != nullptr; }
  int consecutiveFailures() const { return failures_; }
  // When the next attempt may start after a failure (clock seconds).
  double retryAt() const { return retryAt_; }
  std::int64_t delivered() const { return delivered_; }

  // The line stored for an event (exposed for tests of the wire form).
  static std::string EventLine(const std::string& installationId, std::int64_t sequence, double timeSeconds,
                               const std::string& name, const AnalyticsParams& params);

 private:
  HttpAnalytics(HttpAnalyticsSettings settings, std::unique_ptr<EventQueue> queue);
  void StartBatch(double now);
  void Finished(double now);
  double Backoff();

  HttpAnalyticsSettings settings_;
  std::unique_ptr<EventQueue> queue_;
  std::unique_ptr<LocalAnalytics> localCopy_;
  std::unique_ptr<net::HttpPost> inFlight_;
  std::int64_t batchFirst_ = 0;
  std::int64_t batchLast_ = 0;
  bool flushRequested_ = false;
  double nextTimerAt_ = 0.0;
  double retryAt_ = 0.0;
  int failures_ = 0;
  std::int64_t delivered_ = 0;
  std::mt19937_64 jitter_;
};

// The installation's id, kept in the preference store under kInstallationIdKey; made (and saved)
// the first time. made says whether it was made now.
std::string InstallationId(PreferenceStore& store, bool& made);
// The first sequence number of a queue started afresh on an old installation: microseconds since
// 1970, past any number a lost queue can have given.
std::int64_t FreshSequenceStart(double nowSeconds);

// Pumps the engine's analytics service every frame, when it is an HttpAnalytics (before the
// game's input is read).
class HttpAnalyticsPump : public EngineModule {
 public:
  void OnStage(FrameStage, Engine& engine) override {
    if (auto* analytics = dynamic_cast<HttpAnalytics*>(engine.Get<Analytics>())) analytics->Pump();
  }
  bool RunsAt(FrameStage stage) const override { return stage == FrameStage::Input; }
};

}  // namespace engine::services
