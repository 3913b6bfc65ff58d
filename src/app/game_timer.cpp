/*
 * Counts play time with a one-second repeating tick and raises a flag when the chosen limit is
 * reached. The scheduler calls the callback object, which passes the tick on to the shared timer.
 * isStart_ tells whether a count is running and the scheduler whether its tick is in place; the
 * two can differ after all schedules are cleared, which resumeTicking puts right.
 */
#include "app/game_timer.hpp"

#include "engine/director.hpp"
#include "engine/settings.hpp"

namespace {
VGameTimer*& timerPointer() {
  static VGameTimer* timer = nullptr;
  return timer;
}
int setting() {
  return engine::Settings::instance().getInt(VGameTimer::kSettingKey, 0);
}
}  // namespace

void _VGameTimerCallbackObject::timerCountUp(float dt) {
  VGameTimer::instance()->timerCountUp(dt);
}

VGameTimer* VGameTimer::instance() {
  auto& timer = timerPointer();
  if (!timer) {
    timer = new VGameTimer();
    timer->retain();
  }
  return timer;
}

void VGameTimer::purgeInstance() {
  auto& timer = timerPointer();
  if (timer) timer->release();
  timer = nullptr;
}

VGameTimer::VGameTimer() : callbackObject_(engine::make<_VGameTimerCallbackObject>()) {}

VGameTimer::~VGameTimer() {
  // The scheduled function holds a plain pointer to the callback object, so the tick must go
  // before that object does.
  if (callbackObject_) engine::Director::instance().scheduler().unschedule(kTickKey, callbackObject_.get());
}

int VGameTimer::limitForSetting(int value) {
  switch (value) {
    case 1:
      return 300;
    case 2:
      return 600;
    case 3:
      return 900;
    case 4:
      return 1800;
    case 5:
      return 3600;
    default:
      return 0;
  }
}

void VGameTimer::timerStart() {
  // With setting 0 nothing is started, and a count already running is left alone.
  if (setting() == 0) return;
  second_ = 0;
  isStart_ = true;
  isOver_ = false;
  auto* target = callbackObject_.get();
  auto& scheduler = engine::Director::instance().scheduler();
  // Removing an earlier tick first keeps one tick per second; two would make the count run at
  // double speed.
  scheduler.unschedule(kTickKey, target);
  scheduler.schedule([target](float dt) { target->timerCountUp(dt); }, target, 1.0f,
                     engine::Scheduler::kRepeatForever, 0, false, kTickKey);
}

void VGameTimer::timerStop() {
  if (!isStart_) return;
  engine::Director::instance().scheduler().unschedule(kTickKey, callbackObject_.get());
  second_ = 0;
  isStart_ = isOver_ = false;
}

void VGameTimer::timerRestart() {
  timerStop();
  timerStart();
}

void VGameTimer::timerCountUp(float) {
  ++second_;
  int limit = limitForSetting(setting());
  // With setting 1 the limit is 300, so the 300th tick sets isOver_. It stays set until timerStart
  // or timerStop clears it.
  if (isStart_ && limit > 0 && second_ == limit) isOver_ = true;
}

bool VGameTimer::isTicking() const {
  return engine::Director::instance().scheduler().isScheduled(kTickKey, callbackObject_.get());
}

void VGameTimer::resumeTicking() {
  // Does nothing without a running count or when the tick is still in place. Unlike timerStart, it
  // leaves second_ and isOver_ alone.
  if (!isStart_ || isTicking()) return;
  auto* target = callbackObject_.get();
  engine::Director::instance().scheduler().schedule([target](float dt) { target->timerCountUp(dt); }, target,
                                                    1.0f, engine::Scheduler::kRepeatForever, 0, false,
                                                    kTickKey);
}
