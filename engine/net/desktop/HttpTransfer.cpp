#include "engine/net/HttpTransfer.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace engine::net {

namespace {
constexpr size_t kMaxBody = 1 << 20;  // the game's requests need no more; longer answers are cut

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

struct HttpTransfer::Handles {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string requestBody;  // libcurl reads it while the transfer runs
  char errorText[CURL_ERROR_SIZE] = {};
  ~Handles() {
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
  }
};

HttpTransfer::HttpTransfer(HttpTransferRequest request) : handles_(std::make_unique<Handles>()) {
  GlobalInit();
  handles_->multi = curl_multi_init();
  handles_->easy = curl_easy_init();
  if (!handles_->multi || !handles_->easy) {
    done_ = true;
    error_ = "the HTTP client could not start";
    return;
  }
  CURL* easy = handles_->easy;
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  if (request.method == "POST") {
    handles_->requestBody = std::move(request.body);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, handles_->requestBody.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(handles_->requestBody.size()));
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  for (const std::string& header : request.headers) handles_->headers = curl_slist_append(handles_->headers, header.c_str());
  // No "Expect: 100-continue" pause before a larger body.
  handles_->headers = curl_slist_append(handles_->headers, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, handles_->headers);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0.001f, request.timeoutSeconds) * 1000.0f));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnData);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, handles_->errorText);
  curl_multi_add_handle(handles_->multi, easy);
  Poll();
}

HttpTransfer::~HttpTransfer() = default;

size_t HttpTransfer::OnData(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<HttpTransfer*>(self);
  const size_t bytes = size * count;
  const size_t room = kMaxBody - std::min(kMaxBody, request->body_.size());
  request->body_.append(data, std::min(bytes, room));
  return bytes;
}

bool HttpTransfer::Poll() {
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

bool HttpTransfer::Wait(int milliseconds) {
  if (done_) return true;
  int events = 0;
  curl_multi_poll(handles_->multi, nullptr, 0, milliseconds, &events);
  return true;
}

void HttpTransfer::Finish(int code) {
  done_ = true;
  curl_easy_getinfo(handles_->easy, CURLINFO_RESPONSE_CODE, &status_);
  if (code != CURLE_OK) {
    error_ = handles_->errorText[0] ? handles_->errorText : curl_easy_strerror(static_cast<CURLcode>(code));
  }
}

}  // namespace engine::net
