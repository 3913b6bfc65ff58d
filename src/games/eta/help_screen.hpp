// The help page: one picture page that explains the game, and a close button back to the title.
#pragma once

#include "games/eta/game.hpp"

class ETAOuchiLayer : public ETABaseLayer {
 public:
  // Null when the page's pictures are missing.
  static engine::Ptr<engine::Scene> sceneWith(int level);
  void initWith(int level) { level_ = level; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void close(engine::Ref*);
  int level() const { return level_; }

 private:
  int level_ = 0;
};
