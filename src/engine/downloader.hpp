// Downloads files in the background, several at a time. Data goes to the storage path plus a temporary
// suffix and is renamed into place only when the whole transfer succeeded, so a file at the storage path
// is always complete. Every callback runs on the main thread, and none after the downloader is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

namespace detail {
class TransferLoop;
}

struct DownloaderHints {
  int countOfMaxProcessingTasks = 6;
  int timeoutInSeconds = 45;  // for a whole transfer
  std::string tempFileNameSuffix = ".tmp";
};

struct DownloadTask {
  std::string identifier;
  std::string requestURL;
  std::string storagePath;
};

class Downloader {
 public:
  enum Error : int {
    kCreateFileFailed = 1,  // the temporary file could not be made (internal code: errno)
    kNetworkFailed = 2,     // the transfer failed (internal code: the transfer library's code)
    kHttpStatus = 3,        // the server answered with an error (internal code: the HTTP status)
    kCancelled = 4,         // cancelAll()
    kRenameFailed = 5,      // the finished file could not be moved into place (internal code: errno)
  };

  explicit Downloader(DownloaderHints hints = {});
  // Ends every transfer, removes their temporary files and drops callbacks not yet delivered.
  ~Downloader();
  Downloader(const Downloader&) = delete;
  Downloader& operator=(const Downloader&) = delete;

  // Bytes in this step, bytes so far, bytes expected (-1 while unknown).
  std::function<void(const DownloadTask&, std::int64_t, std::int64_t, std::int64_t)> onTaskProgress;
  std::function<void(const DownloadTask&)> onFileTaskSuccess;
  // Error code (above), internal code, message.
  std::function<void(const DownloadTask&, int, int, const std::string&)> onTaskError;

  std::shared_ptr<const DownloadTask> createDownloadFileTask(const std::string& url,
                                                             const std::string& storagePath,
                                                             const std::string& identifier = "");
  // Stops every transfer; each reports kCancelled.
  void cancelAll();

 private:
  struct Transfer;
  void post(std::function<void(Downloader&)> call);

  DownloaderHints hints_;
  std::shared_ptr<bool> alive_;
  std::unique_ptr<detail::TransferLoop> loop_;
};

}  // namespace engine
