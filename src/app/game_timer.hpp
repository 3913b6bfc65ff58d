// Counts the seconds of play since the count started and marks the parents' play-time limit as reached.
// The count runs on the engine's scheduler, so it stops while the app is in the background.
#pragma once

#include "engine/node.hpp"
#include "engine/ref.hpp"

class VGameTimer;

// The scheduler's target for the tick; never added to a scene.
class _VGameTimerCallbackObject : public engine::Node {
 public:
  void timerCountUp(float dt);
};

class VGameTimer : public engine::Ref {
 public:
  static VGameTimer* instance();
  static void purgeInstance();
  ~VGameTimer() override;

  static constexpr const char* kSettingKey = "settings_play_time_alert";
  static constexpr const char* kTickKey = "VGameTimer.countUp";
  // Seconds of the limit for a setting, or 0 for none.
  static int limitForSetting(int setting);

  void timerStart();
  void timerStop();
  void timerRestart();
  void timerCountUp(float dt);
  // True while the tick is on the scheduler.
  bool isTicking() const;
  // Puts a running count's tick back on the scheduler after something cleared it, keeping the seconds.
  void resumeTicking();

  virtual bool getIsStart() const { return isStart_; }
  virtual bool getIsOver() const { return isOver_; }
  virtual int getSecond() const { return second_; }

 private:
  VGameTimer();
  engine::Ptr<_VGameTimerCallbackObject> callbackObject_;
  bool isStart_ = false, isOver_ = false;
  int second_ = 0;
};
