// The result show: the curtains open on the mascot at its microphone, the score is shown as a large
// number and spoken, the audience and the mascot react by the score's band, confetti falls for a high
// score, and then two buttons lead back to the title (without its opening) or home.
#pragma once

#include "games/eist/game.hpp"
#include "games/eist/rules.hpp"

class EISTClearLayer : public EISTBaseLayer {
 public:
  static constexpr int kConfettiRows = 40, kConfettiColumns = 20;
  static engine::Ptr<engine::Scene> sceneWith(int category, int score);

  bool init() override;
  void _initWith(int category, int score);
  void onEnterTransitionDidFinish() override;
  void onEnterLater1();
  void onEnterLater2();
  void onEnterLater3();
  void onEnterLater4();

  void _makeScore();
  void _highScoreAnimation();
  void _playScoreVoice();
  void _lumekoAnimation();
  void _audienceAnimation();
  std::string _createScoreVoicePath() const;
  void _playEndVoice();
  void _btnReturnCallback(engine::Ref*);
  void _btnHomeCallback(engine::Ref*);
  void _btnReturnCallbackLater();
  void _btnHomeCallbackLater();

  void _preLoadSounds() override;
  void _unLoadSounds() override;
  void _playTheme() override;
  void _stopTheme() override;

  int categoryCode = 0;
  int score = 0;
  engine::Menu* resultMenu() const { return resultMenu_; }
  engine::Sprite* audienceSprite() const { return audienceSprite_; }
  engine::Node* confetti() const { return confetti_; }
  engine::Sprite* scoreSprite() const { return scoreSprite_; }

 private:
  std::vector<engine::Rect> _mascotFrames() const;
  const char* _bandSound() const;
  engine::Sprite *curtainLeftSprite_ = nullptr, *curtainRightSprite_ = nullptr, *curtainTopSprite_ = nullptr,
                 *spotlightSitaSprite_ = nullptr, *audienceSprite_ = nullptr, *mascotSprite_ = nullptr,
                 *scoreSprite_ = nullptr;
  engine::Node* confetti_ = nullptr;
  engine::Menu* resultMenu_ = nullptr;
  engine::Ptr<engine::Texture> mascotSheet_, audienceSheet_;
};
