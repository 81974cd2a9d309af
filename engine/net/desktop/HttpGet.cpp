/*
 * Runs one HTTP GET over libcurl's multi interface without blocking the caller. The constructor
 * sets the request up and makes the first Poll; the caller repeats Poll until it returns true,
 * with Wait in between if it can afford to sleep. OnData and Finish run inside Poll and fill in
 * the body, status and error. libcurl is given a pointer to the object, so it must stay at one
 * address while the transfer runs.
 */
#include "engine/net/HttpGet.hpp"

#include <curl/curl.h>

#include <mutex>

namespace engine::net {

namespace {
constexpr size_t kMaxBody = 1 << 20;  // a probe needs no more; longer answers are cut

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

struct HttpGet::Handles {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  // The easy handle must leave the multi handle before either is cleaned up. The tests cover a
  // constructor that obtained only one of them.
  ~Handles() {
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
  }
};

HttpGet::HttpGet(const std::string& url, float timeoutSeconds) : handles_(std::make_unique<Handles>()) {
  GlobalInit();
  handles_->multi = curl_multi_init();
  handles_->easy = curl_easy_init();
  if (!handles_->multi || !handles_->easy) {
    // Marks the request finished, which keeps Poll and Wait away from the null handles.
    done_ = true;
    error_ = "the HTTP client could not start";
    return;
  }
  CURL* easy = handles_->easy;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000.0f));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpGet::OnData);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, handles_->errorText);
  curl_multi_add_handle(handles_->multi, easy);
  Poll();
}

HttpGet::~HttpGet() = default;

// Reports all bytes as taken even when some are dropped, since libcurl aborts the transfer on a
// smaller return. With 1048000 bytes stored and 2000 arriving, room is 576: 576 are kept and 2000
// returned.
size_t HttpGet::OnData(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<HttpGet*>(self);
  const size_t bytes = size * count;
  const size_t room = kMaxBody - std::min(kMaxBody, request->body_.size());
  request->body_.append(data, std::min(bytes, room));
  return bytes;
}

bool HttpGet::Poll() {
  if (done_) return true;
  int running = 0;
  const CURLMcode multiCode = curl_multi_perform(handles_->multi, &running);
  if (multiCode != CURLM_OK) {
    done_ = true;
    error_ = curl_multi_strerror(multiCode);
    return true;
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(handles_->multi, &queued)) {
    if (message->msg == CURLMSG_DONE) Finish(message->data.result);
  }
  return done_;
}

// Sleeps until there is network activity or the time is up, but completes nothing itself: Poll has
// to follow.
void HttpGet::Wait(int milliseconds) {
  if (done_) return;
  int events = 0;
  curl_multi_poll(handles_->multi, nullptr, 0, milliseconds, &events);
}

void HttpGet::Finish(int code) {
  done_ = true;
  curl_easy_getinfo(handles_->easy, CURLINFO_RESPONSE_CODE, &status_);
  if (code != CURLE_OK) {
    error_ = handles_->errorText[0] ? handles_->errorText : curl_easy_strerror(static_cast<CURLcode>(code));
  }
}

}  // namespace engine::net
