/*
 * Loads one news entry with its picture and shows it as a sliding button on the title. The layer
 * starts the shared loader through VNSDKCommon, then polls its status, since the loader never
 * calls back. The loader moves from the metadata request to the picture request, or straight to
 * kReady when the picture is cached. A tap opens the number lock, and the link is opened only from
 * the lock's OK callback.
 */
#include "parents/news_banner.hpp"

#include <fmt/format.h>

#include <cctype>

#include "bridge/device_bridge_engine.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/files.hpp"
#include "engine/plist.hpp"
#include "engine/sprite.hpp"
#include "parents/hosts.hpp"
#include "parents/news_common.hpp"
#include "parents/number_lock.hpp"

using namespace engine;
namespace news = parents::news;

namespace {

// Time-outs in seconds; they apply to the whole HTTP client, so each request sets its own before
// it starts.
constexpr int kIdleTimeout = 30, kMetaTimeout = 5, kImageTimeout = 15;
constexpr int kLockZ = 10000;

// Percent-encodes each byte outside the unreserved set, so a value cannot end its parameter early:
// "a b&c" becomes "a%20b%26c".
std::string queryEscape(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
      out += static_cast<char>(c);
    else
      out += fmt::format("%{:02X}", c);
  }
  return out;
}

}  // namespace

// --- the loader

Ptr<VNSDKLoader> VNSDKLoader::load(const std::string& appCode) {
  auto loader = make<VNSDKLoader>();
  loader->appCode = appCode;
  loader->_load();
  return loader;
}

void VNSDKLoader::_end() {
  news::setTimeouts(kIdleTimeout, kIdleTimeout);
}

void VNSDKLoader::fail() {
  proccesStatus = kFailed;
  _end();
}

void VNSDKLoader::_load() {
  if (appCode.empty()) {
    _end();
    return;
  }
  std::string server = parents::newsServer();
  if (server.empty()) {
    // No news server is set: nothing is asked of anyone, and the title shows no banner.
    fail();
    return;
  }
  // Set before the request goes out, because the reply handler ignores a reply unless the status
  // is kMetaRequested.
  proccesStatus = kMetaRequested;
  news::setTimeouts(kMetaTimeout, kMetaTimeout);
  // The callback's own reference keeps the loader alive until the reply is handled, even if
  // VNSDKCommon is purged meanwhile.
  Ptr<VNSDKLoader> self(this);
  HttpClient::instance().get(server + kMetaPath,
                             [self](const HttpResponse& r) { self->onHttpRequestCompletedForMetadata(r); });
}

void VNSDKLoader::onHttpRequestCompletedForMetadata(const HttpResponse& response) {
  // The status can be set to kStopped from outside while the request is under way; the reply is
  // then dropped and the status stays.
  if (proccesStatus == kStopped) {
    _end();
    return;
  }
  if (proccesStatus != kMetaRequested) return;
  if (response.status != 200 || !response.succeeded) return fail();
  ValueVector list;
  if (!plist::readVectorFromBytes(response.body, list) || list.empty()) return fail();
  // Entries that are no map or carry another app code are skipped. The first match settles the
  // result on every path, so the fail() after the loop is reached only when nothing matched.
  for (const auto& element : list) {
    if (element.type() != Value::Type::Map) continue;
    const ValueMap& entry = element.asValueMap();
    if (news::stringKey(entry, "app_code") != appCode) continue;
    // The first entry of our app code; it must be whole, or there is no banner.
    auto number = news::intKey(entry, "news_number");
    auto store = news::intKey(entry, "is_appstore");
    auto link = news::stringKey(entry, "link_url");
    // An empty link passes here as long as the key is present; a tap on such a banner just removes
    // it.
    if (!number || !store || !link || !news::isOfferableLink(*link) || *number < 0) return fail();
    newsNumber = *number;
    isAppStore = *store == 1;
    linkUrl = *link;
    std::string dir = news::cacheDirectory(kCacheFolder);
    if (dir.empty()) return fail();
    // The number is part of the name, so a new news number means a new file, while a known one is
    // served from the cache: code "abc" with number 12 gives "vnsdk_image_abc_12.png".
    imagePath = dir + "/" + news::safeFileName(fmt::format("vnsdk_image_{}_{}.png", appCode, newsNumber));
    if (news::isUsablePicture(imagePath)) {
      proccesStatus = kReady;
      return;
    }
    // A cached file that is not a picture is fetched again.
    Files::instance().remove(imagePath);
    auto fileUrl = news::stringKey(entry, "file_url");
    std::string address = fileUrl ? news::pictureAddress(*fileUrl, parents::newsServer()) : std::string{};
    if (address.empty()) return fail();
    // The address may already carry a query: "p.php?id=3" is continued with '&', "p.png" with '?'.
    char joiner = address.find('?') == std::string::npos ? '?' : '&';
    address += fmt::format("{}news_number={}&app_code={}", joiner, newsNumber, queryEscape(appCode));
    proccesStatus = kImageRequested;
    news::setTimeouts(kImageTimeout, kImageTimeout);
    Ptr<VNSDKLoader> self(this);
    HttpClient::instance().get(address,
                               [self](const HttpResponse& r) { self->onHttpRequestCompletedForImage(r); });
    return;
  }
  fail();
}

void VNSDKLoader::onHttpRequestCompletedForImage(const HttpResponse& response) {
  if (proccesStatus == kStopped) {
    _end();
    return;
  }
  if (proccesStatus != kImageRequested) return;
  if (response.status != 200 || !response.succeeded) return fail();
  if (!news::storePicture(response.body, imagePath)) return fail();
  // Set last, since the layer reads the picture from imagePath as soon as it sees kReady.
  proccesStatus = kReady;
}

