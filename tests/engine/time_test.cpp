// Actions and timers follow the sum of the steps exactly, however unevenly the clock is stepped.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/events.hpp"
#include "engine/scene.hpp"

using namespace engine;

namespace {

class Clock : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::reset();
    scene = Scene::create();
    Director::instance().runWithScene(scene);
    node = Node::create();
    scene->addChild(node);
  }
  void TearDown() override { Director::reset(); }
  void steps(std::initializer_list<float> dts) {
    for (float dt : dts) Director::instance().step(dt);
  }
  Ptr<Scene> scene;
  Ptr<Node> node;
};

TEST_F(Clock, UnevenStepsGiveTheSameMoveAsEvenOnes) {
  node->runAction(moveBy(1.0f, {100, 0}));
  steps({0.1f, 0.35f, 0.05f});
  EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
  steps({0.3f, 0.7f});  // overshoots the end
  EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Clock, SequenceCallsEachStepAtItsOwnTime) {
  std::vector<double> calls;
  auto at = [&] { calls.push_back(Director::instance().totalTime()); };
  node->runAction(
      sequence({delay(0.5f), callFunc(at), moveTo(0.25f, {10, 0}), callFunc(at), delay(1), callFunc(at)}));
  for (int i = 0; i < 7; ++i) steps({0.125f, 0.0625f, 0.1875f});  // 2.625 s in all
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_NEAR(calls[0], 0.5, 0.19);  // called in the step that crosses 0.5 s
  EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
  EXPECT_LE(calls[1], 0.75 + 0.19);
  EXPECT_LE(calls[2], 1.75 + 0.19);
}

TEST_F(Clock, RepeatForeverCarriesTimeAcrossCycles) {
  int beats = 0;
  node->runAction(repeatForever(sequence({delay(0.25f), callFunc([&] { ++beats; })})));
  steps({1.0f});  // one long step covers four beats
  EXPECT_EQ(beats, 4);
  steps({0.1f, 0.1f, 0.05f});
  EXPECT_EQ(beats, 5);
}

TEST_F(Clock, RepeatRunsExactlyItsCountAndEasingsKeepTheirEnds) {
  int n = 0;
  node->runAction(repeat(ActionPtr(sequence({delay(0.1f), callFunc([&] { ++n; })}).get()), 3));
  steps({0.05f, 0.3f, 0.5f});
  EXPECT_EQ(n, 3);
  for (auto make :
       {ease::exponentialInOut, ease::sineInOut, ease::backOut, ease::bounceOut, ease::quadInOut}) {
    auto target = Node::create();
    scene->addChild(target);
    target->runAction(make(moveTo(0.5f, {40, 0})));
    steps({0.2f, 0.2f, 0.2f});
    EXPECT_NEAR(target->getPositionX(), 40, 1e-3);
  }
  EXPECT_NEAR(ease::exponentialInOutCurve(0.5f), 0.5f, 1e-6);
}

TEST_F(Clock, IntervalTimersFireOncePerIntervalCoveredAndPauseWithTheirNode) {
  int ticks = 0;
  node->schedule(
      [&](float dt) {
        EXPECT_FLOAT_EQ(dt, 0.1f);
        ++ticks;
      },
      "tick", 0.1f);
  steps({0.35f});
  EXPECT_EQ(ticks, 3);
  node->pause();
  steps({1.0f});
  EXPECT_EQ(ticks, 3);
  node->resume();
  steps({0.05f, 0.01f});
  EXPECT_EQ(ticks, 4);  // 0.05 left over plus 0.06
}

TEST_F(Clock, SchedulingAKeyAgainKeepsTheTimerAndTakesOnlyTheNewInterval) {
  std::string heard;
  node->schedule([&](float) { heard += 'a'; }, "tick", 0.1f);
  node->schedule([&](float) { heard += 'b'; }, "tick", 0.2f);
  steps({0.45f});
  EXPECT_EQ(heard, "aa");
  // Unscheduled first, the key starts a new timer with the new callback.
  node->unschedule("tick");
  node->schedule([&](float) { heard += 'b'; }, "tick", 0.2f);
  steps({0.45f});
  EXPECT_EQ(heard, "aabb");
}

