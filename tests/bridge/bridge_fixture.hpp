#pragma once
// A bridge with a table of Java doubles installed and every default restored.

#include <gtest/gtest.h>

#include "bridge/alert_dialog_manager.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "bridge/host_hooks.hpp"
#include "bridge/jni_wrappers.hpp"
#include "bridge/result_callbacks.hpp"
#include "bridge/table_transport.hpp"

struct BridgeTest : ::testing::Test {
  bridge::TableTransport table;
  void SetUp() override {
    bridge::resetHostHooks();
    VLib::VDeviceBridgeEngine::resetForTesting();
    VAlertDialogManager::end();
    VFIRUtilCallbackManager::purgeInstance();
    bridge::setTransport(&table);
  }
  void TearDown() override { bridge::setTransport(nullptr); }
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
