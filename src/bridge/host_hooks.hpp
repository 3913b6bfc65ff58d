#pragma once
// What the bridge needs from the engine and the app, as plain functions the app fills at start-up. Each
// has a default that lets the bridge run on its own (in tests, or before the engine is up): work runs at
// once, delayed calls wait on a small clock of their own, settings live in memory, the view is a
// 720 by 1280 portrait frame.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bridge {

struct Size {
  float width = 0;
  float height = 0;
  bool operator==(const Size&) const = default;
};

// The delayed calls of the default `runAfter`: they wait until `step` has moved the clock far enough.
class DelayedCalls {
 public:
  void add(double seconds, std::function<void()> call);
  void step(double dt);
  std::size_t pending() const { return calls_.size(); }
  void clear() { calls_.clear(); }

 private:
  struct Call {
    double due;
    std::function<void()> call;
  };
  double now_ = 0;
  std::vector<Call> calls_;
};

struct HostHooks {
  // The engine's run-on-main-thread service: `work` runs at the scheduler's next turn.
  std::function<void(std::function<void()> work)> runOnMainThread;
  // Runs `work` on the main thread after `seconds` of app time. It must not belong to a scene, so that a
  // result that arrives just before a scene change still reaches its requester.
  std::function<void(double seconds, std::function<void()> work)> runAfter;
  // Dispatches an engine custom event by name, with no user data.
  std::function<void(const std::string& name)> dispatchCustomEvent;
  // Ends the engine's main loop, which closes the app.
  std::function<void()> endMainLoop;
  // The application's open-URL service (the system browser).
  std::function<void(const std::string& url)> openURL;

  // The settings store.
  std::function<std::string(const std::string& key, const std::string& fallback)> getStringForKey;
  std::function<void(const std::string& key, const std::string& value)> setStringForKey;
  std::function<void(const std::string& key, bool value)> setBoolForKey;
  std::function<void(const std::string& key, int value)> setIntegerForKey;
  std::function<void()> flushSettings;

  // The engine's view: frame size, design resolution with its policy, content scale and visible size.
  std::function<Size()> frameSize;
  std::function<void(Size)> setFrameSize;
  std::function<Size()> designSize;
  std::function<int()> designPolicy;
  std::function<void(Size size, int policy)> setDesignResolution;
  std::function<float()> contentScaleFactor;
  std::function<Size()> visibleSize;

  // The voice analysis of a stored recording: writes "path,value" into `out`; negative on failure.
  std::function<int(const std::string& wav, const std::string& out)> tensionDetect;
};

// The hooks in use; `resetHostHooks` puts every default back (tests start from it).
HostHooks& hostHooks();
void resetHostHooks();

// The defaults' own state, for tests and for a host that keeps them.
DelayedCalls& defaultDelayedCalls();
std::map<std::string, std::string>& defaultSettings();
std::vector<std::string>& defaultDispatchedEvents();

}  // namespace bridge
