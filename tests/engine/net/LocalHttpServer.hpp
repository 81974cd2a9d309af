/*
 * Runs a blocking accept loop on a thread of its own, while the test thread asks for the address
 * and request count and opens the gate for held answers. The gate, held_, is guarded by mutex_ and
 * signalled through a condition variable; the stop flag and the request counter are atomics.
 * ClosedLoopbackPort is independent of the class and supplies an address where connecting fails.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: answers each connection with one fixed response,
// optionally held back until Release(). It serves a bounded number of connections and stops when
// it goes out of scope.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class LocalHttpServer {
 public:
  explicit LocalHttpServer(std::string body, int status = 200, bool holdResponse = false, int maxConnections = 8)
      : body_(std::move(body)), status_(status), held_(holdResponse), maxConnections_(maxConnections) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below reads back which one it was.
    address.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(listener_, 4);
    socklen_t length = sizeof(address);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because Serve() uses listener_ from the new thread and Url() needs port_ as
    // soon as the constructor returns.
    thread_ = std::thread([this] { Serve(); });
  }

  ~LocalHttpServer() {
    // The flag comes first, so the loop takes no further client once the thread moves on.
    // Release() then frees a thread waiting on a held answer, and shutting down the listener gets
    // it out of accept; join() would wait forever on a thread stuck in either place.
    stopping_ = true;
    Release();
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
  }

  std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int requests() const { return requests_; }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ = false;
    released_.notify_all();
  }

 private:
  void Serve() {
    for (int served = 0; served < maxConnections_ && !stopping_; ++served) {
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      char buffer[2048];
      std::string request;
      // A request may arrive in pieces, so reading goes on until the blank line that ends its
      // header, or until the peer closes or an error occurs.
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      // Counted before the wait below, so a test can see that a request has arrived while its
      // answer is still held.
      ++requests_;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        // Passes at once when nothing is held. Release() is final, as held_ never becomes true
        // again, so later connections are answered without delay.
        released_.wait(lock, [this] { return !held_; });
      }
      const std::string response = "HTTP/1.1 " + std::to_string(status_) + " OK\r\nContent-Length: " +
                                   std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
      ::send(client, response.data(), response.size(), MSG_NOSIGNAL);
      ::close(client);
    }
  }

  std::string body_;
  int status_;
  bool held_;
  int maxConnections_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::condition_variable released_;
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
  // The address still holds the number after the socket is closed.
  return ntohs(address.sin_port);
}

}  // namespace testing_support
