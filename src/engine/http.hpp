// HTTP(S) requests on libcurl, and what every transfer of the engine shares: TLS settings and the thread
// that runs transfers. Certificates are always verified; a test or a host may name its own CA bundle.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class Network {
 public:
  // A PEM file of certificates to trust instead of the system's; empty for the system's.
  static void setCaFile(std::string path);
  static std::string caFile();
  // The settings every transfer of `url` gets: the address, allowed protocols (http, https, file;
  // redirects only to http and https, and from https only to https), verification of certificates and
  // host names, no signals.
  static void configure(CURL* easy, const std::string& url);
};

namespace detail {

// Runs curl transfers on one thread of its own, at most `maxParallel` at a time, in the order added.
class TransferLoop {
 public:
  // Called on the loop's thread when a transfer ends; `cancelled` when it was stopped by cancelAll() or
  // the loop's end. The easy handle is cleaned up after the call.
  using Finished = std::function<void(CURL* easy, CURLcode result, bool cancelled)>;

  explicit TransferLoop(int maxParallel);
  // Cancels whatever is left (each Finished is called) and joins the thread.
  ~TransferLoop();

  void add(CURL* easy, Finished finished);
  void cancelAll();

 private:
  struct Entry {
    CURL* easy;
    Finished finished;
  };
  void run();

  int maxParallel_;
  CURLM* multi_;
  std::mutex mutex_;
  std::vector<Entry> waiting_;
  bool cancelRequested_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace detail

struct HttpResponse {
  long status = 0;         // the HTTP status, 0 when no answer came
  bool succeeded = false;  // an answer came and its status was below 400
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // of the final answer, in order
  std::string error;                                         // why it failed, when it did
};

struct HttpRequest {
  std::string url;
  std::string method = "GET";        // GET or POST
  std::string body;                  // for POST
  std::vector<std::string> headers;  // "Name: value"
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  static HttpClient& instance();
  ~HttpClient();

  // Sends in the background; `onMain` runs on the main thread with the answer, also for a failure or a
  // cancelled request.
  void send(HttpRequest request, Callback onMain);
  void get(std::string url, Callback onMain);
  void post(std::string url, std::string body, Callback onMain, std::vector<std::string> headers = {});

  // Client-wide, in whole seconds, taken by each request when it is sent: time to connect, and the longest
  // stretch without any data arriving.
  void setTimeouts(int connectSeconds, int readSeconds);
  int connectTimeout() const { return connectTimeout_; }
  int readTimeout() const { return readTimeout_; }

  void cancelAll();

  // Answers beyond this size fail; nothing the app asks for comes near it.
  static constexpr std::size_t kMaxBody = std::size_t{64} << 20;

 private:
  HttpClient() = default;
  detail::TransferLoop& loop();

  std::atomic<int> connectTimeout_{30};
  std::atomic<int> readTimeout_{60};
  std::mutex mutex_;
  std::unique_ptr<detail::TransferLoop> loop_;
};

}  // namespace engine
