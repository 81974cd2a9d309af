/*
 * Drives the HTTP analytics service against a local server and checks what arrives, in which order
 * and how often. Reported events go into a queue file, Pump turns those that are due into a batch
 * request, and they leave the queue once the server has accepted them. With the fixture's settings
 * the service reads its time from `now`, so timer and back-off move when a test moves it, while
 * sockets run in real time and need Settle to wait for them. Lines, Deduplicated and Sequences
 * read the bodies back as the receiving table would see them.
 */
#include "engine/services/HttpAnalytics.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/net/Gzip.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "tests/engine/services/TempFile.hpp"
#include "tests/support/LocalHttpServer.hpp"
#include "tests/support/TestSupport.hpp"

namespace engine::services {
namespace {

using testing_support::ClosedLoopbackPort;
using testing_support::HttpAnswer;
using testing_support::HttpExchange;
using testing_support::LocalHttpServer;
using testing_support::TempFile;

constexpr double kStart = 1.8e9;  // seconds since 1970, late 2027

// A server that takes everything; held: each answer waits while the server holds (Hold/Release).
LocalHttpServer::Answerer Accepting(bool held = false) {
  // The flag is captured by value because the server calls this lambda after Accepting has
  // returned.
  return [held](const HttpExchange&, int) {
    HttpAnswer answer;
    answer.hold = held;
    return answer;
  };
}

// The lines of a request's body, unpacked as a server would.
std::vector<json::Json> Lines(const HttpExchange& request) {
  // A body sent without gzip is used as it is; otherwise Gunzip overwrites this copy.
  std::string text = request.body;
  if (request.Header("Content-Encoding") == "gzip") {
    EXPECT_TRUE(net::Gunzip(request.body, text));
  }
  std::vector<json::Json> lines;
  size_t begin = 0;
  // `begin` moves just past each newline. For two one-letter lines, four bytes in all, it goes 0,
  // 2, 4 and ends equal to the size; text after the last newline would leave it short and fail the
  // check below.
  for (size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1) {
    auto line = json::Parse(text.substr(begin, end - begin));
    EXPECT_TRUE(line.has_value()) << text;
    if (line) lines.push_back(*line);
  }
  EXPECT_EQ(begin, text.size()) << "the body ends with a whole line";
  return lines;
}

// What a table keyed by event id keeps of everything the server answered with a 2xx: each event
// once, in the order first seen.
std::vector<json::Json> Deduplicated(const LocalHttpServer& server) {
  std::vector<json::Json> kept;
  std::set<std::string> ids;
  for (const auto& request : server.Received()) {
    if (request.answeredStatus < 200 || request.answeredStatus >= 300) continue;
    for (const auto& line : Lines(request)) {
      // insert().second is false for an id seen before, so a batch that was sent twice adds
      // nothing the second time.
      if (ids.insert(line["event_id"].get<std::string>()).second) kept.push_back(line);
    }
  }
  return kept;
}

// The sequence numbers alone, so that one comparison shows gaps, repeats and wrong order together.
std::vector<std::int64_t> Sequences(const std::vector<json::Json>& lines) {
  std::vector<std::int64_t> sequences;
  for (const auto& line : lines) sequences.push_back(line["sequence"].get<std::int64_t>());
  return sequences;
}

// Owns the queue file and the clock for the services under test. Settings hands out a lambda that
// points back here, so a service must not outlive the fixture.
class HttpAnalyticsTest : public ::testing::Test {
 protected:
  HttpAnalyticsTest() : queueFile("analytics-queue.db") {}

  HttpAnalyticsSettings Settings(const std::string& endpoint) {
    HttpAnalyticsSettings settings;
    settings.endpoint = endpoint;
    settings.queuePath = queueFile.path();
    settings.installationId = "inst";
    // Read afresh at each call: assigning `now` moves the service's time at once, and otherwise it
    // stands still.
    settings.clock = [this] { return now; };
    settings.requestTimeoutSeconds = 5.0f;
    return settings;
  }
  std::unique_ptr<HttpAnalytics> Open(const std::string& endpoint) {
    auto analytics = HttpAnalytics::Open(Settings(endpoint));
    EXPECT_TRUE(analytics);
    return analytics;
  }
  // Pumps as frames would, waiting for the socket in between, until no transfer is in flight.
  static void Settle(HttpAnalytics& analytics) {
    // The first pump starts a batch if one is due. If the timer or the back-off hasn't run out,
    // sending() is false and Settle returns at once, which the tests use to show that nothing goes
    // early.
    analytics.Pump();
    // The bound turns a transfer that never ends into a failed check instead of a hung test.
    for (int i = 0; i < 400 && analytics.sending(); ++i) {
      analytics.WaitForNetwork(25);
      analytics.Pump();
    }
    EXPECT_FALSE(analytics.sending());
  }
  // Both ends are included: 1 to 5 reports five events. `level` is the number given here, while
  // the sequence comes from the queue and goes on across calls.
  static void ReportNumbered(HttpAnalytics& analytics, int from, int to) {
    for (int i = from; i <= to; ++i) analytics.ReportEvent("upgrade", {{"type", std::string("speed")}, {"level", i}});
  }

