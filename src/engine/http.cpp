/*
 * Runs HTTP transfers on one background thread and reports each result on the main thread.
 * HttpClient::send prepares a curl handle and an Exchange with the buffers it uses, then queues
 * the handle on a TransferLoop. The loop's thread drives the transfers through curl's multi
 * interface, and other threads only change the queue or flags under its mutex and wake it. When a
 * transfer ends or is cancelled, its finishing function fills in the response and posts the
 * caller's callback.
 */
#include "engine/http.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/log.hpp"
#include "engine/main_thread.hpp"

namespace engine {
namespace {

std::mutex caMutex;
std::string caPath;

void globalInit() {
  static std::once_flag once;
  // Global setup must happen once and before other curl use, and not every curl build allows
  // threads to race through it, so each entry point that needs curl comes through here.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

void Network::setCaFile(std::string path) {
  std::lock_guard lock(caMutex);
  caPath = std::move(path);
}

std::string Network::caFile() {
  std::lock_guard lock(caMutex);
  return caPath;
}

void Network::configure(CURL* easy, const std::string& url) {
  // Keeps curl from using signals for timeouts, which does not work in a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A secure request stays secure: a server may send it on, but never to a plain address.
  bool secure = url.size() >= 8 && std::equal(url.begin(), url.begin() + 8, "https://", [](char a, char b) {
                  return std::tolower(static_cast<unsigned char>(a)) == b;
                });
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Lumeko");
  std::string ca = caFile();
  if (!ca.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, ca.c_str());
}

namespace detail {

// The limit is raised to at least 1; with 0 no queued transfer would ever start.
TransferLoop::TransferLoop(int maxParallel) : maxParallel_(std::max(1, maxParallel)) {
  globalInit();
  multi_ = curl_multi_init();
  thread_ = std::thread([this] { run(); });
}

TransferLoop::~TransferLoop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  // Wakes the thread from its poll so that it sees stop_ at once. The multi handle may be freed
  // only after the join, since the thread uses it until it returns.
  curl_multi_wakeup(multi_);
  thread_.join();
  curl_multi_cleanup(multi_);
}

void TransferLoop::add(CURL* easy, Finished finished) {
  // Counted before the entry is queued, so the matching endBackgroundWork cannot come first.
  beginBackgroundWork();  // ended once the transfer's end has been handed to the main thread
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back({easy, std::move(finished)});
  }
  curl_multi_wakeup(multi_);
}

void TransferLoop::cancelAll() {
  {
    std::lock_guard lock(mutex_);
    cancelRequested_ = true;
  }
  curl_multi_wakeup(multi_);
}

void TransferLoop::run() {
  std::map<CURL*, Finished> active;
  // The single way out for a transfer. The caller still holds finished while the handle is cleaned
  // up, so the buffers and header list that curl points to outlive the handle.
  auto end = [&](CURL* easy, Finished& finished, CURLcode result, bool cancelled) {
    if (finished) finished(easy, result, cancelled);
    curl_easy_cleanup(easy);
    endBackgroundWork();
  };
  for (;;) {
    std::vector<Entry> cancelled;
    bool stopping;
    {
      std::lock_guard lock(mutex_);
      stopping = stop_;
      if (stop_ || cancelRequested_) {
        cancelRequested_ = false;
        // Stopping and cancelling take both the queued and the active transfers. They are only
        // gathered here and ended below without the lock, so a finishing function may call add or
        // cancelAll without a deadlock.
        cancelled.swap(waiting_);
        for (auto& [easy, finished] : active) {
          curl_multi_remove_handle(multi_, easy);
          cancelled.push_back({easy, std::move(finished)});
        }
        active.clear();
      }
      // Fills free slots in the order of arrival. With a limit of 4 and 6 requests, the last two
      // wait until transfers end.
      while (!waiting_.empty() && static_cast<int>(active.size()) < maxParallel_) {
        Entry e = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        curl_multi_add_handle(multi_, e.easy);
        active.emplace(e.easy, std::move(e.finished));
      }
    }
    for (auto& e : cancelled) end(e.easy, e.finished, CURLE_ABORTED_BY_CALLBACK, true);
    if (stopping) return;

    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      // The message belongs to curl and is no longer valid once the handle is removed, so the
      // handle and result are copied out first.
      CURLcode result = msg->data.result;
      curl_multi_remove_handle(multi_, easy);
      auto it = active.find(easy);
      Finished finished = it != active.end() ? std::move(it->second) : Finished{};
      if (it != active.end()) active.erase(it);
      end(easy, finished, result, false);
    }
    // Sleeps until a socket is ready, a wakeup arrives or 200 ms pass, which keeps the loop from
    // spinning.
    curl_multi_poll(multi_, nullptr, 0, 200, nullptr);
  }
}

}  // namespace detail