TEST_F(Clock, UpdatesRunByPriority) {
  std::vector<int> order;
  auto& s = Director::instance().scheduler();
  int a, b, c;
  s.scheduleUpdate([&](float) { order.push_back(2); }, &a, 5, false);
  s.scheduleUpdate([&](float) { order.push_back(0); }, &b, -3, false);
  s.scheduleUpdate([&](float) { order.push_back(1); }, &c, 0, false);
  steps({0.016f});
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(Clock, FramesAndBlinkEndAsTheyStarted) {
  node->setOpacity(255);
  node->runAction(spawn({fadeOut(0.4f), blink(0.4f, 3), tintTo(0.4f, {255, 0, 0})}));
  steps({0.1f, 0.1f});
  EXPECT_NEAR(node->getOpacity(), 128, 2);
  steps({0.3f});
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->getColor(), (Color3B{255, 0, 0}));
}

// Work started inside a step begins in the next one, so a step of any length ends. Each loop below
// would run without end (or until its cap) within one step if new work were picked up at once.
TEST_F(Clock, AnActionThatRunsItselfAgainStartsInTheNextStep) {
  constexpr int kCap = 1000;  // so that a regression fails rather than hangs
  for (float dt : {0.1f, 5.0f}) {
    SCOPED_TRACE(dt);
    int polls = 0, instants = 0;
    std::function<void()> poll = [&] {
      if (++polls < kCap) node->runAction(sequence({delay(0.1f), callFunc(poll)}));
    };
    std::function<void()> instant = [&] {
      if (++instants < kCap) node->runAction(callFunc(instant));
    };
    node->runAction(sequence({delay(0.1f), callFunc(poll)}));
    node->runAction(callFunc(instant));
    steps({dt});
    EXPECT_EQ(polls, 1);
    EXPECT_EQ(instants, 1);
    steps({dt, dt});
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(instants, 3);
    node->stopAllActions();
  }
  // Time left over inside one action still carries: a repetition keeps its beat through a long step,
  // even one whose cycle is below the clock's precision.
  int beats = 0;
  node->runAction(repeatForever(sequence({delay(1e-9f), callFunc([&] { ++beats; })})));
  steps({5.0f});
  EXPECT_GE(beats, 1);
}

TEST_F(Clock, TimersAndUpdatesScheduledInAStepFireFromTheNext) {
  auto& s = Director::instance().scheduler();
  std::string heard;
  node->scheduleOnce(
      [&](float) {
        heard += 'a';
        node->scheduleOnce([&](float) { heard += 'b'; }, 0, "inner");
        s.scheduleUpdate([&](float) { heard += 'u'; }, &heard, 0, false);
      },
      0, "outer");
  // A timer that starts itself afresh each time it fires runs once a step.
  int again = 0;
  std::function<void(float)> restart = [&](float) {
    node->unschedule("again");
    if (++again < 1000) node->scheduleOnce(restart, 0, "again");
  };
  node->scheduleOnce(restart, 0, "again");
  steps({5.0f});
  EXPECT_EQ(heard, "a");
  EXPECT_EQ(again, 1);
  steps({0.016f});
  EXPECT_EQ(heard, "aub");
  EXPECT_EQ(again, 2);
  // An interval below the clock's precision still lets a long step end.
  int ticks = 0;
  node->schedule([&](float) { ++ticks; }, "fine", 1e-9f);
  steps({5.0f});
  EXPECT_GE(ticks, 1);
  s.unscheduleUpdate(&heard);
}

TEST_F(Clock, StepHooksAndListenersAddedMeanwhileWaitForTheirNextTurn) {
  auto& director = Director::instance();
  int late = 0;
  bool added = false;
  director.addStepHook([&](float) {
    if (!added) director.addStepHook([&](float) { ++late; });
    added = true;
  });
  steps({0.1f});
  EXPECT_EQ(late, 0);
  steps({0.1f});
  EXPECT_EQ(late, 1);

  // A listener added while a touch is dispatched does not hear that touch, in front or behind.
  auto& events = director.eventDispatcher();
  node->setContentSize({720, 1280});
  std::vector<std::string> heard;
  auto listen = [&](const std::string& name, std::function<void()> also) {
    auto l = std::make_shared<TouchOneByOneListener>();
    l->onTouchBegan = [&heard, name, also](Touch&) {
      heard.push_back(name);
      if (also) also();
      return true;
    };
    events.addWithSceneGraphPriority(l, node.get());
  };
  listen("first", [&] {
    if (heard.size() == 1) listen("added", {});
  });
  events.dispatchTouch(TouchPhase::Began, 1, {10, 10});
  events.dispatchTouch(TouchPhase::Ended, 1, {10, 10});
  EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
  events.dispatchTouch(TouchPhase::Began, 2, {10, 10});
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "added"}));
  events.dispatchTouch(TouchPhase::Ended, 2, {10, 10});
}

}  // namespace
