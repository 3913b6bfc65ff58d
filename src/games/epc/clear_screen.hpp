// The celebration after five right answers: a fanfare, eighteen blinking stars, sixteen tiles sliding
// in along the top, a plate that falls and bounces, then the screen darkens and three buttons fade in:
// again (a new game at the same level), return (the top screen) and home.
#pragma once

#include <array>
#include <vector>

#include "games/epc/game.hpp"

class EPCClearLayer : public EPCLayer {
 public:
  static engine::Ptr<engine::Scene> scene();

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void btnReturnCallback(engine::Ref*);
  void btnOnemoreCallback(engine::Ref*);
  void homeButtonCallback(engine::Ref*);

  void onEnterClearFanfareSE();
  void onEnter2();
  void onEnter3();
  void onEnterClearRakkaSE();
  void onEnter4();
  void onEnter5();
  void btnReturnCallback2();
  void btnOnemoreCallback2();
  // The stars' three rhythms: the first, second and third star of every three.
  void runHoshi1(engine::Sprite* star);
  void runHoshi2(engine::Sprite* star);
  void runHoshi3(engine::Sprite* star);

  engine::Menu* clearMenu() const { return clearMenu_; }

 private:
  engine::Sprite *jumperSprite_ = nullptr, *waverSprite_ = nullptr, *clearPlate_ = nullptr,
                 *signSprite_ = nullptr, *curtain_ = nullptr;
  std::vector<engine::Ptr<engine::Sprite>> tiles_;
  std::array<engine::Sprite*, 18> stars_{};
  engine::Menu* clearMenu_ = nullptr;
  engine::Ptr<engine::Texture> clear_;
};
