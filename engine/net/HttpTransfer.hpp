#pragma once
// One HTTP request that never blocks: start it, then Poll() once per frame until Done(). The
// desktop's transfers go through libcurl, the browser's through fetch; both sides implement this
// header.
//
//   engine::net::HttpGet request("http://example.com/");
//   co_await engine::WaitUntil([&] { return request.Poll(); });
//   if (request.Succeeded()) ...
//
//   engine::net::HttpPost post(url, body, {"Content-Type: application/x-ndjson"});
#include <memory>
#include <string>
#include <vector>

namespace engine::net {

struct HttpTransferRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;                  // sent with POST
  float timeoutSeconds = 10.0f;      // bounds the whole transfer
};

class HttpTransfer {
 public:
  explicit HttpTransfer(HttpTransferRequest request);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Moves the transfer on without waiting; true once it is done.
  bool Poll();
  bool Done() const { return done_; }
  // Blocks up to milliseconds for network activity (tools, tests and the end of a run; a frame
  // never calls it). False where nothing can block (the browser moves transfers on only between
  // frames).
  bool Wait(int milliseconds);
  // Done, with no transport error (any HTTP status counts: the server answered).
  bool Succeeded() const { return done_ && error_.empty(); }
  long status() const { return status_; }
  // Done with an answer in the 200s.
  bool Accepted() const { return Succeeded() && status_ >= 200 && status_ < 300; }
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

class HttpGet : public HttpTransfer {
 public:
  explicit HttpGet(const std::string& url, float timeoutSeconds = 10.0f)
      : HttpTransfer(HttpTransferRequest{"GET", url, {}, {}, timeoutSeconds}) {}
};

class HttpPost : public HttpTransfer {
 public:
  HttpPost(const std::string& url, std::string body, std::vector<std::string> headers, float timeoutSeconds = 10.0f)
      : HttpTransfer(HttpTransferRequest{"POST", url, std::move(headers), std::move(body), timeoutSeconds}) {}
};

}  // namespace engine::net
