// The file system as the engine sees it: resources found through search paths, and whole-file reads and
// atomic writes. Paths may come from downloads and servers, so nothing here goes through a shell.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
 public:
  static Files& instance();

  // The app's resource root (for example build/resources). It is searched after the extra paths.
  void setResourceRoot(std::string path);
  std::string resourceRoot() const;
  // Extra search paths, searched in the order given and before the resource root.
  void setSearchPaths(std::vector<std::string> paths);
  void addSearchPath(std::string path, bool front = true);
  std::vector<std::string> searchPaths() const;

  // Where the app may write; the host sets it.
  void setWritablePath(std::string path);
  std::string writablePath() const;

  // The full path of an existing file or directory: an absolute path passes through, a relative name is
  // looked up in the search paths, then the resource root. Empty when it is nowhere.
  std::string fullPathFor(std::string_view name) const;
  bool exists(std::string_view name) const;
  bool isDirectory(std::string_view name) const;
  // Size in bytes of a file, or -1.
  std::int64_t fileSize(std::string_view name) const;

  // Whole-file reads through fullPathFor; nothing when missing or unreadable.
  std::optional<std::string> readText(std::string_view name) const;
  std::optional<std::vector<std::uint8_t>> readBytes(std::string_view name) const;

  // Writes the whole file under a temporary name beside it and renames it into place, so a reader sees
  // the old file or the new one, never half of one. The directory must exist. False on any failure, and
  // then the old file is untouched.
  bool writeText(const std::string& path, std::string_view text) const;
  bool writeBytes(const std::string& path, const void* data, std::size_t size) const;

  // Makes the directory and its missing parents; true when it exists afterwards.
  bool makeDirectories(const std::string& path) const;
  // Removes a file or a whole tree; true when nothing is left at the path.
  bool remove(const std::string& path) const;
  // Names of a directory's entries (no "." or ".."), sorted; empty when it cannot be read.
  std::vector<std::string> listFiles(const std::string& directory) const;
  // Removes, anywhere under the directory, the temporaries that a write of another process left behind
  // when it was killed before its rename (names only this writer makes: "<file>.part-<pid>-<n>"). A live
  // process's write under way is left alone. Returns how many were removed.
  int removeStaleTemporaries(const std::string& directory) const;

 private:
  Files() = default;

  mutable std::mutex mutex_;
  std::string resourceRoot_;
  std::vector<std::string> searchPaths_;
  std::string writablePath_;
};

// True for a relative path that stays inside the folder it is joined to: not empty, not absolute, no ".."
// component, no backslash or NUL. Archive entry names and names from servers must pass this before use.
bool isSafeRelativePath(std::string_view path);

}  // namespace engine
