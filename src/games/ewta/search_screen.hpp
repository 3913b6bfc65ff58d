// The search scene: five questions. In each, three animals hide just outside the top, left and right
// edges, the mascot barks while the asked animal's cry plays, the three peek in, and the child drags
// the asked one out. A right answer shows a circle, the word card, the spoken name and the animal's
// joy, then the next button; a wrong one shows a cross and the same question opens again. After the
// fifth, retry, title and back to the menus.
#pragma once

#include <array>
#include <vector>

#include "games/ewta/animal_sprite.hpp"
#include "games/ewta/catalogue.hpp"
#include "games/ewta/game.hpp"
#include "games/ewta/mascot.hpp"
#include "games/ewta/rules.hpp"

class EWTASearchAnimalLayer : public EWTABaseLayer, public EWTAPauseDelegate {
 public:
  static engine::Ptr<engine::Scene> scene();

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onTouchesBegan(const std::vector<engine::Touch*>& touches);
  void onTouchesMoved(const std::vector<engine::Touch*>& touches);
  void onTouchesEnded(const std::vector<engine::Touch*>& touches);
  void onTouchesCancelled(const std::vector<engine::Touch*>& touches);

  void _preLoadSounds() override;
  void _unLoadSounds() override;
  void _playTheme() override;
  void _stopTheme() override;

  // The numbers 0 to n - 1 in a random order, and the same without one of them.
  static std::vector<int> _getRandomValues(int n);
  static std::vector<int> _getRandomValues(int n, int without);

  void _doNext(engine::Ref*);
  void _btnBackMenuCallback(engine::Ref*);
  void _btnRetryCallback(engine::Ref*);
  void _btnTitleCallback(engine::Ref*);
  void _btnPauseCallback(engine::Ref*);
  void dismissPauseWithCancel() override;
  void dismissPauseWithReturn() override;

  // What tests and a play-through read.
  const std::array<_ewta_sa_AnimalSprite*, 3>& animals() const { return questionAnimals; }
  _ewta_sa_LumekoSprite* lumeko() const { return mascot; }
  engine::Sprite* card() const { return wordCard; }
  engine::Sprite* circle() const { return correctMark; }
  engine::Sprite* cross() const { return wrongMark; }
  const std::vector<engine::Sprite*>& dots() const { return litDots; }
  engine::MenuItem* nextButton() const { return nextItem; }
  engine::MenuItem* backButton() const { return backMenuItem; }
  engine::MenuItem* retryButton() const { return retryItem; }
  engine::MenuItem* titleButton() const { return titleItem; }
  engine::Menu* pauseButtons() const { return pauseMenu; }
  int answered() const { return isAnswered; }
  int target() const { return targetKey; }
  int question() const { return questionIndex; }
  bool inputEnabled() const { return isInputEnabled; }
  const std::vector<int>& order() const { return questionOrder; }
  // The animal the held touch began on, -1 for none.
  int touched() const { return touchedIndex; }
  const _ewta_sa_AnimalDefineManager& catalogue() const { return *animalCatalogue; }

 protected:
  // A leave whose next screen could not be built keeps this screen: it loads its sounds again and plays
  // its theme again, which the press had stopped.
  void stayAfterFailedLeave() override;

 private:
  void _doQuestion();
  void _doQuestionCallback(engine::Node* sender = nullptr);
  void _doQuestionCallback2(engine::Node* sender = nullptr);
  void _doSelect();
  void _doSelectLater();
  // Judges the pulled-out animal as the select step does; kept beside it, nothing calls it.
  void _doJudge();
  void _doCorrect();
  void _doCorrectLater();
  void _doCorrectLater2A();
  void _doCorrectLater2B();
  void _doCorrectLater2C();
  void _doCorrectLater3();
  void _doMistake();
  void _doMistakeLater();
  void _btnBackMenuCallbackLater();
  void _btnRetryCallbackLater();
  void _btnTitleCallbackLater();
  void _leave(void (EWTASearchAnimalLayer::*later)());
  void _removeAnimals();
  bool _touchAllowed() const;
  void _forgetTouch();
  void _standClearOfEndButtons();
  engine::Ptr<engine::ActionInterval> _markShow(std::function<void()> then);

  std::array<_ewta_sa_AnimalSprite*, 3> questionAnimals{};
  _ewta_sa_LumekoSprite* mascot = nullptr;
  engine::Sprite* wordCard = nullptr;
  engine::Sprite* correctMark = nullptr;
  engine::Sprite* wrongMark = nullptr;
  std::vector<engine::Sprite*> litDots;
  engine::MenuItem *nextItem = nullptr, *backMenuItem = nullptr, *retryItem = nullptr, *titleItem = nullptr;
  engine::Menu* pauseMenu = nullptr;
  int isAnswered = 0;
  int targetKey = 0;
  int questionIndex = 0;
  bool isInputEnabled = false;
  int selectedIndex = 0;
  engine::Ptr<_ewta_sa_AnimalDefineManager> animalCatalogue;
  std::vector<int> questionOrder;
  std::size_t orderCursor_ = 0;  // the next key of the order not yet asked
  // The one touch the scene follows, forgotten at every release, cancel and question, so that a later
  // finger never pulls an animal it did not touch.
  int touchedIndex = -1;
  bool isTouchMoved = false;
  engine::Vec2 touchStartPosition, touchLastPosition;
};
