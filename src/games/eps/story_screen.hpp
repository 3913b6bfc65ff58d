// One story read in one scene: the page body under the book frame, the reader's common sounds and
// the story's music, the current page number, and the ways out (the shelf, the title page again, the
// story's parents' page). The frame and the body reach each other only through it.
#pragma once

#include "games/eps/game.hpp"

class EPSFrameLayer;
class EPSBodyLayer;

class EPSMainLayer : public EPSBaseLayer {
 public:
  static engine::Ptr<engine::Scene> sceneWith(int story, bool skipOpening);

  bool init() override;
  // False when the book cannot be read through: a page picture or the frame's sheet is missing.
  bool _initWith(int story, bool skipOpening);

  int getStoryCode() const { return storyCode_; }
  bool getIsSkipOpening() const { return skipOpening_; }
  int getCurrentPageNo() const { return currentPageNo_; }
  void increaseCurrentPageNo() { ++currentPageNo_; }
  void setCurrentPageNo(int page) { currentPageNo_ = page; }

  void startStory();
  void endStory();
  void playVoice();
  void controllPageScroll(bool enabled);
  void setIsSwipeFingerVisible(bool visible);
  void refreshPager();

  void goHome();
  // False when the title could not be built; the book then stays.
  bool goTitle();
  // False when the parents' page could not be built; the title page then stays.
  bool moveToHelp();

  void _preLoadSounds() override;
  void _unLoadSounds() override;
  void _playTheme() override;
  void _stopTheme() override;

  EPSFrameLayer* frame() const { return frameLayer_; }
  EPSBodyLayer* body() const { return bodyLayer_; }

 private:
  bool _hasEveryPage() const;

  int storyCode_ = 0;
  int currentPageNo_ = 0;
  bool skipOpening_ = false;
  EPSFrameLayer* frameLayer_ = nullptr;
  EPSBodyLayer* bodyLayer_ = nullptr;
};

namespace eps {
// The reader's common sounds, in the order they are loaded.
inline constexpr const char* kTheme = "eps_theme.mp3";
inline constexpr const char* kButtonSound = "eps_buttonclick.mp3";
inline constexpr const char* kJingle = "eps_jingle.mp3";
inline constexpr const char* kDoorsRattle = "eps_se_01.mp3";
inline constexpr const char* kDoorsOpen = "eps_se_02.mp3";
inline constexpr const char* kTitleChime = "eps_se_03.mp3";
inline constexpr const char* kStartSound = "eps_se_04.mp3";
inline constexpr const char* kPageTurn = "eps_se_05.mp3";
inline constexpr const char* kDoorsShut = "eps_se_06.mp3";
inline constexpr const char* kDoorChange = "eps_se_07.mp3";
inline constexpr const char* kClosingChime = "eps_se_08.mp3";
inline constexpr const char* kStamp = "eps_se_09.mp3";
inline constexpr const char* kClosingFanfare = "eps_se_10.mp3";
EPSSoundManager& sounds();
void playCommon(const char* file);
}  // namespace eps
