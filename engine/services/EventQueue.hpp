#pragma once
// The analytics events waiting for the server: a small SQLite database of their own in the profile.
// Append commits with a full sync before it returns, so an event reported is an event kept, even
// if the process dies the next moment. Rows leave only through Remove, which the sender calls after
// the server accepted them.
//
// The queue holds at most `limit` events. Past it the oldest go, and the number that went is kept
// (durably, beside the rows) until TakeDropped turns it into an event of its own at the tail.
//
// A damaged file is moved aside as "<path>.damaged.<n>", like the saves, and the queue starts
// afresh: a fresh queue numbers its events from the sequence number the owner gives.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace engine::services {

struct QueuedEvent {
  std::int64_t sequence = 0;
  std::string line;
};

class EventQueue {
 public:
  // Builds the stored line of the event numbered sequence.
  using LineBuilder = std::function<std::string(std::int64_t sequence)>;
  // Builds the line of the counter event that says dropped events went.
  using DroppedLineBuilder = std::function<std::string(std::int64_t sequence, std::int64_t dropped)>;

  // Opens or creates the queue; null (and a log line) when no file can be used at all.
  static std::unique_ptr<EventQueue> Open(const std::string& path, std::size_t limit, std::int64_t firstSequence);
  ~EventQueue();
  EventQueue(const EventQueue&) = delete;
  EventQueue& operator=(const EventQueue&) = delete;

  // Numbers the event, stores it durably and returns its sequence number; 0 when it could not be
  // stored.
  std::int64_t Append(const LineBuilder& line);
  // When events were dropped since the last call: appends the counter event (with the count) and
  // returns true.
  bool TakeDropped(const DroppedLineBuilder& line);
  // The oldest events, up to count of them and about maxBytes of lines (always at least one).
  std::vector<QueuedEvent> Oldest(std::size_t count, std::size_t maxBytes) const;
  // Removes the events numbered first..last.
  bool Remove(std::int64_t first, std::int64_t last);

  std::size_t size() const { return size_; }
  std::size_t limit() const { return limit_; }
  // Dropped events not yet reported by a counter event.
  std::int64_t pendingDropped() const { return pendingDropped_; }
  const std::string& path() const { return path_; }
  // Where a damaged file was kept when this queue started afresh; empty otherwise.
  const std::string& keptDamagedFile() const { return keptDamaged_; }

 private:
  EventQueue(sqlite3* db, std::string path, std::size_t limit) : db_(db), path_(std::move(path)), limit_(limit) {}
  bool Load(std::int64_t firstSequence, int& failure);
  // Inside a transaction: drops the oldest rows until `room` more fit.
  bool MakeRoom(std::size_t room);
  std::int64_t Insert(const std::string& line, std::int64_t dropped);
  bool SetMeta(const char* key, std::int64_t value);

  sqlite3* db_;
  std::string path_;
  std::size_t limit_;
  std::size_t size_ = 0;
  std::int64_t nextSequence_ = 1;
  std::int64_t pendingDropped_ = 0;
  std::string keptDamaged_;
  std::string problem_;  // what the integrity check found
};

}  // namespace engine::services
