#include "bridge/download_cache.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "bridge/device_bridge_engine.hpp"

namespace fs = std::filesystem;

namespace bridge {

std::string downloadCacheDirPath() {
  std::string dir =
      VLib::VDeviceBridgeEngine::sharedEngine()->getTemporaryDirectoryPath() + "/" + "downloadcache/";
  makeDirectories(dir);
  return dir;
}

std::string downloadCacheFileNameWithoutExt() {
  return downloadCacheDirPath() + VLib::VDeviceBridgeEngine::sharedEngine()->getUUID();
}

std::string downloadCacheFileName() {
  return downloadCacheFileNameWithoutExt() + ".tmp";
}

std::string fileExtension(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return path.substr(dot + 1);
}

bool copyFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) return false;
  // Copied to a temporary name and renamed, so a failed copy leaves the old destination as it was.
  std::string temp = to + ".part";
  if (!fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec)) {
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, to, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

bool makeDirectories(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

bool isDirectory(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

std::string readTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace bridge
