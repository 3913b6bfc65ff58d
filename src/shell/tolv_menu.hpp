// The monthly back-number menu: ten past months, one panel each, paged by sideways flicks with the
// neighbours peeking in at the edges. Starting a content stamps it; a month whose contents are all
// stamped shows the all-clear stamp. Help picture and parents' corner behind the number lock.
#pragma once

#include <string>
#include <vector>

#include "engine/events.hpp"
#include "shell/base_layer.hpp"

class ECMTolvMenuLayer : public ECMBaseLayer {
 public:
  static constexpr float kFlickDistance = 50;
  static constexpr float kBarBand = 60;  // flicks in the bottom bar's band do not page
  static constexpr float kPeek = 38;     // how far a neighbouring panel shows at the edge
  static constexpr float kSlideSeconds = 0.2f;

  static engine::Ptr<engine::Scene> scene();
  ~ECMTolvMenuLayer() override;

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void _preLoadSounds() override;
  void _unLoadSounds() override;
  void _playTheme() override;
  void _stopTheme() override;

  virtual void onTouchesBegan(std::vector<engine::Touch*>& touches);
  virtual void onTouchesMoved(std::vector<engine::Touch*>& touches);

  void _btnAppCallback(engine::Ref* sender);
  void _btnHelpCallback(engine::Ref* sender);
  void _btnConfigCallback(engine::Ref* sender);
  void _otherConfigClose(engine::Node* dialog, void* data);
  void _downloadComplete(engine::Node* dialog, void* data);
  void _downloadCancel(engine::Node* dialog, void* data);
  void _flickedCheck(engine::Vec2 point);
  int _getPrevIndex() const;
  int _getNextIndex() const;

  int monthIndex() const { return currentMonthIndex; }
  bool moving() const { return isMoving; }
  engine::Node* panel() const { return currentPanel; }
  engine::Node* previous() const { return prevPanel; }
  engine::Node* next() const { return nextPanel; }
  engine::Sprite* allClear() const { return allClearStamp; }
  engine::Sprite* header() const { return monthHeader; }

 private:
  void _replaceHeader();
  engine::Ptr<engine::Node> _createPanel(int index);
  void _createPrev();
  void _createNext();
  engine::Ptr<engine::MenuItemSprite> _createAppBtn(int slot, const std::string& code, bool stamped);
  void _btnAppCallbackLater();
  void _goGameApp();
  void _btnHelpCallbackLater();
  void _moveLeft();
  void _moveRight();
  void _moveLater();
  bool _pagedBy(engine::Vec2 point);

  std::string selectedGameName;
  int selectedSlot = 0;
  int currentMonthIndex = 0;
  engine::Node* nextPanel = nullptr;
  engine::Node* currentPanel = nullptr;
  engine::Node* prevPanel = nullptr;
  engine::Sprite* monthHeader = nullptr;
  engine::Sprite* allClearStamp = nullptr;
  engine::MenuItem* helpButton = nullptr;
  std::vector<int> monthNumbers;
  std::vector<int> yearMonths;
  engine::Vec2 touchStart;
  bool isMoving = false;
  engine::TouchAllAtOnceListener* touchListener = nullptr;
};
