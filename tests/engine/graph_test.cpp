// The scene graph keeps its promises when nodes go away inside their own callbacks.
#include <gtest/gtest.h>

#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/events.hpp"
#include "engine/main_thread.hpp"
#include "engine/menu.hpp"
#include "engine/scene.hpp"

using namespace engine;

namespace {

// Starts each test with a reset Director and an empty scene in a 720 by 1280 design space, whose
// centre (360, 640) several tests rely on. TearDown drops the fixture's own reference to the scene
// before resetting the Director, so that reference does not keep the scene alive past the reset.
class Graph : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::reset();
    Director::instance().setDesignResolutionSize(720, 1280, ResolutionPolicy::ShowAll);
    scene = Scene::create();
    Director::instance().runWithScene(scene);
  }
  void TearDown() override {
    scene = nullptr;
    Director::reset();
  }
  // Presses and releases at one point with no step between; the id ties the two phases to the same
  // touch.
  void tap(int id, Vec2 p) {
    auto& e = Director::instance().eventDispatcher();
    e.dispatchTouch(TouchPhase::Began, id, p);
    e.dispatchTouch(TouchPhase::Ended, id, p);
  }
  Ptr<Scene> scene;
};

TEST_F(Graph, NodesRemoveThemselvesFromTimersActionsAndTouches) {
  // Each of these holds the only reference to its node, so the node dies inside its own callback.
  auto a = Node::create();
  scene->addChild(a);
  // The callback captures a raw pointer, because a Ptr stored in the node's own timer would keep
  // the node alive.
  a->scheduleOnce([n = a.get()](float) { n->removeFromParent(); }, 0.1f, "bye");
  auto b = Node::create();
  scene->addChild(b);
  // The sequence still has an action left after removeSelf, so it must cope with losing its node
  // half way through.
  b->runAction(sequence({delay(0.1f), removeSelf(), callFunc([] {})}));
  auto c = Node::create();
  c->setContentSize({100, 100});
  scene->addChild(c);
  auto l = std::make_shared<TouchOneByOneListener>();
  l->onTouchBegan = [n = c.get()](Touch& t) { return n->hitTest(t.location); };
  l->onTouchEnded = [n = c.get()](Touch&) { n->removeFromParent(); };
  Director::instance().eventDispatcher().addWithSceneGraphPriority(l, c.get());
  // The test's references must go before the step, or the nodes would outlive their callbacks and
  // nothing would be proved. The 0.2 s step then passes both 0.1 s delays and removes a and b; the
  // tap removes c.
  a = b = c = nullptr;
  Director::instance().step(0.2f);
  tap(1, {50, 50});
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(Graph, ReplacingTheSceneInsideACallbackWaitsForTheStepToEnd) {
  bool exited = false;
  struct Probe : Node {
    bool* flag;
    void onExit() override {
      *flag = true;
      Node::onExit();
    }
  };
  auto probe = make<Probe>();
  probe->flag = &exited;
  scene->addChild(probe);
  auto next = Scene::create();
  // The action belongs to a node of the scene being replaced, so leaving that scene at once would
  // pull it down under its own running callback. The request is held, and the same step carries it
  // out after the callback returns.
  probe->runAction(callFunc([&] {
    Director::instance().replaceScene(next);
    EXPECT_FALSE(exited);
  }));
  Director::instance().step(0.016f);
  EXPECT_TRUE(exited);
  EXPECT_EQ(Director::instance().getRunningScene(), next.get());
}

TEST_F(Graph, ChildrenDrawByZThenArrivalAndCascadeOpacityOnlyWhenAsked) {
  auto parent = Node::create();
  scene->addChild(parent);
  auto back = Node::create(), front = Node::create(), middle = Node::create();
  parent->addChild(front, 5);
  parent->addChild(back, -1);
  parent->addChild(middle, 5);
  std::vector<Node*> order;
  forEachInDrawOrder(parent.get(), [&](Node* n) { order.push_back(n); });
  // A negative z draws before the parent itself. The two children at z 5 keep the order in which
  // they were added, so front comes before middle.
  EXPECT_EQ(order, (std::vector<Node*>{back.get(), parent.get(), front.get(), middle.get()}));

  parent->setOpacity(128);
  EXPECT_EQ(front->getDisplayedOpacity(), 255);
  parent->setCascadeOpacityEnabled(true);
  parent->setOpacity(128);
  EXPECT_EQ(front->getDisplayedOpacity(), 128);
  auto reparented = Node::create();
  parent->addChild(reparented);
  // A child added later takes on the parent's opacity at once, without another setOpacity call.
  EXPECT_EQ(reparented->getDisplayedOpacity(), 128);
}

TEST_F(Graph, HitTestFollowsRotationAndScale) {
  auto n = Node::create();
  n->setContentSize({200, 20});
  n->setAnchorPoint({0.5f, 0.5f});
  n->setPosition(360, 640);
  n->setRotation(90);  // now a tall thin bar
  scene->addChild(n);
  // Turned about its centre, the 200 by 20 bar covers x 350 to 370 and y 540 to 740. A point 80
  // above the centre is therefore inside and one 80 to the right is outside.
  EXPECT_TRUE(n->hitTest({360, 720}));
  EXPECT_FALSE(n->hitTest({440, 640}));
  n->setScale(0.5f);
  // At half scale the bar reaches only 50 from the centre, up to y 690, so 720 now misses and 680
  // still hits.
  EXPECT_FALSE(n->hitTest({360, 720}));
  EXPECT_TRUE(n->hitTest({360, 680}));
}

TEST_F(Graph, TheFrontMostSwallowingListenerTakesTheTouch) {
  std::vector<std::string> heard;
  auto add = [&](const std::string& name, int z, bool swallow) {
    auto n = Node::create();
    n->setContentSize({720, 1280});
    scene->addChild(n, z);
    auto l = std::make_shared<TouchOneByOneListener>();
    l->swallowTouches = swallow;
    // The name is captured by copy because the parameter is gone by the time a touch arrives.
    // Returning true claims the touch, and there is no hit test since each node fills the screen.
    l->onTouchBegan = [&heard, name](Touch&) {
      heard.push_back(name);
      return true;
    };
    Director::instance().eventDispatcher().addWithSceneGraphPriority(l, n.get());
    return n;
  };
  auto under = add("under", 0, false);
  auto over = add("over", 10, true);
  tap(7, {10, 10});
  EXPECT_EQ(heard, (std::vector<std::string>{"over"}));
  over->setVisible(false);  // invisible nodes still hear touches; the game decides
  over->pause();            // a paused node does not
  heard.clear();
  tap(8, {10, 10});
  EXPECT_EQ(heard, (std::vector<std::string>{"under"}));
}

TEST_F(Graph, MenuActsOnReleaseOverTheSameItemAndNotOnCancel) {
  int pressed = 0;
  auto item = MenuItem::createInvisible({100, 100}, [&](MenuItem*) { ++pressed; });
  item->setPosition(0, 0);
  auto menu = Menu::create({item});  // the menu's origin is the centre of the screen
  scene->addChild(menu);
  auto& e = Director::instance().eventDispatcher();
  tap(1, {360, 640});
  EXPECT_EQ(pressed, 1);
  e.dispatchTouch(TouchPhase::Began, 2, {360, 640});
  EXPECT_TRUE(item->isSelected());
  // Sliding off the item deselects it, so the release at (600, 100) does not count as a press.
  e.dispatchTouch(TouchPhase::Moved, 2, {600, 100});
  EXPECT_FALSE(item->isSelected());
  e.dispatchTouch(TouchPhase::Ended, 2, {600, 100});
  e.dispatchTouch(TouchPhase::Began, 3, {360, 640});
  // The third touch is still held on the item here; cancelling it clears the selection without
  // running the callback, so the count stays at 1.
  e.cancelAllTouches();
  EXPECT_EQ(pressed, 1);
  EXPECT_FALSE(item->isSelected());
}

TEST_F(Graph, CustomEventsReachListenersByName) {
  int got = 0;
  // The handler trusts userData to point to an int, so whoever sends "hello" must pass one that
  // lives through the dispatch. The returned pointer is the handle for removing the listener.
  auto* l = Director::instance().eventDispatcher().addCustomListener(
      "hello", [&](CustomEvent& e) { got += *static_cast<int*>(e.userData); });
  int three = 3;
  Director::instance().eventDispatcher().dispatchCustomEvent("hello", &three);
  Director::instance().eventDispatcher().dispatchCustomEvent("other", &three);
  Director::instance().eventDispatcher().remove(l);
  Director::instance().eventDispatcher().dispatchCustomEvent("hello", &three);
  // Only the first dispatch counts: "other" does not match the name, and the last "hello" comes
  // after the removal.
  EXPECT_EQ(got, 3);
}

}  // namespace

