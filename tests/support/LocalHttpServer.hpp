#pragma once
// A tiny HTTP server on 127.0.0.1 for tests. It keeps every request it received (method, target,
// headers, body) and answers each one as the test says: a fixed response, or one chosen per request
// by a function (a status, an answer held back until Release(), or a hang-up without an answer).
// One connection at a time, so later clients wait in the listen queue while an answer is held;
// it serves a bounded number of connections and stops when it goes out of scope.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

struct HttpExchange {
  std::string method;
  std::string target;   // path and query
  std::string headers;  // the raw header lines
  std::string body;
  int answeredStatus = 0;  // 0: hung up without an answer

  // The value of a header, case-insensitive name; empty when absent.
  std::string Header(const std::string& name) const {
    std::string lower = headers;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string key = "\r\n" + name + ":";
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    const size_t at = lower.find(key);
    if (at == std::string::npos) return std::string();
    size_t begin = at + key.size();
    while (begin < headers.size() && headers[begin] == ' ') ++begin;
    const size_t end = headers.find("\r\n", begin);
    return headers.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
  }
};

struct HttpAnswer {
  int status = 200;
  std::string body;
  bool hold = false;    // wait for Release() before answering
  bool hangUp = false;  // close the connection without an answer
};

class LocalHttpServer {
 public:
  using Answerer = std::function<HttpAnswer(const HttpExchange& request, int index)>;

  // Every request gets the same answer.
  explicit LocalHttpServer(std::string body, int status = 200, bool holdResponse = false, int maxConnections = 8)
      : LocalHttpServer([body, status](const HttpExchange&, int) { return HttpAnswer{status, body, true, false}; },
                        maxConnections, holdResponse) {}

  // Request number index (from 0) gets answer(request, index). Port 0: any free port.
  explicit LocalHttpServer(Answerer answer, int maxConnections = 1000, bool holding = false, int port = 0)
      : answer_(std::move(answer)), held_(holding), maxConnections_(maxConnections) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(listener_, 16);
    socklen_t length = sizeof(address);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }

  ~LocalHttpServer() {
    stopping_ = true;
    Release();
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
  }

  std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int port() const { return port_; }
  int requests() const { return requests_; }
  std::vector<HttpExchange> Received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }
  // Blocks until n requests have arrived (or the bound passed); whether they did.
  bool WaitForRequests(int n, int boundMilliseconds = 10000) {
    std::unique_lock<std::mutex> lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::milliseconds(boundMilliseconds), [&] { return requests_ >= n; });
  }
  // Answers held back go out now, and later ones are not held until Hold().
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ = false;
    released_.notify_all();
  }
  void Hold() {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ = true;
  }

 private:
  static bool ReadRequest(int client, HttpExchange& request) {
    char buffer[4096];
    std::string data;
    size_t headerEnd = std::string::npos;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
      if (n <= 0) return false;
      data.append(buffer, static_cast<size_t>(n));
    }
    const size_t lineEnd = data.find("\r\n");
    const std::string line = data.substr(0, lineEnd);
    const size_t space = line.find(' ');
    request.method = line.substr(0, space);
    request.target = line.substr(space + 1, line.rfind(' ') - space - 1);
    request.headers = data.substr(lineEnd, headerEnd + 2 - lineEnd);
    const std::string length = request.Header("Content-Length");
    const size_t wanted = length.empty() ? 0 : std::stoul(length);
    request.body = data.substr(headerEnd + 4);
    while (request.body.size() < wanted) {
      const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
      if (n <= 0) return false;
      request.body.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }

  void Serve() {
    for (int served = 0; served < maxConnections_ && !stopping_; ++served) {
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      HttpExchange request;
      if (!ReadRequest(client, request)) {
        ::close(client);
        continue;
      }
      const HttpAnswer answer = answer_(request, requests_);
      request.answeredStatus = answer.hangUp ? 0 : answer.status;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        received_.push_back(request);
        ++requests_;
      }
      arrived_.notify_all();
      if (answer.hold) {
        std::unique_lock<std::mutex> lock(mutex_);
        released_.wait(lock, [this] { return !held_; });
      }
      if (!answer.hangUp) {
        const std::string response = "HTTP/1.1 " + std::to_string(answer.status) + " Answer\r\nContent-Length: " +
                                     std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n" + answer.body;
        ::send(client, response.data(), response.size(), MSG_NOSIGNAL);
      }
      ::close(client);
    }
  }

  Answerer answer_;
  bool held_;
  int maxConnections_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::condition_variable arrived_;
  std::vector<HttpExchange> received_;
  std::thread thread_;
};

// A loopback port with nobody listening.
inline int ClosedLoopbackPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  socklen_t length = sizeof(address);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(s);
  return ntohs(address.sin_port);
}

}  // namespace testing_support