namespace {

// The state of one request. curl keeps plain pointers to the header list, the body and the error
// buffer, so this object must live until the transfer's handle is gone; the shared pointer
// captured in send sees to that.
struct Exchange {
  HttpResponse response;
  HttpClient::Callback callback;
  curl_slist* headers = nullptr;
  std::string postBody;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  ~Exchange() { curl_slist_free_all(headers); }
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* x = static_cast<Exchange*>(user);
  size_t n = size * count;
  // Returning fewer bytes than were offered makes curl stop the transfer with a write error, so a
  // body past the limit ends as a failure.
  if (x->response.body.size() + n > HttpClient::kMaxBody) return 0;
  x->response.body.append(data, n);
  return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* x = static_cast<Exchange*>(user);
  size_t n = size * count;
  // The data has no terminating NUL, so it is read by length. "Content-Type: text/html" is stored
  // as that name and "text/html"; a repeated header gets an entry for each occurrence.
  std::string_view line(data, n);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.rfind("HTTP/", 0) == 0) {
    x->response.headers.clear();  // a new answer after a redirect or a 100 Continue
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    x->response.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
  }
  return n;
}

}  // namespace

HttpClient& HttpClient::instance() {
  static HttpClient client;
  return client;
}

HttpClient::~HttpClient() = default;

detail::TransferLoop& HttpClient::loop() {
  std::lock_guard lock(mutex_);
  // The loop and its thread start with the first request and run up to four transfers at a time.
  if (!loop_) loop_ = std::make_unique<detail::TransferLoop>(4);
  return *loop_;
}

void HttpClient::send(HttpRequest request, Callback onMain) {
  globalInit();
  auto x = std::make_shared<Exchange>();
  x->callback = std::move(onMain);
  CURL* easy = curl_easy_init();
  if (!easy) {
    x->response.error = "cannot start a transfer";
    // Even this early failure is reported through the main-thread queue, the same route that
    // finished transfers take.
    runOnMainThread([x] {
      if (x->callback) x->callback(x->response);
    });
    return;
  }
  Network::configure(easy, request.url);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, x.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, x.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, x->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout_.load()));
  // The read timeout limits stalling, not total time: a transfer is dropped when it stays under
  // one byte a second for that many seconds, so a long download that keeps moving goes on.
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(readTimeout_.load()));
  for (const auto& h : request.headers) x->headers = curl_slist_append(x->headers, h.c_str());
  if (x->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, x->headers);
  if (request.method == "POST") {
    x->postBody = std::move(request.body);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, x->postBody.data());
    // The size is given explicitly because curl would otherwise measure the body as a C string and
    // stop at a NUL byte.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(x->postBody.size()));
  }
  loop().add(easy, [x](CURL* done, CURLcode result, bool cancelled) {
    long status = 0;
    curl_easy_getinfo(done, CURLINFO_RESPONSE_CODE, &status);
    x->response.status = status;
    if (cancelled) {
      x->response.error = "cancelled";
    } else if (result != CURLE_OK) {
      // The error buffer usually says more than the general text for the code, but curl may leave
      // it empty.
      x->response.error = x->errorBuffer[0] ? x->errorBuffer : curl_easy_strerror(result);
    } else if (status >= 400) {
      x->response.error = "HTTP " + std::to_string(status);
    } else {
      x->response.succeeded = true;
    }
    runOnMainThread([x] {
      if (x->callback) x->callback(x->response);
    });
  });
}

void HttpClient::get(std::string url, Callback onMain) {
  send(HttpRequest{std::move(url), "GET", {}, {}}, std::move(onMain));
}

void HttpClient::post(std::string url, std::string body, Callback onMain, std::vector<std::string> headers) {
  send(HttpRequest{std::move(url), "POST", std::move(body), std::move(headers)}, std::move(onMain));
}

void HttpClient::setTimeouts(int connectSeconds, int readSeconds) {
  connectTimeout_ = std::max(1, connectSeconds);
  readTimeout_ = std::max(1, readSeconds);
}

void HttpClient::cancelAll() {
  std::lock_guard lock(mutex_);
  // Without a loop nothing has been sent, so none is created. Cancelled requests still get their
  // callback, with the error "cancelled".
  if (loop_) loop_->cancelAll();
}

}  // namespace engine