namespace {
// A scene that counts how often it was entered, left and destroyed.
struct Counted : Scene {
  // The counters belong to the test and must outlive the scene, because even its destructor writes
  // to one of them.
  int* entered;
  int* exited;
  int* destroyed;
  Counted(int* e, int* x, int* d) : entered(e), exited(x), destroyed(d) {}
  ~Counted() override { ++*destroyed; }
  void onEnter() override {
    ++*entered;
    Scene::onEnter();
  }
  void onExit() override {
    ++*exited;
    Scene::onExit();
  }
};
}  // namespace

// A fade into a scene that could not be built is none: the running scene stays.
TEST_F(Graph, AFadeIntoNothingLeavesTheRunningScene) {
  auto& director = Director::instance();
  auto shown = Scene::create();
  director.replaceScene(shown);
  director.step(0.016f);
  EXPECT_FALSE(TransitionScene::fade(0.2f, nullptr));
  // A null scene is ignored rather than shown. The 30 steps add up to 0.48 s, longer than the 0.2
  // s fade, so a fade that had started would have shown its result by now.
  director.replaceScene(TransitionScene::fade(0.2f, nullptr));
  for (int i = 0; i < 30; ++i) director.step(0.016f);
  EXPECT_EQ(director.getRunningScene(), shown.get());
  director.replaceScene(Scene::create());
  director.step(0.016f);
}

