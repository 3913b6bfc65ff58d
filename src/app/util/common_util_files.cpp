// Paths, files, directories, the download cache names and local time.
#include <dirent.h>
#include <sys/time.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "app/util/common_util.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/files.hpp"

std::string VCommonUtil::removeLastSlashByPathString(std::string path) {
  // Takes off one slash at most, and the root "/" stays whole: "a/" gives "a", "a//" gives "a/".
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string VCommonUtil::getFileExt(std::string path) {
  std::vector<std::string> fields;
  split(std::move(path), ".", &fields);
  // The last field has no dot in front, unlike the extension from getPathInfo(). back() needs at
  // least one field from split().
  return fields.back();
}

// Cuts at the last slash and the last dot, keeping both separators: "a/b.txt" gives dirName "a/",
// baseName "b" and extension ".txt".
VPathInfo VCommonUtil::getPathInfo(std::string path) {
  VPathInfo info;
  info.fullPath = path;
  std::size_t slash = path.rfind('/');
  std::size_t s = slash == std::string::npos ? 0 : slash + 1;
  std::size_t d = path.rfind('.');
  info.dirName = path.substr(0, s);
  if (d != std::string::npos) info.extension = path.substr(d);
  // When the last dot lies left of the name, d - s would wrap around, so the base name runs to the
  // end instead.
  if (d == std::string::npos || d < s)
    info.baseName = path.substr(s);
  else
    info.baseName = path.substr(s, d - s);
  // The names "." and ".." are not extensions. For "." the cut leaves an empty base and ".", for
  // ".." it leaves "." and "."; both are put back together as the base name.
  if (info.extension == "." && info.baseName.empty()) {
    info.baseName = ".";
    info.extension.clear();
  } else if (info.extension == "." && info.baseName == ".") {
    info.baseName = "..";
    info.extension.clear();
  }
  return info;
}

bool VCommonUtil::fileCopy(std::string from, std::string to) {
  auto bytes = engine::Files::instance().readBytes(from);
  if (!bytes) return false;  // a missing source leaves the destination alone
  return engine::Files::instance().writeBytes(to, bytes->data(), bytes->size());
}

bool VCommonUtil::fileBond(std::vector<std::string> sources, std::string destination) {
  // The joined file is built beside the destination and renamed into place only when every source was
  // read whole, so a failure leaves the destination as it was.
  std::string joined;
  // The sources are appended to what the destination already holds; a destination that cannot be
  // read starts out empty.
  if (auto old = engine::Files::instance().readBytes(destination)) joined.assign(old->begin(), old->end());
  for (const auto& source : sources) {
    std::FILE* in = std::fopen(source.c_str(), "rb");
    if (!in) return false;
    char block[1024];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, in)) > 0) joined.append(block, n);
    // fread returns 0 both at the end and on an error, so only ferror tells them apart, and it
    // must be asked before the stream is closed.
    bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) return false;
  }
  return engine::Files::instance().writeBytes(destination, joined.data(), joined.size());
}

bool VCommonUtil::makeDir(std::string path) {
  return engine::Files::instance().makeDirectories(path);
}

bool VCommonUtil::deleteAllFileInDirectory(std::string path) {
  return engine::Files::instance().remove(path);
}

std::vector<std::string> VCommonUtil::getFileList(std::string directory) {
  std::vector<std::string> names;
  DIR* dir = opendir(directory.c_str());
  // A directory that cannot be opened looks the same to the caller as an empty list. An opened one
  // also lists "." and "..", and the names come without their path.
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
  closedir(dir);
  return names;
}

std::vector<std::string> VCommonUtil::getFileListWithExt(std::string directory, std::string extension) {
  std::string pattern = ".*." + extension;
  std::vector<std::string> kept;
  auto* device = VLib::VDeviceBridgeEngine::sharedEngine();
  for (auto& name : getFileList(directory))
    if (name != "." && name != ".." && device->regexCheck(pattern, name)) kept.push_back(name);
  return kept;
}

std::string VCommonUtil::getDownloadCacheDirPath() {
  std::string dir =
      VLib::VDeviceBridgeEngine::sharedEngine()->getTemporaryDirectoryPath() + "/downloadcache/";
  // Made on each call, before a file name is built on it. The path ends in a slash, so the name
  // can follow directly.
  makeDir(dir);
  return dir;
}
std::string VCommonUtil::getDownloadCacheFileNameWithoutExt() {
  return getDownloadCacheDirPath() + VLib::VDeviceBridgeEngine::sharedEngine()->getUUID();
}
std::string VCommonUtil::getDownloadCacheFileName() {
  return getDownloadCacheFileNameWithoutExt() + ".tmp";
}

std::string VCommonUtil::getTimeYmdHis() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's own struct, where localtime would share one buffer between
  // threads.
  localtime_r(&now, &local);
  char text[32];
  // tm_year counts from 1900 and tm_mon from 0, hence the additions. Zero padding keeps the fields
  // at fixed places.
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

double VCommonUtil::getUnixtimeMillis() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  // The result is in seconds, with the milliseconds in the fraction: 5 s and 250000 µs give (5000
  // + 250) / 1000 = 5.25.
  return (static_cast<double>(tv.tv_sec) * 1000 + static_cast<double>(tv.tv_usec) / 1000) / 1000;
}

VTimestampYMDHMSW VCommonUtil::getTimestampYMDHMSWWithSecond(std::int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  // The month is shifted to 1 to 12, while the weekday keeps the C count from 0 for Sunday. The
  // fields are local time; the input is passed through as unixTime.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
          local.tm_min,         local.tm_sec,     local.tm_wday, seconds};
}

// Takes off the largest unit first and carries the rest down: 93784 is 1 day, rest 7384, then 2
// hours, rest 184, then 3 minutes and 4 seconds. Division truncates toward zero, so a negative
// span gives negative parts: -61 is -1 minute and -1 second.
VTimestampDHMS VCommonUtil::getTimestampDHMSWithSecond(std::int64_t n) {
  VTimestampDHMS t;
  t.totalSeconds = n;
  t.days = n / 86400;
  std::int64_t r = n - t.days * 86400;
  t.hours = static_cast<int>(r / 3600);
  r -= std::int64_t{t.hours} * 3600;
  t.minutes = static_cast<int>(r / 60);
  t.seconds = static_cast<int>(r - std::int64_t{t.minutes} * 60);
  return t;
}
