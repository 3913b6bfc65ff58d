/*
 * Checks what the news server sends before the rest of the code uses it: typed keys, addresses,
 * file names and picture bytes. Refusals come back as an empty optional, an empty string or false,
 * never as an exception of its own, so callers must test each result. Pictures are decoded both
 * before they are stored and when a cached file is reused.
 */
#include "parents/news_common.hpp"

#include <cmath>
#include <functional>
#include <vector>

#include "bridge/device_bridge_engine.hpp"
#include "engine/files.hpp"
#include "engine/http.hpp"
#include "engine/texture.hpp"
#include "parents/hosts.hpp"

namespace parents::news {

using engine::Value;

std::optional<int> intKey(const engine::ValueMap& entry, const char* key) {
  auto it = entry.find(key);
  if (it == entry.end()) return std::nullopt;
  switch (it->second.type()) {
    case Value::Type::Byte:
    case Value::Type::Integer:
    case Value::Type::UnsignedInteger:
      return it->second.asInt();
    case Value::Type::Float:
    case Value::Type::Double: {
      double d = it->second.asDouble();
      // 12.0 gives 12, while 12.5 is refused. The 2e9 bound keeps the cast inside a 32-bit int and
      // stops infinity; NaN fails the first comparison.
      if (std::floor(d) == d && std::abs(d) < 2e9) return static_cast<int>(d);
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

std::optional<std::string> stringKey(const engine::ValueMap& entry, const char* key) {
  auto it = entry.find(key);
  if (it == entry.end() || it->second.type() != Value::Type::String) return std::nullopt;
  return it->second.asString();
}

std::string pictureAddress(const std::string& fileUrl, const std::string& server) {
  // Anything with "://" counts as a full address and must be https; it is never joined to the
  // server.
  if (fileUrl.find("://") != std::string::npos) return isSecureLink(fileUrl) ? fileUrl : std::string{};
  std::string path = fileUrl;
  while (!path.empty() && path.front() == '/') path.erase(path.begin());
  // Leading slashes are gone by now, so "/img/a.png" is judged as "img/a.png" and joined with a
  // single slash. The joined address is tested again, which catches blanks in the path.
  if (server.empty() || !engine::isSafeRelativePath(path)) return {};
  std::string joined = server + "/" + path;
  return isSecureLink(joined) ? joined : std::string{};
}

bool isOfferableLink(const std::string& link) {
  return link.empty() || isWebLink(link);
}

std::string cacheDirectory(const std::string& name) {
  std::string caches = VLib::VDeviceBridgeEngine::sharedEngine()->getCachesDirectoryPath();
  if (caches.empty()) return {};
  std::string dir = caches + "/" + name;
  if (!engine::Files::instance().makeDirectories(dir)) return {};
  return dir;
}

std::string safeFileName(const std::string& name) {
  if (engine::isSafeRelativePath(name) && name.find('/') == std::string::npos && name.size() < 200)
    return name;
  // std::hash promises equal results only within one run, so a picture under a hashed name may be
  // fetched again in the next.
  return "h" + std::to_string(std::hash<std::string>{}(name)) + ".png";
}

bool isUsablePicture(const std::string& path) {
  auto bytes = engine::Files::instance().readBytes(path);
  // A missing, an empty and an undecodable file all give false, and the banner's loader then
  // fetches the picture anew.
  return bytes && !bytes->empty() && engine::decodeImage(*bytes).has_value();
}

bool storePicture(const std::string& bytes, const std::string& path) {
  if (bytes.empty()) return false;
  std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  // Decoded before anything is written, so a bad download leaves the file at `path` as it was.
  if (!engine::decodeImage(data)) return false;
  return engine::Files::instance().writeBytes(path, data.data(), data.size());
}

void setTimeouts(int connectSeconds, int readSeconds) {
  engine::HttpClient::instance().setTimeouts(connectSeconds, readSeconds);
}

}  // namespace parents::news
