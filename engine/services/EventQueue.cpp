/*
 * Keeps numbered event lines in a SQLite table, with the next number and the count of dropped
 * events in a second table. Open checks the file and loads size_, nextSequence_ and
 * pendingDropped_ from it; from then on these members mirror the database. Append and TakeDropped
 * each run one transaction around MakeRoom and Insert, and move or restore the mirrored values
 * depending on whether the commit worked. Oldest and Remove are the reading end: a caller reads
 * lines, then deletes them by their range of numbers.
 */
#include "engine/services/EventQueue.hpp"

#include <sqlite3.h>

#include "engine/core/Log.hpp"
#include "engine/storage/DamagedDatabase.hpp"
#include "engine/storage/SqliteStatement.hpp"

namespace engine::services {

namespace {

// "dropped" is 0 for an event, and the count it reports for a counter event (so a counter event
// that is dropped itself hands its count on).
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS events (sequence INTEGER PRIMARY KEY, line TEXT NOT NULL, "
    "dropped INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
};
constexpr const char* kNextSequence = "next_sequence";
constexpr const char* kDropped = "dropped";

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// SQLite may hand out a handle even when opening fails, so it is closed on that path too.
sqlite3* OpenFile(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  // Waits up to two seconds for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db, 2000);
  return db;
}

}  // namespace

// Tells damage from other failures: only a damaged file is moved aside, while for example a lock
// that stays held leaves the file in place and gives null.
std::unique_ptr<EventQueue> EventQueue::Open(const std::string& path, std::size_t limit, std::int64_t firstSequence) {
  sqlite3* db = OpenFile(path);
  if (!db) {
    Log::Error("analytics: cannot open the event queue " + path);
    return nullptr;
  }
  // The queue owns the connection from here, so each early return closes it through the
  // destructor.
  std::unique_ptr<EventQueue> queue(new EventQueue(db, path, limit < 1 ? 1 : limit));
  int failure = SQLITE_OK;
  if (queue->Load(firstSequence, failure)) return queue;
  if (!IsDatabaseDamage(failure, queue->db_)) {
    Log::Error("analytics: cannot use the event queue " + path + ": " + sqlite3_errmsg(queue->db_));
    return nullptr;
  }
  // Damaged: the file stays as it was for a look later, and a new queue starts.
  const std::string reason = queue->problem_.empty() ? sqlite3_errmsg(queue->db_) : queue->problem_;
  // Closing the last connection would normally copy the write-ahead log into the database file;
  // this setting keeps that from changing the damaged file.
  sqlite3_db_config(queue->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close(queue->db_);
  // Cleared so that the destructor doesn't close the handle a second time if the restart fails;
  // closing null does nothing.
  queue->db_ = nullptr;
  const std::string kept = MoveDamagedDatabaseAside(path);
  if (kept.empty() || !(queue->db_ = OpenFile(path)) || !queue->Load(firstSequence, failure)) {
    Log::Error("analytics: the event queue " + path + " is damaged (" + reason + ") and no new one can be started");
    return nullptr;
  }
  queue->keptDamaged_ = kept;
  Log::Error("analytics: the event queue " + path + " was damaged (" + reason + "); kept the file as " + kept +
             " and started a new queue");
  return queue;
}

EventQueue::~EventQueue() { sqlite3_close(db_); }

// On failure the SQLite error code goes out through failure, where Open uses it to decide between
// giving up and starting afresh.
bool EventQueue::Load(std::int64_t firstSequence, int& failure) {
  auto fail = [&] {
    failure = sqlite3_extended_errcode(db_);
    return false;
  };
  // In WAL mode, FULL syncs the log at each commit, which is what lets Append promise that a
  // returned number is on disk.
  if (!Exec(db_, "PRAGMA journal_mode=WAL") || !Exec(db_, "PRAGMA synchronous=FULL")) return fail();
  {
    // The check reports damage as a row of text and not as an error, so the corrupt code is set by
    // hand below. It stops at the first problem found.
    SqliteStatement check(db_, "PRAGMA quick_check(1)");
    if (!check.ok() || check.Step() != SQLITE_ROW) return fail();
    if (check.Text(0) != "ok") {
      failure = SQLITE_CORRUPT;
      problem_ = check.Text(0);
      return false;
    }
  }
  for (const char* sql : kSchema) {
    if (!Exec(db_, sql)) return fail();
  }
  // The maximum of an empty table is NULL, which coalesce turns into 0.
  SqliteStatement count(db_, "SELECT count(*), coalesce(max(sequence), 0) FROM events");
  if (!count.ok() || count.Step() != SQLITE_ROW) return fail();
  size_ = static_cast<std::size_t>(count.Int(0));
  const std::int64_t highest = count.Int(1);
  SqliteStatement meta(db_, "SELECT key, value FROM meta");
  if (!meta.ok()) return fail();
  bool numbered = false;
  while (meta.Step() == SQLITE_ROW) {
    if (meta.Text(0) == kNextSequence) {
      nextSequence_ = meta.Int(1);
      numbered = true;
    } else if (meta.Text(0) == kDropped) {
      pendingDropped_ = meta.Int(1);
    }
  }
  // The loop above ends on an error as well as at the last row; only SQLITE_DONE means that all
  // rows were read.
  if (meta.code() != SQLITE_DONE) return fail();
  // Without a stored number the caller's start applies, raised to 1 because 0 stands for failure
  // in Insert and Append.
  if (!numbered) nextSequence_ = firstSequence < 1 ? 1 : firstSequence;
  // A number is never given twice, whatever the meta row says.
  if (nextSequence_ <= highest) nextSequence_ = highest + 1;
  return true;
}

bool EventQueue::SetMeta(const char* key, std::int64_t value) {
  SqliteStatement set(db_,
                      "INSERT INTO meta (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
                      "excluded.value");
  if (!set.ok()) return false;
  set.BindText(1, key);
  set.BindInt(2, value);
  return set.Step() == SQLITE_DONE;
}

// With a limit of 100 and 100 rows, room for 1 makes an excess of 1. A plain event adds 1 to the
// loss; a counter event adds the count it carries, so one that reported 7 adds 7. The members
// change before the caller commits, so the caller must restore them if the transaction fails.
bool EventQueue::MakeRoom(std::size_t room) {
  if (size_ + room <= limit_) return true;
  const std::size_t excess = size_ + room - limit_;
  SqliteStatement oldest(db_, "SELECT sequence, dropped FROM events ORDER BY sequence LIMIT ?1");
  if (!oldest.ok()) return false;
  oldest.BindInt(1, static_cast<std::int64_t>(excess));
  std::int64_t last = 0;
  std::int64_t lost = 0;
  std::size_t rows = 0;
  while (oldest.Step() == SQLITE_ROW) {
    last = oldest.Int(0);
    lost += oldest.Int(1) > 0 ? oldest.Int(1) : 1;
    ++rows;
  }
  if (oldest.code() != SQLITE_DONE) return false;
  SqliteStatement remove(db_, "DELETE FROM events WHERE sequence <= ?1");
  if (!remove.ok()) return false;
  remove.BindInt(1, last);
  if (remove.Step() != SQLITE_DONE || !SetMeta(kDropped, pendingDropped_ + lost)) return false;
  size_ -= rows;
  pendingDropped_ += lost;
  return true;
}

// Writes the row and the following number in the caller's transaction. nextSequence_ itself stays
// put until the commit, so a rollback leaves no gap in the numbers.
std::int64_t EventQueue::Insert(const std::string& line, std::int64_t dropped) {
  SqliteStatement insert(db_, "INSERT INTO events (sequence, line, dropped) VALUES (?1, ?2, ?3)");
  if (!insert.ok()) return 0;
  insert.BindInt(1, nextSequence_);
  insert.BindText(2, line);
  insert.BindInt(3, dropped);
  if (insert.Step() != SQLITE_DONE || !SetMeta(kNextSequence, nextSequence_ + 1)) return 0;
  return nextSequence_;
}

std::int64_t EventQueue::Append(const LineBuilder& line) {
  const std::size_t sizeBefore = size_;
  const std::int64_t droppedBefore = pendingDropped_;
  const std::int64_t sequence = nextSequence_;
  // Takes the write lock at the start, before any row is read or removed.
  bool ok = Exec(db_, "BEGIN IMMEDIATE");
  ok = ok && MakeRoom(1) && Insert(line(sequence), 0) != 0;
  if (ok && Exec(db_, "COMMIT")) {
    ++size_;
    ++nextSequence_;
    return sequence;
  }
  // Fetched before the rollback, which would replace the connection's last message.
  const std::string reason = sqlite3_errmsg(db_);
  Exec(db_, "ROLLBACK");
  size_ = sizeBefore;
  pendingDropped_ = droppedBefore;
  Log::Error("analytics: an event could not be queued in " + path_ + ": " + reason);
  return 0;
}

// Moves the pending count into a row of its own. The row and the zeroed count commit together, so
// the count is neither lost nor reported twice if the process dies in between.
bool EventQueue::TakeDropped(const DroppedLineBuilder& line) {
  if (pendingDropped_ == 0) return false;
  const std::size_t sizeBefore = size_;
  const std::int64_t droppedBefore = pendingDropped_;
  const std::int64_t sequence = nextSequence_;
  bool ok = Exec(db_, "BEGIN IMMEDIATE") && MakeRoom(1);
  // Read after MakeRoom, which may drop one more: with 3 pending and a full queue of plain events,
  // the counter event says 4.
  const std::int64_t dropped = pendingDropped_;
  ok = ok && Insert(line(sequence, dropped), dropped) != 0 && SetMeta(kDropped, 0);
  if (ok && Exec(db_, "COMMIT")) {
    ++size_;
    ++nextSequence_;
    pendingDropped_ = 0;
    return true;
  }
  Exec(db_, "ROLLBACK");
  size_ = sizeBefore;
  pendingDropped_ = droppedBefore;
  return false;
}

std::vector<QueuedEvent> EventQueue::Oldest(std::size_t count, std::size_t maxBytes) const {
  std::vector<QueuedEvent> events;
  SqliteStatement oldest(db_, "SELECT sequence, line FROM events ORDER BY sequence LIMIT ?1");
  if (!oldest.ok()) return events;
  oldest.BindInt(1, static_cast<std::int64_t>(count));
  std::size_t bytes = 0;
  while (oldest.Step() == SQLITE_ROW) {
    QueuedEvent event{oldest.Int(0), oldest.Text(1)};
    // The first line is taken whatever its size, so one oversized event can't block the queue. The
    // extra byte per line below is the newline the sender adds: with maxBytes 100, lines of 60 and
    // 39 bytes fit together, 60 and 40 don't.
    if (!events.empty() && bytes + event.line.size() > maxBytes) break;
    bytes += event.line.size() + 1;
    events.push_back(std::move(event));
  }
  return events;
}

bool EventQueue::Remove(std::int64_t first, std::int64_t last) {
  SqliteStatement remove(db_, "DELETE FROM events WHERE sequence BETWEEN ?1 AND ?2");
  if (!remove.ok()) return false;
  remove.BindInt(1, first);
  remove.BindInt(2, last);
  if (remove.Step() != SQLITE_DONE) return false;
  // Counts the rows really deleted, since MakeRoom may have dropped part of the range after it was
  // read. The subtraction stops at zero because size_ is unsigned.
  const auto removed = static_cast<std::size_t>(sqlite3_changes(db_));
  size_ -= removed < size_ ? removed : size_;
  return true;
}

}  // namespace engine::services
