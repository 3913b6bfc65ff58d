// A parents' page on the shell's stepped clock, with the device's browser recorded and helpers that
// press what a parent would press: the lock's keys, by the digits it shows.
#pragma once

#include <string>
#include <vector>

#include "bridge/host_hooks.hpp"
#include "parents/news_banner.hpp"
#include "parents/news_dialog.hpp"
#include "parents/number_lock.hpp"
#include "shell/shell_fixture.hpp"

class ParentsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    bridge::hostHooks().openURL = [this](const std::string& url) { opened.push_back(url); };
    VNSDKCommon::purgeInstance();
    VNewsDialogManager::purgeInstance();
  }
  void TearDown() override {
    VNSDKCommon::purgeInstance();
    VNewsDialogManager::purgeInstance();
    ShellTest::TearDown();
  }

  // The first node of a type under `root`, depth first.
  template <class T>
  static T* find(engine::Node* root) {
    if (auto* t = dynamic_cast<T*>(root)) return t;
    for (auto& c : root->getChildren())
      if (auto* t = find<T>(c.get())) return t;
    return nullptr;
  }
  // A tap on the middle of a node, in screen points.
  static void tapOn(engine::Node* node) {
    engine::Size s = node->getContentSize();
    engine::Vec2 p = node->convertToWorldSpace({s.width / 2, s.height / 2});
    tap(p.x, p.y);
  }
  // Presses three keys of the lock: the shown digits, or three wrong ones.
  static void enterCode(VNumberLockBase* lock, bool right) {
    auto digits = lock->targetDigits();
    if (!right) digits = {digits[1], digits[0], digits[2]};
    for (int d : digits) tapOn(lock->keyFor(d));
  }

  std::vector<std::string> opened;  // addresses handed to the browser
};
