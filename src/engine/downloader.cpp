/*
 * Each download streams into a temporary file through curl callbacks, and one completion handler
 * then either renames that file into place or deletes it and picks an error code. Outcomes and
 * progress go through post(), which queues them for the main thread together with a shared
 * liveness flag. Early failures, before a transfer reaches the loop, take the same route, so the
 * caller gets a task back in every case and learns of the failure through onTaskError.
 */
#include "engine/downloader.hpp"

#include <unistd.h>
#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/http.hpp"
#include "engine/main_thread.hpp"

namespace engine {

struct Downloader::Transfer {
  std::shared_ptr<DownloadTask> task;
  std::string tempPath;
  std::FILE* file = nullptr;
  // Stays 0 unless a write to the file fails; the completion handler uses it to tell a disk error
  // from a network one.
  int writeErrno = 0;
  curl_off_t reported = 0;  // bytes last reported as progress
  Downloader* owner;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

Downloader::Downloader(DownloaderHints hints)
    : hints_(std::move(hints)),
      alive_(std::make_shared<bool>(true)),
      loop_(std::make_unique<detail::TransferLoop>(hints_.countOfMaxProcessingTasks)) {}

// The flag drops before the loop goes, so anything posted while the loop shuts down is discarded
// when its turn comes.
Downloader::~Downloader() {
  *alive_ = false;
  loop_.reset();
}

void Downloader::post(std::function<void(Downloader&)> call) {
  // The closure holds its own reference to the flag, which therefore outlives the downloader; the
  // raw owner pointer is used only after the flag has been tested.
  runOnMainThread([alive = alive_, owner = this, call = std::move(call)] {
    if (*alive) call(*owner);
  });
}

std::shared_ptr<const DownloadTask> Downloader::createDownloadFileTask(const std::string& url,
                                                                       const std::string& storagePath,
                                                                       const std::string& identifier) {
  auto task = std::make_shared<DownloadTask>(DownloadTask{identifier, url, storagePath});
  auto t = std::make_shared<Transfer>();
  t->task = task;
  t->owner = this;
  t->tempPath = storagePath + hints_.tempFileNameSuffix;
  auto fail = [this, task](int code, int internal, std::string message) {
    post([task, code, internal, message](Downloader& d) {
      if (d.onTaskError) d.onTaskError(*task, code, internal, message);
    });
  };

  t->file = std::fopen(t->tempPath.c_str(), "wb");
  if (!t->file) {
    // Saved at once, because building the message may itself change errno.
    int e = errno;
    fail(kCreateFileFailed, e, "cannot create " + t->tempPath + ": " + std::strerror(e));
    return task;
  }
  CURL* easy = curl_easy_init();
  if (!easy) {
    std::fclose(t->file);
    std::remove(t->tempPath.c_str());
    fail(kNetworkFailed, CURLE_FAILED_INIT, "cannot start a transfer");
    return task;
  }
  Network::configure(easy, url);
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(
      easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
        auto* tr = static_cast<Transfer*>(user);
        size_t n = size * count;
        // Returning fewer bytes than were offered makes curl end the transfer with
        // CURLE_WRITE_ERROR.
        if (std::fwrite(data, 1, n, tr->file) != n) {
          tr->writeErrno = errno;
          return 0;
        }
        return n;
      });
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
  // Curl reads a timeout of 0 as its default, not as an instant one, hence the floor of 1. A hint
  // of 45 gives 45 seconds overall and 30 to connect; a hint of 0 gives 1 and 1.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(std::max(1, hints_.timeoutInSeconds)));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT,
                   static_cast<long>(std::clamp(hints_.timeoutInSeconds, 1, 30)));
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t.get());
  curl_easy_setopt(
      easy, CURLOPT_XFERINFOFUNCTION,
      +[](void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) -> int {
        auto* tr = static_cast<Transfer*>(user);
        // Curl calls this even when no data has moved, so only a changed count is posted. Going
        // from 1000 to 1500 bytes of 4000 posts (500, 1500, 4000).
        if (now != tr->reported) {
          std::int64_t step = now - tr->reported;
          tr->reported = now;
          std::int64_t expected = total > 0 ? total : -1;
          auto task = tr->task;
          tr->owner->post([task, step, now, expected](Downloader& d) {
            if (d.onTaskProgress) d.onTaskProgress(*task, step, now, expected);
          });
        }
        return 0;
      });

  // Curl holds only raw pointers into the Transfer; the reference captured here keeps it alive
  // until the handler has run.
  loop_->add(easy, [t, fail](CURL* done, CURLcode result, bool cancelled) {
    // On disk before the rename, so that a file at the storage path is whole even after a power cut.
    if (!cancelled && result == CURLE_OK && (std::fflush(t->file) != 0 || ::fsync(::fileno(t->file)) != 0))
      result = CURLE_WRITE_ERROR;
    std::fclose(t->file);
    t->file = nullptr;
    long status = 0;
    curl_easy_getinfo(done, CURLINFO_RESPONSE_CODE, &status);
    if (!cancelled && result == CURLE_OK) {
      curl_off_t size = 0;
      curl_easy_getinfo(done, CURLINFO_SIZE_DOWNLOAD_T, &size);
      if (std::rename(t->tempPath.c_str(), t->task->storagePath.c_str()) != 0) {
        int e = errno;
        std::remove(t->tempPath.c_str());
        fail(kRenameFailed, e, "cannot move the download into place: " + std::string(std::strerror(e)));
        return;
      }
      auto task = t->task;
      // Bytes the progress callback had not yet reported: with 1500 reported of 4000, a last step
      // of 2500 precedes the success call, and with all reported none is sent.
      std::int64_t step = size - t->reported;
      t->owner->post([task, step, size](Downloader& d) {
        if (step > 0 && d.onTaskProgress) d.onTaskProgress(*task, step, size, size);
        if (d.onFileTaskSuccess) d.onFileTaskSuccess(*task);
      });
      return;
    }
    std::remove(t->tempPath.c_str());
    if (cancelled) {
      fail(kCancelled, CURLE_ABORTED_BY_CALLBACK, "cancelled");
    } else if (result == CURLE_HTTP_RETURNED_ERROR) {
      fail(kHttpStatus, static_cast<int>(status), "HTTP " + std::to_string(status));
    } else if (result == CURLE_WRITE_ERROR && t->writeErrno) {
      fail(kCreateFileFailed, t->writeErrno,
           "cannot write " + t->tempPath + ": " + std::strerror(t->writeErrno));
    } else {
      // The buffer may be empty, in which case curl's general text for the code is used.
      fail(kNetworkFailed, static_cast<int>(result),
           t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(result));
    }
  });
  return task;
}

void Downloader::cancelAll() {
  loop_->cancelAll();
}

}  // namespace engine
