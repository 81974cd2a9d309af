#pragma once
// One HTTP GET that never blocks: start it, then Poll() once per frame until Done().
//
//   engine::net::HttpGet request("http://example.com/");
//   co_await engine::WaitUntil([&] { return request.Poll(); });
//   if (request.Succeeded()) ...
#include <memory>
#include <string>

namespace engine::net {

class HttpGet {
 public:
  // Starts the request; timeoutSeconds bounds the whole transfer.
  explicit HttpGet(const std::string& url, float timeoutSeconds = 10.0f);
  ~HttpGet();
  HttpGet(const HttpGet&) = delete;
  HttpGet& operator=(const HttpGet&) = delete;

  // Moves the transfer on without waiting; true once it is done.
  bool Poll();
  bool Done() const { return done_; }
  // Blocks up to milliseconds for network activity (tools and tests; a frame never calls it).
  void Wait(int milliseconds);
  // Done, with no transport error (any HTTP status counts: the server answered).
  bool Succeeded() const { return done_ && error_.empty(); }
  long status() const { return status_; }
  const std::string& body() const { return body_; }
  // Empty unless the transfer failed.
  const std::string& error() const { return error_; }

 private:
  struct Handles;
  static size_t OnData(char* data, size_t size, size_t count, void* self);
  void Finish(int code);

  std::unique_ptr<Handles> handles_;
  std::string body_;
  std::string error_;
  long status_ = 0;
  bool done_ = false;
};

}  // namespace engine::net
