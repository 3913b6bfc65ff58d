/*
 * Holds the single application delegate and runs the app's start-up. The start hook makes the
 * delegate, and applicationDidFinishLaunching then hooks up pause and resume, checks that the game
 * list was read, sets the resolution mode and shows the splash, in that order.
 */
#include "app/application.hpp"

#include "app/app_common_util.hpp"
#include "app/data_store.hpp"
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
  // The old delegate is destroyed before the new one is constructed; assignment alone would have
  // both alive for a moment.
  holder().reset();
  holder() = std::make_unique<ApplicationDelegate>();
}

ApplicationDelegate* applicationDelegate() {
  return holder().get();
}

void destroyApplicationDelegateHolder() {
  // Moving the pointer out first empties the holder, so applicationDelegate() already returns null
  // while the delegate's destructor runs.
  std::unique_ptr<ApplicationDelegate> taken = std::move(holder());
}

bool ApplicationDelegate::applicationDidFinishLaunching() {
  auto& director = engine::Director::instance();
  director.setAnimationInterval(kAnimationInterval);
  // Both callbacks capture this, so the delegate must live as long as the director may call them.
  director.setLifecycleCallbacks([this] { applicationDidEnterBackground(); },
                                 [this] { applicationWillEnterForeground(); });
  // The data store reads the game list when it is first asked for, here.
  if (const std::string& error = VDataStore::instance()->gameListError; !error.empty()) {
    engine::log("start-up stops: {}", error);
    bridge::hostHooks().endMainLoop();
    return false;
  }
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
