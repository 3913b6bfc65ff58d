// The quiz show's page for parents: one information picture under a header, and a close button back
// to the title, shown at once without its opening.
#pragma once

#include "games/eist/game.hpp"

class EISTOuchiLayer : public EISTBaseLayer {
 public:
  static engine::Ptr<engine::Scene> sceneWith(int category);
  bool init() override;
  void initWith(int category) { categoryCode = category; }
  void onEnterTransitionDidFinish() override;
  void close(engine::Ref*);

  int categoryCode = 0;
};
