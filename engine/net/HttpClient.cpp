/*
 * Picks where a GET goes: a given client makes the request, otherwise a NetworkRequest forwards
 * polling and outcome to its own HttpGet.
 */
#include "engine/net/HttpClient.hpp"

#include "engine/net/HttpTransfer.hpp"

namespace engine::net {

namespace {
// The network's answer as an HttpRequest.
class NetworkRequest : public HttpRequest {
 public:
  NetworkRequest(const std::string& url, float timeoutSeconds) : get_(url, timeoutSeconds) {}
  bool Poll() override { return get_.Poll(); }
  bool Succeeded() const override { return get_.Succeeded(); }

 private:
  HttpGet get_;
};
}  // namespace

std::unique_ptr<HttpRequest> StartGet(HttpClient* client, const std::string& url, float timeoutSeconds) {
  // The client is only borrowed; the request returned belongs to the caller.
  if (client) return client->Get(url, timeoutSeconds);
  return std::make_unique<NetworkRequest>(url, timeoutSeconds);
}

}  // namespace engine::net
