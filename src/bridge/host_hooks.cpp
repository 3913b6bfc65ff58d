#include "bridge/host_hooks.hpp"

#include <algorithm>

namespace bridge {
namespace {

struct DefaultView {
  Size frame{720, 1280};
  Size design{720, 1280};
  int policy = 5;  // "no policy set yet", as the engine's view starts
};

DefaultView& defaultView() {
  static DefaultView view;
  return view;
}

HostHooks makeDefaults() {
  HostHooks h;
  h.runOnMainThread = [](std::function<void()> work) { work(); };
  h.runAfter = [](double seconds, std::function<void()> work) {
    defaultDelayedCalls().add(seconds, std::move(work));
  };
  h.dispatchCustomEvent = [](const std::string& name) { defaultDispatchedEvents().push_back(name); };
  h.endMainLoop = [] {};
  h.openURL = [](const std::string&) {};
  h.getStringForKey = [](const std::string& key, const std::string& fallback) {
    auto& s = defaultSettings();
    auto it = s.find(key);
    return it == s.end() ? fallback : it->second;
  };
  h.setStringForKey = [](const std::string& key, const std::string& value) {
    defaultSettings()[key] = value;
  };
  h.setBoolForKey = [](const std::string& key, bool value) {
    defaultSettings()[key] = value ? "true" : "false";
  };
  h.setIntegerForKey = [](const std::string& key, int value) {
    defaultSettings()[key] = std::to_string(value);
  };
  h.flushSettings = [] {};
  h.frameSize = [] { return defaultView().frame; };
  h.setFrameSize = [](Size s) { defaultView().frame = s; };
  h.designSize = [] { return defaultView().design; };
  h.designPolicy = [] { return defaultView().policy; };
  h.setDesignResolution = [](Size s, int policy) {
    defaultView().design = s;
    defaultView().policy = policy;
  };
  h.contentScaleFactor = [] { return 1.0f; };
  h.visibleSize = [] { return defaultView().design; };
  h.tensionDetect = [](const std::string&, const std::string&) { return -1; };
  return h;
}

}  // namespace

void DelayedCalls::add(double seconds, std::function<void()> call) {
  calls_.push_back({now_ + seconds, std::move(call)});
}

void DelayedCalls::step(double dt) {
  now_ += dt;
  // Due calls run in the order they were added; one added while stepping runs in this step only when
  // it is already due.
  for (;;) {
    auto due =
        std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.due <= now_ + 1e-9; });
    if (due == calls_.end()) return;
    auto call = std::move(due->call);
    calls_.erase(due);
    if (call) call();
  }
}

DelayedCalls& defaultDelayedCalls() {
  static DelayedCalls calls;
  return calls;
}

std::map<std::string, std::string>& defaultSettings() {
  static std::map<std::string, std::string> settings;
  return settings;
}

std::vector<std::string>& defaultDispatchedEvents() {
  static std::vector<std::string> events;
  return events;
}

HostHooks& hostHooks() {
  static HostHooks hooks = makeDefaults();
  return hooks;
}

void resetHostHooks() {
  hostHooks() = makeDefaults();
  defaultDelayedCalls().clear();
  defaultSettings().clear();
  defaultDispatchedEvents().clear();
  defaultView() = DefaultView{};
}

}  // namespace bridge
