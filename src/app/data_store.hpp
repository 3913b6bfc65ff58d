// The app's process-wide shared state: the game list, the shell's navigation memory, the current
// resolution mode with its content offset, the monthly clear stamps and the in-game back-key object.
// The store writes nothing to disk itself.
#pragma once

#include <memory>
#include <string>

#include "engine/geometry.hpp"
#include "engine/ref.hpp"
#include "engine/value.hpp"

class VBackKeyDelegateObj;

class VDataStore : public engine::Ref {
 public:
  static VDataStore* instance();
  static void purgeInstance();
  ~VDataStore() override;

  virtual engine::Vec2 getTouchDiff() const { return touchDiff_; }
  virtual void setTouchDiff(engine::Vec2 v) { touchDiff_ = v; }
  virtual int getPreviousMenu() const { return previousMenu_; }
  virtual void setPreviousMenu(int m) { previousMenu_ = m; }
  virtual std::string getSelectedGameName() const { return selectedGameName_; }
  virtual void setSelectedGameName(std::string name) { selectedGameName_ = std::move(name); }
  virtual engine::ValueMap getMapTolvBadge() const { return tolvBadge_; }
  virtual void setMapTolvBadge(const engine::ValueMap& map) {
    if (&map != &tolvBadge_) tolvBadge_ = map;
  }
  virtual int getLastSelectedQzMenuIndex() const { return lastQzMenuIndex_; }
  virtual void setLastSelectedQzMenuIndex(int i) { lastQzMenuIndex_ = i; }

  // Read and written directly by the scene switch, the resolution modes and the lookups.
  engine::ValueVector gameList;
  int currentResolutionMode = -1;
  engine::Ptr<VBackKeyDelegateObj> backKeyObject;

  // A game that cannot open, because files of its packs are missing or unreadable, goes back to the
  // shelf, which has its packs fetched again rather than leave the child's tap without an answer.
  // The content that could not open; the shelf takes it.
  std::string unopenedContent;
  // The content whose packs the next download must fetch whatever their records say; the download takes
  // it.
  std::string refetchContent;
  // The content whose packs the last download fetched afresh: if it still cannot open, fetching again
  // would only bring the same packs.
  std::string freshlyFetchedContent;

  // Where the game list and the badge file are read from.
  static constexpr const char* kGameListDirectory = "plists/";
  static constexpr const char* kGameListFile = "game_list.plist";
  static constexpr const char* kBadgeFile = "tolv_badge_save.plist";
  static std::string badgeFilePath();
  // Keeps the entries available here, numbered from 0. An entry that cannot be read stops the reading:
  // the result is empty and `error` names the entry and the key it lacks.
  static engine::ValueVector filterGameList(const engine::ValueVector& entries, std::string* error = nullptr);
  // Set when the shipped game list could not be read whole; start-up stops on it.
  std::string gameListError;

 private:
  VDataStore();
  engine::Vec2 touchDiff_;
  int previousMenu_ = 1;
  std::string selectedGameName_;
  engine::ValueMap tolvBadge_;
  int lastQzMenuIndex_ = 0;
};