  TempFile queueFile;
  double now = kStart;
};

TEST_F(HttpAnalyticsTest, BatchesArriveInOrderInTheCatalogueForm) {
  SKIP_WITHOUT_PROCESSES();
  LocalHttpServer server(Accepting());
  auto settings = Settings(server.Url("/?query=INSERT"));
  settings.localCopyPath = queueFile.folder() + "/analytics.jsonl";
  auto analytics = HttpAnalytics::Open(settings);
  ASSERT_TRUE(analytics);

  // The keys aren't in alphabetical order, so the checks below notice if the parameters get sorted
  // on the way.
  const AnalyticsParams openLab{{"lab_name", std::string("Laboratory 1")}, {"soft_coins", 40}, {"rocket_value", 1}};
  analytics->ReportEvent("open_lab", openLab);
  // The later events must show these 1.5 s as 1500 more in time_ms.
  now += 1.5;
  analytics->ReportEvent("first_rocket_launch");
  const AnalyticsParams buyPlace{{"soft_coins", 0}, {"id", std::string("oil_pump")}};
  analytics->ReportEvent("buy_place", buyPlace);
  EXPECT_EQ(server.requests(), 0) << "nothing goes before a send or the timer";
  analytics->SendEventsBuffer();
  Settle(*analytics);

  ASSERT_EQ(server.requests(), 1);
  const HttpExchange request = server.Received()[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/?query=INSERT");
  EXPECT_EQ(request.Header("Content-Encoding"), "gzip");
  const auto lines = Lines(request);
  ASSERT_EQ(lines.size(), 3u);
  // The event id is the installation id and the sequence joined by a dash. The parameters are a
  // string that holds JSON, hence the escaped quotes, and not a nested object as in the local
  // copy.
  EXPECT_EQ(lines[0].dump(),
            R"({"event_id":"inst-1","installation_id":"inst","sequence":1,"time_ms":1800000000000,"event":"open_lab",)"
            R"("params":"{\"lab_name\":\"Laboratory 1\",\"soft_coins\":40,\"rocket_value\":1}"})");
  EXPECT_EQ(lines[1]["event"], "first_rocket_launch");
  EXPECT_EQ(lines[1]["params"], "{}");
  EXPECT_EQ(lines[1]["time_ms"], 1800000001500);
  EXPECT_EQ(lines[2]["params"], R"({"soft_coins":0,"id":"oil_pump"})");
  EXPECT_EQ(Sequences(lines), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(analytics->queue().size(), 0u);
  // Today's local record is kept too, in its own form.
  std::ifstream copy(settings.localCopyPath);
  std::string first;
  std::getline(copy, first);
  EXPECT_EQ(first, R"({"event":"open_lab","params":{"lab_name":"Laboratory 1","soft_coins":40,"rocket_value":1}})");

  // The timer: queued events wait for it without a send request, then go in batches, oldest first.
  auto& sender = *analytics;
  ReportNumbered(sender, 1, 5);
  // At 29 s after the last send the timer hasn't run out; 2 s later, at 31 s, it has. The interval
  // is the default, since this test sets none.
  now += 29.0;
  Settle(sender);
  EXPECT_EQ(server.requests(), 1);
  now += 2.0;
  Settle(sender);
  ASSERT_EQ(server.requests(), 2);
  EXPECT_EQ(Sequences(Lines(server.Received()[1])), (std::vector<std::int64_t>{4, 5, 6, 7, 8}));
}

TEST_F(HttpAnalyticsTest, ABacklogGoesOutBatchAfterBatchInOrder) {
  SKIP_WITHOUT_PROCESSES();
  LocalHttpServer server(Accepting());
  auto settings = Settings(server.Url());
  // Eight events at three to a batch make requests of 3, 3 and 2.
  settings.batchEvents = 3;
  auto analytics = HttpAnalytics::Open(settings);
  ReportNumbered(*analytics, 1, 8);
  analytics->SendEventsBuffer();
  for (int batch = 0; batch < 3; ++batch) Settle(*analytics);
  ASSERT_EQ(server.requests(), 3);
  std::vector<std::size_t> sizes;
  for (const auto& request : server.Received()) sizes.push_back(Lines(request).size());
  EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 3, 2}));
  EXPECT_EQ(Sequences(Deduplicated(server)), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// Each kind of failure: the events stay queued, the next try waits for the back-off, and in the end
// every event arrives once, in order.
TEST_F(HttpAnalyticsTest, FailuresAreRetriedAfterTheBackoffAndNothingIsLost) {
  SKIP_WITHOUT_PROCESSES();
  // An error answer, a connection dropped without one, no server at the port, and an answer later
  // than the request timeout.
  enum class Fault { Status500, HangUp, Refused, TimedOut };
  for (const Fault fault : {Fault::Status500, Fault::HangUp, Fault::Refused, Fault::TimedOut}) {
    SCOPED_TRACE(static_cast<int>(fault));
    // Each fault starts with an empty queue, so the sequences begin at 1 again.
    std::filesystem::remove(queueFile.path());
    // The port is picked before there is a server, so the refused case can start one later at the
    // address the service already uses.
    const int port = ClosedLoopbackPort();
    std::unique_ptr<LocalHttpServer> server;
    auto startServer = [&] {
      server = std::make_unique<LocalHttpServer>(
          [fault](const HttpExchange&, int index) {
            HttpAnswer answer;
            // A 500 or a hang-up hits requests 0 and 1, so those faults fail twice and succeed at
            // the third try. A timeout holds request 0 alone; its retry isn't held.
            if (index < 2 && fault == Fault::Status500) answer.status = 500;
            if (index < 2 && fault == Fault::HangUp) answer.hangUp = true;
            if (index == 0 && fault == Fault::TimedOut) answer.hold = true;
            return answer;
          },
          1000, fault == Fault::TimedOut, port);
    };
    if (fault != Fault::Refused) startServer();
    auto settings = Settings("http://127.0.0.1:" + std::to_string(port) + "/");
    settings.requestTimeoutSeconds = 0.3f;
    auto analytics = HttpAnalytics::Open(settings);
    ReportNumbered(*analytics, 1, 4);
    analytics->SendEventsBuffer();
    Settle(*analytics);
    // The clock stands still during Settle, so there is one try and one failure, and the four
    // events are still queued.
    EXPECT_EQ(analytics->consecutiveFailures(), 1);
    EXPECT_EQ(analytics->queue().size(), 4u);
    const double wait = analytics->retryAt() - now;
    EXPECT_GE(wait, 1.0);
    EXPECT_LE(wait, 2.0);
    if (fault == Fault::TimedOut) server->Release();
    if (fault == Fault::Refused) startServer();

    // A send request during the back-off waits for it too; new events join the queue meanwhile.
    ReportNumbered(*analytics, 5, 5);
    analytics->SendEventsBuffer();
    // `now` hasn't reached retryAt, so this starts nothing and the failure count stays at 1.
    Settle(*analytics);
    EXPECT_FALSE(analytics->sending());
    EXPECT_EQ(analytics->consecutiveFailures(), 1);
    // Jump straight to each retry time. A 500 or a hang-up needs two rounds here, the other faults
    // one; the limit of four ends the loop if delivery never succeeds.
    for (int attempt = 0; attempt < 4 && analytics->queue().size() > 0; ++attempt) {
      now = analytics->retryAt();
      Settle(*analytics);
    }
    EXPECT_EQ(analytics->queue().size(), 0u);
    EXPECT_EQ(analytics->consecutiveFailures(), 0);
    EXPECT_EQ(Sequences(Deduplicated(*server)), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
  }
}

TEST_F(HttpAnalyticsTest, ASlowServerHoldsUpNothingButItsOwnBatch) {
  SKIP_WITHOUT_PROCESSES();
  LocalHttpServer server(Accepting(/*held=*/true), 1000, /*holding=*/true);
  auto analytics = Open(server.Url());
  ReportNumbered(*analytics, 1, 3);
  analytics->SendEventsBuffer();
  // Wait until the server has the request. Settle won't do here, as it would go on until the held
  // answer came or the request timed out.
  for (int i = 0; i < 400 && server.requests() == 0; ++i) {
    analytics->WaitForNetwork(25);
    analytics->Pump();
  }
  ASSERT_EQ(server.requests(), 1);
  // Frames go on while the answer is late: pumping returns, events keep being queued.
  for (int frame = 0; frame < 100; ++frame) {
    analytics->Pump();
    now += 1.0 / 60.0;
  }
  ReportNumbered(*analytics, 4, 5);
  EXPECT_TRUE(analytics->sending());
  // The three in flight stay queued until they are answered, so the two new ones make five.
  EXPECT_EQ(analytics->queue().size(), 5u);
  server.Release();
  Settle(*analytics);
  // The first batch left with 1 to 3, so 4 and 5 need a send of their own.
  analytics->SendEventsBuffer();
  Settle(*analytics);
  EXPECT_EQ(analytics->queue().size(), 0u);
  EXPECT_EQ(server.requests(), 2);
  EXPECT_EQ(Sequences(Deduplicated(server)), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
}

TEST_F(HttpAnalyticsTest, BackoffDoublesUpToItsCapWithSeededJitter) {
  SKIP_WITHOUT_PROCESSES();
  // Runs one event into a closed port eight times and returns the wait after each failure. The
  // queue file is removed first, so a run doesn't inherit the event of the one before.
  auto delays = [&](std::uint64_t seed) {
    std::filesystem::remove(queueFile.path());
    auto settings = Settings("http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/");
    settings.seed = seed;
    settings.firstRetrySeconds = 2.0;
    settings.longestRetrySeconds = 60.0;
    auto analytics = HttpAnalytics::Open(settings);
    ReportNumbered(*analytics, 1, 1);
    analytics->SendEventsBuffer();
    std::vector<double> waits;
    // The first try comes from the send request, the later ones from the clock having been put to
    // retryAt.
    for (int failure = 1; failure <= 8; ++failure) {
      Settle(*analytics);
      EXPECT_EQ(analytics->consecutiveFailures(), failure);
      waits.push_back(analytics->retryAt() - now);
      now = analytics->retryAt();
    }
    return waits;
  };
  const auto waits = delays(7);
  for (size_t i = 0; i < waits.size(); ++i) {
    // Without jitter the waits are 2, 4, 8, 16, 32 and then 60 s, as 64 is over the cap. Jitter
    // may take off up to half, so the sixth lies between 30 and 60. The 1e-6 allows for rounding,
    // since doubles near 1.8e9 are about 2.4e-7 apart.
    const double full = std::min(60.0, 2.0 * std::pow(2.0, static_cast<double>(i)));
    EXPECT_GE(waits[i], full * 0.5 - 1e-6) << i;
    EXPECT_LE(waits[i], full + 1e-6) << i;
  }
  EXPECT_EQ(delays(7), waits) << "the same seed waits the same";
  EXPECT_NE(delays(8), waits);
}

// The process dies after ReportEvent returned: the events are in the queue file and go at the next
// start. Killed while the server had the batch but had not answered yet: the batch goes again, and a
// table keyed by event id keeps each event once.
TEST_F(HttpAnalyticsTest, EventsOfAKilledProcessAreDeliveredAtTheNextStartOnce) {
  SKIP_WITHOUT_PROCESSES();
  for (const bool serverHadTheBatch : {false, true}) {
    SCOPED_TRACE(serverHadTheBatch);
    std::filesystem::remove(queueFile.path());
    // Accepting asks for the answers to be held, but the server holds in the second case alone; in
    // the first it answers at once.
    LocalHttpServer server(Accepting(/*held=*/true), 1000, /*holding=*/serverHadTheBatch);
    int queued[2];
    // The child writes one byte here after ReportEvent has returned for its three events, which
    // tells the parent that it may kill.
    ASSERT_EQ(::pipe(queued), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Opened after the fork, so that the two processes share no handle on the queue.
      auto analytics = HttpAnalytics::Open(Settings(server.Url()));
      ReportNumbered(*analytics, 1, 3);
      if (serverHadTheBatch) analytics->SendEventsBuffer();
      const char done = 1;
      // _exit leaves without running the exit handlers inherited from the test program.
      if (::write(queued[1], &done, 1) != 1) ::_exit(3);
      // The child stays here until it is killed and so never reaches the parent's checks. In the
      // first case it sleeps in pause() before any pump, so nothing is sent; in the second it
      // pumps its batch out.
      for (;;) {
        if (!serverHadTheBatch) ::pause();
        analytics->Pump();
        analytics->WaitForNetwork(50);
      }
    }
    char byte = 0;
    ASSERT_EQ(::read(queued[0], &byte, 1), 1);
    if (serverHadTheBatch) {
      ASSERT_TRUE(server.WaitForRequests(1));
    }
    ::kill(child, SIGKILL);
    // SIGKILL can't be caught, so the child gets no chance to close or flush anything. Waiting for
    // it makes sure it is gone before the queue is opened again.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ::close(queued[0]);
    ::close(queued[1]);
    // Released after the death, so the child can't have seen the answer.
    server.Release();

    const int before = server.requests();
    auto analytics = Open(server.Url());
    // Three in both cases, since a batch whose answer never came is still queued.
    EXPECT_EQ(analytics->queue().size(), 3u);
    Settle(*analytics);
    EXPECT_EQ(server.requests(), before + 1) << "what was left goes at the first chance";
    EXPECT_EQ(analytics->queue().size(), 0u);
    // Closes the queue before the same file is opened again.
    analytics.reset();
    analytics = Open(server.Url());
    analytics->SendEventsBuffer();
    Settle(*analytics);
    EXPECT_EQ(server.requests(), before + 1) << "delivered events are not sent again";
    EXPECT_EQ(Sequences(Deduplicated(server)), (std::vector<std::int64_t>{1, 2, 3}));
  }
}

TEST_F(HttpAnalyticsTest, TheQueueKeepsTheNewestAndCountsWhatWent) {
  SKIP_WITHOUT_PROCESSES();
  LocalHttpServer server(Accepting());
  auto settings = Settings(server.Url());
  // Ten events in a queue of four leave 7 to 10 and count 6 as dropped.
  settings.queueLimit = 4;
  {
    auto analytics = HttpAnalytics::Open(settings);
    ReportNumbered(*analytics, 1, 10);
    EXPECT_EQ(analytics->queue().size(), 4u);
    EXPECT_EQ(analytics->queue().pendingDropped(), 6);
  }
  auto analytics = HttpAnalytics::Open(settings);  // the count survives a restart
  EXPECT_EQ(analytics->queue().pendingDropped(), 6);
  Settle(*analytics);
  const auto kept = Deduplicated(server);
  ASSERT_EQ(kept.size(), 4u);
  // Making room for the counter event drops one more: 7 went, 3 arrive, and the counter says so.
  EXPECT_EQ(Sequences(kept), (std::vector<std::int64_t>{8, 9, 10, 11}));
  EXPECT_EQ(kept[3]["event"], kDroppedEventsEvent);
  EXPECT_EQ(kept[3]["params"], R"({"count":7})");
  EXPECT_EQ(analytics->queue().pendingDropped(), 0);
}

TEST(EventQueueTest, ADroppedCounterEventHandsItsCountOn) {
  TempFile file("queue.db");
  auto queue = EventQueue::Open(file.path(), 2, 1);
  ASSERT_TRUE(queue);
  for (int i = 0; i < 3; ++i) queue->Append([](std::int64_t) { return std::string("{}"); });
  EXPECT_EQ(queue->pendingDropped(), 1);
  // The counter event needs room too, so the second event goes as well. The counter then stands
  // for 2 and nothing is pending.
  EXPECT_TRUE(queue->TakeDropped([](std::int64_t, std::int64_t n) { return std::to_string(n); }));
  EXPECT_EQ(queue->pendingDropped(), 0);
  // Two more events push out the oldest event and then the counter itself (worth 2).
  queue->Append([](std::int64_t) { return std::string("{}"); });
  // The append above dropped one event; this one drops the counter, which hands back its 2, so 1 +
  // 2 = 3.
  queue->Append([](std::int64_t) { return std::string("{}"); });
  EXPECT_EQ(queue->pendingDropped(), 3);
  EXPECT_EQ(queue->size(), 2u);
}

TEST_F(HttpAnalyticsTest, ADamagedQueueIsSetAsideAndStartedAfresh) {
  SKIP_WITHOUT_PROCESSES();
  struct Damage {
    const char* name;
    std::function<void(const std::string&)> apply;
  };
  const Damage damages[] = {
      {"not a database", [](const std::string& path) { std::ofstream(path) << "this is not a queue at all\n"; }},
      {"a torn page",
       [](const std::string& path) {
         // Opened for reading and writing, so the rest of the file stays; a plain output stream
         // would empty it.
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(4096);
         const std::string junk(8192, '\x5a');
         file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
       }},
      {"cut short", [](const std::string& path) { std::filesystem::resize_file(path, 4096 + 1000); }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    // Files set aside in the round before go too, so the expected name ends in .damaged.1 each
    // time.
    for (const auto& entry : std::filesystem::directory_iterator(queueFile.folder())) {
      std::filesystem::remove(entry.path());
    }
    {
      auto analytics = Open("http://127.0.0.1:1/");
      for (int i = 0; i < 60; ++i) {
        analytics->ReportEvent("open_lab", {{"lab_name", std::string(200, 'x')}, {"i", i}});
      }
    }
    // The damage starts at byte 4096 or cuts at 5096, so a smaller file wouldn't be hit as meant.
    ASSERT_GT(std::filesystem::file_size(queueFile.path()), 8192u);
    damage.apply(queueFile.path());
    std::ifstream damagedFile(queueFile.path(), std::ios::binary);
    const std::string damagedBytes((std::istreambuf_iterator<char>(damagedFile)), std::istreambuf_iterator<char>());

    LocalHttpServer server(Accepting());
    auto settings = Settings(server.Url());
    // Makes a fresh queue start at FreshSequenceStart and not at 1. Event ids are built from
    // installation id and sequence, so counting from 1 again would repeat ids already sent, and a
    // table keyed by them would drop the new events.
    settings.newInstallation = false;
    auto analytics = HttpAnalytics::Open(settings);
    ASSERT_TRUE(analytics);
    const std::string kept = analytics->queue().keptDamagedFile();
    EXPECT_EQ(kept, queueFile.path() + ".damaged.1");
    std::ifstream keptFile(kept, std::ios::binary);
    // Compared as a bool, so a failure doesn't print the binary content.
    EXPECT_TRUE(std::string((std::istreambuf_iterator<char>(keptFile)), std::istreambuf_iterator<char>()) ==
                damagedBytes)
        << "the damaged file is kept as it was";
    EXPECT_EQ(analytics->queue().size(), 0u);
    ReportNumbered(*analytics, 1, 2);
    analytics->SendEventsBuffer();
    Settle(*analytics);
    // An old installation's fresh queue numbers past anything the lost one gave.
    const auto start = FreshSequenceStart(now);
    EXPECT_EQ(Sequences(Deduplicated(server)), (std::vector<std::int64_t>{start, start + 1}));
  }
}

TEST(InstallationIdTest, MadeOnceAndKeptWithTheSaves) {
  MemoryPreferenceStore store;
  bool made = false;
  const std::string id = InstallationId(store, made);
  EXPECT_TRUE(made);
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(store.GetString(kInstallationIdKey), id);
  // `made` is still true from the first call, so the check after this shows that a found id resets
  // it.
  EXPECT_EQ(InstallationId(store, made), id);
  EXPECT_FALSE(made);
  MemoryPreferenceStore other;
  EXPECT_NE(InstallationId(other, made), id);
  // A queue started afresh for an old installation numbers past anything it sent before.
  EXPECT_GT(FreshSequenceStart(kStart), std::int64_t{1000000000} * 1000000);
}

// In a game the engine pumps the service every frame: the timer sends without anyone asking.
TEST_F(HttpAnalyticsTest, TheEnginePumpsTheTimerFrameByFrame) {
  SKIP_WITHOUT_PROCESSES();
  LocalHttpServer server(Accepting());
  Engine engine;
  auto settings = Settings(server.Url());
  // Service time follows the engine's frames, so stepping the engine is what runs the timer down.
  settings.clock = [&engine] { return kStart + engine.time().unscaledTime; };
  settings.sendIntervalSeconds = 10.0;
  // The cast back from Analytics is valid because the object handed over here was made as
  // HttpAnalytics.
  auto& analytics = static_cast<HttpAnalytics&>(engine.Set<Analytics>(HttpAnalytics::Open(settings)));
  engine.Add<HttpAnalyticsPump>();
  testing_support::Step(engine, 60);
  analytics.ReportEvent("first_rocket_launch");
  // Counting 60 steps to the second, this makes 1 + 8 = 9 s, still short of the 10 s interval; the
  // 5 s allowed below go past it.
  testing_support::Step(engine, 60 * 8);
  EXPECT_EQ(server.requests(), 0);
  EXPECT_TRUE(testing_support::StepUntil(
      engine,
      [&] {
        // Stepped frames pass faster than real ones, so each check gives the socket some real
        // time.
        analytics.WaitForNetwork(10);
        return analytics.queue().size() == 0;
      },
      60 * 5));
  EXPECT_EQ(server.requests(), 1);
}

}  // namespace
}  // namespace engine::services
