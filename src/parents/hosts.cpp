/*
 * Builds the outside addresses from settings and decides which addresses may be opened or fetched.
 * Both link tests rest on schemeOf, which gives an empty scheme for anything malformed. A bad site
 * setting falls back to its default, whereas a bad news server gives an empty address, which turns
 * news off.
 */
#include "parents/hosts.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "bridge/device_bridge_engine.hpp"
#include "engine/log.hpp"
#include "engine/settings.hpp"

namespace parents {

namespace {

std::string withoutTrailingSlashes(std::string s) {
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

std::string lower(std::string_view s) {
  std::string out(s);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which bytes above 0x7f can be as plain char.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The scheme (lower-cased) of an address whose host part is not empty and that holds nothing a
// browser or a shell could read as a second argument; empty when it is not such an address.
std::string schemeOf(std::string_view url) {
  if (url.empty() || url.size() > 4096) return {};
  // Unsigned bytes again: as signed char, UTF-8 bytes would be negative and be refused by the `<=
  // 0x20` test.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f || c == '\\' || c == '"' || c == '\'' || c == '`') return {};
  auto colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string_view rest = url.substr(colon + 3);
  auto hostEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, hostEnd);
  // The part before the last '@' is user data, not host: "user@host:8080/a" gives the authority
  // "user@host:8080" and then "host:8080". What is left must not be empty, start with a port's
  // colon or start with a dash, which a command line could read as an option.
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  if (authority.empty() || authority.front() == ':' || authority.front() == '-') return {};
  return lower(url.substr(0, colon));
}

}  // namespace

std::string siteBase(const char* key, const char* fallback) {
  std::string value = engine::Settings::instance().getString(key, fallback);
  // A stored value that is no web link is replaced whole. The slashes go afterwards, so callers
  // can append a path that begins with one.
  if (!isWebLink(value)) value = fallback;
  return withoutTrailingSlashes(value);
}

namespace {
// Empty until set, which newsServer reads as "use the setting".
std::string& newsServerForThisRun() {
  static std::string url;
  return url;
}
}  // namespace

void setNewsServerForThisRun(std::string url) {
  newsServerForThisRun() = std::move(url);
}

std::string newsServer() {
  const std::string& run = newsServerForThisRun();
  std::string value =
      withoutTrailingSlashes(run.empty() ? engine::Settings::instance().getString(kNewsServerKey, "") : run);
  // A value made only of slashes is empty by now too, and so turns news off without the log line
  // below.
  if (value.empty()) return {};
  if (!isSecureLink(value)) {
    engine::log("news: the news server must be an https address; news stays off");
    return {};
  }
  return value;
}

std::string faqUrl() {
  return siteBase(kProductSiteKey, kDefaultProductSite) + "/faq/faq-english/";
}
std::string contactUrl() {
  return siteBase(kProductSiteKey, kDefaultProductSite) + "/team/";
}
std::string legalNoticeUrl() {
  return siteBase(kProductSiteKey, kDefaultProductSite) + "/tokushou/";
}
std::string privacyPolicyUrl() {
  return siteBase(kStoreSiteKey, kDefaultStoreSite) + "/mapi/policy/" +
         engine::Settings::instance().getString(kStoreAppIdKey, kDefaultStoreAppId);
}
std::string productSiteUrl() {
  return siteBase(kProductSiteKey, kDefaultProductSite) +
         "/apps/?utm_source=jux&utm_medium=app&utm_campaign=other_app";
}
std::string facebookUrl() {
  return siteBase(kFacebookSiteKey, kDefaultFacebookSite) + "/zup.lumeko";
}
std::string makerSiteUrl() {
  return siteBase(kMakerSiteKey, kDefaultMakerSite) + "/";
}

bool isWebLink(std::string_view url) {
  std::string scheme = schemeOf(url);
  return scheme == "http" || scheme == "https";
}

bool isSecureLink(std::string_view url) {
  return schemeOf(url) == "https";
}

bool openWebLink(const std::string& url) {
  // The last check before the browser, so callers may pass an address taken from settings or from
  // the server as it is. The log line leaves the address out.
  if (!isWebLink(url)) {
    engine::log("parents: not a web link, not opened");
    return false;
  }
  VLib::VDeviceBridgeEngine::sharedEngine()->openURL(url);
  return true;
}

}  // namespace parents
