/*
 * Puts the screen into a numbered resolution mode, searches the data store's game list, and builds
 * resource paths and screen anchor points. The list searches build a temporary EGameInfo from each
 * entry they visit and pass over an entry that gives none. Download paths start from a resource
 * directory under the device's caches directory, which is made on the way when it is missing. The
 * anchor points read the director's visible area at the time of the call, so a point fetched
 * before a mode change should be fetched again after it.
 */
#include "app/app_common_util.hpp"

#include "app/data_store.hpp"
#include "app/game_info.hpp"
#include "app/util/common_util.hpp"
#include "app/util/vutil.hpp"
#include "bridge/activity_bridge.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/director.hpp"
#include "engine/files.hpp"

namespace {

constexpr int kPortrait = 0;
constexpr int kLandscape = 4;
constexpr int kModeWithoutBorder = 8;

VLib::VDeviceBridgeEngine& device() {
  return *VLib::VDeviceBridgeEngine::sharedEngine();
}

// Nothing is put between the two parts, so the leaf brings its own leading slash.
std::string cachesPath(const char* leaf) {
  return device().getCachesDirectoryPath() + leaf;
}

std::string madeByEngine(std::string path) {
  auto& files = engine::Files::instance();
  if (!files.isDirectory(path)) files.makeDirectories(path);
  return path;
}

}  // namespace

void VAppCommonUtil::setReso(int mode) {
  auto* store = VDataStore::instance();
  store->currentResolutionMode = mode;
  if (mode >= 1 && mode <= 8) {
    // Mode 7 is odd but landscape, so the orientation cannot be worked out from odd and even
    // numbers.
    bool portrait = mode == 1 || mode == 3 || mode == 5;
    device().setOrientation(portrait ? kPortrait : kLandscape);
    auto& director = engine::Director::instance();
    engine::Vec2 offset;
    switch (mode) {
      case 1:
        director.setDesignResolutionSize(320, 480, engine::ResolutionPolicy::ShowAll);
        break;
      case 2:
        director.setDesignResolutionSize(480, 320, engine::ResolutionPolicy::ShowAll);
        break;
      case 3:
        offset = VCommonUtil::changeMultireso3rdTate();
        break;
      case 4:
        offset = VCommonUtil::changeMultireso3rdYoko();
        break;
      case 5:
        offset = VCommonUtil::changeMultireso4thTate();
        break;
      case 6:
        offset = VCommonUtil::changeMultireso4thYoko();
        break;
      case 7:
        offset = VCommonUtil::changeMultireso4thYoko_Showall();
        break;
      case 8:
        offset = VCommonUtil::changeMultireso5thYoko();
        break;
    }
    // Modes 1 and 2 set the design resolution directly and compute no offset, so the store keeps
    // the touch offset of the mode before.
    if (mode >= 3) store->setTouchDiff(offset);
    director.setContentScaleFactor(mode <= 4 ? 2.0f : 1.0f);
  }
  // This runs for every mode number, so going from mode 8 to another one brings the border view
  // back.
  if (mode == kModeWithoutBorder)
    VBridge::instance()->removeFuchiView();
  else
    VBridge::instance()->addFuchiView();
}

int VAppCommonUtil::getGameCategoryWithUGameName(const std::string& contentCode) {
  int category = -1;
  for (const auto& entry : VDataStore::instance()->gameList) {
    auto info = EGameInfo::create(entry.asValueMap());
    // The loop runs on after a match, so if several entries share the name the last one decides.
    // Without a match the result stays -1.
    if (info && info->getUGameName() == contentCode) category = info->getCategory1();
  }
  return category;
}

engine::ValueVector VAppCommonUtil::getGameInfoVVectorWithCategoryNum(int category) {
  engine::ValueVector found;
  for (const auto& entry : VDataStore::instance()->gameList) {
    auto info = EGameInfo::create(entry.asValueMap());
    // One test covers both categories, so an entry that has the same number in both is still added
    // once.
    if (info && (info->getCategory1() == category || info->getCategory2() == category))
      found.push_back(entry);
  }
  return found;
}

