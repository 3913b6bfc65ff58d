#include <gtest/gtest.h>

#include "bridge/result_callbacks.hpp"

namespace {
struct Registry : ::testing::Test {
  void SetUp() override {
    VFIRUtilCallbackManager::purgeInstance();
    r = VFIRUtilCallbackManager::instance();
  }
  void TearDown() override { VFIRUtilCallbackManager::purgeInstance(); }
  VFIRUtilCallbackManager* r = nullptr;
};

// Counts its calls and its destructions, to tell "called" from "destroyed uncalled".
struct Probe {
  int calls = 0;
  int destroyed = 0;
  VFIRUtilCallbackManager::Func func(std::string* got = nullptr) {
    auto guard = std::shared_ptr<void>(nullptr, [this](void*) { ++destroyed; });
    return [this, guard, got](VFIRUtilCallbackManager::Result result) {
      ++calls;
      if (got) *got = result["k"];
    };
  }
};
}  // namespace

TEST_F(Registry, ResultRunsTheWaitingFunctionOnce) {
  Probe p;
  std::string got;
  r->addFunc("getDataDidFinish", p.func(&got));
  r->executeFunc("getDataDidFinish", {{"k", "v"}});
  r->executeFunc("getDataDidFinish", {{"k", "w"}});
  EXPECT_EQ(p.calls, 1);
  EXPECT_EQ(got, "v");
  EXPECT_EQ(p.destroyed, 1);
}

TEST_F(Registry, SlotsAppearOnExecuteButNotOnRemove) {
  r->executeFunc("never", {});
  EXPECT_TRUE(r->hasSlot("never"));
  r->removeFunc("unused");
  EXPECT_FALSE(r->hasSlot("unused"));
}

TEST_F(Registry, AddReplacesTheWaitingFunctionUncalled) {
  Probe first, second;
  r->addFunc("s", first.func());
  r->addFunc("s", second.func());
  EXPECT_EQ(first.destroyed, 1);
  r->executeFunc("s", {});
  EXPECT_EQ(first.calls, 0);
  EXPECT_EQ(second.calls, 1);
}

TEST_F(Registry, FunctionMayRegisterAgainUnderItsOwnName) {
  int again = 0;
  r->addFunc("s", [&](auto) { r->addFunc("s", [&](auto) { ++again; }); });
  r->executeFunc("s", {});
  EXPECT_EQ(r->waiting("s"), 1u);
  r->executeFunc("s", {});
  EXPECT_EQ(again, 1);
}

TEST_F(Registry, RemoveAndPurgeDestroyWithoutCalling) {
  Probe removed, purged;
  r->addFunc("a", removed.func());
  r->removeFunc("a");
  r->executeFunc("a", {});
  r->addFunc("b", purged.func());
  VFIRUtilCallbackManager::purgeInstance();
  EXPECT_EQ(removed.calls + purged.calls, 0);
  EXPECT_EQ(removed.destroyed + purged.destroyed, 2);
  EXPECT_FALSE(VFIRUtilCallbackManager::instance()->hasSlot("b"));
}
