/*
 * Runs HttpGet against a server on the loopback interface, advancing each request by hand as a
 * frame loop would. Finish alternates polling and waiting until the request is done, after which
 * the tests read its status, body or error. The middle test holds the answer back, and the last
 * one uses a closed port and an ftp address to provoke failures.
 */
#include "engine/net/HttpTransfer.hpp"

#include <gtest/gtest.h>

#include "tests/support/LocalHttpServer.hpp"
#include "tests/support/TestSupport.hpp"

namespace engine::net {
namespace {

using testing_support::ClosedLoopbackPort;
using testing_support::LocalHttpServer;

// Polls as a frame would, waiting for the socket in between; bounded.
bool Finish(HttpGet& request) {
  // Bounded at 100 rounds, so a request that never ends fails the test instead of hanging it.
  for (int i = 0; i < 100 && !request.Poll(); ++i) request.Wait(50);
  return request.Done();
}

TEST(HttpGetTest, FetchesBodyAndStatus) {
  SKIP_WITHOUT_PROCESSES();
  struct Case {
    int status;
    const char* body;
  };
  for (const Case c : {Case{200, "hello"}, Case{404, "not here"}}) {
    LocalHttpServer server(c.body, c.status);
    HttpGet request(server.Url("/probe"));
    ASSERT_TRUE(Finish(request));
    // A 404 is a success too: only the transport counts here, and the status is checked apart.
    EXPECT_TRUE(request.Succeeded()) << request.error();
    EXPECT_EQ(request.status(), c.status);
    EXPECT_EQ(request.body(), c.body);
  }
}

TEST(HttpGetTest, PollDoesNotWaitForTheAnswer) {
  SKIP_WITHOUT_PROCESSES();
  LocalHttpServer server("late", 200, /*holdResponse=*/true);
  HttpGet request(server.Url());
  for (int i = 0; i < 20 && server.requests() == 0; ++i) {
    EXPECT_FALSE(request.Poll());
    request.Wait(50);
  }
  // The answer is still held, so polling must return false rather than block.
  EXPECT_FALSE(request.Poll());
  EXPECT_FALSE(request.Done());
  server.Release();
  ASSERT_TRUE(Finish(request));
  EXPECT_EQ(request.body(), "late");
}

TEST(HttpGetTest, TransportFailuresAreReported) {
  SKIP_WITHOUT_PROCESSES();
  const std::string urls[] = {"http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/", "ftp://127.0.0.1/x"};
  for (const std::string& url : urls) {
    HttpGet request(url);
    ASSERT_TRUE(Finish(request)) << url;
    EXPECT_FALSE(request.Succeeded()) << url;
    EXPECT_FALSE(request.error().empty()) << url;
  }
}

}  // namespace
}  // namespace engine::net