engine::ValueMap VAppCommonUtil::getGameInfoVMapWithKanriNo(int kanriNo) {
  for (const auto& entry : VDataStore::instance()->gameList) {
    auto info = EGameInfo::create(entry.asValueMap());
    // The store numbers the entries it loads 0, 1, 2 and so on, so the first match can end the
    // search.
    if (info && info->getKanriNo() == kanriNo) return entry.asValueMap();
  }
  // An empty map tells the caller that no entry has this number.
  return {};
}

std::string VAppCommonUtil::getAppResourcesDirectoryPath() {
  std::string path = cachesPath("/apps_resource");
  if (!device().fileExists(path)) VCommonUtil::makeDirs(path);
  return path;
}

std::string VAppCommonUtil::getSyncResourcesDirectoryPath() {
  return madeByEngine(cachesPath("/sync"));
}

std::string VAppCommonUtil::getNazoResourcesDirectoryPath() {
  return madeByEngine(cachesPath("/nazo"));
}

std::string VAppCommonUtil::getResourcesPathByLocal(const std::string& dir, const std::string& file) {
  // The parts are joined as they stand, so dir must end in a slash: "plists/" and "a.plist" give
  // "plists/a.plist".
  return dir + file;
}

std::string VAppCommonUtil::getResourcesPathByDownload(const std::string& dir, const std::string& file) {
  // Taking off a last slash before adding one keeps the join at a single slash. With "plists/" and
  // "a.plist" the path ends in "/apps_resource/plists/a.plist". The call makes the base directory
  // if needed, but not dir below it.
  return VCommonUtil::removeLastSlashByPathString(getAppResourcesDirectoryPath()) + "/" + dir + file;
}

std::string VUtil::getResourcesPathByDownload(const std::string& dir, const std::string& file) {
  return VAppCommonUtil::getResourcesPathByDownload(dir, file);
}

namespace {
engine::Rect& visibleRect() {
  static engine::Rect rect;
  return rect;
}
// Overwrites the one shared rectangle and returns a reference to it. The next call changes what
// that reference shows, so the callers work out their point at once and return it by value.
const engine::Rect& refreshed() {
  auto& d = engine::Director::instance();
  auto origin = d.getVisibleOrigin();
  auto size = d.getVisibleSize();
  visibleRect() = engine::Rect{origin.x, origin.y, size.width, size.height};
  return visibleRect();
}
}  // namespace

void VVisibleRect::lazyInit() {
  refreshed();
}
engine::Rect VVisibleRect::getVVisibleRect() {
  return refreshed();
}
engine::Vec2 VVisibleRect::left() {
  auto& r = refreshed();
  return {r.origin.x, r.origin.y + r.size.height / 2};
}
engine::Vec2 VVisibleRect::right() {
  auto& r = refreshed();
  return {r.origin.x + r.size.width, r.origin.y + r.size.height / 2};
}
// The y axis grows upward: with origin (0, 20) and size 320 by 440, the top is (160, 460) and the
// bottom (160, 20).
engine::Vec2 VVisibleRect::top() {
  auto& r = refreshed();
  return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height};
}
engine::Vec2 VVisibleRect::bottom() {
  auto& r = refreshed();
  return {r.origin.x + r.size.width / 2, r.origin.y};
}
engine::Vec2 VVisibleRect::center() {
  auto& r = refreshed();
  return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}
engine::Vec2 VVisibleRect::leftTop() {
  auto& r = refreshed();
  return {r.origin.x, r.origin.y + r.size.height};
}
engine::Vec2 VVisibleRect::rightTop() {
  auto& r = refreshed();
  return {r.origin.x + r.size.width, r.origin.y + r.size.height};
}
engine::Vec2 VVisibleRect::leftBottom() {
  auto& r = refreshed();
  return {r.origin.x, r.origin.y};
}
engine::Vec2 VVisibleRect::rightBottom() {
  auto& r = refreshed();
  return {r.origin.x + r.size.width, r.origin.y};
}
