// The question screen: five questions of three boxes. A lead-in voice, the boxes flip in, and the
// narration names the answer every two seconds; from six seconds the words show on the sign. A tapped
// box is lifted and shaken by the friend above; a wrong one goes back down and every box can be tried
// again, the right one grows out of its box under a circle mark with its spoken and written answer.
// The fifth right answer opens the clear screen; the pause button leads back to the top screen.
#pragma once

#include <array>
#include <vector>

#include "games/epc/game.hpp"
#include "games/epc/rules.hpp"

class EPCGameLayer : public EPCLayer, public EPCPauseDelegate {
 public:
  static engine::Ptr<engine::Scene> scene();

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void btnPauseCallback(engine::Ref*);
  void selectHako(engine::Ref* sender);
  void dismissPauseWithCancel() override;
  void dismissPauseWithReturn() override;

  void lumekoPatapata();
  void norvikYurayura();
  void _createMondaiArr();

  void onEnter2();
  void goNextMondai();
  void goNextMondai2();
  void goNextMondai3();
  void _timerStep(float);
  void selectHako2();
  void selectHako3();
  void selectHako4();
  void selectHako5();
  void machigaiAction();
  void machigaiAction2();
  void seikaiAction();
  void seikaiAction2();
  void seikaiAction3();
  void seikaiAction4();
  void seikaiAction5();
  void norvikYurayura2();

  // What the tests look at.
  const std::vector<epc::Question>& questions() const { return mondaiArr_; }
  int questionsBegun() const { return mondaiNo_; }
  float elapsed() const { return timer_.elapsed; }
  engine::MenuItem* box(int i) const { return boxes_[i]; }
  engine::Sprite* counterDigit() const { return counterDigit_; }
  engine::Sprite* colourWord() const { return colourWord_.get(); }
  engine::Layer* board() const { return board_; }
  engine::Menu* pauseMenu() const { return pauseMenu_; }

 private:
  const epc::Question& _current() const { return mondaiArr_[mondaiNo_ - 1]; }
  void _hideSign();
  void _showSign();

  engine::Layer* board_ = nullptr;
  epc::QuestionTimer timer_;
  int mondaiNo_ = 0;
  int selectedIndex_ = 0;
  engine::MenuItem* selectedBox_ = nullptr;
  engine::Sprite *lumekoSprite_ = nullptr, *norvikSprite_ = nullptr, *signSprite_ = nullptr,
                 *signPlate_ = nullptr, *counterDigit_ = nullptr;
  engine::Ptr<engine::Sprite> answerSign_, resultBanner_, maruSprite_;
  engine::Ptr<engine::Sprite> colourWord_, itemWord_, answerLabel_;
  std::vector<epc::Question> mondaiArr_;
  std::array<engine::MenuItem*, epc::kBoxes> boxes_{};
  engine::Menu* boxMenu_ = nullptr;
  std::array<engine::Ptr<engine::Sprite>, epc::kBoxes> itemPictures_;
  engine::Menu* pauseMenu_ = nullptr;
  engine::Ptr<engine::Texture> play1_, play2_;
};
