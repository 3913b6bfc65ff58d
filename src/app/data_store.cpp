/*
 * Creates the shared store and fills it from the game list and the saved badge file. The
 * constructor passes the raw list through filterGameList, which checks and renumbers it and leaves
 * any failure in gameListError for start-up to look at.
 */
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
    // The pointer is set only after the constructor returns, so nothing the constructor runs may
    // call instance(): it would find null and build another store.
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

engine::ValueVector VDataStore::filterGameList(const engine::ValueVector& entries, std::string* error) {
  engine::ValueVector kept;
  int position = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    engine::ValueMap entry = entries[i].asValueMap();
    entry["kanri_no"] = kUnnumbered;
    auto info = EGameInfo::create(entry);
    if (!info) {
      // The list ships with the app: an entry that cannot be read is a build fault, and the app does not
      // start on a list it cannot trust.
      auto name = entry.find("u_game_name");
      std::string which = name != entry.end() ? " (\"" + name->second.asString() + "\")" : std::string();
      std::string message =
          fmt::format("game list: entry {}{} lacks the key \"{}\"", i, which, EGameInfo::missingKey(entry));
      if (error) *error = message;
      return {};
    }
    if (info->getAvailable() != 1) continue;
    // Only kept entries use up a number: availability 1, 0, 1 gives the numbers 0 and 1, each
    // equal to the entry's index in the result.
    entry["kanri_no"] = position++;
    kept.emplace_back(std::move(entry));
  }
  return kept;
}

VDataStore::VDataStore() {
  gameList = filterGameList(
      engine::plist::vectorFromFile(VUtil::getResourcesPathByLocal(kGameListDirectory, kGameListFile)),
      &gameListError);
  previousMenu_ = 1;
  selectedGameName_.clear();
  lastQzMenuIndex_ = 0;
  backKeyObject = engine::make<VBackKeyDelegateObj>();
  std::string badges = badgeFilePath();
  if (engine::Files::instance().exists(badges)) tolvBadge_ = engine::plist::mapFromFile(badges);
}

// Defined here because the header only forward-declares VBackKeyDelegateObj, while this file has
// the full type for releasing backKeyObject.
VDataStore::~VDataStore() = default;
