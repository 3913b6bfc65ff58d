// The help page: one still picture under a header on a cream background, and a close button that
// returns to the title of the category it was opened from.
#pragma once

#include "games/eek/game.hpp"

class EEKOuchiLayer : public EEKBaseLayer {
 public:
  static engine::Ptr<engine::Scene> sceneWith(int category);
  bool init() override;
  void initWith(int category) { category_ = category; }
  void onEnterTransitionDidFinish() override;
  void close(engine::Ref*);
  int category() const { return category_; }

 private:
  int category_ = 0;
};
