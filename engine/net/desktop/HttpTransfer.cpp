/*
 * Runs one HTTP GET or POST over libcurl's multi interface, with the library opened at run time
 * instead of linked. TheCurl supplies the table of functions that the rest calls through; if it
 * could not be filled, the constructor ends the transfer at once with an error. Otherwise the
 * constructor starts the request and the caller repeats Poll until it returns true, sleeping in
 * Wait if it likes. OnData and Finish are reached from within Poll, so results change only there.
 */
#include "engine/net/HttpTransfer.hpp"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>

namespace engine::net {

namespace {
constexpr size_t kMaxBody = 1 << 20;  // the game's requests need no more; longer answers are cut

// libcurl and the thirty-odd libraries it brings are opened when the first transfer starts, not
// when the game does: a run that never sends anything pays nothing for them.
struct Curl {
  // decltype takes just the signature from the curl header, so these members create no link-time
  // reference to the library. Each name matches the symbol looked up in TheCurl.
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_strerror) multi_strerror = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  bool loaded = false;
};

// Stores the symbol's address with the type of the member it is given. Returning false on a
// missing symbol stops the && chain in TheCurl, so later members stay null.
template <class F>
bool Find(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

// The library, opened and initialised once; loaded is false where it is missing.
const Curl& TheCurl() {
  // The static initialiser runs once, even with several threads calling, and its outcome is final:
  // a library that was not found is not looked for again.
  static const Curl curl = [] {
    Curl c;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) library = dlopen("libcurl.so", RTLD_NOW | RTLD_LOCAL);
    if (!library) return c;
    // One missing symbol leaves loaded false, so callers need to check this flag alone and not the
    // single pointers.
    c.loaded = Find(library, "curl_global_init", c.global_init) && Find(library, "curl_multi_init", c.multi_init) &&
               Find(library, "curl_easy_init", c.easy_init) && Find(library, "curl_easy_setopt", c.easy_setopt) &&
               Find(library, "curl_easy_getinfo", c.easy_getinfo) &&
               Find(library, "curl_easy_strerror", c.easy_strerror) &&
               Find(library, "curl_easy_cleanup", c.easy_cleanup) &&
               Find(library, "curl_slist_append", c.slist_append) &&
               Find(library, "curl_slist_free_all", c.slist_free_all) &&
               Find(library, "curl_multi_add_handle", c.multi_add_handle) &&
               Find(library, "curl_multi_remove_handle", c.multi_remove_handle) &&
               Find(library, "curl_multi_perform", c.multi_perform) && Find(library, "curl_multi_poll", c.multi_poll) &&
               Find(library, "curl_multi_info_read", c.multi_info_read) &&
               Find(library, "curl_multi_strerror", c.multi_strerror) &&
               Find(library, "curl_multi_cleanup", c.multi_cleanup);
    // Never closed: its handles may live until the very end.
    if (c.loaded) c.global_init(CURL_GLOBAL_DEFAULT);
    return c;
  }();
  return curl;
}
}  // namespace

struct HttpTransfer::Handles {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string requestBody;  // libcurl reads it while the transfer runs
  char errorText[CURL_ERROR_SIZE] = {};
  ~Handles() {
    const Curl& curl = TheCurl();
    // Without the library no handle was ever created, and the function pointers may be null.
    if (!curl.loaded) return;
    if (multi && easy) curl.multi_remove_handle(multi, easy);
    if (easy) curl.easy_cleanup(easy);
    if (multi) curl.multi_cleanup(multi);
    // Freed after the easy handle, which refers to the list without copying it. A null list is
    // accepted.
    curl.slist_free_all(headers);
  }
};

