#include "app/data_store.hpp"

#include "app/back_key.hpp"
#include "app/game_info.hpp"
#include "app/util/vutil.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/plist.hpp"

namespace {
VDataStore*& storePointer() {
  static VDataStore* store = nullptr;
  return store;
}
constexpr int kUnnumbered = 999;
}  // namespace

VDataStore* VDataStore::instance() {
  auto& store = storePointer();
  if (!store) {
    store = new VDataStore();
    store->retain();
  }
  return store;
}

void VDataStore::purgeInstance() {
  auto& store = storePointer();
  if (store) store->release();
  store = nullptr;
}

std::string VDataStore::badgeFilePath() {
  return VLib::VDeviceBridgeEngine::sharedEngine()->getDocumentDirectoryPath() + "/ECM/" + kBadgeFile;
}

engine::ValueVector VDataStore::filterGameList(const engine::ValueVector& entries) {
  engine::ValueVector kept;
  int position = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    engine::ValueMap entry = entries[i].asValueMap();
    entry["kanri_no"] = kUnnumbered;
    auto info = EGameInfo::create(entry);
    if (!info) {
      // The list ships with the app; a broken entry is a build fault, shown in the log, and the rest of
      // the list still works.
      engine::log("game list: entry {} lacks \"{}\" and is left out", i, EGameInfo::missingKey(entry));
      continue;
    }
    if (info->getAvailable() != 1) continue;
    entry["kanri_no"] = position++;
    kept.emplace_back(std::move(entry));
  }
  return kept;
}

VDataStore::VDataStore() {
  gameList = filterGameList(
      engine::plist::vectorFromFile(VUtil::getResourcesPathByLocal(kGameListDirectory, kGameListFile)));
  previousMenu_ = 1;
  selectedGameName_.clear();
  lastQzMenuIndex_ = 0;
  backKeyObject = engine::make<VBackKeyDelegateObj>();
  std::string badges = badgeFilePath();
  if (engine::Files::instance().exists(badges)) tolvBadge_ = engine::plist::mapFromFile(badges);
}

VDataStore::~VDataStore() = default;
