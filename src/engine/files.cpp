/*
 * Finds resources through a list of search folders, reads whole files, and replaces files by
 * writing a temporary and renaming it. Reads and queries by name all resolve through fullPathFor;
 * writes, removals and listings take the path as given. One mutex guards the configured paths, and
 * it is held only to copy or change them, not during file access. The temporary's name carries the
 * writer's process id, which is how removeStaleTemporaries later tells an abandoned file from one
 * still being written.
 */
#include "engine/files.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/log.hpp"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Loops because write may take fewer bytes than asked: if 4 of 10 are accepted, p moves on by 4
// and 6 remain. A call interrupted by a signal is simply repeated.
bool writeAll(int fd, const void* data, std::size_t size) {
  auto* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The process id separates processes and the atomic counter separates threads, so two writes to
// one path at the same time use different temporaries.
std::string temporaryNameFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

constexpr std::string_view kTemporaryMark = ".part-";

// The process id of a name that temporaryNameFor made, or -1 for any other name.
long writerOf(std::string_view name) {
  // The last mark counts, since the original name may contain one too. For "save.json.part-123-4"
  // the rest is "123-4", the dash is at 3 and the result is 123; "save.json.part-123" has no
  // second number and gives -1.
  std::size_t at = name.rfind(kTemporaryMark);
  if (at == std::string_view::npos || at == 0) return -1;
  std::string_view rest = name.substr(at + kTemporaryMark.size());
  std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return -1;
  auto digits = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // At most nine digits are accepted, so stol cannot overflow even where long has 32 bits.
  if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)) || dash > 9) return -1;
  return std::stol(std::string(rest.substr(0, dash)));
}

bool processIsGone(long pid) {
  if (pid == static_cast<long>(::getpid())) return false;
  // Signal 0 delivers nothing and only tests for the process. Only ESRCH counts as gone; a refusal
  // for lack of permission means that the process exists.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

Files& Files::instance() {
  // Never destroyed: background tasks may still read and write while the program exits.
  static auto* files = new Files;
  return *files;
}

void Files::setResourceRoot(std::string path) {
  std::lock_guard lock(mutex_);
  resourceRoot_ = std::move(path);
}

std::string Files::resourceRoot() const {
  std::lock_guard lock(mutex_);
  return resourceRoot_;
}

void Files::setSearchPaths(std::vector<std::string> paths) {
  std::lock_guard lock(mutex_);
  searchPaths_ = std::move(paths);
}

void Files::addSearchPath(std::string path, bool front) {
  std::lock_guard lock(mutex_);
  if (front)
    searchPaths_.insert(searchPaths_.begin(), std::move(path));
  else
    searchPaths_.push_back(std::move(path));
}

std::vector<std::string> Files::searchPaths() const {
  std::lock_guard lock(mutex_);
  return searchPaths_;
}

void Files::setWritablePath(std::string path) {
  std::lock_guard lock(mutex_);
  writablePath_ = std::move(path);
}

std::string Files::writablePath() const {
  std::lock_guard lock(mutex_);
  return writablePath_;
}

std::string Files::fullPathFor(std::string_view name) const {
  // A NUL would cut the name short once it reaches the system as a C string, so another file than
  // the one named could be found.
  if (name.empty() || name.find('\0') != std::string_view::npos) return {};
  std::error_code ec;
  fs::path p{std::string(name)};
  if (p.is_absolute()) return fs::exists(p, ec) ? p.string() : std::string();
  std::vector<std::string> roots;
  {
    std::lock_guard lock(mutex_);
    // The folders are copied so that the disk lookups below run without the lock. The resource
    // root goes last, and the first folder with a match wins.
    roots = searchPaths_;
    if (!resourceRoot_.empty()) roots.push_back(resourceRoot_);
  }
  for (const auto& root : roots) {
    fs::path candidate = fs::path(root) / p;
    if (fs::exists(candidate, ec)) return candidate.string();
  }
  return {};
}

bool Files::exists(std::string_view name) const {
  return !fullPathFor(name).empty();
}

bool Files::isDirectory(std::string_view name) const {
  auto full = fullPathFor(name);
  std::error_code ec;
  return !full.empty() && fs::is_directory(full, ec);
}

std::int64_t Files::fileSize(std::string_view name) const {
  auto full = fullPathFor(name);
  if (full.empty()) return -1;
  std::error_code ec;
  auto size = fs::file_size(full, ec);
  return ec ? -1 : static_cast<std::int64_t>(size);
}

std::optional<std::string> Files::readText(std::string_view name) const {
  auto bytes = readBytes(name);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::uint8_t>> Files::readBytes(std::string_view name) const {
  auto full = fullPathFor(name);
  if (full.empty()) return std::nullopt;
  std::ifstream in(full, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> data;
  // The last read usually comes up short and reports failure, yet its bytes count. For 100000
  // bytes the reads give 65536, then 34464 with the stream failed, then 0, which ends the loop.
  char buf[65536];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) data.insert(data.end(), buf, buf + in.gcount());
  if (in.bad()) return std::nullopt;
  return data;
}

bool Files::writeText(const std::string& path, std::string_view text) const {
  return writeBytes(path, text.data(), text.size());
}

bool Files::writeBytes(const std::string& path, const void* data, std::size_t size) const {
  if (path.empty()) return false;
  std::string temp = temporaryNameFor(path);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log("cannot write {}: {}", path, std::strerror(errno));
    return false;
  }
  // The data is flushed to disk before the rename, so that the final name is not given to contents
  // that may still be lost in a crash.
  bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
  // close stands first in the condition so that it runs even after a failed write; its own failure
  // also counts.
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(temp.c_str(), path.c_str()) == 0) return true;
  log("cannot write {}: {}", path, std::strerror(errno));
  ::unlink(temp.c_str());
  return false;
}

bool Files::makeDirectories(const std::string& path) const {
  if (path.empty()) return false;
  std::error_code ec;
  fs::create_directories(path, ec);
  // The result of create_directories is not used, because it is false for a directory that already
  // exists. Asking afterwards covers both cases.
  return fs::is_directory(path, ec);
}

bool Files::remove(const std::string& path) const {
  if (path.empty()) return false;
  std::error_code ec;
  fs::remove_all(path, ec);
  // symlink_status looks at the link itself, so a link whose target is missing still counts as
  // something left at the path.
  return !fs::exists(fs::symlink_status(path, ec));
}

std::vector<std::string> Files::listFiles(const std::string& directory) const {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  // Directory iteration has no defined order; sorting by bytes makes the result repeatable, with
  // "B" before "a".
  std::sort(names.begin(), names.end());
  return names;
}

int Files::removeStaleTemporaries(const std::string& directory) const {
  int removed = 0;
  std::error_code ec;
  std::vector<fs::path> stale;
  for (fs::recursive_directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (!it->is_regular_file(kind)) continue;
    long pid = writerOf(it->path().filename().string());
    // Zero must be kept from processIsGone, because kill takes it to mean the caller's own process
    // group. Matches are collected first and deleted after the walk, so the tree does not change
    // under the iterator.
    if (pid > 0 && processIsGone(pid)) stale.push_back(it->path());
  }
  for (const fs::path& p : stale) {
    std::error_code gone;
    if (fs::remove(p, gone)) ++removed;
  }
  return removed;
}

// Splits at slashes and compares whole components, so "a/../b" is refused while "a..b/c" passes.
// Empty components and "." are accepted.
bool isSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    // The last component ends at the end of the string. Left at npos, end + 1 would wrap to 0 and
    // the loop would start over without end.
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace engine