// --- the singleton

namespace {
VNSDKCommon* gCommon = nullptr;
}

VNSDKCommon* VNSDKCommon::instance() {
  if (!gCommon) {
    gCommon = new VNSDKCommon();
    gCommon->retain();
  }
  return gCommon;
}

void VNSDKCommon::purgeInstance() {
  // Drops the reference taken in instance(). The next instance() starts without a loader, so its
  // first preload asks the server again.
  if (gCommon) gCommon->release();
  gCommon = nullptr;
}

void VNSDKCommon::preload(const std::string& appCode) {
  // Only the first call starts a loader; later calls change nothing, even with another app code or
  // after a failure.
  if (!loader) loader = VNSDKLoader::load(appCode);
}

// --- the banner

Ptr<VNSDKLayer> VNSDKLayer::create(const std::string& appCode, float delay) {
  auto layer = make<VNSDKLayer>();
  layer->initWithAppCode(appCode, delay);
  return layer;
}

bool VNSDKLayer::initWithAppCode(const std::string& code, float delay) {
  pollDelay = delay;
  appCode = code;
  isButtonBusy = false;
  isEntering = true;
  visibleSize = Director::instance().getVisibleSize();
  return true;
}

void VNSDKLayer::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  VNSDKCommon::instance()->preload(appCode);
  // The poll must come after preload, which makes the loader it looks at.
  runAction(sequence({delay(pollDelay), callFunc([this] { loadedListen(); })}));
}

void VNSDKLayer::onExit() {
  // The pending poll captures `this`, so it must not outlive the layer's time on screen.
  stopAllActions();
  Layer::onExit();
}

void VNSDKLayer::removeNewsView() {
  // Leaving the parent may release the last reference, so this one holds the layer until the
  // method ends.
  Ptr<Node> keep(this);
  removeAllChildren(true);
  removeFromParent(true);
}

void VNSDKLayer::loadedListen() {
  VNSDKLoader* loader = VNSDKCommon::instance()->getLoader();
  int status = loader ? loader->getProccesStatus() : VNSDKLoader::kNew;
  if (status == VNSDKLoader::kStopped) return removeNewsView();
  if (status != VNSDKLoader::kReady) {
    runAction(sequence({delay(kPollSeconds), callFunc([this] { loadedListen(); })}));
    return;
  }
  // The loader only keeps pictures that decode; if the file went bad since, there is no banner.
  std::string path = loader->getImagePath();
  auto normal = Sprite::create(path);
  auto selected = Sprite::create(path);
  if (!normal || !selected) return;
  auto item = MenuItemSprite::create(normal, selected, [this](MenuItem* s) { btnLinkCallBack(s); });
  Size size = normal->getContentSize();
  Vec2 origin = Director::instance().getVisibleOrigin();
  // Flush with the right and bottom edges, slid up from just below the screen.
  Vec2 rest{origin.x + visibleSize.width - size.width / 2, origin.y + size.height / 2};
  Vec2 slide{0, size.height};
  Rect resting{rest.x - size.width / 2, rest.y - size.height / 2, size.width, size.height};
  // An area without width or height switches the test off, and edges that merely touch do not
  // count as covering.
  bool covers = keepClear.size.width > 0 && keepClear.size.height > 0 && resting.maxX() > keepClear.minX() &&
                keepClear.maxX() > resting.minX() && resting.maxY() > keepClear.minY() &&
                keepClear.maxY() > resting.minY();
  if (covers) {
    // Above the button, and in from the side: sliding up from the bottom would pass over the button.
    rest.y = keepClear.maxY() + kClearance + size.height / 2;
    // Starts one width to the right, just off the screen. In the example, a button whose top is at
    // 50 gives y 50 + 4 + 20 = 74 and a start at x 370.
    slide = {-size.width, 0};
  }
  // Start and movement use the same vector, so moveBy ends exactly on `rest`.
  item->setPosition(rest - slide);
  auto menu = Menu::create(std::vector<Ptr<MenuItem>>{item});
  menu->setPosition(0, 0);
  addChild(menu);
  linkButton = item.get();
  item->runAction(moveBy(kSlideSeconds, slide));
  isEntering = false;
}

void VNSDKLayer::btnLinkCallBack(Ref*) {
  // The busy flag stays set while the lock is open, so a second tap cannot add a second lock.
  if (isButtonBusy || isEntering) return;
  isButtonBusy = true;
  VNSDKLoader* loader = VNSDKCommon::instance()->getLoader();
  if (!loader || loader->getLinkUrl().empty()) return removeNewsView();
  addChild(VNumberLock3GeneLayer::create(this, &VNSDKLayer::btnLinkCallBackNBLOK, nullptr,
                                         &VNSDKLayer::btnLinkCallBackNBLNG, nullptr),
           kLockZ);
}

void VNSDKLayer::btnLinkCallBackNBLOK(Node* lock, void*) {
  Ptr<Node> keep(this);
  lock->removeFromParent(true);
  VLib::VDeviceBridgeEngine::sharedEngine()->setIsHandleBackKeyForAppExit(true);
  if (VNSDKLoader* loader = VNSDKCommon::instance()->getLoader()) parents::openWebLink(loader->getLinkUrl());
  // The banner goes whether or not the link was opened.
  removeNewsView();
}

void VNSDKLayer::btnLinkCallBackNBLNG(Node* lock, void*) {
  Ptr<Node> keep(this);
  lock->removeFromParent(true);
  VLib::VDeviceBridgeEngine::sharedEngine()->setIsHandleBackKeyForAppExit(true);
  // The banner stays after a failed lock, and clearing the flag lets it be tapped again.
  isButtonBusy = false;
}
