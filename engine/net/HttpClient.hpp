#pragma once
// Where the game's web requests go. Without an HttpClient in the engine a request goes to the
// network (HttpGet); a recording of play puts in one that notes when each request finished and how,
// and a replay one that answers from the recording, so a replayed run sees the network as the
// recorded one did.
#include <memory>
#include <string>

namespace engine::net {

class HttpRequest {
 public:
  virtual ~HttpRequest() = default;
  // Moves the transfer on without waiting; true once it is done.
  virtual bool Poll() = 0;
  // Done, with no transport error.
  virtual bool Succeeded() const = 0;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual std::unique_ptr<HttpRequest> Get(const std::string& url, float timeoutSeconds) = 0;
};

// A GET through the engine's client when it holds one, else straight to the network.
std::unique_ptr<HttpRequest> StartGet(HttpClient* client, const std::string& url, float timeoutSeconds);

}  // namespace engine::net
