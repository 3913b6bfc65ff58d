// The story's page for grown-ups: one picture about the story under a header, and a close button that
// brings back the story's title page without its opening.
#pragma once

#include "games/eps/game.hpp"

class EPSOuchiLayer : public EPSBaseLayer {
 public:
  static engine::Ptr<engine::Scene> sceneWith(int story);
  bool init() override;
  void initWith(int story);
  void onEnterTransitionDidFinish() override;
  void close(engine::Ref*);
  // Nothing registers the page for the back key; were it registered, the key would close it.
  void backKeyCallback() { close(nullptr); }
  std::string _createHelpImgFileName() const { return EPSUtil::parentsPictureFile(storyCode_); }
  engine::MenuItem* closeItem() const { return close_; }

 private:
  int storyCode_ = 0;
  engine::MenuItem* close_ = nullptr;
};
