// The pages under the book frame: the current page and, beneath it, the next one. The child drags the
// current page to the left until it flips away; each new page is narrated (one file, or two parts one
// after the other), the last one plays its closing sound, the swipe finger is asked for when the child
// has not turned the page for a while, and the story layer is told when the book is finished.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/events.hpp"
#include "games/eps/game.hpp"
#include "games/eps/rules.hpp"

class EPSMainLayer;

class EPSBodyLayer : public EPSBaseLayer {
 public:
  // The chain of a page told in two parts; stopped when the page turns, so that no part of an old
  // page plays over the new one.
  static constexpr int kNarrationChainTag = 0x5e50;
  static constexpr float kFirstTurn = 1.5f, kDragTurn = 0.5f, kSettle = 0.5f, kFingerWait = 5.0f;

  void initWith(EPSMainLayer* story);
  void onExit() override;

  void goFromTitleToFirst();
  void playVoice();
  void controllPageScroll(bool enabled) { pageScrollEnabled_ = enabled; }

  bool onTouchBegan(engine::Touch& touch);
  void onTouchMoved(engine::Touch& touch);
  void onTouchEnded(engine::Touch& touch);

  engine::Sprite* currentPage() const { return currentPage_; }
  engine::Sprite* nextPage() const { return nextPage_; }
  bool isTurning() const { return turning_; }
  bool isTouching() const { return touching_; }
  bool isPageScrollEnabled() const { return pageScrollEnabled_; }

 private:
  engine::Sprite* _createPage(int page, int z);
  void _createCurrentPage(int page) { currentPage_ = _createPage(page, 2); }
  void _createNextPage(int page) { nextPage_ = _createPage(page, 1); }
  void _preLoadVoice();
  void _unLoadVoice();
  void _doNextPage(float duration);
  void _doNextPageLater();
  void _doNextPageLater2();
  void _doNextPageLater3();
  void playMultipleVoice();
  void playMultipleVoiceLater();
  // The book is over: no more drags, and the frame shuts the doors.
  void _doEnding();
  std::string _createVoiceFileName(int page) const { return EPSUtil::voiceFile(storyCode_, page); }
  std::string _createVoiceFileName(int page, int part) const {
    return EPSUtil::voiceFile(storyCode_, page, part);
  }
  std::string _createPageImgFileName(int page) const { return EPSUtil::pageImageFile(storyCode_, page); }
  void _showGuideFinger(int page);
  void _goFromTitleToFirstLater();

  EPSMainLayer* storyLayer_ = nullptr;
  int storyCode_ = 0;
  int narrationPart_ = 1;
  std::string narrationPartPath_;
  bool pageScrollEnabled_ = false, touching_ = false, turning_ = false;
  std::optional<eps::PageDrag> drag_;
  engine::Vec2 pageStart_;
  engine::Sprite *currentPage_ = nullptr, *nextPage_ = nullptr;
  std::shared_ptr<engine::TouchOneByOneListener> listener_;
};
