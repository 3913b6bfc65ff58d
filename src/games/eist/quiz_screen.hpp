// The quiz scene: ten items of a category behind the stage's curtains. For each, the curtains open on
// the item's picture, a word is spoken (again every 5 s) and later written on the sign board, and the
// child answers whether the word belongs to the picture. A wrong answer costs 10 of the 100 points.
// After the tenth question the scene fades through white into the result show.
#pragma once

#include <vector>

#include "games/eist/game.hpp"
#include "games/eist/rules.hpp"

class EISTMainLayer : public EISTBaseLayer, public EISTPauseDelegate {
 public:
  static constexpr float kVoiceRepeat = 5.0f;
  // The host's voices after a right answer, a wrong one, and before the next question.
  static constexpr const auto& _SoundRight = eist::kSoundRight;
  static constexpr const auto& _SoundWrong = eist::kSoundWrong;
  static constexpr const auto& _SoundNext = eist::kSoundNext;
  static engine::Ptr<engine::Scene> sceneWith(int category);
  static engine::Ptr<EISTMainLayer> create();

  bool init() override;
  void _initWith(int category);
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void _preLoadSounds() override;
  void _unLoadSounds() override;
  void _playTheme() override;
  void _stopTheme() override;

  void _doQuestion();
  void _doQuestionLater();
  void _doQuestionLater2();
  void _doQuestionLater3();
  void _btnAnswer(engine::Ref* sender);
  void _doCorrect();
  void _doCorrectLater();
  void _doCorrectLater2();
  void _doCorrectLater3();
  void _doMistake();
  void _doMistakeLater();
  void _doMistakeLater2();
  void _doMistakeLater3();
  void _doNextQuestion();
  void _doStageClear();
  void _updateMondai();
  void _rightAnimation();
  void _wrongAnimation();
  void _btnBack(engine::Ref*);
  void dismissPauseWithCancel() override;
  void dismissPauseWithReturn() override;
  void _returnToTitle();

  void _playVoice(float);
  void _playAnswerVoice();
  void _playRightVoice();
  void _playWrongVoice();
  // Preloads one voice; the question step preloads its two voices directly.
  void _preLoadVoice(const std::string& path);
  void _unLoadVoice();

  int categoryCode = 0;
  bool isAnswerEnabled = false;
  bool isMatchQuestion = true;
  int questionIndex = 0;
  int score() const { return score_.value(); }
  const std::vector<ITEMDATA>& questionItems() const { return questionItems_; }
  const ITEMDATA& askedWord() const { return word_; }
  const std::string& questionVoicePath() const { return questionVoicePath_; }
  const std::string& answerVoicePath() const { return answerVoicePath_; }
  engine::Sprite* questionWordSprite() const { return questionWordSprite_; }
  engine::Sprite* itemPictureSprite() const { return itemPictureSprite_; }
  engine::Menu* answerCoverMenu() const { return answerCoverMenu_; }
  engine::Sprite* curtainLeftSprite() const { return curtainLeftSprite_; }

 private:
  void _after(float seconds, void (EISTMainLayer::*step)());
  engine::Ptr<engine::Sprite> _sheetSprite(const engine::Ptr<engine::Texture>& sheet, engine::Rect cell,
                                           engine::Vec2 at, bool topLeft);

  eist::Score score_;
  std::vector<ITEMDATA> questionItems_;
  ITEMDATA word_;
  std::string questionVoicePath_, answerVoicePath_;
  engine::Sprite *questionWordSprite_ = nullptr, *nextQuestionSprite_ = nullptr,
                 *itemPictureSprite_ = nullptr, *itemWordSprite_ = nullptr, *dimSprite_ = nullptr,
                 *stageSprite_ = nullptr, *wrongStageSprite_ = nullptr, *curtainLeftSprite_ = nullptr,
                 *curtainRightSprite_ = nullptr, *curtainTopSprite_ = nullptr, *boardSprite_ = nullptr,
                 *questionNumberSprite_ = nullptr, *spotlightSprite_ = nullptr, *itemShadowSprite_ = nullptr,
                 *judgeMarkSprite_ = nullptr, *mascotSprite_ = nullptr;
  engine::Menu *answerMenu_ = nullptr, *answerCoverMenu_ = nullptr;
  engine::Ptr<engine::Texture> mondai_, lumeko_, spotlight_, rightWrong_;
};
