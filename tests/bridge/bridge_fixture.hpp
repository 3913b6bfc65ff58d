#pragma once
// A bridge with a table of Java doubles installed, every default restored and a fresh engine under it.

#include <gtest/gtest.h>

#include "bridge/alert_dialog_manager.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "bridge/host_hooks.hpp"
#include "bridge/jni_wrappers.hpp"
#include "bridge/result_callbacks.hpp"
#include "bridge/table_transport.hpp"
#include "engine/director.hpp"
#include "engine/main_thread.hpp"
#include "engine/settings.hpp"

struct BridgeTest : ::testing::Test {
  bridge::TableTransport table;
  void SetUp() override {
    bridge::resetHostHooks();
    VLib::VDeviceBridgeEngine::resetForTesting();
    engine::drainMainThreadQueue();  // what an earlier test left queued runs before the engine goes
    engine::Director::reset();
    engine::Settings::instance().clear();
    VAlertDialogManager::end();
    VFIRUtilCallbackManager::purgeInstance();
    bridge::setTransport(&table);
  }
  void TearDown() override { bridge::setTransport(nullptr); }
  // Moves the app's clock on by `seconds`, running what the main thread has queued first.
  static void step(double seconds) { engine::Director::instance().step(static_cast<float>(seconds)); }
  // A device-bridge method that answers `reply` and records its text arguments.
  void answer(const std::string& method, const std::string& sig, bridge::Reply reply,
              std::vector<std::vector<std::string>>* calls = nullptr,
              const char* cls = bridge::kDeviceBridge) {
    table.set(cls, method, sig, [reply, calls](std::span<const bridge::Arg> args) {
      if (calls) {
        std::vector<std::string> texts;
        for (const auto& a : args)
          if (auto* s = std::get_if<std::string_view>(&a)) texts.emplace_back(*s);
        calls->push_back(texts);
      }
      return reply;
    });
  }
};
