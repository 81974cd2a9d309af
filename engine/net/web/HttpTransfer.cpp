// HTTP over the browser's fetch: the page's event loop runs the transfer between frames, and Poll
// only looks whether it has finished.
#include "engine/net/HttpTransfer.hpp"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

namespace engine::net {

namespace {
constexpr size_t kMaxBody = 1 << 20;  // the game's requests need no more; longer answers are cut
}

struct HttpTransfer::Handles {
  emscripten_fetch_t* fetch = nullptr;
  HttpTransfer* owner = nullptr;
  // What the browser reads while the request runs: the body and "name", "value", ..., null.
  std::string requestBody;
  std::vector<std::string> headerTexts;
  std::vector<const char*> headerPointers;
  ~Handles() {
    // Closing a transfer still under way calls its error handler at once: it must find no owner.
    owner = nullptr;
    if (fetch) emscripten_fetch_close(fetch);
  }

  static void OnSuccess(emscripten_fetch_t* fetch) { Finished(fetch, true); }
  static void OnError(emscripten_fetch_t* fetch) { Finished(fetch, false); }
  static void Finished(emscripten_fetch_t* fetch, bool transported) {
    auto* handles = static_cast<Handles*>(fetch->userData);
    if (!handles || !handles->owner) return;
    HttpTransfer& request = *handles->owner;
    const size_t bytes = fetch->data ? std::min<size_t>(static_cast<size_t>(fetch->numBytes), kMaxBody) : 0;
    request.body_.assign(fetch->data ? fetch->data : "", bytes);
    request.status_ = fetch->status;
    // Status 0 is the browser's word for "no answer" (refused, offline, blocked, timed out).
    request.Finish(transported || fetch->status != 0 ? 0 : 1);
  }
};

HttpTransfer::HttpTransfer(HttpTransferRequest request) : handles_(std::make_unique<Handles>()) {
  handles_->owner = this;
  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  const bool post = request.method == "POST";
  std::strcpy(attributes.requestMethod, post ? "POST" : "GET");
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.timeoutMSecs = static_cast<unsigned long>(std::max(0.0f, request.timeoutSeconds) * 1000.0f);
  attributes.userData = handles_.get();
  attributes.onsuccess = Handles::OnSuccess;
  attributes.onerror = Handles::OnError;
  for (const std::string& header : request.headers) {
    const size_t colon = header.find(':');
    if (colon == std::string::npos) continue;
    const size_t value = header.find_first_not_of(' ', colon + 1);
    handles_->headerTexts.push_back(header.substr(0, colon));
    handles_->headerTexts.push_back(value == std::string::npos ? std::string() : header.substr(value));
  }
  if (!handles_->headerTexts.empty()) {
    for (const std::string& text : handles_->headerTexts) handles_->headerPointers.push_back(text.c_str());
    handles_->headerPointers.push_back(nullptr);
    attributes.requestHeaders = handles_->headerPointers.data();
  }
  if (post) {
    handles_->requestBody = std::move(request.body);
    attributes.requestData = handles_->requestBody.data();
    attributes.requestDataSize = handles_->requestBody.size();
  }
  handles_->fetch = emscripten_fetch(&attributes, request.url.c_str());
  if (!handles_->fetch) {
    done_ = true;
    error_ = "the browser refused the request";
  }
}

HttpTransfer::~HttpTransfer() = default;

bool HttpTransfer::Poll() { return done_; }

// The browser cannot block; the transfer moves on between frames.
bool HttpTransfer::Wait(int) { return false; }

void HttpTransfer::Finish(int code) {
  done_ = true;
  if (code != 0) error_ = "the request failed (network error, refused or timed out)";
}

}  // namespace engine::net
