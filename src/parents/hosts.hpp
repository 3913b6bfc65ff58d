// Where the grown-ups' side reaches outside the app: the news server and the outside web pages. Every
// address is a setting read from the engine's settings with a default, so a host or a test can point
// them elsewhere without a rebuild. By default there is no news server: nothing is fetched and the
// title shows no banner.
#pragma once

#include <string>
#include <string_view>

namespace parents {

// Setting keys.
inline constexpr const char* kNewsServerKey = "parents_news_server";    // e.g. "https://news.example.org"
inline constexpr const char* kProductSiteKey = "parents_product_site";  // questions, contact, legal notice
inline constexpr const char* kFacebookSiteKey = "parents_facebook_site";
inline constexpr const char* kMakerSiteKey = "parents_maker_site";
inline constexpr const char* kStoreSiteKey = "parents_store_site";
inline constexpr const char* kStoreAppIdKey = "parents_store_app_id";

// Defaults: the outside pages only open in the browser on a grown-up's tap, behind the lock.
inline constexpr const char* kDefaultProductSite = "https://lumeko.jp";
inline constexpr const char* kDefaultFacebookSite = "https://www.facebook.com";
inline constexpr const char* kDefaultMakerSite = "https://lumeko.jp";
inline constexpr const char* kDefaultStoreSite = "https://play.google.com";
inline constexpr const char* kDefaultStoreAppId = "jp.lumeko.english";

// The news server's base address without a trailing slash; empty when none is set (the default) or
// when the setting is not an https address, so that news is never fetched in the clear.
std::string newsServer();
// A news server for this run alone (the desktop's --news-url), in place of the setting and never
// written into it; empty gives the setting back.
void setNewsServerForThisRun(std::string url);
// Base address of one of the outside sites, without a trailing slash.
std::string siteBase(const char* key, const char* fallback);

// The outside pages.
std::string faqUrl();
std::string contactUrl();
std::string legalNoticeUrl();
std::string privacyPolicyUrl();
std::string productSiteUrl();
std::string facebookUrl();
std::string makerSiteUrl();

// An address the browser may be given: http or https, a host, and no blanks or control characters.
bool isWebLink(std::string_view url);
// An address that may be fetched: https with a host, and no blanks or control characters.
bool isSecureLink(std::string_view url);
// Hands a web link to the device's browser; anything else (a file, a custom scheme, an intent, a
// script) is dropped. True when the link was handed over.
bool openWebLink(const std::string& url);

}  // namespace parents
