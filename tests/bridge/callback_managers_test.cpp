/*
 * Checks the two first-in, first-out callback queues that carry integer results from the bridge,
 * and the reader of the tension result file. A test adds callbacks to a queue, and executeFunc
 * then takes the oldest one, boxes the number and runs the callback with it. Both queues are
 * process-wide singletons, so the tests purge them to keep entries from leaking into one another.
 * The file test needs no queue: it writes a text, reads it back through EBridge and compares the
 * number.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bridge/activity_bridge.hpp"

namespace {
struct Queue : ::testing::Test {
  void SetUp() override {
    VBridgeCallbackManager::purgeInstance();
    q = VBridgeCallbackManager::instance();
  }
  void TearDown() override { VBridgeCallbackManager::purgeInstance(); }
  VBridgeCallbackManager* q = nullptr;
  std::vector<std::string> log;
  engine::Ptr<VBridgeCallbackFunc> named(std::string name) {
    // The callback captures the fixture and writes to its log, so it must not outlive the test.
    // TearDown purges the queue for that reason.
    return VBridgeCallbackFunc::create([this, name](bridge::Object* o) {
      auto* boxed = dynamic_cast<bridge::Integer*>(o);
      log.push_back(name + (boxed ? std::to_string(boxed->value) : "?"));
    });
  }
};
}  // namespace

TEST_F(Queue, ResultsRunOldestFirst) {
  q->addFunc(named("A"));
  q->addFunc(named("B"));
  q->executeFunc(1);
  q->executeFunc(2);
  EXPECT_EQ(log, (std::vector<std::string>{"A1", "B2"}));
  EXPECT_EQ(q->size(), 0u);
}

TEST_F(Queue, EmptyQueueAndRepeatedRemovalAreHarmless) {
  q->executeFunc(5);
  auto a = named("A");
  q->addFunc(a);
  q->addFunc(named("B"));
  // The queue is now A, B, A. One removeFunc call drops both entries of A, and the result 3 goes
  // to B.
  q->addFunc(a);
  q->removeFunc(a);
  q->executeFunc(3);
  EXPECT_EQ(log, (std::vector<std::string>{"B3"}));
  EXPECT_EQ(q->size(), 0u);
}

TEST_F(Queue, EntryThatRemovesItselfOrAddsAnotherLeavesTheRestInPlace) {
  engine::Ptr<VBridgeCallbackFunc> self;
  self = VBridgeCallbackFunc::create([&](bridge::Object*) {
    q->removeFunc(self);
    self = nullptr;  // the queue's caller still holds it while it runs
    q->addFunc(named("late"));
  });
  q->addFunc(self);
  q->addFunc(named("B"));
  q->executeFunc(1);
  q->executeFunc(2);
  q->executeFunc(3);
  // Result 1 went to the entry that removed itself and logged nothing. B kept its place for 2, and
  // the callback added during the run came last with 3.
  EXPECT_EQ(log, (std::vector<std::string>{"B2", "late3"}));
}

TEST_F(Queue, AnEntryMayKeepItsBoxedResult) {
  engine::Ptr<bridge::Object> kept;
  q->addFunc(VBridgeCallbackFunc::create([&](bridge::Object* o) { kept = o; }));
  q->executeFunc(41);
  auto* boxed = dynamic_cast<bridge::Integer*>(kept.get());
  ASSERT_NE(boxed, nullptr);
  EXPECT_EQ(boxed->value, 41);
  // One reference is left, the one in kept: the queue has given up its own after the call.
  EXPECT_EQ(boxed->referenceCount(), 1u);
}

TEST(EBridgeQueue, SelectorRunsOnTargetWithTheBoxedResult) {
  struct Target : bridge::Object {
    int got = 0;
    void take(bridge::Object* o) { got = static_cast<bridge::Integer*>(o)->value; }
  } target;
  auto* q = EBridgeCallbackManager::instance();
  q->executeFunc(1);  // empty: nothing
  // The cast turns a member pointer of Target into one of the base class. That is valid because
  // the object it is called on really is a Target.
  q->addFunc(EBridgeCallbackFunc::create(&target, static_cast<EBridgeCallbackFunc::Selector>(&Target::take),
                                         nullptr));
  q->executeFunc(37);
  EXPECT_EQ(target.got, 37);
  EXPECT_EQ(q->size(), 0u);
  EBridgeCallbackManager::purgeInstance();
}

TEST(TensionFile, ValueAfterTheLastCommaTruncatedTowardZero) {
  auto path = (std::filesystem::temp_directory_path() / "lumeko_tension_test.txt").string();
  struct Case {
    const char* text;
    int expected;
  };
  // Truncation goes toward zero, so -3.7 gives -3 and not -4. The value 1e300 is a proper number
  // but doesn't fit an int, so it counts as a bad file, like a text without a comma.
  const Case cases[] = {
      {"/c/Records/recording_save.wav,37.800000\n", 37},
      {"/c/x.wav,99.990000\n", 99},
      {"/c/a,b/x.wav,12.500000\n", 12},  // a comma in the path no longer breaks a good result
      {"/c/x.wav,-3.700000\n", -3},
      {"", EBridge::kBadResultFile},
      {"no comma at all\n", EBridge::kBadResultFile},
      {"/c/x.wav,1e300\n", EBridge::kBadResultFile},
  };
  for (const auto& c : cases) {
    std::ofstream(path, std::ios::trunc) << c.text;
    EXPECT_EQ(EBridge::instance()->readTensionOutputFile(path), c.expected) << c.text;
  }
  std::filesystem::remove(path);
  // A file that doesn't exist gives the same code as one that can't be parsed.
  EXPECT_EQ(EBridge::instance()->readTensionOutputFile(path), EBridge::kBadResultFile);
}