// A fade that runs to its end, one that another scene replaces half way, and one replaced by work of
// the step in which it ends: every scene that entered leaves once, the one left showing is entered
// once, and nothing keeps another alive.
TEST_F(Graph, AFadeEndedOrCutShortLeavesEveryOtherSceneOnceAndFreesIt) {
  for (bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "cut short" : "to its end");
    int entered[3] = {}, exited[3] = {}, destroyed[3] = {};
    // Scene 0 is the one showing first, scene 1 the target of the fade and scene 2, made only when
    // needed, the one that cuts in.
    auto scene = [&](int i) { return make<Counted>(&entered[i], &exited[i], &destroyed[i]); };
    auto& director = Director::instance();
    director.replaceScene(scene(0));
    director.step(0.016f);
    director.replaceScene(TransitionScene::fade(1.0f, scene(1)));
    director.step(0.016f);
    director.step(0.3f);
    // About 0.3 s into a fade of 1 s, when scenes 0 and 1 have both been entered and the
    // transition still holds them.
    if (cut) director.replaceScene(scene(2));
    // Ten steps of 0.2 s make 2 s, enough for the fade to finish in the run that is not cut short.
    for (int i = 0; i < 10; ++i) director.step(0.2f);
    int shown = cut ? 2 : 1;
    // The transition must have handed over to the real scene and not remain as a wrapper around
    // it.
    EXPECT_FALSE(dynamic_cast<TransitionScene*>(director.getRunningScene()));
    // In the cut run scenes 0 and 1 must each have left once and been freed while scene 2 stays.
    // In the other run the loop stops at scene 1, since scene 2 was never made.
    for (int i = 0; i <= shown; ++i) {
      EXPECT_EQ(entered[i], 1) << i;
      EXPECT_EQ(exited[i], i == shown ? 0 : 1) << i;
      EXPECT_EQ(destroyed[i], i == shown ? 0 : 1) << i;
    }
    // Replaces the last counted scene while the arrays still exist; otherwise it would be
    // destroyed later and write to counters that are gone.
    director.replaceScene(Scene::create());
    director.step(0.016f);
    EXPECT_EQ(destroyed[shown], 1);
  }
  {
    SCOPED_TRACE("replaced in the step it ends");
    int entered[3] = {}, exited[3] = {}, destroyed[3] = {};
    auto scene = [&](int i) { return make<Counted>(&entered[i], &exited[i], &destroyed[i]); };
    auto& director = Director::instance();
    director.replaceScene(scene(0));
    director.step(0.016f);
    director.replaceScene(TransitionScene::fade(1.0f, scene(1)));
    director.step(0.016f);
    // Stops just short of the end of the 1 s fade, so the next step of 0.2 s both finishes it and
    // runs the queued work.
    director.step(0.9f);
    runOnMainThread([&] { director.replaceScene(scene(2)); });  // as a dialog's answer arrives
    director.step(0.2f);
    // One more step lets any change of scene still pending take place before the counts are read.
    director.step(0.016f);
    // The scene asked for by the queued work must win over the fade's own target, which still has
    // to leave exactly once and be freed.
    EXPECT_EQ(entered[2], 1);
    EXPECT_EQ(exited[1], 1);
    EXPECT_EQ(destroyed[1], 1);
    EXPECT_EQ(exited[2], 0);
    director.replaceScene(Scene::create());
    director.step(0.016f);
  }
}
