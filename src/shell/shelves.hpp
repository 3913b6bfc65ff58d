// The three content shelves: games and the reading library are one procedure over a table of families
// (header, rows of icons, a board under each row), the exercises a list of the month's buttons.
#pragma once

#include <string>
#include <vector>

#include "shell/base_submenu.hpp"

// What tells one board shelf from the other.
struct ShelfFamily {
  std::string code;  // family code for the information dialog
  std::string header, headerOn;
  // Rows left to right; "" leaves a column empty.
  std::vector<std::vector<std::string>> rows;
};

struct BoardShelf {
  std::string background, banner, top;
  float contentHeight;
  std::string screen;
  int previousMenu;
  std::string narration;
  std::vector<ShelfFamily> families;
};

const BoardShelf& gamesShelf();
const BoardShelf& readingLibraryShelf();

class ECMBoardShelfLayer : public ECMBaseSubMenuLayer {
 public:
  explicit ECMBoardShelfLayer(const BoardShelf& values) : values_(values) {}
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void _preLoadSounds() override;
  void _unLoadSounds() override;
  void _playTheme() override;
  void _stopTheme() override;

 private:
  const BoardShelf& values_;
};

class ECMGamesLayer : public ECMBoardShelfLayer {
 public:
  ECMGamesLayer() : ECMBoardShelfLayer(gamesShelf()) {}
  static engine::Ptr<engine::Scene> scene();
  void _btnParentEGRCallback(engine::Ref*) { _btnParentCommon("EGR"); }
  void _btnParentETACallback(engine::Ref*) { _btnParentCommon("ETA"); }
  void _btnParentEHMBCallback(engine::Ref*) { _btnParentCommon("EHMB"); }
  void _btnParentEEKCallback(engine::Ref*) { _btnParentCommon("EEK"); }
  void _btnParentEWTACallback(engine::Ref*) { _btnParentCommon("EWTA"); }
  void _btnParentEPCCallback(engine::Ref*) { _btnParentCommon("EPC"); }
  void _btnParentEISTCallback(engine::Ref*) { _btnParentCommon("EIST"); }
};

class ECMReadingLibraryLayer : public ECMBoardShelfLayer {
 public:
  ECMReadingLibraryLayer() : ECMBoardShelfLayer(readingLibraryShelf()) {}
  static engine::Ptr<engine::Scene> scene();
  void _btnParentEPSCallback(engine::Ref*) { _btnParentCommon("EPS"); }
};

class ECMExerciseLayer : public ECMBaseSubMenuLayer {
 public:
  static constexpr float kEntryStep = 140, kEntryGrowth = 152;

  static engine::Ptr<engine::Scene> scene();
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void _preLoadSounds() override;
  void _unLoadSounds() override;
  void _playTheme() override;
  void _stopTheme() override;

  static std::string _createBtnName(int number, bool pressed);
  static std::string _createMonthNaName();
  void _btnExCallback(engine::Ref* sender);

 private:
  void _onEnterLater();
  void _onEnterLater2();
  void _btnExCallbackLater();
};