HttpTransfer::HttpTransfer(HttpTransferRequest request) : handles_(std::make_unique<Handles>()) {
  const Curl& curl = TheCurl();
  if (curl.loaded) {
    handles_->multi = curl.multi_init();
    handles_->easy = curl.easy_init();
  }
  // Also catches a library that did not load, as both handles are then still null. With done_ set,
  // Poll and Wait return before they touch them.
  if (!handles_->multi || !handles_->easy) {
    done_ = true;
    error_ = "the HTTP client could not start";
    return;
  }
  CURL* easy = handles_->easy;
  curl.easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  // Any method other than "POST" is sent as a GET, and its body is ignored.
  if (request.method == "POST") {
    // libcurl does not copy POSTFIELDS, so the body moves to its lasting place before data() is
    // taken and must not change afterwards. The explicit size below lets it contain zero bytes.
    handles_->requestBody = std::move(request.body);
    curl.easy_setopt(easy, CURLOPT_POST, 1L);
    curl.easy_setopt(easy, CURLOPT_POSTFIELDS, handles_->requestBody.data());
    curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(handles_->requestBody.size()));
  } else {
    curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  // slist_append copies each text, and easy_setopt copied the URL, so neither depends on request
  // after the constructor returns.
  for (const std::string& header : request.headers) handles_->headers = curl.slist_append(handles_->headers, header.c_str());
  // No "Expect: 100-continue" pause before a larger body.
  handles_->headers = curl.slist_append(handles_->headers, "Expect:");
  curl.easy_setopt(easy, CURLOPT_HTTPHEADER, handles_->headers);
  curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is not followed: the caller gets its 3xx status as the answer.
  curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // libcurl takes a timeout of 0 as no limit, so zero and negative values are raised to 0.001 s,
  // which gives 1 ms; 2.5 s gives 2500.
  curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0.001f, request.timeoutSeconds) * 1000.0f));
  curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnData);
  // OnData gets this pointer back as self, so the object must not move while the transfer runs.
  curl.easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, handles_->errorText);
  curl.multi_add_handle(handles_->multi, easy);
  Poll();
}

HttpTransfer::~HttpTransfer() = default;

// Keeps what fits under kMaxBody but returns the full count, because a smaller one would make
// libcurl fail the transfer. A body that is too long therefore ends normally, cut to 1048576
// bytes.
size_t HttpTransfer::OnData(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<HttpTransfer*>(self);
  const size_t bytes = size * count;
  const size_t room = kMaxBody - std::min(kMaxBody, request->body_.size());
  request->body_.append(data, std::min(bytes, room));
  return bytes;
}

// Lets libcurl do whatever it can without blocking, then reads its message queue, where the end of
// the transfer is announced. An error of the multi handle itself also finishes the request, so a
// caller looping on Poll does not wait forever.
bool HttpTransfer::Poll() {
  if (done_) return true;
  const Curl& curl = TheCurl();
  int running = 0;
  const CURLMcode multiCode = curl.multi_perform(handles_->multi, &running);
  if (multiCode != CURLM_OK) {
    done_ = true;
    error_ = curl.multi_strerror(multiCode);
    return true;
  }
  int queued = 0;
  while (CURLMsg* message = curl.multi_info_read(handles_->multi, &queued)) {
    if (message->msg == CURLMSG_DONE) Finish(message->data.result);
  }
  return done_;
}

// Sleeps until there is network activity or the time is up. The result is true in both cases and
// says nothing about completion, which only Poll reports.
bool HttpTransfer::Wait(int milliseconds) {
  if (done_) return true;
  int events = 0;
  TheCurl().multi_poll(handles_->multi, nullptr, 0, milliseconds, &events);
  return true;
}

// An answer such as 404 still arrives with CURLE_OK, so error_ is left alone and the caller has to
// look at status_. A transfer that breaks off after the headers can have both a status and an
// error.
void HttpTransfer::Finish(int code) {
  done_ = true;
  const Curl& curl = TheCurl();
  curl.easy_getinfo(handles_->easy, CURLINFO_RESPONSE_CODE, &status_);
  if (code != CURLE_OK) {
    // The buffer holds the more detailed text but may be empty, in which case the general text for
    // the code is used.
    error_ = handles_->errorText[0] ? handles_->errorText : curl.easy_strerror(static_cast<CURLcode>(code));
  }
}

}  // namespace engine::net
