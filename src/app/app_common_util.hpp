// App-level helpers over the data store: the resolution modes, searches of the game list, the app's
// resource directories under the caches directory and the path builders for shipped and downloaded
// resources.
#pragma once

#include <string>

#include "engine/geometry.hpp"
#include "engine/scene.hpp"
#include "engine/value.hpp"

class VAppCommonUtil {
 public:
  // Applies resolution mode 1 to 8: orientation, design resolution, content offset, content scale and
  // border view. Any other number is only stored (and the border view shown).
  static void setReso(int mode);

  static int getGameCategoryWithUGameName(const std::string& contentCode);
  static engine::ValueVector getGameInfoVVectorWithCategoryNum(int category);
  static engine::ValueMap getGameInfoVMapWithKanriNo(int kanriNo);

  // Each makes its directory when it is missing and returns the path either way.
  static std::string getAppResourcesDirectoryPath();
  static std::string getSyncResourcesDirectoryPath();
  static std::string getNazoResourcesDirectoryPath();
  static std::string getResourcesPathByLocal(const std::string& dir, const std::string& file);
  static std::string getResourcesPathByDownload(const std::string& dir, const std::string& file);

  static std::string getVNSDKAppCode() { return kAppCode; }
  static std::string getVNDialogAppCode() { return kAppCode; }
  static std::string getAppVerId() { return ""; }
  static std::string getReviewId() { return ""; }
  static void classTrack(engine::Ref*) {}
  static bool updateQuestRirekiWithQuestId(int, int) { return false; }
  static void addDummyHeaderFor4inchTate(engine::Scene*) {}
  static void addDummyHeaderFor4inchYoko(engine::Scene*) {}
  static void addDummyHeaderFor4inch(engine::Scene*, int) {}

  static constexpr const char* kAppCode = "com.brunelt.lumeko5th";
};

// Anchor points of the engine's visible rectangle, re-read on every call.
class VVisibleRect {
 public:
  static void lazyInit();
  static engine::Rect getVVisibleRect();
  static engine::Vec2 left();
  static engine::Vec2 right();
  static engine::Vec2 top();
  static engine::Vec2 bottom();
  static engine::Vec2 center();
  static engine::Vec2 leftTop();
  static engine::Vec2 rightTop();
  static engine::Vec2 leftBottom();
  static engine::Vec2 rightBottom();
};
