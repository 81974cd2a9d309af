/*
 * Stores reported events in the durable queue and posts them to the endpoint in batches, one
 * transfer at a time. ReportEvent only writes to the queue; Pump polls the transfer in flight,
 * lets Finished settle it, and calls StartBatch when the timer or a requested flush makes one due
 * and no back-off is running. A batch is remembered only by its first and last number, and its
 * rows stay in the queue until it is accepted. Times come from the settings' clock, apart from
 * Drain's deadline, which runs in real time.
 */
#include "engine/services/HttpAnalytics.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "engine/core/Log.hpp"
#include "engine/net/Gzip.hpp"
#include "engine/storage/PreferenceStore.hpp"

namespace engine::services {

namespace {

double WallClock() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// A number in [0, 1) from the generator, the same on every platform (unlike the standard
// distributions, whose results the library chooses).
double Unit(std::mt19937_64& generator) { return static_cast<double>(generator() >> 11) * 0x1.0p-53; }

}  // namespace

// The parameters are turned into text first and then stored as a string value, so their quotes
// come out escaped in the line. A time of 1.5 s is written as 1500.
std::string HttpAnalytics::EventLine(const std::string& installationId, std::int64_t sequence, double timeSeconds,
                                     const std::string& name, const AnalyticsParams& params) {
  json::Json line = json::Json::object();
  line["event_id"] = installationId + "-" + std::to_string(sequence);
  line["installation_id"] = installationId;
  line["sequence"] = sequence;
  line["time_ms"] = static_cast<std::int64_t>(std::llround(timeSeconds * 1000.0));
  line["event"] = name;
  line["params"] = json::ToText(AnalyticsEvent{name, params}.ToJson()["params"]);
  return json::ToText(line);
}

std::unique_ptr<HttpAnalytics> HttpAnalytics::Open(HttpAnalyticsSettings settings) {
  // Filled in before anything reads the clock, as the next line and the constructor both call it.
  if (!settings.clock) settings.clock = WallClock;
  const std::int64_t firstSequence = settings.newInstallation ? 1 : FreshSequenceStart(settings.clock());
  auto queue = EventQueue::Open(settings.queuePath, settings.queueLimit, firstSequence);
  if (!queue) return nullptr;
  return std::unique_ptr<HttpAnalytics>(new HttpAnalytics(std::move(settings), std::move(queue)));
}

HttpAnalytics::HttpAnalytics(HttpAnalyticsSettings settings, std::unique_ptr<EventQueue> queue)
    : settings_(std::move(settings)), queue_(std::move(queue)), jitter_(settings_.seed) {
  if (!settings_.localCopyPath.empty()) localCopy_ = std::make_unique<LocalAnalytics>(settings_.localCopyPath);
  nextTimerAt_ = settings_.clock() + settings_.sendIntervalSeconds;
  // What an earlier run left in the queue goes out at the first chance.
  flushRequested_ = queue_->size() > 0 || queue_->pendingDropped() > 0;
}

HttpAnalytics::~HttpAnalytics() = default;

void HttpAnalytics::ReportEvent(const std::string& name, const AnalyticsParams& params) {
  if (localCopy_) localCopy_->ReportEvent(name, params);
  const double now = settings_.clock();
  // The queue picks the number and calls back for the line while Append runs, so capturing the
  // arguments by reference holds.
  queue_->Append([&](std::int64_t sequence) {
    return EventLine(settings_.installationId, sequence, now, name, params);
  });
}

void HttpAnalytics::SendEventsBuffer() {
  if (localCopy_) localCopy_->SendEventsBuffer();
  flushRequested_ = true;
  Pump();
}

// Needs at least one failure counted. With 2 s first and 300 s longest, the first failure waits 1
// to 2 s; the ninth would reach 512 s, is cut to 300 and waits 150 to 300 s. The cap on the
// exponent keeps the power small however long the server is away.
double HttpAnalytics::Backoff() {
  const double exponent = std::min(failures_ - 1, 30);
  const double delay = std::min(settings_.longestRetrySeconds, settings_.firstRetrySeconds * std::pow(2.0, exponent));
  // Half fixed, half random: clients that failed together don't come back together.
  return delay * (0.5 + 0.5 * Unit(jitter_));
}

void HttpAnalytics::Pump() {
  const double now = settings_.clock();
  if (inFlight_) {
    if (!inFlight_->Poll()) return;
    Finished(now);
  }
  // After an accepted batch the next can start in this same call; after a failed one Finished has
  // just moved retryAt_ ahead, so the call ends here. A flush request doesn't override the
  // back-off, it stays set until the wait is over.
  if (inFlight_ || now < retryAt_) return;
  if (!flushRequested_ && now < nextTimerAt_) return;
  if (queue_->size() == 0 && queue_->pendingDropped() == 0) {
    // Nothing to send: the next event waits for the next tick rather than going alone.
    flushRequested_ = false;
    nextTimerAt_ = now + settings_.sendIntervalSeconds;
    return;
  }
  StartBatch(now);
}

void HttpAnalytics::StartBatch(double now) {
  // Goes before the read below, so the counter event can travel in this very batch when the batch
  // reaches the tail. Parameter values hold an int, so a larger count is cut to INT32_MAX.
  queue_->TakeDropped([&](std::int64_t sequence, std::int64_t dropped) {
    return EventLine(settings_.installationId, sequence, now, kDroppedEventsEvent,
                     {{kDroppedEventsCount, static_cast<int>(std::min<std::int64_t>(dropped, INT32_MAX))}});
  });
  const auto events = queue_->Oldest(settings_.batchEvents, settings_.batchBytes);
  nextTimerAt_ = now + settings_.sendIntervalSeconds;
  if (events.empty()) return;
  std::string text;
  for (const auto& event : events) text += event.line + "\n";
  std::vector<std::string> headers{"Content-Type: application/x-ndjson"};
  std::string body;
  // If compression fails the batch goes out as plain text, without the encoding header.
  if (net::Gzip(text, body)) {
    headers.push_back("Content-Encoding: gzip");
  } else {
    body = std::move(text);
  }
  // Kept for Finished: events reported during the transfer get higher numbers and so stay outside
  // the range that is removed.
  batchFirst_ = events.front().sequence;
  batchLast_ = events.back().sequence;
  inFlight_ = std::make_unique<net::HttpPost>(settings_.endpoint, std::move(body), std::move(headers),
                                              settings_.requestTimeoutSeconds);
}

void HttpAnalytics::Finished(double now) {
  const bool accepted = inFlight_->Accepted();
  if (accepted) {
    queue_->Remove(batchFirst_, batchLast_);
    delivered_ += batchLast_ - batchFirst_ + 1;
    failures_ = 0;
    retryAt_ = 0.0;
    // A backlog goes out batch after batch; then the timer takes over again.
    flushRequested_ = queue_->size() > 0;
  } else {
    // Counted before Backoff, which takes its exponent from failures_ - 1.
    ++failures_;
    retryAt_ = now + Backoff();
    Log::Warning("analytics: the server did not take " + std::to_string(batchLast_ - batchFirst_ + 1) +
                 " events (" +
                 (inFlight_->Succeeded() ? "status " + std::to_string(inFlight_->status()) : inFlight_->error()) +
                 "); trying again in " + std::to_string(static_cast<int>(std::ceil(retryAt_ - now))) + " s");
  }
  // Released last, since the warning above still reads the transfer's status and error.
  inFlight_.reset();
}

void HttpAnalytics::WaitForNetwork(int milliseconds) {
  if (inFlight_) inFlight_->Wait(milliseconds);
}

// Alternates Pump with waits of at most 50 ms, so the deadline is looked at often. It is measured
// on the steady clock because the settings' clock may be one that a test steps by hand.
bool HttpAnalytics::Drain(double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  flushRequested_ = true;
  // Drops a running back-off, so the first attempt starts at once.
  retryAt_ = 0.0;
  const int failuresBefore = failures_;
  while (std::chrono::steady_clock::now() < deadline) {
    Pump();
    if (!inFlight_) {
      if (failures_ > failuresBefore) return false;
      if (queue_->size() == 0 && queue_->pendingDropped() == 0) return true;
      continue;
    }
    if (!inFlight_->Wait(50)) return false;  // this platform can't wait: the next start sends them
  }
  return queue_->size() == 0;
}

// A new id is 32 hex digits of 4 random bits each, 128 bits in all. It is saved at once, so the
// next start finds the same one.
std::string InstallationId(PreferenceStore& store, bool& made) {
  made = false;
  std::string id = store.GetString(kInstallationIdKey);
  if (!id.empty()) return id;
  std::random_device device;
  static const char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) id.push_back(kHex[device() & 15u]);
  store.SetString(kInstallationIdKey, id);
  store.Save();
  made = true;
  return id;
}

// At 1,798,600,000 s this gives 1,798,600,000,000,000. An earlier queue that counted up from 1
// would have needed a million events for each second since 1970 to get that far.
std::int64_t FreshSequenceStart(double nowSeconds) { return static_cast<std::int64_t>(nowSeconds * 1e6); }

}  // namespace engine::services
