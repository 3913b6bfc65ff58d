// Memorize mode: the sixteen cards of a category on the table; a tap shows the card's written word on
// the board and speaks it. Nothing is scored; the back button returns to the title.
#pragma once

#include <vector>

#include "games/eek/card_table.hpp"
#include "games/eek/game.hpp"
#include "games/eek/rules.hpp"

using _eek_me_Card = EEKTableCard;

class EEKMemoryLayer : public EEKBaseLayer {
 public:
  static engine::Ptr<engine::Scene> sceneWith(int category);

  bool init() override;
  void _initWith(int category);
  void onEnterTransitionDidFinish() override;
  bool onTouchBegan(engine::Touch& touch);
  void _doTouchCard(_eek_me_Card* card);
  void _preLoadSounds() override;
  void _unLoadSounds() override;
  void _btnBackCallback(engine::Ref*);
  void _btnBackCallbackLater();
  void _onEnterLater() {}

  bool canTouchCard = false;
  const std::vector<_eek_me_Card*>& cards() const { return cards_; }
  const std::array<int, eek::kTableCards>& order() const { return order_; }
  engine::Sprite* wordStrip() const { return strip_; }

 private:
  int category_ = 0;
  std::array<int, eek::kTableCards> order_{};
  std::vector<_eek_me_Card*> cards_;
  engine::Sprite *board_ = nullptr, *boardEnd_ = nullptr, *strip_ = nullptr;
};
