#pragma once
// The download cache under the temporary directory, and the few file helpers the bridge itself needs.

#include <string>

namespace bridge {
// The temporary directory + "/downloadcache/"; made on every call (a failure is not reported).
std::string downloadCacheDirPath();
// The cache directory followed by the device's identifier.
std::string downloadCacheFileNameWithoutExt();
// The same with ".tmp".
std::string downloadCacheFileName();
// The text after the last dot of the file name, without the dot; "" when it has none.
std::string fileExtension(const std::string& path);
// Copies a file, replacing the destination; false (and the destination untouched) on failure.
bool copyFile(const std::string& from, const std::string& to);
// Makes a directory and its parents; true when it exists afterwards.
bool makeDirectories(const std::string& path);
bool isDirectory(const std::string& path);
// The whole file as text; "" when it cannot be read.
std::string readTextFile(const std::string& path);
}  // namespace bridge
