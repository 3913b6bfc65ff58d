// The parents' page: one picture page that explains the game, and a close button back to the title.
#pragma once

#include "games/ewta/game.hpp"

class EWTAOuchiLayer : public EWTABaseLayer {
 public:
  // Null when the page's pictures are missing.
  static engine::Ptr<engine::Scene> sceneWith();
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void close(engine::Ref*);
};
