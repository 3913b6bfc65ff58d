/*
 * Drops the root's trailing slash, because the path builders add their own.
 */
#include "games/kit/game_util.hpp"

#include "app/app_common_util.hpp"

namespace kit {

std::string downloadedRoot() {
  return VCommonUtil::removeLastSlashByPathString(VAppCommonUtil::getAppResourcesDirectoryPath());
}

}  // namespace kit
