// The pattern's page for grown-ups: one picture about the greetings under a header, and a close button
// that brings back the title without its opening.
#pragma once

#include "games/egr/game.hpp"

class EGROuchiLayer : public EGRBaseLayer {
 public:
  static engine::Ptr<engine::Scene> sceneWith(int pattern);
  bool init() override;
  void initWith(int pattern);
  void onEnterTransitionDidFinish() override;
  void close(engine::Ref*);
  std::string _createHelpImgFileName() const;

 private:
  int pattern_ = 0;
};
