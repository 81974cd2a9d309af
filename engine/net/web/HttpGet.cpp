// HTTP GET over the browser's fetch: the page's event loop runs the transfer between frames, and
// Poll only looks whether it has finished.
#include "engine/net/HttpGet.hpp"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

namespace engine::net {

namespace {
constexpr size_t kMaxBody = 1 << 20;  // a probe needs no more; longer answers are cut
}

struct HttpGet::Handles {
  emscripten_fetch_t* fetch = nullptr;
  HttpGet* owner = nullptr;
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
    HttpGet& request = *handles->owner;
    const size_t bytes = fetch->data ? std::min<size_t>(static_cast<size_t>(fetch->numBytes), kMaxBody) : 0;
    request.body_.assign(fetch->data ? fetch->data : "", bytes);
    request.status_ = fetch->status;
    // Status 0 is the browser's word for "no answer" (refused, offline, blocked, timed out).
    request.Finish(transported || fetch->status != 0 ? 0 : 1);
  }
};

HttpGet::HttpGet(const std::string& url, float timeoutSeconds) : handles_(std::make_unique<Handles>()) {
  handles_->owner = this;
  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, "GET");
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.timeoutMSecs = static_cast<unsigned long>(std::max(0.0f, timeoutSeconds) * 1000.0f);
  attributes.userData = handles_.get();
  attributes.onsuccess = Handles::OnSuccess;
  attributes.onerror = Handles::OnError;
  handles_->fetch = emscripten_fetch(&attributes, url.c_str());
  if (!handles_->fetch) {
    done_ = true;
    error_ = "the browser refused the request";
  }
}

HttpGet::~HttpGet() = default;

bool HttpGet::Poll() { return done_; }

// The browser cannot block; the transfer moves on between frames.
void HttpGet::Wait(int) {}

void HttpGet::Finish(int code) {
  done_ = true;
  if (code != 0) error_ = "the request failed (network error, refused or timed out)";
}

}  // namespace engine::net
