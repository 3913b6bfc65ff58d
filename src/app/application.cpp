#include "app/application.hpp"

#include "app/app_common_util.hpp"
#include "app/layers.hpp"
#include "bridge/host_hooks.hpp"
#include "engine/director.hpp"
#include "engine/events.hpp"
#include "engine/log.hpp"
#include "engine/main_thread.hpp"
#include "engine/settings.hpp"

namespace {
std::unique_ptr<ApplicationDelegate>& holder() {
  static std::unique_ptr<ApplicationDelegate> delegate;
  return delegate;
}
constexpr int kShellMode = 3;
}  // namespace

void applicationStartHook() {
  engine::log("main: native library started, making the application delegate");
  holder().reset();
  holder() = std::make_unique<ApplicationDelegate>();
}

ApplicationDelegate* applicationDelegate() {
  return holder().get();
}

void destroyApplicationDelegateHolder() {
  std::unique_ptr<ApplicationDelegate> taken = std::move(holder());
}

bool ApplicationDelegate::applicationDidFinishLaunching() {
  auto& director = engine::Director::instance();
  director.setAnimationInterval(kAnimationInterval);
  director.setLifecycleCallbacks([this] { applicationDidEnterBackground(); },
                                 [this] { applicationWillEnterForeground(); });
  app::connectBridgeToEngine();
  VAppCommonUtil::setReso(kShellMode);
  director.runWithScene(VSplashLayer::scene());
  return true;
}

void ApplicationDelegate::applicationDidEnterBackground() {
  engine::Director::instance().pause();
}

void ApplicationDelegate::applicationWillEnterForeground() {
  engine::Director::instance().resume();
}

namespace app {

void connectBridgeToEngine() {
  auto& hooks = bridge::hostHooks();
  hooks.runOnMainThread = [](std::function<void()> work) { engine::runOnMainThread(std::move(work)); };
  hooks.runAfter = [](double seconds, std::function<void()> work) {
    // On the director's own scheduler, under a key of its own, so no scene change cancels it.
    static int owner;
    static unsigned next = 0;
    engine::Director::instance().scheduler().scheduleOnce([work = std::move(work)](float) { work(); }, &owner,
                                                          static_cast<float>(seconds),
                                                          "bridge-after-" + std::to_string(next++));
  };
  hooks.dispatchCustomEvent = [](const std::string& name) {
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(name);
  };
  auto& settings = engine::Settings::instance();
  hooks.getStringForKey = [&settings](const std::string& key, const std::string& fallback) {
    return settings.getString(key, fallback);
  };
  hooks.setStringForKey = [&settings](const std::string& key, const std::string& value) {
    settings.setString(key, value);
  };
  hooks.setBoolForKey = [&settings](const std::string& key, bool value) { settings.setBool(key, value); };
  hooks.setIntegerForKey = [&settings](const std::string& key, int value) { settings.setInt(key, value); };
  hooks.flushSettings = [&settings] { settings.flush(); };
  hooks.frameSize = [] {
    auto s = engine::Director::instance().getFrameSize();
    return bridge::Size{s.width, s.height};
  };
  hooks.setFrameSize = [](bridge::Size s) { engine::Director::instance().setFrameSize({s.width, s.height}); };
  hooks.designSize = [] {
    auto s = engine::Director::instance().getDesignResolutionSize();
    return bridge::Size{s.width, s.height};
  };
  hooks.designPolicy = [] { return static_cast<int>(engine::Director::instance().getResolutionPolicy()); };
  hooks.setDesignResolution = [](bridge::Size s, int policy) {
    engine::Director::instance().setDesignResolutionSize(s.width, s.height,
                                                         static_cast<engine::ResolutionPolicy>(policy));
  };
  hooks.contentScaleFactor = [] { return engine::Director::instance().getContentScaleFactor(); };
  hooks.visibleSize = [] {
    auto s = engine::Director::instance().getVisibleSize();
    return bridge::Size{s.width, s.height};
  };
}

}  // namespace app
