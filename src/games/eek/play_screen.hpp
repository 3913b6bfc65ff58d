// The listening round: sixteen cards on a 4 by 4 table; each question calls a word, the child taps its
// card. Hints follow while a question stays open (the word again every 3.5 s, the written word on a
// sliding board, then a small picture). A right card flies off, a wrong one crosses a mark. The same
// layer turns itself into the clear or game-over screen when the round ends.
#pragma once

#include <vector>

#include "games/eek/card_table.hpp"
#include "games/eek/game.hpp"
#include "games/eek/rules.hpp"

using _eek_ma_Card = EEKTableCard;

class EEKMainLayer : public EEKBaseLayer, public EEKPauseDelegate {
 public:
  // Null for a category the game does not have or a screen that cannot be built.
  static engine::Ptr<engine::Scene> sceneWith(int category);

  bool init() override;
  void _initWith(int category);
  void onEnterTransitionDidFinish() override;
  bool onTouchBegan(engine::Touch& touch);

  void _preLoadSounds() override;
  void _unLoadSounds() override;
  void _playTheme() override;
  void _stopTheme() override;

  void _btnPauseCallback(engine::Ref*);
  void dismissPauseWithCancel() override;
  void dismissPauseWithReturn() override;
  void _btnTitleCallbackLater();

  // What a play-through or a test reads of the round.
  const eek::Round& round() const { return round_; }
  const eek::Deal& dealt() const { return deal_; }
  bool canTouchCard = false;
  bool isGameEnded = false;
  bool isClearAnimating = false;
  bool isGameOverAnimating = false;
  float elapsed() const { return elapsed_; }
  const std::vector<_eek_ma_Card*>& cards() const { return cards_; }
  engine::Menu* pauseMenu() const { return pauseMenu_; }
  engine::Menu* endMenu() const { return endMenu_; }

 private:
  // Question cycle and hints.
  void _doQuestion();
  void _doQuestionLater();
  void _doQuestionLater2();
  void _doQuestionLater3();
  void _doQuestionLater4();
  bool _checkDoHint(int question) const { return !isGameEnded && round_.answered() == question; }
  void _doHintA(int question);
  void _doHintB(int question);
  void _doHintBLater(int question);
  void _doHintC(int question);
  // Judging.
  void _doTouchCard(_eek_ma_Card* card);
  void _doTouchCardLater();
  void _doTouchCardLater2();
  void _doCorrect();
  void _doCorrectLater();
  void _doCorrectLater2();
  void _doMistake();
  void _doMistakeLater();
  void _changeLumekoSprite(bool mistake);
  void _changeLumekoSpriteLater();
  void _changeBatsuSprite(engine::Sprite* slot);
  // Clock.
  void _startTimer();
  void _stopTimer();
  void _timerStep(float dt);
  void _showClock(const eek::ClockDigits& digits);
  void _changeTimeSpriteNum(engine::Sprite* digit, int number);
  // Voices of the open question.
  std::string _voice() const;
  void _preLoadVoice();
  void _unLoadVoice();
  void _playVoice();
  // Round end.
  void _doGameEndCommon();
  void _doStageClear();
  void _doStageClearLater();
  void _doStageClearLater2();
  void _doStageClearLater3();
  void _doStageClearLater4();
  void _doGameOver();
  void _doGameOverLater();
  void _doGameOverLater2();
  void _doGameOverLater3();
  void _hideAllNormalSprite();
  void _endTap();
  void _btnTitleCallback(engine::Ref*);
  void _btnHomeCallback(engine::Ref*);
  void _btnHomeCallbackLater();
  void _addEndMenu(engine::Ptr<engine::Texture> sheet, engine::Rect titleNormal, engine::Rect titlePressed,
                   engine::Rect homeNormal, engine::Rect homePressed);

  engine::Sprite* addSprite(engine::Ptr<engine::Sprite> s, int z, bool shown);

  int category_ = 0;
  eek::Deal deal_;
  eek::Round round_{{}};
  float elapsed_ = 0;
  eek::ClockDigits shownClock_;

  engine::Sprite *background_ = nullptr, *banner_ = nullptr, *listen_ = nullptr, *holder_ = nullptr,
                 *closedEnd_ = nullptr, *boardEnd_ = nullptr, *board_ = nullptr;
  engine::Sprite *strip_ = nullptr, *hint_ = nullptr;
  std::vector<_eek_ma_Card*> cards_;
  _eek_ma_Card* tapped_ = nullptr;
  engine::Sprite *marker_ = nullptr, *correct_ = nullptr, *mistake_ = nullptr;
  std::array<engine::Sprite*, 4> clock_{};
  engine::Sprite* colon_ = nullptr;
  std::vector<engine::Sprite*> slots_;
  engine::Sprite* face_ = nullptr;
  engine::Menu* pauseMenu_ = nullptr;
  // Round end.
  engine::Sprite *burst_ = nullptr, *character_ = nullptr;
  std::array<engine::Sprite*, 4> timeDigits_{};
  engine::LayerColor* dim_ = nullptr;
  engine::Menu* endMenu_ = nullptr;
};
